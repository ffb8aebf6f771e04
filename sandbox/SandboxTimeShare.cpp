#include "sandbox/SandboxTimeShare.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxTicks.h"
#include "sandbox/SandboxTradingCalendar.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kFutureEveningStart = -(6 * 60 + 45); // 17:15 the evening before
constexpr int kFutureEveningSlots = SandboxTimeShare::kFutureEveningSlots; // to 01:00
constexpr int kFutureEveningEnd = 60;                                      // 01:00
constexpr int kFutureMorningSlots = 165;            // 09:15 to 12:00

struct SandboxTimeShareSeries
{
    QString code;
    qint64 preClose = 0;
    qint64 open = 0;
    qint64 high = 0;
    qint64 low = 0;
    qint64 last = 0;
    qint64 volume = 0;
    double turnover = 0;
    int decimals = 2;
    int marketDigit = 1;
    bool isIndex = false;
    qint64 steps = 0;
    qint64 lot = 1; // minute volumes are whole lots, as the day's is
    // Whether the day has traded: before its first trade the open, high and
    // low above only stand in for the minutes, and go out as 0.
    bool opened = true;
};

const char *sandboxTimeShareZone(SandboxTimeShare::Day day)
{
    switch (day) {
    case SandboxTimeShare::Day::AShare: return "Asia/Shanghai";
    case SandboxTimeShare::Day::US: return "America/New_York";
    default: return "Asia/Hong_Kong";
    }
}

quint64 sandboxTimeShareMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

quint64 sandboxTimeShareHash(const QString &code, quint64 key)
{
    quint64 h = 1469598103934665603ull;
    for (QChar c : code)
        h = (h ^ c.unicode()) * 1099511628211ull;
    return sandboxTimeShareMix(h ^ (key * 0xD6E8FEB86659FD93ull));
}

// A walk tied to 0 at both ends, its steps taken again from the given
// point on (the walk's end meeting its start, so the loop has n - 1 points).
void sandboxTimeShareTurn(QList<double> &walk, qsizetype from)
{
    const qsizetype n = walk.size();
    const double base = walk[from];
    QList<double> turned(n, 0.0);
    for (qsizetype i = 0; i < n; ++i)
        turned[i] = walk[(from + i) % (n - 1)] - base;
    walk = std::move(turned);
}

// A walk tied to 0 at both ends that keeps to one side of it cannot be
// scaled to reach both the day's high and its low: its steps are taken
// again from its middle value on, which leaves the same steps with as many
// points above as below.
void sandboxTimeShareBothSides(QList<double> &walk)
{
    const qsizetype n = walk.size();
    if (n < 4)
        return;
    bool above = false;
    bool below = false;
    for (qsizetype i = 1; i + 1 < n; ++i) {
        above = above || walk[i] > 0;
        below = below || walk[i] < 0;
    }
    if (above == below)
        return;
    QList<qsizetype> order;
    for (qsizetype i = 1; i + 1 < n; ++i)
        order.append(i);
    // Of two, the one nearer the ends' 0: from the other every point would
    // lie on the side the walk left.
    const auto middle = order.begin() + (order.size() == 2 && above ? 0 : order.size() / 2);
    std::nth_element(order.begin(), middle, order.end(),
                     [&walk](qsizetype a, qsizetype b) { return walk[a] < walk[b]; });
    sandboxTimeShareTurn(walk, *middle);
}

// The same walk's steps taken again from the point whose value splits its
// range as the day's range lies around the price (below, the share under
// it), so that both sides stretch about alike to reach the high and the low.
void sandboxTimeShareSplitAsTheRange(QList<double> &walk, double below)
{
    const qsizetype n = walk.size();
    if (n < 4)
        return;
    const auto [lowest, highest] = std::minmax_element(walk.cbegin(), walk.cend() - 1);
    const double target = *lowest + (*highest - *lowest) * std::clamp(below, 0.0, 1.0);
    qsizetype from = 0;
    for (qsizetype i = 1; i + 1 < n; ++i)
        if (std::abs(walk[i] - target) < std::abs(walk[from] - target))
            from = i;
    sandboxTimeShareTurn(walk, from);
}

// Whether the minutes kept from earlier answers still belong to the day
// the quote tells: the same day and open, no price outside its range (the
// first `quiet` slots at the close before), no more volume than it traded
// (a day seeded again draws its minutes again).
bool sandboxTimeShareSaidHolds(const SandboxMarket::AnsweredMinutes &said, const QDate &day,
                               const SandboxTimeShareSeries &s, int quiet)
{
    if (said.day != day || said.open != s.open || said.prices.size() != said.volumes.size())
        return false;
    qint64 volume = 0;
    for (qsizetype i = 0; i < said.prices.size(); ++i) {
        // The untraded slots before the day's open stand at the close before.
        if (i < quiet ? said.prices[i] != s.preClose
                      : said.prices[i] < s.low || said.prices[i] > s.high)
            return false;
        volume += said.volumes[i];
    }
    return volume <= s.volume;
}

