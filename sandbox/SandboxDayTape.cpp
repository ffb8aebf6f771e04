#include "sandbox/SandboxDayTape.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxTradingCalendar.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct SandboxDayTapeSessions
{
    SandboxMarketClock::Market market;
    int open;       // minutes from midnight
    int morningEnd; // equal to afternoonStart: no lunch break
    int afternoonStart;
    int close;
    // Minutes are named by their end. In Hong Kong and A-shares the opening
    // trade has the open's minute of its own; New York's day is 09:31 ...
    // 16:00, its opening trade in 09:31, as the client's charts name them.
    bool byEnd;
    bool openingMinute;
};

SandboxDayTapeSessions sandboxDayTapeSessions(int marketDigit)
{
    using Market = SandboxMarketClock::Market;
    switch (marketDigit) {
    case 1: return {Market::HongKong, 9 * 60 + 30, 12 * 60, 13 * 60, 16 * 60, true, true};
    case 3: return {Market::AShare, 9 * 60 + 30, 11 * 60 + 30, 13 * 60, 15 * 60, true, true};
    default: break;
    }
    return {Market::US, 9 * 60 + 30, 16 * 60, 16 * 60, 16 * 60, true, false};
}

qint64 sandboxDayTapeMidnight(const QDate &date, SandboxMarketClock::Market market)
{
    return QDateTime(date, QTime(0, 0), SandboxMarketClock::zone(market)).toMSecsSinceEpoch();
}

QDate sandboxDayTapeLocalDate(qint64 msecs, SandboxMarketClock::Market market)
{
    return SandboxMarketClock::marketTime(market, msecs).date();
}

// The minute a trade belongs to, from the local minute and the ms past it.
int sandboxDayTapeLabel(const SandboxDayTapeSessions &s, qint64 msecsFromMidnight)
{
    const int minute = int(msecsFromMidnight / 60000);
    const bool onTheMinute = msecsFromMidnight % 60000 == 0;
    if (!s.byEnd)
        return std::clamp(minute, s.open, s.close - 1);
    if (minute < s.open || (minute == s.open && onTheMinute))
        return s.openingMinute ? s.open : s.open + 1;
    const int label = minute + 1;
    if (label > s.morningEnd && minute < s.afternoonStart)
        return s.morningEnd;
    return std::min(label, s.close);
}

// Every minute of a day, in order: the open's own (not New York's), then
// each one to the morning's end, then the afternoon's.
QList<int> sandboxDayTapeSlots(const SandboxDayTapeSessions &s)
{
    QList<int> slots;
    if (!s.byEnd) {
        for (int m = s.open; m < s.close; ++m)
            slots.append(m);
        return slots;
    }
    for (int m = s.openingMinute ? s.open : s.open + 1; m <= s.morningEnd; ++m)
        slots.append(m);
    for (int m = s.afternoonStart + 1; m <= s.close && s.afternoonStart < s.close; ++m)
        if (m > s.morningEnd)
            slots.append(m);
    return slots;
}

// The seeded trades come 1 to 3 seconds apart; now and then (one in
// kSandboxDayTapeBlockEvery) a stock's is a block trade worth one or two
// times kSandboxDayTapeBlockValue.
constexpr qint64 kSandboxDayTapeGapMs = 1000;
constexpr const char *kSandboxDayTapeKind = "dayTape";
constexpr const char *kSandboxDayTapeReplayKey = "replay";
constexpr const char *kSandboxDayTapeAnsweredKind = "answeredMinutes";
// Steps a kept replay may hold beyond one per interval of its span (a test's
// pushes between the timer's).
constexpr qint64 kSandboxDayTapeReplaySlack = 600;
// Runs of steps a replay keeps at most: one per start and per missed
// period of the push timer; a day with more is drawn anew over a restart.
constexpr qsizetype kSandboxDayTapeMaxRuns = 2000;
constexpr qint64 kSandboxDayTapeGapSpreadMs = 2000;
constexpr quint64 kSandboxDayTapeBlockEvery = 40;
constexpr qint64 kSandboxDayTapeBlockValue = 2000000;

bool sandboxDayTapeTradesBlocks(const SandboxSecurity &security)
{
    return !security.isIndex() && !SandboxMarket::isFuture(security);
}

// Whole lots worth a block trade's value at a price.
qint64 sandboxDayTapeBlockLots(const SandboxSecurity &security, qint64 price)
{
    const qint64 lotValue = std::max<qint64>(1, security.lotSize * price / 1000);
    return (kSandboxDayTapeBlockValue + lotValue - 1) / lotValue;
}

// The part of its trading day a market has traded at the moment: none
// before the open, all of it after the close and on a weekend (the Friday
// before in full).
double sandboxDayTapeDayDone(int marketDigit, qint64 msecs)
{
    const SandboxDayTapeSessions s = sandboxDayTapeSessions(marketDigit);
    const QDate date = sandboxDayTapeLocalDate(msecs, s.market);
    const SandboxMarketClock::Market calendar = SandboxMarketClock::marketOfDigit(marketDigit);
    if (SandboxMarketClock::quoteDayInFull(calendar, msecs))
        return 1.0; // the last session, in full
    const qint64 sinceMidnight = msecs - sandboxDayTapeMidnight(date, s.market);
    const auto part = [sinceMidnight](int from, int to) {
        return std::clamp<qint64>(sinceMidnight - qint64(from) * 60000, 0,
                                  qint64(std::max(to - from, 0)) * 60000);
    };
    const int close = std::min(s.close, SandboxTradingCalendar::closeMinute(calendar, date));
    const qint64 done =
        part(s.open, std::min(s.morningEnd, close)) + part(s.afternoonStart, close);
    return double(done) / double(SandboxMarket::tradingDayMSecs(marketDigit));
}

} // namespace

// Without it each generated security traded its mean to the share, and all
// showed one 量比.
double SandboxDayTape::activity(quint64 seed, const QString &code, const QDate &day)
{
    const quint64 h = SandboxMarket::mix(seed ^ SandboxMarket::codeHash(code) ^
                                         quint64(day.toJulianDay()) ^ 0x41435449ull);
    const double u = double(h % 10001) / 10000.0;
    return std::exp(std::log(0.4) + u * (std::log(2.5) - std::log(0.4)));
}

