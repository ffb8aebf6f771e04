#include "market/legacy/QZLegacySectionView.h"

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

constexpr const char *kSectionRowView = "QZLegacySectionRowView";

} // namespace

QZLegacySectionView::QZLegacySectionView(QZLegacySectionPolicy policy, QZLegacyListServices services, QWidget *parent)
    : QWidget(parent), m_logic(std::move(policy), std::move(services), this)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    connect(&m_logic, &QZLegacySectionLogic::tableRebuilt, this, &QZLegacySectionView::setIdent);
    connect(&m_logic, &QZLegacySectionLogic::reloadData, this, [this] {
        if (!m_table)
            return;
        m_watchlist = m_logic.watchlistNow();
        m_table->tableView()->reloadData();
        m_paintedRow = m_logic.selectRow;
        updateVisibleRows();
    });
    connect(&m_logic, &QZLegacySectionLogic::reloadVisibleData, this, &QZLegacySectionView::refreshVisibleCells);
    connect(&m_logic, &QZLegacySectionLogic::rowsInserted, this, [this] {
        if (!m_table)
            return;
        m_table->tableView()->noteNumberOfRowsChanged();
        updateVisibleRows();
    });
    connect(&m_logic, &QZLegacySectionLogic::selectTableRow, this, [this](qint64 row) {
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
                    QZLegacyCellViews::paintRowView(view, int(r), r == m_logic.selectRow);
            }
        }
        m_paintedRow = row;
    });
    connect(&m_logic, &QZLegacySectionLogic::bmpBarWanted, this, &QZLegacySectionView::showBar);
    connect(&m_logic, &QZLegacySectionLogic::headerArrowsChanged, this, &QZLegacySectionView::applyHeaderArrows);
    connect(&m_logic, &QZLegacySectionLogic::f10Requested, this, [this](const QUrl &url, bool hasUrl) {
        const std::optional<QUrl> address = hasUrl ? std::optional<QUrl>(url) : std::nullopt;
        if (m_f10Opener)
            m_f10Opener(address);
        else
            qz::showCompanyProfileWindow(m_f10WebWinCtrl, address);
    });
    connect(&m_logic, &QZLegacySectionLogic::deleteConfirmationWanted, this,
            [this](const QZStockItem &stock, bool withIcon) {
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
                    m_logic.deleteConfirmed(stock.securityCode());
            });
    // The table of the mode the screen starts in, before the view loads.
    setIdent(m_logic.blockCode());
}

QZLegacySectionView::~QZLegacySectionView()
{
    if (m_table) {
        m_table->tableView()->setDataSource(nullptr);
        m_table->tableView()->setDelegate(nullptr);
        m_table->tableView()->setEventDelegate(nullptr);
        m_table->tableviewScrollView()->setDelegate(nullptr);
        if (m_table->headerView())
            m_table->headerView()->setDelegate(nullptr);
    }
}

QZBMPSwithVC *QZLegacySectionView::bmpVC() const { return m_bar; }

QMenu *QZLegacySectionView::setupMenuForCode(const QString &code)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("legacySectionColumnMenu"));
    const QZLegacyListPolicy::ColumnMenu variant =
        code.isEmpty() ? m_logic.policy().blockColumnMenu : m_logic.policy().constituentColumnMenu;
    for (const QZLegacyColumnMenu::Item &item : QZLegacyColumnMenu::items(variant)) {
        QAction *action = menu->addAction(item.title);
        action->setData(item.tag);
        connect(action, &QAction::triggered, this, [this, action] { one(action->text()); });
    }
    // Validation reads the screen's mode now, as the menu was built for it.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const auto now = m_logic.columnMenu();
        for (QAction *action : menu->actions())
            action->setEnabled(QZLegacyColumnMenu::itemEnabled(now, action->data().toLongLong(), m_rightClickedColumn));
    });
    return menu;
}

