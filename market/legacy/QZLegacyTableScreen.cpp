#include "market/legacy/QZLegacyTableScreen.h"

#include "market/legacy/QZLegacyCellViews.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/list/QZMarketListRules.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/views/QZCustomHeaderCell.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char *kLegacyTableRowView = "QZLegacySectionRowView";

} // namespace

QZLegacyTableScreen::QZLegacyTableScreen(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

QZLegacyTableScreen::~QZLegacyTableScreen() { releaseTable(); }

void QZLegacyTableScreen::releaseTable()
{
    if (!m_table)
        return;
    QZBaseMarketTableVc *table = std::exchange(m_table, nullptr);
    detach(table);
    delete table;
}

void QZLegacyTableScreen::detach(QZBaseMarketTableVc *table)
{
    table->tableView()->setDataSource(nullptr);
    table->tableView()->setDelegate(nullptr);
    table->tableView()->setEventDelegate(nullptr);
    table->tableviewScrollView()->setDelegate(nullptr);
    if (table->headerView())
        table->headerView()->setDelegate(nullptr);
}

QZBMPSwithVC *QZLegacyTableScreen::bmpVC() const { return m_bar; }

QMenu *QZLegacyTableScreen::makeColumnMenu(QZLegacyListPolicy::ColumnMenu variant)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("legacySectionColumnMenu"));
    for (const QZLegacyColumnMenu::Item &item : QZLegacyColumnMenu::items(variant)) {
        QAction *action = menu->addAction(item.title);
        action->setData(item.tag);
        connect(action, &QAction::triggered, this, [this, action] { one(action->text()); });
    }
    // Validation reads the screen's list now, as the menu was built for it.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const auto now = columnMenuNow();
        for (QAction *action : menu->actions())
            action->setEnabled(QZLegacyColumnMenu::itemEnabled(now, action->data().toLongLong(), m_rightClickedColumn));
    });
    return menu;
}

