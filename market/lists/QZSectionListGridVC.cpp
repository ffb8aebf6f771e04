/*
 * Connects the section grid's logic to its table widget: mouse, key and drag events come in here
 * and are turned into row numbers or securities for QZSectionListGridLogic, which decides what
 * they do. Double click and Enter take the same path through doubleClick. The right-click menu is
 * built from the tags that the logic returns for the row.
 */
#include "market/lists/QZSectionListGridVC.h"
#include "session/member/QZMemberWatchlist.h"

#include "session/records/QZStockItem.h"
#include "uikit/QZEventFilter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

QZSectionListGridVC::QZSectionListGridVC(QZSectionListGridLogic::Market market, QWidget *parent)
    : QZBaseMarketListVC(new QZSectionListGridLogic(market), parent),
      m_sectionLogic(static_cast<QZSectionListGridLogic *>(logic()))
{
    m_sectionLogic->viewDidLoad();
}

void QZSectionListGridVC::viewDidAppear()
{
    QZBaseMarketListVC::viewDidAppear();
    m_sectionLogic->listDidAppear();
    // eventFilter acts on key presses that reach the grid, so Enter works at once only if the grid
    // has the focus.
    tableGrid()->setFocus(Qt::OtherFocusReason);
}

std::optional<bool> QZSectionListGridVC::canMoveRows(QZTableGrid *grid, const qz::QZIndexSet &rows, qint64 to)
{
    if (!m_sectionLogic->spec().rowsDrag)
        return false;
    return QZBaseMarketListVC::canMoveRows(grid, rows, to);
}

void QZSectionListGridVC::didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *)
{
    // The row isn't checked here because doubleClick ignores one outside the list.
    m_sectionLogic->doubleClick(grid->selectedRowIndexes().firstIndex());
}

void QZSectionListGridVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (row == QZTableGrid::NotFound || row >= m_sectionLogic->numberOfRows())
        return;
    // The menu acts on the clicked row's security: a push that re-sorts
    // the rows while it shows moves other rows under selectRow.
    const std::optional<QZStockItem> item = m_sectionLogic->stockItemAt(row);
    if (!item)
        return;
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    m_sectionLogic->selectRow = row;
    const QString code = item->securityCode();
    const QList<QZStockItem> watchlist = qz::memberwatchlist::allStocks();
    const bool inWatchlist = std::any_of(watchlist.cbegin(), watchlist.cend(),
                                         [&code](const QZStockItem &item) { return item.securityCode() == code; });
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sectionRowMenu"));
    // popup() returns while the menu is still open, so the menu deletes itself on closing and each
    // action keeps its own copy of the security.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QZBaseMarketListLogic::MenuTag tag : m_sectionLogic->sectionMenuItems(inWatchlist, row)) {
        QAction *action = menu->addAction(QZBaseMarketListLogic::menuTitle(tag));
        action->setData(int(tag));
        connect(action, &QAction::triggered, this,
                [this, tag, stock = *item] { m_sectionLogic->menuAction(tag, stock); });
    }
    menu->popup(event->globalPosition().toPoint());
}

bool QZSectionListGridVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::KeyPress, [this] { return tableGrid(); })) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_sectionLogic->doubleClick(tableGrid()->selectedRowIndexes().firstIndex());
            // Returning true ends the handling of Enter here; other keys go on to the base.
            return true;
        }
    }
    return QZBaseMarketListVC::eventFilter(watched, event);
}
