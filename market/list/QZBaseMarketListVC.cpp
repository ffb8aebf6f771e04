#include "market/list/QZBaseMarketListVC.h"

#include "session/member/QZMemberWatchlist.h"
#include "common/CommonTools.h"
#include "market/list/QZMarketListGridParts.h"
#include "session/member/UserModel.h"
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
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

QZBaseMarketListVC::QZBaseMarketListVC(QZBaseMarketListLogic *logic, QWidget *parent)
    : QWidget(parent), m_logic(logic ? logic : new QZBaseMarketListLogic)
{
    m_logic->setParent(this);
    m_grid = new QZTableGrid(this);
    configGrid();

    connect(m_logic, &QZBaseMarketListLogic::columnsChanged, this, [this] {
        m_grid->setGridColumns(m_logic->arrColumns());
        setupMenu();
        m_grid->reloadData();
    });
    connect(m_logic, &QZBaseMarketListLogic::reloadData, this, [this] {
        m_grid->reloadData();
        syncVisibleRows();
    });
    connect(m_logic, &QZBaseMarketListLogic::reloadVisibleData, this, [this] { redrawChangedCells(); });
    connect(m_logic, &QZBaseMarketListLogic::displayVisible, this, [this] { m_grid->displayVisible(); });
    connect(m_logic, &QZBaseMarketListLogic::headerSortChanged, this, [this] {
        if (m_grid->columnHeaderView())
            m_grid->columnHeaderView()->update();
    });
    connect(m_logic, &QZBaseMarketListLogic::selectGridRow, this,
            [this](qint64 row) { m_grid->setSelectedRowIndexes(qz::QZIndexSet(row)); });
    connect(m_logic, &QZBaseMarketListLogic::f10Requested, this, [this](const QUrl &) { showF10Window(); });
}