namespace {

qint64 sandboxDayTapeStep(const SandboxSecurity &security, qint64 price)
{
    return SandboxMarket::gridStep(security, price);
}

// New York's minutes, 09:31 ... 16:00.
constexpr int kSandboxDayTapeUsSlots = 390;

// The part of a trading day seeded at a moment: a weekend or holiday shows
// the trading day before in full; the open to the moment otherwise (none
// before the open), ending at an early close.
struct SandboxDayTapeSpan
{
    QDate date;
    qint64 midnight = 0;
    qint64 open = 0;
    qint64 end = 0; // the last moment seeded
};

SandboxDayTapeSpan sandboxDayTapeSpan(int marketDigit, qint64 msecsSinceEpoch)
{
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(marketDigit);
    SandboxDayTapeSpan span;
    const SandboxMarketClock::Market calendar = SandboxMarketClock::marketOfDigit(marketDigit);
    // A weekend or holiday (and New York's small hours) shows the last
    // session in full.
    span.date = SandboxMarketClock::quoteDay(calendar, msecsSinceEpoch);
    const qint64 end = SandboxMarketClock::quoteDayInFull(calendar, msecsSinceEpoch)
                           ? std::numeric_limits<qint64>::max()
                           : msecsSinceEpoch;
    span.midnight = sandboxDayTapeMidnight(span.date, sessions.market);
    span.open = span.midnight + qint64(sessions.open) * 60000;
    // An early close ends the day's trades at its hour.
    const int close = std::min(sessions.close, SandboxTradingCalendar::closeMinute(calendar, span.date));
    span.end = std::min(end, span.midnight + qint64(close) * 60000 - 1);
    return span;
}

// A generated US security's seeded trades: the opening trade, then one a
// minute at a second drawn for it (a built-in trades every 1 to 3 seconds:
// thousands of these are summed at every seeding), each the size of the
// market's steps in a minute. The prices walk at the security's volatility
// from the open to the last price, a bridge tied down at both ends drawn
// minute by minute. The same seed, day, end and prices give the same trades,
// so the totals summed at seeding and the trades made later agree. The sink
// takes each trade's minute from the first (-1 the opening trade), moment,
// price and quantity.
template <typename Sink>
void sandboxDayTapeLightTrades(const SandboxMarket &market, const SandboxSecurity &security,
                               qint64 openPrice, qint64 target, const SandboxDayTapeSpan &span,
                               Sink &&sink)
{
    if (span.end < span.open || openPrice <= 0 || target <= 0)
        return;
    const quint64 key =
        SandboxMarket::mix(market.seed() ^ SandboxMarket::codeHash(security.securityCode) ^
                           quint64(span.date.toJulianDay()) ^ 0x4C49474854ull);
    const auto draw = [key](int slot) {
        return SandboxMarket::mix(key + quint64(slot + 1) * 0x9E3779B97F4A7C15ull);
    };
    const auto moment = [&span](int slot, quint64 r) {
        return span.open + qint64(slot) * 60000 + 1000 * qint64(1 + (r & 0xFFFF) % 59);
    };
    // The minutes whose trade is done by the end.
    int minutes = int(std::min<qint64>((span.end - span.open) / 60000 + 1, kSandboxDayTapeUsSlots));
    if (minutes > 0 && moment(minutes - 1, draw(minutes - 1)) > span.end)
        --minutes;
    const double move = market.dailyVolatility(security.securityCode) *
                        double(security.previousClose) *
                        std::sqrt(60000.0 / double(SandboxMarket::tradingDayMSecs(2)));
    const SandboxMarket::StepSize size = market.stepSize(security.securityCode);
    const double lot = double(std::max(1, security.lotSize));
    const double activity =
        SandboxDayTape::activity(market.seed(), security.securityCode, span.date);
    const auto quantity = [&size, lot, activity](quint64 r, double steps) {
        const double scale = (0.5 + double((r >> 6) & 0x3FF) / 1023.0) * steps * activity;
        return std::max<qint64>(1, std::llround(size.volume * scale / lot)) * qint64(lot);
    };
    sink(-1, span.open, openPrice, quantity(draw(-1), 1.0));
    const double stepsPerMinute = 60000.0 / double(std::max<qint64>(1, market.stepInterval()));
    double level = double(openPrice);
    for (int slot = 0; slot < minutes; ++slot) {
        const quint64 r = draw(slot);
        const int left = minutes - slot; // the trades to the last, this one's included
        qint64 price = target;
        if (left > 1) {
            // Near-normal, of mean 0 and deviation 1: three 16-bit uniforms.
            const double z =
                (double(((r >> 16) & 0xFFFF) + ((r >> 32) & 0xFFFF) + (r >> 48)) / 65535.0 - 1.5) *
                2.0;
            level += (double(target) - level) / double(left) +
                     z * move * std::sqrt(double(left - 1) / double(left));
            // A stock's or fund's grid (asked of thousands of trades: no index or future here).
            const qint64 step = SandboxMarket::priceStep(2, qint64(level));
            price = std::max(step, std::llround(level / double(step)) * step);
        }
        sink(slot, moment(slot, r), price, quantity(r, stepsPerMinute));
    }
}

// An index's level from its members' weighted change, as the market's.
qint64 sandboxDayTapeIndexLevel(qint64 preClose, double change)
{
    return std::max<qint64>(10, std::llround(double(preClose) * (1.0 + change) / 10.0) * 10);
}

} // namespace

SandboxDayTape *SandboxDayTape::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxDayTape *tape = of(broker);
    if (!tape) {
        SandboxMarketClock *clock = SandboxMarketClock::of(broker);
        // A restart that goes on with the session before makes its day again
        // rather than drawing the day so far anew: the same seeding and steps
        // give the same prices, totals and trades the members saw.
        const std::optional<Replay> kept = keptReplay(broker);
        const qint64 seededAt = kept ? kept->seededAt : clock->currentMSecsSinceEpoch();
        rollSessionsSinceDayStart(broker->market(), *clock, seededAt);
        seedMarket(broker->market(), seededAt);
        tape = new SandboxDayTape(broker->market(), seededAt, broker);
        tape->carryInto(broker->market());
        if (kept) {
            QElapsedTimer took;
            took.start();
            tape->replay(broker->market(), *kept);
            restoreAnsweredMinutes(broker);
            qCInfo(lcSandbox, "the day so far made again: %lld steps in %lld ms", kept->steps,
                   took.elapsed());
        }
        tape->keepIn(broker);
        QPointer<SandboxBroker> owner(broker);
        // A test that sets the clock gets the day so far at the new moment.
        connect(clock, &SandboxMarketClock::changed, tape, [tape, owner, clock] {
            if (!owner)
                return;
            const qint64 now = clock->currentMSecsSinceEpoch();
            seedMarket(owner->market(), now);
            tape->reseed(owner->market(), now);
            tape->carryInto(owner->market());
        });
        connect(clock, &SandboxMarketClock::dayRolled, tape,
                [tape, owner](SandboxMarketClock::Market market, const QDate &day) {
                    tape->startDay(SandboxMarketClock::digitOf(market), day);
                    if (owner)
                        tape->drawActivities(owner->market(), SandboxMarketClock::digitOf(market),
                                             day);
                });
    }
    return tape;
}

