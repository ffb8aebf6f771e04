#include "sandbox/SandboxChartHistory.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHttpAnswer.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "sandbox/SandboxWarrants.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <google/protobuf/util/json_util.h>

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <string>

namespace {

quint64 sandboxHistoryMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A seeded number in [0, bound) for a security and two keys.
qint64 sandboxHistoryDraw(const QString &code, qint64 key, qint64 salt, qint64 bound)
{
    quint64 h = 1469598103934665603ull;
    for (QChar c : code)
        h = (h ^ c.unicode()) * 1099511628211ull;
    h = sandboxHistoryMix(h ^ quint64(key) * 0xD6E8FEB86659FD93ull);
    h = sandboxHistoryMix(h ^ quint64(salt));
    return qint64(h % quint64(std::max<qint64>(bound, 1)));
}

const QTimeZone &sandboxHistoryZone(const SandboxSecurity &security)
{
    return SandboxMarketClock::zone(SandboxMarketClock::marketOfDigit(security.marketDigit()));
}

SandboxTradingCalendar::Market sandboxHistoryMarket(const SandboxSecurity &security)
{
    return SandboxMarketClock::marketOfDigit(security.marketDigit());
}

QDate sandboxHistoryPreviousTradingDay(const SandboxSecurity &security, const QDate &day)
{
    return SandboxTradingCalendar::previousTradingDay(sandboxHistoryMarket(security), day);
}

// A day bar's stamp: its session's close, early or not.
qint64 sandboxHistoryCloseStamp(const SandboxSecurity &security, const QDate &day,
                                const QTimeZone &zone)
{
    const int close =
        std::max(0, SandboxTradingCalendar::closeMinute(sandboxHistoryMarket(security), day));
    return QDateTime(day, QTime(close / 60, close % 60), zone).toMSecsSinceEpoch();
}

qint64 sandboxHistoryOnGrid(const SandboxSecurity &security, qint64 price)
{
    const qint64 step = SandboxMarket::priceStep(security.marketDigit(), std::max<qint64>(price, 1));
    return std::max(step, (price + step / 2) / step * step);
}

bool sandboxHistoryPaysDividend(const SandboxSecurity &security)
{
    return !security.isIndex() && security.underlying.isEmpty();
}

// Bars of the given days on their closes; the first one opens from
// firstPreClose.
QList<SandboxChartHistory::Bar> sandboxHistoryBarsOnCloses(const SandboxSecurity &security,
                                                           const QList<QDate> &days,
                                                           const QList<qint64> &closes,
                                                           qint64 firstPreClose)
{
    const QString &code = security.securityCode;
    const qint64 floor = std::max<qint64>(security.previousClose / 20, 1);
    const QTimeZone &zone = sandboxHistoryZone(security);
    const int n = int(days.size());
    // Rounded, not cut: at a few price steps a cut gave every bar a lower
    // shadow of a step and none an upper one.
    const auto scaled = [](qint64 price, qint64 basisPoints) {
        return std::llround(double(price) * double(10000 + basisPoints) / 10000.0);
    };
    QList<SandboxChartHistory::Bar> bars(n);
    for (int i = 0; i < n; ++i) {
        SandboxChartHistory::Bar &bar = bars[i];
        const qint64 julian = days[i].toJulianDay();
        bar.day = days[i];
        bar.close = closes[i];
        bar.preClose = i > 0 ? closes[i - 1] : firstPreClose;
        const qint64 gap = sandboxHistoryDraw(code, julian, 2, 201) - 100; // +-1%
        bar.open = sandboxHistoryOnGrid(security, std::max(floor, scaled(bar.preClose, gap)));
        bar.high = sandboxHistoryOnGrid(security, scaled(std::max(bar.open, bar.close),
                                                         sandboxHistoryDraw(code, julian, 3, 150)));
        bar.low = sandboxHistoryOnGrid(
            security, std::max(floor, scaled(std::min(bar.open, bar.close),
                                             -sandboxHistoryDraw(code, julian, 4, 150))));
        bar.high = std::max({bar.high, bar.open, bar.close});
        bar.low = std::min({bar.low, bar.open, bar.close});
        bar.timestamp = sandboxHistoryCloseStamp(security, bar.day, zone);
    }
    return bars;
}

// The sessions the market finished for the security up to the history's
// newest day (none without a market).
QList<SandboxMarket::Session> sandboxHistoryFinishedTo(const SandboxMarket *market,
                                                       const SandboxSecurity &security,
                                                       const QDate &newest)
{
    QList<SandboxMarket::Session> finished =
        market ? market->sessions(security.securityCode) : QList<SandboxMarket::Session>();
    while (!finished.isEmpty() && finished.constLast().day > newest)
        finished.removeLast();
    // At least one seeded day before them.
    if (finished.size() >= SandboxChartHistory::kDays)
        finished = finished.mid(finished.size() - SandboxChartHistory::kDays + 1);
    return finished;
}

QList<SandboxMarket::Session> sandboxHistoryFinished(const SandboxMarket *market,
                                                     const SandboxSecurity &security, qint64 msecs)
{
    return sandboxHistoryFinishedTo(market, security,
                                    SandboxChartHistory::lastHistoryDay(security, msecs));
}

// The n seeded days before the sessions the market finished, oldest first,
// with their closes: a walk back from the security's seeded previous close,
// so the newest of them are the same however many are asked for.
struct SandboxHistorySeeded
{
    QList<QDate> days;
    QList<qint64> closes;
};

SandboxHistorySeeded sandboxHistorySeededCloses(const SandboxSecurity &security, qint64 msecs,
                                                const QList<SandboxMarket::Session> &finished,
                                                int n)
{
    SandboxHistorySeeded seeded{QList<QDate>(n), QList<qint64>(n)};
    QList<QDate> &days = seeded.days;
    QDate day = finished.isEmpty()
                    ? SandboxChartHistory::lastHistoryDay(security, msecs)
                    : sandboxHistoryPreviousTradingDay(security, finished.first().day);
    for (int i = n - 1; i >= 0; --i) {
        days[i] = day;
        day = sandboxHistoryPreviousTradingDay(security, day);
    }
    const QString &code = security.securityCode;
    QList<qint64> &closes = seeded.closes;
    const qint64 floor = std::max<qint64>(security.previousClose / 20, 1);
    closes[n - 1] = std::max<qint64>(security.previousClose, 1);
    // The level is kept unrounded, as the older days' is: a close of a few
    // price steps cut to a whole step each day slid to the floor within
    // weeks and stayed there.
    double level = double(closes[n - 1]);
    for (int i = n - 1; i > 0; --i) {
        const qint64 move = sandboxHistoryDraw(code, days[i].toJulianDay(), 1, 601) - 300; // +-3%
        level = std::max(double(floor), level / (1.0 + double(move) / 10000.0));
        closes[i - 1] = sandboxHistoryOnGrid(security, std::llround(level));
    }
    return seeded;
}

// Forward-adjusted day bars (today's prices as they are), oldest first:
// seeded days ending on the security's seeded previous close, then the
// sessions the market finished since, as its quotes had them.
QList<SandboxChartHistory::Bar>
sandboxHistoryForwardDays(const SandboxSecurity &security, qint64 msecs,
                          const QList<SandboxMarket::Session> &finished = {})
{
    const SandboxHistorySeeded seeded = sandboxHistorySeededCloses(
        security, msecs, finished, SandboxChartHistory::kDays - int(finished.size()));
    const QList<QDate> &days = seeded.days;
    const QList<qint64> &closes = seeded.closes;
    QList<SandboxChartHistory::Bar> bars =
        sandboxHistoryBarsOnCloses(security, days, closes, closes[0]);
    const QTimeZone &zone = sandboxHistoryZone(security);
    for (const SandboxMarket::Session &session : finished) {
        SandboxChartHistory::Bar bar;
        const SandboxQuote &q = session.quote;
        bar.day = session.day;
        bar.open = q.open;
        bar.high = q.high;
        bar.low = q.low;
        bar.close = q.last;
        bar.preClose = bars.constLast().close;
        bar.volume = q.volume;
        bar.turnover = q.turnover;
        bar.timestamp = sandboxHistoryCloseStamp(security, bar.day, zone);
        bars.append(bar);
    }
    return bars;
}

// Where week and month bars begin: the listing, else thirty years before
// the newest day, and never after the first day bar, so every day folds into
// its week and month.
QDate sandboxHistoryFoldedFirstDay(const SandboxSecurity &security, const QDate &firstDay,
                                   const QDate &newestDay)
{
    const QDate listed = QDate::fromString(security.listingDate, QStringLiteral("yyyy/MM/dd"));
    const QDate first = listed.isValid()
                            ? listed
                            : newestDay.addYears(-SandboxChartHistory::kFoldedYears).addDays(1);
    return std::min(first, firstDay);
}

// The trading days before the day bars back to the first of the week and
// month bars, oldest first: the walk goes on backwards from the close before
// the oldest day bar, a little calmer (+-2%) and growing about 5% a year
// towards it, turned back where it would leave an eighth to eight times
// that close (and the day bars' floor). The level is kept unrounded, so
// that the small moves of a low price add up.
QList<SandboxChartHistory::Bar> sandboxHistoryOlderDays(const SandboxSecurity &security,
                                                        const SandboxChartHistory::Bar &oldest,
                                                        const QDate &newestDay)
{
    const QDate first = sandboxHistoryFoldedFirstDay(security, oldest.day, newestDay);
    QList<QDate> days;
    for (QDate day = sandboxHistoryPreviousTradingDay(security, oldest.day); day >= first;
         day = sandboxHistoryPreviousTradingDay(security, day))
        days.append(day);
    std::reverse(days.begin(), days.end());
    const int n = int(days.size());
    if (n == 0)
        return {};
    const QString &code = security.securityCode;
    const double start = double(std::max<qint64>(oldest.preClose, 1));
    const double low =
        std::max(double(std::max<qint64>(security.previousClose / 20, 1)), start / 8);
    const double high = std::max(low * 2, start * 8);
    QList<qint64> closes(n);
    closes[n - 1] = oldest.preClose;
    double level = start;
    for (int i = n - 1; i > 0; --i) {
        const qint64 move = sandboxHistoryDraw(code, days[i].toJulianDay(), 1, 401) - 200 + 2;
        level /= 1.0 + double(move) / 10000.0;
        if (level < low)
            level = low * low / level;
        if (level > high)
            level = high * high / level;
        closes[i - 1] = sandboxHistoryOnGrid(security, std::llround(level));
    }
    return sandboxHistoryBarsOnCloses(security, days, closes, closes[0]);
}

SandboxTimeShare::Day sandboxHistoryHistoryDayKind(const SandboxSecurity &security)
{
    switch (security.marketDigit()) {
    case 2:
        return SandboxTimeShare::Day::US;
    case 3:
        return SandboxTimeShare::Day::AShare;
    default:
        return SandboxTimeShare::Day::HongKong;
    }
}

// The day a security's minutes lay out: the index future's runs from the
// evening before, as its intraday chart does.
SandboxTimeShare::Day sandboxHistoryMinuteDayKind(const SandboxSecurity &security)
{
    return SandboxMarket::isFuture(security) ? SandboxTimeShare::Day::IndexFuture
                                             : sandboxHistoryHistoryDayKind(security);
}

// How busy a drawn day is against a day of the day tape: 0.4 to 1.6 times,
// busier on the bigger moves, now and then twice as busy, a half day the
// part of a day its session is.
double sandboxHistoryDaySpread(const SandboxSecurity &security, const QDate &day, qint64 preClose,
                               qint64 close)
{
    const QString &code = security.securityCode;
    const qint64 julian = day.toJulianDay();
    const double move = preClose > 0 ? std::abs(double(close - preClose)) / double(preClose) : 0;
    double spread = (0.5 + double(sandboxHistoryDraw(code, julian, 5, 801)) / 1000.0) *
                    (0.8 + 15.0 * std::min(move, 0.05));
    if (sandboxHistoryDraw(code, julian, 11, 25) == 0)
        spread *= 2;
    const SandboxTimeShare::Day kind = sandboxHistoryHistoryDayKind(security);
    return spread * double(SandboxTimeShare::slotCount(kind, day)) /
           double(SandboxTimeShare::slotCount(kind));
}

qint64 sandboxHistoryDayVolume(const SandboxSecurity &security,
                               const SandboxMarket::StepSize &meanDay, double spread)
{
    const qint64 lot = std::max(security.lotSize, 1);
    return std::max(lot, std::llround(meanDay.volume * spread / double(lot)) * lot);
}

// Each day's volume and turnover: a day of the day tape, spread from
// day to day as above. A
// stock's turnover is its volume at the bar's prices; an index's is its
// members', at the scale of its market. Without a market the bars carry
// prices only. The newest `finished` bars are sessions the market traded:
// they keep theirs.
void sandboxHistoryTradeDays(QList<SandboxChartHistory::Bar> &bars, const SandboxMarket *market,
                             const SandboxSecurity &security, qsizetype finished)
{
    if (!market)
        return;
    const SandboxMarket::StepSize day = SandboxDayTape::meanDay(*market, security);
    for (qsizetype i = 0; i + finished < bars.size(); ++i) {
        SandboxChartHistory::Bar &bar = bars[i];
        const double spread = sandboxHistoryDaySpread(security, bar.day, bar.preClose, bar.close);
        bar.volume = sandboxHistoryDayVolume(security, day, spread);
        bar.turnover = security.isIndex()
                           ? day.amount * spread
                           : SandboxMarket::tradeValue(security, bar.volume,
                                                       double(bar.open + bar.close) / 2.0);
    }
}

void sandboxHistoryScaleBar(SandboxChartHistory::Bar &bar, const SandboxSecurity &security, qint64 num, qint64 den)
{
    auto scaled = [&](qint64 p) { return sandboxHistoryOnGrid(security, qint64(std::llround(double(p) * double(num) / double(den)))); };
    bar.open = scaled(bar.open);
    bar.high = scaled(bar.high);
    bar.low = scaled(bar.low);
    bar.close = scaled(bar.close);
}

// Whole price steps of the close it is paid on.
qint64 sandboxHistoryDividendOn(const SandboxSecurity &security, qint64 before)
{
    const qint64 step = SandboxMarket::priceStep(security.marketDigit(), before);
    return std::max(step, (before * 3 / 100 + step / 2) / step * step);
}

// withOlder: the days before the day bars, back to where week and month
// bars begin, come first.
QList<SandboxChartHistory::Bar> sandboxHistoryAdjustedDays(const SandboxMarket *market,
                                                           const SandboxSecurity &security,
                                                           int fqType, qint64 msecs,
                                                           bool withOlder = false)
{
    const QList<SandboxMarket::Session> finished = sandboxHistoryFinished(market, security, msecs);
    QList<SandboxChartHistory::Bar> bars = sandboxHistoryForwardDays(security, msecs, finished);
    if (withOlder) {
        QList<SandboxChartHistory::Bar> older =
            sandboxHistoryOlderDays(security, bars.first(), bars.last().day);
        older.append(std::move(bars));
        bars = std::move(older);
    }
    sandboxHistoryTradeDays(bars, market, security, finished.size());
    const int ex = int(bars.size()) - SandboxChartHistory::kExDividendAgo;
    if (!sandboxHistoryPaysDividend(security) || fqType == 1 || ex <= 0)
        return bars;
    // The raw close before the ex day is the adjusted one plus the dividend.
    const qint64 before = bars[ex - 1].close;
    const qint64 raw = before + sandboxHistoryDividendOn(security, before);
    const int end = fqType == 2 ? int(bars.size()) : ex;
    for (int i = 0; i < end; ++i)
        sandboxHistoryScaleBar(bars[i], security, raw, before);
    // Exactly the dividend above the adjusted close, whatever the rounding.
    bars[ex - 1].close = raw;
    bars[ex - 1].high = std::max(bars[ex - 1].high, raw);
    for (int i = 1; i < bars.size(); ++i)
        bars[i].preClose = bars[i - 1].close;
    return bars;
}

// A day folded into the week (type 3) or month bars: it joins the newest
// bar when of its week or month (a bar's day is its newest day's), else
// starts the next one.
void sandboxHistoryFoldDay(QList<SandboxChartHistory::Bar> &out,
                           const SandboxChartHistory::Bar &day, int type)
{
    const auto key = [type](const QDate &d) {
        int year = 0;
        const int week = d.weekNumber(&year);
        return type == 3 ? year * 100 + week : d.year() * 100 + d.month();
    };
    if (out.isEmpty() || key(day.day) != key(out.last().day)) {
        SandboxChartHistory::Bar bar = day;
        bar.preClose = out.isEmpty() ? day.preClose : out.last().close;
        out.append(bar);
        return;
    }
    SandboxChartHistory::Bar &bar = out.last();
    bar.day = day.day;
    bar.high = std::max(bar.high, day.high);
    bar.low = std::min(bar.low, day.low);
    bar.close = day.close;
    bar.volume += day.volume;
    bar.turnover += day.turnover;
    bar.timestamp = day.timestamp;
}

QList<SandboxChartHistory::Bar> sandboxHistoryFoldBars(const QList<SandboxChartHistory::Bar> &days,
                                                       int type)
{
    QList<SandboxChartHistory::Bar> out;
    for (const SandboxChartHistory::Bar &day : days)
        sandboxHistoryFoldDay(out, day, type);
    return out;
}

// The week or month bars of the history before today and its newest day
// bar. Each is some 11,000 days folded, and a chart asks again on every
// page and reopening: they are kept per security, with everything they are
// made of (the security's fields, its last history day, its mean day's
// trading), and made anew when any of it changes.
struct SandboxHistoryFolded
{
    QList<SandboxChartHistory::Bar> bars;
    SandboxChartHistory::Bar newestDay;
};

struct SandboxHistoryFoldKey
{
    QString code, dataType, exchange, underlying, listingDate;
    int lotSize = 0;
    qint64 previousClose = 0;
    int type = 0;
    int fqType = 0;
    QDate lastDay;
    double dayVolume = 0;
    double dayAmount = 0;
    // The finished sessions' count and newest one.
    qsizetype finished = 0;
    QDate finishedDay;
    qint64 finishedClose = 0;
    qint64 finishedVolume = 0;