QZBaseMarketListVC::~QZBaseMarketListVC()
{
    // The grid asks its data source while it goes.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

void QZBaseMarketListVC::configGrid()
{
    qz::marketlist::setUpGrid(m_grid, this, 24.0);
    m_grid->setGridColumns(m_logic->arrColumns());
    setupMenu();
    m_grid->reloadData();
}

void QZBaseMarketListVC::setupMenu()
{
    qz::marketlist::setUpHeaderMenu(m_headerMenu, this, m_grid, m_logic);
}

QZBMPSwithVC *QZBaseMarketListVC::bmpVC()
{
    if (!m_bmpVC) {
        m_bmpVC = QZBMPSwithVC::BMPSwitchViewWithType(0, this);
        QPointer<QZBaseMarketListVC> self(this);
        m_bmpVC->setBmpBlock([self](QZBMPSwithVC *) {
            if (self)
                self->m_logic->bmpRefresh();
        });
        m_bmpVC->hide();
    }
    return m_bmpVC;
}

void QZBaseMarketListVC::setBmpShown(bool shown)
{
    if (shown && !m_logic->judgeCurrentViewIsUSView()) {
        bmpVC()->show();
        m_bmpShown = true;
    } else {
        if (m_bmpVC)
            m_bmpVC->deleteLater();
        m_bmpVC = nullptr;
        m_bmpShown = false;
    }
    updateUI();
}

void QZBaseMarketListVC::updateUI()
{
    const int w = width();
    const int h = height();
    const bool usOrA = m_logic->judgeCurrentViewIsUSView() || m_logic->judgeCurrentViewIsAStockView();
    if (!usOrA && m_bmpShown && m_bmpVC) {
        m_bmpVC->setGeometry(0, 0, w, kBmpBarHeight);
        m_grid->setGeometry(0, kBmpBarHeight, w, std::max(0, h - kBmpBarHeight - 1));
    } else {
        m_grid->setGeometry(0, 0, w, std::max(0, h - 1));
    }
    syncVisibleRows();
}

std::vector<std::pair<const QZGridColumn *, double>> QZBaseMarketListVC::currentLayout() const
{
    std::vector<std::pair<const QZGridColumn *, double>> layout;
    if (const auto columns = m_grid->gridColumns()) {
        layout.reserve(columns->size());
        for (const auto &column : *columns)
            layout.emplace_back(column.get(), column ? column->currentWidth() : 0.0);
    }
    return layout;
}

QZBaseMarketListVC::PaintedCell *QZBaseMarketListVC::paintedCell(qint64 column, qint64 row)
{
    const qint64 columns = m_logic->numberOfColumns();
    if (column < 0 || column >= columns)
        return nullptr;
    // A row's cells are asked for one after another: its entry is kept.
    if (!m_paintedRowCells || m_paintedRowKey != row) {
        m_paintedRowCells = &m_painted[row];
        m_paintedRowKey = row;
    }
    std::vector<PaintedCell> &cells = *m_paintedRowCells;
    if (cells.size() != size_t(columns))
        cells.resize(size_t(columns));
    return &cells[size_t(column)];
}

void QZBaseMarketListVC::redrawChangedCells()
{
    const qint64 rows = m_logic->numberOfRows();
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    if (rows != m_grid->numberOfRows() || m_paintedLayout != currentLayout() || m_painted.empty()) {
        m_painted.clear();
        m_paintedRowCells = nullptr;
        m_grid->reloadVisibleGridData();
        return;
    }
    // The answers as the next paint will give them, blinks decided afresh.
    m_logic->beginDrawingPass();
    const qz::QZTableGridDrawRange &draw = m_grid->contentView()->drawRange();
    std::vector<QZTableGrid::CellIndex> changed;
    const qint64 columns = m_logic->numberOfColumns();
    // The row's painted cells, looked up once for all its columns.
    const std::vector<PaintedCell> *paintedRow = nullptr;
    const auto compare = [&](qint64 column, qint64 row) {
        const QZBaseMarketListLogic::CellValue now = m_logic->cellValue(column, row);
        const QColor blink = m_logic->blinkBgColor(column, row);
        const PaintedCell *before =
            paintedRow && size_t(column) < paintedRow->size() ? &(*paintedRow)[size_t(column)] : nullptr;
        if (!before || !before->painted || before->text != now.text || before->textColor != now.textColor
            || before->isRealTime != now.isRealTime || before->warningSign != now.warningSign
            || before->blink != blink)
            changed.push_back({column, row});
    };
    const qint64 last = range.length > 0 ? range.location + range.length : 0;
    for (qint64 row = range.length > 0 ? range.location : 0; row < last && row < rows; ++row) {
        const auto found = m_painted.find(row);
        paintedRow = found != m_painted.end() ? &found->second : nullptr;
        // The frozen columns and the scrolled ones in view.
        for (qint64 column = std::max<qint64>(0, draw.firstFrezdCol);
             draw.firstFrezdCol != QZTableGrid::NotFound && column <= draw.lastFrezdCol && column < columns; ++column)
            compare(column, row);
        for (qint64 column = std::max<qint64>(0, draw.firstColumn);
             draw.firstColumn != QZTableGrid::NotFound && column <= draw.lastColumn && column < columns; ++column)
            compare(column, row);
    }
    pruneOutOfView();
    m_grid->setNeedsDisplayInCells(changed);
}

bool QZBaseMarketListVC::paintsWholeCell(qint64 column, qint64 row) const
{
    if (!m_paintGeometry)
        return false;
    const QRectF visible = m_paintGeometry->visibleRect();
    // A paint of the whole view paints whole every cell that shows at all:
    // one whose column and row both meet the view, each axis as the cell's
    // own rectangle would meet it.
    if (m_paintCoversView) {
        if (column < 0 || row < 0)
            return false;
        if (m_columnShows.size() <= size_t(column))
            m_columnShows.resize(size_t(column) + 1, -1);
        signed char &shows = m_columnShows[size_t(column)];
        if (shows < 0) {
            const QRectF c = m_paintGeometry->rectOfColumn(column);
            shows = QRectF(c.x() - visible.x(), 0, c.width(), 1)
                        .intersects(QRectF(0, 0, visible.width(), 1));
        }
        if (!shows)
            return false;
        if (m_shownRowKey != row) {
            const QRectF r = m_paintGeometry->rectOfRow(row);
            m_shownRowKey = row;
            m_shownRowMeets = QRectF(0, r.y() - visible.y(), 1, r.height())
                                  .intersects(QRectF(0, 0, 1, visible.height()));
        }
        return m_shownRowMeets;
    }
    const QRectF frame = m_paintGeometry->frameOfCell(column, row).translated(-visible.topLeft());
    const QRectF view(QPointF(0, 0), visible.size());
    // Only the visible part of a cell is painted; the rest is not on screen.
    const QRect shown = frame.intersected(view).toAlignedRect();
    if (m_paintRect)
        return m_paintRect->contains(shown);
    return QRegion(shown).subtracted(m_paintRegion).isEmpty();
}

void QZBaseMarketListVC::pruneOutOfView()
{
    // Rows out of view are painted afresh when they come into it.
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    if (range.length <= 0) {
        m_painted.clear();
        m_paintedRowCells = nullptr;
        return;
    }
    m_painted.erase(m_painted.begin(), m_painted.lower_bound(range.location));
    m_painted.erase(m_painted.lower_bound(range.location + range.length), m_painted.end());
    m_paintedRowCells = nullptr;
}

void QZBaseMarketListVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateUI();
}