std::optional<SandboxDayTape::Replay> SandboxDayTape::keptReplay(SandboxBroker *broker)
{
    const SandboxStore *store = SandboxStore::of(broker);
    const SandboxMarketClock *clock = SandboxMarketClock::of(broker);
    if (!store || !clock->runsTheSession() || broker->market().stepCount() != 0)
        return std::nullopt;
    std::optional<Replay> kept;
    for (const auto &[key, value] : store->records(QLatin1String(kSandboxDayTapeKind))) {
        if (key != QLatin1String(kSandboxDayTapeReplayKey))
            continue;
        const QJsonObject fields = value.toObject();
        Replay read;
        SandboxRecordFields::read(fields.value(QLatin1String("seededAt")), &read.seededAt);
        SandboxRecordFields::read(fields.value(QLatin1String("steps")), &read.steps);
        SandboxRecordFields::read(fields.value(QLatin1String("until")), &read.until);
        SandboxRecordFields::read(fields.value(QLatin1String("interval")), &read.interval);
        QList<std::pair<qint64, qint64>> runs;
        SandboxRecordFields::read(fields.value(QLatin1String("runs")), &runs);
        for (const auto &[firstStep, firstAt] : std::as_const(runs))
            read.runs.append({firstStep, firstAt});
        kept = read;
    }
    if (!kept)
        return std::nullopt;
    const qint64 interval = broker->market().stepInterval();
    const qint64 span = kept->until - kept->seededAt;
    // Kept with the reading the clock went on from (or, on a clock that is
    // the platform's in both markets' trading hours, before its moment), at
    // the same pace, and no more steps than a timer could have taken in the span.
    const qint64 now = clock->currentMSecsSinceEpoch();
    const std::optional<qint64> resumed = clock->resumedFrom();
    if (kept->interval != interval || kept->seededAt <= 0 || span < 0 || kept->steps < 0 ||
        kept->steps > span / interval + kSandboxDayTapeReplaySlack ||
        (resumed ? std::abs(*resumed - kept->until) > SandboxMarketClock::kKeepEveryMs
                 : kept->until > now))
        return std::nullopt;
    // Runs from the first step on, each of later steps and no earlier than
    // the one before (a test's pushes can share a moment).
    if (kept->runs.isEmpty())
        kept->runs.append({1, kept->seededAt + interval});
    if (kept->runs.size() > kSandboxDayTapeMaxRuns || kept->runs.constFirst().firstStep != 1)
        return std::nullopt;
    for (qsizetype i = 1; i < kept->runs.size(); ++i) {
        if (kept->runs.at(i).firstStep <= kept->runs.at(i - 1).firstStep ||
            kept->runs.at(i).firstAt < kept->runs.at(i - 1).firstAt)
            return std::nullopt;
    }
    // Within one day of the sandbox's, from Hong Kong's 10:00 (where a first
    // start begins) to the next, or one quote day of Hong Kong and the A
    // shares: a day rolled in between starts afresh. The replay rolls a
    // market into its new day where the sandbox did: New York's at 04:00
    // there, in Hong Kong's evening, and Hong Kong's and the A shares' at
    // midnight, while New York's session trades on.
    const auto sessionDay = [](qint64 msecs) {
        const QDate day =
            SandboxMarketClock::marketTime(SandboxMarketClock::Market::HongKong, msecs).date();
        return msecs < SandboxMarketClock::sessionDayStart(day) ? day.addDays(-1) : day;
    };
    if (sessionDay(kept->seededAt) == sessionDay(now))
        return kept;
    for (const auto market :
         {SandboxMarketClock::Market::HongKong, SandboxMarketClock::Market::AShare}) {
        if (SandboxMarketClock::quoteDay(market, kept->seededAt) !=
            SandboxMarketClock::quoteDay(market, now))
            return std::nullopt;
    }
    return kept;
}

void SandboxDayTape::rollSessionsSinceDayStart(SandboxMarket &market,
                                               const SandboxMarketClock &clock, qint64 seededAt)
{
    // Only a restart: the sandbox ran this Hong Kong day from its start on,
    // so it showed the session a market finished later in the day (New
    // York's, whose new day begins at 04:00 there) and rolled it, as a
    // running sandbox does: the new day opens from that session's close.
    if (!clock.resumedFrom())
        return;
    const QTimeZone &hongKong = SandboxMarketClock::zone(SandboxMarketClock::Market::HongKong);
    const qint64 dayStart = SandboxMarketClock::sessionDayStart(
        QDateTime::fromMSecsSinceEpoch(seededAt, hongKong).date());
    if (dayStart >= seededAt)
        return;
    QList<std::pair<int, QDate>> finished;
    for (const auto each : {SandboxMarketClock::Market::HongKong, SandboxMarketClock::Market::US,
                            SandboxMarketClock::Market::AShare}) {
        const QDate before = SandboxMarketClock::quoteDay(each, dayStart);
        const QDate after = SandboxMarketClock::quoteDay(each, seededAt);
        if (SandboxMarketClock::intoNextSession(each, before, after))
            finished.append({SandboxMarketClock::digitOf(each), before});
    }
    if (finished.isEmpty())
        return;
    // The day as the sandbox had it then, its tape's totals taken in.
    seedMarket(market, dayStart);
    SandboxDayTape(market, dayStart).carryInto(market);
    for (const auto &[digit, day] : finished)
        market.rollDay(digit, day);
}

void SandboxDayTape::replay(SandboxMarket &market, const Replay &replay)
{
    using Clock = SandboxMarketClock;
    std::array<QDate, 4> days; // by the market's digit
    for (int digit = 1; digit <= 3; ++digit)
        days[size_t(digit)] = Clock::quoteDay(Clock::marketOfDigit(digit), replay.seededAt);
    qsizetype run = 0;
    for (qint64 step = 1; step <= replay.steps; ++step) {
        while (run + 1 < replay.runs.size() && replay.runs.at(run + 1).firstStep <= step)
            ++run;
        const StepRun &from = replay.runs.at(run);
        const qint64 at = from.firstAt + (step - from.firstStep) * replay.interval;
        for (int digit = 1; digit <= 3; ++digit) {
            const Clock::Market each = Clock::marketOfDigit(digit);
            const QDate day = Clock::quoteDay(each, at);
            if (day > days[size_t(digit)]) {
                const QDate finished = std::exchange(days[size_t(digit)], day);
                market.rollDay(digit,
                               Clock::intoNextSession(each, finished, day) ? finished : QDate());
                startDay(digit, day);
                drawActivities(market, digit, day);
            }
            market.setTrading(digit, Clock::phaseAt(each, at) == Clock::Phase::Trading);
        }
        market.step();
        recordStep(market, at);
    }
    m_runs = replay.runs;
}

qint64 SandboxDayTape::nextStepAt(const SandboxMarket &market, qint64 msecsSinceEpoch, bool kept)
{
    // Only a day seeded before the market's first step is made again.
    if (!kept || m_seededAtStep != 0)
        return msecsSinceEpoch;
    const qint64 step = market.stepCount() + 1;
    const qint64 interval = std::max<qint64>(1, market.stepInterval());
    if (!m_runs.isEmpty()) {
        const StepRun &run = m_runs.constLast();
        const qint64 at = run.firstAt + (step - run.firstStep) * interval;
        // The timer fires a little late, or a little less late than the
        // run's first step did.
        if (at > msecsSinceEpoch - interval && at <= msecsSinceEpoch + interval / 4)
            return at;
    }
    // One more than kept marks a day too ragged to keep.
    if (m_runs.size() <= kSandboxDayTapeMaxRuns)
        m_runs.append({step, msecsSinceEpoch});
    return msecsSinceEpoch;
}

