/*
 * Makes up the extended-hours minutes of US securities by a seeded random walk and answers the
 * quote server's query for them. A moment is first turned into a period, then the walk is replayed
 * from the period's first slot to the last one begun. No minute is stored: the same security, day
 * and slot draw the same numbers, so a later call repeats the earlier minutes while the base price
 * is unchanged, and appends the new ones. minutes() serves the period under way with its rows,
 * latestSummary() a summary alone, falling back to the last period that ended.
 */
#include "sandbox/SandboxPrePostMinutes.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxTradingCalendar.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPreMarketStart = 4 * 60;  // 04:00
constexpr int kAfterHoursStart = 16 * 60; // 16:00

// A period of extended hours at a moment: its first minute, the slots begun
// so far and its trading day.
struct SandboxPrePostPeriod
{
    // "-1" is the pre-market and "-2" the after-hours; it stays empty in a phase that is neither
    // before the open nor closed.
    QString pType;
    int start = 0;
    int slots = 0;
    QDate day;
};

SandboxPrePostPeriod sandboxPrePostPeriod(qint64 msecs)
{
    const QDateTime local = SandboxMarketClock::marketTime(SandboxMarketClock::Market::US, msecs);
    SandboxPrePostPeriod period;
    period.day = local.date();
    const int minute = local.time().hour() * 60 + local.time().minute();
    if (!SandboxTradingCalendar::isTradingDay(SandboxTradingCalendar::Market::US, period.day)) {
        // A weekend or holiday shows the last session's after-hours in full.
        period.day = SandboxTradingCalendar::tradingDayOnOrBefore(
            SandboxTradingCalendar::Market::US, period.day);
        period.pType = QStringLiteral("-2");
        period.start = kAfterHoursStart;
        period.slots = SandboxPrePostMinutes::kAfterHoursSlots;
        return period;
    }
    switch (SandboxMarketClock::phaseAt(SandboxMarketClock::Market::US, msecs)) {
    case SandboxMarketClock::Phase::BeforeOpen:
        period.pType = QStringLiteral("-1");
        period.start = kPreMarketStart;
        // The minute under way counts as begun, hence the + 1: 04:00 gives 240 - 240 + 1 = 1 slot
        // and 04:10 gives 11. Before 04:00 the result is negative or zero and is clamped to 0.
        period.slots = std::clamp(minute - kPreMarketStart + 1, 0, SandboxPrePostMinutes::kPreMarketSlots);
        break;
    case SandboxMarketClock::Phase::Closed:
        period.pType = QStringLiteral("-2");
        period.start = kAfterHoursStart;
        // The market can be closed before 16:00 on a half day: at 14:00 this is 840 - 960 + 1 =
        // -119, clamped to 0, so no after-hours minute shows yet.
        period.slots = std::clamp(minute - kAfterHoursStart + 1, 0, SandboxPrePostMinutes::kAfterHoursSlots);
        break;
    default:
        // Leaves slots at 0, which the callers take as no period under way.
        break;
    }
    return period;
}

// The period a movers list ranks: the one under way, or else the last to
// end, in full. Regular hours (and a half day's afternoon) follow the
// morning's pre-market; the small hours the last session's after-hours.
SandboxPrePostPeriod sandboxPrePostLatest(qint64 msecs)
{
    SandboxPrePostPeriod period = sandboxPrePostPeriod(msecs);
    // Weekends and holidays leave here too, as their after-hours are already full. Below,
    // period.day is therefore a trading day on which no slot of the current period has begun.
    if (period.slots > 0)
        return period;
    const QTime time = SandboxMarketClock::marketTime(SandboxMarketClock::Market::US, msecs).time();
    // At 11:00 (minute 660) this picks the same day's whole pre-market; at 02:00 (minute 120) the
    // else branch steps back to the previous trading day.
    if (time.hour() * 60 + time.minute() >= kPreMarketStart) {
        period.pType = QStringLiteral("-1");
        period.start = kPreMarketStart;
        period.slots = SandboxPrePostMinutes::kPreMarketSlots;
    } else {
        period.day = SandboxTradingCalendar::previousTradingDay(SandboxTradingCalendar::Market::US,
                                                                period.day);
        period.pType = QStringLiteral("-2");
        period.start = kAfterHoursStart;
        period.slots = SandboxPrePostMinutes::kAfterHoursSlots;
    }
    return period;
}

