/*
 * Turns the table's selection notices into one kept row, m_selectRow, and passes choices and
 * double clicks on to the subclass. A notice is dropped during a reload, outside the rows or when
 * takesChoice refuses it.
 */
#include "market/legacy/hot/QZHotStockTable.h"

#include "market/legacy/hot/QZHotRowViews.h"
#include "uikit/views/QZTableView.h"

QZHotStockTable::QZHotStockTable(QWidget *parent) : QWidget(parent)
{}

QZHotStockTable::~QZHotStockTable() = default;

void QZHotStockTable::tableViewSelectionDidChange(QZTableView *tableView)
{
    if (m_reloading)
        return;
    const qint64 row = tableView->selectedRow();
    if (row < 0 || row >= m_data.rows().size() || !takesChoice())
        return;
    // The order matters: moveChoice needs the old row before m_selectRow is overwritten, and
    // rowChosen comes last so that a subclass reading selectRow() sees the new one.
    qz::hotrowviews::moveChoice(tableView, m_selectRow, row);
    m_selectRow = row;
    rowChosen(row);
}

void QZHotStockTable::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *)
{
    doubleClicked(tableView);
}

void QZHotStockTable::openSelected(QZTableView *tableView,
                                   const std::function<void(const QZStockItem &)> &block) const
{
    // Reads the table's own selection, not m_selectRow, so a row whose choice was refused can
    // still be opened.
    const qint64 row = tableView->selectedRow();
    if (row < 0 || row >= m_data.rows().size() || !block)
        return;
    const QZMraketSocketModel &m = m_data.rows().at(row);
    block(QZStockItem::itemWithCode(m.securityCode(), m.name, m.dataType));
}
