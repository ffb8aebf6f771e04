/*
 * Reads a security's live state out of a SandboxMarket, writes it as the protobuf messages of the
 * quote topics, and wraps such a message in a notify frame. The functions keep no state: each call
 * looks its data up afresh and gives nullopt or an empty list when the market has none. Prices
 * arrive as integer thousandths and leave as text with the security's own number of decimals.
 * Building the payload and framing it are separate steps, so a caller makes the message first and
 * then hands it to encodePush with the moment to stamp.
 */
#include "sandbox/SandboxPushBuilder.h"

#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxStockDetail.h"

#include "protocol/wire/QZFrameCodec.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>

#include <algorithm>

namespace {

std::string sandboxPushText(const QString &text)
{
    return text.toStdString();
}

// The moment on the wall clock of the security's own market, chosen by its market digit. tradeTime
// and tickTime both go through here, so they differ in format only.
QDateTime sandboxPushTime(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    return SandboxMarketClock::marketTime(SandboxMarketClock::marketOfDigit(security.marketDigit()),
                                          msecsSinceEpoch);
}

} // namespace

std::optional<QByteArray> SandboxPushBuilder::encodePush(qint32 notifyMsgType, qint32 notifyId,
                                                         const google::protobuf::Message &payload,
                                                         qint64 msecsSinceEpoch)
{
    PBNotify notify;
    notify.set_notifymsgtype(static_cast<NotifyMsgType>(notifyMsgType));
    notify.set_notifyid(notifyId);
    // The field is unsigned: a negative moment would wrap to a huge number, so -5 is stamped as 0.
    notify.set_notifytime(quint64(std::max<qint64>(0, msecsSinceEpoch)));
    // PackFrom stores the message's type name beside its bytes, so the receiver can unpack it only
    // as the same type.
    notify.mutable_payload()->PackFrom(payload);
    return QZFrameCodec::encodeNotifyFrame(notify);
}

QString SandboxPushBuilder::tradingDay(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    // A weekend's or holiday's quotes are its last session's, as are New
    // York's before its pre-market.
    return SandboxMarketClock::quoteDay(SandboxMarketClock::marketOfDigit(security.marketDigit()),
                                        msecsSinceEpoch)
        .toString(QStringLiteral("yyyyMMdd"));
}

QString SandboxPushBuilder::tradeTime(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    return sandboxPushTime(security, msecsSinceEpoch).toString(QStringLiteral("HH:mm:ss"));
}

QString SandboxPushBuilder::tickTime(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    // In the market with digit 2, 09:30:05.120 on 2 January 2025 becomes "20250102093005120",
    // whose characters 8 to 13 are "093005"; elsewhere it is "09:30:05".
    return sandboxPushTime(security, msecsSinceEpoch)
        .toString(security.marketDigit() == 2 ? QStringLiteral("yyyyMMddHHmmsszzz")
                                              : QStringLiteral("HH:mm:ss"));
}

std::optional<StatisticsNotify> SandboxPushBuilder::statistics(const SandboxMarket &market,
                                                               const QString &securityCode)
{
    const SandboxSecurity *s = market.security(securityCode);
    // The security's own figures all come from this one quote, so price, volume and time belong to
    // the same move.
    const std::optional<SandboxQuote> q = market.quote(securityCode);
    if (!s || !q)
        return std::nullopt;
    const int d = s->decimals;
    StatisticsNotify n;
    n.set_stockcode(sandboxPushText(s->securityCode));
    // The day follows from the quote's timestamp, not from the present moment, so a quote that has
    // stopped moving keeps the day it belongs to.
    n.set_tradingday(sandboxPushText(tradingDay(*s, q->timestamp)));
    n.set_lastprice(sandboxPushText(SandboxMarket::priceText(q->last, d)));
    n.set_volume(std::to_string(q->volume));
    n.set_turnover(sandboxPushText(QString::number(q->turnover, 'f', 2)));
    n.set_quantityrelativeratio(
        SandboxStockDetail::relativeRatio(market, securityCode, q->volume, q->timestamp));
    n.set_preclose(sandboxPushText(SandboxMarket::priceText(q->preClose, d)));
    n.set_high(sandboxPushText(SandboxMarket::priceText(q->high, d)));
    n.set_low(sandboxPushText(SandboxMarket::priceText(q->low, d)));
    n.set_open(sandboxPushText(SandboxMarket::priceText(q->open, d)));
    // Only a future carries a premium or discount, measured against its index. Without a quote for
    // that index the field stays unset.
    if (SandboxMarket::isFuture(*s)) {
        const std::optional<SandboxQuote> index = market.quote(QLatin1String(SandboxMarketStatus::kIndexFutureIndexCode));
        if (index)
            n.set_premiumordiscount(std::to_string(SandboxMarketStatus::premiumOrDiscount(*index, *q)));
    }
    // A security with an underlying also shows that one's last price, written with the
    // underlying's decimals, which may differ from d. Both lookups must succeed or the field stays
    // unset.
    if (!s->underlying.isEmpty()) {
        const SandboxSecurity *u = market.security(s->underlying);
        const std::optional<SandboxQuote> uq = market.quote(s->underlying);
        if (u && uq)
            n.set_stocklastprice(sandboxPushText(SandboxMarket::priceText(uq->last, u->decimals)));
    }
    n.set_timestamp(std::to_string(q->timestamp));
    n.set_datatype(sandboxPushText(s->dataType));
    if (const std::optional<double> rate = market.turnoverRate(securityCode, q->volume))
        n.set_turnoverratio(sandboxPushText(QString::number(*rate, 'f', 2)));
    // The price is in thousandths, hence the division: 12500 with 2,000,000 shares is 12.5 *
    // 2,000,000, sent as "25000000". Converting to double first keeps the fraction and avoids
    // overflowing the integer product. Without a share count the field stays unset.
    if (s->totalShares > 0) {
        n.set_totalmarketcap(sandboxPushText(
            QString::number(double(q->last) / 1000.0 * double(s->totalShares), 'f', 0)));
    }
    n.set_currentvolume(std::to_string(q->lastQuantity));
    // The last trade's amount is its quantity times its price: 400 at 12500 gives "5000.00".
    n.set_currentturnover(sandboxPushText(
        QString::number(double(q->lastQuantity) * double(q->last) / 1000.0, 'f', 2)));
    return n;
}

