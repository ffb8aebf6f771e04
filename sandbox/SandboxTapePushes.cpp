/*
 * Turns the broker's market and day tape into the messages of push topics "11" (quotes) and "14"
 * (ticks). install() hangs one object on the broker, whose two callbacks look up market and tape
 * when a push is due, build a message for the subscription and hand it to the adder with a push
 * number. quote() starts from the market's own statistics and overwrites them with the tape's
 * totals, while tick() takes its trade from the tape. Both are static and keep no state.
 */
#include "sandbox/SandboxTapePushes.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxReferenceData.h"

#include "ConnectionAndPushMessages.pb.h"

SandboxTapePushes *SandboxTapePushes::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    // The quote callback uses the clock and both callbacks look the tape up again, so both are set
    // up before any push is registered.
    SandboxMarketClock::of(broker);
    SandboxDayTape::install(broker);
    // An object from an earlier call is found here and returned as it is, so the callbacks are
    // registered once for a broker however often install() runs.
    auto *pushes = broker->findChild<SandboxTapePushes *>(QString(), Qt::FindDirectChildrenOnly);
    if (!pushes) {
        pushes = new SandboxTapePushes(broker);
        pushes->installPushes();
    }
    return pushes;
}

SandboxTapePushes::SandboxTapePushes(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

// False also when the broker is gone or has no reference data; the push then goes out under the
// ordinary number, not the pre-IPO one.
bool SandboxTapePushes::isGreyMarket(const QString &securityCode) const
{
    const SandboxReferenceData *reference = m_broker ? SandboxReferenceData::of(m_broker) : nullptr;
    return reference && reference->preIpoList().contains(securityCode);
}

std::optional<StatisticsNotify> SandboxTapePushes::quote(const SandboxMarket &market, const SandboxDayTape *tape,
                                                         const QString &securityCode, qint64 msecsSinceEpoch)
{
    std::optional<StatisticsNotify> n = SandboxPushBuilder::statistics(market, securityCode);
    const SandboxSecurity *s = market.security(securityCode);
    if (!n || !s)
        return std::nullopt;
    n->set_timestamp(std::to_string(msecsSinceEpoch));
    n->set_tradingday(SandboxPushBuilder::tradingDay(*s, msecsSinceEpoch).toStdString());
    const std::optional<SandboxDayTotals> totals = tape ? tape->totals(securityCode) : std::nullopt;
    if (!totals)
        return n;
    auto price = [s](qint64 thousandths) { return SandboxMarket::priceText(thousandths, s->decimals).toStdString(); };
    n->set_tradingday(tape->tradeDate(securityCode).toString(QStringLiteral("yyyyMMdd")).toStdString());
    n->set_lastprice(price(totals->last));
    n->set_open(price(totals->open));
    n->set_high(price(totals->high));
    n->set_low(price(totals->low));
    n->set_volume(std::to_string(totals->volume));
    n->set_turnover(QString::number(totals->amount, 'f', 2).toStdString());
    if (const std::optional<double> rate = market.turnoverRate(securityCode, totals->volume))
        n->set_turnoverratio(QString::number(*rate, 'f', 2).toStdString());
    // Prices are in thousandths, hence the division: a last price of 12340 with 1000000 shares
    // gives 12340000. Without a share count the market's figure stays.
    if (s->totalShares > 0) {
        n->set_totalmarketcap(
            QString::number(double(totals->last) / 1000.0 * double(s->totalShares), 'f', 0).toStdString());
    }
    // After trades of 500 and 300 a US quote says 800 here, another market's says 300, the last
    // trade.
    if (s->marketDigit() == 2) {
        // A US quote's current figures are the day's, as the charts read them.
        n->set_currentvolume(std::to_string(totals->volume));
        n->set_currentturnover(QString::number(totals->amount, 'f', 2).toStdString());
    } else if (const std::optional<SandboxTrade> last = tape->lastTrade(securityCode)) {
        n->set_currentvolume(std::to_string(last->quantity));
        n->set_currentturnover(QString::number(last->amount, 'f', 2).toStdString());
    }
    return n;
}

std::optional<TradeTickerNotify> SandboxTapePushes::tick(const SandboxMarket &market, const SandboxDayTape &tape,
                                                         const QString &securityCode)
{
    const SandboxSecurity *s = market.security(securityCode);
    // Indexes do not trade.
    if (!s || s->isIndex())
        return std::nullopt;
    // Bound to the last step, so that a quiet round does not send an older trade again, which a
    // chart would add up twice.
    const std::optional<SandboxTrade> trade = tape.tradeOfLastStep(securityCode);
    if (!trade)
        return std::nullopt;
    TradeTickerNotify n;
    n.set_stockcode(s->securityCode.toStdString());
    n.set_tradetime(SandboxPushBuilder::tickTime(*s, trade->msecs).toStdString());
    n.set_price(SandboxMarket::priceText(trade->price, s->decimals).toStdString());
    n.set_quantity(SandboxMarket::tickQuantityText(trade->quantity).toStdString());
    n.set_side(QString(trade->side).toStdString());
    n.set_trdtype("");
    n.set_timestamp(std::to_string(trade->msecs));
    // The trade's own volume: a chart adds the ticks of a minute up.
    n.set_volume(std::to_string(trade->quantity));
    return n;
}

void SandboxTapePushes::installPushes()
{
    // The callbacks hold a guarded pointer: it turns null if this object is deleted before the
    // broker drops them, and they return without a push.
    QPointer<SandboxTapePushes> self(this);
    m_broker->setTopicPushes(
        QStringLiteral("11"), [self](const SandboxSubscription &subscription, const SandboxBroker::PushAdder &add) {
            if (!self || !self->m_broker)
                return;
            SandboxBroker *broker = self->m_broker.data();
            const auto n = quote(broker->market(), SandboxDayTape::of(broker), subscription.securityCode,
                                 SandboxMarketClock::of(broker)->currentMSecsSinceEpoch());
            if (n)
                add(self->isGreyMarket(subscription.securityCode) ? kQuotePreIpoPush : kQuotePush, *n);
        });
    m_broker->setTopicPushes(
        QStringLiteral("14"), [self](const SandboxSubscription &subscription, const SandboxBroker::PushAdder &add) {
            if (!self || !self->m_broker)
                return;
            SandboxBroker *broker = self->m_broker.data();
            const SandboxDayTape *tape = SandboxDayTape::of(broker);
            // A taped security whose last step made no trade sends nothing: the choice below goes
            // by hasTape(), so it does not fall back to the market's move.
            const QString &code = subscription.securityCode;
            // The generated universe has no tape: the market's own last move.
            const auto n = tape && tape->hasTape(code) ? tick(broker->market(), *tape, code)
                                                       : SandboxPushBuilder::ticker(broker->market(), code);
            if (n)
                add(self->isGreyMarket(subscription.securityCode) ? kTickPreIpoPush : kTickPush, *n);
        });
}
