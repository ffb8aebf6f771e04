#include "sandbox/SandboxMarketClock.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTradingCalendar.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

constexpr const char *kSandboxClockKind = "marketClock";
constexpr const char *kSandboxClockKey = "reading";

// Each day's close is the trading calendar's.
struct SandboxMarketClockSessions
{
    const char *zone;
    QTime open;
    QTime lunchStart; // equal to lunchEnd: no lunch break
    QTime lunchEnd;
};

SandboxMarketClockSessions sandboxMarketClockSessions(SandboxMarketClock::Market market)
{
    switch (market) {
    case SandboxMarketClock::Market::HongKong:
        return {"Asia/Hong_Kong", QTime(9, 30), QTime(12, 0), QTime(13, 0)};
    case SandboxMarketClock::Market::AShare:
        return {"Asia/Shanghai", QTime(9, 30), QTime(11, 30), QTime(13, 0)};
    case SandboxMarketClock::Market::US:
        break;
    }
    return {"America/New_York", QTime(9, 30), QTime(16, 0), QTime(16, 0)};
}

} // namespace

SandboxMarketClock *SandboxMarketClock::of(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *clock = broker->findChild<SandboxMarketClock *>(QString(), Qt::FindDirectChildrenOnly);
    if (clock)
        return clock;
    clock = new SandboxMarketClock(broker);
    // The market hears of a new day first, so whatever else follows the day
    // reads counters already started again.
    SandboxMarket *market = &broker->market();
    connect(clock, &SandboxMarketClock::dayRolled, broker,
            [market](Market rolled, const QDate &day, const QDate &finished) {
                // Only a market that went from one session into the next
                // finished it; a clock moved on over days starts the new one afresh.
                market->rollDay(digitOf(rolled),
                                intoNextSession(rolled, finished, day) ? finished : QDate());
            });
    clock->keepIn(SandboxStore::of(broker));
    return clock;
}

void SandboxMarketClock::keepIn(SandboxStore *store)
{
    if (!store)
        return;
    const QString kind = QLatin1String(kSandboxClockKind);
    for (const auto &[key, value] : store->records(kind)) {
        qint64 reading = 0;
        if (key == QLatin1String(kSandboxClockKey))
            SandboxRecordFields::read(value, &reading);
        if (reading > 0)
            m_kept = reading;
    }
    // Only a reading later than a first start: an earlier one (a day before's)
    // starts as a first start does. One past the market's midnight goes on
    // too, into its new day as a first start on that day would: run back to
    // the day before, the orders expired at the roll would stand in a day
    // not yet over.
    const qint64 start = currentMSecsSinceEpoch();
    if (m_kept && runsTheSession() && *m_kept > start) {
        m_offsetMs = *m_kept - QZClock::shared()->currentMSecsSinceEpoch();
        m_resumedFrom = m_kept;
        setAndRoll();
    }
    store->addKind(kind, SandboxStore::Snapshot::Whole, this, [this] {
        if (runsTheSession())
            m_kept = currentMSecsSinceEpoch();
        if (!m_kept)
            return SandboxStore::Records();
        return SandboxStore::Records{
            {QLatin1String(kSandboxClockKey), SandboxRecordFields::value(*m_kept)}};
    });
    store->writeWithEveryWrite(kind);
    // Nothing else may be written for a long while (a member only watching).
    QPointer<SandboxStore> kept(store);
    m_keepTimer = QZScheduler::shared()->scheduleTimer(kKeepEveryMs, true, [this, kept, kind] {
        if (kept && runsTheSession())
            kept->touch(kind);
    });
}

SandboxMarketClock::~SandboxMarketClock()
{
    if (m_keepTimer)
        m_keepTimer->invalidate();
}

SandboxMarketClock::SandboxMarketClock(QObject *parent)
    : QObject(parent), m_offsetMs(tradingSessionOffset(QZClock::shared()->currentMSecsSinceEpoch()))
{
    const qint64 now = currentMSecsSinceEpoch();
    for (const Market market : {Market::HongKong, Market::US, Market::AShare})
        m_days[size_t(market)] = quoteDay(market, now);
}

qint64 SandboxMarketClock::tradingSessionOffset(qint64 platformMSecsSinceEpoch)
{
    if (phaseAt(Market::HongKong, platformMSecsSinceEpoch) == Phase::Trading &&
        phaseAt(Market::AShare, platformMSecsSinceEpoch) == Phase::Trading)
        return 0;
    const QTimeZone zone("Asia/Hong_Kong");
    QDate day = QDateTime::fromMSecsSinceEpoch(platformMSecsSinceEpoch, zone).date();
    // A day both markets trade: Hong Kong's and Shanghai's dates agree at 10:00.
    for (int guard = 0; guard < 30; ++guard, day = day.addDays(-1)) {
        if (SandboxTradingCalendar::isTradingDay(Market::HongKong, day) &&
            SandboxTradingCalendar::isTradingDay(Market::AShare, day))
            break;
    }
    return sessionDayStart(day) - platformMSecsSinceEpoch;
}

qint64 SandboxMarketClock::sessionDayStart(const QDate &hongKongDay)
{
    return QDateTime(hongKongDay, QTime(10, 0), zone(Market::HongKong)).toMSecsSinceEpoch();
}

bool SandboxMarketClock::intoNextSession(Market market, const QDate &finished, const QDate &day)
{
    return finished.isValid() &&
           finished == SandboxTradingCalendar::previousTradingDay(market, day);
}

qint64 SandboxMarketClock::currentMSecsSinceEpoch() const
{
    return m_pinned ? *m_pinned : QZClock::shared()->currentMSecsSinceEpoch() + m_offsetMs;
}