// Gives a tick only for a security that moved in the market's latest step: at step 12, a quote
// that last moved in step 11 gives nullopt. Within one step repeated calls give the same tick
// again, so a caller that must not count a trade twice asks once per step.
std::optional<TradeTickerNotify> SandboxPushBuilder::ticker(const SandboxMarket &market,
                                                            const QString &securityCode)
{
    const SandboxSecurity *s = market.security(securityCode);
    const std::optional<SandboxQuote> q = market.quote(securityCode);
    // Indexes do not trade, and nothing has traded before the first move of
    // the day; a security that did not move in the latest step (its market
    // closed) has no new trade.
    if (!s || !q || s->isIndex() || q->steps == 0 || q->steps != market.stepCount() ||
        q->lastQuantity <= 0)
        return std::nullopt;
    TradeTickerNotify n;
    n.set_stockcode(sandboxPushText(s->securityCode));
    n.set_tradetime(sandboxPushText(tickTime(*s, q->timestamp)));
    n.set_price(sandboxPushText(SandboxMarket::priceText(q->last, s->decimals)));
    n.set_quantity(sandboxPushText(SandboxMarket::tickQuantityText(q->lastQuantity)));
    n.set_side(sandboxPushText(QString(q->lastSide)));
    n.set_trdtype("");
    n.set_timestamp(std::to_string(q->timestamp));
    // The trade's own volume: a chart adds the ticks of a minute up.
    n.set_volume(std::to_string(q->lastQuantity));
    return n;
}

QList<OrderBookFullNotify> SandboxPushBuilder::orderBook(const SandboxMarket &market,
                                                         const QString &securityCode, int levels)
{
    QList<OrderBookFullNotify> sides;
    const SandboxSecurity *s = market.security(securityCode);
    // Both sides are read from this one book, so the bids and asks sent belong together.
    const std::optional<SandboxMarket::OrderBook> book = market.orderBook(securityCode, levels);
    if (!s || !book)
        return sides;
    // The result holds two messages or none: a side without levels still gets its message, with an
    // empty item list.
    for (int side = 0; side < 2; ++side) {
        OrderBookFullNotify n;
        n.set_stockcode(sandboxPushText(s->securityCode));
        n.set_side(side == 0 ? "0" : "1");
        for (const SandboxMarket::BookLevel &level : side == 0 ? book->bids : book->asks) {
            OrderBookItemNotify *item = n.add_orderbookitemnotifylist();
            item->set_price(sandboxPushText(SandboxMarket::priceText(level.price, s->decimals)));
            item->set_quantity(std::to_string(level.quantity));
            item->set_pricelevel(std::to_string(level.level));
            item->set_numberoforders(std::to_string(level.orders));
        }
        sides.append(n);
    }
    return sides;
}

QList<BrokerQueueNotify> SandboxPushBuilder::brokerQueue(const SandboxMarket &market,
                                                         const QString &securityCode)
{
    QList<BrokerQueueNotify> sides;
    // The market's answer is the only check here; the code is sent back as the caller wrote it.
    const std::optional<SandboxMarket::BrokerQueue> queue = market.brokerQueue(securityCode);
    if (!queue)
        return sides;
    for (int side = 0; side < 2; ++side) {
        BrokerQueueNotify n;
        n.set_stockcode(sandboxPushText(securityCode));
        n.set_side(side == 0 ? "0" : "1");
        for (const SandboxMarket::BrokerItem &b : side == 0 ? queue->bids : queue->asks) {
            BrokerQueueItemNotify *item = n.add_brokerqueueitemnotify();
            item->set_item(b.item);
            // The type must travel with the number, since not every item is a seat: the seat list
            // in SandboxReferenceData skips those of type "S".
            item->set_type(sandboxPushText(b.type));
        }
        sides.append(n);
    }
    return sides;
}
