#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// The status object "ro" of an HTTP answer. Filled by key from the "ro"
// dictionary; keys it does not know are ignored.
class RequestErrorDataModel : public QZKeyValueRecord<RequestErrorDataModel>
{
public:
    static const QZKeyValueTable<RequestErrorDataModel> &keyValueTable();

    static RequestErrorDataModel modelWithDictionary(const QVariantMap &ro);
    // The "ro" of a whole answer; every field empty when it has none.
    static RequestErrorDataModel modelWithAnswer(const QVariant &answer);

    bool respOk() const { return m_respOk; }
    void setRespOk(bool respOk) { m_respOk = respOk; }
    const QString &respCode() const { return m_respCode; }
    void setRespCode(const QString &respCode) { m_respCode = respCode; }
    const QString &respMsg() const { return m_respMsg; }
    void setRespMsg(const QString &respMsg) { m_respMsg = respMsg; }
    const QString &result() const { return m_result; }
    void setResult(const QString &result) { m_result = result; }

private:
    bool m_respOk = false;
    QString m_respCode;
    QString m_respMsg;
    QString m_result;
};