void QZLegacyTableScreen::rebuildTable(const QStringList &identifiers, const QStringList &titles,
                                       QZLegacyListPolicy::ColumnMenu menu)
{
    if (m_table) {
        QZBaseMarketTableVc *old = m_table;
        m_table = nullptr;
        detach(old);
        m_layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    if (m_columnMenu)
        m_columnMenu->deleteLater();
    m_columnMenu = makeColumnMenu(menu);
    m_rightClickedColumn.clear();
    m_table = new QZBaseMarketTableVc(QRectF(QPointF(0, 0), QSizeF(size())), identifiers, titles, kColumnWidth, this,
                                      m_columnMenu, kTableTag, this);
    m_table->setObjectName(QStringLiteral("legacySectionTableWrapper"));
    m_table->setDelegate(this);
    m_layout->insertWidget(0, m_table, 1);
    QZTableView *table = m_table->tableView();
    table->setObjectName(QStringLiteral("legacySectionTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setEventDelegate(this);
    table->setRowHeight(kRowHeight);
    table->setIsAllowsMultipleSelected(false);
    table->setFocusPolicy(Qt::StrongFocus);
    // A page grows the table below the rows shown, which stay where they
    // are: only what a resize uncovers is painted, not every cell again.
    table->setAttribute(Qt::WA_StaticContents);
    table->registerViewMaker(QLatin1String(kLegacyTableRowView), [table] {
        return QZLegacyCellViews::makePaintedRowView(table, kRowHeight, QLatin1String(kLegacyTableRowView));
    });
    m_table->tableviewScrollView()->setScrollViewTag(kTableTag);
    m_table->tableviewScrollView()->setDelegate(this);
    if (m_table->headerView()) {
        connect(m_table->headerView(), &qz::QZHeaderViewBase::columnClicked, this, [this](qint64 column) {
            if (m_table)
                headerClicked(m_table->identifierAt(int(column)));
        });
    }
    m_table->show();
    reloadAll();
}

void QZLegacyTableScreen::reloadAll()
{
    if (!m_table)
        return;
    m_watchlist = watchlistNow();
    m_table->tableView()->reloadData();
    m_paintedRow = markedRow();
    updateVisibleRows();
}

void QZLegacyTableScreen::rowsAdded()
{
    if (!m_table)
        return;
    m_table->tableView()->noteNumberOfRowsChanged();
    updateVisibleRows();
}

void QZLegacyTableScreen::markRow(qint64 row)
{
    if (!m_table)
        return;
    QZTableView *table = m_table->tableView();
    if (row >= 0 && row < table->numberOfRows() && table->selectedRow() != row)
        table->selectRowIndexes({int(row)}, false);
    // Only the rows left and taken: a tick's answer re-selects the same.
    if (row == m_paintedRow)
        return;
    for (const qint64 r : {m_paintedRow, row}) {
        if (r >= 0 && r < table->numberOfRows()) {
            if (QWidget *view = table->rowViewAtRow(int(r), false))
                QZLegacyCellViews::paintRowView(view, int(r), r == markedRow());
        }
    }
    m_paintedRow = row;
}

void QZLegacyTableScreen::openF10(const QUrl &url, bool hasUrl)
{
    const std::optional<QUrl> address = hasUrl ? std::optional<QUrl>(url) : std::nullopt;
    if (m_f10Opener)
        m_f10Opener(address);
    else
        qz::showCompanyProfileWindow(m_f10WebWinCtrl, address);
}

void QZLegacyTableScreen::askRemoval(const QZStockItem &stock, bool withIcon)
{
    bool confirmed = false;
    if (m_confirm) {
        confirmed = m_confirm(stock, withIcon);
    } else {
        QMessageBox alert(this);
        alert.setIcon(withIcon ? QMessageBox::Question : QMessageBox::Information);
        QPushButton *confirm = alert.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
        alert.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        alert.setText(QStringLiteral("删除自选股票"));
        alert.setInformativeText(QStringLiteral("确定将所选的股票从自选中删除吗？"));
        alert.exec();
        confirmed = alert.clickedButton() == confirm;
    }
    if (confirmed)
        removalConfirmed(stock.securityCode());
}

void QZLegacyTableScreen::validateMenuForTableColumn(QMenu *, const qz::QZHeaderColumn *column)
{
    m_rightClickedColumn = column ? column->identifier : QString();
}

void QZLegacyTableScreen::one(const QString &title)
{
    if (!m_table)
        return;
    const QString chosen = QZLegacyColumnMenu::identifierForTitle(columnMenuNow(), title);
    if (chosen.isEmpty())
        return;
    QStringList order = columnOrder();
    if (QZLegacyColumnMenu::moveColumn(order, chosen, m_rightClickedColumn))
        m_table->setColumnOrder(order);
    applyHeaderArrows();
    m_table->tableView()->reloadData();
}

QStringList QZLegacyTableScreen::columnOrder() const
{
    QStringList order;
    if (!m_table)
        return order;
    for (const auto &column : m_table->columns())
        order.append(column.identifier);
    return order;
}

void QZLegacyTableScreen::updateVisibleRows()
{
    if (!m_table)
        return;
    QZTableView *table = m_table->tableView();
    const QZTableView::RowRange range = table->rowsInRect(table->visibleRect());
    visibleRowsChanged(range.length > 0 ? range.location : -1, range.length);
}

void QZLegacyTableScreen::applyHeaderArrows()
{
    auto *header = m_table ? m_table->headerView() : nullptr;
    if (!header)
        return;
    const QStringList order = columnOrder();
    const QString sorted = sortedColumn();
    for (qsizetype i = 0; i < order.size(); ++i) {
        QZCustomHeaderCell *cell = header->headerCellAt(i);
        if (!cell || order.at(i) == QLatin1String("num") || order.at(i).isEmpty())
            continue;
        if (order.at(i) == sorted)
            cell->setSortAscending(sortedAscending(), 0);
        else
            cell->setSortAscending(true, 1);
    }
    header->update();
}

void QZLegacyTableScreen::showBar(bool shown)
{
    if (!shown) {
        if (m_bar) {
            m_layout->removeWidget(m_bar);
            m_bar->deleteLater();
            m_bar = nullptr;
        }
        return;
    }
    if (m_bar)
        return;
    m_bar = QZBMPSwithVC::BMPSwitchViewWithType(0, this);
    m_bar->setObjectName(QStringLiteral("legacySectionBmpBar"));
    m_bar->setFixedHeight(kBarHeight);
    // The bar's refresh button changes nothing here.
    m_bar->setBmpBlock([](QZBMPSwithVC *) {});
    m_layout->addWidget(m_bar);
    m_bar->show();
}

std::function<void()> QZLegacyTableScreen::bellClick(int row) const
{
    const QList<QZMraketSocketModel> &all = rows();
    if (row < 0 || row >= all.size())
        return [] {};
    const QZMraketSocketModel &r = all.at(row);
    const QZStockItem item = QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
    const QString sign = r.warningSign;
    return [item, sign] { qz::marketlist::openAlertsIfSigned(sign, item); };
}

void QZLegacyTableScreen::refreshVisibleCells()
{
    if (!m_table)
        return;
    QZTableView *table = m_table->tableView();
    m_watchlist = watchlistNow();
    if (table->numberOfRows() != rows().size()) {
        table->reloadData();
        return;
    }
    const QZTableView::RowRange range = table->rowsInRect(table->visibleRect());
    for (int row = range.location; row < range.location + range.length; ++row) {
        QWidget *view = table->rowViewAtRow(row, false);
        if (view && !QZLegacyCellViews::fillRow(view, cellsOfRow(row), bellClick(row))) {
            table->reloadData();
            return;
        }
    }
}

QList<QZLegacyListLogic::Cell> QZLegacyTableScreen::cellsOfRow(int row) const
{
    return QZLegacyCellViews::rowCells(
        m_table, [this, row](const QString &identifier) { return cellAt(identifier, row, m_watchlist); });
}

// ---- Table data source and delegate ---------------------------------------------------

int QZLegacyTableScreen::numberOfRowsInTableView(QZTableView *) { return int(rows().size()); }

QWidget *QZLegacyTableScreen::viewForTableColumn(QZTableView *, int, int)
{
    // The row view draws its cells (tableViewDidAddRowView fills them).
    return nullptr;
}

QWidget *QZLegacyTableScreen::rowViewForRow(QZTableView *tableView, int)
{
    return tableView->makeViewWithIdentifier(QLatin1String(kLegacyTableRowView));
}

bool QZLegacyTableScreen::tableViewShouldSelectRow(QZTableView *, int) { return selectionShouldChange(); }

void QZLegacyTableScreen::tableViewSelectionDidChange(QZTableView *tableView)
{
    rowSelected(tableView->selectedRow(), false);
}

void QZLegacyTableScreen::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    QZLegacyCellViews::paintRowView(rowView, row, row == markedRow());
    if (m_table && row >= 0 && row < rows().size())
        QZLegacyCellViews::fillRow(rowView, cellsOfRow(row), bellClick(row));
}

void QZLegacyTableScreen::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *)
{
    openRow(tableView->selectedRow());
}

void QZLegacyTableScreen::tableViewDidRightMouseDown(QZTableView *tableView, QMouseEvent *event)
{
    const int row = tableView->rowAtPoint(event->position());
    if (row < 0 || row >= rows().size())
        return;
    tableView->selectRowIndexes({row}, false);
    const QList<QZLegacyListLogic::RowMenuItem> items = rowMenuFor(row);
    if (items.isEmpty())
        return;
    delete m_rowMenu.data();
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("legacySectionRowMenu"));
    for (const auto &item : items) {
        QAction *action = m_rowMenu->addAction(item.title);
        const auto what = item.action;
        connect(action, &QAction::triggered, this, [this, what] { rowMenuChosen(what); });
    }
    const QPoint global = event->globalPosition().toPoint();
    if (m_menuExec)
        m_menuExec(m_rowMenu, global);
    else
        m_rowMenu->exec(global);
}

