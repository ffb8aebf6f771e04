/*
 * Folds live quotes, ticks and timer beats into the bar list held by a chart's data set. Day, week
 * and month bars are changed in place from the quote's day figures. For the other charts a trade's
 * time is first moved to the end of its bar; if that lies after the last bar a new one is
 * appended, and then the bar with the same hour and minute takes the price and, depending on
 * market and source, the volume. Bars must be in ascending order and stamped with their end times;
 * an empty list is left alone.
 */
#include "charts/live/LiveBarMerge.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/live/LiveBarRules.h"
#include "charts/live/LiveClockTime.h"
#include "charts/live/LiveMarket.h"
#include "charts/live/LiveMinuteRules.h"
#include "common/CommonTools.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QList>

#include <algorithm>

namespace qz {

namespace {

using BarList = QList<KLineChartRecordEntity>;

constexpr qint64 kDayBars = 2;
constexpr qint64 kWeekBars = 3;
constexpr qint64 kMonthBars = 4;

// Goes by the order of the entityType values: a period numbered above the month bars counts as a
// minute chart.
bool isMinuteChart(const KLineChartEntity &dataSet)
{
    return dataSet.entityType > kMonthBars;
}

// One trade seen through either source. Exactly one pointer must be set, because price() reads the
// tick whenever quote is null, and updateBar picks its volume rule by which one is there. Neither
// object is owned; both must outlive the call.
struct BarModel
{
    const KLineChartEntity *quote = nullptr;
    const HqTradeDataVO *tick = nullptr;

