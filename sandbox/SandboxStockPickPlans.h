#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;

// The members' screening plans on the platform server, kept per member while
// the broker runs:
// - 145 adds a plan (no id) or edits the member's plan of that id, answering
//   the plan's id in a CommonStringResponse;
// - 146 deletes by id; 147 stores each listed plan's orderNum; both answer a
//   CommonBoolResponse (false for an id the member has not);
// - 148 answers the plans in orderNum order (then by id) from offset, at most
//   limit of them.
// A name, a pickType of "1" to "3" and, for stock plans, pickIndexInfo are
// required; unknown sessions are refused with 10006. The first demo member
// starts with a plan of each kind, the second with 205 plans.
class SandboxStockPickPlans : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kSetRequest = 145;
    static constexpr qint32 kDeleteRequest = 146;
    static constexpr qint32 kSortRequest = 147;
    static constexpr qint32 kListRequest = 148;
    static constexpr int kStringResponse = 9;
    static constexpr int kBoolResponse = 56;
    static constexpr int kListResponse = 120;

    struct Plan
    {
        QString id;
        QString name;
        QString pickIndexInfo;
        QString planDesc;
        qint32 orderNum = 0;
        QString pickType;
    };

    static SandboxStockPickPlans *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxStockPickPlans *of(const SandboxBroker *broker);

    // The member's plans in list order.
    QList<Plan> plans(const QString &qzNo) const;
    void setPlans(const QString &qzNo, const QList<Plan> &plans) { m_plans.insert(qzNo, plans); }

private:
    SandboxStockPickPlans(SandboxBroker *broker, SandboxMembers *members);
    void answerSet(const PBRequest &request, PBResponse *response);
    void answerDelete(const PBRequest &request, PBResponse *response);
    void answerSort(const PBRequest &request, PBResponse *response);
    void answerList(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxMembers> m_members;
    QHash<QString, QList<Plan>> m_plans; // qzNo -> plans
    qint64 m_nextId = 9001;
};
