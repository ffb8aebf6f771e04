#include "market/legacy/QZBaseMarketViewController.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/legacy/QZLegacyCellViews.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyTableParts.h"
#include "market/list/QZMarketListRules.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "market/widgets/QZMarketDelayCodeCellView.h"
#include "market/widgets/QZMarketStockNameCellView.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

QZBaseMarketViewController::QZBaseMarketViewController(QZLegacyListPolicy policy, QZLegacyListServices services,
                                                       QWidget *parent)
    : QWidget(parent), m_logic(std::move(policy), std::move(services))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_leftView = new QWidget(this);
    m_leftView->setObjectName(QStringLiteral("leftView"));
    outer->addWidget(m_leftView);
    m_leftLayout = new QVBoxLayout(m_leftView);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLayout->setSpacing(0);

    m_columnMenu = setupMenu();
    m_table = new QZBaseMarketTableVc(QRectF(), QZLegacyColumnMenu::identifiers(), QZLegacyColumnMenu::titles(),
                                      kColumnWidth, this, m_columnMenu, kTableTag, m_leftView);
    m_leftLayout->addWidget(m_table);
    QZTableView *table = m_table->tableView();
    table->setObjectName(QStringLiteral("legacyListTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setEventDelegate(this);
    qz::legacytable::setUpTable(table, kRowHeight, QLatin1String(kRowViewIdentifier));
    if (m_logic.policy().isOptionalView) {
        table->installEventFilter(this);
        // A watchlist holds A-share and US codes ("600000.SH"), longer than
        // the Hong Kong boards' five digits.
        m_table->setColumnWidths({60, kWatchlistCodeWidth});
    }
    m_table->tableviewScrollView()->setScrollViewTag(kTableTag);
    m_table->tableviewScrollView()->setDelegate(this);
    if (m_table->headerView()) {
        connect(m_table->headerView(), &qz::QZHeaderViewBase::columnClicked, this,
                [this](qint64 column) { m_logic.headerClicked(m_table->identifierAt(int(column))); });
    }

    const auto reload = [this] {
        QZTableView *table = m_table->tableView();
        if (table->numberOfRows() > 0 && table->numberOfRows() == m_logic.leftDataArr.size()) {
            // As many rows as shown: the live cells are filled again in place
            // (the others are made from the rows when scrolled in), which a
            // whole manual refresh of a long watchlist needs to stay quick.
            refreshVisibleCells();
        } else {
            m_watchlist = m_logic.watchlistNow();
            table->reloadData();
        }
        const qint64 selected = m_logic.leftTableSelectedRow;
        if (selected >= 0 && selected < table->numberOfRows() && table->selectedRow() != selected)
            table->selectRowIndexes({int(selected)}, false);
        updateVisibleRows();
    };
    connect(&m_logic, &QZLegacyListLogic::reloadData, this, reload);
    connect(&m_logic, &QZLegacyListLogic::reloadVisibleData, this, &QZBaseMarketViewController::refreshVisibleCells);
    connect(&m_logic, &QZLegacyListLogic::rowsInserted, this, [this] {
        m_table->tableView()->noteNumberOfRowsChanged();
        updateVisibleRows();
    });
    connect(&m_logic, &QZLegacyListLogic::selectRow, this, [this](qint64 row) {
        if (row >= 0 && row < m_table->tableView()->numberOfRows() && m_table->tableView()->selectedRow() != row)
            m_table->tableView()->selectRowIndexes({int(row)}, false);
        paintRowViews();
    });
    connect(&m_logic, &QZLegacyListLogic::bmpBarWanted, this, &QZBaseMarketViewController::showBar);
    connect(&m_logic, &QZLegacyListLogic::headerArrowsChanged, this, &QZBaseMarketViewController::applyHeaderArrows);
    connect(&m_logic, &QZLegacyListLogic::scrollToColumn, this,
            &QZBaseMarketViewController::scrollTableViewToSpecifiedColumn);
    connect(&m_logic, &QZLegacyListLogic::f10Requested, this, &QZBaseMarketViewController::showF10);
    connect(&m_logic, &QZLegacyListLogic::deleteConfirmationWanted, this,
            [this](const QZStockItem &stock) {
                if (qz::legacytable::confirmRemoval(this, m_confirm, stock,
                                                    m_logic.policy().removalIcon))
                    m_logic.deleteConfirmed(stock.securityCode());
            });
}

QZBaseMarketViewController::~QZBaseMarketViewController()
{
    qz::legacytable::detach(m_table);
    delete m_f10.window;
}

QZBMPSwithVC *QZBaseMarketViewController::bmpSwithVc() const { return m_bar; }

QMenu *QZBaseMarketViewController::setupMenu()
{
    const auto variant = m_logic.policy().columnMenu;
    return qz::legacytable::makeColumnMenu(
        this, QStringLiteral("legacyColumnMenu"), variant, [variant] { return variant; },
        [this] { return m_rightClickedColumn; },
        [this](const QString &title) { chooseColumn(title); });
}

void QZBaseMarketViewController::viewDidAppear()
{
    if (!m_loaded) {
        m_loaded = true;
        m_logic.viewDidLoad();
    }
    m_logic.viewDidAppear();
    m_table->tableView()->setFocus();
}

void QZBaseMarketViewController::viewWillDisappear() { m_logic.viewWillDisappear(); }

void QZBaseMarketViewController::validateMenuForTableColumn(QMenu *, const qz::QZHeaderColumn *column)
{
    m_rightClickedColumn = column ? column->identifier : QString();
}

void QZBaseMarketViewController::chooseColumn(const QString &title)
{
    qz::legacytable::chooseColumn(m_table, m_logic.policy().columnMenu, title, m_rightClickedColumn,
                                  [this] { applyHeaderArrows(); });
}

QStringList QZBaseMarketViewController::columnOrder() const
{
    return qz::legacytable::columnOrder(m_table);
}

void QZBaseMarketViewController::scrollTableViewToSpecifiedColumn(const QString &identifier)
{
    const qsizetype index = columnOrder().indexOf(identifier);
    if (index < 0)
        return;
    const QRectF rect = m_table->tableView()->rectOfColumn(int(index));
    QZScrollView *scroll = m_table->tableviewScrollView();
    const QRectF visible = m_table->tableView()->visibleRect();
    if (rect.left() >= visible.left() && rect.right() <= visible.right())
        return;
    scroll->setContentOffset({rect.left(), scroll->contentOffset().y()});
}

void QZBaseMarketViewController::updateVisibleRows()
{
    const auto [first, count] = qz::legacytable::visibleRange(m_table->tableView());
    m_logic.setVisibleRowRange(first, count);
}

void QZBaseMarketViewController::applyHeaderArrows()
{
    qz::legacytable::applyHeaderArrows(m_table, m_logic.sortedColumn(), m_logic.sortedAscending(),
                                       false);
}

void QZBaseMarketViewController::showBar(bool shown)
{
    QPointer<QZBaseMarketViewController> self(this);
    qz::legacytable::showBar(m_bar, shown, m_leftLayout, m_leftView, QStringLiteral("legacyBmpBar"),
                             kBarHeight, [self] {
                                 if (self)
                                     self->m_logic.bmpRefresh();
                             });
}

void QZBaseMarketViewController::showF10(const QUrl &url, bool hasUrl)
{
    if (!m_f10.window) {
        if (!m_f10Factory)
            return;
        m_f10 = m_f10Factory();
        if (!m_f10.window)
            return;
        m_f10.window->setWindowTitle(QStringLiteral("F10"));
        m_f10.window->setMinimumSize(880, 620);
    }
    const auto top = QZStackArea::shareStackManager()->getTop();
    if (!top || top->object != m_f10.window)
        QZStackArea::shareStackManager()->push(qz::QZStackEntry::forWindow(m_f10.window));
    m_f10.window->show();
    if (hasUrl && m_f10.load)
        m_f10.load(url.toString());
}

void QZBaseMarketViewController::paintRowViews()
{
    QZTableView *table = m_table->tableView();
    const auto [first, count] = m_logic.visibleRows();
    for (qint64 row = first; row < first + count; ++row) {
        if (auto *view = qobject_cast<QZTableRowView *>(table->rowViewAtRow(int(row), false)))
            QZLegacyCellViews::paintRowView(view, int(row), row == m_logic.leftTableSelectedRow);
    }
}

// ---- Table data source and delegate ---------------------------------------------------

int QZBaseMarketViewController::numberOfRowsInTableView(QZTableView *)
{
    return int(m_logic.leftDataArr.size());
}

QWidget *QZBaseMarketViewController::viewForTableColumn(QZTableView *, int, int)
{
    // The row view draws its cells (tableViewDidAddRowView fills them).
    return nullptr;
}

QList<QZLegacyListLogic::Cell> QZBaseMarketViewController::cellsOfRow(int row) const
{
    return QZLegacyCellViews::rowCells(
        m_table, [this, row](const QString &identifier) { return m_logic.cellFor(identifier, row, m_watchlist); });
}

std::function<void()> QZBaseMarketViewController::bellClick(int row) const
{
    const auto item = m_logic.stockItemAt(row);
    const QString sign = item ? m_logic.leftDataArr.at(row).warningSign : QString();
    return [item, sign] {
        if (item)
            qz::marketlist::openAlertsIfSigned(sign, *item);
    };
}

void QZBaseMarketViewController::refreshVisibleCells()
{
    m_watchlist = m_logic.watchlistNow();
    qz::legacytable::refreshVisibleCells(
        m_table->tableView(), m_logic.leftDataArr.size(),
        [this](int row) { return cellsOfRow(row); }, [this](int row) { return bellClick(row); });
}

QWidget *QZBaseMarketViewController::rowViewForRow(QZTableView *tableView, int)
{
    return tableView->makeViewWithIdentifier(QLatin1String(kRowViewIdentifier));
}

bool QZBaseMarketViewController::tableViewShouldSelectRow(QZTableView *, int)
{
    return m_logic.selectionShouldChange();
}

void QZBaseMarketViewController::tableViewSelectionDidChange(QZTableView *tableView)
{
    m_logic.selectionChanged(tableView->selectedRow(), false);
}

void QZBaseMarketViewController::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    QZLegacyCellViews::paintRowView(rowView, row, row == m_logic.leftTableSelectedRow);
    QZLegacyCellViews::fillRow(rowView, cellsOfRow(row), bellClick(row));
}