    bool operator==(const SandboxHistoryFoldKey &) const = default;
};

struct SandboxHistoryFoldCache
{
    QMutex mutex;
    QHash<QString, std::pair<SandboxHistoryFoldKey, std::shared_ptr<const SandboxHistoryFolded>>>
        kept;
    qint64 builds = 0;
};

SandboxHistoryFoldCache &sandboxHistoryFoldCache()
{
    static SandboxHistoryFoldCache cache;
    return cache;
}

std::shared_ptr<const SandboxHistoryFolded>
sandboxHistoryFoldedDays(const SandboxMarket &market, const SandboxSecurity &security, int type,
                         int fqType, qint64 msecs)
{
    const SandboxMarket::StepSize day = SandboxDayTape::meanDay(market, security);
    SandboxHistoryFoldKey key{security.securityCode,
                              security.dataType,
                              security.exchange,
                              security.underlying,
                              security.listingDate,
                              security.lotSize,
                              security.previousClose,
                              type,
                              fqType,
                              SandboxChartHistory::lastHistoryDay(security, msecs),
                              day.volume,
                              day.amount};
    const QList<SandboxMarket::Session> finished = sandboxHistoryFinished(&market, security, msecs);
    if (!finished.isEmpty()) {
        key.finished = finished.size();
        key.finishedDay = finished.constLast().day;
        key.finishedClose = finished.constLast().quote.last;
        key.finishedVolume = finished.constLast().quote.volume;
    }
    const QString slot =
        QStringLiteral("%1/%2/%3").arg(security.securityCode).arg(type).arg(fqType);
    SandboxHistoryFoldCache &cache = sandboxHistoryFoldCache();
    {
        const QMutexLocker lock(&cache.mutex);
        const auto found = cache.kept.constFind(slot);
        if (found != cache.kept.cend() && found->first == key)
            return found->second;
    }
    const QList<SandboxChartHistory::Bar> days =
        sandboxHistoryAdjustedDays(&market, security, fqType, msecs, true);
    auto folded = std::make_shared<const SandboxHistoryFolded>(
        SandboxHistoryFolded{sandboxHistoryFoldBars(days, type), days.last()});
    const QMutexLocker lock(&cache.mutex);
    // A few hundred securities' charts at most; beyond that start again.
    if (cache.kept.size() >= 512)
        cache.kept.clear();
    cache.kept.insert(slot, {std::move(key), folded});
    ++cache.builds;
    return folded;
}

int sandboxHistoryMinutesPerBar(int type)
{
    switch (type) {
    case 5: return 1;
    case 6: return 5;
    case 7: return 15;
    case 8: return 30;
    case 9: return 60;
    default: return 120;
    }
}

// One day bar's minutes: a path through its open, high, low and close, one
// price per slot of the day's session, with the day's volume spread over
// them and each minute's turnover (an index's its share of the day's).
struct SandboxHistoryMinute
{
    int minute = 0;
    qint64 price = 0;
    qint64 volume = 0;
    double amount = 0;
    qint64 high = 0; // the minute's trades' extremes where a tape holds them, else 0
    qint64 low = 0;
};

// A seeded draw near the normal of mean 0 and deviation 1.
double sandboxHistoryNormal(const QString &code, qint64 key, qint64 salt)
{
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += double(sandboxHistoryDraw(code, key, salt * 4 + i, 65536)) / 65535.0;
    return (sum - 2.0) * 1.7320508075688772;
}

// The day's prices minute by minute: a seeded walk tied to the open, the
// first and the second of the day's extremes and the close, so it reaches the
// high and the low and ends on the close; each leg wanders about its straight
// line by a share of the day's range and is folded back inside it.
QList<qint64> sandboxHistoryDayPath(const SandboxSecurity &security,
                                    const SandboxChartHistory::Bar &bar, int n)
{
    const QString &code = security.securityCode;
    const qint64 julian = bar.day.toJulianDay();
    const bool highFirst = sandboxHistoryDraw(code, julian, 6, 2) == 0;
    const int a = n / 4 + int(sandboxHistoryDraw(code, julian, 7, std::max(n / 4, 1)));
    const int b = std::max(a, n / 2 + int(sandboxHistoryDraw(code, julian, 8, std::max(n / 3, 1))));
    const std::array<std::pair<int, qint64>, 4> anchors = {
        {{0, bar.open},
         {std::min(a, n - 1), highFirst ? bar.high : bar.low},
         {std::min(b, n - 1), highFirst ? bar.low : bar.high},
         {n - 1, bar.close}}};
    const double sigma = double(bar.high - bar.low) * 0.6 / std::sqrt(double(std::max(n, 1)));
    const double high = double(bar.high);
    const double low = double(bar.low);
    QList<qint64> prices(n, bar.close);
    prices[0] = bar.open;
    for (size_t leg = 0; leg + 1 < anchors.size(); ++leg) {
        const auto [from, fromPrice] = anchors[leg];
        const auto [to, toPrice] = anchors[leg + 1];
        const int length = to - from;
        if (length <= 0)
            continue;
        QList<double> walk(length + 1, 0.0);
        for (int j = 1; j <= length; ++j)
            walk[j] = walk[j - 1] + sandboxHistoryNormal(code, julian * 1000 + from + j, 10);
        for (int j = 1; j < length; ++j) {
            const double along = double(j) / double(length);
            double price = double(fromPrice) + double(toPrice - fromPrice) * along +
                           sigma * (walk[j] - along * walk[length]);
            if (price > high)
                price = 2 * high - price;
            if (price < low)
                price = 2 * low - price;
            prices[from + j] =
                std::clamp(sandboxHistoryOnGrid(security, std::llround(price)), bar.low, bar.high);
        }
        prices[to] = toPrice;
    }
    return prices;
}

QList<SandboxHistoryMinute> sandboxHistoryDayMinutes(const SandboxSecurity &security, SandboxTimeShare::Day kind,
                                       const SandboxChartHistory::Bar &bar)
{
    const QString &code = security.securityCode;
    const qint64 julian = bar.day.toJulianDay();
    const int n = SandboxTimeShare::slotCount(kind, bar.day);
    // The index future's day after a half day opens at 09:15: its evening
    // slots stand at the close before, untraded.
    const int quiet = kind == SandboxTimeShare::Day::IndexFuture
                          ? std::min(n - 1, SandboxTimeShare::futureUntradedEveningSlots(bar.day))
                          : 0;
    // Past the stocks' close it stands at its close, untraded, as today.
    const int traded = kind == SandboxTimeShare::Day::IndexFuture
                           ? std::max(quiet + 1, SandboxTimeShare::futureTradedSlots(bar.day))
                           : n;
    QList<qint64> prices(quiet, bar.preClose);
    prices.append(sandboxHistoryDayPath(security, bar, traded - quiet));
    prices.append(QList<qint64>(n - traded, bar.close));
    QList<SandboxHistoryMinute> minutes(n);
    qint64 weights = 0;
    QList<qint64> weight(n);
    for (int k = 0; k < n; ++k) {
        weight[k] =
            k < quiet || k >= traded ? 0 : 1 + sandboxHistoryDraw(code, julian * 1000 + k, 9, 4);
        weights += weight[k];
    }
    const qint64 lot = std::max(security.lotSize, 1);
    qint64 left = bar.volume;
    for (int k = 0; k < n; ++k) {
        minutes[k].price = prices[k];
        minutes[k].minute = SandboxTimeShare::slotMinute(kind, k, QStringLiteral("1"));
        const qint64 share = k == traded - 1 ? left
                             : k >= traded
                                 ? 0
                                 : std::min(left, bar.volume * weight[k] / weights / lot * lot);
        minutes[k].volume = share;
        minutes[k].amount =
            !security.isIndex()
                ? SandboxMarket::tradeValue(security, share, double(minutes[k].price))
            : bar.volume > 0 ? bar.turnover * double(share) / double(bar.volume)
                             : 0;
        left -= share;
    }
    return minutes;
}

// "HHmm" of a minute of the day; an evening's minutes, counted back from
// the day's midnight, read as the clock on the evening before.
QString sandboxHistoryHhmm(int minute)
{
    const int m = (minute % 1440 + 1440) % 1440;
    return QStringLiteral("%1%2")
        .arg(m / 60, 2, 10, QLatin1Char('0'))
        .arg(m % 60, 2, 10, QLatin1Char('0'));
}

// The five-day chart lays a day out in 4-minute points: the minutes whose
// count since the open is a multiple of 4, and the close. Hong Kong leaves
// out its opening minute, so a day holds the chart's 83 points with the
// close on the day's edge. Each point carries the volume and turnover of the
// minutes since the point before it.
bool sandboxHistoryFiveDayPoint(SandboxTimeShare::Day kind, int minute)
{
    switch (kind) {
    case SandboxTimeShare::Day::HongKong: {
        const int s = minute < 13 * 60 ? minute - 570 : minute - 630;
        return (s > 0 && s % 4 == 0) || minute == 16 * 60;
    }
    case SandboxTimeShare::Day::AShare: {
        const int s = minute < 13 * 60 ? minute - 570 : minute - 660;
        return s >= 0 && s % 4 == 0;
    }
    case SandboxTimeShare::Day::US: {
        const int s = minute - 571;
        return s >= 0 && s % 4 == 0;
    }
    default:
        return true;
    }
}

int sandboxHistoryMinuteOfRow(const std::string &hhmm)
{
    const QString text = QString::fromStdString(hhmm).remove(u':');
    return text.size() >= 4 ? text.left(2).toInt() * 60 + text.mid(2, 2).toInt() : -1;
}

// A day's minute rows as five-day points; the last row stays whatever its
// minute (today's running minute, which the client's timer replaces).
void sandboxHistoryFiveDayPoints(SandboxTimeShare::Day kind, HqFiveDayDataVO *day)
{
    google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> rows;
    rows.Swap(day->mutable_data());
    qint64 volume = 0;
    qint64 turnover = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const HqMinuteLineDataVO &row = rows.Get(i);
        volume += std::strtoll(row.volume().c_str(), nullptr, 10);
        turnover += std::strtoll(row.turnover().c_str(), nullptr, 10);
        // The index future's rows are its day's slots from the evening's
        // open: the first and every fourth, 211 points a full day.
        const bool kept =
            kind == SandboxTimeShare::Day::IndexFuture
                ? i == 0 || (i + 1) % 4 == 0
                : sandboxHistoryFiveDayPoint(kind, sandboxHistoryMinuteOfRow(row.klinedatetime()));
        if (i != rows.size() - 1 && !kept)
            continue;
        HqMinuteLineDataVO *point = day->add_data();
        *point = row;
        point->set_volume(std::to_string(volume));
        point->set_turnover(std::to_string(turnover));
        volume = 0;
        turnover = 0;
    }
}

