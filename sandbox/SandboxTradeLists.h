#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxOrderMatching;
class SandboxTradeAccounts;

// What the platform server lists of a member's trading day, over the trade
// accounts and the matching:
// - 27 today's orders and 26 today's deals of an exchange (OrderVo rows, a
//   deal's fees in its fareVo);
// - 20 the open orders, businessTime their entrustTime;
// - 30 cancels an open order by entrustId (push 12 "6", or "5" after a part
//   fill), refusing a filled or unknown one with a text;
// - 15 cancels each entry of a batch; the orders named by
//   setBatchFailures() and those no longer open fail, answered 20023 with
//   their errorList;
// - 24 the holdings (cost from the fills, market value at the market price),
//   20003 once the trade session ended;
// - 74 (quote server) simple quotes: isRealTime "0" for delayed
//   securities, the suspended demo security status "1", called-back ones "5"
//   with their residual value.
// A child of its broker; main thread only.
class SandboxTradeLists : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kOrdersRequest = 27;
    static constexpr qint32 kDealsRequest = 26;
    static constexpr qint32 kCancelListRequest = 20;
    static constexpr qint32 kCancelRequest = 30;
    static constexpr qint32 kBatchCancelRequest = 15;
    static constexpr qint32 kHoldingsRequest = 24;
    static constexpr qint32 kQuotesRequest = 74;
    static constexpr int kOrdersResponse = 18;
    static constexpr int kDealsResponse = 17;
    static constexpr int kCancelListResponse = 11;
    static constexpr int kBatchCancelResponse = 12;
    static constexpr int kHoldingsResponse = 10;
    static constexpr int kQuotesResponse = 30;
    static constexpr int kStringResponse = 9;
    static constexpr qint32 kCancelRefusedCode = 20001;
    static constexpr qint32 kBatchPartlyFailedCode = 20023;
    // The demo CBBC and what is left of it when a test calls it back; it
    // trades otherwise, as every other answer of the market says.
    static constexpr const char *kCalledBackCode = "55555.HK";
    static constexpr const char *kCalledBackResidual = "0.012";

    static SandboxTradeLists *install(SandboxBroker *broker, SandboxTradeAccounts *accounts,
                                      SandboxOrderMatching *matching);
    static SandboxTradeLists *of(const SandboxBroker *broker);

    // For tests: the orders a batch cancel fails to cancel.
    void setBatchFailures(const QSet<QString> &entrustIds) { m_batchFailures = entrustIds; }
    // For tests: the exchange refuses an accepted order ("9", remarkType "1").
    bool refuseAccepted(const QString &entrustId, const QString &remark);
    // Called-back securities and their residual value (none by default).
    void setCalledBack(const QString &securityCode, const QString &residualValue);

    static QString statusDesc(const QString &status);
    static QString entrustTypeText(const QString &entrustType);

private:
    SandboxTradeLists(SandboxBroker *broker, SandboxTradeAccounts *accounts,
                      SandboxOrderMatching *matching);

    void answerOrders(const PBRequest &request, PBResponse *response) const;
    void answerDeals(const PBRequest &request, PBResponse *response) const;
    void answerCancelList(const PBRequest &request, PBResponse *response) const;
    void answerCancel(const PBRequest &request, PBResponse *response);
    void answerBatchCancel(const PBRequest &request, PBResponse *response);
    void answerHoldings(const PBRequest &request, PBResponse *response) const;
    void answerQuotes(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxTradeAccounts> m_accounts;
    QPointer<SandboxOrderMatching> m_matching;
    QSet<QString> m_batchFailures;
    QHash<QString, QString> m_calledBack;
};
