/*
 * Answers the quote server's requests for lists of trades and for the day's volume by price. A
 * handler unpacks its request, passes the shared check for a known and permitted security, gathers
 * the day's trades and lets answer() or statistics() turn them into a message. dayTrades() reads
 * the tape where there is one and otherwise goes through chartTrades() and minuteTrades(), which
 * make trades out of the chart's minutes; the index future's statistics go to chartTrades()
 * directly. Trades stay oldest first throughout, and their numbers are what a client pages by.
 */
#include "sandbox/SandboxTicks.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxTimeShare.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QMap>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

const char *const kSandboxTicksNoLevel2 = "无港股Level-2行情权限";

// A missing, malformed, zero, negative or overflowing limit becomes 50; a valid one is capped, so
// "20" stays 20 and "800" becomes 500.
int sandboxTicksLimit(const std::string &text)
{
    bool ok = false;
    const int limit = QString::fromStdString(text).toInt(&ok);
    return ok && limit > 0 ? std::min(limit, SandboxTicks::kMaxLimit) : 50;
}

void sandboxTicksBadParameters(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg("参数错误");
}

} // namespace

QList<SandboxTrade> SandboxTicks::dayTrades(const SandboxMarket &market, const SandboxDayTape *tape,
                                            const QString &securityCode, qint64 msecsSinceEpoch)
{
    // Asking for the minutes may tape the security.
    QList<SandboxTrade> drawn;
    if (!tape || !tape->hasTape(securityCode))
        drawn = chartTrades(market, tape, securityCode, msecsSinceEpoch);
    // Asked again because chartTrades() may just have created the tape. The tape's trades then
    // replace the drawn ones, so the first answer comes from the same source as later ones.
    if (tape && tape->hasTape(securityCode)) {
        QList<SandboxTrade> trades = tape->trades(securityCode);
        // The remaining trades keep their numbers, so the list may have gaps; pages must go by
        // number, not by position in the list.
        trades.removeIf([](const SandboxTrade &trade) { return trade.quantity <= 0; });
        return trades;
    }
    return drawn;
}

QList<SandboxTrade> SandboxTicks::chartTrades(const SandboxMarket &market,
                                              const SandboxDayTape *tape,
                                              const QString &securityCode, qint64 msecsSinceEpoch)
{
    const SandboxSecurity *security = market.security(securityCode);
    // Asks for no scale marks, and with grey status "1", which starts a grey-market session at
    // 16:15.
    const std::optional<HqMinuteLineDataResponse> minutes = SandboxTimeShare::minutes(
        market, securityCode, msecsSinceEpoch, false, QStringLiteral("1"), tape);
    if (!minutes || !security)
        return {};
    // A quiet minute's price is the chart's, not a trade.
    QList<SandboxMinute> traded = SandboxTimeShare::rows(*minutes);
    // Dropped before numbering, so the trades count 1, 2, 3 without gaps.
    traded.removeIf([](const SandboxMinute &minute) { return minute.volume <= 0; });
    return minuteTrades(*security, traded, msecsSinceEpoch);
}

// SandboxTimeShare also builds a generated security's tape from this result, so a change to
// numbers, moments or sides here reaches the tape as well.
QList<SandboxTrade> SandboxTicks::minuteTrades(const SandboxSecurity &security,
                                               const QList<SandboxMinute> &minutes, qint64 now)
{
    QList<SandboxTrade> trades;
    trades.reserve(minutes.size());
    qint64 before = 0;
    // The side follows the price: prices 10000, 10020, 10020, 9990 give O, A, A, V. An unchanged
    // price keeps the side before it, and the first trade is O.
    QChar lean = QLatin1Char('O');
    for (const SandboxMinute &minute : minutes) {
        // Half a minute before the label lies inside the minute: 10:15 becomes 10:14:30. If now is
        // 10:14:10, the running minute's trade is put at 10:14:10, so no trade lies in the future.
        SandboxTrade trade;
        trade.number = trades.size() + 1;
        // A minute is stamped with its label, the moment it ends (10:15 for
        // 10:14:00 to 10:14:59), except a minute of its own at the open or
        // the close, whose trade is at that moment.
        trade.msecs =
            std::min(now, SandboxDayTape::minuteOf(security, minute.msecs) == minute.minuteOfDay
                              ? minute.msecs
                              : minute.msecs - 30000);
        trade.price = minute.price;
        trade.quantity = minute.volume;
        trade.amount = minute.amount;
        if (!trades.isEmpty() && trade.price != before)
            lean = trade.price > before ? QLatin1Char('A') : QLatin1Char('V');
        trade.side = trades.isEmpty() ? QLatin1Char('O') : lean;
        before = trade.price;
        trades.append(trade);
    }
    return trades;
}

