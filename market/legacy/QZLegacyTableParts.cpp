/*
 * Helpers that act on a table, menu or bar the caller holds and keep nothing of their own between
 * calls. setUpTable prepares a table view before it first loads, and detach cuts it off before it
 * is deleted. In between, columnOrder supplies the positions by which header cells are found, so
 * the arrows are set again after a column has moved. What differs between screens comes in as
 * callables: the confirmation, the menu exec, the cell contents and the key actions.
 */
#include "market/legacy/QZLegacyTableParts.h"

#include "market/legacy/QZLegacyCellViews.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/views/QZCustomHeaderCell.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::legacytable {

void setUpTable(QZTableView *table, double rowHeight, const QString &rowViewIdentifier)
{
    table->setRowHeight(rowHeight);
    table->setIsAllowsMultipleSelected(false);
    table->setFocusPolicy(Qt::StrongFocus);
    // The identifier ties this maker to the screen's rowViewForRow, which has to ask for views by
    // the same string. The table pointer is captured as it is, so the maker must not be run after
    // the table is gone.
    table->registerViewMaker(rowViewIdentifier, [table, rowHeight, rowViewIdentifier] {
        return QZLegacyCellViews::makePaintedRowView(table, rowHeight, rowViewIdentifier);
    });
}

void detach(QZBaseMarketTableVc *table)
{
    // A table removed with deleteLater lives on until the event loop returns, and can still scroll
    // or repaint meanwhile. Once these are null, such events no longer reach a screen that may be
    // half destroyed.
    table->tableView()->setDataSource(nullptr);
    table->tableView()->setDelegate(nullptr);
    table->tableView()->setEventDelegate(nullptr);
    table->tableviewScrollView()->setDelegate(nullptr);
    if (table->headerView())
        table->headerView()->setDelegate(nullptr);
}

bool confirmRemoval(QWidget *parent, const Confirm &confirm, const QZStockItem &stock,
                    bool withIcon)
{
    // The screen's own question replaces the box entirely, and its answer is final.
    if (confirm)
        return confirm(stock, withIcon);
    QMessageBox alert(parent);
    alert.setIcon(withIcon ? QMessageBox::Question : QMessageBox::Information);
    QPushButton *yes = alert.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    alert.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    alert.setText(QStringLiteral("删除自选股票"));
    alert.setInformativeText(QStringLiteral("确定将所选的股票从自选中删除吗？"));
    // exec() runs its own event loop until the box closes, so rows may have changed when it
    // returns. Only the accept button counts as a yes; Escape or closing the box gives false.
    alert.exec();
    return alert.clickedButton() == yes;
}

void popUp(QMenu *menu, const QPoint &globalPos, const MenuExec &exec)
{
    if (exec)
        exec(menu, globalPos);
    else
        menu->exec(globalPos);
}

QStringList columnOrder(const QZBaseMarketTableVc *table)
{
    QStringList order;
    if (!table)
        return order;
    for (const auto &column : table->columns())
        order.append(column.identifier);
    return order;
}

std::pair<qint64, qint64> visibleRange(QZTableView *table)
{
    const QZTableView::RowRange range = table->rowsInRect(table->visibleRect());
    // An empty range becomes (-1, 0), so "nothing in view" can't be mistaken for a range at row 0.
    // A range at 12 of length 20 stays (12, 20), which is rows 12 to 31.
    return {range.length > 0 ? range.location : -1, range.length};
}

void applyHeaderArrows(QZBaseMarketTableVc *table, const QString &sorted, bool ascending,
                       bool skipBlank)
{
    auto *header = table ? table->headerView() : nullptr;
    if (!header)
        return;
    // Header cells are fetched by position, so i has to index the order the columns have now, not
    // the one they were created in.
    const QStringList order = columnOrder(table);
    for (qsizetype i = 0; i < order.size(); ++i) {
        QZCustomHeaderCell *cell = header->headerCellAt(i);
        if (!cell || order.at(i) == QLatin1String("num") || (skipBlank && order.at(i).isEmpty()))
            continue;
        // The second argument tells the two kinds apart: 0 for the sorted column, 1 for the rest,
        // which get true whatever the sort direction is.
        if (order.at(i) == sorted)
            cell->setSortAscending(ascending, 0);
        else
            cell->setSortAscending(true, 1);
    }
    header->update();
}