void QZLegacySectionView::setIdent(const QString &code)
{
    const bool constituents = !code.isEmpty();
    if (m_table) {
        QZBaseMarketTableVc *old = m_table;
        m_table = nullptr;
        old->tableView()->setDataSource(nullptr);
        old->tableView()->setDelegate(nullptr);
        old->tableView()->setEventDelegate(nullptr);
        old->tableviewScrollView()->setDelegate(nullptr);
        if (old->headerView())
            old->headerView()->setDelegate(nullptr);
        m_layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    if (m_columnMenu)
        m_columnMenu->deleteLater();
    m_columnMenu = setupMenuForCode(code);
    m_rightClickedColumn.clear();
    m_table = new QZBaseMarketTableVc(QRectF(QPointF(0, 0), QSizeF(size())), QZLegacySectionLogic::identifiersFor(constituents),
                                      QZLegacySectionLogic::titlesFor(constituents), kColumnWidth, this, m_columnMenu,
                                      kTableTag, this);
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
    table->registerViewMaker(QLatin1String(kSectionRowView), [table] {
        return QZLegacyCellViews::makePaintedRowView(table, kRowHeight, QLatin1String(kSectionRowView));
    });
    m_table->tableviewScrollView()->setScrollViewTag(kTableTag);
    m_table->tableviewScrollView()->setDelegate(this);
    if (m_table->headerView()) {
        connect(m_table->headerView(), &qz::QZHeaderViewBase::columnClicked, this, [this](qint64 column) {
            if (m_table)
                m_logic.headerClicked(m_table->identifierAt(int(column)));
        });
    }
    m_table->show();
    m_watchlist = m_logic.watchlistNow();
    table->reloadData();
    m_paintedRow = m_logic.selectRow;
    updateVisibleRows();
}

void QZLegacySectionView::viewDidAppear()
{
    if (!m_loaded) {
        m_loaded = true;
        m_logic.viewDidLoad();
    }
    m_logic.viewDidAppear();
    if (m_table)
        m_table->tableView()->setFocus();
}

void QZLegacySectionView::viewWillDisappear() { m_logic.viewWillDisappear(); }

void QZLegacySectionView::validateMenuForTableColumn(QMenu *, const qz::QZHeaderColumn *column)
{
    m_rightClickedColumn = column ? column->identifier : QString();
}

void QZLegacySectionView::one(const QString &title)
{
    if (!m_table)
        return;
    const QString chosen = QZLegacyColumnMenu::identifierForTitle(m_logic.columnMenu(), title);
    if (chosen.isEmpty())
        return;
    QStringList order = columnOrder();
    if (QZLegacyColumnMenu::moveColumn(order, chosen, m_rightClickedColumn))
        m_table->setColumnOrder(order);
    applyHeaderArrows();
    m_table->tableView()->reloadData();
}

QStringList QZLegacySectionView::columnOrder() const
{
    QStringList order;
    if (!m_table)
        return order;
    for (const auto &column : m_table->columns())
        order.append(column.identifier);
    return order;
}

void QZLegacySectionView::updateVisibleRows()
{
    if (!m_table)
        return;
    QZTableView *table = m_table->tableView();
    const QZTableView::RowRange range = table->rowsInRect(table->visibleRect());
    m_logic.setVisibleRowRange(range.length > 0 ? range.location : -1, range.length);
}

void QZLegacySectionView::applyHeaderArrows()
{
    auto *header = m_table ? m_table->headerView() : nullptr;
    if (!header)
        return;
    const QStringList order = columnOrder();
    for (qsizetype i = 0; i < order.size(); ++i) {
        QZCustomHeaderCell *cell = header->headerCellAt(i);
        if (!cell || order.at(i) == QLatin1String("num") || order.at(i).isEmpty())
            continue;
        if (order.at(i) == m_logic.sortedColumn())
            cell->setSortAscending(m_logic.sortedAscending(), 0);
        else
            cell->setSortAscending(true, 1);
    }
    header->update();
}

void QZLegacySectionView::showBar(bool shown)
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

std::function<void()> QZLegacySectionView::bellClick(int row) const
{
    const auto item = m_logic.stockItemAt(row);
    const QString sign = item ? m_logic.data.at(row).warningSign : QString();
    return [item, sign] {
        if (item)
            qz::marketlist::openAlertsIfSigned(sign, *item);
    };
}

void QZLegacySectionView::refreshVisibleCells()
{
    if (!m_table)
        return;
    QZTableView *table = m_table->tableView();
    m_watchlist = m_logic.watchlistNow();
    if (table->numberOfRows() != m_logic.data.size()) {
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

QList<QZLegacyListLogic::Cell> QZLegacySectionView::cellsOfRow(int row) const
{
    return QZLegacyCellViews::rowCells(
        m_table, [this, row](const QString &identifier) { return m_logic.cellFor(identifier, row, m_watchlist); });
}

// ---- Table data source and delegate ---------------------------------------------------

int QZLegacySectionView::numberOfRowsInTableView(QZTableView *) { return int(m_logic.data.size()); }

QWidget *QZLegacySectionView::viewForTableColumn(QZTableView *, int, int)
{
    // The row view draws its cells (tableViewDidAddRowView fills them).
    return nullptr;
}

QWidget *QZLegacySectionView::rowViewForRow(QZTableView *tableView, int)
{
    return tableView->makeViewWithIdentifier(QLatin1String(kSectionRowView));
}

bool QZLegacySectionView::tableViewShouldSelectRow(QZTableView *, int) { return m_logic.selectionShouldChange(); }

void QZLegacySectionView::tableViewSelectionDidChange(QZTableView *tableView)
{
    m_logic.selectionChanged(tableView->selectedRow(), false);
}

void QZLegacySectionView::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    QZLegacyCellViews::paintRowView(rowView, row, row == m_logic.selectRow);
    if (m_table)
        QZLegacyCellViews::fillRow(rowView, cellsOfRow(row), bellClick(row));
}

void QZLegacySectionView::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *)
{
    m_logic.jumpToDetailStock(tableView->selectedRow());
}

void QZLegacySectionView::tableViewDidRightMouseDown(QZTableView *tableView, QMouseEvent *event)
{
    const int row = tableView->rowAtPoint(event->position());
    if (row < 0 || row >= m_logic.data.size())
        return;
    tableView->selectRowIndexes({row}, false);
    const QList<QZLegacyListLogic::RowMenuItem> items = m_logic.rightClick(row);
    if (items.isEmpty())
        return;
    delete m_rowMenu.data();
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("legacySectionRowMenu"));
    for (const auto &item : items) {
        QAction *action = m_rowMenu->addAction(item.title);
        const auto what = item.action;
        connect(action, &QAction::triggered, this, [this, what] { m_logic.rowAction(what); });
    }
    const QPoint global = event->globalPosition().toPoint();
    if (m_menuExec)
        m_menuExec(m_rowMenu, global);
    else
        m_rowMenu->exec(global);
}