void SandboxDayTape::keepIn(SandboxBroker *broker)
{
    SandboxStore *store = SandboxStore::of(broker);
    if (!store)
        return;
    // Taken only while the broker lives: its last write comes before its
    // market goes (SandboxBroker's destructor).
    const QString kind = QLatin1String(kSandboxDayTapeKind);
    store->addKind(kind, SandboxStore::Snapshot::Whole, this, [this, broker] {
        // Only a day seeded before the market's first step can be made
        // again from its seeding.
        if (m_seededAtStep != 0 || m_runs.size() > kSandboxDayTapeMaxRuns)
            return SandboxStore::Records();
        const SandboxMarket &market = broker->market();
        QList<std::pair<qint64, qint64>> runs;
        for (const StepRun &run : m_runs)
            runs.append({run.firstStep, run.firstAt});
        const QJsonObject fields{
            {QLatin1String("runs"), SandboxRecordFields::value(runs)},
            {QLatin1String("seededAt"), SandboxRecordFields::value(m_seededAt)},
            {QLatin1String("steps"), SandboxRecordFields::value(market.stepCount())},
            {QLatin1String("until"),
             SandboxRecordFields::value(SandboxMarketClock::of(broker)->currentMSecsSinceEpoch())},
            {QLatin1String("interval"), SandboxRecordFields::value(market.stepInterval())}};
        return SandboxStore::Records{{QLatin1String(kSandboxDayTapeReplayKey), fields}};
    });
    store->writeWithEveryWrite(kind);

    // The minutes drawn for a security without a tape of its own (the index
    // future) are what its charts were told; over a restart they stand, and
    // only the minutes begun since are drawn.
    const QString answered = QLatin1String(kSandboxDayTapeAnsweredKind);
    store->addKind(answered, SandboxStore::Snapshot::Whole, this, [this, broker] {
        SandboxStore::Records records;
        if (m_seededAtStep != 0)
            return records;
        const QHash<QString, SandboxMarket::AnsweredMinutes> &all =
            broker->market().allAnsweredMinutes();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            if (it->prices.isEmpty())
                continue;
            const QJsonObject fields{
                {QLatin1String("day"), it->day.toString(Qt::ISODate)},
                {QLatin1String("open"), SandboxRecordFields::value(it->open)},
                {QLatin1String("prices"), SandboxRecordFields::value(it->prices)},
                {QLatin1String("volumes"), SandboxRecordFields::value(it->volumes)}};
            records.append({it.key(), fields});
        }
        return records;
    });
    store->writeWithEveryWrite(answered);
}

void SandboxDayTape::restoreAnsweredMinutes(SandboxBroker *broker)
{
    const SandboxStore *store = SandboxStore::of(broker);
    if (!store)
        return;
    for (const auto &[code, value] : store->records(QLatin1String(kSandboxDayTapeAnsweredKind))) {
        const QJsonObject fields = value.toObject();
        SandboxMarket::AnsweredMinutes said;
        said.day = QDate::fromString(fields.value(QLatin1String("day")).toString(), Qt::ISODate);
        SandboxRecordFields::read(fields.value(QLatin1String("open")), &said.open);
        SandboxRecordFields::read(fields.value(QLatin1String("prices")), &said.prices);
        SandboxRecordFields::read(fields.value(QLatin1String("volumes")), &said.volumes);
        // A record that does not read whole is drawn anew.
        if (!said.day.isValid() || said.prices.isEmpty() ||
            said.prices.size() != said.volumes.size() || !broker->market().security(code))
            continue;
        broker->market().answeredMinutes(code) = said;
    }
}

SandboxDayTape *SandboxDayTape::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxDayTape *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

SandboxDayTape::SandboxDayTape(const SandboxMarket &market, qint64 msecsSinceEpoch, QObject *parent)
    : QObject(parent)
{
    reseed(market, msecsSinceEpoch);
}

void SandboxDayTape::seedMarket(SandboxMarket &market, qint64 msecsSinceEpoch)
{
    std::array<SandboxMarket::DaySoFar, 4> days{};
    for (int digit = 1; digit < int(days.size()); ++digit) {
        const SandboxDayTapeSpan span = sandboxDayTapeSpan(digit, msecsSinceEpoch);
        days[size_t(digit)] = {sandboxDayTapeDayDone(digit, msecsSinceEpoch), span.date,
                               span.end >= span.open};
    }
    market.seedDaySoFar(days);
}

void SandboxDayTape::reseed(const SandboxMarket &market, qint64 msecsSinceEpoch)
{
    m_days.clear();
    m_seeded.clear();
    m_market = &market;
    m_seededAt = msecsSinceEpoch;
    m_seededAtStep = market.stepCount();
    m_runs.clear();
    const QList<SandboxSecurity> securities = market.securities();
    for (int i = 0; i < market.builtInCount() && i < securities.size(); ++i)
        m_days.insert(securities.at(i).securityCode, seedDay(market, securities.at(i), msecsSinceEpoch));
    seedUs(market, msecsSinceEpoch);
    Q_EMIT reseeded();
}

