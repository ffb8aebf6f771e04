#include "market/legacy/QZHKMarketIndexListVC.h"

#include "market/legacy/QZLegacyTableParts.h"
#include "market/list/QZMarketListGridParts.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

QZHKMarketIndexListVC::QZHKMarketIndexListVC(QZLegacyListServices services, QWidget *parent)
    : QWidget(parent), m_logic(new QZLegacyIndexListLogic(QZLegacyIndexListPolicy::hk(), std::move(services), this))
{
    setObjectName(QStringLiteral("hkMarketIndexList"));
    m_grid = new QZTableGrid(this);
    m_grid->setObjectName(QStringLiteral("hkIndexListGrid"));
    qz::marketlist::setUpGrid(m_grid, this, QZLegacyIndexListLogic::kRowHeight);
    connect(m_logic, &QZLegacyIndexListLogic::columnsChanged, this, [this] {
        m_grid->setGridColumns(m_logic->arrColumns());
        // The menu is built with the columns only, so it keeps their order.
        qz::marketlist::setUpHeaderMenu(m_headerMenu, this, m_grid, m_logic, QStringLiteral("hkIndexHeaderMenu"));
        m_grid->reloadData();
        syncVisibleRows();
    });
    connect(m_logic, &QZLegacyIndexListLogic::reloadData, this, [this] {
        m_grid->reloadData();
        syncVisibleRows();
    });
    connect(m_logic, &QZLegacyIndexListLogic::reloadVisibleData, this, [this] { m_grid->reloadVisibleGridData(); });
    connect(m_logic, &QZLegacyIndexListLogic::headerSortChanged, this, [this] {
        if (m_grid->columnHeaderView())
            m_grid->columnHeaderView()->update();
    });
    connect(m_logic, &QZLegacyIndexListLogic::selectGridRow, this, [this](qint64 row) {
        if (m_grid->selectedRowIndexes().firstIndex() != row)
            m_grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    });
    connect(m_logic, &QZLegacyIndexListLogic::bmpBarWanted, this, &QZHKMarketIndexListVC::setBmpShown);
    connect(m_logic, &QZLegacyIndexListLogic::deleteConfirmationWanted, this,
            [this](const QZStockItem &stock, bool withIcon) {
                if (qz::legacytable::confirmRemoval(this, m_confirm, stock, withIcon))
                    m_logic->deleteConfirmed(stock.securityCode());
            });
}

QZHKMarketIndexListVC::~QZHKMarketIndexListVC()
{
    // The grid asks its data source while it goes.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

QZBMPSwithVC *QZHKMarketIndexListVC::bmpVC() const { return m_bmpVC; }

void QZHKMarketIndexListVC::viewDidAppear()
{
    if (!m_loaded) {
        m_loaded = true;
        m_logic->viewDidLoad();
    }
    m_logic->viewDidAppear();
    updateUI();
    m_grid->setFocus();
}

void QZHKMarketIndexListVC::viewWillDisappear() { m_logic->viewWillDisappear(); }

void QZHKMarketIndexListVC::setBmpShown(bool shown)
{
    qz::marketlist::showBmpBar(m_bmpVC, shown, this, m_logic, QStringLiteral("hkIndexBmpBar"));
    updateUI();
}

void QZHKMarketIndexListVC::updateUI()
{
    const int w = width();
    const int h = height();
    if (m_bmpVC) {
        m_bmpVC->setGeometry(0, 0, w, QZLegacyIndexListLogic::kBarHeight);
        m_grid->setGeometry(0, QZLegacyIndexListLogic::kBarHeight, w,
                            std::max(0, h - QZLegacyIndexListLogic::kBarHeight));
    } else {
        m_grid->setGeometry(0, 0, w, std::max(0, h - 1));
    }
    syncVisibleRows();
}

void QZHKMarketIndexListVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() != m_lastSize) {
        m_lastSize = size();
        updateUI();
    }
}

void QZHKMarketIndexListVC::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    m_logic->setVisibleRowRange(range.length > 0 ? range.location : QZTableGrid::NotFound, range.length);
}

