#include "sandbox/SandboxDayTape.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct SandboxDayTapeSessions
{
    const char *zone;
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
    switch (marketDigit) {
    case 1: return {"Asia/Hong_Kong", 9 * 60 + 30, 12 * 60, 13 * 60, 16 * 60, true, true};
    case 3: return {"Asia/Shanghai", 9 * 60 + 30, 11 * 60 + 30, 13 * 60, 15 * 60, true, true};
    default: break;
    }
    return {"America/New_York", 9 * 60 + 30, 16 * 60, 16 * 60, 16 * 60, true, false};
}

SandboxMarketClock::Market sandboxDayTapeMarket(int marketDigit)
{
    switch (marketDigit) {
    case 1: return SandboxMarketClock::Market::HongKong;
    case 3: return SandboxMarketClock::Market::AShare;
    default: return SandboxMarketClock::Market::US;
    }
}

qint64 sandboxDayTapeMidnight(const QDate &date, const char *zone)
{
    return QDateTime(date, QTime(0, 0), QTimeZone(zone)).toMSecsSinceEpoch();
}

QDate sandboxDayTapeLocalDate(qint64 msecs, const char *zone)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone(zone)).date();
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
    const QDate date = sandboxDayTapeLocalDate(msecs, s.zone);
    if (date.dayOfWeek() > 5)
        return 1.0;
    const qint64 sinceMidnight = msecs - sandboxDayTapeMidnight(date, s.zone);
    const auto part = [sinceMidnight](int from, int to) {
        return std::clamp<qint64>(sinceMidnight - qint64(from) * 60000, 0,
                                  qint64(to - from) * 60000);
    };
    const qint64 done = part(s.open, s.morningEnd) + part(s.afternoonStart, s.close);
    return double(done) / double(SandboxMarket::tradingDayMSecs(marketDigit));
}

qint64 sandboxDayTapeStep(const SandboxSecurity &security, qint64 price)
{
    return SandboxMarket::gridStep(security, price);
}

} // namespace

SandboxDayTape *SandboxDayTape::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxDayTape *tape = of(broker);
    if (!tape) {
        SandboxMarketClock *clock = SandboxMarketClock::of(broker);
        tape = new SandboxDayTape(broker->market(), clock->currentMSecsSinceEpoch(), broker);
        tape->carryInto(broker->market());
        QPointer<SandboxBroker> owner(broker);
        // A test that sets the clock gets the day so far at the new moment.
        connect(clock, &SandboxMarketClock::changed, tape, [tape, owner, clock] {
            if (!owner)
                return;
            tape->reseed(owner->market(), clock->currentMSecsSinceEpoch());
            tape->carryInto(owner->market());
        });
    }
    return tape;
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

void SandboxDayTape::reseed(const SandboxMarket &market, qint64 msecsSinceEpoch)
{
    m_days.clear();
    m_seededAt = msecsSinceEpoch;
    const QList<SandboxSecurity> securities = market.securities();
    for (int i = 0; i < market.builtInCount() && i < securities.size(); ++i)
        m_days.insert(securities.at(i).securityCode, seedDay(market, securities.at(i), msecsSinceEpoch));
    Q_EMIT reseeded();
}

