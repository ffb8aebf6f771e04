/*
 * Writes three volume averages on each bar and, on the newest one, a forecast of its full volume.
 * The entry point first asks calculateVolumeForecastWithEntity whether the chart, market and
 * minute allow a forecast. If not, or on a day without trading, it calculates at once with a ratio
 * of 0. Otherwise it leaves the bars alone and sends a request through the shared
 * KLineVolumeForecast, limited by stock change and elapsed time. _volumeRatioFromForecastAnswer
 * turns an answer into the share of volume already traded, the kind of ratio _calculateVOLVMAData
 * divides by.
 */
#include "charts/data/KLineCommon.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/data/KLineVolumeForecast.h"
#include "charts/indicators/KLineTechResume.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "common/CommonTools.h"
#include "session/config/QZClientConfig.h"

#include <QVariant>
#include <QVariantList>

#include <charconv>
#include <cmath>
#include <utility>

namespace {

constexpr qint64 kVolvMarketHongKong = 0;
constexpr qint64 kVolvMarketAShares = 1;
constexpr qint64 kVolvMarketUS = 2;

// A float in the general style at 7 significant digits.
QString klineVolvSingleText(float value)
{
    // to_chars writes no terminating zero, so the length comes from the returned pointer. At 7
    // digits 1234567 stays as it is, while 12345678 becomes 1.234568e+07.
    char buffer[32];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (written.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// The bar's minute range on the 60- and 120-minute charts: elapsed minutes
// from..to (inclusive) fall into start..end.
struct KLineVolvRange
{
    qint64 entityType;
    qint64 market;
    int from;
    int to;
    // In the table end is to + 1, and start equals from except in the two US rows beginning at
    // 360. Those reach back to 330 and 270, so minute 370 on a type 9 chart belongs to 330..390.
    int start;
    int end;
};

// The last bar of a US day is the remainder that ends at the close.
constexpr KLineVolvRange kKLineVolvRanges[] = {
    {9, kVolvMarketUS, 0, 59, 0, 60},
    {9, kVolvMarketUS, 60, 119, 60, 120},
    {9, kVolvMarketUS, 120, 179, 120, 180},
    {9, kVolvMarketUS, 180, 239, 180, 240},
    {9, kVolvMarketUS, 240, 299, 240, 300},
    {9, kVolvMarketUS, 300, 359, 300, 360},
    {9, kVolvMarketUS, 360, 389, 330, 390},
    {9, kVolvMarketHongKong, 0, 59, 0, 60},
    {9, kVolvMarketHongKong, 60, 119, 60, 120},
    {9, kVolvMarketHongKong, 120, 149, 120, 150},
    {9, kVolvMarketHongKong, 150, 209, 150, 210},
    {9, kVolvMarketHongKong, 210, 269, 210, 270},
    {9, kVolvMarketHongKong, 270, 329, 270, 330},
    {10, kVolvMarketUS, 0, 119, 0, 120},
    {10, kVolvMarketUS, 120, 239, 120, 240},
    {10, kVolvMarketUS, 240, 359, 240, 360},
    {10, kVolvMarketUS, 360, 389, 270, 390},
    {10, kVolvMarketHongKong, 0, 119, 0, 120},
    {10, kVolvMarketHongKong, 120, 149, 120, 150},
    {10, kVolvMarketHongKong, 150, 269, 150, 270},
    {10, kVolvMarketHongKong, 270, 329, 270, 330},
};

// One "volumeRatio" text of the answer ("25%"): its last character dropped,
// the rest per cent. Anything else reads as 0 per cent.
float klineVolvRatioReading(const QVariant &entry)
{
    if (entry.typeId() != QMetaType::QVariantMap)
        return 0;
    const QVariant ratio = entry.toMap().value(QStringLiteral("volumeRatio"));
    if (ratio.typeId() != QMetaType::QString)
        return 0;
    const QString text = ratio.toString();
    if (text.isEmpty())
        return 0;
    // "25%" becomes 0.25. chopped needs at least one character, hence the test for empty text
    // before it.
    return float(KLineValueText::floatValue(QStringView(text).chopped(1))) / 100.0f;
}

bool klineVolvTradingDay(qint64 market)
{
    // Any market other than the two named cases is answered with the US calendar.
    const QZClientConfig *config = QZClientConfig::shareClientConfig();
    switch (market) {
    case kVolvMarketHongKong:
        return config->isHKTradingDay();
    case kVolvMarketAShares:
        return config->isHSTradingDay();
    default:
        return config->isUSTradingDay();
    }
}

} // namespace

QVariantMap KLineCommon::calculateVolumeForecastWithEntity(const KLineChartEntity &entity)
{
    // Starts as a value that matches none of the market constants. An empty map returned from here
    // on means that no forecast can be asked for.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    int minutes = 0;
    if (market == kVolvMarketUS) {
        minutes = getMinutesCountFromUSOpen();
        if (minutes >= 391)
            return {};
    } else if (market == kVolvMarketHongKong) {
        // These two Hong Kong stock types get no forecast at any minute.
        if (stockType == 2 || stockType == 3)
            return {};
        minutes = getMinutesCountFromHKOpen();
        if (minutes >= 331)
            return {};
    } else {
        return {};
    }
    // Before the open, and a full day in either market.
    if (minutes < 0 || minutes == 390 || minutes == 330)
        return {};

    int start = 0;
    int end = 0;
    // Type 2 spans the whole trading day, so its range starts at 0 and needs no table row.
    if (entity.entityType == 2) {
        end = market == kVolvMarketUS ? 390 : 330;
    } else if (entity.entityType == 9 || entity.entityType == 10) {
        const KLineVolvRange *found = nullptr;
        // Rows of one type and market do not overlap, so the first match is the only one.
        for (const KLineVolvRange &range : kKLineVolvRanges) {
            if (range.entityType == entity.entityType && range.market == market &&
                minutes >= range.from && minutes <= range.to) {
                found = &range;
                break;
            }
        }
        if (!found)
            return {};
        start = found->start;
        end = found->end;
    } else {
        return {};
    }
    // A US type 9 chart at minute 75 sends "60,75,120": range start, current minute, range end.
    return QVariantMap{
        {QStringLiteral("securityCode"), entity.stockcode()},
        {QStringLiteral("minutes"), QStringLiteral("%1,%2,%3").arg(start).arg(minutes).arg(end)},
    };
}

bool KLineCommon::isLeaveMoreThanThreeSeconds()
{
    KLineVolumeForecast &forecast = KLineVolumeForecast::shared();
    const QString now = CommonTools::GetCurrentTimeNode();
    // The first call stamps the time and then compares it with itself, so the first request relies
    // on the stock change instead.
    if (forecast.stamp().isEmpty())
        forecast.setStamp(now);
    // The stamp moves only when the limit is reached, so short gaps add up: calls at differences
    // 1, 2 and 3 answer false, false, true.
    if (CommonTools::compareDateTimeDifference(forecast.stamp(), now) >= 3) {
        forecast.setStamp(now);
        return true;
    }
    return false;
}

double KLineCommon::_volumeRatioFromForecastAnswer(const QVariant &answer)
{
    const QVariant model = answer.toMap().value(QStringLiteral("model"));
    if (model.typeId() != QMetaType::QVariantList)
        return 0;
    const QVariantList entries = model.toList();
    double ratio = 0;
    if (entries.size() == 3) {
        // Cumulative shares at the range's start, now and at its end.
        const double a = klineVolvRatioReading(entries.at(0));
        const double b = klineVolvRatioReading(entries.at(1));
        const double c = klineVolvRatioReading(entries.at(2));
        // With shares of 0.25, 0.40 and 0.50 the bar is at 0.15 / 0.25 = 0.6 of its volume. Equal
        // ends would divide by zero and give 0.
        ratio = c == a ? 0.0 : (b - a) / (c - a);
    } else if (!entries.isEmpty()) {
        // With any other number of entries the first one is taken as the ratio itself.
        ratio = klineVolvRatioReading(entries.at(0));
    }
    // 0 tells _calculateVOLVMAData that there is no forecast, so a nan or infinite ratio must not
    // get through.
    return std::isfinite(ratio) ? ratio : 0.0;
}

qsizetype KLineCommon::_calculateVOLVMAData(KLineChartEntity *entity, double volRatio,
                                            qint64 movingPeriod1, qint64 movingPeriod2,
                                            qint64 movingPeriod3, qsizetype firstBar)
{
    QList<KLineChartRecordEntity> *bars =
        entity ? entity->recordsOf<KLineChartRecordEntity>() : nullptr;
    if (!bars)
        return 0;
    const std::array<qint64, 3> periods =
        qz::klineTechVolumePeriods(movingPeriod1, movingPeriod2, movingPeriod3);
    const quint64 parameters =
        klineTechCarryKey({double(periods[0]), double(periods[1]), double(periods[2])});
    qsizetype start =
        qz::klineTechResumeBar(*bars, firstBar, parameters, [](const KLineChartRecordEntity &bar) {
            return bar.volvObj ? &bar.volvObj->carry : nullptr;
        });
    const qint64 last = entity->count - 1;
    // Only the newest bar holds a forecast: the run goes back to it, and to
    // the bar that held it before.
    if (last >= 0)
        start = std::min<qsizetype>(start, qsizetype(last));
    // Suppose bar 99 holds a forecast and bar 100 is new: the start is 100 at first, then this
    // loop finds a number instead of "--" on bar 99 and moves back to it, so that the old forecast
    // is cleared.
    for (qsizetype j = 0; j < start; ++j) {
        if (!(*bars)[j].volvObj || (*bars)[j].volvObj->vvol != QLatin1String("--")) {
            start = j;
            break;
        }
    }
    // The averages are VOL's, blanks included: borrow its slot for the pass.
    QList<std::optional<VolMAItem>> kept;
    // Each slot from the start on is emptied here and must be given back below, or the VOL
    // indicator would lose its values.
    kept.reserve(bars->size() - start);
    for (qsizetype i = start; i < bars->size(); ++i)
        kept.append(std::exchange((*bars)[i].volMaObj, std::nullopt));
    qz::klineTechVolumeAverages(*bars, periods, start, parameters);
    for (qsizetype i = start; i < bars->size(); ++i) {
        KLineChartRecordEntity &bar = (*bars)[i];
        // Takes the averages out and puts VOL's own item back in one step. value() throws if the
        // pass left a bar without averages.
        const VolMAItem averages = std::exchange(bar.volMaObj, std::move(kept[i - start])).value();
        VOLVItem item;
        item.volMa1 = averages.ma1;
        item.volMa2 = averages.ma2;
        item.volMa3 = averages.ma3;
        if (i != last) {
            item.vvol = QStringLiteral("--");
        } else {
            const double volume = bar.floatOf(bar.volume);
            // A volume of 600 at a ratio of 0.6 is shown as 1000. With a ratio of 0 the volume so
            // far is shown.
            item.vvol = volRatio != 0 ? KLineValueText::techValue(volume / volRatio)
                                      : klineVolvSingleText(float(volume));
        }
        // The mark must be set before the item is copied into the bar, or the stored copy would
        // lack it.
        item.carry.mark(i, parameters);
        bar.volvObj = item;
    }
    return start;
}

qsizetype KLineCommon::_calculateTechIndexVOLV(KLineChartEntity &entity, const QVariant &model,
                                               const std::function<void()> &refreshBlock,
                                               qsizetype firstBar)
{
    const QZTechIndexVOLVModel volv = model.value<QZTechIndexVOLVModel>();
    const KLineVolumeForecast::Periods periods{volv.movingAvgPeriod1(), volv.movingAvgPeriod2(),
                                               volv.movingAvgPeriod3()};
    const QVariantMap parameters = calculateVolumeForecastWithEntity(entity);
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    if (parameters.isEmpty() || !klineVolvTradingDay(market))
        return _calculateVOLVMAData(&entity, 0, periods[0], periods[1], periods[2], firstBar);
    KLineVolumeForecast &forecast = KLineVolumeForecast::shared();
    // No remembered code also counts as a change, so the first pass sends a request without
    // waiting.
    const bool stockChanged =
        !forecast.lastStockcode() || *forecast.lastStockcode() != entity.stockcode();
    if (stockChanged)
        forecast.setLastStockcode(entity.stockcode());
    // Asked on every pass: it may move its stamp.
    const bool due = isLeaveMoreThanThreeSeconds();
    // Until the answer comes the bars keep the values they had.
    if (stockChanged || due)
        forecast.request(&entity, parameters, periods, refreshBlock);
    // This call has changed no bar, so it returns the index past the last one. The refreshBlock
    // went along with any request made above.
    return entity.recordCount();
}
