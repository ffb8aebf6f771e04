#pragma once

// The tick lists against the sandbox broker: the order books' fixture (a
// member on the quote connection, virtual time, subscriptions recorded),
// with the day tape's trades to compare answers with.

#include "tests/quote/OrderBookTestSupport.h"

#include "sandbox/SandboxChannel.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarketClock.h"

#include <QTimeZone>

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace tickstest {

using namespace orderbooktest;

inline const QZStockItem kHangSeng = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");
inline const QZStockItem kNasdaq = QZStockItem::itemWithCode("IXIC", "纳斯达克综合指数", "20001");

inline TradeTickerNotify tickPush(const QString &code, const char *time, const char *price = "300.000",
                                  const char *quantity = "100", const char *side = "A")
{
    TradeTickerNotify n;
    n.set_stockcode(code.toStdString());
    n.set_tradetime(time);
    n.set_price(price);
    n.set_quantity(quantity);
    n.set_side(side);
    n.set_trdtype("");
    return n;
}

class TicksSandboxFixture : public OrderBookSandboxFixture
{
protected:
    // Requests of the number the sandbox received so far.
    int asked(qint32 number) { return int(sandbox.broker.requests(SandboxChannel::Quote, number).size()); }

    // The payload of the latest request of the number.
    template <class Message>
    Message lastRequest(qint32 number)
    {
        Message m;
        const QList<SandboxRequestRecord> records = sandbox.broker.requests(SandboxChannel::Quote, number);
        if (!records.isEmpty() && records.last().envelope)
            records.last().envelope->payload().UnpackTo(&m);
        return m;
    }

    const SandboxDayTape &tape() { return *SandboxDayTape::of(&sandbox.broker); }

    // Pins the sandbox's market clock late in a weekday's session of the
    // zone, so the day tape holds thousands of trades.
    void pinMarketLateInTheDay(const char *zone, int hour, int minute)
    {
        SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
        const QTimeZone tz{QByteArray(zone)};
        QDate day = QDateTime::fromMSecsSinceEpoch(clock->currentMSecsSinceEpoch(), tz).date();
        while (day.dayOfWeek() > 5)
            day = day.addDays(-1);
        clock->setPinnedMSecsSinceEpoch(QDateTime(day, QTime(hour, minute), tz).toMSecsSinceEpoch());
    }
};

} // namespace tickstest
