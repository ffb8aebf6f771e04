/*
 * Prepares the lines of other securities drawn over a time-share chart.
 * reloadSuperimposeDataMaxMinValue first prunes the list and gives the remaining objects that have
 * minutes their own price range; applyCommonScale then reads those ranges and widens the chart and
 * its objects to one percentage range, so it has to come second. superImposeDatasCompleted fits an
 * object's minutes to the chart's slots where their trading hours differ, and linePath turns
 * mapped entries into points. No state is kept between calls: results go into the objects and
 * values passed in, or are returned.
 */
#include "charts/timeshare/QZTimeChartSuperimpose.h"

#include "charts/timeshare/QZChartNamedColors.h"
#include "charts/timeshare/QZTimeChartMetrics.h"
#include "common/QZColorHexString.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qz {

using namespace timechart;

namespace {

// A superimposed line spans at least this much per 40 pt of the price area.
constexpr double kMinimumSpan = 0.001;
constexpr qint64 kUSMarket = 2;
constexpr qint64 kIndexFuture = 8;
// Eight trading hours of the future's day, 480 minutes, have passed at 09:30, so the 480th slot,
// index 479, takes a stock's first minute.
constexpr qsizetype kFutureOpenSlot = 479;

qint64 volumeOf(const QString &text)
{
    return KLineValueText::longLongValue(text);
}

// The minutes of an intraday object, or of every day of a five-day one.
template <typename Fn> void forEachMinute(const KLineChartEntity &e, Fn fn)
{
    if (const QList<TimeChartRecordEntity> *minutes = minutesOf(e)) {
        for (const TimeChartRecordEntity &m : *minutes)
            fn(m);
    } else if (const auto *days = e.recordsOf<FiveDayTimeChartRecordEntity>()) {
        for (const FiveDayTimeChartRecordEntity &day : *days)
            for (const TimeChartRecordEntity &m : day.records)
                fn(m);
    }
}

// A five-day object counts as soon as it has one day, even if that day holds no minutes.
bool hasMinutes(const KLineChartEntity &e)
{
    if (const QList<TimeChartRecordEntity> *minutes = minutesOf(e))
        return !minutes->isEmpty();
    const auto *days = e.recordsOf<FiveDayTimeChartRecordEntity>();
    return days && !days->isEmpty();
}

// The close the object is scaled about: the one before its first day on the
// five-day chart.
double closeOf(const KLineChartEntity &e)
{
    const auto *days = e.recordsOf<FiveDayTimeChartRecordEntity>();
    if (days && !days->isEmpty())
        return double(priceOf(days->first().yClose));
    return double(priceOf(e.yClose()));
}

void ownRange(QZKlineTimeDrawObj &obj, const QZTimeChartSuperimpose::Chart &chart)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    const KLineChartEntity &e = obj.chartEntity;
    // The range starts from the snapshot's high and low and is widened by the minutes, so an
    // extreme missing from the minutes still counts.
    float maxP = priceOf(e.high);
    float minP = priceOf(e.low);
    // The snapshot reads 0 until its answer arrives.
    if (minP == 0)
        minP = kLargest;
    qint64 maxVolume = 0;
    qint64 minVolume = std::numeric_limits<qint64>::max();
    forEachMinute(e, [&](const TimeChartRecordEntity &m) {
        const qint64 v = volumeOf(m.volume);
        const float p = priceOf(m.price);
        maxVolume = std::max(maxVolume, v);
        minVolume = std::min(minVolume, v);
        maxP = std::max(maxP, p);
        minP = std::min(minP, p);
    });
    obj.maxVolume = maxVolume;
    obj.minVolume = 0;
    // Neither the snapshot nor a minute gave a low, so the starting value is taken back.
    if (minP == kLargest)
        minP = 0;
    const double yc = closeOf(e);
    // The larger distance from the close serves both sides, which puts the close in the middle.
    // Without a high there is nothing to measure, and half a percent of the close stands in.
    double d = std::max(std::abs(double(maxP) - yc), std::abs(double(minP) - yc));
    if (maxP == 0)
        d = 0.005 * yc;
    const double hB = chart.priceFrameHeight - kPriceMargin - kTimeStripHeight;
    if (chart.isFullCoordinate) {
        obj.maxValue = maxP;
        obj.minValue = minP;
        const double r = obj.maxValue - obj.minValue;
        // At a plotting height of 200 the span must be at least 200 / 40 * 0.001 = 0.005. A span
        // of 0.001 lacks 0.004, so 0.002 is added at both ends; a flat line thus still gets a
        // range above zero.
        if (r / hB * 40.0 < kMinimumSpan) {
            const double e2 = (hB * kMinimumSpan / 40.0 - r) / 2.0;
            obj.maxValue += e2;
            obj.minValue -= e2;
        }
    } else {
        // The same minimum for the symmetric range: at a height of 200, d becomes 0.0025, half of
        // 0.005.
        if (2.0 * d / hB * 40.0 < kMinimumSpan)
            d = hB * kMinimumSpan / 80.0;
        obj.maxValue = yc + d;
        obj.minValue = yc - d;
    }
    obj.yClose = yc;
}