SandboxDayTape::Day SandboxDayTape::seedDay(const SandboxMarket &market, const SandboxSecurity &security,
                                            qint64 msecsSinceEpoch)
{
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(security.marketDigit());
    Day day;
    day.marketDigit = security.marketDigit();
    day.isIndex = security.isIndex();
    day.date = sandboxDayTapeLocalDate(msecsSinceEpoch, sessions.zone);
    qint64 end = msecsSinceEpoch;
    if (day.date.dayOfWeek() > 5) {
        // A weekend shows the Friday before in full.
        while (day.date.dayOfWeek() > 5)
            day.date = day.date.addDays(-1);
        end = std::numeric_limits<qint64>::max();
    }
    const qint64 midnight = sandboxDayTapeMidnight(day.date, sessions.zone);
    const qint64 open = midnight + qint64(sessions.open) * 60000;
    end = std::min(end, midnight + qint64(sessions.close) * 60000 - 1);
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
    const qint64 openPrice = quote->open;
    const qsizetype n = times.size();
    const double dayMs = double(SandboxMarket::tradingDayMSecs(security.marketDigit()));
    const double volatility = market.dailyVolatility(security.securityCode) * double(preClose);
    QList<double> walk(n, 0.0);
    for (qsizetype i = 1; i < n; ++i) {
        const double gap = double(times.at(i) - times.at(i - 1));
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
        // seeded minutes trade at the live rate.
        const double steps =
            i == 0 ? 1.0 : double(times.at(i) - times.at(i - 1)) / double(std::max<qint64>(1, market.stepInterval()));
        const double scale = (0.5 + double(random(quint64(i), 5) % 1001) / 1000.0) * steps;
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
        // A future's contract is worth 50 dollars a point.
        if (SandboxMarket::isFuture(security))
            trade.amount = double(trade.quantity) * double(trade.price) / 1000.0 * 50.0;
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
    const QList<SandboxSecurity> securities = market.securities();
    bool taped = false;
    for (int i = 0; i < market.builtInCount() && i < securities.size() && !taped; ++i)
        taped = securities.at(i).securityCode == security.securityCode;
    if (taped && sandboxDayTapeTradesBlocks(security)) {
        const double trades =
            dayMs / (double(kSandboxDayTapeGapMs) + double(kSandboxDayTapeGapSpreadMs) / 2.0);
        const qint64 price = std::max<qint64>(1, security.previousClose);
        const double blockShares =
            1.5 * double(sandboxDayTapeBlockLots(security, price)) * double(security.lotSize);
        const double blocks = trades / double(kSandboxDayTapeBlockEvery);
        day.volume += blocks * blockShares;
        day.amount += blocks * blockShares * double(price) / 1000.0;
    }
    if (SandboxMarket::isFuture(security))
        day.amount *= 50.0;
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
    // The securities without a tape (the generated universe) have traded
    // since the open at the market's pace, their stocks before every index.
    const QList<SandboxSecurity> securities = market.securities();
    for (const SandboxSecurity &s : securities)
        if (!s.isIndex() && !m_days.contains(s.securityCode))
            carryPace(market, s);
    // Indexes after their members: an index stands above its members' sums.
    for (const bool indexes : {false, true}) {
        for (auto it = m_days.constBegin(); it != m_days.constEnd(); ++it) {
            const SandboxDayTotals &t = it->totals;
            if (it->isIndex == indexes && !it->trades.isEmpty())
                market.carryDay(it.key(), t.high, t.low, t.volume, t.amount);
        }
    }
    for (const SandboxSecurity &s : securities)
        if (s.isIndex() && !m_days.contains(s.securityCode))
            carryPace(market, s);
}

void SandboxDayTape::carryPace(SandboxMarket &market, const SandboxSecurity &security) const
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
        const double done = sandboxDayTapeDayDone(security.marketDigit(), m_seededAt);
        const SandboxMarket::StepSize day = meanDay(market, security);
        const qint64 lot = std::max(security.lotSize, 1);
        volume = std::llround(day.volume * done / double(lot)) * lot;
        turnover =
            security.isIndex() ? day.amount * done : double(volume) * double(q->last) / 1000.0;
    }
    market.carryDay(security.securityCode, q->high, q->low, volume, turnover);
}

