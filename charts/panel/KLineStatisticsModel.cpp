/*
 * Reduces a span of K-line bars to one statistics record and turns such a record into display
 * strings and theme colour keys. The bars carry their figures as text, so two local helpers
 * convert them first, with empty text counting as zero. The record passes from the calculation to
 * the formatting step by value, and no state is kept between calls. The turnover text is worked
 * out separately, from a volume and a share count the caller supplies.
 */
#include "charts/panel/KLineStatisticsModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "common/QZThemeKeys.h"

#include <limits>

namespace qz {

namespace {

double statisticsNumber(const QString &text)
{
    return text.isEmpty() ? 0.0 : double(KLineValueText::floatValue(text));
}

qint64 statisticsInteger(const QString &text)
{
    return text.isEmpty() ? 0 : KLineValueText::longLongValue(text);
}

} // namespace

std::optional<KLineStatisticsItem> KLineStatisticsModel::statistics(const QList<KLineChartRecordEntity> &records,
                                                                    qsizetype location, qsizetype length,
                                                                    const QString &stockCode,
                                                                    const QString &dataType)
{
    // An empty span, or one reaching past either end of the records, gives no result, so the first
    // and last bars below exist.
    if (location < 0 || length <= 0 || location + length > records.size())
        return std::nullopt;
    const KLineChartRecordEntity &first = records.at(location);
    const KLineChartRecordEntity &last = records.at(location + length - 1);
    // The base is the first bar's yClose, not its opening, so the change includes that bar's own
    // move.
    const double base = statisticsNumber(first.yClose);
    double lowest = std::numeric_limits<double>::max();
    double highest = 0;
    qint64 volume = 0;
    long double amount = 0;
    for (qsizetype i = location; i < location + length; ++i) {
        const KLineChartRecordEntity &bar = records.at(i);
        lowest = std::min(lowest, statisticsNumber(bar.low));
        highest = std::max(highest, statisticsNumber(bar.high));
        volume += statisticsInteger(bar.volume);
        amount += static_cast<long double>(statisticsNumber(bar.amount));
    }
    KLineStatisticsItem item;
    item.stockCode = stockCode;
    item.dataType = dataType;
    item.startDate = first.date;
    item.endDate = last.date;
    item.periodCount = length;
    item.volume = volume;
    item.amount = amount;
    // With a zero base both percentages stay 0. Otherwise base 10, last price 11, high 12 and low
    // 9 give zdf 10 and zf 30.
    if (base != 0) {
        item.zdf = (statisticsNumber(last.price) - base) / base * 100.0;
        item.zf = (highest - lowest) / base * 100.0;
    }
    return item;
}

const char *KLineStatisticsModel::colorKeyFor(double value)
{
    return value > 0 ? kTheme_main_rise : value < 0 ? kTheme_main_fall : kTheme_main_stop;
}

KLineStatisticsModel::Texts KLineStatisticsModel::texts(const KLineStatisticsItem &item)
{
    Texts t;
    t.title = item.stockCode + QStringLiteral(" 区间统计");
    t.startDate = item.startDate;
    t.endDate = item.endDate;
    t.periodCount = QString::number(item.periodCount);
    t.volume = KLineCommon::changeValuePattern(double(item.volume), 2);
    t.amount = KLineCommon::changeValuePattern(double(item.amount), 2);
    t.zdf = QString::asprintf("%.2f%%", item.zdf);
    t.zf = QString::asprintf("%.2f%%", item.zf);
    t.zdfColorKey = colorKeyFor(item.zdf);
    t.zfColorKey = colorKeyFor(item.zf);
    return t;
}

QString KLineStatisticsModel::turnOverText(qint64 volume, const QString &totShr, qint64 marketType)
{
    const qint64 shares = statisticsInteger(totShr);
    // Also keeps the division below from a zero divisor; an empty totShr counts as zero.
    if (volume == 0 || shares == 0)
        return QStringLiteral("--");
    double rate = double(volume) / double(shares) * 100.0;
    // Volume 500 of 20000 shares gives 2.50%, or 250.00% when marketType is 1.
    if (marketType == 1)
        rate *= 100.0;
    return QString::asprintf("%.2f%%", rate);
}

} // namespace qz