// A seeded number in [0, range) for a security, a day and a minute.
qint64 sandboxPrePostDraw(const QString &code, const QDate &day, int slot, qint64 range)
{
    // The seed is a constant, so equal arguments give equal numbers on each call within a run; the
    // walk depends on that to repeat itself. `range` must be above zero, being the divisor of the
    // remainder.
    const size_t h = qHashMulti(size_t(0x5eed), code, day.toJulianDay(), slot);
    return qint64(h % size_t(range));
}

QString sandboxPrePostHHmm(int minuteOfDay)
{
    return QStringLiteral("%1%2").arg(minuteOfDay / 60, 2, 10, QLatin1Char('0')).arg(minuteOfDay % 60, 2, 10,
                                                                                       QLatin1Char('0'));
}

// The summary of a US security's period, and its minutes when asked: a
// movers list reads two hundred summaries a tick.
HqPDataResponse sandboxPrePostAnswer(const SandboxSecurity &security, const SandboxQuote &quote,
                                     const QString &securityCode,
                                     const SandboxPrePostPeriod &period, bool withMinutes = true)
{
    HqPDataResponse answer;
    // Before the open the period follows yesterday's close; after it, today's.
    const qint64 base = period.pType == QLatin1String("-1") ? quote.preClose : quote.last;
    // Prices are whole thousandths: a base of 100000 (100.000) gives a band of 3000, so the walk
    // runs from 97.000 to 103.000. The minimum of 1 keeps the band from rounding down to nothing
    // for a base under 34.
    const qint64 band = std::max<qint64>(base * 3 / 100, 1); // the walk stays within 3% of it
    const QTimeZone &zone = SandboxMarketClock::zone(SandboxMarketClock::Market::US);
    qint64 price = base;
    qint64 high = 0;
    qint64 low = 0;
    qint64 volume = 0;
    for (int slot = 0; slot < period.slots; ++slot) {
        // Read again for each slot because it depends on the price reached. The draw of 0 to 4
        // less 2 then moves the price by -2 to +2 steps.
        const qint64 step = SandboxMarket::priceStep(2, price);
        price = std::clamp(price + (sandboxPrePostDraw(securityCode, period.day, slot, 5) - 2) * step,
                           std::max(step, base - band), base + band);
        // Gives 100 to 4000 shares in hundreds. The 1000 added to the slot makes this a different
        // draw from the price's for the same minute; without it the volume would be tied to the
        // price move.
        const qint64 shares = 100 * (1 + sandboxPrePostDraw(securityCode, period.day, slot + 1000, 40));
        // The first slot sets both ends; starting from 0 would leave the low at 0.
        high = slot == 0 ? price : std::max(high, price);
        low = slot == 0 ? price : std::min(low, price);
        volume += shares;
        // Skips only the row. The walk, high, low and volume still run over all slots, so the
        // summary is the same with or without minutes.
        if (!withMinutes)
            continue;
        const int minute = period.start + slot;
        HqMinuteLineDataVO *row = answer.add_data();
        row->set_klinedatetime(sandboxPrePostHHmm(minute).toStdString());
        row->set_price(SandboxMarket::priceText(price, security.decimals).toStdString());
        row->set_volume(std::to_string(shares));
        // Dividing by 1000 turns thousandths into currency units: 200 shares at 100000 make a
        // turnover of 20000.
        row->set_turnover(std::to_string(std::llround(double(shares) * double(price) / 1000.0)));
        // Built from the period's day, not today's, so rows shown on a weekend carry the last
        // session's time. The market's zone applies the daylight saving offset of that day.
        const QDateTime at(period.day, QTime(minute / 60, minute % 60), zone);
        row->set_timestamp(std::to_string(at.toMSecsSinceEpoch()));
    }

    HqPDataVO *summary = answer.mutable_pdate();
    auto text = [&](qint64 thousandths) {
        return SandboxMarket::priceText(thousandths, security.decimals).toStdString();
    };
    summary->set_securitycode(securityCode.toStdString());
    summary->set_ptype(period.pType.toStdString());
    summary->set_lastprice(text(price));
    // The base rather than the quote's preClose: for after-hours this is the regular session's
    // last price, and the change below is measured from it.
    summary->set_precloseprice(text(base));
    summary->set_highandlow(text(price - base));
    // Percent of the base: 1500 up on 100000 gives "1.50".
    summary->set_highandlowlimited(QString::number(double(price - base) / double(base) * 100, 'f', 2).toStdString());
    summary->set_volume(std::to_string(volume));
    summary->set_tradingday(period.day.toString(QStringLiteral("yyyyMMdd")).toStdString());
    summary->set_highprice(text(high));
    summary->set_lowprice(text(low));
    return answer;
}

} // namespace