std::string sandboxHistoryPriceString(const SandboxSecurity &security, qint64 price)
{
    return SandboxMarket::priceText(price, security.decimals).toStdString();
}

// floatShares: what the client works a bar's turnover rate from.
template <class Row>
void sandboxHistoryFillBarRow(Row *row, const SandboxSecurity &security,
                              const SandboxChartHistory::Bar &bar, qint64 floatShares)
{
    row->set_open(sandboxHistoryPriceString(security, bar.open));
    row->set_high(sandboxHistoryPriceString(security, bar.high));
    row->set_low(sandboxHistoryPriceString(security, bar.low));
    row->set_close(sandboxHistoryPriceString(security, bar.close));
    row->set_preclose(sandboxHistoryPriceString(security, bar.preClose));
    row->set_volume(std::to_string(bar.volume));
    row->set_turnover(std::to_string(std::llround(bar.turnover)));
    row->set_timestamp(std::to_string(bar.timestamp));
    if (floatShares > 0)
        row->set_floatshare(std::to_string(floatShares));
}

// The float of a company, else its shares in issue (0 for none).
qint64 sandboxHistoryFloatShares(const SandboxMarket &market, const SandboxSecurity &security)
{
    const std::optional<SandboxMarket::Fundamentals> f = market.fundamentals(security.securityCode);
    return f && f->floatShares > 0 ? f->floatShares : security.totalShares;
}