// A close of 0 counts as no move, which avoids the division by zero.
double ratio(double value, double close)
{
    return close == 0 ? 0.0 : (value - close) / close;
}

// Removes the marked indexes, all counted on the list as it was.
void removeMarked(QList<TimeChartRecordEntity> &list, const std::vector<bool> &drop)
{
    QList<TimeChartRecordEntity> kept;
    kept.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!drop[size_t(i)])
            kept.push_back(list[i]);
    list = std::move(kept);
}

void mark(std::vector<bool> &drop, qsizetype from, qsizetype to)
{
    for (qsizetype i = std::max<qsizetype>(0, from); i < to && i < qsizetype(drop.size()); ++i)
        drop[size_t(i)] = true;
}

} // namespace

void QZTimeChartSuperimpose::reloadSuperimposeDataMaxMinValue(Superimpose &objects, const Chart &chart)
{
    if (objects.isEmpty())
        return;
    QList<qsizetype> dropped;
    // Removals are just noted in this loop, so the indexes stay true while later objects are still
    // compared.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        QZKlineTimeDrawObj *obj = objects[i].get();
        if (!obj) {
            dropped.push_back(i);
            continue;
        }
        const KLineChartEntity &e = obj->chartEntity;
        const QString code = e.stockcode();
        if (code == chart.stockcode) {
            dropped.push_back(i);
            continue;
        }
        // An object without minutes stays in the list with its range untouched; the market and
        // duplicate checks below wait until it has some.
        if (!hasMinutes(e))
            continue;
        // US objects go with US charts alone, and the other markets mix freely.
        if ((e.marketType == kUSMarket) != (chart.marketType == kUSMarket)) {
            dropped.push_back(i);
            continue;
        }
        // Of two objects with the same code the later one stays.
        for (qsizetype j = i + 1; j < objects.size(); ++j) {
            if (objects[j] && objects[j]->chartEntity.stockcode() == code) {
                dropped.push_back(i);
                break;
            }
        }
        ownRange(*obj, chart);
    }
    // From the back, so that a removal does not shift the indexes still to come: with 1 and 3
    // noted, 3 goes first.
    for (auto it = dropped.crbegin(); it != dropped.crend(); ++it)
        objects.removeAt(*it);
}

bool QZTimeChartSuperimpose::applyCommonScale(const Superimpose &objects, double yCloseValue, double *maxValue,
                                              double *minValue, bool onlyMapped)
{
    if (objects.size() < 2 || !maxValue || !minValue)
        return false;
    double up = ratio(*maxValue, yCloseValue);
    double down = ratio(*minValue, yCloseValue);
    for (const std::shared_ptr<QZKlineTimeDrawObj> &obj : objects) {
        if (!obj || (onlyMapped && (!obj->pointArray || obj->pointArray->isEmpty())))
            continue;
        up = std::max(up, ratio(obj->maxValue, obj->yClose));
        down = std::min(down, ratio(obj->minValue, obj->yClose));
    }
    *maxValue = yCloseValue * (1 + up);
    *minValue = yCloseValue * (1 + down);
    // Objects passed over above for want of points get the common range too. Their own ranges are
    // overwritten, so scaling again without a fresh reload can widen the range but not narrow it.
    for (const std::shared_ptr<QZKlineTimeDrawObj> &obj : objects) {
        if (!obj)
            continue;
        obj->maxValue = obj->yClose * (1 + up);
        obj->minValue = obj->yClose * (1 + down);
    }
    return true;
}

// An index equal to the size appends; a null record, a count below 1 or an index out of range
// leaves the array as it is.
void QZTimeChartSuperimpose::insertPoint(const TimeChartRecordEntity *record, qsizetype index,
                                         QList<TimeChartRecordEntity> &array, qint64 repeats)
{
    if (!record || repeats < 1 || index < 0 || index > array.size())
        return;
    // A copy first: the record may live in the array itself.
    const TimeChartRecordEntity copy = *record;
    array.insert(index, qsizetype(repeats), copy);
}

