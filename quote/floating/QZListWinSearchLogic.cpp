/*
 * Holds the search results and the current row index, and turns each user action into a call on
 * the injected services, so no widget is touched here. New rows reset the index, arrow moves go
 * through moveTo, and Return and a click both end in pick. A service that was not set is skipped.
 */
#include "quote/floating/QZListWinSearchLogic.h"

#include "quote/card/QZQuoteCardLogic.h"

void QZListWinSearchLogic::searchViewPopUpWindow(const QList<QZSearchStockData> &rows)
{
    m_results = rows;
    m_selectRow = 0;
    // An empty answer closes the pop-up rather than showing a list with no rows.
    if (rows.isEmpty()) {
        if (m_services.popDown)
            m_services.popDown();
        return;
    }
    if (m_services.popUp)
        m_services.popUp(rows);
}

void QZListWinSearchLogic::searchViewPopDownWindow()
{
    if (m_services.popDown)
        m_services.popDown();
}

void QZListWinSearchLogic::moveTo(int row)
{
    m_selectRow = row;
    // at() needs an index inside the list: both callers pass only what moveUp or moveDown returned
    // for the current size.
    m_enertItem = m_results.at(row);
    if (m_services.highlight)
        m_services.highlight(row);
}

void QZListWinSearchLogic::searchViewMoveUpItem()
{
    if (const auto row = qz::QZQuoteCardLogic::moveUp(m_selectRow, int(m_results.size())))
        moveTo(*row);
}

void QZListWinSearchLogic::searchViewMoveDownItem()
{
    if (const auto row = qz::QZQuoteCardLogic::moveDown(m_selectRow, int(m_results.size())))
        moveTo(*row);
}

void QZListWinSearchLogic::pick(const QZStockItem &stock)
{
    searchViewPopDownWindow();
    if (m_services.open)
        m_services.open(stock);
}

void QZListWinSearchLogic::searchViewEnterItem()
{
    if (const auto stock = qz::QZQuoteCardLogic::enterPick(m_results, m_enertItem, m_selectRow))
        pick(*stock);
}

void QZListWinSearchLogic::searchVcDidSelectedItem(const QZSearchStockData &row)
{
    pick(qz::QZQuoteCardLogic::clickPick(row));
}

void QZListWinSearchLogic::searchVcAddSelectedItem(const QZStockItem &stock)
{
    if (m_services.addStock)
        m_services.addStock(stock);
}

void QZListWinSearchLogic::searchVcRemoveSelectedItem(const QZStockItem &stock)
{
    if (m_services.removeStock)
        m_services.removeStock(stock);
}
