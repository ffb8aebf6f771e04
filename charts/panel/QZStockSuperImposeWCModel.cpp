/*
 * Holds the chosen securities and decides on each pick without touching a view. handleSearch runs
 * its tests in a fixed order, the first that fails gives the answer, and the list grows only when
 * all pass. A list given through setArrStocks is taken without these tests. Adding or removing
 * clears the selected row, since it is only an index into the list.
 */
#include "charts/panel/QZStockSuperImposeWCModel.h"

#include "common/CommonTools.h"

namespace qz {

void QZStockSuperImposeWCModel::setCurrentStockCode(const QString &code)
{
    if (code != m_currentStockCode)
        m_selectedRow = -1;
    m_currentStockCode = code;
}

QString QZStockSuperImposeWCModel::marketName(qint64 marketType)
{
    // Any value other than 1 and 2, 0 included, gets the last name.
    return marketType == 1 ? QStringLiteral("A股") : marketType == 2 ? QStringLiteral("美股") : QStringLiteral("港股");
}

bool QZStockSuperImposeWCModel::isSupportAdded(const QZStockItem &item) const
{
    for (const QZStockItem &held : m_arrStocks)
        if (held.securityCode() == item.securityCode())
            return false;
    return true;
}

QZStockSuperImposeWCModel::Pick QZStockSuperImposeWCModel::handleSearch(qint64 searchType, const QZStockItem &item,
                                                                      QString *message)
{
    if (item.securityCode() == m_currentStockCode || searchType != QZSearchStockData::kSecurity)
        return Pick::Ignored;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, item.dataType());
    // Tested before the duplicate check, so with three held even a duplicate is answered with
    // TooMany.
    if (m_arrStocks.size() >= kMaxCount) {
        if (message)
            *message = QStringLiteral("已超过最大叠加数");
        return Pick::TooMany;
    }
    // Only market 2 is kept apart: 1 with 3 passes, 2 with 3 is refused.
    if ((m_marketType == 2) != (market == 2)) {
        if (message)
            *message = QStringLiteral("%1与%2不能相互叠加").arg(marketName(m_marketType), marketName(market));
        return Pick::MarketMismatch;
    }
    if (!isSupportAdded(item))
        return Pick::Ignored;
    m_selectedRow = -1;
    m_arrStocks.append(item);
    return Pick::Added;
}

bool QZStockSuperImposeWCModel::removeRow(qsizetype row)
{
    if (row < 0 || row >= m_arrStocks.size())
        return false;
    m_selectedRow = -1;
    m_arrStocks.removeAt(row);
    return true;
}

QString QZStockSuperImposeWCModel::countText() const
{
    // The 3 is written out here and has to change together with kMaxCount.
    return QStringLiteral("%1/3").arg(m_arrStocks.size());
}

QZStockItem QZStockSuperImposeWCModel::itemOfResult(const QZSearchStockData &result)
{
    const QString name = result.cnName().isEmpty() ? result.enName() : result.cnName();
    return QZStockItem::itemWithCode(result.code(), name, result.dataType());
}

std::optional<QZSearchStockData> QZStockSuperImposeWCModel::pickForReturn(
    const QList<QZSearchStockData> &results, const std::optional<QZSearchStockData> &enterItem, qint64 selectRow)
{
    if (results.isEmpty())
        return std::nullopt;
    // With row 0 selected the first result wins, even if another one is remembered.
    if (enterItem && !enterItem->code().isEmpty() && selectRow != 0)
        return enterItem;
    return results.first();
}

} // namespace qz
