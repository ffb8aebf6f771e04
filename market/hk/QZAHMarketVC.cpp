#include "market/hk/QZAHMarketVC.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZBMPSwithVC.h"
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
#include <QToolTip>

namespace {

QColor ahListColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

} // namespace

QZAHMarketVC::QZAHMarketVC(QWidget *parent) : QWidget(parent), m_logic(new QZAHMarketLogic(this))
{
    setObjectName(QStringLiteral("ahMarketView"));
    m_grid = new QZTableGrid(this);
    m_grid->setObjectName(QStringLiteral("ahMarketGrid"));
    configGrid();
    connect(m_logic, &QZAHMarketLogic::columnsChanged, this, [this] {
        m_grid->setGridColumns(m_logic->arrColumns());
        setupMenu();
        m_grid->reloadData();
    });
    connect(m_logic, &QZAHMarketLogic::reloadData, this, [this] {
        m_grid->reloadData();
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
    m_grid->setDelegate(this);
    m_grid->setDataSource(this);
    m_grid->setScrollViewDelegate(this);
    m_grid->setAllowsMultipleSelection(false);
    m_grid->setAllowHoverState(true);
    m_grid->setHoverStateType(1);
    m_grid->setRowHeight(QZAHMarketLogic::kRowHeight);
    m_grid->setHoverColor(ahListColor("kTheme_grid_bottomline"));
    m_grid->setSelectedColor(ahListColor("kTheme_grid_selected"));
    m_grid->setBackgroundColor(ahListColor("kTheme_kmain_bg"));
    m_grid->setGridColor(ahListColor("kTheme_l_grid"));
    if (QZTableGridHeaderView *header = m_grid->columnHeaderView()) {
        header->setDelegate(this);
        header->setArrowColor(ahListColor("kTheme_btnc_sort"));
        header->setBgColor(ahListColor("kTheme_kmain_bg2"));
        header->setGridColor(ahListColor("kTheme_f_main"));
        header->setTextColor(ahListColor("kTheme_t_main"));
    }
    m_grid->registerForDraggedTypes({QStringLiteral("text/plain")});
    m_grid->contentView()->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->setGridColumns(m_logic->arrColumns());
    setupMenu();
    m_grid->reloadData();
}

void QZAHMarketVC::setupMenu()
{
    if (!m_headerMenu) {
        m_headerMenu = new QMenu(this);
        m_headerMenu->setObjectName(QStringLiteral("ahHeaderMenu"));
        connect(m_headerMenu, &QMenu::aboutToShow, this, [this] {
            for (QAction *action : m_headerMenu->actions())
                action->setEnabled(m_logic->headerMenuItemEnabled(action->data().toLongLong()));
        });
    }
    m_headerMenu->clear();
    for (const auto &column : *m_logic->arrColumns()) {
        QAction *action = m_headerMenu->addAction(column->title());
        const qint64 tag = column->colTag();
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] {
            m_logic->moveColumnInFrontOfRightClicked(tag);
            m_grid->setGridColumns(m_logic->arrColumns());
            m_grid->reloadData();
        });
    }
    if (m_grid->columnHeaderView())
        m_grid->columnHeaderView()->setRightClickMenu(m_headerMenu);
}

void QZAHMarketVC::setBmpShown(bool shown)
{
    if (shown) {
        if (!m_bmpVC) {
            m_bmpVC = QZBMPSwithVC::BMPSwitchViewWithType(0, this);
            m_bmpVC->setObjectName(QStringLiteral("ahBmpBar"));
            QPointer<QZAHMarketVC> self(this);
            m_bmpVC->setBmpBlock([self](QZBMPSwithVC *) {
                if (self)
                    self->m_logic->bmpRefresh();
            });
        }
        m_bmpVC->show();
    } else if (m_bmpVC) {
        m_bmpVC->deleteLater();
        m_bmpVC = nullptr;
    }
    updateUI();
}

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
    if (size() != m_lastSize) {
        m_lastSize = size();
        updateUI();
    }
}

void QZAHMarketVC::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    m_logic->setVisibleRowRange(range.length > 0 ? range.location : QZTableGrid::NotFound, range.length);
}

void QZAHMarketVC::viewDidAppear()
{
    m_logic->viewDidAppear();
    m_grid->setFocus();
}

void QZAHMarketVC::viewWillDisappear()
{
    m_logic->viewDidDisappear(this);
}

bool QZAHMarketVC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->contentView() && event->type() == QEvent::Paint) {
        syncVisibleRows();
        m_logic->beginDrawingPass();
    } else if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F10) {
            showF10Window();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_logic->jumpToDetailStock(m_grid->selectedRowIndexes().firstIndex());
            return true;
        }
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

