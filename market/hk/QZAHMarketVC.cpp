/*
 * Puts the A+H list on screen: a grid, the basic-quote bar above it and the header and row menus.
 * The grid asks this widget for counts, cells and colours, and the answers come from
 * QZAHMarketLogic. Clicks, scrolling, sorting and keys go the other way, into the logic, which
 * replies with signals that reload or select in the grid. The widget also reports the visible rows
 * to the logic, which needs them to ask for alert signs.
 */
#include "market/hk/QZAHMarketVC.h"

#include "market/list/QZMarketListGridParts.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

QZAHMarketVC::QZAHMarketVC(QWidget *parent) : QWidget(parent), m_logic(new QZAHMarketLogic(this))
{
    setObjectName(QStringLiteral("ahMarketView"));
    m_grid = new QZTableGrid(this);
    m_grid->setObjectName(QStringLiteral("ahMarketGrid"));
    // The logic built its columns in its own constructor, before these connections existed. They
    // are therefore fetched directly here, and the signal serves later rebuilds.
    configGrid();
    connect(m_logic, &QZAHMarketLogic::columnsChanged, this, [this] {
        // The header menu is set up again with the new columns, before the grid reloads.
        m_grid->setGridColumns(m_logic->arrColumns());
        setupMenu();
        m_grid->reloadData();
    });
    connect(m_logic, &QZAHMarketLogic::reloadData, this, [this] {
        m_grid->reloadData();
        // A reload can change the number of rows, so the visible range is reported afresh.
        syncVisibleRows();
    });
    connect(m_logic, &QZAHMarketLogic::reloadVisibleData, this, [this] { m_grid->reloadVisibleGridData(); });
    connect(m_logic, &QZAHMarketLogic::headerSortChanged, this, [this] {
        if (m_grid->columnHeaderView())
            m_grid->columnHeaderView()->update();
    });
    connect(m_logic, &QZAHMarketLogic::selectGridRow, this,
            [this](qint64 row) { m_grid->setSelectedRowIndexes(qz::QZIndexSet(row)); });
    connect(m_logic, &QZAHMarketLogic::bmpBarWanted, this, &QZAHMarketVC::setBmpShown);
}

QZAHMarketVC::~QZAHMarketVC()
{
    // The grid asks its data source while it goes.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

void QZAHMarketVC::configGrid()
{
    qz::marketlist::setUpGrid(m_grid, this, QZAHMarketLogic::kRowHeight);
    m_grid->setGridColumns(m_logic->arrColumns());
    setupMenu();
    m_grid->reloadData();
}

void QZAHMarketVC::setupMenu()
{
    qz::marketlist::setUpHeaderMenu(m_headerMenu, this, m_grid, m_logic, QStringLiteral("ahHeaderMenu"));
}

QZBMPSwithVC *QZAHMarketVC::bmpVC() const
{
    return m_bmpVC;
}

void QZAHMarketVC::setBmpShown(bool shown)
{
    // This creates or removes the bar through m_bmpVC. The layout must come after it, as
    // updateUI() decides by whether that pointer is set.
    qz::marketlist::showBmpBar(m_bmpVC, shown, this, m_logic, QStringLiteral("ahBmpBar"));
    updateUI();
}

// Places the bar and gives the grid the rest. The grid's new height changes which rows are
// visible, so they are reported last.
void QZAHMarketVC::updateUI()
{
    const bool bar = m_bmpVC != nullptr;
    if (bar)
        m_bmpVC->setGeometry(0, 0, width(), QZAHMarketLogic::kBmpBarHeight);
    m_grid->setGeometry(QZAHMarketLogic::gridFrame(QSizeF(size()), bar).toRect());
    syncVisibleRows();
}

void QZAHMarketVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Lays out again only when the size really differs from the last one handled.
    if (size() != m_lastSize) {
        m_lastSize = size();
        updateUI();
    }
}

void QZAHMarketVC::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    // With no rows in view, NotFound is passed as the start instead of a location that means
    // nothing.
    m_logic->setVisibleRowRange(range.length > 0 ? range.location : QZTableGrid::NotFound, range.length);
}

void QZAHMarketVC::viewDidAppear()
{
    m_logic->viewDidAppear();
    m_grid->setFocus();
}

// Called before the view goes, yet it runs the logic's viewDidDisappear, which ends the shown
// state and puts this widget on the view stack.
void QZAHMarketVC::viewWillDisappear()
{
    m_logic->viewDidDisappear(this);
}

