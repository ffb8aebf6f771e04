/*
 * Connects a list core, which holds the rows, selection and sorting, to one table on screen. The
 * core's signals arrive in the constructor's connections and refresh cells, move the selection,
 * scroll to a column or open the F10 window. User actions go back to the core through the handlers
 * here and the overrides in the class. For a watchlist, an event filter on the table adds
 * reordering of rows by dragging. The boards at the end differ only in the policy they hand to the
 * shared constructor.
 */
#include "market/legacy/QZBaseMarketViewController.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/legacy/QZLegacyCellViews.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyTableParts.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "market/widgets/QZMarketDelayCodeCellView.h"
#include "market/widgets/QZMarketStockNameCellView.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QZLegacyTableScreen::Look baseMarketLook()
{
    QZLegacyTableScreen::Look look;
    look.table = "legacyListTable";
    look.rowView = QZBaseMarketViewController::kRowViewIdentifier;
    look.columnMenu = "legacyColumnMenu";
    look.rowMenu = "legacyRowMenu";
    look.bar = "legacyBmpBar";
    look.arrowsSkipBlank = false;
    return look;
}

} // namespace

// The base is constructed before m_logic, so it must not need the core yet. The table is therefore
// made in this body, where the policy can be read and the overrides that forward to the core have
// something to call.
QZBaseMarketViewController::QZBaseMarketViewController(QZLegacyListPolicy policy,
                                                       QZLegacyListServices services,
                                                       QWidget *parent)
    : QZLegacyTableScreen(nullptr, baseMarketLook(), parent),
      m_logic(std::move(policy), std::move(services))
{
    m_leftView = new QWidget(this);
    m_leftView->setObjectName(QStringLiteral("leftView"));
    layout()->addWidget(m_leftView);
    auto *leftLayout = new QVBoxLayout(m_leftView);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    setHost(m_leftView, leftLayout);

    QZBaseMarketTableVc *wrapper =
        makeTable(QRectF(), QZLegacyColumnMenu::identifiers(), QZLegacyColumnMenu::titles(),
                  m_logic.policy().columnMenu);
    leftLayout->addWidget(wrapper);
    if (m_logic.policy().isOptionalView) {
        // Only a watchlist gets the filter, so the rows of the other boards cannot be dragged.
        wrapper->tableView()->installEventFilter(this);
        // A watchlist holds A-share and US codes ("600000.SH"), longer than
        // the Hong Kong boards' five digits.
        wrapper->setColumnWidths({60, kWatchlistCodeWidth});
    }

    // With 50 rows in the table and 50 in the core, the live cells are refilled; with 50 and 51
    // the rows are reloaded. An empty table takes the reload too, even when the core is empty as
    // well.
    const auto reload = [this] {
        QZTableView *table = marketVc()->tableView();
        if (table->numberOfRows() > 0 && table->numberOfRows() == m_logic.leftDataArr.size()) {
            // As many rows as shown: the live cells are filled again in place
            // (the others are made from the rows when scrolled in), which a
            // whole manual refresh of a long watchlist needs to stay quick.
            refreshVisibleCells();
        } else {
            reloadRows();
        }
        // The core's selected row is put back after either path, but only if it exists in the
        // table and is not selected already, which avoids a needless selection change.
        const qint64 selected = m_logic.leftTableSelectedRow;
        if (selected >= 0 && selected < table->numberOfRows() && table->selectedRow() != selected)
            table->selectRowIndexes({int(selected)}, false);
        updateVisibleRows();
    };
    connect(&m_logic, &QZLegacyListLogic::reloadData, this, reload);
    connect(&m_logic, &QZLegacyListLogic::reloadVisibleData, this, &QZBaseMarketViewController::refreshVisibleCells);
    connect(&m_logic, &QZLegacyListLogic::rowsInserted, this,
            &QZBaseMarketViewController::rowsAdded);
    // A row outside the table leaves the selection alone, yet the row views are still repainted,
    // since their mark comes from the core's row and not from the table's.
    connect(&m_logic, &QZLegacyListLogic::selectRow, this, [this](qint64 row) {
        QZTableView *table = marketVc()->tableView();
        if (row >= 0 && row < table->numberOfRows() && table->selectedRow() != row)
            table->selectRowIndexes({int(row)}, false);
        paintRowViews();
    });
    connect(&m_logic, &QZLegacyListLogic::bmpBarWanted, this, &QZBaseMarketViewController::showBar);
    connect(&m_logic, &QZLegacyListLogic::headerArrowsChanged, this, &QZBaseMarketViewController::applyHeaderArrows);
    connect(&m_logic, &QZLegacyListLogic::scrollToColumn, this,
            &QZBaseMarketViewController::scrollTableViewToSpecifiedColumn);
    connect(&m_logic, &QZLegacyListLogic::f10Requested, this, &QZBaseMarketViewController::showF10);
    connect(&m_logic, &QZLegacyListLogic::deleteConfirmationWanted, this,
            [this](const QZStockItem &stock) { askRemoval(stock, m_logic.policy().removalIcon); });
}

QZBaseMarketViewController::~QZBaseMarketViewController()
{
    // Detached while still held: the detach's last selection reaches the
    // core, whose answer reads the table.
    qz::legacytable::detach(marketVc());
    releaseTable();
    // The window came from the factory and is deleted with the screen. It is null if F10 was never
    // opened, and deleting null does nothing.
    delete m_f10.window;
}