void SandboxDayTape::seedUs(const SandboxMarket &market, qint64 msecsSinceEpoch)
{
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(2);
    const SandboxDayTapeSpan span = sandboxDayTapeSpan(2, msecsSinceEpoch);
    constexpr int slots = kSandboxDayTapeUsSlots;
    const int lastSlot = span.end < span.open
                             ? -1
                             : std::clamp(sandboxDayTapeLabel(sessions, span.end - span.midnight) -
                                              sessions.open - 1,
                                          0, slots - 1);
    const QList<SandboxSecurity> securities = market.securities();
    const QList<SandboxQuote> &quotes = market.quotes();

    // The indexes and blocks that follow members, and each member's weight in them.
    struct Composed
    {
        int position = 0;
        double openChange = 0;
        qint64 openVolume = 0;
        double openAmount = 0;
    };
    QList<Composed> composed;
    QHash<QString, QList<std::pair<qsizetype, double>>> weights;
    for (int i = 0; i < securities.size(); ++i) {
        const SandboxSecurity &s = securities.at(i);
        if (s.marketDigit() != 2 || !s.isIndex())
            continue;
        const QList<std::pair<QString, double>> members = market.indexWeights(s.securityCode);
        for (const auto &[member, weight] : members)
            weights[member].append({composed.size(), weight});
        if (!members.isEmpty())
            composed.append(Composed{i});
    }
    // Each index's minutes: its members' weighted change, shares and money.
    std::vector<double> change(size_t(composed.size()) * slots, 0.0);
    std::vector<qint64> volume(change.size(), 0);
    std::vector<double> amount(change.size(), 0.0);
    // A member's day by the minute (its opening trade apart), its last price
    // carried over the minutes after its last trade.
    struct Member
    {
        qint64 openPrice = 0;
        qint64 openVolume = 0;
        double openAmount = 0;
        std::vector<qint64> price = std::vector<qint64>(slots, 0);
        std::vector<qint64> volume = std::vector<qint64>(slots, 0);
        std::vector<double> amount = std::vector<double>(slots, 0.0);
    } member;
    const auto fold = [&member](int slot, qint64 price, qint64 quantity, double money) {
        if (slot < 0) {
            member.openPrice = price;
            member.openVolume = quantity;
            member.openAmount = money;
            return;
        }
        member.price[size_t(slot)] = price;
        member.volume[size_t(slot)] = quantity;
        member.amount[size_t(slot)] = money;
    };

    for (int i = 0; i < securities.size(); ++i) {
        const SandboxSecurity &s = securities.at(i);
        if (s.marketDigit() != 2 || s.isIndex())
            continue;
        const SandboxQuote &q = quotes.at(i);
        const auto shares = weights.constFind(s.securityCode);
        const bool folding = shares != weights.constEnd() && q.preClose > 0;
        int slotDone = -1;
        member.openPrice = 0;
        if (i < market.builtInCount()) {
            const QList<SandboxTrade> trades = m_days.value(s.securityCode).trades;
            if (folding && !trades.isEmpty()) {
                const SandboxTrade &first = trades.constFirst();
                fold(-1, first.price, first.quantity, first.amount);
                for (const SandboxMinute &m : minutes(s.securityCode)) {
                    slotDone = m.minuteOfDay - sessions.open - 1;
                    const bool opening = slotDone == 0;
                    fold(slotDone, m.price, m.volume - (opening ? first.quantity : 0),
                         m.amount - (opening ? first.amount : 0.0));
                }
            }
        } else {
            Seeded seeded;
            seeded.date = span.date;
            SandboxDayTotals &t = seeded.totals;
            sandboxDayTapeLightTrades(market, s, q.openOrLast(), q.last, span,
                                      [&](int slot, qint64, qint64 price, qint64 quantity) {
                                          const double money =
                                              double(quantity) * double(price) / 1000.0;
                                          if (slot < 0)
                                              t.open = t.high = t.low = price;
                                          t.high = std::max(t.high, price);
                                          t.low = std::min(t.low, price);
                                          t.last = price;
                                          t.volume += quantity;
                                          t.amount += money;
                                          ++t.trades;
                                          if (folding)
                                              fold(slot, price, quantity, money);
                                          slotDone = slot;
                                      });
            seeded.from = msecsSinceEpoch;
            m_seeded.insert(s.securityCode, seeded);
        }
        if (!folding || member.openPrice <= 0)
            continue;
        qint64 *prices = member.price.data();
        qint64 *volumes = member.volume.data();
        double *amounts = member.amount.data();
        for (int slot = std::max(0, slotDone + 1); slot <= lastSlot; ++slot) {
            prices[slot] = slot > 0 ? prices[slot - 1] : member.openPrice;
            volumes[slot] = 0;
            amounts[slot] = 0;
        }
        // Raw arrays: thousands of members times the day's minutes.
        for (const auto &[c, weight] : *shares) {
            const double perPrice = weight / double(q.preClose);
            composed[c].openChange += double(member.openPrice) * perPrice - weight;
            composed[c].openVolume += member.openVolume;
            composed[c].openAmount += member.openAmount;
            double *changes = change.data() + size_t(c) * slots;
            qint64 *shareSums = volume.data() + size_t(c) * slots;
            double *moneySums = amount.data() + size_t(c) * slots;
            for (int slot = 0; slot <= lastSlot; ++slot) {
                changes[slot] += double(prices[slot]) * perPrice - weight;
                shareSums[slot] += volumes[slot];
                moneySums[slot] += amounts[slot];
            }
        }
    }

    // An index trades its members' minutes: the opening trade at the open,
    // then one a minute, the last at the market's level.
    for (qsizetype c = 0; c < composed.size(); ++c) {
        const SandboxQuote &q = quotes.at(composed.at(c).position);
        Day day;
        day.date = span.date;
        day.marketDigit = 2;
        day.isIndex = true;
        if (lastSlot >= 0) {
            append(day, {0, span.open, q.openOrLast(), composed.at(c).openVolume,
                         composed.at(c).openAmount, QLatin1Char('O')});
            for (int slot = 0; slot <= lastSlot; ++slot) {
                const size_t at = size_t(c) * slots + size_t(slot);
                const qint64 when = std::min(span.open + qint64(slot) * 60000 + 59000, span.end);
                const qint64 level =
                    slot == lastSlot ? q.last : sandboxDayTapeIndexLevel(q.preClose, change[at]);
                append(day, {0, when, level, volume[at], amount[at], QLatin1Char('O')});
            }
        }
        m_days.insert(q.securityCode, day);
    }
}

const SandboxDayTape::Day *SandboxDayTape::dayOf(const QString &securityCode) const
{
    if (const auto it = m_days.constFind(securityCode); it != m_days.constEnd())
        return &*it;
    const auto seeded = m_seeded.constFind(securityCode);
    const SandboxSecurity *security =
        m_market && seeded != m_seeded.constEnd() ? m_market->security(securityCode) : nullptr;
    const std::optional<SandboxQuote> quote =
        security ? m_market->quote(securityCode) : std::nullopt;
    if (!quote)
        return nullptr;
    Day day;
    day.date = seeded->date;
    day.marketDigit = security->marketDigit();
    const SandboxDayTapeSpan span = sandboxDayTapeSpan(day.marketDigit, seeded->from);
    const SandboxDayTotals &t = seeded->totals;
    sandboxDayTapeLightTrades(*m_market, *security, t.open, t.last, span,
                              [&day](int, qint64 msecs, qint64 price, qint64 quantity) {
                                  append(day, {0, msecs, price, quantity, 0, QLatin1Char('O')});
                              });
    // The market's moves since the seeding, one trade a minute or so, so
    // that the day ends on the market's price, high, low and totals.
    const qint64 volume = quote->volume - day.totals.volume;
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(day.marketDigit);
    if (volume > 0 && m_lastStepAt >= seeded->from &&
        sandboxDayTapeLocalDate(m_lastStepAt, sessions.market) == day.date) {
        const qint64 from = day.trades.isEmpty() ? span.open : day.trades.constLast().msecs;
        const qint64 to = std::max(from, m_lastStepAt);
        const qint64 lot = std::max(1, security->lotSize);
        const qint64 lots = volume / lot;
        const bool empty = day.trades.isEmpty();
        const qint64 before = empty ? quote->open : day.totals.last;
        // The prices it must touch first: the open of a day not begun, the
        // market's high and low where the day has not been.
        QList<qint64> marks;
        if (empty)
            marks.append(quote->open);
        if (quote->high > (empty ? quote->open : day.totals.high))
            marks.append(quote->high);
        if (quote->low < (empty ? quote->open : day.totals.low))
            marks.append(quote->low);
        const qint64 minutes = std::clamp<qint64>((to - from) / 60000, 1, kSandboxDayTapeUsSlots);
        const qint64 n = std::clamp<qint64>(lots, 1, std::max<qint64>(minutes, marks.size() + 1));
        const double amount = quote->turnover - day.totals.amount;
        double amountSoFar = 0;
        for (qint64 j = 0; j < n; ++j) {
            SandboxTrade trade;
            trade.msecs = from + (to - from) * (j + 1) / n;
            trade.quantity = j + 1 < n ? (lots * (j + 1) / n - lots * j / n) * lot
                                       : volume - (lots * j / n) * lot;
            trade.amount =
                j + 1 < n ? amount * double(trade.quantity) / double(volume) : amount - amountSoFar;
            amountSoFar += trade.amount;
            const qint64 along = before + (quote->last - before) * (j + 1) / n;
            const qint64 step = SandboxMarket::gridStep(*security, along);
            trade.price = j + 1 == n         ? quote->last
                          : j < marks.size() ? marks.at(j)
                                             : std::max(step, along / step * step);
            append(day, trade);
        }
    }
    m_seeded.erase(seeded);
    return &*m_days.insert(securityCode, day);
}