    QString price() const { return quote ? quote->price : QString::fromStdString(tick->price()); }
};

// Price, high and low move for both sources. Volume then comes from a single source per security,
// ticks for ordinary stocks and quotes for US securities and indexes, so a trade that arrives as
// both is counted once.
void updateBar(BarList &bars, qsizetype i, const BarModel &x, const KLineChartEntity &dataSet,
                  const LiveBarMerge::Chart &chart)
{
    KLineChartRecordEntity &bar = bars[i];
    const QString price = x.price();
    const double p = KLineValueText::floatValue(price);
    bar.price = price;
    if (p > KLineValueText::floatValue(bar.high))
        bar.high = price;
    if (KLineValueText::floatValue(bar.low) > p)
        bar.low = price;
    const KLineChartRecordEntity *before = i >= 1 ? &bars[i - 1] : nullptr;
    if (chart.marketType != LiveMarket::US && !CommonTools::isIndexType(chart.stockType)) {
        if (!x.tick)
            return; // a quote only moves price, high and low
        const QString tp = QString::fromStdString(x.tick->tp());
        // A tick with another tp has already moved price, high and low above, but adds no volume
        // or amount.
        if (!tp.isEmpty() && tp != QStringLiteral("U"))
            return;
        // Ticks carry their own size, so they are added up. An A-share tick of 300 shares at 10
        // adds 3000 to the amount and then 3 to the volume, which is why the amount is worked out
        // before the division.
        qint64 v = KLineValueText::longLongValue(QString::fromStdString(x.tick->volume()));
        // Multiplied in single precision, as the minute points are.
        bar.amount = KLineValueText::techValue(KLineValueText::doubleValue(bar.amount) + double(float(v) * float(p)));
        if (dataSet.marketType == LiveMarket::AShare)
            v /= 100; // lots; the amount stays in shares
        bar.volume = KLineValueText::integer(KLineValueText::longLongValue(bar.volume) + v);
        return;
    }
    if (!x.quote)
        return;
    const KLineChartEntity &q = *x.quote;
    // These are running totals of the day, not the size of one trade, so the bar's share has to be
    // found by subtraction below.
    const qint64 turnover = KLineValueText::longLongValue(
        chart.marketType == LiveMarket::US ? q.currentTurnOver : q.tradingAmount);
    const qint64 volume = chart.marketType == LiveMarket::HongKong ? turnover
                          : chart.marketType == LiveMarket::US
                              ? KLineValueText::longLongValue(q.currentVolume)
                              : KLineValueText::longLongValue(q.tradingCount);
    // A zero total must not get through: it would give a negative difference and overwrite the
    // stored totals, and the next bar would then count the whole day again.
    if ((chart.marketType == LiveMarket::HongKong && turnover == 0) || volume == 0)
        return;
    qint64 barVolume = 0;
    double barAmount = 0;
    if (!before) {
        // The first bar held grows from its own stored totals.
        barVolume = volume - KLineValueText::longLongValue(bar.volumeNotCurrent);
        barAmount = double(turnover) - KLineValueText::doubleValue(bar.turnOverNotCurrent);
    } else if (!before->isSameDay(bar, chart.marketType)) {
        barVolume = volume; // first bar of its day
        barAmount = double(turnover);
    } else {
        // With 1000 stored on the bar before and a day total of 1250, this bar gets 250. The value
        // is replaced rather than added to, so the same quote arriving twice changes nothing.
        barVolume = volume - KLineValueText::longLongValue(before->volumeNotCurrent);
        barAmount = double(turnover) - KLineValueText::doubleValue(before->turnOverNotCurrent);
    }
    bar.volume = KLineValueText::integer(barVolume);
    bar.amount = chart.marketType != LiveMarket::US ? KLineValueText::techValue(barAmount)
                                                    : QStringLiteral("0");
    // The next bar subtracts these totals. They are stored last because the first bar held reads
    // its own old values for the differences above.
    bar.volumeNotCurrent = KLineValueText::integer(volume);
    bar.turnOverNotCurrent = KLineValueText::integer(turnover);
}

// Leaves hour and minute untouched when the timestamp can't be read, so callers must check the
// answer.
bool barHourMinute(const QString &timestamp, qint64 market, int &hour, int &minute)
{
    const auto t = LiveClockTime::fromTimestamp(timestamp, market);
    if (!t)
        return false;
    hour = t->hour;
    minute = t->minute;
    return true;
}

// The bar of hh:mm, walking back no further than the last bar's day, so a
// late tick never lands in an earlier day's bar of the same time. Answers
// the bar it updated, or the bar count.
qsizetype updateHistoryBar(const BarModel &x, int hour, int minute, KLineChartEntity &dataSet,
                           const LiveBarMerge::Chart &chart)
{
    BarList *bars = dataSet.recordsOf<KLineChartRecordEntity>();
    if (!bars || bars->isEmpty())
        return 0;
    const KLineChartRecordEntity newest = bars->last();
    for (qsizetype i = bars->size() - 1; i >= 0; --i) {
        const KLineChartRecordEntity &bar = (*bars)[i];
        // The last bar is the reference for the day, so it needs no check against itself.
        if (i != bars->size() - 1 && !bar.isSameDay(newest, chart.marketType))
            return bars->size();
        int h = 0;
        int m = 0;
        // A bar with an unreadable time is passed over and doesn't end the search.
        if (!barHourMinute(bar.timestamp, chart.marketType, h, m))
            continue;
        if (h == hour && m == minute) {
            updateBar(*bars, i, x, dataSet, chart);
            return i;
        }
        // Bars run in ascending time, so once one is earlier than the target no match can follow.
        // Looking for 10:05 among 10:00 and 10:10, the walk passes 10:10 and stops at 10:00.
        if (h < hour || (h == hour && m < minute))
            return bars->size();
    }
    return bars->size();
}

// Moves a trade or clock time to the end of the bar it falls in, which is the time bars are
// stamped with. The date stays as it was.
void applyBarEnd(LiveClockTime &t, const KLineChartEntity &dataSet, const LiveBarMerge::Chart &chart)
{
    LiveBarRules::updateForSecurity(t.hour, t.minute, t.seconds, int(dataSet.entityType),
                                    int(chart.marketType), int(chart.stockType));
}

// Writes both time fields from one clock value so they can't disagree. The timestamp is what later
// merges read back to place a trade.
void stampBar(KLineChartRecordEntity &bar, const LiveClockTime &at, qint64 market)
{
    bar.timestamp = LiveClockTime::timestamp(at.year, at.month, at.day, at.hour, at.minute, market);
    bar.date = QString::number(at.year) + QLatin1Char('-') + LiveMinuteRules::strByAddZero(at.month) +
               QLatin1Char('-') + LiveMinuteRules::strByAddZero(at.day) + QLatin1Char(' ') +
               LiveMinuteRules::strByAddZero(at.hour) + QLatin1Char(':') +
               LiveMinuteRules::strByAddZero(at.minute);
}

// The trade's bar, opened when it ends after the last one. `firstChanged`
// becomes the first bar opened or updated.
bool resetLastRecordForEachTrade(const BarModel &x, bool &created, qsizetype &firstChanged,
                                 const QString &timestamp, KLineChartEntity &dataSet,
                                 const LiveBarMerge::Chart &chart)
{
    BarList *bars = dataSet.recordsOf<KLineChartRecordEntity>();
    if (!bars || bars->isEmpty())
        return false;
    const auto last = LiveClockTime::fromTimestamp(bars->last().timestamp, chart.marketType);
    auto t = LiveClockTime::fromTimestamp(timestamp, chart.marketType);
    if (!last || !t)
        return false;
    // Has to come before the comparison with the last bar. On a five-minute chart a trade at 10:02
    // becomes 10:05: after a last bar of 10:00 it opens a bar, after one of 10:05 it updates that
    // bar.
    applyBarEnd(*t, dataSet, chart);
    // Taken before the append, so it is the index of the new bar if one is opened. If no bar
    // matches the trade either, it stays at the bar count and the answer is still true.
    firstChanged = bars->size();
    if (!t->notAfter(*last)) {
        created = true;
        // This reference may dangle after the append below, since the list can reallocate, so
        // everything needed from the old bar is read first.
        const KLineChartRecordEntity &b = bars->last();
        KLineChartRecordEntity bar;
        bar.price = bar.high = bar.low = bar.open = x.price();
        bar.yClose = b.price;
        bar.floatShare = b.floatShare;
        bar.volume = QStringLiteral("0");
        if (x.tick)
            bar.amount = QStringLiteral("0");
        stampBar(bar, *t, chart.marketType);
        bars->append(bar);
    }
    // A bar just appended carries the same hour and minute, so the search finds it at once and
    // gives it its volume.
    firstChanged = std::min(firstChanged, updateHistoryBar(x, t->hour, t->minute, dataSet, chart));
    return true;
}

} // namespace

// The quote is read from the data set that also holds the bars, so it must have been parsed in
// before this call.
LiveBarMerge::Result LiveBarMerge::adjustLastDayKlineRecord(KLineChartEntity &dataSet,
                                                            const LiveBarMerge::Chart &chart)
{
    BarList *bars = dataSet.recordsOf<KLineChartRecordEntity>();
    if (!bars || bars->isEmpty())
        return {};
    // Fixed before a bar can be opened. With 50 bars it stays 49 even when a new bar lands at 50,
    // and firstChanged is then lowered to 49.
    const qsizetype last = bars->size() - 1;
    const bool hongKongIndex = dataSet.marketType == LiveMarket::HongKong && dataSet.stockType == 1;
    Result result;
    const qint64 type = dataSet.entityType;
    if (type == kDayBars || type == kWeekBars || type == kMonthBars) {
        KLineChartRecordEntity &bar = (*bars)[last];
        bar.price = dataSet.price;
        const double high = KLineValueText::floatValue(dataSet.high);
        if (high > 0 && high > KLineValueText::floatValue(bar.high))
            bar.high = dataSet.high;
        const double low = KLineValueText::floatValue(dataSet.low);
        // Without the test for a positive value, a quote that has no low yet would pull the bar's
        // low down to zero.
        if (low > 0 && low <= KLineValueText::floatValue(bar.low))
            bar.low = dataSet.low;
        result.firstChanged = last;
    } else {
        const double p = KLineValueText::floatValue(dataSet.price);
        if (!resetLastRecordForEachTrade(BarModel{&dataSet, nullptr}, result.created,
                                         result.firstChanged, dataSet.timestamp, dataSet, chart))
            return {};
        // A new bar leaves the one before it at its own close.
        if (p > 0 && !result.created)
            (*bars)[last].price = dataSet.price;
    }
    // The volume and amount below go into the bar that was last before.
    result.firstChanged = std::min(result.firstChanged, last);
    KLineChartRecordEntity &bar = (*bars)[last];
    if (type == kWeekBars) {
        // For a week bar the NotCurrent fields serve as the base that today's totals go on top of,
        // and they aren't written here. With a base of 5000, day totals of 300 and then 450 give
        // 5300 and then 5450, so repeated quotes don't pile up.
        bar.amount = KLineValueText::techValue(
            KLineValueText::doubleValue(bar.turnOverNotCurrent) +
            double(KLineValueText::longLongValue(dataSet.tradingAmount)));
        const qint64 before = qint64(KLineValueText::doubleValue(
            hongKongIndex ? bar.turnOverNotCurrent : bar.volumeNotCurrent));
        const double today =
            KLineValueText::doubleValue(hongKongIndex ? dataSet.tradingAmount : dataSet.tradingCount);
        bar.volume = KLineValueText::integer(qint64(double(before) + today));
    } else if (type == kDayBars) {
        // The quote's day totals are the whole of a day bar, so they replace what was there.
        bar.volume = hongKongIndex ? dataSet.tradingAmount : dataSet.tradingCount;
        bar.amount = dataSet.tradingAmount;
    }
    result.changed = true;
    return result;
}

LiveBarMerge::Result LiveBarMerge::mergeTick(const HqTradeDataVO &tick, KLineChartEntity &dataSet,
                                             const LiveBarMerge::Chart &chart)
{
    // The quote merge already sets the day's volume on these bars.
    if (!isMinuteChart(dataSet))
        return {};
    Result result;
    // firstChanged and created mean something only when this answers true.
    result.changed =
        resetLastRecordForEachTrade(BarModel{nullptr, &tick}, result.created, result.firstChanged,
                                    QString::fromStdString(tick.timestamp()), dataSet, chart);
    return result;
}

// The bar stands at the old bar's last price with no volume, so a period without trades still
// shows. When a trade comes later, open and yClose keep that price.
KLineChartRecordEntity LiveBarMerge::newRecord(const KLineChartRecordEntity &from,
                                               const LiveClockTime &at, qint64 market)
{
    KLineChartRecordEntity bar;
    bar.price = bar.high = bar.low = bar.open = bar.yClose = from.price;
    bar.volume = QStringLiteral("0");
    bar.amount = QStringLiteral("0");
    bar.floatShare = from.floatShare;
    stampBar(bar, at, market);
    return bar;
}

// Trades of the period that arrive afterwards find this bar and update it instead of opening
// another.
bool LiveBarMerge::openTimerBar(KLineChartEntity &dataSet, LiveClockTime now, const LiveBarMerge::Chart &chart)
{
    if (!isMinuteChart(dataSet))
        return false;
    BarList *bars = dataSet.recordsOf<KLineChartRecordEntity>();
    if (!bars || bars->isEmpty())
        return false;
    const auto last = LiveClockTime::fromTimestamp(bars->last().timestamp, chart.marketType);
    if (!last)
        return false;
    applyBarEnd(now, dataSet, chart);
    // An equal end time counts as covered, so calling again within the same period adds nothing.
    if (now.notAfter(*last))
        return false;
    bars->append(newRecord(bars->last(), now, chart.marketType));
    return true;
}

} // namespace qz