// Scrolls sideways just when the column is not wholly in view, and keeps the vertical position.
// With 200 to 800 visible, a column from 750 to 850 moves the offset to 750, while one from 300 to
// 400 moves nothing. An identifier missing from the current column order is ignored.
void QZBaseMarketViewController::scrollTableViewToSpecifiedColumn(const QString &identifier)
{
    const qsizetype index = columnOrder().indexOf(identifier);
    if (index < 0)
        return;
    QZBaseMarketTableVc *wrapper = marketVc();
    const QRectF rect = wrapper->tableView()->rectOfColumn(int(index));
    QZScrollView *scroll = wrapper->tableviewScrollView();
    const QRectF visible = wrapper->tableView()->visibleRect();
    if (rect.left() >= visible.left() && rect.right() <= visible.right())
        return;
    scroll->setContentOffset({rect.left(), scroll->contentOffset().y()});
}

// The window is made on first use and kept for later calls. Without a factory nothing happens, and
// if the factory returns no window the next call asks it again.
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
    // Pushed only when it is not already the top entry, so repeated requests do not stack the same
    // window twice in a row.
    const auto top = QZStackArea::shareStackManager()->getTop();
    if (!top || top->object != m_f10.window)
        QZStackArea::shareStackManager()->push(qz::QZStackEntry::forWindow(m_f10.window));
    m_f10.window->show();
    // Without an address the window is shown with whatever it already holds. The check on load
    // matters because calling an empty std::function throws.
    if (hasUrl && m_f10.load)
        m_f10.load(url.toString());
}

// Repaints the marks of the rows the core counts as visible: first 20 and count 15 cover rows 20
// to 34. A row without a live row view yields null and is skipped.
void QZBaseMarketViewController::paintRowViews()
{
    QZTableView *table = marketVc()->tableView();
    const auto [first, count] = m_logic.visibleRows();
    for (qint64 row = first; row < first + count; ++row) {
        if (auto *view = qobject_cast<QZTableRowView *>(table->rowViewAtRow(int(row), false)))
            QZLegacyCellViews::paintRowView(view, int(row), row == m_logic.leftTableSelectedRow);
    }
}

void QZBaseMarketViewController::rowMenuChosen(QZLegacyListLogic::RowAction action)
{
    // "查看报价" opens the table's own selected row.
    if (action == QZLegacyListLogic::RowAction::Search)
        m_logic.jumpToDetailStock(marketVc()->tableView()->selectedRow());
    else
        m_logic.rowAction(action);
}

void QZBaseMarketViewController::scrollViewScrollDidEnd(QZScrollView *) { m_logic.scrollViewScrollDidEnd(); }

void QZBaseMarketViewController::scrollViewDidScrollToTriggerReload(QZScrollView *scrollView)
{
    const QWidget *document = scrollView->documentView();
    const double height = document ? document->height() : 0;
    // The distance left below the viewport: a document 3000 high, scrolled to 2300 in a viewport
    // of 600, leaves 100. The core gets this and the full height and decides whether to load more.
    const double remaining = height - scrollView->contentOffset().y() - scrollView->viewport()->height();
    m_logic.scrollViewDidScrollToTriggerReload(remaining, height);
}

bool QZBaseMarketViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The table lets go of the screen before it goes: its last events pass here.
    QZTableView *table = marketVc() ? marketVc()->tableView() : nullptr;
    if (!table || watched != table)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Only remembers where a possible drag starts; the event still goes on to the table, so a
    // press selects as usual. Another button, or a press outside the rows, leaves -1 and no drag
    // can begin.
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_dragging = false;
        m_dragFrom = mouse->button() == Qt::LeftButton ? table->rowAtPoint(mouse->position()) : -1;
        m_dragStart = mouse->position();
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A drag needs a pressed row, the left button held and enough travel, measured as
        // horizontal plus vertical distance. If the platform's distance is 10, moving 6 across and
        // 4 down starts it; less remains a click.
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
        // Both drag fields are reset while being read, so the next press starts fresh. A release
        // without a drag leaves the switch and reaches the table as an ordinary click.
        const int from = std::exchange(m_dragFrom, -1);
        if (!std::exchange(m_dragging, false) || mouse->button() != Qt::LeftButton)
            break;
        table->unsetCursor();
        // Below the last row drops at the end.
        int to = table->rowAtPoint(mouse->position());
        if (to < 0)
            to = int(m_logic.leftDataArr.size());
        // Dropping on the starting row changes nothing, and the core may refuse a move. The
        // selection is capped at the last row: with 5 rows, a drop below them gives 5, and row 4
        // is selected.
        if (to != from && m_logic.acceptDrop(from, to))
            m_logic.selectionChanged(int(std::min<qint64>(to, m_logic.leftDataArr.size() - 1)), true);
        // The release that ends a drag is kept from the table, which would otherwise handle it as
        // the end of a click.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The boards ---------------------------------------------------------------------

QZMarketMb::QZMarketMb(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::mainBoard(), std::move(services), parent)
{
}

// The services are taken by value and moved on to the base, which hands them to the core; the
// board keeps no copy.
QZHKMarketGem::QZHKMarketGem(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::gem(), std::move(services), parent)
{
}

QZHKAllStocks::QZHKAllStocks(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::allStocks(), std::move(services), parent)
{
}

// Like its siblings, it overrides no handler, so a change in the base reaches this board too.
QZHKMarketETF::QZHKMarketETF(QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(QZLegacyListPolicy::etf(), std::move(services), parent)
{
}