// The minute of the day a slot's trading begins in: a slot is named by the
// minute that ends it (10:15 for 10:14:00 to 10:14:59), but for the Hong
// Kong and A-share open's minute of its own.
int sandboxTimeShareSlotBegins(SandboxTimeShare::Day day, int slot, const QString &greyStatus)
{
    const bool own = slot == 0 && (day == SandboxTimeShare::Day::HongKong ||
                                   day == SandboxTimeShare::Day::AShare);
    return SandboxTimeShare::slotMinute(day, slot, greyStatus) - (own ? 0 : 1);
}

SandboxTradingCalendar::Market sandboxTimeShareMarket(SandboxTimeShare::Day day)
{
    switch (day) {
    case SandboxTimeShare::Day::AShare: return SandboxTradingCalendar::Market::AShare;
    case SandboxTimeShare::Day::US: return SandboxTradingCalendar::Market::US;
    default: return SandboxTradingCalendar::Market::HongKong;
    }
}

// The trading day a moment belongs to, and the minute of that day's
// midnight it stands at: the index future's evening counts for the next day,
// and a weekend or holiday shows the trading day before in full.
struct SandboxTimeShareMoment
{
    QDate tradeDate;
    int minute = 0;
    bool wholeDay = false;
};

SandboxTimeShareMoment sandboxTimeShareMoment(SandboxTimeShare::Day day, qint64 msecs)
{
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone(sandboxTimeShareZone(day)));
    SandboxTimeShareMoment moment;
    moment.tradeDate = local.date();
    moment.minute =
        SandboxTimeShare::dayMinute(day, local.time().hour() * 60 + local.time().minute());
    if (moment.minute < 0)
        moment.tradeDate = moment.tradeDate.addDays(1);
    const SandboxTradingCalendar::Market market = sandboxTimeShareMarket(day);
    if (!SandboxTradingCalendar::isTradingDay(market, moment.tradeDate)) {
        moment.tradeDate = SandboxTradingCalendar::tradingDayOnOrBefore(market, moment.tradeDate);
        moment.wholeDay = true;
    } else if (day == SandboxTimeShare::Day::IndexFuture && moment.minute >= 0 &&
               moment.minute <= kFutureEveningEnd &&
               SandboxTradingCalendar::previousTradingDay(market, moment.tradeDate) !=
                   moment.tradeDate.addDays(-1)) {
        // A day after a weekend or holiday: its evening was held on the
        // trading day before and is over by its midnight.
        moment.minute = kFutureEveningEnd + 1;
    } else if (day == SandboxTimeShare::Day::US &&
               SandboxMarketClock::quoteDayInFull(market, msecs)) {
        // New York's small hours: the last session, as the quotes tell it.
        moment.tradeDate = SandboxMarketClock::quoteDay(market, msecs);
        moment.wholeDay = true;
    }
    return moment;
}

std::optional<SandboxTimeShareSeries> sandboxTimeShareSeries(const SandboxMarket &market,
                                                             const QString &code,
                                                             SandboxTimeShare::Day day)
{
    SandboxTimeShareSeries s;
    s.code = code;
    s.steps = market.stepCount();
    if (day == SandboxTimeShare::Day::IndexFuture) {
        // The market's future, in whole points.
        const std::optional<SandboxQuote> future = market.quote(code);
        if (!future)
            return std::nullopt;
        s.preClose = future->preClose;
        s.opened = future->open > 0;
        s.open = future->openOrLast();
        s.last = future->last;
        s.high = std::max({future->high, s.open, s.last});
        s.low = std::min({s.opened ? future->low : s.last, s.open, s.last});
        s.volume = future->volume;
        s.turnover = future->turnover;
        s.decimals = 0;
        s.isIndex = true;
        return s;
    }
    if (day == SandboxTimeShare::Day::GreyMarket) {
        // Moves with the market's steps about its offer price, up to 20% either way.
        const qint64 offer = SandboxTimeShare::kGreyMarketOfferPrice;
        const qint64 swing = qint64(sandboxTimeShareHash(code, quint64(market.stepCount())) % 4001) - 2000;
        const qint64 step = SandboxMarket::priceStep(1, offer);
        s.preClose = offer;
        s.open = offer;
        s.last = std::max(step, (offer + offer * swing / 10000) / step * step);
        s.high = std::max(offer, s.last);
        s.low = std::min(offer, s.last);
        s.volume = 2000000 + qint64(market.stepCount()) * 5000;
        s.decimals = 3;
        return s;
    }
    const SandboxSecurity *security = market.security(code);
    const std::optional<SandboxQuote> quote = market.quote(code);
    if (!security || !quote)
        return std::nullopt;
    s.preClose = quote->preClose;
    s.opened = quote->open > 0;
    s.open = s.opened ? quote->open : quote->preClose;
    s.last = quote->last;
    s.high = std::max({quote->high, s.open, s.last});
    s.low = std::min({quote->low ? quote->low : s.last, s.open, s.last});
    s.volume = quote->volume;
    s.turnover = quote->turnover;
    s.decimals = security->decimals;
    s.marketDigit = security->marketDigit();
    s.isIndex = security->isIndex();
    s.lot = std::max(1, security->lotSize);
    if (s.volume % s.lot != 0)
        s.lot = 1;
    return s;
}