bool QZHKMarketIndexListVC::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_grid->contentView()) {
        syncVisibleRows();
        m_logic->beginDrawingPass();
    } else if (qz::isEventFor(watched, event, QEvent::KeyPress, m_grid)) {
        if (qz::marketlist::takeGridKey(static_cast<QKeyEvent *>(event)->key(), m_grid, m_logic,
                                        [this] { showF10Window(); }))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QZHKMarketIndexListVC::showF10Window()
{
    if (!m_logic->f10Allowed())
        return;
    if (m_f10Opener)
        m_f10Opener(m_logic->f10Url());
    else
        qz::showCompanyProfileWindow(m_f10WebWinCtrl, m_logic->f10Url());
}

// ---- Data source ----------------------------------------------------------------------

std::optional<qint64> QZHKMarketIndexListVC::numberOfRowsInTableGrid(QZTableGrid *) { return m_logic->numberOfRows(); }

std::optional<qint64> QZHKMarketIndexListVC::numberOfColumnsInTableGrid(QZTableGrid *)
{
    return m_logic->numberOfColumns();
}

std::optional<qint64> QZHKMarketIndexListVC::numberOfFreezedColumnsInTableGrid(QZTableGrid *)
{
    return QZLegacyIndexListLogic::kFrozenColumns;
}

std::optional<QVariant> QZHKMarketIndexListVC::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    const QZLegacyIndexListLogic::CellValue cell = m_logic->cellValue(column, row);
    if (cell.isNil)
        return QVariant();
    qz::marketlist::configCell(column, cell, m_logic, m_grid);
    return cell.text;
}

QColor QZHKMarketIndexListVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return m_logic->backgroundColor(row);
}

std::optional<double> QZHKMarketIndexListVC::setWidthForColumn(QZTableGrid *, qint64 column)
{
    return m_logic->widthForColumn(column);
}

std::optional<bool> QZHKMarketIndexListVC::moveRows(QZTableGrid *, const qz::QZIndexSet &rows, qint64 toIndex)
{
    return m_logic->moveRows(rows, toIndex);
}

// ---- Delegate -------------------------------------------------------------------------

void QZHKMarketIndexListVC::tableGridDidChangeSelection(const QZNotification &)
{
    m_logic->selectionChanged(m_grid->selectedRowIndexes().firstIndex());
}

void QZHKMarketIndexListVC::didMouseDoubleClick(QZTableGrid *, QMouseEvent *)
{
    m_logic->jumpToDetailStock(m_grid->selectedRowIndexes().firstIndex());
}

void QZHKMarketIndexListVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (row == QZTableGrid::NotFound || row < 0 || row >= m_logic->numberOfRows())
        return;
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    const QList<QZLegacyIndexListLogic::RowMenuItem> items = m_logic->rightClick(row);
    if (items.isEmpty())
        return;
    delete m_rightClickMenu.data();
    m_rightClickMenu = new QMenu(this);
    m_rightClickMenu->setObjectName(QStringLiteral("hkIndexRowMenu"));
    for (const auto &item : items) {
        QAction *action = m_rightClickMenu->addAction(item.title);
        const auto what = item.action;
        connect(action, &QAction::triggered, this, [this, what] { m_logic->rowAction(what); });
    }
    const QPoint global = event->globalPosition().toPoint();
    if (m_menuExec)
        m_menuExec(m_rightClickMenu, global);
    else
        m_rightClickMenu->popup(global);
}

void QZHKMarketIndexListVC::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &,
                                                     qint64)
{
    m_logic->sortDescriptorsDidChange(grid->sortDescriptors());
}

void QZHKMarketIndexListVC::didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
{
    m_logic->didClickGridColumn(qz::marketlist::columnIndex(*m_logic->arrColumns(), column), grid->sortDescriptors());
}

void QZHKMarketIndexListVC::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *)
{
    m_logic->scrollBegan();
}

void QZHKMarketIndexListVC::gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *)
{
    syncVisibleRows();
    m_logic->scrollEnded();
}

void QZHKMarketIndexListVC::validateMenu(QMenu *, QZGridColumn *column)
{
    m_logic->setRightClickSelectTableColumnTag(column ? column->colTag() : -1);
}