void QZBaseMarketViewController::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *)
{
    m_logic.jumpToDetailStock(tableView->selectedRow());
}

void QZBaseMarketViewController::tableViewDidRightMouseDown(QZTableView *tableView, QMouseEvent *event)
{
    const int row = tableView->rowAtPoint(event->position());
    if (row < 0)
        return;
    if (row < m_logic.leftDataArr.size())
        tableView->selectRowIndexes({row}, false);
    const QList<QZLegacyListLogic::RowMenuItem> items = m_logic.rightClick(row);
    if (items.isEmpty())
        return;
    replaceRowMenu(items);
    qz::legacytable::popUp(m_rowMenu, event->globalPosition().toPoint(), m_menuExec);
}

void QZBaseMarketViewController::replaceRowMenu(const QList<QZLegacyListLogic::RowMenuItem> &items)
{
    delete m_rowMenu.data();
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("legacyRowMenu"));
    for (const auto &item : items) {
        QAction *action = m_rowMenu->addAction(item.title);
        action->setEnabled(item.enabled);
        const auto what = item.action;
        connect(action, &QAction::triggered, this, [this, what] {
            // "查看报价" opens the table's own selected row.
            if (what == QZLegacyListLogic::RowAction::Search)
                m_logic.jumpToDetailStock(m_table->tableView()->selectedRow());
            else
                m_logic.rowAction(what);
        });
    }
}