void QZLegacyTableScreen::scrollViewDidScroll(QZScrollView *) { updateVisibleRows(); }

void QZLegacyTableScreen::scrollViewBeginScroll(QZScrollView *) { scrollBegan(); }

void QZLegacyTableScreen::scrollViewScrollDidEnd(QZScrollView *scrollView)
{
    if (!scrollView || scrollView->scrollViewTag() != kTableTag)
        return;
    updateVisibleRows();
    const QWidget *document = scrollView->documentView();
    const double height = document ? document->height() : 0;
    const bool atBottom = scrollView->contentOffset().y() - (height - scrollView->viewport()->height()) >= 0;
    scrollEnded(atBottom);
}

void QZLegacyTableScreen::keyPressEvent(QKeyEvent *event)
{
    if (!m_table) {
        QWidget::keyPressEvent(event);
        return;
    }
    QZScrollView *scroll = m_table->tableviewScrollView();
    // Modifiers are not looked at: Shift+F10 is F10, Option+Return Return.
    switch (event->key()) {
    case Qt::Key_F10:
        f10Pressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openRow(m_table->tableView()->selectedRow());
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        scroll->setContentOffset(horizontalMove(event->key() == Qt::Key_Left, scroll->contentOffset()));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void QZLegacyTableScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateVisibleRows();
}