// The tape's day in place of the market's counters.
void sandboxTimeShareFromTape(SandboxTimeShareSeries &s, const SandboxDayTape *tape)
{
    if (!tape)
        return;
    if (const std::optional<SandboxDayTotals> totals = tape->totals(s.code)) {
        s.opened = true;
        s.open = totals->open;
        s.high = totals->high;
        s.low = totals->low;
        s.last = totals->last;
        s.volume = totals->volume;
        s.turnover = totals->amount;
    }
}


QString sandboxTimeShareHHmm(int minuteOfDay)
{
    const int m = ((minuteOfDay % 1440) + 1440) % 1440;
    return QStringLiteral("%1%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

void sandboxTimeShareScale(HqMinuteLineDataResponse *answer, SandboxTimeShare::Day day,
                           const QDate &date, int minuteOfDay, int coordinate)
{
    HqScaleDataVo *mark = answer->add_scale();
    const QDate at =
        QDateTime::fromMSecsSinceEpoch(SandboxTimeShare::minuteMoment(day, date, minuteOfDay),
                                       SandboxMarketClock::zone(sandboxTimeShareMarket(day)))
            .date();
    mark->set_date(at.toString(QStringLiteral("yyyyMMdd")).toStdString());
    mark->set_time(sandboxTimeShareHHmm(minuteOfDay).toStdString());
    mark->set_coordinate(std::to_string(coordinate));
}

void sandboxTimeShareFail(PBResponse *response, const char *message)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg(message);
}

// A generated Hong Kong or A-share day is taped from its first ask, its
// minutes drawn so far a trade each: the chart's past, and what it traded
// since with the ticks pushed, answer the same when asked again. Their
// turnover is the quote's, spread as the minutes' own. Nothing before the
// day has traded or begun, or on a day shown whole.
void sandboxTimeShareTapeOnAsk(const SandboxMarket &market, SandboxTimeShare::Day day,
                               const SandboxTimeShareSeries &s, qint64 msecs,
                               const QString &greyStatus, const SandboxDayTape *tape)
{
    if (!tape || !s.opened || tape->hasTape(s.code) ||
        (day != SandboxTimeShare::Day::HongKong && day != SandboxTimeShare::Day::AShare))
        return;
    const SandboxSecurity *security = market.security(s.code);
    const SandboxTimeShareMoment moment = sandboxTimeShareMoment(day, msecs);
    if (!security || moment.wholeDay || SandboxTimeShare::slotsSoFar(day, msecs, greyStatus) == 0)
        return;
    const std::optional<HqMinuteLineDataResponse> drawn =
        SandboxTimeShare::minutes(market, s.code, msecs, false, greyStatus, nullptr);
    if (!drawn)
        return;
    QList<SandboxTrade> trades =
        SandboxTicks::minuteTrades(*security, SandboxTimeShare::rows(*drawn), msecs);
    double drawnTurnover = 0;
    for (const SandboxTrade &trade : std::as_const(trades))
        drawnTurnover += trade.amount;
    for (SandboxTrade &trade : trades)
        trade.amount = drawnTurnover > 0 ? trade.amount * s.turnover / drawnTurnover : 0;
    tape->keep(s.code, security->marketDigit(), s.isIndex, moment.tradeDate, trades);
}

} // namespace

SandboxTimeShare *SandboxTimeShare::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxMarketClock::of(broker);
    auto *share = broker->findChild<SandboxTimeShare *>(QString(), Qt::FindDirectChildrenOnly);
    if (!share) {
        share = new SandboxTimeShare(broker);
        share->installHandlers();
    }
    return share;
}