// Sets the string fields of a detail record that it has by name.
void sandboxHistorySetField(google::protobuf::Message *record, const char *name, const std::string &value)
{
    const google::protobuf::FieldDescriptor *field = record->GetDescriptor()->FindFieldByName(name);
    if (field && field->type() == google::protobuf::FieldDescriptor::TYPE_STRING && !field->is_repeated())
        record->GetReflection()->SetString(record, field, value);
}

void sandboxHistoryFillDetail(google::protobuf::Message *record, const SandboxSecurity &security, const SandboxMarket &market)
{
    const std::optional<SandboxQuote> q = market.quote(security.securityCode);
    if (!q)
        return;
    const qint64 change = q->last - q->preClose;
    const double percent = q->preClose ? double(change) * 100.0 / double(q->preClose) : 0;
    sandboxHistorySetField(record, "securityCode", security.securityCode.toStdString());
    sandboxHistorySetField(record, "name", security.name.toStdString());
    sandboxHistorySetField(record, "securityName", security.name.toStdString());
    sandboxHistorySetField(record, "dataType", security.dataType.toStdString());
    sandboxHistorySetField(record, "exchange", security.exchange.toStdString());
    sandboxHistorySetField(record, "lotSize", std::to_string(security.lotSize));
    sandboxHistorySetField(record, "openPrice", sandboxHistoryPriceString(security, q->open));
    sandboxHistorySetField(record, "lastPrice", sandboxHistoryPriceString(security, q->last));
    sandboxHistorySetField(record, "highPrice", sandboxHistoryPriceString(security, q->high));
    sandboxHistorySetField(record, "lowPrice", sandboxHistoryPriceString(security, q->low));
    sandboxHistorySetField(record, "preClosePrice", sandboxHistoryPriceString(security, q->preClose));
    sandboxHistorySetField(record, "highAndLow", sandboxHistoryPriceString(security, change));
    sandboxHistorySetField(record, "highAndLowLimited", QString::number(percent, 'f', 2).toStdString());
    sandboxHistorySetField(record, "volume", std::to_string(q->volume));
    sandboxHistorySetField(record, "turnOver", std::to_string(std::llround(q->turnover)));
    sandboxHistorySetField(record, "tradeStatusCode", "0");
    if (security.totalShares > 0)
        sandboxHistorySetField(record, "totShr", std::to_string(security.totalShares));
    if (const std::optional<double> rate = market.turnoverRate(security.securityCode, q->volume))
        sandboxHistorySetField(record, "turnOverRatio",
                               QString::number(*rate, 'f', 2).append(u'%').toStdString());
}

void sandboxHistoryRefuse(PBResponse *response, const char *message)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg(message);
}

int sandboxHistoryNumberOf(const std::string &text, int fallback)
{
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

SandboxChartHistory *SandboxChartHistory::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxMarketClock::of(broker);
    auto *history = broker->findChild<SandboxChartHistory *>(QString(), Qt::FindDirectChildrenOnly);
    if (!history) {
        history = new SandboxChartHistory(broker);
        history->installHandlers();
    }
    // A restarted broker has a new HTTP server.
    history->installHttpRoutes();
    return history;
}

