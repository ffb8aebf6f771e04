#pragma once

#include <QObject>
#include <QPointer>

class HqIndexSimpleDataListResponse;
class HqPublicQuerySimpleResponse;
class SandboxBroker;
class SandboxMarket;
class SandboxMarketClock;

// What the quote server tells the status bar: the index lists (63) of each
// market, three apiece, the Hong Kong third being the index future with its
// premium or discount, and each market's trade status (45) from the
// sandbox's market clock.
class SandboxMarketStatus : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kIndexRequest = 63;
    static constexpr qint32 kTradeStatusRequest = 45;
    static constexpr const char *kIndexFutureCode = "HSIF.HK";
    static constexpr const char *kIndexFutureDataType = "10009";

    // Answers on the broker's quote server; called again after each start.
    static SandboxMarketStatus *install(SandboxBroker *broker);

    static HqIndexSimpleDataListResponse indexLists(const SandboxMarket &market);
    static HqPublicQuerySimpleResponse tradeStatus(const SandboxMarketClock &clock);
    // The future's premium (negative) or discount in index points at a step.
    static int premiumOrDiscount(qint64 step);

private:
    explicit SandboxMarketStatus(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