void QZBaseMarketViewController::scrollViewDidScroll(QZScrollView *) { updateVisibleRows(); }

void QZBaseMarketViewController::scrollViewBeginScroll(QZScrollView *) { m_logic.scrollViewBeginScroll(); }

void QZBaseMarketViewController::scrollViewScrollDidEnd(QZScrollView *) { m_logic.scrollViewScrollDidEnd(); }

void QZBaseMarketViewController::scrollViewDidScrollToTriggerReload(QZScrollView *scrollView)
{
    const QWidget *document = scrollView->documentView();
    const double height = document ? document->height() : 0;
    const double remaining = height - scrollView->contentOffset().y() - scrollView->viewport()->height();
    m_logic.scrollViewDidScrollToTriggerReload(remaining, height);
}

bool QZBaseMarketViewController::eventFilter(QObject *watched, QEvent *event)
{
    QZTableView *table = m_table->tableView();
    if (watched != table)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_dragging = false;
        m_dragFrom = mouse->button() == Qt::LeftButton ? table->rowAtPoint(mouse->position()) : -1;
        m_dragStart = mouse->position();
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragFrom >= 0 && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            if (!m_dragging)
                table->setCursor(Qt::ClosedHandCursor);
            m_dragging = true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int from = std::exchange(m_dragFrom, -1);
        if (!std::exchange(m_dragging, false) || mouse->button() != Qt::LeftButton)
            break;
        table->unsetCursor();
        // Below the last row drops at the end.
        int to = table->rowAtPoint(mouse->position());
        if (to < 0)
            to = int(m_logic.leftDataArr.size());
        if (to != from && m_logic.acceptDrop(from, to))
            m_logic.selectionChanged(int(std::min<qint64>(to, m_logic.leftDataArr.size() - 1)), true);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void QZBaseMarketViewController::keyPressEvent(QKeyEvent *event)
{
    const bool handled = qz::legacytable::handleKey(
        event, m_table, [this] { m_logic.showF10Window(); },
        [this] { m_logic.jumpToDetailStock(m_table->tableView()->selectedRow()); },
        [this](bool left, const QPointF &origin) { return m_logic.horizontalMove(left, origin); });
    if (!handled)
        QWidget::keyPressEvent(event);
}

void QZBaseMarketViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateVisibleRows();
}

// ---- The boards ---------------------------------------------------------------------

QZMarketMb::QZMarketMb(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::mainBoard(), std::move(services), parent)
{
}

QZHKMarketGem::QZHKMarketGem(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::gem(), std::move(services), parent)
{
}

QZHKAllStocks::QZHKAllStocks(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::allStocks(), std::move(services), parent)
{
}

QZHKMarketETF::QZHKMarketETF(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::etf(), std::move(services), parent)
{
}