SandboxDayTape::Day SandboxDayTape::seedDay(const SandboxMarket &market, const SandboxSecurity &security,
                                            qint64 msecsSinceEpoch)
{
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(security.marketDigit());
    Day day;
    day.marketDigit = security.marketDigit();
    day.isIndex = security.isIndex();
    const SandboxDayTapeSpan span = sandboxDayTapeSpan(day.marketDigit, msecsSinceEpoch);
    day.date = span.date;
    const qint64 midnight = span.midnight;
    const qint64 open = span.open;
    const qint64 end = span.end;
    const std::optional<SandboxQuote> quote = market.quote(security.securityCode);
    if (!quote || end < open)
        return day;

    const quint64 key = market.seed() ^ SandboxMarket::codeHash(security.securityCode) ^ quint64(day.date.toJulianDay());
    auto random = [key](quint64 i, quint64 salt) { return SandboxMarket::mix(key ^ (i * 0x9E3779B97F4A7C15ull) ^ salt); };

    // The moments: the open, then gaps of 1 to 3 seconds inside the sessions.
    QList<qint64> times;
    const qint64 lunchStart = midnight + qint64(sessions.morningEnd) * 60000;
    const qint64 lunchEnd = midnight + qint64(sessions.afternoonStart) * 60000;
    for (qint64 t = open; t <= end;) {
        times.append(t);
        t += kSandboxDayTapeGapMs +
             qint64(random(quint64(times.size()), 1) % kSandboxDayTapeGapSpreadMs);
        if (t >= lunchStart && t < lunchEnd)
            t = lunchEnd + qint64(random(quint64(times.size()), 2) % 3000);
    }

    // The prices: a seeded walk at the security's volatility from the
    // market's open to its price now, tied down at both ends.
    const qint64 target = quote->last;
    const qint64 preClose = quote->preClose;
    const qint64 openPrice = quote->openOrLast();
    const qsizetype n = times.size();
    const double dayMs = double(SandboxMarket::tradingDayMSecs(security.marketDigit()));
    const double volatility = market.dailyVolatility(security.securityCode) * double(preClose);
    // The trading time since the trade before: the lunch break is not
    // trading time, so neither the walk nor the volume runs on over it.
    const auto tradedMs = [&](qsizetype i) {
        qint64 gap = times.at(i) - times.at(i - 1);
        if (times.at(i - 1) < lunchStart && times.at(i) >= lunchEnd)
            gap -= lunchEnd - lunchStart;
        return gap;
    };
    QList<double> walk(n, 0.0);
    for (qsizetype i = 1; i < n; ++i) {
        const double gap = double(tradedMs(i));
        const quint64 r = random(quint64(i), 4);
        const double u1 = (double(r >> 11) + 0.5) / 9007199254740992.0;
        const double u2 = double(SandboxMarket::mix(r) >> 11) / 9007199254740992.0;
        const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        walk[i] = walk[i - 1] + z * volatility * std::sqrt(gap / dayMs);
    }
    const qint64 up = SandboxMarket::hasPriceLimit(security) ? preClose * 11 / 10 : std::numeric_limits<qint64>::max();
    const qint64 down = SandboxMarket::hasPriceLimit(security) ? (preClose * 9 + 9) / 10 : 0;
    // An index trades its market's size rather than its points.
    const SandboxMarket::StepSize size = market.stepSize(security.securityCode);
    for (qsizetype i = 0; i < n; ++i) {
        qint64 price = target;
        if (i == 0) {
            price = openPrice;
        } else if (i < n - 1) {
            const double along = n > 1 ? double(i) / double(n - 1) : 1.0;
            const double raw = double(openPrice) + double(target - openPrice) * along + walk[i] - along * walk[n - 1];
            const qint64 step = sandboxDayTapeStep(security, qint64(raw));
            price = std::clamp<qint64>(std::llround(raw / double(step)) * step, (down + step - 1) / step * step,
                                       up / step * step);
            price = std::max(step, price);
        }
        // A trade the size of the market's steps since the one before, so the
        // seeded minutes trade at the live rate. The index future's opening
        // trade carries its sessions before the open (the evening before and
        // 09:15 on): its day spans them, and its minutes share its volume.
        // The afternoon's first trade is sized by the seconds since the
        // afternoon opened, not the hour before.
        const double stepMs = double(std::max<qint64>(1, market.stepInterval()));
        const double steps = i == 0 ? 1.0 : double(tradedMs(i)) / stepMs;
        const double carried =
            i == 0 && SandboxMarket::isFuture(security)
                ? double(SandboxTimeShare::futureMinutesBeforeOpen(day.date)) * 60000.0 / stepMs
                : 0.0;
        const double scale =
            (0.5 + double(random(quint64(i), 5) % 1001) / 1000.0) * steps + carried;
        SandboxTrade trade;
        trade.msecs = times.at(i);
        trade.price = price;
        if (security.isIndex()) {
            trade.quantity = std::max<qint64>(1, std::llround(size.volume * scale));
            trade.amount = size.amount * scale;
        } else {
            const qint64 lots = std::max<qint64>(1, std::llround(size.volume * scale / double(security.lotSize)));
            trade.quantity = lots * security.lotSize;
        }
        // Now and then a block trade worth two to four million, so the
        // large-trade marks have something to mark.
        if (sandboxDayTapeTradesBlocks(security) && i > 0 &&
            random(quint64(i), 6) % kSandboxDayTapeBlockEvery == 0) {
            const qint64 blockLots =
                sandboxDayTapeBlockLots(security, price) * (1 + qint64(random(quint64(i), 7) % 2));
            trade.quantity = std::max(trade.quantity, blockLots * security.lotSize);
        }
        if (SandboxMarket::isFuture(security))
            trade.amount = SandboxMarket::tradeValue(security, trade.quantity, trade.price);
        append(day, trade);
    }
    return day;
}

