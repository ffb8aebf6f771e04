#pragma once

#include "AlertCondOrderMessages.pb.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;
class SandboxMarket;

// The platform server's price alerts, per member while the broker runs:
// - 104 stores a stock's alerts as sent (code, exchange type, frequency);
// - 105 lists every alert of the member;
// - 112 changes value and status by id, 106 deletes by id;
// - the alert signs of request 107 follow: "1" while a stock has a running
//   alert, "0" once none runs;
// - 109 stores the delivery switches that 110 answers;
// - 116 stores the sign-in and trade notice choice that 117 answers (3 by
//   default).
// Refusals and silence come from the broker's faults. Lives as a child of
// its broker.
class SandboxStockReminds : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSetRequest = 104;
    static constexpr int kListRequest = 105;
    static constexpr int kDeleteRequest = 106;
    static constexpr int kDeliverySetRequest = 109;
    static constexpr int kModifyRequest = 112;
    static constexpr int kNoticeSetRequest = 116;
    static constexpr int kNoticeGetRequest = 117;
    static constexpr int kListResponse = 93;
    static constexpr int kBoolResponse = 56;
    static constexpr int kNoticeResponse = 103;

    static SandboxStockReminds *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxStockReminds *of(const SandboxBroker *broker);

    // After each move of the market: a running price alert (kinds 1-4) whose
    // condition the prices now meet goes to its member as push 15, once
    // until the condition has stopped holding.
    void checkPrices(const SandboxMarket &market);

    QList<StockRemindVo> reminds(const QString &qzNo) const { return m_reminds.value(qzNo); }
    int notifyOption(const QString &qzNo) const { return m_notifyOptions.value(qzNo, 3); }

private:
    SandboxStockReminds(SandboxBroker *broker, SandboxMembers *members);

    void answerSet(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerList(const QString &qzNo, PBResponse *response) const;
    void answerModify(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerDelete(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerDeliverySet(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerNoticeSet(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerNoticeGet(const QString &qzNo, PBResponse *response) const;
    void updateSign(const QString &qzNo, const QString &stockCode);

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxMembers> m_members;
    QHash<QString, QList<StockRemindVo>> m_reminds; // by qzNo
    QHash<QString, int> m_notifyOptions;
    qint64 m_nextId = 9001;
    QSet<QString> m_fired; // alert ids whose condition held at the last check
};