void SandboxMarketClock::setPinnedMSecsSinceEpoch(std::optional<qint64> msecs)
{
    m_pinned = msecs;
    setAndRoll();
}

void SandboxMarketClock::runFrom(qint64 msecsSinceEpoch)
{
    m_pinned.reset();
    m_ranFrom = true;
    m_offsetMs = msecsSinceEpoch - QZClock::shared()->currentMSecsSinceEpoch();
    setAndRoll();
}

void SandboxMarketClock::setMode(Mode mode)
{
    m_mode = mode;
    m_pinned.reset();
    m_ranFrom = false;
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    m_offsetMs = mode == Mode::WallClock ? 0 : tradingSessionOffset(now);
    setAndRoll();
}

void SandboxMarketClock::setAndRoll()
{
    // The old day is put away before the listeners of changed() seed the new
    // moment's day so far.
    rollDays();
    Q_EMIT changed();
}

void SandboxMarketClock::rollDays()
{
    const qint64 now = currentMSecsSinceEpoch();
    for (const Market market : {Market::HongKong, Market::US, Market::AShare}) {
        const QDate day = quoteDay(market, now);
        QDate &told = m_days[size_t(market)];
        if (day == told)
            continue;
        const bool later = day > told;
        const QDate finished = told;
        told = day;
        if (later)
            Q_EMIT dayRolled(market, day, finished);
    }
}

SandboxMarketClock::Market SandboxMarketClock::marketOfDigit(int marketDigit)
{
    return marketDigit == 2 ? Market::US : marketDigit == 3 ? Market::AShare : Market::HongKong;
}

SandboxMarketClock::Market SandboxMarketClock::marketOfExchange(const QString &exchangeType)
{
    return exchangeType == QLatin1String("P") ? Market::US : Market::HongKong;
}

const QTimeZone &SandboxMarketClock::zone(Market market)
{
    // Made once: a zone is looked up by name, and thousands of rows ask.
    static const std::array<QTimeZone, 3> zones = {
        QTimeZone(sandboxMarketClockSessions(Market::HongKong).zone),
        QTimeZone(sandboxMarketClockSessions(Market::US).zone),
        QTimeZone(sandboxMarketClockSessions(Market::AShare).zone)};
    return zones[size_t(market)];
}

QDateTime SandboxMarketClock::marketTime(Market market, qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, zone(market));
}

QDate SandboxMarketClock::tradingDay(Market market, qint64 msecsSinceEpoch)
{
    const QDate date = marketTime(market, msecsSinceEpoch).date();
    return SandboxTradingCalendar::tradingDayOnOrBefore(market, date);
}

namespace {
// New York's pre-market opens at 04:00: until then its quotes are the last session's.
constexpr int kSandboxClockUsQuoteDayStartMinute = 4 * 60;

bool sandboxClockInUsSmallHours(SandboxMarketClock::Market market, const QDateTime &local)
{
    return market == SandboxMarketClock::Market::US &&
           local.time().hour() * 60 + local.time().minute() < kSandboxClockUsQuoteDayStartMinute &&
           SandboxTradingCalendar::isTradingDay(market, local.date());
}
} // namespace

QDate SandboxMarketClock::quoteDay(Market market, qint64 msecsSinceEpoch)
{
    const QDateTime local = marketTime(market, msecsSinceEpoch);
    if (sandboxClockInUsSmallHours(market, local))
        return SandboxTradingCalendar::previousTradingDay(market, local.date());
    return SandboxTradingCalendar::tradingDayOnOrBefore(market, local.date());
}

bool SandboxMarketClock::quoteDayInFull(Market market, qint64 msecsSinceEpoch)
{
    const QDateTime local = marketTime(market, msecsSinceEpoch);
    return !SandboxTradingCalendar::isTradingDay(market, local.date()) ||
           sandboxClockInUsSmallHours(market, local);
}

QDate SandboxMarketClock::orderDay(Market market, qint64 msecsSinceEpoch)
{
    const QDate day = marketTime(market, msecsSinceEpoch).date();
    if (phaseAt(market, msecsSinceEpoch) != Phase::Closed)
        return day;
    return SandboxTradingCalendar::nextTradingDay(market, day);
}

SandboxMarketClock::Phase SandboxMarketClock::phase(Market market) const
{
    return phaseAt(market, currentMSecsSinceEpoch());
}

SandboxMarketClock::Phase SandboxMarketClock::phaseAt(Market market, qint64 msecsSinceEpoch)
{
    const SandboxMarketClockSessions sessions = sandboxMarketClockSessions(market);
    const QDateTime local = marketTime(market, msecsSinceEpoch);
    // A holiday is closed all day; an early close ends the session at its hour.
    const int closeMinute = SandboxTradingCalendar::closeMinute(market, local.date());
    if (closeMinute < 0)
        return Phase::Closed;
    const QTime close(closeMinute / 60, closeMinute % 60);
    const QTime time = local.time();
    if (time < sessions.open)
        return Phase::BeforeOpen;
    if (time >= close)
        return Phase::Closed;
    if (time < sessions.lunchStart)
        return Phase::Trading;
    if (time < sessions.lunchEnd)
        return Phase::LunchBreak;
    return Phase::Trading;
}

QString SandboxMarketClock::description(Phase phase)
{
    switch (phase) {
    case Phase::BeforeOpen:
        return QStringLiteral("未开盘");
    case Phase::Trading:
        return QStringLiteral("交易中");
    case Phase::LunchBreak:
        return QStringLiteral("午间休市");
    case Phase::Closed:
        break;
    }
    return QStringLiteral("已收盘");
}