void QZAHMarketVC::configCell(qint64 column, const QZAHMarketLogic::CellValue &cell)
{
    const auto &columns = *m_logic->arrColumns();
    if (column < 0 || size_t(column) >= columns.size())
        return;
    const auto &dataCell = columns[size_t(column)]->dataCell();
    if (!dataCell)
        return;
    dataCell->setTextColor(cell.textColor);
    // The blocks are set once per cell object: this runs for every cell of every paint.
    if (!dataCell->gridCellMouseMovedBlock) {
        dataCell->gridCellMouseMovedBlock = [](qint64, qint64, QMouseEvent *, const QRectF &) {
            if (QToolTip::isVisible())
                QToolTip::hideText();
        };
    }
    if (auto *image = dynamic_cast<QZTableGridImageCell *>(dataCell.get())) {
        image->setIsRealTime(cell.isRealTime);
        if (!image->imageCellMouseMovedBlock) {
            QPointer<QZAHMarketVC> self(this);
            image->imageCellMouseMovedBlock = [self](qint64, qint64 r, QMouseEvent *event, const QRectF &frame) {
                if (!self || !event || self->m_logic->dataArrM.isEmpty())
                    return;
                QRectF icon;
                switch (self->m_logic->delayTip(r, event->position(), frame, &icon)) {
                case QZAHMarketLogic::DelayTip::Show:
                    if (!QToolTip::isVisible()) {
                        QWidget *content = self->m_grid->contentView();
                        QToolTip::showText(content->mapToGlobal(QPoint(int(icon.left()), int(icon.bottom()) + 5)),
                                           QString::fromUtf8(QZBaseMarketListLogic::kDelayTipText), content);
                    }
                    break;
                case QZAHMarketLogic::DelayTip::Hide:
                    QToolTip::hideText();
                    break;
                case QZAHMarketLogic::DelayTip::Leave:
                    break;
                }
            };
        }
    }
    if (auto *action = dynamic_cast<QZTableGridActionCell *>(dataCell.get())) {
        action->setWarningSign(cell.warningSign);
        if (!action->clickWarningImgBlock) {
            QPointer<QZAHMarketVC> self(this);
            action->clickWarningImgBlock = [self](qint64 c, qint64 r) {
                if (self)
                    self->m_logic->handleClickEventsCallBackColIdx(c, r);
            };
        }
    }
}

std::optional<QVariant> QZAHMarketVC::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    const QZAHMarketLogic::CellValue cell = m_logic->cellValue(column, row);
    if (cell.isNil)
        return QVariant();
    configCell(column, cell);
    return cell.text;
}

QColor QZAHMarketVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return m_logic->backgroundColor(row);
}

// ---- Delegate -------------------------------------------------------------------------

void QZAHMarketVC::tableGridDidChangeSelection(const QZNotification &notification)
{
    m_logic->selectionChanged(m_grid->selectedRowIndexes().firstIndex(), !notification.userInfo.isEmpty());
}

void QZAHMarketVC::didMouseDoubleClick(QZTableGrid *, QMouseEvent *)
{
    m_logic->jumpToDetailStock(m_grid->selectedRowIndexes().firstIndex());
}

QMenu *QZAHMarketVC::setupRightClickMenu(qint64 row)
{
    if (row == QZTableGrid::NotFound || row < 0 || row >= m_logic->numberOfRows())
        return nullptr;
    if (m_rightClickMenu)
        m_rightClickMenu->deleteLater();
    m_rightClickMenu = new QMenu(this);
    m_rightClickMenu->setObjectName(QStringLiteral("ahRowMenu"));
    for (const QZAHMarketLogic::MenuTag tag : m_logic->rightClickMenuItems(row)) {
        QAction *action = m_rightClickMenu->addAction(QZBaseMarketListLogic::menuTitle(tag));
        action->setData(int(tag));
        connect(action, &QAction::triggered, this, [this, tag] { m_logic->menuAction(tag); });
    }
    return m_rightClickMenu;
}

void QZAHMarketVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (row == QZTableGrid::NotFound || row >= m_logic->numberOfRows())
        return;
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    m_logic->selectRow = row;
    if (QMenu *menu = setupRightClickMenu(row))
        menu->popup(event->globalPosition().toPoint());
}

void QZAHMarketVC::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &, qint64)
{
    m_logic->sortDescriptorsDidChange(grid->sortDescriptors());
}

void QZAHMarketVC::didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
{
    const auto &columns = *m_logic->arrColumns();
    qint64 index = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].get() == column)
            index = qint64(i);
    }
    m_logic->didClickGridColumn(index, grid->sortDescriptors());
}

void QZAHMarketVC::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *) { m_logic->scrollBegan(); }

void QZAHMarketVC::gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *)
{
    syncVisibleRows();
    m_logic->scrollEnded();
}

void QZAHMarketVC::validateMenu(QMenu *, QZGridColumn *column)
{
    if (column)
        m_logic->setRightClickSelectTableColumnTag(column->colTag());
}