void QZBaseMarketListVC::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    m_logic->setVisibleRowRange(range.length > 0 ? range.location : QZTableGrid::NotFound, range.length);
}

void QZBaseMarketListVC::viewDidAppear()
{
    m_logic->lifetime().appear();
    m_logic->resubscribeDatas();
}

void QZBaseMarketListVC::viewWillDisappear()
{
    m_logic->cancelAllSubscribes();
    m_logic->lifetime().disappear();
}

bool QZBaseMarketListVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Paint, [this] { return m_grid->contentView(); })) {
        // One drawing pass: the blink of each row is decided once in it.
        syncVisibleRows();
        m_logic->beginDrawingPass();
        const auto layout = currentLayout();
        if (layout != m_paintedLayout) {
            m_painted.clear();
            m_paintedRowCells = nullptr;
            m_paintedLayout = layout;
        }
        pruneOutOfView();
        m_paintRegion = static_cast<QPaintEvent *>(event)->region();
        m_paintRect = m_paintRegion.rectCount() == 1 ? std::optional<QRect>(m_paintRegion.boundingRect()) : std::nullopt;
        m_paintGeometry = m_grid->geometrySnapshot();
        m_columnShows.clear();
        m_shownRowKey = -1;
        m_paintCoversView =
            m_paintRect &&
            m_paintRect->contains(
                QRectF(QPointF(0, 0), m_paintGeometry->visibleRect().size()).toAlignedRect());
    } else if (qz::isEventFor(watched, event, QEvent::KeyPress, m_grid)) {
        if (handleKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool QZBaseMarketListVC::handleKey(int key)
{
    return qz::marketlist::takeGridKey(key, m_grid, m_logic, [this] { showF10Window(); });
}

void QZBaseMarketListVC::showF10Window()
{
    const auto item = m_logic->currentSelectedStockItem;
    if (!item)
        return;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, item->dataType());
    if (stockType != 0)
        return;
    qz::showCompanyProfileWindow(m_f10WebWinCtrl, m_logic->f10Url());
}

// ---- Data source ----------------------------------------------------------------------

std::optional<qint64> QZBaseMarketListVC::numberOfRowsInTableGrid(QZTableGrid *) { return m_logic->numberOfRows(); }

std::optional<qint64> QZBaseMarketListVC::numberOfColumnsInTableGrid(QZTableGrid *)
{
    return m_logic->numberOfColumns();
}

std::optional<qint64> QZBaseMarketListVC::numberOfFreezedColumnsInTableGrid(QZTableGrid *)
{
    return QZBaseMarketListLogic::kFrozenColumns;
}

std::optional<QVariant> QZBaseMarketListVC::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    QZBaseMarketListLogic::CellValue cell = m_logic->cellValue(column, row);
    if (cell.isNil)
        return QVariant();
    if (m_grid->isInDrawingPass()) {
        if (PaintedCell *painted = paintedCell(column, row)) {
            painted->painted = paintsWholeCell(column, row);
            painted->text = cell.text;
            painted->textColor = cell.textColor;
            painted->isRealTime = cell.isRealTime;
            painted->warningSign = cell.warningSign;
        }
    }
    qz::marketlist::configCell(column, cell, m_logic, m_grid);
    return QVariant(std::move(cell.text));
}