SandboxChartHistory::SandboxChartHistory(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

QDate SandboxChartHistory::tradeDate(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    // The intraday chart's day, so today's bar and minutes are of one session.
    return SandboxTimeShare::tradeDate(sandboxHistoryHistoryDayKind(security), msecsSinceEpoch);
}

QDate SandboxChartHistory::lastHistoryDay(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    return sandboxHistoryPreviousTradingDay(security, tradeDate(security, msecsSinceEpoch));
}

namespace {

// What the period figures read of the past, kept per security: every list
// builds every stock's row on each refresh, and the past only moves when a
// day begins or a session is finished.
struct SandboxHistoryPeriodKey
{
    qint64 previousClose = 0;
    QDate tradeDay;
    qsizetype finished = 0;
    qint64 finishedClose = 0;

    bool operator==(const SandboxHistoryPeriodKey &) const = default;
};

// The reference close of each period and the runs up and down to the
// newest day bar.
struct SandboxHistoryPast
{
    std::array<qint64, 6> closes{};
    int upDays = 0;
    int downDays = 0;
    double averageVolume = 0; // of the last three days, as their day bars trade
};

struct SandboxHistoryPeriodCache
{
    QMutex mutex;
    QHash<QString, std::pair<SandboxHistoryPeriodKey, SandboxHistoryPast>> kept;
};

// A year and some weeks of trading days: the year's and the year to date's
// references are in them.
constexpr int kSandboxHistoryPeriodDays = 280;

SandboxHistoryPast sandboxHistoryPast(const SandboxMarket &market, const SandboxSecurity &security,
                                      qint64 msecs, const QList<SandboxMarket::Session> &finished,
                                      const QDate &today)
{
    const SandboxHistorySeeded seeded = sandboxHistorySeededCloses(
        security, msecs, finished, std::max(1, kSandboxHistoryPeriodDays - int(finished.size())));
    QList<QDate> days = seeded.days;
    QList<qint64> closes = seeded.closes;
    for (const SandboxMarket::Session &session : finished) {
        days.append(session.day);
        closes.append(session.quote.last);
    }
    SandboxHistoryPast past;
    // The sessions the market traded keep their volumes; the drawn days
    // trade as their day bars do.
    const SandboxMarket::StepSize meanDay = SandboxDayTape::meanDay(market, security);
    const qsizetype drawn = seeded.days.size();
    int counted = 0;
    for (qsizetype i = days.size() - 1; i > 0 && counted < 3; --i, ++counted)
        past.averageVolume +=
            i >= drawn ? double(finished.at(i - drawn).quote.volume)
                       : double(sandboxHistoryDayVolume(
                             security, meanDay,
                             sandboxHistoryDaySpread(security, days[i], closes[i - 1], closes[i])));
    if (counted > 0)
        past.averageVolume /= counted;
    const std::array<QDate, 6> since = {today.addDays(-7),   today.addMonths(-1),
                                        today.addMonths(-3), today.addMonths(-6),
                                        today.addYears(-1),  QDate(today.year() - 1, 12, 31)};
    for (size_t k = 0; k < since.size(); ++k) {
        // The newest day on or before; the days go oldest first.
        const auto after = std::upper_bound(days.cbegin(), days.cend(), since[k]);
        past.closes[k] = closes[std::max<qsizetype>(after - days.cbegin() - 1, 0)];
    }
    const auto run = [&closes](auto moved) {
        int count = 0;
        for (qsizetype i = closes.size() - 1; i > 0 && moved(closes[i], closes[i - 1]); --i)
            ++count;
        return count;
    };
    past.upDays = run(std::greater<qint64>());
    past.downDays = run(std::less<qint64>());
    return past;
}

} // namespace

SandboxChartHistory::PeriodFigures
SandboxChartHistory::periodFigures(const SandboxMarket &market, const SandboxSecurity &security,
                                   qint64 msecsSinceEpoch)
{
    const QDate today = tradeDate(security, msecsSinceEpoch);
    const QList<SandboxMarket::Session> finished = sandboxHistoryFinishedTo(
        &market, security, sandboxHistoryPreviousTradingDay(security, today));
    const SandboxHistoryPeriodKey key{security.previousClose, today, finished.size(),
                                      finished.isEmpty() ? 0 : finished.constLast().quote.last};
    static SandboxHistoryPeriodCache cache;
    SandboxHistoryPast past;
    bool found = false;
    {
        const QMutexLocker lock(&cache.mutex);
        const auto kept = cache.kept.constFind(security.securityCode);
        found = kept != cache.kept.cend() && kept->first == key;
        if (found)
            past = kept->second;
    }
    if (!found) {
        past = sandboxHistoryPast(market, security, msecsSinceEpoch, finished, today);
        const QMutexLocker lock(&cache.mutex);
        if (cache.kept.size() >= 16384)
            cache.kept.clear();
        cache.kept.insert(security.securityCode, {key, past});
    }
    PeriodFigures figures;
    const std::optional<SandboxQuote> q = market.quote(security.securityCode);
    const qint64 newest = finished.isEmpty() ? std::max<qint64>(security.previousClose, 1)
                                             : finished.constLast().quote.last;
    const qint64 last = q && q->last > 0 ? q->last : newest;
    for (size_t k = 0; k < past.closes.size(); ++k)
        figures.changes[k] =
            past.closes[k] > 0 ? double(last - past.closes[k]) * 100.0 / double(past.closes[k]) : 0;
    figures.upDays = past.upDays;
    figures.downDays = past.downDays;
    figures.averageVolume = past.averageVolume;
    // Today is a bar of its own once its session has begun.
    const bool begun =
        q && q->open > 0 &&
        SandboxTimeShare::begun(sandboxHistoryHistoryDayKind(security), msecsSinceEpoch);
    if (begun) {
        const qint64 before = q->preClose > 0 ? q->preClose : newest;
        figures.upDays = last > before ? past.upDays + 1 : 0;
        figures.downDays = last < before ? past.downDays + 1 : 0;
    }
    return figures;
}

qint64 SandboxChartHistory::dividend(const SandboxSecurity &security, qint64 msecsSinceEpoch,
                                     const SandboxMarket *market)
{
    if (!sandboxHistoryPaysDividend(security))
        return 0;
    const QList<Bar> days = sandboxHistoryForwardDays(
        security, msecsSinceEpoch, sandboxHistoryFinished(market, security, msecsSinceEpoch));
    return sandboxHistoryDividendOn(security, days[days.size() - kExDividendAgo - 1].close);
}

QDate SandboxChartHistory::exDividendDay(const SandboxSecurity &security, qint64 msecsSinceEpoch)
{
    QDate day = lastHistoryDay(security, msecsSinceEpoch);
    for (int i = 1; i < kExDividendAgo; ++i)
        day = sandboxHistoryPreviousTradingDay(security, day);
    return day;
}

QList<SandboxChartHistory::Bar> SandboxChartHistory::bars(const SandboxSecurity &security, int type, int fqType,
                                                          qint64 msecsSinceEpoch)
{
    const bool folded = type == 3 || type == 4;
    const QList<Bar> days =
        sandboxHistoryAdjustedDays(nullptr, security, fqType, msecsSinceEpoch, folded);
    return folded ? sandboxHistoryFoldBars(days, type) : days;
}

QList<SandboxChartHistory::Bar> SandboxChartHistory::bars(const SandboxMarket &market,
                                                          const SandboxSecurity &security, int type,
                                                          int fqType, qint64 msecsSinceEpoch)
{
    const bool folded = type == 3 || type == 4;
    const QList<Bar> days =
        sandboxHistoryAdjustedDays(&market, security, fqType, msecsSinceEpoch, folded);
    return folded ? sandboxHistoryFoldBars(days, type) : days;
}

namespace {

// The bar each minute of a day falls in, by its place in the day: the
// opening minute (New York has none of its own) joins the first bar of the
// morning, and a session after a break starts bars of its own. One-minute
// bars are the minutes themselves.
// Hong Kong's two-hour bars end where the client's live bars end them: a
// stock's at 11:30, at 13:30 over the lunch, at 15:30 and at 16:00, the
// index future's day session's at 11:15, 13:15, 15:15 and 16:30 (a half
// day's last over the lunch too). Other bars end with their last minute.
std::optional<int> sandboxHistoryTwoHourEnd(SandboxTimeShare::Day kind, int period, int minute)
{
    static constexpr std::array<int, 4> kStockEnds = {11 * 60 + 30, 13 * 60 + 30, 15 * 60 + 30,
                                                      16 * 60};
    static constexpr std::array<int, 4> kFutureEnds = {11 * 60 + 15, 13 * 60 + 15, 15 * 60 + 15,
                                                       16 * 60 + 30};
    if (period != 120)
        return std::nullopt;
    const std::array<int, 4> *ends = nullptr;
    if (kind == SandboxTimeShare::Day::HongKong)
        ends = &kStockEnds;
    else if (kind == SandboxTimeShare::Day::IndexFuture && minute > 60) // not its evening, to 01:00
        ends = &kFutureEnds;
    else
        return std::nullopt;
    for (const int end : *ends)
        if (minute <= end)
            return end;
    return ends->back();
}

QList<int> sandboxHistoryBarKeys(const QList<int> &minutes, SandboxTimeShare::Day kind, int period)
{
    QList<int> keys;
    if (period == 1) {
        keys.resize(minutes.size());
        std::iota(keys.begin(), keys.end(), 0);
        return keys;
    }
    keys.reserve(minutes.size());
    int sessionStart = 0;
    for (int k = 0; k < minutes.size(); ++k) {
        if (k > 0 && minutes[k] - minutes[k - 1] > 1)
            sessionStart = k;
        const int j = k - sessionStart;
        // New York's and the index future's minutes are named by their end.
        const bool openingMinute =
            kind != SandboxTimeShare::Day::US && kind != SandboxTimeShare::Day::IndexFuture;
        const std::optional<int> end = sandboxHistoryTwoHourEnd(kind, period, minutes[k]);
        keys.append(end                 ? *end
                    : sessionStart == 0 ? (openingMinute ? std::max(j - 1, 0) : j) / period
                                        : sessionStart * 1000 + j / period);
    }
    return keys;
}

// Minutes of one day into its bars, appended to out.
void sandboxHistoryAppendDayBars(QList<SandboxChartHistory::Bar> &out,
                                 const QList<SandboxHistoryMinute> &minutes, const QList<int> &keys,
                                 const QDate &day, qint64 preClose, SandboxTimeShare::Day kind,
                                 int period)
{
    qint64 previous = preClose;
    int group = -1;
    // The minutes hold one price each: a bar opens where the one before it
    // closed, as trading goes on from there, so a 1-minute bar is a candle
    // and not a dash. The day's first trade opens at its own price (after an
    // index future's untraded evening too).
    bool traded = false;
    for (int k = 0; k < minutes.size(); ++k) {
        const SandboxHistoryMinute &m = minutes[k];
        if (k == 0 || keys[k] != group) {
            SandboxChartHistory::Bar bar;
            bar.day = day;
            bar.open = traded ? previous : m.price;
            bar.high = bar.low = bar.open;
            bar.close = m.price;
            bar.preClose = previous;
            out.append(bar);
            group = keys[k];
        }
        traded = traded || m.volume > 0;
        SandboxChartHistory::Bar &bar = out.last();
        bar.high = std::max({bar.high, m.price, m.high > 0 ? m.high : m.price});
        bar.low = std::min({bar.low, m.price, m.low > 0 ? m.low : m.price});
        bar.close = m.price;
        bar.volume += m.volume;
        bar.turnover += m.amount;
        bar.minute = sandboxHistoryTwoHourEnd(kind, period, m.minute).value_or(m.minute);
        bar.timestamp = SandboxTimeShare::minuteMoment(kind, day, bar.minute);
        previous = bar.close;
    }
}

// The minute bars of the given days of a history (oldest first).
QList<SandboxChartHistory::Bar> sandboxHistoryMinuteBarsOf(const SandboxSecurity &security, int type,
                                                           const QList<SandboxChartHistory::Bar> &days, int dayOffset,
                                                           int dayLimit)
{
    using Bar = SandboxChartHistory::Bar;
    constexpr int kMinuteDays = SandboxChartHistory::kMinuteDays;
    const int n = int(days.size());
    const int end = n - std::clamp(dayOffset, 0, kMinuteDays);
    const int start = std::max(n - kMinuteDays, end - std::max(dayLimit, 0));
    const int period = sandboxHistoryMinutesPerBar(type);
    const SandboxTimeShare::Day kind = sandboxHistoryMinuteDayKind(security);
    QList<Bar> out;
    for (int d = start; d < end; ++d) {
        const QList<SandboxHistoryMinute> minutes = sandboxHistoryDayMinutes(security, kind, days[d]);
        QList<int> at;
        at.reserve(minutes.size());
        for (const SandboxHistoryMinute &m : minutes)
            at.append(m.minute);
        sandboxHistoryAppendDayBars(out, minutes, sandboxHistoryBarKeys(at, kind, period),
                                    days[d].day, days[d].preClose, kind, period);
    }
    return out;
}

// Today's minute bars so far, from the minutes of the intraday answer (the
// day tape's where it runs), after the history's newest day; the bar in
// progress is stamped with its period's end. None before the open or where
// the intraday day differs from the history's (the grey market).
QList<SandboxChartHistory::Bar> sandboxHistoryTodayMinuteBars(const SandboxMarket &market,
                                                              const SandboxSecurity &security, int type,
                                                              const SandboxChartHistory::Bar &newestDay,
                                                              qint64 msecsSinceEpoch, const SandboxDayTape *tape)
{
    using Bar = SandboxChartHistory::Bar;
    const SandboxTimeShare::Day kind = sandboxHistoryMinuteDayKind(security);
    // Only where the intraday chart's day is the history's own kind of day.
    if (type < 5 || type > 10 || SandboxTimeShare::dayOf(market, security.securityCode) != kind ||
        !SandboxTimeShare::begun(kind, msecsSinceEpoch))
        return {};
    const QDate day = SandboxTimeShare::tradeDate(kind, msecsSinceEpoch);
    if (newestDay.day >= day)
        return {};
    const std::optional<HqMinuteLineDataResponse> intraday =
        SandboxTimeShare::minutes(market, security.securityCode, msecsSinceEpoch, false, QStringLiteral("1"), tape);
    if (!intraday || intraday->data_size() == 0)
        return {};

    // Bars are keyed over the whole session's slots (to an early close), so
    // the bar in progress ends where its period ends, as the server stamps it.
    const int period = sandboxHistoryMinutesPerBar(type);
    QList<int> schedule;
    for (int k = 0; k < SandboxTimeShare::slotCount(kind, day); ++k)
        schedule.append(SandboxTimeShare::slotMinute(kind, k, QStringLiteral("1")));
    const QList<int> scheduleKeys = sandboxHistoryBarKeys(schedule, kind, period);
    QHash<int, int> keyOfMinute;
    QHash<int, int> endOfKey;
    for (int k = 0; k < schedule.size(); ++k) {
        keyOfMinute.insert(schedule[k], scheduleKeys[k]);
        endOfKey.insert(scheduleKeys[k], schedule[k]);
    }

    QList<SandboxHistoryMinute> minutes;
    QList<int> keys;
    for (const SandboxMinute &row : SandboxTimeShare::rows(*intraday)) {
        const int minute = SandboxTimeShare::dayMinute(kind, row.minuteOfDay);
        const auto key = keyOfMinute.constFind(minute);
        if (key == keyOfMinute.cend())
            continue;
        minutes.append({minute, row.price, row.volume, row.amount});
        keys.append(*key);
    }
    if (minutes.isEmpty())
        return {};
    // A bar reaches the extremes its minutes' trades reached, as the ticks
    // and the day's high and low tell them: the minutes hold one price each.
    if (tape && tape->hasTape(security.securityCode) &&
        tape->tradeDate(security.securityCode) == day &&
        kind != SandboxTimeShare::Day::IndexFuture) {
        QHash<int, std::pair<qint64, qint64>> extremes;
        for (const SandboxMinute &m : tape->minutes(security.securityCode))
            if (m.volume > 0)
                extremes.insert(SandboxTimeShare::dayMinute(kind, m.minuteOfDay), {m.high, m.low});
        for (SandboxHistoryMinute &m : minutes) {
            const auto found = extremes.constFind(m.minute);
            if (found != extremes.cend())
                std::tie(m.high, m.low) = *found;
        }
    }
    // The minutes hold their last price only: the day's first trade opens
    // its bar at the day's open, as today's day bar has it (not the index
    // future's, whose open is its day session's, not the evening's before).
    qint64 open = 0;
    if (kind != SandboxTimeShare::Day::IndexFuture) {
        if (const std::optional<SandboxQuote> q = market.quote(security.securityCode))
            open = q->open;
        if (tape && tape->tradeDate(security.securityCode) == day)
            if (const std::optional<SandboxDayTotals> totals = tape->totals(security.securityCode))
                open = totals->open;
    }
    // Today's prices are the quote's: a backward adjustment scales them to
    // the series before them, as the day bar of today. The intraday answer
    // says which close they follow (the index future's evening follows the
    // day that closed at 16:30, not the quote's).
    const qint64 rawPreClose = std::max<qint64>(
        std::llround(QString::fromStdString(intraday->precloseprice()).toDouble() * 1000.0), 1);
    const qint64 adjustedPreClose = newestDay.close;
    if (adjustedPreClose != rawPreClose) {
        const auto scaled = [&](qint64 price) {
            return price > 0 ? sandboxHistoryOnGrid(
                                   security,
                                   qint64(std::llround(double(price) * double(adjustedPreClose) /
                                                       double(rawPreClose))))
                             : price;
        };
        for (SandboxHistoryMinute &m : minutes) {
            m.price = scaled(m.price);
            m.high = scaled(m.high);
            m.low = scaled(m.low);
        }
        open = scaled(open);
    }
    QList<Bar> out;
    sandboxHistoryAppendDayBars(out, minutes, keys, day, adjustedPreClose, kind, period);
    const auto firstTraded =
        std::find_if(out.begin(), out.end(), [](const Bar &bar) { return bar.volume > 0; });
    if (open > 0 && firstTraded != out.end()) {
        firstTraded->open = open;
        firstTraded->high = std::max(firstTraded->high, open);
        firstTraded->low = std::min(firstTraded->low, open);
    }
    Bar &last = out.last();
    if (!sandboxHistoryTwoHourEnd(kind, period, last.minute))
        last.minute = endOfKey.value(keys.last(), last.minute);
    last.timestamp = SandboxTimeShare::minuteMoment(kind, day, last.minute);
    return out;
}

} // namespace

QList<SandboxChartHistory::Bar> SandboxChartHistory::minuteBars(const SandboxMarket &market,
                                                                const SandboxSecurity &security,
                                                                int type, int fqType,
                                                                qint64 msecsSinceEpoch,
                                                                int dayOffset, int dayLimit)
{
    return sandboxHistoryMinuteBarsOf(
        security, type, sandboxHistoryAdjustedDays(&market, security, fqType, msecsSinceEpoch),
        dayOffset, dayLimit);
}

namespace {

// Today's day bar once the session has begun and traded: the day tape's
// totals where it tapes the security's day, else the market's quote, in the
// prices of the series before it (a backward adjustment scales it too).
std::optional<SandboxChartHistory::Bar> sandboxHistoryToday(const SandboxMarket &market,
                                                            const SandboxSecurity &security,
                                                            const SandboxChartHistory::Bar &before,
                                                            qint64 msecs,
                                                            const SandboxDayTape *tape)
{
    if (!SandboxTimeShare::begun(sandboxHistoryHistoryDayKind(security), msecs))
        return std::nullopt;
    const std::optional<SandboxQuote> q = market.quote(security.securityCode);
    if (!q || q->last <= 0)
        return std::nullopt;
    SandboxChartHistory::Bar bar;
    bar.day = SandboxChartHistory::tradeDate(security, msecs);
    SandboxDayTotals day{q->open, q->high, q->low, q->last, q->volume, q->turnover, 0};
    if (tape && tape->tradeDate(security.securityCode) == bar.day)
        day = tape->totals(security.securityCode).value_or(day);
    // No bar for a day that has not traded yet.
    if (day.open <= 0)
        return std::nullopt;
    bar.close = day.last;
    bar.open = day.open;
    bar.high = std::max({day.high, bar.open, bar.close});
    bar.low = std::min({day.low > 0 ? day.low : bar.close, bar.open, bar.close});
    const qint64 rawPreClose = std::max<qint64>(q->preClose, 1);
    if (before.close != rawPreClose)
        sandboxHistoryScaleBar(bar, security, before.close, rawPreClose);
    bar.preClose = before.close;
    bar.volume = day.volume;
    bar.turnover = day.amount;
    bar.timestamp = sandboxHistoryCloseStamp(security, bar.day, sandboxHistoryZone(security));
    return bar;
}

// The index future's evening opens its next day at 17:15, while the market
// still holds the day that closed at 16:30: from then to midnight that day
// is a past one, after the history's.
void sandboxHistoryWithClosedFutureDay(const SandboxMarket &market, const SandboxSecurity &security,
                                       QList<SandboxChartHistory::Bar> &days,
                                       qint64 msecsSinceEpoch, const SandboxDayTape *tape)
{
    if (!SandboxMarket::isFuture(security) || days.isEmpty() ||
        !SandboxTimeShare::futureEveningBeforeItsDay(msecsSinceEpoch))
        return;
    if (const std::optional<SandboxChartHistory::Bar> closed =
            sandboxHistoryToday(market, security, days.last(), msecsSinceEpoch, tape))
        days.append(*closed);
}

// A minute bar's "yyyy-MM-dd HH:mm": its moment on its market's clock.
QString sandboxHistoryMinuteDate(const SandboxSecurity &security,
                                 const SandboxChartHistory::Bar &bar)
{
    return QDateTime::fromMSecsSinceEpoch(bar.timestamp, sandboxHistoryZone(security))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

std::optional<HqHistoryQueryKlineResponse>
SandboxChartHistory::kline(const SandboxMarket &market, const QString &code, int type, int fqType,
                           int offset, int limit, qint64 msecsSinceEpoch,
                           const SandboxDayTape *tape)
{
    const SandboxSecurity *security = market.security(code);
    if (!security || type < 2 || type > 4)
        return std::nullopt;
    const bool folded = type == 3 || type == 4;
    QList<Bar> all;
    std::optional<Bar> today;
    if (folded) {
        const std::shared_ptr<const SandboxHistoryFolded> history =
            sandboxHistoryFoldedDays(market, *security, type, fqType, msecsSinceEpoch);
        today = sandboxHistoryToday(market, *security, history->newestDay, msecsSinceEpoch, tape);
        all = history->bars;
        if (today)
            sandboxHistoryFoldDay(all, *today, type);
    } else {
        all = sandboxHistoryAdjustedDays(&market, *security, fqType, msecsSinceEpoch);
        today = sandboxHistoryToday(market, *security, all.last(), msecsSinceEpoch, tape);
        if (today)
            all.append(*today);
    }
    const int end = int(all.size()) - std::clamp(offset, 0, int(all.size()));
    const int start = std::max(0, end - std::max(limit, 0));
    HqHistoryQueryKlineResponse answer;
    const auto floatShares = sandboxHistoryFloatShares(market, *security);
    for (int i = start; i < end; ++i) {
        HqKlineDataVo *row = answer.add_data();
        row->set_klinedate(all[i].day.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        sandboxHistoryFillBarRow(row, *security, all[i], floatShares);
        // The week or month of today: what it held before today, which the
        // client adds today's quotes to.
        if (today && i == all.size() - 1 && type != 2) {
            row->set_volumenotcurrent(std::to_string(all[i].volume - today->volume));
            row->set_turnovernotcurrent(std::to_string(std::llround(all[i].turnover - today->turnover)));
        }
    }
    return answer;
}

qint64 SandboxChartHistory::foldedBuilds()
{
    SandboxHistoryFoldCache &cache = sandboxHistoryFoldCache();
    const QMutexLocker lock(&cache.mutex);
    return cache.builds;
}

std::optional<HqHistoryQueryMinuteResponse> SandboxChartHistory::minuteKline(const SandboxMarket &market,
                                                                             const QString &code, int type,
                                                                             int fqType, int offset, int limit,
                                                                             qint64 msecsSinceEpoch,
                                                                             const SandboxDayTape *tape)
{
    const SandboxSecurity *security = market.security(code);
    if (!security || type < 5 || type > 10)
        return std::nullopt;
    QList<Bar> days = sandboxHistoryAdjustedDays(&market, *security, fqType, msecsSinceEpoch);
    sandboxHistoryWithClosedFutureDay(market, *security, days, msecsSinceEpoch, tape);
    QList<Bar> bars = sandboxHistoryMinuteBarsOf(*security, type, days, offset, limit);
    // The first page ends with today's bars so far.
    if (offset <= 0 && limit > 0 && !days.isEmpty())
        bars.append(sandboxHistoryTodayMinuteBars(market, *security, type, days.last(), msecsSinceEpoch, tape));
    HqHistoryQueryMinuteResponse answer;
    const auto floatShares = sandboxHistoryFloatShares(market, *security);
    for (const Bar &bar : std::as_const(bars)) {
        HqMinuteDataVo *row = answer.add_data();
        row->set_minutedate(sandboxHistoryMinuteDate(*security, bar).toStdString());
        sandboxHistoryFillBarRow(row, *security, bar, floatShares);
    }
    return answer;
}

std::optional<HqFiveDayDataResponse> SandboxChartHistory::fiveDay(const SandboxMarket &market, const QString &code,
                                                                  qint64 msecsSinceEpoch, const SandboxDayTape *tape)
{
    const SandboxSecurity *security = market.security(code);
    if (!security)
        return std::nullopt;
    const std::optional<HqMinuteLineDataResponse> today =
        SandboxTimeShare::minutes(market, code, msecsSinceEpoch, false, QStringLiteral("1"), tape);
    if (!today)
        return std::nullopt;
    QList<Bar> days = sandboxHistoryAdjustedDays(&market, *security, 0, msecsSinceEpoch);
    // The index future's past days run from their evenings before, as its
    // day today does.
    const SandboxTimeShare::Day kind = sandboxHistoryMinuteDayKind(*security);
    const qsizetype past = days.size();
    sandboxHistoryWithClosedFutureDay(market, *security, days, msecsSinceEpoch, tape);
    // Once its evening has opened the next day, the current day is the future's own.
    const QDate currentDay = days.size() > past ? SandboxTimeShare::tradeDate(kind, msecsSinceEpoch)
                                                : tradeDate(*security, msecsSinceEpoch);
    HqFiveDayDataResponse answer;
    for (int d = int(days.size()) - 4; d < days.size(); ++d) {
        HqFiveDayDataVO *day = answer.add_data();
        day->set_date(days[d].day.toString(QStringLiteral("yyyyMMdd")).toStdString());
        day->set_zsj(sandboxHistoryPriceString(*security, days[d].preClose));
        for (const SandboxHistoryMinute &m : sandboxHistoryDayMinutes(*security, kind, days[d])) {
            HqMinuteLineDataVO *row = day->add_data();
            row->set_klinedatetime(sandboxHistoryHhmm(m.minute).toStdString());
            row->set_price(sandboxHistoryPriceString(*security, m.price));
            row->set_volume(std::to_string(m.volume));
            row->set_turnover(std::to_string(std::llround(m.amount)));
            row->set_timestamp(
                std::to_string(SandboxTimeShare::minuteMoment(kind, days[d].day, m.minute)));
        }
        sandboxHistoryFiveDayPoints(kind, day);
    }
    HqFiveDayDataVO *current = answer.add_data();
    current->set_date(currentDay.toString(QStringLiteral("yyyyMMdd")).toStdString());
    current->set_zsj(today->precloseprice());
    *current->mutable_data() = today->data();
    sandboxHistoryFiveDayPoints(kind, current);
    return answer;
}

void SandboxChartHistory::installHandlers()
{
    QPointer<SandboxBroker> broker = m_broker;
    auto now = [broker] { return SandboxMarketClock::of(broker.data())->currentMSecsSinceEpoch(); };

    m_broker->setRequestHandler(
        SandboxChannel::Quote, kKlineRequest,
        [broker, now](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqHistoryQueryKlineRequest query;
            if (!broker || !request.payload().UnpackTo(&query))
                return sandboxHistoryRefuse(response, "参数错误");
            const auto answer = kline(
                broker->market(), QString::fromStdString(query.securitycode()),
                sandboxHistoryNumberOf(query.type(), 2), sandboxHistoryNumberOf(query.fqtype(), 0),
                sandboxHistoryNumberOf(query.offset(), 0), sandboxHistoryNumberOf(query.limit(), 0),
                now(), SandboxDayTape::of(broker.data()));
            if (!answer)
                return sandboxHistoryRefuse(response, "证券代码不存在");
            SandboxBroker::answerOk(response, kKlineResponse, *answer);
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kMinuteRequest,
        [broker, now](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqHistoryQueryMinuteRequest query;
            if (!broker || !request.payload().UnpackTo(&query))
                return sandboxHistoryRefuse(response, "参数错误");
            const auto answer = minuteKline(broker->market(), QString::fromStdString(query.securitycode()),
                                            sandboxHistoryNumberOf(query.type(), 5), sandboxHistoryNumberOf(query.fqtype(), 0),
                                            sandboxHistoryNumberOf(query.offset(), 0), sandboxHistoryNumberOf(query.limit(), 0), now(),
                                            SandboxDayTape::of(broker.data()));
            if (!answer)
                return sandboxHistoryRefuse(response, "证券代码不存在");
            SandboxBroker::answerOk(response, kMinuteResponse, *answer);
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kFiveDayRequest,
        [broker, now](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqRealTimeQueryFiveDayRequest query;
            if (!broker || !request.payload().UnpackTo(&query))
                return sandboxHistoryRefuse(response, "参数错误");
            const auto answer = fiveDay(broker->market(), QString::fromStdString(query.securitycode()), now(),
                                        SandboxDayTape::of(broker.data()));
            if (!answer)
                return sandboxHistoryRefuse(response, "证券代码不存在");
            SandboxBroker::answerOk(response, kFiveDayResponse, *answer);
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kGreyMinuteRequest,
        [broker, now](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqRealTimeQueryMinuteTimeRequestV2 query;
            if (!broker || !request.payload().UnpackTo(&query))
                return sandboxHistoryRefuse(response, "参数错误");
            const QString code = QString::fromStdString(query.securitycode());
            const auto *shares = broker->findChild<SandboxTimeShare *>(QString(), Qt::FindDirectChildrenOnly);
            const std::optional<HqMinuteLineDataResponse> answer =
                code == QLatin1String(SandboxTimeShare::kGreyMarketCode)
                    ? SandboxTimeShare::minutes(broker->market(), code, now(), false,
                                                shares ? shares->greyMarketTradeDateStatus() : QStringLiteral("1"))
                    : std::nullopt;
            if (!answer)
                return sandboxHistoryRefuse(response, "证券代码不存在");
            SandboxBroker::answerOk(response, kGreyMinuteResponse, *answer);
        });

    auto detail = [broker](auto query, auto answer, qint32 responseType) {
        return [broker, responseType](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            decltype(query) q;
            if (!broker || !request.payload().UnpackTo(&q))
                return sandboxHistoryRefuse(response, "参数错误");
            const SandboxSecurity *security = broker->market().security(QString::fromStdString(q.securitycode()));
            if (!security)
                return sandboxHistoryRefuse(response, "证券代码不存在");
            decltype(answer) a;
            sandboxHistoryFillDetail(a.mutable_data(), *security, broker->market());
            // A warrant's or CBBC's terms, as the page reads them.
            if (const SandboxWarrants::Terms *terms =
                    SandboxWarrants::terms(security->securityCode))
                SandboxWarrants::fillDetail(
                    a.mutable_data(), broker->market(), *terms,
                    SandboxMarketClock::of(broker.data())->currentMSecsSinceEpoch());
            SandboxBroker::answerOk(response, responseType, a);
        };
    };
    m_broker->setRequestHandler(SandboxChannel::Quote, kIndexDetailRequest,
                                detail(HqRealTimeQueryByIndexCodeRequest(), HqIndexDataResponse(),
                                       kIndexDetailResponse));
    m_broker->setRequestHandler(SandboxChannel::Quote, kDetailRequest,
                                detail(HqRealTimeQueryDetailBySecurityCodeRequest(), HqDetailDataResponse(),
                                       kDetailResponse));
    m_broker->setRequestHandler(SandboxChannel::Quote, kWarrantDetailRequest,
                                detail(HqRealTimeQueryWarrantDetailRequest(), HqWarrantDetailDataResponse(),
                                       kWarrantDetailResponse));

    m_broker->setRequestHandler(
        SandboxChannel::Quote, kTotalSharesRequest,
        [broker](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqBasicDataQueryTotShrRequest query;
            if (!broker || !request.payload().UnpackTo(&query))
                return sandboxHistoryRefuse(response, "参数错误");
            // The first of the listed codes.
            const QString code = QString::fromStdString(query.securitycodes()).section(QLatin1Char(','), 0, 0).trimmed();
            const SandboxSecurity *security = broker->market().security(code);
            if (!security)
                return sandboxHistoryRefuse(response, "证券代码不存在");
            HqBasicDataQueryTotShrResponse answer;
            answer.mutable_data()->set_totshr(std::to_string(security->totalShares));
            SandboxBroker::answerOk(response, kTotalSharesResponse, answer);
        });
}

void SandboxChartHistory::installHttpRoutes()
{
    SandboxHttpServer *server = m_broker->httpServer();
    if (!server)
        return;
    QPointer<SandboxBroker> broker = m_broker;
    auto route = [broker](const SandboxHttpRequest &request) -> SandboxHttpAnswer {
        if (!broker)
            return SandboxHttpAnswer::error(QStringLiteral("9999"), QStringLiteral("服务不可用"));
        const QJsonObject buzz = request.buzzObject();
        const QString code = buzz.value(QStringLiteral("securityCode")).toString();
        auto number = [&](const char *key, int fallback) {
            bool ok = false;
            const int value = buzz.value(QLatin1String(key)).toString().toInt(&ok);
            return ok ? value : fallback;
        };
        const qint64 now = SandboxMarketClock::of(broker.data())->currentMSecsSinceEpoch();
        const QString &path = request.path;
        if (path.startsWith(QLatin1String("/hq/queryMACD")) || path.startsWith(QLatin1String("/hq/queryKDJ"))
            || path.startsWith(QLatin1String("/hq/queryRSI")))
            return SandboxHttpAnswer::ok(QJsonObject{
                {QStringLiteral("data"), QJsonObject{{QStringLiteral("securityCode"), code},
                                                     {QStringLiteral("dataArray"), QJsonArray()}}}});
        std::optional<std::string> json;
        auto toJson = [&](const auto &answer) {
            std::string out;
            if (google::protobuf::util::MessageToJsonString(answer, &out).ok())
                json = out;
        };
        if (path.endsWith(QLatin1String("Kline"))) {
            if (const auto a = kline(broker->market(), code, number("type", 2), number("fqType", 0),
                                     number("offset", 0), number("limit", 0), now,
                                     SandboxDayTape::of(broker.data())))
                toJson(*a);
        } else if (path.endsWith(QLatin1String("FiveDay"))) {
            if (const auto a = fiveDay(broker->market(), code, now, SandboxDayTape::of(broker.data())))
                toJson(*a);
        } else if (const auto a = SandboxTimeShare::minutes(broker->market(), code, now, false, QStringLiteral("1"),
                                                            SandboxDayTape::of(broker.data()))) {
            toJson(*a);
        }
        if (!json)
            return SandboxHttpAnswer::error(QStringLiteral("10400"), QStringLiteral("证券代码不存在"));
        return SandboxHttpAnswer::ok(QJsonObject{
            {QStringLiteral("data"), QJsonDocument::fromJson(QByteArray::fromStdString(*json)).object()}});
    };
    for (const char *path : {"/hq/queryGgKline", "/hq/queryGgFiveDay", "/hq/queryGgMinute", "/hq/queryIndexKline",
                             "/hq/queryIndexFiveDay", "/hq/queryIndexMinute", "/hq/queryMACD", "/hq/queryKDJ",
                             "/hq/queryRSI"})
        server->addRoute(QLatin1String(path), SandboxHttpRequest::Method::Post, SandboxHttpServer::Signing::Required,
                         route);
}