QMenu *makeColumnMenu(QWidget *parent, const QString &objectName,
                      QZLegacyListPolicy::ColumnMenu variant,
                      std::function<QZLegacyListPolicy::ColumnMenu()> variantNow,
                      std::function<QString()> rightClickedColumn,
                      std::function<void(const QString &title)> chosen)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(objectName);
    for (const QZLegacyColumnMenu::Item &item : QZLegacyColumnMenu::items(variant)) {
        QAction *action = menu->addAction(item.title);
        action->setData(item.tag);
        // The action's text is handed on, and chooseColumn looks the column up by that title, so
        // changing an action's text would break the lookup.
        QObject::connect(action, &QAction::triggered, parent,
                         [chosen, action] { chosen(action->text()); });
    }
    // The items are fixed when the menu is built, but which are enabled depends on the column
    // clicked, so both callables are asked again at each opening. The tag stored with setData
    // identifies the item.
    QObject::connect(menu, &QMenu::aboutToShow, parent, [menu, variantNow, rightClickedColumn] {
        const auto now = variantNow();
        const QString column = rightClickedColumn();
        for (QAction *action : menu->actions())
            action->setEnabled(
                QZLegacyColumnMenu::itemEnabled(now, action->data().toLongLong(), column));
    });
    return menu;
}

void chooseColumn(QZBaseMarketTableVc *table, QZLegacyListPolicy::ColumnMenu variant,
                  const QString &title, const QString &rightClickedColumn,
                  const std::function<void()> &applyArrows)
{
    const QString chosen = QZLegacyColumnMenu::identifierForTitle(variant, title);
    if (chosen.isEmpty())
        return;
    QStringList order = columnOrder(table);
    if (QZLegacyColumnMenu::moveColumn(order, chosen, rightClickedColumn))
        table->setColumnOrder(order);
    // The arrows come after the new order: the sorted column may now sit at another index, and its
    // old position would otherwise keep the arrow.
    applyArrows();
    table->tableView()->reloadData();
}

void refreshVisibleCells(QZTableView *table, qint64 rowCount,
                         const std::function<QList<QZLegacyListLogic::Cell>(int row)> &cellsOfRow,
                         const std::function<std::function<void()>(int row)> &bellClick)
{
    // With a stale count the loop below could ask for cells of rows that no longer exist, so a
    // change in number goes through a full reload.
    if (table->numberOfRows() != rowCount) {
        table->reloadData();
        return;
    }
    const QZTableView::RowRange range = table->rowsInRect(table->visibleRect());
    for (int row = range.location; row < range.location + range.length; ++row) {
        QWidget *view = table->rowViewAtRow(row, false);
        // A row without a view is skipped. When fillRow refuses a view, the reload covers the rows
        // already refilled too, so the loop stops there.
        if (view && !QZLegacyCellViews::fillRow(view, cellsOfRow(row), bellClick(row))) {
            table->reloadData();
            return;
        }
    }
}

void showBar(QPointer<QZBMPSwithVC> &bar, bool shown, QVBoxLayout *layout, QWidget *parent,
             const QString &objectName, int height, std::function<void()> refresh)
{
    if (!shown) {
        if (bar) {
            // Leaving the layout first gives the space back at once. deleteLater lets the call
            // come from the bar's own block, and clearing the pointer lets a following show build
            // a new bar before the old one is gone.
            layout->removeWidget(bar);
            bar->deleteLater();
            bar = nullptr;
        }
        return;
    }
    if (bar)
        return;
    bar = QZBMPSwithVC::BMPSwitchViewWithType(0, parent);
    bar->setObjectName(objectName);
    bar->setFixedHeight(height);
    bar->setBmpBlock([refresh = std::move(refresh)](QZBMPSwithVC *) { refresh(); });
    layout->addWidget(bar);
    bar->show();
}

bool handleKey(QKeyEvent *event, QZBaseMarketTableVc *table, const std::function<void()> &f10,
               const std::function<void()> &open,
               const std::function<QPointF(bool left, const QPointF &origin)> &move)
{
    QZScrollView *scroll = table->tableviewScrollView();
    // Modifiers are not looked at: Shift+F10 is F10, Option+Return Return.
    switch (event->key()) {
    case Qt::Key_F10:
        f10();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        open();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The move callable gets the current offset and returns the new one. The key counts as
        // handled even when the offset stays the same, so it isn't passed on to the parent.
        scroll->setContentOffset(move(event->key() == Qt::Key_Left, scroll->contentOffset()));
        return true;
    default:
        return false;
    }
}

} // namespace qz::legacytable