SandboxMarket::StepSize SandboxDayTape::meanDay(const SandboxMarket &market,
                                                const SandboxSecurity &security)
{
    const double dayMs = double(SandboxMarket::tradingDayMSecs(security.marketDigit()));
    const SandboxMarket::StepSize step = market.stepSize(security.securityCode);
    const double steps = dayMs / double(std::max<qint64>(1, market.stepInterval()));
    SandboxMarket::StepSize day{step.volume * steps, step.amount * steps};
    if (market.isBuiltIn(security.securityCode) && sandboxDayTapeTradesBlocks(security)) {
        const double trades =
            dayMs / (double(kSandboxDayTapeGapMs) + double(kSandboxDayTapeGapSpreadMs) / 2.0);
        const qint64 price = std::max<qint64>(1, security.previousClose);
        const double blockShares =
            1.5 * double(sandboxDayTapeBlockLots(security, price)) * double(security.lotSize);
        const double blocks = trades / double(kSandboxDayTapeBlockEvery);
        day.volume += blocks * blockShares;
        day.amount += blocks * blockShares * double(price) / 1000.0;
    }
    if (SandboxMarket::isFuture(security)) {
        // With its sessions before the stocks' open.
        const double minutes = dayMs / 60000.0;
        const double whole =
            (minutes + double(SandboxTimeShare::futureMinutesBeforeOpen())) / minutes;
        day.volume *= whole;
        day.amount *= 50.0 * whole;
    }
    return day;
}

void SandboxDayTape::append(Day &day, const SandboxTrade &given)
{
    SandboxTrade trade = given;
    trade.number = day.trades.isEmpty() ? 1 : day.trades.constLast().number + 1;
    SandboxDayTotals &t = day.totals;
    if (day.trades.isEmpty()) {
        trade.side = QLatin1Char('O');
        t.open = t.high = t.low = trade.price;
    } else {
        const qint64 before = day.trades.constLast().price;
        trade.side = trade.price > before ? QLatin1Char('A') : trade.price < before ? QLatin1Char('V') : QLatin1Char('O');
        if (trade.side != QLatin1Char('O'))
            day.lean = trade.side;
        if (day.lean == QLatin1Char('A'))
            t.activeBuy += trade.quantity;
        else if (day.lean == QLatin1Char('V'))
            t.activeSell += trade.quantity;
    }
    t.high = std::max(t.high, trade.price);
    t.low = std::min(t.low, trade.price);
    t.last = trade.price;
    if (!day.isIndex && trade.amount <= 0)
        trade.amount = double(trade.quantity) * double(trade.price) / 1000.0;
    t.volume += trade.quantity;
    t.amount += trade.amount;
    ++t.trades;
    day.trades.append(trade);
}

void SandboxDayTape::carryInto(SandboxMarket &market) const
{
    // The securities without a tape of their own or a seeded US day (the
    // generated Hong Kong and A-share universe) have traded since the open
    // at the market's pace, their stocks before every index.
    const QList<SandboxSecurity> securities = market.securities();
    // How much of its day a market has traded is the same for all its
    // securities: worked out once a market.
    QHash<int, double> doneOf;
    const auto done = [&doneOf, this](const SandboxSecurity &s) {
        auto it = doneOf.constFind(s.marketDigit());
        if (it == doneOf.constEnd())
            it = doneOf.insert(s.marketDigit(), sandboxDayTapeDayDone(s.marketDigit(), m_seededAt));
        return *it;
    };
    for (const SandboxSecurity &s : securities)
        if (!s.isIndex() && !m_days.contains(s.securityCode) && !m_seeded.contains(s.securityCode))
            carryPace(market, s, done(s));
    // The seeded US days, their indexes' and blocks' from their members'.
    for (auto it = m_seeded.constBegin(); it != m_seeded.constEnd(); ++it) {
        market.setActivity(it.key(), SandboxDayTape::activity(market.seed(), it.key(), it->date));
        const SandboxDayTotals &t = it->totals;
        if (t.trades > 0)
            market.carryDay(it.key(), t.high, t.low, t.volume, t.amount);
    }
    // Indexes after their members: an index stands above its members' sums.
    for (const bool indexes : {false, true}) {
        for (auto it = m_days.constBegin(); it != m_days.constEnd(); ++it) {
            const SandboxDayTotals &t = it->totals;
            if (it->isIndex == indexes && !it->trades.isEmpty())
                market.carryDay(it.key(), t.high, t.low, t.volume, t.amount);
        }
    }
    for (const SandboxSecurity &s : securities)
        if (s.isIndex() && !m_days.contains(s.securityCode) && !m_seeded.contains(s.securityCode))
            carryPace(market, s, done(s));
}

void SandboxDayTape::carryPace(SandboxMarket &market, const SandboxSecurity &security, double done) const
{
    const std::optional<SandboxQuote> q = market.quote(security.securityCode);
    if (!q)
        return;
    qint64 volume = 0;
    double turnover = 0;
    const QList<std::pair<QString, double>> members = market.indexWeights(security.securityCode);
    if (!members.isEmpty()) {
        for (const auto &member : members) {
            const std::optional<SandboxQuote> m = market.quote(member.first);
            volume += m ? m->volume : 0;
            turnover += m ? m->turnover : 0;
        }
    } else {
        const SandboxMarket::StepSize day = meanDay(market, security);
        const qint64 lot = std::max(security.lotSize, 1);
        const double activity =
            security.isIndex() ? 1.0
                               : SandboxDayTape::activity(
                                     market.seed(), security.securityCode,
                                     sandboxDayTapeSpan(security.marketDigit(), m_seededAt).date);
        market.setActivity(security.securityCode, activity);
        volume = std::llround(day.volume * done * activity / double(lot)) * lot;
        turnover =
            security.isIndex() ? day.amount * done : double(volume) * double(q->last) / 1000.0;
    }
    market.carryDay(security.securityCode, q->high, q->low, volume, turnover);
}

void SandboxDayTape::recordStep(const SandboxMarket &market, qint64 msecsSinceEpoch)
{
    ++m_steps;
    m_lastStepAt = msecsSinceEpoch;
    // Each market's phase and day once a step, not once a security.
    std::array<std::optional<QDate>, 4> trading;
    for (int digit = 1; digit < int(trading.size()); ++digit) {
        const SandboxMarketClock::Market market = SandboxMarketClock::marketOfDigit(digit);
        if (SandboxMarketClock::phaseAt(market, msecsSinceEpoch) ==
            SandboxMarketClock::Phase::Trading)
            trading[size_t(digit)] =
                sandboxDayTapeLocalDate(msecsSinceEpoch, sandboxDayTapeSessions(digit).market);
    }
    for (auto it = m_days.begin(); it != m_days.end(); ++it) {
        Day &day = it.value();
        const std::optional<QDate> &today =
            trading[size_t(std::clamp(day.marketDigit, 0, int(trading.size()) - 1))];
        if (!today)
            continue;
        const std::optional<SandboxQuote> quote = market.quote(it.key());
        if (!quote || quote->steps == 0 || quote->lastQuantity <= 0)
            continue;
        if (*today != day.date) {
            day.date = *today;
            day.trades.clear();
            day.totals = SandboxDayTotals();
            day.lean = QLatin1Char('O');
        }
        SandboxTrade trade;
        trade.msecs = msecsSinceEpoch;
        trade.price = quote->last;
        trade.quantity = quote->lastQuantity;
        trade.amount = quote->lastAmount;
        append(day, trade);
        day.lastStep = m_steps;
        Q_EMIT traded(it.key(), day.trades.constLast());
    }
}