void QZLegacySectionView::scrollViewDidScroll(QZScrollView *) { updateVisibleRows(); }

void QZLegacySectionView::scrollViewBeginScroll(QZScrollView *) { m_logic.scrollViewBeginScroll(); }

void QZLegacySectionView::scrollViewScrollDidEnd(QZScrollView *scrollView)
{
    if (!scrollView || scrollView->scrollViewTag() != kTableTag)
        return;
    updateVisibleRows();
    const QWidget *document = scrollView->documentView();
    const double height = document ? document->height() : 0;
    const bool atBottom = scrollView->contentOffset().y() - (height - scrollView->viewport()->height()) >= 0;
    m_logic.scrollViewScrollDidEnd(atBottom);
}

void QZLegacySectionView::keyPressEvent(QKeyEvent *event)
{
    if (!m_table) {
        QWidget::keyPressEvent(event);
        return;
    }
    QZScrollView *scroll = m_table->tableviewScrollView();
    switch (event->key()) {
    case Qt::Key_F10:
        m_logic.showF10Window();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_logic.jumpToDetailStock(m_table->tableView()->selectedRow());
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        scroll->setContentOffset(m_logic.horizontalMove(event->key() == Qt::Key_Left, scroll->contentOffset()));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void QZLegacySectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateVisibleRows();
}
