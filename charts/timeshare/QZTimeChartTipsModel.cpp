/*
 * Formats one minute's record into the titled rows of the tips box and gives their places in it.
 * The constructor fixes titles and visibility from the security's type, and update then fills in
 * values and colour keys. Colours are stored as theme keys and resolved in valueColor, so a skin
 * change shows without another update.
 */
#include "charts/timeshare/QZTimeChartTipsModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"

#include <cmath>

namespace qz {

namespace {

constexpr const char *kMainColor = "kTheme_t_main";

// Returns string literals, which matters because a row keeps the bare pointer.
const char *colorKeyOf(double value, double compare)
{
    return value > compare ? "kTheme_main_rise" : value < compare ? "kTheme_main_fall" : "kTheme_main_stop";
}

} // namespace

QZTimeChartTipsModel::QZTimeChartTipsModel(qint64 marketType, qint64 stockType)
    : m_marketType(marketType)
    , m_stockType(stockType)
{
    // The order must match RowIndex, as titles are assigned by position.
    static const char16_t *const titles[RowCount] = {u"时间", u"价格", u"均价", u"涨跌额",
                                                     u"涨跌幅", u"成交量", u"成交额"};
    for (int i = 0; i < RowCount; ++i)
        m_rows[i].title = QString::fromUtf16(titles[i]);
    if (CommonTools::isIndexType(stockType)) {
        m_rows[TradeAmount].visible = false;
        // A Hong Kong index's volume field carries its turnover.
        if (marketType == 0)
            m_rows[Volume].title = m_rows[TradeAmount].title;
    }
}

void QZTimeChartTipsModel::update(const TimeChartRecordEntity &record, double yClose)
{
    const bool isIndex = CommonTools::isIndexType(m_stockType);
    const double price = KLineValueText::floatValue(record.price);
    const double average = KLineValueText::floatValue(record.averagePrice);

    m_rows[Time].value = record.date;
    m_rows[Price].value = KLineCommon::floatPriceToString(price, m_marketType, isIndex);
    m_rows[AvgPrice].value = KLineCommon::floatPriceToString(average, m_marketType, isIndex);

    const double change = price - yClose;
    // The decimals follow the price, not the change, so a small change is written as finely as the
    // price itself.
    m_rows[ZdAmount].value = KLineValueText::fixed(change, changeDecimals(price, m_marketType, isIndex));

    // A price of 10.5 against 10 gives 5.00%. A previous close of 0 makes the division infinite or
    // not a number, and the row then reads 0.00%.
    double percent = change / yClose * 100.0;
    if (!std::isfinite(percent))
        percent = 0.0;
    m_rows[ZdPercent].value = KLineValueText::fixed(percent, 2) + QLatin1Char('%');

    QString volume = KLineCommon::fourSignificantFigures(
        static_cast<long double>(KLineValueText::longLongValue(record.volume)));
    if (m_marketType == 1)
        volume += QStringLiteral("手");
    m_rows[Volume].value = volume;

    QString amount = KLineCommon::fourSignificantFigures(
        static_cast<long double>(KLineValueText::floatValue(record.amount)));
    // US stocks without a turnover figure show none rather than a zero.
    if (m_marketType == 2 && m_stockType == 0 && KLineValueText::floatValue(amount) == 0.0)
        amount = QStringLiteral("--");
    m_rows[TradeAmount].value = amount;

    m_rows[Time].colorKey = kMainColor;
    m_rows[Price].colorKey = colorKeyOf(price, yClose);
    m_rows[AvgPrice].colorKey = colorKeyOf(average, yClose);
    // Both change rows take the price's colour, so the three always agree.
    m_rows[ZdAmount].colorKey = m_rows[Price].colorKey;
    m_rows[ZdPercent].colorKey = m_rows[Price].colorKey;
    m_rows[Volume].colorKey = kMainColor;
    m_rows[TradeAmount].colorKey = kMainColor;
    m_hasData = true;
}

QColor QZTimeChartTipsModel::valueColor(int index) const
{
    // at() throws for an index outside the rows.
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(m_rows.at(index).colorKey));
}

int QZTimeChartTipsModel::changeDecimals(double price, qint64 marketType, bool isIndex)
{
    return KLineCommon::priceDecimalCount(price, marketType, isIndex);
}

QSizeF QZTimeChartTipsModel::boxSize(bool isIndex)
{
    return {kBoxWidth, isIndex ? kIndexBoxHeight : kBoxHeight};
}

QRectF QZTimeChartTipsModel::titleFrame(int index, const QSizeF &boxSize)
{
    // The y is a row's lower edge, counted up from the box's bottom. In the 146 high box the first
    // row is at 125 and the seventh at 11; in the 126 high index box the sixth is at 10, and the
    // hidden seventh would fall below the box at -9.
    return {8.0, boxSize.height() - 21.0 - 19.0 * index, 50.0, 15.0};
}

QRectF QZTimeChartTipsModel::valueFrame(int index, const QSizeF &boxSize)
{
    // Right-aligned values end 8 short of the right edge. They may start just
    // past a three-character title rather than past the title's whole column:
    // an index price such as 17250.12 needs more than that column leaves.
    return {kValueLeft, boxSize.height() - 21.0 - 19.0 * index, boxSize.width() - kValueLeft - 8.0, 15.0};
}

} // namespace qz
