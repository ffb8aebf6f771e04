/*
 * Turns one bar's record into the titles, value texts and colour keys of the tips box, and lays
 * out its rows. The constructor sets the fixed titles, and update rewrites the values and colours
 * from a record. Colours are kept as skin keys and looked up when asked for. The frame functions
 * depend only on the row index and box size, with y running up.
 */
#include "charts/kline/QZKLineTipsModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"

#include <cmath>

namespace qz {

namespace {

constexpr const char *kMainColor = "kTheme_t_main";

const char *colorKeyOf(double value, double compare)
{
    // Equal values get the stop colour, and so does a comparison with a value that is not a
    // number.
    return value > compare ? "kTheme_main_rise" : value < compare ? "kTheme_main_fall" : "kTheme_main_stop";
}

} // namespace

QZKLineTipsModel::QZKLineTipsModel()
{
    // The order must follow the row indexes, since the loop pairs titles[i] with row i. The first
    // row has no title because its value takes the full width.
    static const char16_t *const titles[RowCount] = {u"",       u"开盘",   u"最高",   u"最低",   u"收盘",
                                                     u"涨跌额", u"涨跌幅", u"成交量", u"成交额", u"换手率"};
    for (int i = 0; i < RowCount; ++i)
        m_rows[size_t(i)].title = QString::fromUtf16(titles[i]);
    // Shown until the first update.
    m_rows[Time].value = QStringLiteral("----/--/-- --");
}

void QZKLineTipsModel::update(const KLineChartRecordEntity &record, qint64 marketType, qint64 stockType)
{
    m_marketType = marketType;
    m_stockType = stockType;
    const bool isIndex = CommonTools::isIndexType(stockType);
    const double price = KLineValueText::floatValue(record.price);
    const double yClose = KLineValueText::floatValue(record.yClose);
    const double open = KLineValueText::floatValue(record.open);
    const double high = KLineValueText::floatValue(record.high);
    const double low = KLineValueText::floatValue(record.low);

    m_rows[Time].value = record.date;
    m_rows[Open].value = KLineCommon::floatPriceToString(open, marketType, isIndex);
    m_rows[High].value = KLineCommon::floatPriceToString(high, marketType, isIndex);
    m_rows[Low].value = KLineCommon::floatPriceToString(low, marketType, isIndex);
    m_rows[Close].value = KLineCommon::floatPriceToString(price, marketType, isIndex);

    const double change = price - yClose;
    // The number of decimals follows the price, not the size of the change.
    m_rows[ZdAmount].value = KLineValueText::fixed(change, changeDecimals(price, marketType, isIndex));
    // A price of 11 against a yClose of 10 gives 10.00%. A yClose of 0 gives infinity or no
    // number, which is shown as 0.00%.
    double percent = change / yClose * 100.0;
    if (!std::isfinite(percent))
        percent = 0.0;
    m_rows[ZdPercent].value = KLineValueText::fixed(percent, 2) + QLatin1Char('%');

    const qint64 volume = KLineValueText::longLongValue(record.volume);
    QString volumeText = KLineCommon::fourSignificantFigures(static_cast<long double>(volume));
    // A-share bar volumes are counted in lots.
    if (marketType == 1)
        volumeText += QStringLiteral("手");
    m_rows[Volume].value = volumeText;
    // A Hong Kong index's volume field carries its turnover.
    m_rows[Volume].title = (marketType == 0 && isIndex) ? QStringLiteral("成交额") : QStringLiteral("成交量");

    m_rows[TradeAmount].value = KLineCommon::fourSignificantFigures(static_cast<long double>(KLineValueText::floatValue(record.amount)));

    const double floatShare = record.floatShare.isEmpty() ? 0.0 : KLineValueText::floatValue(record.floatShare);
    // An empty, zero or non-finite share count shows dashes; a non-finite one differs from 0, so
    // it needs its own check.
    if (floatShare != 0.0 && std::isfinite(floatShare)) {
        double rate = double(volume) / floatShare * 100.0;
        // With 5,000 lots and 10,000,000 shares the first step gives 0.05, and the factor of 100
        // shares per lot makes it 5.00%.
        if (marketType == 1)
            rate *= 100.0; // lots of 100 shares
        m_rows[TurnoverRate].value = KLineValueText::fixed(rate, 2) + QLatin1Char('%');
    } else {
        m_rows[TurnoverRate].value = QStringLiteral("--");
    }

    m_rows[Time].colorKey = kMainColor;
    m_rows[Open].colorKey = colorKeyOf(open, yClose);
    m_rows[High].colorKey = colorKeyOf(high, yClose);
    m_rows[Low].colorKey = colorKeyOf(low, yClose);
    m_rows[Close].colorKey = colorKeyOf(price, yClose);
    // The change and its percentage take the close row's colour, which already compares price with
    // yClose.
    m_rows[ZdAmount].colorKey = m_rows[Close].colorKey;
    m_rows[ZdPercent].colorKey = m_rows[Close].colorKey;
    m_rows[Volume].colorKey = kMainColor;
    m_rows[TradeAmount].colorKey = kMainColor;
    m_rows[TurnoverRate].colorKey = kMainColor;
}

QColor QZKLineTipsModel::valueColor(int index) const
{
    // Looked up on each call, so a skin change shows without another update.
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(row(index).colorKey));
}

int QZKLineTipsModel::changeDecimals(double price, qint64 marketType, bool isIndex)
{
    return KLineCommon::priceDecimalCount(price, marketType, isIndex);
}

QSizeF QZKLineTipsModel::boxSize(bool isIndex)
{
    return {kBoxWidth, isIndex ? kIndexBoxHeight : kBoxHeight};
}

QRectF QZKLineTipsModel::titleFrame(int index, const QSizeF &boxSize)
{
    // With y up, row 0 has its top 6 below the box's top, and each later row lies one kRowStep
    // lower.
    const double y = boxSize.height() - 6.0 - kRowHeight - kRowStep * index;
    if (index == Time)
        return {6.0, y, boxSize.width() - 12.0, kRowHeight};
    return {6.0, y, 40.0, kRowHeight};
}

QRectF QZKLineTipsModel::valueFrame(int index, const QSizeF &boxSize)
{
    // Title and value of the time row share one frame, which works because that title is empty.
    if (index == Time)
        return titleFrame(Time, boxSize);
    const QRectF title = titleFrame(index, boxSize);
    // The value starts at 6 + 40 + 1 = 47 and ends 6 before the right side, so a box 150 wide
    // leaves it 97.
    const double x = title.x() + title.width() + 1.0;
    return {x, title.y(), boxSize.width() - x - 6.0, kRowHeight};
}

} // namespace qz
