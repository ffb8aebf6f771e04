#pragma once

#include <QObject>
#include <QPointer>

class HqIndexSimpleDataListResponse;
class HqPublicQuerySimpleResponse;
class SandboxBroker;
class SandboxMarket;
struct SandboxQuote;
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
    static constexpr const char *kIndexFutureIndexCode = "HSI.HK"; // the index it tracks

    // Answers on the broker's quote server; called again after each start.
    static SandboxMarketStatus *install(SandboxBroker *broker);

    static HqIndexSimpleDataListResponse indexLists(const SandboxMarket &market);
    // The answer to a request without apiVersion: the three Hong Kong
    // indexes (Hang Seng, China Enterprises, Red Chips) and no index future,
    // and the A-share and US lists with ChiNext and QQQ after their three.
    static HqIndexSimpleDataListResponse legacyIndexLists(const SandboxMarket &market);
    static HqPublicQuerySimpleResponse tradeStatus(const SandboxMarketClock &clock);
    // The future's premium (negative) or discount to its index in points.
    static int premiumOrDiscount(const SandboxQuote &index, const SandboxQuote &future);

private:
    explicit SandboxMarketStatus(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
