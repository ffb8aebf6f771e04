#pragma once

#include "common/QZKeyValueRecord.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class PickerConditionParam;

// One screening plan: a saved plan of the member's, or the live conditions of
// the stock picker (then id_p is empty). Mirrors the server's plan record
// field for field, under the same keys. Every field is text; an absent or
// null value reads as "".
class QZMyStrategyPlanModel : public QZKeyValueRecord<QZMyStrategyPlanModel>
{
public:
    // The server's identifier; empty until the plan is saved.
    const QString &id_p() const { return m_id_p; }
    void setId_p(const QString &id_p) { m_id_p = id_p; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // The conditions as compact JSON text, one member per condition key.
    const QString &pickIndexInfo() const { return m_pickIndexInfo; }
    void setPickIndexInfo(const QString &pickIndexInfo) { m_pickIndexInfo = pickIndexInfo; }
    // Never filled, sent or copied from an answer by the client.
    const QString &planDesc() const { return m_planDesc; }
    void setPlanDesc(const QString &planDesc) { m_planDesc = planDesc; }
    // The server's position number as decimal text; the client never changes it.
    const QString &orderNum() const { return m_orderNum; }
    void setOrderNum(const QString &orderNum) { m_orderNum = orderNum; }
    // "1" warrant plan, "2" Hong Kong stock plan, "3" US stock plan.
    const QString &pickType() const { return m_pickType; }
    void setPickType(const QString &pickType) { m_pickType = pickType; }

    // A plan of the server's list answer: id_p, name, pickIndexInfo, orderNum
    // and pickType copied; planDesc stays empty whatever the server sent.
    static QZMyStrategyPlanModel planWithServerDictionary(const QVariantMap &dictionary);
    // The fields of a save request: name, pickType and pickIndexInfo, plus
    // id_p only for a plan that exists on the server (a request without it
    // adds a plan). planDesc is never sent.
    QVariantMap serverSaveDictionary() const;

    // The condition text of a stock plan from the condition panes' records:
    // the listing period as its number, a one-code choice as its code, a code
    // set as an array, a range as [from, to] as typed; units and the
    // listing dates are never stored. No records give "{}".
    static QString packagePickIndexInfoParam(const QList<PickerConditionParam> &conditions);
    // What a copy saves: no id, the same kind and conditions, and the name
    // followed by "副本" unless it ends so already.
    QZMyStrategyPlanModel planForCopy() const;

    static const QZKeyValueTable<QZMyStrategyPlanModel> &keyValueTable();

private:
    QString m_id_p;
    QString m_name;
    QString m_pickIndexInfo;
    QString m_planDesc;
    QString m_orderNum;
    QString m_pickType;
};
