/*
 * Holds the newest ticks, oldest first, and lays them out in a grid that fills each column from
 * top to bottom before the next. The view size, market type and one-column setting determine the
 * grid, and its capacity limits how many ticks are kept. replaceList() loads a whole list and
 * appendTick() adds single pushes, while configCell() turns a grid position into the texts,
 * colours and image of a PerTradeCell.
 */
#include "quote/ticks/PerTradeModel.h"

#include "quote/ticks/PerTradeCell.h"

#include "common/QZThemeKeys.h"
#include "session/records/QZSortMethod.h"

#include <cmath>

namespace qz {

PerTradeModel::PerTradeModel(qint64 marketType, bool isShowOneCol, bool isHKEdition)
    : m_markType(marketType), m_isShowOneCol(isShowOneCol), m_isHKEdition(isHKEdition)
{
}

PerTradeModel::Grid PerTradeModel::gridFor(const QSizeF &viewSize, qint64 marketType, bool isShowOneCol)
{
    Grid grid;
    if (viewSize.width() > 0) {
        double width = viewSize.width();
        // Only market 0 with several columns gives up kStatisticsWidth of the view.
        if (marketType == 0 && !isShowOneCol)
            width -= kStatisticsWidth;
        const qint64 w = qint64(width);
        // Rounded up, so a column that fits only partly still counts; a width used up by the
        // subtraction gives one column.
        grid.columnNum = w < 0 ? 1 : qint64(std::ceil(double(w) / kColumnWidth));
    }
    const qint64 h = qint64(viewSize.height() - kTitleHeight);
    // Only whole rows count, and a view no higher than the title has none.
    grid.rowNum = h > 0 ? h / qint64(kRowHeight) : 0;
    return grid;
}

void PerTradeModel::recalculateRowAndColum()
{
    m_grid = gridFor(m_currentSize, m_markType, m_isShowOneCol);
}

void PerTradeModel::replaceList(const QList<TickRecord> &ticks)
{
    m_dataArray.clear();
    recalculateRowAndColum();
    const qint64 n = ticks.size();
    if (n == 0)
        return;
    const qint64 cap = capacity();
    if (n > cap) {
        // Drops the oldest ticks: 35 ticks with a capacity of 30 keep those from index 5 on.
        m_dataArray = ticks.mid(n - cap);
    } else {
        m_dataArray = ticks;
        // A short list narrows the grid to the columns it needs, rounded up: 25 ticks in 10 rows
        // give (25 + 9) / 10 = 3. appendTick() recalculates from the view size once this smaller
        // grid is full.
        m_grid.columnNum = (n + m_grid.rowNum - 1) / m_grid.rowNum;
    }
}

PerTradeModel::Append PerTradeModel::appendTick(const TickRecord &tick)
{
    if (!m_dataArray.isEmpty()) {
        // Times of day, so the order holds on every date; a time that reads
        // as nothing is taken as equal.
        const int pushed = tickSecondsOfDay(tick.time);
        const int newest = tickSecondsOfDay(m_dataArray.constLast().time);
        // Only an earlier time is dropped; ticks of the same second all stay, in order of arrival.
        if (pushed >= 0 && newest >= 0 && pushed < newest)
            return Append::Dropped;
    }
    m_dataArray.append(tick);
    Append result = Append::Appended;
    if (m_dataArray.size() > capacity()) {
        const qint64 columns = m_grid.columnNum;
        recalculateRowAndColum();
        if (m_grid.columnNum != columns)
            result = Append::ColumnsChanged;
        // Read again after the recalculation, since the grid may have grown; in that case the list
        // can be shorter than the capacity and nothing is cut.
        const qint64 cap = capacity();
        if (m_dataArray.size() >= cap)
            m_dataArray = m_dataArray.mid(m_dataArray.size() - cap);
    }
    return result;
}

void PerTradeModel::setInverseSideImages(bool inverse)
{
    // Only the names change here; a cell already filled keeps its old image name until
    // configCell() runs on it again.
    m_buyImage = inverse ? QStringLiteral("QZStock_zhang_inverse") : QStringLiteral("QZStock_zhang");
    m_sellImage = inverse ? QStringLiteral("QZStock_die_inverse") : QStringLiteral("QZStock_die");
}

double PerTradeModel::columnWidth() const
{
    return m_isShowOneCol ? m_currentSize.width() : kColumnWidth;
}

double PerTradeModel::scrollToRightOffset(double visibleWidth) const
{
    // Three columns of 150 in a visible width of 400 give 50; two columns fit and give 0.
    return std::max(0.0, double(m_grid.columnNum) * columnWidth() - visibleWidth);
}

int PerTradeModel::tickIndex(int column, int row) const
{
    // The row limit matters because row 10 of column 0 in a 10-row grid would otherwise reach the
    // first tick of column 1.
    if (column < 0 || row < 0 || row >= m_grid.rowNum)
        return -1;
    // With 10 rows, column 2 and row 3 give index 23.
    const qint64 index = qint64(column) * m_grid.rowNum + row;
    return index < m_dataArray.size() ? int(index) : -1;
}

void PerTradeModel::configCell(PerTradeCell &cell, int column, int row, bool flashing) const
{
    const int index = tickIndex(column, row);
    cell.clear();
    // Set before the index check, so a position without a tick also loses the previous tick's
    // colours; its texts stay empty and nothing is drawn.
    cell.timeColor = cell.typeColor = cell.priceColor = cell.numColor = cell.direColor =
        QLatin1String(kTheme_t_main);
    cell.priLeading = m_isHKEdition ? 85.0 : 70.0;
    cell.imageWidth = m_isHKEdition ? 0.0 : 10.0;
    if (index < 0)
        return;
    const TickRecord &tick = m_dataArray.at(index);
    cell.typeTxt = tick.tp;
    // For any other market type the time stays empty, as clear() left it.
    if (m_markType == 0 || m_markType == 1)
        cell.timeTxt = tick.time;
    else if (m_markType == 2)
        cell.timeTxt = usTickTimeText(tick.time);
    cell.priceTxt = tick.price;
    cell.numTxt = tick.quantity;

    int flashValue = 0;
    const auto allTexts = [&cell](const char *key) {
        cell.timeColor = cell.typeColor = cell.priceColor = cell.numColor = cell.direColor = QLatin1String(key);
    };
    if (tick.type == QLatin1String("A")) {
        flashValue = -1;
        if (m_isHKEdition) {
            cell.direTxt = QStringLiteral("A");
            allTexts(kTheme_Deal_buyBg);
        } else {
            cell.typeImageView = m_buyImage;
            if (tick.isLargeTrade())
                cell.numColor = QLatin1String(kTheme_t_outNo);
        }
    } else if (tick.type == QLatin1String("V")) {
        flashValue = 1;
        if (m_isHKEdition) {
            cell.direTxt = QStringLiteral("B");
            allTexts(kTheme_Deal_sellBg);
        } else {
            cell.typeImageView = m_sellImage;
            if (tick.isLargeTrade())
                cell.numColor = QLatin1String(kTheme_t_inNo);
        }
    } else if (tick.type == QLatin1String("O")) {
        if (m_isHKEdition)
            allTexts(kTheme_main_stop);
        else
            cell.typeImageView = QStringLiteral("QZStock_ping");
    }
    // In the Hong Kong edition the price keeps the colour that the trade type gave it; here it is
    // compared with the previous close, and an equal price gets kTheme_main_stop.
    if (!m_isHKEdition) {
        const float price = QZSortMethod::plainNumber(tick.price);
        const float preClose = QZSortMethod::plainNumber(m_preClosePrice);
        cell.priceColor = QLatin1String(price > preClose   ? kTheme_main_rise
                                        : price < preClose ? kTheme_main_fall
                                                           : kTheme_main_stop);
    }
    // Only the last tick in the list can flash. Type A gives -1 and the rise highlight, V gives 1
    // and the fall highlight, and the rest use kTheme_kmain_bg.
    if (flashing && index == m_dataArray.size() - 1)
        cell.flashColor = QLatin1String(flashValue < 0   ? kTheme_rise_highlight
                                        : flashValue > 0 ? kTheme_fall_highlight
                                                         : kTheme_kmain_bg);
}

} // namespace qz