void SandboxDayTape::recordStep(const SandboxMarket &market, qint64 msecsSinceEpoch)
{
    ++m_steps;
    for (auto it = m_days.begin(); it != m_days.end(); ++it) {
        Day &day = it.value();
        if (SandboxMarketClock::phaseAt(sandboxDayTapeMarket(day.marketDigit), msecsSinceEpoch)
            != SandboxMarketClock::Phase::Trading)
            continue;
        const std::optional<SandboxQuote> quote = market.quote(it.key());
        if (!quote || quote->steps == 0 || quote->lastQuantity <= 0)
            continue;
        const QDate today = sandboxDayTapeLocalDate(msecsSinceEpoch, sandboxDayTapeSessions(day.marketDigit).zone);
        if (today != day.date) {
            day.date = today;
            day.trades.clear();
            day.totals = SandboxDayTotals();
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

QDate SandboxDayTape::tradeDate(const QString &securityCode) const
{
    return m_days.value(securityCode).date;
}

QList<SandboxTrade> SandboxDayTape::trades(const QString &securityCode) const
{
    return m_days.value(securityCode).trades;
}

QList<SandboxTrade> SandboxDayTape::latestTrades(const QString &securityCode, int count) const
{
    const QList<SandboxTrade> all = trades(securityCode);
    const qsizetype n = std::clamp<qsizetype>(count, 0, all.size());
    return all.mid(all.size() - n);
}

QList<SandboxTrade> SandboxDayTape::tradesBeforeNumber(const QString &securityCode, qint64 number, int count) const
{
    return tradesBefore(securityCode, count, [number](const SandboxTrade &t) { return t.number < number; });
}

QList<SandboxTrade> SandboxDayTape::tradesBeforeTime(const QString &securityCode, qint64 msecsSinceEpoch,
                                                     int count) const
{
    return tradesBefore(securityCode, count, [msecsSinceEpoch](const SandboxTrade &t) { return t.msecs < msecsSinceEpoch; });
}

QList<SandboxTrade> SandboxDayTape::tradesBefore(const QString &securityCode, int count,
                                                 const std::function<bool(const SandboxTrade &)> &isBefore) const
{
    const QList<SandboxTrade> all = trades(securityCode);
    // The trades are in order of number and time: the ones before form a prefix.
    const qsizetype stop = std::partition_point(all.cbegin(), all.cend(), isBefore) - all.cbegin();
    const qsizetype start = std::max<qsizetype>(0, stop - std::max(0, count));
    return all.mid(start, stop - start);
}

std::optional<SandboxTrade> SandboxDayTape::lastTrade(const QString &securityCode) const
{
    const auto it = m_days.constFind(securityCode);
    if (it == m_days.constEnd() || it->trades.isEmpty())
        return std::nullopt;
    return it->trades.constLast();
}

std::optional<SandboxTrade> SandboxDayTape::tradeOfLastStep(const QString &securityCode) const
{
    const auto it = m_days.constFind(securityCode);
    if (it == m_days.constEnd() || it->trades.isEmpty() || it->lastStep != m_steps || m_steps == 0)
        return std::nullopt;
    return it->trades.constLast();
}

std::optional<SandboxDayTotals> SandboxDayTape::totals(const QString &securityCode) const
{
    const auto it = m_days.constFind(securityCode);
    if (it == m_days.constEnd() || it->trades.isEmpty())
        return std::nullopt;
    return it->totals;
}

int SandboxDayTape::minuteOf(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(security.marketDigit());
    const QDate date = sandboxDayTapeLocalDate(msecsSinceEpoch, sessions.zone);
    return sandboxDayTapeLabel(sessions, msecsSinceEpoch - sandboxDayTapeMidnight(date, sessions.zone));
}

QList<SandboxMinute> SandboxDayTape::minutes(const QString &securityCode) const
{
    QList<SandboxMinute> points;
    const auto it = m_days.constFind(securityCode);
    if (it == m_days.constEnd() || it->trades.isEmpty())
        return points;
    const Day &day = *it;
    const SandboxDayTapeSessions sessions = sandboxDayTapeSessions(day.marketDigit);
    const qint64 midnight = sandboxDayTapeMidnight(day.date, sessions.zone);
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
            point.volume += trade.quantity;
            point.amount += trade.amount;
        }
        sumVolume += point.volume;
        sumAmount += point.amount;
        point.price = price;
        point.sumVolume = sumVolume;
        point.sumAmount = sumAmount;
        point.average = sumVolume > 0 ? sumAmount * 1000.0 / double(sumVolume) : double(price);
        points.append(point);
    }
    return points;
}
