#pragma once

#include "sandbox/SandboxMarket.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class BrokerQueueNotify;
class OrderBookFullNotify;
class StatisticsNotify;
class TradeTickerNotify;
namespace google::protobuf {
class Message;
}

// Turns the sandbox market's state into the push payloads of the quote-push
// server: topic "11" statistics, "14" ticks, "16" broker queue and "17" order
// book. nullopt / empty for a security the push does not exist for.
class SandboxPushBuilder
{
public:
    // Push numbers of the four quote topics.
    static constexpr qint32 kStatisticsPush = 0;
    static constexpr qint32 kTradeTickerPush = 2;
    static constexpr qint32 kBrokerQueuePush = 7;
    static constexpr qint32 kOrderBookFullPush = 9;
    static constexpr qint32 kServerListChangedPush = 8;

    // One push frame: the payload packed in a PBNotify, stamped with the
    // given moment (the market clock's now).
    static std::optional<QByteArray> encodePush(qint32 notifyMsgType, qint32 notifyId,
                                                const google::protobuf::Message &payload,
                                                qint64 msecsSinceEpoch);

    static std::optional<StatisticsNotify> statistics(const SandboxMarket &market,
                                                      const QString &securityCode);
    static std::optional<TradeTickerNotify> ticker(const SandboxMarket &market,
                                                   const QString &securityCode);
    // Bid side ("0") first, then the ask side ("1").
    static QList<OrderBookFullNotify> orderBook(const SandboxMarket &market,
                                                const QString &securityCode, int levels = 10);
    static QList<BrokerQueueNotify> brokerQueue(const SandboxMarket &market,
                                                const QString &securityCode);

    // The trading day ("yyyyMMdd") a moment's quotes tell in the security's
    // market, and the moment's time there ("HH:mm:ss").
    static QString tradingDay(const SandboxSecurity &security, qint64 msecsSinceEpoch);
    static QString tradeTime(const SandboxSecurity &security, qint64 msecsSinceEpoch);
    // A trade's time as the ticks carry it, answered or pushed: tradeTime in
    // Hong Kong and the A-share markets, "yyyyMMddHHmmssSSS" in the US, whose
    // lists read the time at characters 8 to 13.
    static QString tickTime(const SandboxSecurity &security, qint64 msecsSinceEpoch);
};