// Returns the object's minutes, stretched or cut to the chart's slots. An empty list means there
// is no shared minute to show yet, while nullopt means the object lags behind an A-share chart.
std::optional<QList<TimeChartRecordEntity>>
QZTimeChartSuperimpose::superImposeDatasCompleted(const KLineChartEntity &entity, const Slots &chart)
{
    const QList<TimeChartRecordEntity> *minutes = minutesOf(entity);
    QList<TimeChartRecordEntity> list = minutes ? *minutes : QList<TimeChartRecordEntity>();
    const qint64 N = chart.recordCount;
    const qsizetype n = list.size();

    if (entity.stockType != chart.stockType && (entity.stockType == kIndexFuture || chart.stockType == kIndexFuture)) {
        if (chart.stockType == kIndexFuture) {
            // The future has not reached the stock's opening slot yet.
            if (N < 480) {
                list.clear();
                return list;
            }
            TimeChartRecordEntity placeholder;
            placeholder.emptyRecord = true;
            insertPoint(&placeholder, 0, list, kFutureOpenSlot);
            if (N >= 602 && entity.marketType == 1 && list.size() > 601)
                insertPoint(&list[601], 601, list, std::min<qint64>(N - 601, 30));
            const qsizetype limit = entity.marketType == 1 ? 751 : 811;
            // The object's last price carried on to the future's current minute.
            if (N > limit && list.size() >= limit)
                insertPoint(&list[limit - 1], limit, list, N - limit);
            return list;
        }
        if (n < 480) {
            list.clear();
            return list;
        }
        // The marks count on the uncut list, so they are gathered first and removed in one go.
        // With 700 future minutes on an A-share chart that has 121 or more, 479 and 30 are dropped
        // and 191 stay.
        std::vector<bool> drop(size_t(n), false);
        mark(drop, 0, kFutureOpenSlot);
        if (chart.marketType == 1 && N >= 121 && n >= 602)
            mark(drop, 601, 601 + std::min<qsizetype>(n - 601, 30));
        const qsizetype limit = chart.marketType == 1 ? 751 : 811;
        // The minutes past the limit are cut once the chart's own day is full; until then they
        // stay.
        if (n > limit && N >= chart.maxCount)
            mark(drop, limit, n);
        removeMarked(list, drop);
        return list;
    }
    if (entity.marketType == chart.marketType)
        return list;
    if (chart.marketType == 0) {
        if ((N >= 122 && n == 121) || (N >= 151 && n >= 121)) {
            // Flat through the Hong Kong minutes 11:31 to 12:00.
            insertPoint(&list[120], 121, list, 30);
            // A full A-share day of 241 minutes becomes 271 with the 30 added; on a full Hong Kong
            // day of 331 the last price is repeated for the 60 left.
            while (N > list.size())
                list.push_back(list.last());
        }
        return list;
    }
    if (chart.marketType == 1) {
        if (N > n)
            return std::nullopt;
        if (n >= 122) {
            std::vector<bool> drop(size_t(n), false);
            // The reverse of the Hong Kong case: from 331 minutes, the 30 from index 121 and the
            // 60 from index 271 are dropped, which leaves 241.
            mark(drop, 121, 121 + std::min<qsizetype>(n - 121, 30));
            if (n >= 272)
                mark(drop, 271, n);
            removeMarked(list, drop);
        }
        return list;
    }
    return list;
}

QColor QZTimeChartSuperimpose::priceLineColorForIndex(qint64 index, const QColor &priceLineColor)
{
    switch (index) {
    case 0: return priceLineColor;
    case 1: return QZColorHexString::colorWithHexString(QStringLiteral("F24BEF"));
    case 2: return QZColorHexString::colorWithHexString(QStringLiteral("ADADAD"));
    case 3: return QZColorHexString::colorWithHexString(QStringLiteral("FF5454"));
    // Negative indexes and those above 3 share this colour.
    default: return systemOrangeColor();
    }
}

QList<QPointF> QZTimeChartSuperimpose::linePath(const QList<QZTimeChartMinuteEntry> &entries, qint64 maxCount,
                                                double volBarWidth, bool reversed, double priceFrameHeight)
{
    QList<QPointF> path;
    path.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QZTimeChartMinuteEntry &entry = entries[i];
        // A skipped entry still counts in i, so the test for the last slot below stays right.
        if (entry.empty)
            continue;
        // The day's last slot is moved right by one bar width, so a finished day's line runs
        // across that slot too.
        const double x = entry.pricePoint.x() + (i == maxCount - 1 ? volBarWidth : 0.0);
        // Reversed mirrors the height within the frame: at a height of 200, 150 becomes 50.
        const double y = reversed ? priceFrameHeight - entry.pricePoint.y() : entry.pricePoint.y();
        path.push_back(QPointF(x, y));
    }
    return path;
}

} // namespace qz