SandboxTicks *SandboxTicks::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *ticks = broker->findChild<SandboxTicks *>(QString(), Qt::FindDirectChildrenOnly);
    if (!ticks)
        ticks = new SandboxTicks(broker);
    ticks->installHandlers();
    return ticks;
}

SandboxTicks::SandboxTicks(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

// Expects the trades oldest first, since the offset is read from the front. An unknown code gives
// an empty message, not an error; the handlers have refused it before this.
HqTradeDataResponse SandboxTicks::answer(const SandboxMarket &market, const QString &securityCode,
                                         const QList<SandboxTrade> &trades)
{
    HqTradeDataResponse a;
    const SandboxSecurity *s = market.security(securityCode);
    if (!s)
        return a;
    if (const std::optional<SandboxQuote> q = market.quote(securityCode))
        a.set_precloseprice(SandboxMarket::priceText(q->preClose, s->decimals).toStdString());
    for (const SandboxTrade &trade : trades) {
        HqTradeDataVO *vo = a.add_data();
        vo->set_time(SandboxPushBuilder::tickTime(*s, trade.msecs).toStdString());
        vo->set_securitycode(securityCode.toStdString());
        vo->set_price(SandboxMarket::priceText(trade.price, s->decimals).toStdString());
        vo->set_quantity(SandboxMarket::tickQuantityText(trade.quantity).toStdString());
        vo->set_type(QString(trade.side).toStdString());
        vo->set_tp("");
        vo->set_tradenumber(std::to_string(trade.number));
        vo->set_timestamp(std::to_string(trade.msecs));
    }
    a.set_offset(trades.isEmpty() ? 0 : qint32(trades.constFirst().number));
    return a;
}

HqTradeStaticsResponse SandboxTicks::statistics(const SandboxMarket &market,
                                                const SandboxDayTape *tape,
                                                const QString &securityCode, qint64 msecsSinceEpoch)
{
    HqTradeStaticsResponse a;
    const SandboxSecurity *s = market.security(securityCode);
    if (!s)
        return a;
    if (const std::optional<SandboxQuote> q = market.quote(securityCode))
        a.set_precloseprice(SandboxMarket::priceText(q->preClose, s->decimals).toStdString());
    // Keyed by price in thousandths and sorted ascending, so trades at one price merge and the
    // loop below can walk from the highest down.
    QMap<qint64, qint64> volumes;
    qint64 total = 0;
    double amount = 0;
    // The index future's tape opens with one trade that carries its evening
    // and early-morning sessions; its chart spreads them over their minutes,
    // and so do its statistics.
    const QList<SandboxTrade> trades =
        SandboxMarket::isFuture(*s) ? chartTrades(market, tape, securityCode, msecsSinceEpoch)
                                    : dayTrades(market, tape, securityCode, msecsSinceEpoch);
    for (const SandboxTrade &trade : trades) {
        volumes[trade.price] += trade.quantity;
        total += trade.quantity;
        // Sums price times quantity, not the trades' own amounts, so that dividing by the volume
        // gives thousandths again: 100 at 10000 and 300 at 10040 make 4012000, which over 400 is
        // 10030.
        amount += double(trade.price) * double(trade.quantity);
    }
    // With nothing traded the answer holds at most the previous close, and the divisions below
    // never see a zero.
    if (total <= 0)
        return a;
    for (auto it = volumes.constEnd(); it != volumes.constBegin();) {
        --it;
        HqTradeStaticsVO *vo = a.add_data();
        vo->set_price(SandboxMarket::priceText(it.key(), s->decimals).toStdString());
        vo->set_volume(std::to_string(it.value()));
        // Each share is rounded by itself, so they need not add up to 100: three equal volumes
        // give 33.33 each.
        vo->set_rate(QString::number(double(it.value()) * 100.0 / double(total), 'f', 2).toStdString());
    }
    a.set_avgprice(SandboxMarket::priceText(qRound64(amount / double(total)), s->decimals).toStdString());
    return a;
}

// Without an order book on the broker, all but indexes are refused, so the book must be installed
// before other ticks are served.
bool SandboxTicks::isServed(const QString &sessionId, const QString &securityCode) const
{
    if (!m_broker)
        return false;
    // An index's ticks are public; any other security follows the order
    // book's Level-2 rule.
    const SandboxSecurity *s = m_broker->market().security(securityCode);
    if (s && s->isIndex())
        return true;
    const SandboxOrderBook *book = m_broker->findChild<SandboxOrderBook *>(QString(), Qt::FindDirectChildrenOnly);
    return book && book->isServed(sessionId, securityCode);
}

void SandboxTicks::installHandlers()
{
    if (!m_broker)
        return;
    QPointer<SandboxTicks> self(this);
    // The request's security when it is one of the market's and may be shown
    // to the session, else the refusal is written and null returned.
    auto served = [self](const PBRequest &request, const std::string &code, PBResponse *response)
        -> const SandboxSecurity * {
        const QString securityCode = QString::fromStdString(code);
        // A destroyed ticks object or broker ends here as an unknown security. A non-null result
        // therefore means both are alive, and the handlers below use self and its broker without
        // testing them again.
        const SandboxSecurity *s = self && self->m_broker ? self->m_broker->market().security(securityCode) : nullptr;
        if (!s) {
            sandboxTicksBadParameters(response);
            return nullptr;
        }
        if (!self->isServed(QString::fromStdString(request.sid()), securityCode)) {
            response->set_responsecode(kCodeNoLevel2);
            response->set_responsemsg(kSandboxTicksNoLevel2);
            return nullptr;
        }
        return s;
    };
    // Hong Kong, index futures and A-shares page by trade number.
    auto byOffset = [self, served](SandboxConnection &, const PBRequest &request, PBResponse *response,
                                   const std::string &code, const std::string &limitText,
                                   const std::string &offsetText) {
        if (!served(request, code, response))
            return;
        const SandboxDayTape *tape = SandboxDayTape::of(self->m_broker);
        const QString securityCode = QString::fromStdString(code);
        const int limit = sandboxTicksLimit(limitText);
        bool numbered = false;
        const qint64 offset = QString::fromStdString(offsetText).toLongLong(&numbered);
        const SandboxMarket &market = self->m_broker->market();
        // The whole day is gathered anew for each request and no page state is kept here; the
        // number the client sends is the sole cursor.
        const QList<SandboxTrade> all = dayTrades(market, tape, securityCode, market.now());
        // An unreadable offset counts as "-1". With trades 1 to 120 and a limit of 50, "-1" gives
        // 71 to 120, offset 71 then gives 21 to 70, and offset 21 the remaining 1 to 20.
        const QList<SandboxTrade> trades = !numbered || offset < 0
                                               ? SandboxDayTape::latest(all, limit)
                                               : SandboxDayTape::beforeNumber(all, offset, limit);
        SandboxBroker::answerOk(response, kTradeDataResponse, answer(market, securityCode, trades));
    };
    // Both request numbers carry the same message type. The lambda copies byOffset, since the
    // local one is gone by the time a request arrives.
    for (const qint32 number : {kHKRequest, kHKFutureRequest}) {
        m_broker->setRequestHandler(SandboxChannel::Quote, number,
                                    [byOffset](SandboxConnection &c, const PBRequest &request, PBResponse *response) {
                                        HqRealTimeQueryHqTradeDataHKRequest query;
                                        if (!request.payload().UnpackTo(&query)) {
                                            sandboxTicksBadParameters(response);
                                            return;
                                        }
                                        byOffset(c, request, response, query.securitycode(), query.limit(),
                                                 query.offset());
                                    });
    }
    m_broker->setRequestHandler(SandboxChannel::Quote, kAShareRequest,
                                [byOffset](SandboxConnection &c, const PBRequest &request, PBResponse *response) {
                                    HqRealTimeQueryHqTradeDataAShareRequest query;
                                    if (!request.payload().UnpackTo(&query)) {
                                        sandboxTicksBadParameters(response);
                                        return;
                                    }
                                    byOffset(c, request, response, query.securitycode(), query.limit(),
                                             query.offset());
                                });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kUSRequest, [self, served](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqRealTimeQueryHqTradeDataUSRequest query;
            if (!request.payload().UnpackTo(&query)) {
                sandboxTicksBadParameters(response);
                return;
            }
            const SandboxSecurity *s = served(request, query.securitycode(), response);
            if (!s)
                return;
            const SandboxDayTape *tape = SandboxDayTape::of(self->m_broker);
            const QString code = QString::fromStdString(query.securitycode());
            const int limit = sandboxTicksLimit(query.limit());
            const SandboxMarket &market = self->m_broker->market();
            const QList<SandboxTrade> all = dayTrades(market, tape, code, market.now());
            bool numbered = false;
            // A trade number takes precedence over the time. Unlike in byOffset, a negative one
            // does not ask for the latest trades.
            const qint64 number = QString::fromStdString(query.tradenumber()).toLongLong(&numbered);
            const QDateTime time = QDateTime::fromString(QString::fromStdString(query.time()),
                                                         QStringLiteral("yyyyMMddHHmmsszzz"));
            QDateTime at = time;
            // Sets the zone and keeps the clock reading, so 10:00 in the request means 10:00 in
            // New York whatever zone the machine runs in; a conversion would shift it.
            at.setTimeZone(QTimeZone(QByteArrayLiteral("America/New_York")));
            const qint64 moment = at.toMSecsSinceEpoch();
            // The empty test must stay ahead of constLast(), which needs an element. With 120 as
            // the last number, 121 asks for the latest trades and 120 for those before it;
            // likewise a time equal to the last trade's moment pages back.
            const bool latest = query.refresh() == "Y" || all.isEmpty() ||
                                (numbered ? number > all.constLast().number
                                          : !time.isValid() || moment > all.constLast().msecs);
            const QList<SandboxTrade> trades =
                latest     ? SandboxDayTape::latest(all, limit)
                : numbered ? SandboxDayTape::beforeNumber(all, number, limit)
                           : SandboxDayTape::beforeTime(all, moment, limit);
            SandboxBroker::answerOk(response, kTradeDataResponse, answer(market, code, trades));
        });
    // Neither limit nor page applies: the figures cover the whole day up to the market's present
    // moment, under the same right as the tick lists.
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kStaticsRequest, [self, served](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqRealTimeTradeStaticsRequest query;
            if (!request.payload().UnpackTo(&query)) {
                sandboxTicksBadParameters(response);
                return;
            }
            if (!served(request, query.securitycode(), response))
                return;
            const SandboxDayTape *tape = SandboxDayTape::of(self->m_broker);
            const QString code = QString::fromStdString(query.securitycode());
            const SandboxMarket &market = self->m_broker->market();
            SandboxBroker::answerOk(response, kStaticsResponse,
                                    statistics(market, tape, code, market.now()));
        });
}