QColor QZBaseMarketListVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return m_logic->backgroundColor(row);
}

QColor QZBaseMarketListVC::blinkBgColorForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    const QColor blink = m_logic->blinkBgColor(column, row);
    if (m_grid->isInDrawingPass()) {
        if (PaintedCell *painted = paintedCell(column, row))
            painted->blink = blink;
    }
    return blink;
}

void QZBaseMarketListVC::tableGridWillDrawRow(QZTableGrid *, qint64 row)
{
    m_logic->willDrawRow(row);
}

std::optional<bool> QZBaseMarketListVC::moveRows(QZTableGrid *, const qz::QZIndexSet &rows, qint64 toIndex)
{
    const bool moved = m_logic->moveRows(rows.firstIndex(), toIndex);
    if (moved)
        m_grid->reloadData();
    return moved;
}

// ---- Delegate -------------------------------------------------------------------------

void QZBaseMarketListVC::tableGridDidChangeSelection(const QZNotification &notification)
{
    m_logic->selectionChanged(m_grid->selectedRowIndexes().firstIndex(), !notification.userInfo.isEmpty());
}

void QZBaseMarketListVC::didMouseDoubleClick(QZTableGrid *, QMouseEvent *)
{
    m_logic->jumpToDetailStock(m_grid->selectedRowIndexes().firstIndex());
}

QMenu *QZBaseMarketListVC::setupRightClickMenu(qint64 row)
{
    if (row == QZTableGrid::NotFound || row < 0 || row >= m_logic->numberOfRows())
        return nullptr;
    const std::optional<QZStockItem> item = m_logic->stockItemAt(row);
    if (!item)
        return nullptr;
    // The menu is the clicked row's: the row already selected sends no
    // selection change, and a re-sort while it shows moves the rows.
    m_logic->selectRow = row;
    const bool inWatchlist = qz::memberwatchlist::isExist(m_logic->dataArrM.at(row).securityCode());
    qz::marketlist::rebuildRowMenu(
        m_rightClickMenu, this, m_logic->rightClickMenuItems(inWatchlist, row),
        [logic = m_logic, stock = *item](QZBaseMarketListLogic::MenuTag tag) {
            logic->menuAction(tag, stock);
        });
    // Row menu items are always enabled.
    connect(m_rightClickMenu, &QMenu::aboutToShow, m_rightClickMenu, [menu = m_rightClickMenu.data()] {
        for (QAction *action : menu->actions())
            action->setEnabled(true);
    });
    return m_rightClickMenu;
}

void QZBaseMarketListVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const QPointF point = grid->contentView()->mapTo(grid, event->position());
    const qint64 row = grid->rowAtPoint(point);
    if (row == QZTableGrid::NotFound || row >= m_logic->numberOfRows())
        return;
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    if (QMenu *menu = setupRightClickMenu(row))
        menu->popup(event->globalPosition().toPoint());
}

void QZBaseMarketListVC::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &,
                                                  qint64)
{
    m_logic->sortDescriptorsDidChange(grid->sortDescriptors());
}

void QZBaseMarketListVC::didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
{
    m_logic->didClickGridColumn(qz::marketlist::columnIndex(*m_logic->arrColumns(), column), grid->sortDescriptors());
}

void QZBaseMarketListVC::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *)
{
    m_logic->scrollBegan();
}

void QZBaseMarketListVC::gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *)
{
    syncVisibleRows();
    const double offset = grid->contentOffset().y();
    const double d = offset - (grid->contentView()->frameSize().height() - grid->contentView()->height());
    m_logic->scrollEnded(d);
}

void QZBaseMarketListVC::validateMenu(QMenu *, QZGridColumn *column)
{
    if (column)
        m_logic->setRightClickSelectTableColumnTag(column->colTag());
}
