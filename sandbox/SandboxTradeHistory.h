#pragma once

#include <QList>
#include <QObject>
#include <QString>

class OrderVo;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxTradeAccounts;

// The platform server's order history of each member and exchange: orders
// (request 22) and deals (request 21) of the last 400 trading days before
// today, generated from a seed of the member and exchange (a few hundred of
// each, one deal at "--:--:--", "增强限价盘" orders in Hong Kong, fees in
// fareVo), joined by the order matching's orders and fills of earlier days
// (with the fees they charged).
// Rows run newest first; each row's queryParamStr is its cursor, and a page
// holds the rows after the asked cursor ("0": from the newest), at most
// queryCount of them, within startDate and endDate ("yyyyMMdd", inclusive).
// A child of its broker; main thread only.
class SandboxTradeHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kHistoryDeliverRequest = 21;
    static constexpr qint32 kHistoryEntrustRequest = 22;
    static constexpr int kHistoryDeliverResponse = 13;
    static constexpr int kHistoryEntrustResponse = 14;
    static constexpr int kTradingDays = 400;
    static constexpr int kMaxQueryCount = 500;
    static constexpr qint32 kBadQueryCode = 20001;

    static SandboxTradeHistory *install(SandboxBroker *broker, SandboxTradeAccounts *accounts);
    static SandboxTradeHistory *of(const SandboxBroker *broker);

    // Every row of a member's history, newest first (orders or deals).
    QList<OrderVo> history(const QString &qzNo, const QString &exchangeType, bool deals) const;

    void answerHistoryEntrust(const PBRequest &request, PBResponse *response) const;
    void answerHistoryDeliver(const PBRequest &request, PBResponse *response) const;

private:
    SandboxTradeHistory(SandboxBroker *broker, SandboxTradeAccounts *accounts);
    void answerPage(const PBRequest &request, PBResponse *response, bool deals) const;

    SandboxBroker *m_broker;
    SandboxTradeAccounts *m_accounts;
};