SandboxPrePostMinutes *SandboxPrePostMinutes::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxMarketClock::of(broker);
    auto *minutes =
        broker->findChild<SandboxPrePostMinutes *>(QString(), Qt::FindDirectChildrenOnly);
    // The handler is registered only with a new object, so a repeated install() does not add it
    // twice.
    if (!minutes) {
        minutes = new SandboxPrePostMinutes(broker);
        minutes->installHandler();
    }
    return minutes;
}

SandboxPrePostMinutes::SandboxPrePostMinutes(SandboxBroker *broker)
    : QObject(broker), m_broker(broker)
{}

std::optional<HqPDataResponse> SandboxPrePostMinutes::minutes(const SandboxMarket &market,
                                                              const QString &securityCode,
                                                              qint64 msecsSinceEpoch)
{
    const SandboxSecurity *security = market.security(securityCode);
    const std::optional<SandboxQuote> quote = market.quote(securityCode);
    // An unknown security or one without a quote gives no value, unlike the empty answer below for
    // a known security with nothing to show.
    if (!security || !quote)
        return std::nullopt;
    const SandboxPrePostPeriod period = sandboxPrePostPeriod(msecsSinceEpoch);
    // Market digit 2 is the US. Other markets, and moments with no slot begun, get an answer
    // without rows or summary.
    if (security->marketDigit() != 2 || period.slots <= 0)
        return HqPDataResponse();
    return sandboxPrePostAnswer(*security, *quote, securityCode, period);
}

std::optional<HqPDataVO> SandboxPrePostMinutes::latestSummary(const SandboxMarket &market,
                                                              const QString &securityCode,
                                                              qint64 msecsSinceEpoch)
{
    const SandboxSecurity *security = market.security(securityCode);
    const std::optional<SandboxQuote> quote = market.quote(securityCode);
    if (!security || !quote || security->marketDigit() != 2)
        return std::nullopt;
    // pdate() refers into the temporary answer; the returned optional copies it before that
    // temporary is destroyed.
    return sandboxPrePostAnswer(*security, *quote, securityCode,
                                sandboxPrePostLatest(msecsSinceEpoch), false)
        .pdate();
}

void SandboxPrePostMinutes::installHandler()
{
    sandboxAnswerQueries<HqRealTimeQueryUsPMinuteRequest>(
        m_broker, SandboxChannel::Quote, kRequest, kResponse,
        [](SandboxBroker &broker, const HqRealTimeQueryUsPMinuteRequest &query) {
            // The time comes from the broker's market clock, not the system's, so the minutes
            // follow the market time the sandbox is set to.
            return minutes(broker.market(), QString::fromStdString(query.securitycode()),
                           SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch());
        });
}