bool QZAHMarketVC::eventFilter(QObject *watched, QEvent *event)
{
    // Painting the content view is taken as the sign that the visible rows may have changed. The
    // event is passed on, so painting goes ahead.
    if (qz::isEventFor(watched, event, QEvent::Paint, [this] { return m_grid->contentView(); })) {
        syncVisibleRows();
    } else if (qz::isEventFor(watched, event, QEvent::KeyPress, m_grid)) {
        // A key that takeGridKey handles stops here; others go on to the grid. The callback opens
        // the company window.
        if (qz::marketlist::takeGridKey(static_cast<QKeyEvent *>(event)->key(), m_grid, m_logic,
                                        [this] { showF10Window(); }))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QZAHMarketVC::showF10Window()
{
    if (!m_logic->f10Allowed())
        return;
    qz::showCompanyProfileWindow(m_f10WebWinCtrl, m_logic->f10Url());
}

// ---- Data source ----------------------------------------------------------------------

std::optional<qint64> QZAHMarketVC::numberOfRowsInTableGrid(QZTableGrid *) { return m_logic->numberOfRows(); }

std::optional<qint64> QZAHMarketVC::numberOfColumnsInTableGrid(QZTableGrid *) { return m_logic->numberOfColumns(); }

std::optional<qint64> QZAHMarketVC::numberOfFreezedColumnsInTableGrid(QZTableGrid *)
{
    return QZAHMarketLogic::kFrozenColumns;
}

std::optional<QVariant> QZAHMarketVC::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    const QZAHMarketLogic::CellValue cell = m_logic->cellValue(column, row);
    // Returns an empty QVariant, not an empty optional: the question is answered, and the answer
    // is that the cell has no value.
    if (cell.isNil)
        return QVariant();
    // The return value carries only the text, so colour and marks have to be set on the column's
    // cell before it is returned.
    qz::marketlist::configCell(column, cell, m_logic, m_grid);
    return cell.text;
}

QColor QZAHMarketVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return m_logic->backgroundColor(row);
}

// ---- Delegate -------------------------------------------------------------------------

void QZAHMarketVC::tableGridDidChangeSelection(const QZNotification &notification)
{
    // Any user info in the notification means the selection counts at once; without it the logic
    // waits 100 ms before updating the panel.
    m_logic->selectionChanged(m_grid->selectedRowIndexes().firstIndex(), !notification.userInfo.isEmpty());
}

void QZAHMarketVC::didMouseDoubleClick(QZTableGrid *, QMouseEvent *)
{
    m_logic->jumpToDetailStock(m_grid->selectedRowIndexes().firstIndex());
}

// Builds the menu for the given row, but its actions run on the logic's selectRow. The caller must
// make the two agree first.
QMenu *QZAHMarketVC::setupRightClickMenu(qint64 row)
{
    if (row == QZTableGrid::NotFound || row < 0 || row >= m_logic->numberOfRows())
        return nullptr;
    QMenu *menu = qz::marketlist::rebuildRowMenu(
        m_rightClickMenu, this, m_logic->rightClickMenuItems(row),
        [logic = m_logic](QZBaseMarketListLogic::MenuTag tag) { logic->menuAction(tag); });
    menu->setObjectName(QStringLiteral("ahRowMenu"));
    return menu;
}

void QZAHMarketVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    // The event position is relative to the content view, while rowAtPoint is asked on the grid,
    // so the point is converted first.
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (row == QZTableGrid::NotFound || row >= m_logic->numberOfRows())
        return;
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    // Set directly, before the menu is built, because menuAction reads selectRow when an entry is
    // chosen.
    m_logic->selectRow = row;
    if (QMenu *menu = setupRightClickMenu(row))
        menu->popup(event->globalPosition().toPoint());
}

void QZAHMarketVC::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &, qint64)
{
    // Reads the grid's current sort list; the one passed in is not used.
    m_logic->sortDescriptorsDidChange(grid->sortDescriptors());
}

void QZAHMarketVC::didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
{
    m_logic->didClickGridColumn(qz::marketlist::columnIndex(*m_logic->arrColumns(), column), grid->sortDescriptors());
}

void QZAHMarketVC::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *) { m_logic->scrollBegan(); }

void QZAHMarketVC::gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *)
{
    // The range is brought up to date before scrolling is marked as ended, so the next alert sign
    // request covers the rows now in view.
    syncVisibleRows();
    m_logic->scrollEnded();
}

void QZAHMarketVC::validateMenu(QMenu *, QZGridColumn *column)
{
    // Without a column the tag of the previous right-click is kept. The tag decides which menu
    // entry is disabled and where a moved column goes.
    if (column)
        m_logic->setRightClickSelectTableColumnTag(column->colTag());
}
