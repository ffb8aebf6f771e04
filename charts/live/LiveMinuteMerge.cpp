/*
 * Folds quotes, ticks and the clock into the minute points of the intraday and five-day charts. On
 * the intraday chart a quote or tick goes through resetLastPoint, which maps its time to a minute
 * slot, appends a point when that slot is later than the last one, and then updates the point that
 * matches. The two localComplement methods add points by the clock alone and carry the last values
 * forward. Points keep the day's running totals in sumVol, sumAmount and sumAvg, and these are
 * built on the point before, so the lists must stay in time order.
 */
#include "charts/live/LiveMinuteMerge.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/live/LiveClockTime.h"
#include "charts/live/LiveMarket.h"
#include "charts/live/LiveMinuteRules.h"
#include "common/CommonTools.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QList>

#include <utility>

namespace qz {

namespace {

using MinutePoints = QList<TimeChartRecordEntity>;

// A quote (the data set) or a tick.
struct MinuteModel
{
    // Exactly one of the two is set: code() and price() read the tick whenever quote is null.
    const KLineChartEntity *quote = nullptr;
    const HqTradeDataVO *tick = nullptr;

    QString code() const
    {
        return quote ? quote->stockcode() : QString::fromStdString(tick->securitycode());
    }
    QString price() const { return quote ? quote->price : QString::fromStdString(tick->price()); }
};

// Midnight follows 23:59 in the point order of the night sessions.
int pointDayHour(int hour)
{
    return hour == 0 ? 24 : hour;
}

bool pointHourMinute(const QString &timestamp, qint64 market, int &hour, int &minute)
{
    const auto t = LiveClockTime::fromTimestamp(timestamp, market);
    if (!t)
        return false;
    hour = t->hour;
    minute = t->minute;
    return true;
}

// Volume times a price read in single precision, multiplied in single
// precision as the server's own totals are, so 50 x 10.7 stays 535.
double minuteProduct(qint64 volume, double price)
{
    return double(float(volume) * float(price));
}

QString minuteDoubleText(double value)
{
    return KLineValueText::techValue(value);
}

void setPointAverage(TimeChartRecordEntity &point, double average, const LiveMinuteMerge::Chart &chart)
{
    point.averagePrice = KLineCommon::floatPriceToString(average, chart.marketType, chart.isIndexPage);
}

void updatePoint(MinutePoints &points, qsizetype i, const MinuteModel &x, const KLineChartEntity &dataSet,
                  const LiveMinuteMerge::Chart &chart)
{
    // There are two ways of counting. Outside the US, securities other than indexes add up tick by
    // tick, and a quote changes only their price. US securities and indexes take the day's totals
    // from the quote, and a tick changes only their price.
    TimeChartRecordEntity &point = points[i];
    const QString price = x.price();
    if (!price.isEmpty())
        point.price = price;
    const double p = KLineValueText::floatValue(point.price);
    const TimeChartRecordEntity *before = i >= 1 ? &points[i - 1] : nullptr;
    if (dataSet.marketType != LiveMarket::US && !CommonTools::isIndexType(dataSet.stockType)) {
        if (!x.tick)
            return; // a quote only moves the price
        // A tick with another type has already moved the price but adds no volume or amount and
        // leaves the average alone.
        const QString tp = QString::fromStdString(x.tick->tp());
        if (!tp.isEmpty() && tp != QStringLiteral("U"))
            return;
        // For an A share, 500 shares at 10.7 add 5350 to the amount and 5 to the volume, so the
        // amount has to be worked out before the division.
        qint64 v = KLineValueText::longLongValue(QString::fromStdString(x.tick->volume()));
        point.amount = minuteDoubleText(KLineValueText::doubleValue(point.amount) + minuteProduct(v, p));
        if (dataSet.marketType == LiveMarket::AShare)
            v /= 100; // lots; the amount stays in shares
        // w is the point's whole volume with this tick included, and the totals are rebuilt from
        // the point before, so earlier ticks of the minute are not counted twice. The whole minute
        // is valued at the latest price: after sumAvg 1000 and sumVol 100, w = 50 at 12 gives 1600
        // and 150, an average of about 10.67.
        const qint64 w = KLineValueText::longLongValue(point.volume) + v;
        point.volume = KLineValueText::integer(w);
        const double sumAvg =
            (before ? KLineValueText::doubleValue(before->sumAvg) : 0.0) + minuteProduct(w, p);
        const qint64 sumVol = (before ? KLineValueText::longLongValue(before->sumVol) : 0) + w;
        point.sumAvg = minuteDoubleText(sumAvg);
        point.sumVol = KLineValueText::integer(sumVol);
        point.sumAmount = minuteDoubleText((before ? KLineValueText::doubleValue(before->sumAmount) : 0.0) +
                                     KLineValueText::doubleValue(point.amount));
        setPointAverage(point, sumVol != 0 ? sumAvg / double(sumVol) : p, chart);
        return;
    }
    if (!x.quote)
        return;
    const KLineChartEntity &q = *x.quote;
    qint64 turnover = 0;
    qint64 volume = 0;
    if (dataSet.marketType == LiveMarket::US) {
        turnover = KLineValueText::longLongValue(q.currentTurnOver);
        volume = KLineValueText::longLongValue(q.currentVolume);
    } else if (dataSet.marketType == LiveMarket::HongKong) {
        turnover = KLineValueText::longLongValue(q.tradingAmount);
        volume = turnover; // a Hong Kong index counts its turnover
    } else {
        turnover = KLineValueText::longLongValue(q.tradingAmount);
        volume = KLineValueText::longLongValue(q.tradingCount);
    }
    if ((dataSet.marketType == LiveMarket::HongKong && turnover == 0) || volume == 0)
        return;
    // The day starts from nothing: the first point holds all of the day so
    // far, not the growth since its own last update.
    const qint64 baseVol = before ? KLineValueText::longLongValue(before->sumVol) : 0;
    const double baseAmount = before ? KLineValueText::doubleValue(before->sumAmount) : 0.0;
    const double baseAvg =
        before ? double(qint64(KLineValueText::doubleValue(before->sumAvg))) : 0.0;
    // The share is the day's total less the previous point's, not a sum of updates. After sumVol
    // 1000, a quote with 1200 gives this point 200, and a later one with 1250 gives it 250. A US
    // point has amount 0, though its sumAmount still follows the turnover.
    point.volume = KLineValueText::integer(volume - baseVol);
    point.amount = dataSet.marketType != LiveMarket::US ? minuteDoubleText(double(turnover) - baseAmount)
                                                        : QStringLiteral("0");
    point.sumVol = KLineValueText::integer(volume);
    point.sumAmount = KLineValueText::integer(turnover);
    // Only this point's share is valued at the current price; earlier shares keep the value stored
    // in sumAvg. With sumAvg 10000 and sumVol 1000 before, a day volume of 1200 at 11 gives 12200,
    // an average of about 10.17.
    const double sumAvg = minuteProduct(volume - baseVol, p) + baseAvg;
    point.sumAvg = minuteDoubleText(sumAvg);
    setPointAverage(point, sumAvg / double(volume), chart);
}

void updateHistoryPoint(const MinuteModel &x, int hour, int minute, KLineChartEntity &dataSet,
                         const LiveMinuteMerge::Chart &chart)
{
    if (x.code() != dataSet.stockcode())
        return;
    MinutePoints *points = dataSet.recordsOf<TimeChartRecordEntity>();
    if (!points || points->isEmpty())
        return;
    // Searches from the newest point and stops at the first one in an earlier hour: when looking
    // for 10:15, a point at 09:59 ends it. Without a match nothing changes, and points whose time
    // cannot be read are passed over.
    for (qsizetype i = points->size() - 1; i >= 0; --i) {
        int h = 0;
        int m = 0;
        if (!pointHourMinute((*points)[i].timestamp, dataSet.marketType, h, m))
            continue;
        if (h == hour && m == minute) {
            updatePoint(*points, i, x, dataSet, chart);
            return;
        }
        if (pointDayHour(h) < pointDayHour(hour))
            return;
    }
}

bool resetLastPoint(const MinuteModel &x, bool &created, const QString &timestamp,
                     KLineChartEntity &dataSet, const LiveMinuteMerge::Chart &chart)
{
    // A result of true means that both times could be read, not that a point changed. created
    // reports an appended point and is never set back to false here, so callers start it at false.
    MinutePoints *points = dataSet.recordsOf<TimeChartRecordEntity>();
    if (!points || points->isEmpty())
        return false;
    int h1 = 0;
    int m1 = 0;
    if (!pointHourMinute(points->last().timestamp, dataSet.marketType, h1, m1))
        return false;
    const auto t = LiveClockTime::fromTimestamp(timestamp, dataSet.marketType);
    if (!t)
        return false;
    int h2 = t->hour;
    int m2 = t->minute;
    int s2 = t->seconds;
    LiveMinuteRules::updateForDataSet(h2, m2, s2, chart.isPreIpo, chart.tradeDateStatus,
                                      int(dataSet.stockType), int(dataSet.marketType));
    // Within an hour the minutes decide, otherwise the hours with midnight as 24: after 23:59,
    // 00:00 is later because 23 is less than 24.
    const bool later = h2 == h1 ? m2 > m1 : pointDayHour(h1) < pointDayHour(h2);
    if (later) {
        created = true;
        TimeChartRecordEntity point = LiveMinuteMerge::newRecord(points->last(), h2, m2, chart, dataSet.marketType);
        point.price = x.price();
        points->append(point);
    }
    updateHistoryPoint(x, h2, m2, dataSet, chart);
    return true;
}

} // namespace

bool LiveMinuteMerge::adjustLastRecordData(KLineChartEntity &dataSet, const LiveMinuteMerge::Chart &chart)
{
    MinutePoints *points = dataSet.recordsOf<TimeChartRecordEntity>();
    if (!points || points->isEmpty())
        return false;
    const qsizetype last = points->size() - 1;
    const double p = KLineValueText::floatValue(dataSet.price);
    bool created = false;
    if (!resetLastPoint(MinuteModel{&dataSet, nullptr}, created, dataSet.timestamp, dataSet, chart))
        return false;
    // A new point leaves the one before it at its own last price.
    if (p > 0 && !created)
        (*points)[last].price = dataSet.price;
    return true;
}

bool LiveMinuteMerge::mergeTick(const HqTradeDataVO &tick, KLineChartEntity &dataSet,
                                const LiveMinuteMerge::Chart &chart)
{
    const QString timestamp = QString::fromStdString(tick.timestamp());
    const auto t = LiveClockTime::fromTimestamp(timestamp, dataSet.marketType);
    // Tests the tick's raw time, before it is mapped to a slot. A timestamp that cannot be read
    // skips the test and then makes resetLastPoint return false.
    if (t && LiveMinuteRules::crossMarketHidden(int(chart.marketType), int(dataSet.marketType),
                                                t->hour, t->minute))
        return false;
    bool created = false;
    return resetLastPoint(MinuteModel{nullptr, &tick}, created, timestamp, dataSet, chart);
}

TimeChartRecordEntity LiveMinuteMerge::newRecord(const TimeChartRecordEntity &from, int hour,
                                                 int minute, const LiveMinuteMerge::Chart &chart,
                                                 qint64 market)
{
    // A flat continuation: price, average and totals stay, while volume and amount are 0. Carrying
    // the totals lets the next point take its difference; with a sumVol of 0 here, that point
    // would count the whole day again. The timestamp takes its date from the chart, as the
    // arguments give only hour and minute.
    TimeChartRecordEntity point;
    point.date = LiveMinuteRules::strByAddZero(hour) + QLatin1Char(':') +
                 LiveMinuteRules::strByAddZero(minute);
    point.price = from.price;
    point.averagePrice = from.averagePrice;
    point.sumAmount = from.sumAmount;
    point.sumVol = from.sumVol;
    point.sumAvg = from.sumAvg;
    point.volume = QStringLiteral("0");
    point.amount = QStringLiteral("0");
    point.timestamp = LiveClockTime::timestamp(chart.year, chart.month, chart.day, hour, minute, market);
    return point;
}

bool LiveMinuteMerge::localComplementPoints(KLineChartEntity &dataSet, int hour, int minute,
                                            int seconds, const LiveMinuteMerge::Chart &chart)
{
    MinutePoints *points = dataSet.recordsOf<TimeChartRecordEntity>();
    if (!points || points->isEmpty())
        return false;
    int h1 = 0;
    int m1 = 0;
    if (!pointHourMinute(points->last().timestamp, dataSet.marketType, h1, m1))
        return false;
    int h2 = hour;
    int m2 = minute;
    int s2 = seconds;
    LiveMinuteRules::updateForDataSet(h2, m2, s2, chart.isPreIpo, chart.tradeDateStatus,
                                      int(dataSet.stockType), int(dataSet.marketType));
    if (LiveMinuteRules::crossMarketHidden(int(chart.marketType), int(dataSet.marketType), h2, m2))
        return false;
    // Repeated calls within a minute must not add points: after 10:30, slot 10:30 adds nothing and
    // 10:31 adds one point. A longer gap is not filled, so 10:35 also adds just one.
    if (std::pair(h2, m2) <= std::pair(h1, m1))
        return false;
    points->append(newRecord(points->last(), h2, m2, chart, dataSet.marketType));
    return true;
}

namespace {

FiveDayTimeChartRecordEntity *fiveDayToday(KLineChartEntity &dataSet)
{
    auto *days = dataSet.recordsOf<FiveDayTimeChartRecordEntity>();
    // Today is the fifth entry; with fewer days loaded the callers get null and leave the chart as
    // it is. The pointer goes into the list and holds only while that list is unchanged.
    if (!days || days->size() < 5)
        return nullptr;
    return &(*days)[4];
}

void updateFiveDayRecord(MinutePoints &points, qsizetype i, const KLineChartEntity &x,
                         const KLineChartEntity &dataSet, const LiveMinuteMerge::Chart &chart)
{
    TimeChartRecordEntity &point = points[i];
    point.price = x.price;
    const double p = KLineValueText::floatValue(point.price);
    const TimeChartRecordEntity *before = i >= 1 ? &points[i - 1] : nullptr;
    if (!CommonTools::isIndexType(dataSet.stockType) && chart.marketType != LiveMarket::US)
        return;
    const double turnover = KLineValueText::doubleValue(x.tradingAmount);
    const qint64 volume = dataSet.marketType != LiveMarket::HongKong
                              ? KLineValueText::longLongValue(x.tradingCount)
                              : qint64(turnover);
    // Here the turnover decides, not the volume, so the volume can still be 0 further down, and
    // the average then falls back to the price.
    if (turnover == 0)
        return;
    // The day starts from nothing, as on the intraday chart.
    const qint64 volumeDiff = volume - (before ? KLineValueText::longLongValue(before->sumVol) : 0);
    const double amountDiff =
        turnover - (before ? KLineValueText::doubleValue(before->sumAmount) : 0.0);
    // A Hong Kong index counts turnover as volume: 5000 after a sumAmount of 4200 gives a point
    // volume of 800.
    const qint64 pointVolume =
        dataSet.marketType == LiveMarket::HongKong ? qint64(amountDiff) : volumeDiff;
    point.volume = KLineValueText::integer(pointVolume);
    point.amount = dataSet.marketType != LiveMarket::US ? minuteDoubleText(amountDiff) : QStringLiteral("0");
    point.sumVol = KLineValueText::integer(volume);
    point.sumAmount = minuteDoubleText(turnover);
    const double sumAvg =
        minuteProduct(pointVolume, p) + (before ? KLineValueText::doubleValue(before->sumAvg) : 0.0);
    point.sumAvg = minuteDoubleText(sumAvg);
    setPointAverage(point, volume != 0 ? sumAvg / double(volume) : p, chart);
}

} // namespace

bool LiveMinuteMerge::adjustFiveDayLastRecordData(KLineChartEntity &dataSet, const LiveMinuteMerge::Chart &chart)
{
    FiveDayTimeChartRecordEntity *today = fiveDayToday(dataSet);
    if (!today || today->records.isEmpty())
        return false;
    MinutePoints &points = today->records;
    const qsizetype last = points.size() - 1;
    const auto lastTime = LiveClockTime::fromTimestamp(points.last().timestamp, dataSet.marketType);
    const auto t = LiveClockTime::fromTimestamp(dataSet.timestamp, dataSet.marketType);
    if (!lastTime || !t)
        return false;
    int h2 = t->hour;
    int m2 = t->minute;
    // A started minute counts as the next one: 10:30:05 becomes 10:31. 10:59:20 becomes 10:60,
    // which compares as later than 10:59 and is turned into 11:00 when a point is made for it.
    if (t->seconds > 0)
        ++m2;
    const auto at = std::pair(h2, m2);
    const auto lastAt = std::pair(lastTime->hour, lastTime->minute);
    const double p = KLineValueText::floatValue(dataSet.price);
    bool created = false;
    if (at == lastAt) {
        updateFiveDayRecord(points, last, dataSet, dataSet, chart);
    } else if (at > lastAt) {
        // This is a copy because removeLast destroys the element. Unless it is a key point, the
        // last point is a moving end that gives way to the new one, so the end moves along instead
        // of the list growing. The update below then measures from the last point kept: for an
        // index with sumVol 1000 there, a day volume of 1300 gives the moving end 300.
        const TimeChartRecordEntity from = points.last();
        if (!LiveMinuteRules::isKeyPoint(lastTime->hour, lastTime->minute, int(dataSet.marketType)))
            points.removeLast();
        created = true;
        if (m2 == 60) {
            m2 = 0;
            ++h2;
        }
        TimeChartRecordEntity point = newFiveDayRecord(from, t->month, t->day, h2, m2, chart);
        point.price = dataSet.price;
        points.append(point);
        updateFiveDayRecord(points, points.size() - 1, dataSet, dataSet, chart);
    }
    if (p > 0 && !created)
        points[last].price = dataSet.price;
    return true;
}

TimeChartRecordEntity LiveMinuteMerge::newFiveDayRecord(const TimeChartRecordEntity &from, int month,
                                                        int day, int hour, int minute,
                                                        const LiveMinuteMerge::Chart &chart)
{
    TimeChartRecordEntity point = newRecord(from, hour, minute, chart, chart.marketType);
    point.date = LiveMinuteRules::strByAddZero(month) + QLatin1Char('/') +
                 LiveMinuteRules::strByAddZero(day) + QLatin1Char(' ') + point.date;
    return point;
}

bool LiveMinuteMerge::localComplementFiveDayPoints(KLineChartEntity &dataSet, int month, int day,
                                                   int hour, int minute, int seconds,
                                                   const LiveMinuteMerge::Chart &chart)
{
    FiveDayTimeChartRecordEntity *today = fiveDayToday(dataSet);
    if (!today || today->records.isEmpty())
        return false;
    MinutePoints &points = today->records;
    const auto lastTime = LiveClockTime::fromTimestamp(points.last().timestamp, dataSet.marketType);
    if (!lastTime)
        return false;
    int h = hour;
    int m = minute;
    if (seconds > 0)
        ++m;
    const int market = int(dataSet.marketType);
    if (LiveMinuteRules::crossMarketHidden(int(chart.marketType), market, h, m))
        return false;
    // A point is due only when a new group of four begins: sumMinutes of 6 and 7 both give slot 1,
    // so going from one to the other adds nothing, while 8 gives slot 2. The new point still
    // carries the present minute, not the start of the group.
    const int nowSlot = LiveMinuteRules::sumMinutes(h, m, market) / 4;
    const int lastSlot = LiveMinuteRules::sumMinutes(lastTime->hour, lastTime->minute, market) / 4;
    if (nowSlot <= lastSlot)
        return false;
    const TimeChartRecordEntity from = points.last();
    if (!LiveMinuteRules::isKeyPoint(lastTime->hour, lastTime->minute, market))
        points.removeLast();
    // Done after the slot test, so sumMinutes receives a minute of 60 as it is, for example 10:60
    // instead of 11:00.
    if (m == 60) {
        m = 0;
        ++h;
    }
    points.append(newFiveDayRecord(from, month, day, h, m, chart));
    return true;
}

} // namespace qz