void SandboxDayTape::drawActivities(SandboxMarket &market, int marketDigit, const QDate &date) const
{
    for (const SandboxSecurity &s : market.securities())
        if (s.marketDigit() == marketDigit && !s.isIndex() && !market.isBuiltIn(s.securityCode))
            market.setActivity(s.securityCode,
                               SandboxDayTape::activity(market.seed(), s.securityCode, date));
}

void SandboxDayTape::startDay(int marketDigit, const QDate &date)
{
    for (Day &day : m_days) {
        if (day.marketDigit != marketDigit || day.date == date)
            continue;
        day.date = date;
        day.trades.clear();
        day.totals = SandboxDayTotals();
        day.lean = QLatin1Char('O');
    }
    // A generated security not asked yet makes the new day from its open:
    // no seeded trades, only the market's moves.
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(marketDigit);
    const qint64 open =
        sandboxDayTapeMidnight(date, sessions.market) + qint64(sessions.open) * 60000;
    for (auto it = m_seeded.begin(); it != m_seeded.end(); ++it) {
        Seeded &seeded = it.value();
        const SandboxSecurity *security = m_market ? m_market->security(it.key()) : nullptr;
        if (!security || security->marketDigit() != marketDigit || seeded.date >= date)
            continue;
        seeded.date = date;
        seeded.totals = SandboxDayTotals();
        seeded.from = open;
    }
}

void SandboxDayTape::keep(const QString &securityCode, int marketDigit, bool isIndex,
                          const QDate &date, const QList<SandboxTrade> &trades) const
{
    if (hasTape(securityCode))
        return;
    Day day;
    day.date = date;
    day.marketDigit = marketDigit;
    day.isIndex = isIndex;
    for (const SandboxTrade &trade : trades)
        append(day, trade);
    m_days.insert(securityCode, day);
}

QDate SandboxDayTape::tradeDate(const QString &securityCode) const
{
    if (const auto seeded = m_seeded.constFind(securityCode); seeded != m_seeded.constEnd())
        return seeded->date;
    return m_days.value(securityCode).date;
}

QList<SandboxTrade> SandboxDayTape::trades(const QString &securityCode) const
{
    const Day *day = dayOf(securityCode);
    return day ? day->trades : QList<SandboxTrade>();
}

QList<SandboxTrade> SandboxDayTape::latestTrades(const QString &securityCode, int count) const
{
    return latest(trades(securityCode), count);
}

QList<SandboxTrade> SandboxDayTape::tradesBeforeNumber(const QString &securityCode, qint64 number, int count) const
{
    return beforeNumber(trades(securityCode), number, count);
}

QList<SandboxTrade> SandboxDayTape::tradesBeforeTime(const QString &securityCode, qint64 msecsSinceEpoch,
                                                     int count) const
{
    return beforeTime(trades(securityCode), msecsSinceEpoch, count);
}

QList<SandboxTrade> SandboxDayTape::latest(const QList<SandboxTrade> &trades, int count)
{
    const qsizetype n = std::clamp<qsizetype>(count, 0, trades.size());
    return trades.mid(trades.size() - n);
}

QList<SandboxTrade> SandboxDayTape::beforeNumber(const QList<SandboxTrade> &trades, qint64 number,
                                                 int count)
{
    return before(trades, count, [number](const SandboxTrade &t) { return t.number < number; });
}

QList<SandboxTrade> SandboxDayTape::beforeTime(const QList<SandboxTrade> &trades,
                                               qint64 msecsSinceEpoch, int count)
{
    return before(trades, count,
                  [msecsSinceEpoch](const SandboxTrade &t) { return t.msecs < msecsSinceEpoch; });
}

QList<SandboxTrade>
SandboxDayTape::before(const QList<SandboxTrade> &trades, int count,
                       const std::function<bool(const SandboxTrade &)> &isBefore)
{
    const qsizetype stop =
        std::partition_point(trades.cbegin(), trades.cend(), isBefore) - trades.cbegin();
    const qsizetype start = std::max<qsizetype>(0, stop - std::max(0, count));
    return trades.mid(start, stop - start);
}

std::optional<SandboxTrade> SandboxDayTape::lastTrade(const QString &securityCode) const
{
    const Day *day = dayOf(securityCode);
    if (!day || day->trades.isEmpty())
        return std::nullopt;
    return day->trades.constLast();
}

std::optional<SandboxTrade> SandboxDayTape::tradeOfLastStep(const QString &securityCode) const
{
    const Day *day = dayOf(securityCode);
    if (!day || day->trades.isEmpty() || day->lastStep != m_steps || m_steps == 0)
        return std::nullopt;
    return day->trades.constLast();
}

std::optional<SandboxDayTotals> SandboxDayTape::totals(const QString &securityCode) const
{
    const Day *day = dayOf(securityCode);
    if (!day || day->trades.isEmpty())
        return std::nullopt;
    return day->totals;
}

int SandboxDayTape::minuteOf(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(security.marketDigit());
    const QDate date = sandboxDayTapeLocalDate(msecsSinceEpoch, sessions.market);
    return sandboxDayTapeLabel(sessions,
                               msecsSinceEpoch - sandboxDayTapeMidnight(date, sessions.market));
}

QList<SandboxMinute> SandboxDayTape::minutes(const QString &securityCode) const
{
    QList<SandboxMinute> points;
    const Day *found = dayOf(securityCode);
    if (!found || found->trades.isEmpty())
        return points;
    const Day &day = *found;
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(day.marketDigit);
    const qint64 midnight = sandboxDayTapeMidnight(day.date, sessions.market);
    const QList<int> slots = sandboxDayTapeSlots(sessions);
    const int lastLabel = sandboxDayTapeLabel(sessions, day.trades.constLast().msecs - midnight);

    qsizetype next = 0;
    qint64 price = day.trades.constFirst().price;
    qint64 sumVolume = 0;
    double sumAmount = 0;
    for (const int slot : slots) {
        if (slot > lastLabel)
            break;
        SandboxMinute point;
        point.minuteOfDay = slot;
        point.msecs = midnight + qint64(slot) * 60000;
        while (next < day.trades.size()
               && sandboxDayTapeLabel(sessions, day.trades.at(next).msecs - midnight) <= slot) {
            const SandboxTrade &trade = day.trades.at(next++);
            price = trade.price;
            point.high = point.high > 0 ? std::max(point.high, price) : price;
            point.low = point.low > 0 ? std::min(point.low, price) : price;
            point.volume += trade.quantity;
            point.amount += trade.amount;
        }
        sumVolume += point.volume;
        sumAmount += point.amount;
        point.price = price;
        if (point.high <= 0)
            point.high = point.low = price;
        point.sumVolume = sumVolume;
        point.sumAmount = sumAmount;
        point.average = sumVolume > 0 ? sumAmount * 1000.0 / double(sumVolume) : double(price);
        points.append(point);
    }
    return points;
}