SandboxTimeShare::SandboxTimeShare(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

int SandboxTimeShare::slotCount(Day day)
{
    switch (day) {
    case Day::HongKong: return 331;
    case Day::AShare: return 241;
    case Day::US: return 390;
    case Day::IndexFuture: return 840;
    case Day::GreyMarket: return 135;
    }
    return 0;
}

namespace {

// The first `count` slots of a day without those named after its close.
int sandboxTimeShareSlotsTo(SandboxTimeShare::Day day, int count, int close)
{
    while (count > 1 && close >= 0 &&
           SandboxTimeShare::slotMinute(day, count - 1, QString()) > close)
        --count;
    return count;
}

} // namespace

int SandboxTimeShare::slotCount(Day day, const QDate &date)
{
    const int close = SandboxTradingCalendar::closeMinute(sandboxTimeShareMarket(day), date);
    int count = slotCount(day);
    // The index future's day runs to 16:30 past the stocks' close, but keeps
    // Hong Kong's early close: its evening and morning stand, its afternoon
    // is not traded.
    const bool cut = day == Day::US || day == Day::AShare || day == Day::HongKong ||
                     (day == Day::IndexFuture &&
                      SandboxTradingCalendar::isEarlyClose(sandboxTimeShareMarket(day), date));
    return cut ? sandboxTimeShareSlotsTo(day, count, close) : count;
}

int SandboxTimeShare::futureTradedSlots(const QDate &tradeDate)
{
    return sandboxTimeShareSlotsTo(
        Day::IndexFuture, slotCount(Day::IndexFuture, tradeDate),
        SandboxTradingCalendar::closeMinute(SandboxTradingCalendar::Market::HongKong, tradeDate));
}

int SandboxTimeShare::slotMinute(Day day, int slot, const QString &greyStatus)
{
    switch (day) {
    case Day::HongKong:
        // 09:30 has a slot of its own; 13:00 opens the afternoon's first minute.
        return slot <= 150 ? 9 * 60 + 30 + slot : 13 * 60 + (slot - 150);
    case Day::AShare:
        return slot <= 120 ? 9 * 60 + 30 + slot : 13 * 60 + (slot - 120);
    case Day::US:
        // Named by their end, 09:31 ... 16:00; the opening trade is in 09:31.
        return 9 * 60 + 31 + slot;
    case Day::IndexFuture:
        // Named by their end, as the charts name a push's minute: 17:16 ...
        // 01:00, 09:16 ... 12:00 and 13:01 ... 16:30.
        if (slot < kFutureEveningSlots)
            return kFutureEveningStart + 1 + slot;
        if (slot < kFutureEveningSlots + kFutureMorningSlots)
            return 9 * 60 + 16 + (slot - kFutureEveningSlots);
        return 13 * 60 + 1 + (slot - kFutureEveningSlots - kFutureMorningSlots);
    case Day::GreyMarket:
        return (greyStatus == QLatin1String("2") ? 14 * 60 + 15 : 16 * 60 + 15) + 1 + slot;
    }
    return 0;
}

int SandboxTimeShare::slotsSoFar(Day day, qint64 msecsSinceEpoch, const QString &greyStatus)
{
    const SandboxTimeShareMoment moment = sandboxTimeShareMoment(day, msecsSinceEpoch);
    const int count = slotCount(day, moment.tradeDate);
    if (moment.wholeDay)
        return count;
    int slots = 0;
    while (slots < count && sandboxTimeShareSlotBegins(day, slots, greyStatus) <= moment.minute)
        ++slots;
    return slots;
}

bool SandboxTimeShare::begun(Day day, qint64 msecsSinceEpoch)
{
    const SandboxTimeShareMoment moment = sandboxTimeShareMoment(day, msecsSinceEpoch);
    return slotCount(day, moment.tradeDate) > 0 &&
           (moment.wholeDay ||
            sandboxTimeShareSlotBegins(day, 0, QStringLiteral("1")) <= moment.minute);
}

QList<SandboxMinute> SandboxTimeShare::rows(const HqMinuteLineDataResponse &answer)
{
    QList<SandboxMinute> out;
    out.reserve(answer.data_size());
    for (const HqMinuteLineDataVO &row : answer.data()) {
        const QString hhmm = QString::fromStdString(row.klinedatetime());
        if (hhmm.size() != 4)
            continue;
        SandboxMinute m;
        m.minuteOfDay = hhmm.left(2).toInt() * 60 + hhmm.mid(2, 2).toInt();
        m.msecs = QString::fromStdString(row.timestamp()).toLongLong();
        m.price = std::llround(QString::fromStdString(row.price()).toDouble() * 1000.0);
        m.volume = QString::fromStdString(row.volume()).toLongLong();
        m.amount = QString::fromStdString(row.turnover()).toDouble();
        out.append(m);
    }
    return out;
}

bool SandboxTimeShare::futureEveningBeforeItsDay(qint64 msecsSinceEpoch)
{
    return sandboxTimeShareMoment(Day::IndexFuture, msecsSinceEpoch).tradeDate >
           SandboxMarketClock::quoteDay(SandboxTradingCalendar::Market::HongKong, msecsSinceEpoch);
}

int SandboxTimeShare::futureMinutesBeforeOpen(const QDate &tradeDate)
{
    // The evening session, then the morning's from 09:15 to the index's 09:30.
    const int untraded = tradeDate.isValid() ? futureUntradedEveningSlots(tradeDate) : 0;
    return kFutureEveningSlots - untraded + (9 * 60 + 30) - (9 * 60 + 15);
}

int SandboxTimeShare::futureUntradedEveningSlots(const QDate &tradeDate)
{
    const SandboxTradingCalendar::Market market = SandboxTradingCalendar::Market::HongKong;
    return SandboxTradingCalendar::isEarlyClose(
               market, SandboxTradingCalendar::previousTradingDay(market, tradeDate))
               ? kFutureEveningSlots
               : 0;
}

QDate SandboxTimeShare::tradeDate(Day day, qint64 msecsSinceEpoch)
{
    return sandboxTimeShareMoment(day, msecsSinceEpoch).tradeDate;
}

int SandboxTimeShare::dayMinute(Day day, int clockMinute)
{
    return day == Day::IndexFuture && clockMinute >= 24 * 60 + kFutureEveningStart
               ? clockMinute - 24 * 60
               : clockMinute;
}

qint64 SandboxTimeShare::minuteMoment(Day day, const QDate &tradeDate, int minuteOfDay)
{
    const QTimeZone &zone = SandboxMarketClock::zone(sandboxTimeShareMarket(day));
    QDate midnight = tradeDate;
    if (day == Day::IndexFuture && minuteOfDay <= kFutureEveningEnd)
        midnight =
            SandboxTradingCalendar::previousTradingDay(sandboxTimeShareMarket(day), tradeDate)
                .addDays(1);
    return QDateTime(midnight, QTime(0, 0), zone)
        .addSecs(qint64(minuteOfDay) * 60)
        .toMSecsSinceEpoch();
}

std::optional<SandboxTimeShare::Day> SandboxTimeShare::dayOf(const SandboxMarket &market,
                                                             const QString &securityCode)
{
    if (securityCode == QLatin1String(SandboxMarketStatus::kIndexFutureCode))
        return Day::IndexFuture;
    if (securityCode == QLatin1String(kGreyMarketCode))
        return Day::GreyMarket;
    const SandboxSecurity *security = market.security(securityCode);
    if (!security)
        return std::nullopt;
    switch (security->marketDigit()) {
    case 1: return Day::HongKong;
    case 2: return Day::US;
    case 3: return Day::AShare;
    default: return std::nullopt;
    }
}

std::optional<HqMinuteLineDataResponse>
SandboxTimeShare::minutes(const SandboxMarket &market, const QString &securityCode,
                          qint64 msecsSinceEpoch, bool withScale, const QString &greyStatus,
                          const SandboxDayTape *tape)
{
    const std::optional<Day> day = dayOf(market, securityCode);
    if (!day)
        return std::nullopt;
    const std::optional<SandboxTimeShareSeries> series = sandboxTimeShareSeries(market, securityCode, *day);
    if (!series)
        return std::nullopt;
    SandboxTimeShareSeries s = *series;
    sandboxTimeShareFromTape(s, tape);
    const SandboxTimeShareMoment moment = sandboxTimeShareMoment(*day, msecsSinceEpoch);
    if (*day == Day::IndexFuture && futureEveningBeforeItsDay(msecsSinceEpoch)) {
        // The market and the tape still hold the day that closed at 16:30:
        // the next day's evening stands at its close, untraded, as the
        // market tells it once its day has rolled at midnight.
        s.preClose = s.last;
        s.open = s.high = s.low = s.last;
        s.volume = 0;
        s.turnover = 0;
        s.opened = false;
    }

    HqMinuteLineDataResponse answer;
    answer.set_precloseprice(SandboxMarket::priceText(s.preClose, s.decimals).toStdString());
    if (*day == Day::GreyMarket)
        answer.set_tradedatestatus(greyStatus.toStdString());

    int n = slotsSoFar(*day, msecsSinceEpoch, greyStatus);
    // Past the stocks' close the index future's tape trades no more: the
    // minutes it has begun since stand at its last price, untraded, as its
    // quote and ticks do (they were drawn on, with volume, to 16:30).
    const int begunSlots = n;
    const int untradedFrom =
        *day == Day::IndexFuture ? std::min(n, futureTradedSlots(moment.tradeDate)) : n;
    n = untradedFrom;
    // A minute begun without a trade stands at a price, as a chart's timer adds it.
    const auto addUntradedMinute = [&](int slot, qint64 price) {
        const int minute = slotMinute(*day, slot, greyStatus);
        HqMinuteLineDataVO *row = answer.add_data();
        row->set_klinedatetime(sandboxTimeShareHHmm(minute).toStdString());
        row->set_price(SandboxMarket::priceText(price, s.decimals).toStdString());
        row->set_volume("0");
        row->set_turnover("0");
        row->set_timestamp(std::to_string(minuteMoment(*day, moment.tradeDate, minute)));
    };

    sandboxTimeShareTapeOnAsk(market, *day, s, msecsSinceEpoch, greyStatus, tape);

    // The index future's day runs from the evening before, which the tape's
    // day session does not hold: its minutes are drawn to its price.
    // A tape that has not traded yet (the US day after midnight, shown as the
    // last session) leaves the day to the drawn minutes.
    const QList<SandboxMinute> points =
        tape && tape->hasTape(securityCode) && *day != Day::IndexFuture ? tape->minutes(securityCode)
                                                                         : QList<SandboxMinute>();
    if (!points.isEmpty()) {
        // The tape's minutes, then the empty minutes begun since its last
        // trade at the last price.
        qint64 price = s.preClose;
        int slot = 0;
        for (const SandboxMinute &m : points) {
            HqMinuteLineDataVO *row = answer.add_data();
            row->set_klinedatetime(sandboxTimeShareHHmm(m.minuteOfDay).toStdString());
            row->set_price(SandboxMarket::priceText(m.price, s.decimals).toStdString());
            row->set_volume(std::to_string(m.volume));
            row->set_turnover(std::to_string(std::llround(m.amount)));
            row->set_timestamp(std::to_string(m.msecs));
            price = m.price;
            ++slot;
        }
        if (tape->tradeDate(securityCode) == moment.tradeDate) {
            for (; slot < n; ++slot)
                addUntradedMinute(slot, price);
        }
        n = 0; // no generated minutes
    }

    // An index future's day after a half day has no evening: its slots
    // stand at the close before, untraded, and the day opens at 09:15.
    const int quiet =
        *day == Day::IndexFuture ? std::min(n, futureUntradedEveningSlots(moment.tradeDate)) : 0;
    // What earlier answers said of the minutes now past stands: only the
    // minutes begun since are drawn, from the last kept minute's price and
    // with the volume not yet spread.
    SandboxMarket::AnsweredMinutes *said = n > 0 ? &market.answeredMinutes(securityCode) : nullptr;
    if (said && !sandboxTimeShareSaidHolds(*said, moment.tradeDate, s, quiet))
        *said = {moment.tradeDate, s.open, {}, {}};
    const int kept = said ? std::min(int(said->prices.size()), n - 1) : 0;
    qint64 keptVolume = 0;
    for (int i = 0; i < kept; ++i)
        keptVolume += said->volumes[i];

    // Weights for the day's volume: busier at both ends of the day.
    QList<double> weights;
    double weightSum = 0;
    for (int i = 0; i < n; ++i) {
        const double edge = std::abs(double(i) / std::max(1, slotCount(*day) - 1) - 0.5) * 2;
        const double w =
            i < quiet ? 0.0
                      : 0.4 + edge * edge +
                            double(sandboxTimeShareHash(s.code, quint64(i) * 2 + 1) % 100) / 100.0;
        weights.append(w);
        if (i >= kept)
            weightSum += w;
    }

    // The price wanders from the open (or the last kept minute) to the
    // current price: a seeded walk tied down at both ends, its rises and
    // falls each scaled so that the highest minute reaches the day's high
    // and the lowest its low, and none beyond.
    const int anchor = std::max(kept, quiet + 1) - 1;
    const qint64 from = kept > quiet ? said->prices[anchor] : s.open;
    const int span = n - 1 - anchor;
    QList<double> walk(span + 1, 0.0);
    for (int k = 1; k <= span; ++k)
        walk[k] = walk[k - 1] +
                  double(sandboxTimeShareHash(s.code, quint64(anchor + k) * 2) % 2001) / 1000.0 -
                  1.0;
    QList<double> trend(span + 1, double(s.last));
    double up = 0;
    double down = 0;
    if (span > 0) {
        for (int k = 0; k <= span; ++k)
            walk[k] -= double(k) / double(span) * walk[span];
        sandboxTimeShareBothSides(walk);
        // A short stretch after kept minutes may lie on one side only: it
        // goes to the side of the extreme neither the kept minutes nor the
        // last price have reached.
        bool high = false;
        bool low = false;
        if (kept > 0) {
            high = s.last >= s.high;
            low = s.last <= s.low;
            for (int i = 0; i < kept; ++i) {
                high = high || said->prices[i] >= s.high;
                low = low || said->prices[i] <= s.low;
            }
            bool above = false;
            bool below = false;
            for (int k = 1; k < span; ++k) {
                above = above || walk[k] > 0;
                below = below || walk[k] < 0;
            }
            if (int(!high && below) + int(!low && above) > int(!high && above) + int(!low && below))
                for (double &w : walk)
                    w = -w;
        }
        for (int k = 0; k <= span; ++k)
            trend[k] = double(from) + double(s.last - from) * double(k) / double(span);
        const auto scaleWalk = [&] {
            up = down = std::numeric_limits<double>::max();
            for (int k = 0; k <= span; ++k) {
                if (walk[k] > 0)
                    up = std::min(up, (double(s.high) - trend[k]) / walk[k]);
                else if (walk[k] < 0)
                    down = std::min(down, (trend[k] - double(s.low)) / -walk[k]);
            }
            for (double *scale : {&up, &down})
                if (*scale == std::numeric_limits<double>::max() || *scale < 0)
                    *scale = 0;
        };
        scaleWalk();
        // A side the walk barely reaches, stretched to an extreme, made the
        // index future fall 85 points in a minute and rise back the next.
        // Where both extremes are still to come, a side stretched more than
        // twice what the whole range asks takes the walk's steps again from
        // the point that splits them alike.
        const auto [lowest, highest] = std::minmax_element(walk.cbegin(), walk.cend());
        const double even = *highest > *lowest && s.high > s.low
                                ? double(s.high - s.low) / (*highest - *lowest)
                                : 0.0;
        if (!high && !low && even > 0 && std::max(up, down) > 2 * even) {
            const double middle = (double(from) + double(s.last)) / 2;
            const double lopsided = std::max(up, down);
            const QList<double> before = walk;
            sandboxTimeShareSplitAsTheRange(walk,
                                            (middle - double(s.low)) / double(s.high - s.low));
            scaleWalk();
            if (std::max(up, down) >= lopsided) {
                walk = before;
                scaleWalk();
            }
        }
        // Toward an extreme already reached the stretch wanders as the kept
        // minutes did, not all the way to it: drawn after a restart or a
        // later ask, it swung to the day's low and back within minutes.
        if (kept > 1 && (high || low)) {
            double moved = 0;
            for (int i = 1; i < kept; ++i)
                moved += std::abs(double(said->prices[i] - said->prices[i - 1]));
            // The walk's steps are even in [-1, 1]: half a unit on average.
            const double natural = moved / double(kept - 1) / 0.5;
            if (high)
                up = std::min(up, natural);
            if (low)
                down = std::min(down, natural);
        }
    }

    const qint64 volumeLeft = std::max<qint64>(0, s.volume - keptVolume);
    const SandboxSecurity *security = market.security(securityCode);
    double weightSoFar = 0;
    qint64 volumeSoFar = 0;
    for (int i = 0; i < n; ++i) {
        qint64 price = s.last;
        qint64 volume = 0;
        if (i < kept) {
            price = said->prices[i];
            volume = said->volumes[i];
        } else {
            if (i < quiet) {
                price = s.preClose;
            } else if (i == quiet && n > quiet + 1) {
                price = s.open;
            } else if (i < n - 1) {
                const int k = i - anchor;
                const double raw = trend[k] + (walk[k] > 0 ? up : down) * walk[k];
                const qint64 step =
                    s.isIndex ? 10 : SandboxMarket::priceStep(s.marketDigit, qint64(raw));
                price = std::clamp<qint64>(std::llround(raw / double(step)) * step, s.low, s.high);
            }
            // Rounded on the running total, so the minutes add up to the day's volume.
            weightSoFar += weights[i];
            const qint64 volumeTo =
                i == n - 1 ? volumeLeft
                : weightSum > 0
                    ? std::llround(double(volumeLeft) * weightSoFar / weightSum / double(s.lot)) *
                          s.lot
                    : 0;
            volume = std::max<qint64>(0, volumeTo - volumeSoFar);
            volumeSoFar += volume;
            // Kept as said. The newest minute stands at the last price: it is
            // said again while the clock is in it and kept once it is past.
            if (i >= said->prices.size()) {
                said->prices.append(price);
                said->volumes.append(volume);
            } else if (i == n - 1 && i == said->prices.size() - 1) {
                said->prices[i] = price;
                said->volumes[i] = volume;
            }
        }

        const int minute = slotMinute(*day, i, greyStatus);
        HqMinuteLineDataVO *row = answer.add_data();
        row->set_klinedatetime(sandboxTimeShareHHmm(minute).toStdString());
        row->set_price(SandboxMarket::priceText(price, s.decimals).toStdString());
        row->set_volume(std::to_string(volume));
        row->set_turnover(std::to_string(
            std::llround(security ? SandboxMarket::tradeValue(*security, volume, price) : 0.0)));
        row->set_timestamp(std::to_string(minuteMoment(*day, moment.tradeDate, minute)));
    }
    for (int i = untradedFrom; i < begunSlots; ++i)
        addUntradedMinute(i, s.last);

    if (withScale) {
        const QDate date = moment.tradeDate;
        switch (*day) {
        case Day::IndexFuture:
            sandboxTimeShareScale(&answer, *day, date, kFutureEveningStart, 0);
            sandboxTimeShareScale(&answer, *day, date, -4 * 60, 165);
            sandboxTimeShareScale(&answer, *day, date, -2 * 60, 285);
            sandboxTimeShareScale(&answer, *day, date, 0, 405);
            sandboxTimeShareScale(&answer, *day, date, 9 * 60 + 15, 465);
            sandboxTimeShareScale(&answer, *day, date, 13 * 60, 630);
            sandboxTimeShareScale(&answer, *day, date, 16 * 60 + 30, 840);
            break;
        case Day::HongKong:
            sandboxTimeShareScale(&answer, *day, date, 9 * 60 + 30, 0);
            sandboxTimeShareScale(&answer, *day, date, 12 * 60, 150);
            sandboxTimeShareScale(&answer, *day, date, 16 * 60, 331);
            break;
        case Day::AShare:
            sandboxTimeShareScale(&answer, *day, date, 9 * 60 + 30, 0);
            sandboxTimeShareScale(&answer, *day, date, 11 * 60 + 30, 120);
            sandboxTimeShareScale(&answer, *day, date, 15 * 60, 241);
            break;
        case Day::US:
            sandboxTimeShareScale(&answer, *day, date, 9 * 60 + 30, 0);
            sandboxTimeShareScale(&answer, *day, date, 16 * 60, 390);
            break;
        case Day::GreyMarket: {
            const int start = slotMinute(*day, 0, greyStatus);
            sandboxTimeShareScale(&answer, *day, date, start, 0);
            sandboxTimeShareScale(&answer, *day, date, start + 135, 135);
            break;
        }
        }
    }
    return answer;
}

void SandboxTimeShare::foldStep(const SandboxMarket &market, const SandboxDayTape &tape)
{
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    const std::optional<SandboxTrade> trade = tape.tradeOfLastStep(code);
    if (!trade)
        return;
    SandboxMarket::AnsweredMinutes &said = market.answeredMinutes(code);
    if (said.prices.isEmpty())
        return;
    const Day day = Day::IndexFuture;
    std::optional<SandboxTimeShareSeries> series = sandboxTimeShareSeries(market, code, day);
    if (!series)
        return;
    sandboxTimeShareFromTape(*series, &tape);
    const SandboxTimeShareMoment moment = sandboxTimeShareMoment(day, trade->msecs);
    const int quiet = futureUntradedEveningSlots(moment.tradeDate);
    if (moment.wholeDay || !sandboxTimeShareSaidHolds(said, moment.tradeDate, *series, quiet))
        return;
    const int slot = slotsSoFar(day, trade->msecs, QStringLiteral("1")) - 1;
    if (slot < said.prices.size() - 1)
        return;
    qint64 held = 0;
    for (const qint64 volume : std::as_const(said.volumes))
        held += volume;
    // Minutes without a trade stand at the price before, as a chart's timer
    // adds them.
    while (said.prices.size() <= slot) {
        said.prices.append(said.prices.constLast());
        said.volumes.append(0);
    }
    said.prices[slot] = series->last;
    said.volumes[slot] += std::max<qint64>(0, series->volume - held);
}

std::optional<HqQueryBasicResponse> SandboxTimeShare::basicQuote(const SandboxMarket &market,
                                                                 const QString &securityCode,
                                                                 const SandboxDayTape *tape)
{
    const std::optional<Day> day = dayOf(market, securityCode);
    if (!day)
        return std::nullopt;
    const std::optional<SandboxTimeShareSeries> series = sandboxTimeShareSeries(market, securityCode, *day);
    if (!series)
        return std::nullopt;
    SandboxTimeShareSeries s = *series;
    // The page's quote is of the day its chart and ticks tell.
    sandboxTimeShareTapeOnAsk(market, *day, s, market.now(), QStringLiteral("1"), tape);
    sandboxTimeShareFromTape(s, tape);
    const SandboxSecurity *security = market.security(securityCode);
    auto price = [&](qint64 thousandths) { return SandboxMarket::priceText(thousandths, s.decimals).toStdString(); };

    HqQueryBasicResponse answer;
    HqBasicDataVo *data = answer.mutable_data();
    data->set_securitycode(securityCode.toStdString());
    data->set_code(securityCode.toStdString());
    const QString name = security ? security->name : securityCode;
    data->set_name(name.toStdString());
    data->set_securityname(name.toStdString());
    data->set_openprice(price(s.opened ? s.open : 0));
    data->set_precloseprice(price(s.preClose));
    data->set_highprice(price(s.opened ? s.high : 0));
    data->set_lowprice(price(s.opened ? s.low : 0));
    data->set_lastprice(price(s.last));
    data->set_volume(std::to_string(s.volume));
    data->set_turnover(std::to_string(std::llround(s.turnover)));
    data->set_lotsize(security ? security->lotSize : 1);
    data->set_markettype(std::to_string(s.marketDigit));
    return answer;
}

void SandboxTimeShare::installHandlers()
{
    QPointer<SandboxBroker> broker = m_broker;
    QPointer<SandboxTimeShare> self(this);
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kMinuteRequest,
        [broker, self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            if (!broker || !self)
                return;
            HqRealTimeQueryMinuteTimeRequest query;
            if (!request.payload().UnpackTo(&query)) {
                sandboxTimeShareFail(response, "参数错误");
                return;
            }
            const QString flag = QString::fromStdString(query.isneedscale());
            const bool withScale = !flag.isEmpty() && flag != QLatin1String("0")
                                   && flag.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
            const std::optional<HqMinuteLineDataResponse> answer = minutes(
                broker->market(), QString::fromStdString(query.securitycode()),
                SandboxMarketClock::of(broker.data())->currentMSecsSinceEpoch(), withScale,
                self->m_greyStatus, SandboxDayTape::of(broker.data()));
            if (!answer) {
                sandboxTimeShareFail(response, "证券代码不存在");
                return;
            }
            SandboxBroker::answerOk(response, kMinuteResponse, *answer);
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kBasicRequest,
        [broker](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            if (!broker)
                return;
            HqBasicDataQueryBasicRequest query;
            if (!request.payload().UnpackTo(&query)) {
                sandboxTimeShareFail(response, "参数错误");
                return;
            }
            const std::optional<HqQueryBasicResponse> answer =
                basicQuote(broker->market(), QString::fromStdString(query.securitycode()),
                           SandboxDayTape::of(broker.data()));
            if (!answer) {
                sandboxTimeShareFail(response, "证券代码不存在");
                return;
            }
            SandboxBroker::answerOk(response, kBasicResponse, *answer);
        });
}
