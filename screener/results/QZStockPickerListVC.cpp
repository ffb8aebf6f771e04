#include "screener/results/QZStockPickerListVC.h"

#include "common/QZSkinThemeManager.h"
#include "market/list/QZMarketListGridParts.h"
#include "screener/QZScreenerCountLine.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/views/TipsWindow.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

QColor pickerListColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

} // namespace

QZStockPickerListVC::QZStockPickerListVC(bool isStockPickView, QWidget *parent)
    : QWidget(parent), m_logic(new QZStockPickerListLogic(isStockPickView, this)),
      m_model(new QZStockPickerGridModel(m_logic, this))
{
    setObjectName(QStringLiteral("QZStockPickerListVC"));
    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_lblstocksCount = new QLabel(m_topView);
    m_lblstocksCount->setObjectName(QStringLiteral("lblstocksCount"));
    m_lblstocksCount->setTextFormat(Qt::RichText);
    m_btnRefresh = qz::screener::makeRefreshButton(m_topView, pickerListColor("kTheme_t_focus"));
    // The stock picker page has its own refresh; My screens uses this one.
    m_btnRefresh->setVisible(!isStockPickView);
    connect(m_btnRefresh, &QPushButton::clicked, this, [this] { m_logic->refreshAction(); });
    m_topView->installEventFilter(this);
    m_bottomView = new QWidget(this);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));

    m_grid = new QZTableGrid(m_bottomView);
    m_grid->setObjectName(QStringLiteral("tableGrid"));
    qz::marketlist::setUpGrid(m_grid, this, QZStockPickerGridModel::kRowHeight);
    m_grid->setGridColumns(m_model->arrColumns());
    qz::marketlist::setUpHeaderMenu(m_headerMenu, this, m_grid, m_model, QStringLiteral("headerMenu"));
    configCellBlocks();
    m_grid->reloadData();
    updateWarrantCountLabel(0);

    connect(m_logic, &QZStockPickerListLogic::reloadData, this, [this] {
        m_grid->reloadData();
        syncVisibleRows();
    });
    connect(m_logic, &QZStockPickerListLogic::rowCountChanged, this, [this] {
        m_grid->noteNumberOfRowsChanged();
        syncVisibleRows();
    });
    connect(m_logic, &QZStockPickerListLogic::selectGridRow, this,
            [this](qint64 row) { m_grid->setSelectedRowIndexes(qz::QZIndexSet(row)); });
    connect(m_logic, &QZStockPickerListLogic::headerSortChanged, m_model,
            &QZStockPickerGridModel::updateHeaderCellSortLogoBySortedKey);
    connect(m_logic, &QZStockPickerListLogic::countChanged, this, &QZStockPickerListVC::updateWarrantCountLabel);
    connect(m_logic, &QZStockPickerListLogic::bmpShownChanged, this, &QZStockPickerListVC::setBmpShown);
    connect(m_model, &QZStockPickerGridModel::reloadVisibleData, this, [this] { m_grid->reloadVisibleGridData(); });
    connect(m_model, &QZStockPickerGridModel::cellsChanged, this,
            [this](const std::vector<QZStockPickerGridModel::CellIndex> &cells) {
                std::vector<QZTableGrid::CellIndex> marked;
                marked.reserve(cells.size());
                for (const QZStockPickerGridModel::CellIndex &cell : cells)
                    marked.push_back({cell.column, cell.row});
                m_grid->setNeedsDisplayInCells(marked);
            });
    connect(m_model, &QZStockPickerGridModel::headerSortChanged, this, [this] {
        if (m_grid->columnHeaderView())
            m_grid->columnHeaderView()->update();
    });
}

QZStockPickerListVC::~QZStockPickerListVC()
{
    // The grid asks its data source while it goes.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
    if (m_tipWindow)
        delete m_tipWindow.data();
}

QZBMPSwithVC *QZStockPickerListVC::bmpVC() const { return m_bmpVC; }

QMenu *QZStockPickerListVC::rightClickMenu() const { return m_rightClickMenu; }

TipsWindow *QZStockPickerListVC::tipWindow() const { return m_tipWindow; }

void QZStockPickerListVC::configCellBlocks()
{
    // The delayed-quote tip is the tips window; moving onto any other cell
    // closes it. Set before the shared cell wiring, which then keeps them.
    QPointer<QZStockPickerListVC> self(this);
    for (const auto &column : *m_model->arrColumns()) {
        QZTableGridCell *cell = column->dataCell().get();
        if (!cell)
            continue;
        cell->gridCellMouseMovedBlock = [self](qint64, qint64, QMouseEvent *, const QRectF &) {
            if (self)
                self->closeTipWindow();
        };
        if (auto *image = dynamic_cast<QZTableGridImageCell *>(cell)) {
            image->imageCellMouseMovedBlock = [self](qint64, qint64 row, QMouseEvent *event, const QRectF &frame) {
                if (!self || !event || self->m_logic->dataArrM.isEmpty())
                    return;
                QRectF icon;
                switch (self->m_model->delayTip(row, event->position(), frame, &icon)) {
                case QZStockPickerGridModel::DelayTip::Show:
                    if (!self->m_tipWindow || !self->m_tipWindow->isVisible())
                        self->popTipsWindowWithRect(icon, QString::fromUtf8(QZStockPickerGridModel::kDelayTipText));
                    break;
                case QZStockPickerGridModel::DelayTip::Hide:
                    self->closeTipWindow();
                    break;
                case QZStockPickerGridModel::DelayTip::Leave:
                    break;
                }
            };
        }
    }
}

void QZStockPickerListVC::popTipsWindowWithRect(const QRectF &rect, const QString &tipsMsg)
{
    if (!m_tipWindow)
        m_tipWindow = new TipsWindow(QSizeF(20, 20), QString(), true);
    m_tipWindow->setTipText(tipsMsg);
    const QPoint origin = m_grid->contentView()->mapToGlobal(QPoint(int(rect.left()), int(rect.bottom())));
    m_tipWindow->move(origin + QPoint(0, 5));
    m_tipWindow->showWindow();
}

void QZStockPickerListVC::closeTipWindow()
{
    if (m_tipWindow && m_tipWindow->isVisible())
        m_tipWindow->hide();
}

void QZStockPickerListVC::updateWarrantCountLabel(qint64 count)
{
    m_lblstocksCount->setText(qz::screener::countLineHtml(count, pickerListColor("kTheme_t_main"),
                                                          pickerListColor("kTheme_t_focus")));
}

void QZStockPickerListVC::setBmpShown(bool shown)
{
    if (shown) {
        if (!m_bmpVC) {
            m_bmpVC = QZBMPSwithVC::BMPSwitchViewWithType(0, m_bottomView);
            m_bmpVC->setObjectName(QStringLiteral("bmpVC"));
            QPointer<QZStockPickerListLogic> logic(m_logic);
            m_bmpVC->setBmpBlock([logic](QZBMPSwithVC *) {
                if (logic)
                    logic->refreshBMP();
            });
        }
        m_bmpVC->show();
    } else if (m_bmpVC) {
        m_bmpVC->hide();
        m_bmpVC->deleteLater();
        m_bmpVC = nullptr;
    }
    updateUI();
}

void QZStockPickerListVC::updateUI()
{
    const int w = width();
    const int h = height();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    m_lblstocksCount->setGeometry(10, 0, std::max(0, w - 100), kTopHeight);
    m_btnRefresh->setGeometry(std::max(0, w - 70), 3, 60, kTopHeight - 6);
    m_bottomView->setGeometry(0, kTopHeight, w, std::max(0, h - kTopHeight));
    const int bw = m_bottomView->width();
    const int bh = m_bottomView->height();
    if (m_bmpVC && m_logic->isBasicQuoteMode()) {
        m_bmpVC->setGeometry(0, 0, bw, kBmpBarHeight);
        m_grid->setGeometry(0, kBmpBarHeight, bw, std::max(0, bh - kBmpBarHeight));
    } else {
        if (m_bmpVC)
            m_bmpVC->setGeometry(0, 0, 0, 0);
        m_grid->setGeometry(0, 0, bw, bh);
    }
    syncVisibleRows();
}

void QZStockPickerListVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateUI();
}

void QZStockPickerListVC::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    m_logic->setVisibleRowRange(range.length > 0 ? range.location : -1, range.length);
}

void QZStockPickerListVC::viewDidAppear()
{
    m_logic->lifetime().appear();
    m_logic->viewDidAppear();
    m_grid->setFocus();
}

void QZStockPickerListVC::viewDidDisappear()
{
    m_logic->lifetime().disappear();
    closeTipWindow();
    QZStackArea::shareStackManager()->push(
        qz::QZStackEntry{this, QStringLiteral("2"), QStringLiteral("-1"), QStringLiteral("-1")});
}

bool QZStockPickerListVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Paint, m_topView)) {
        // The strip above the grid in the header's colour of the skin shown.
        QPainter painter(m_topView);
        painter.fillRect(m_topView->rect(), pickerListColor("kTheme_kmain_bg2"));
        painter.setPen(pickerListColor("kTheme_l_grid"));
        painter.drawLine(0, m_topView->height() - 1, m_topView->width(), m_topView->height() - 1);
        return true;
    }
    if (qz::isEventFor(watched, event, QEvent::Paint, [this] { return m_grid->contentView(); })) {
        syncVisibleRows();
        m_model->beginDrawingPass();
    } else if (qz::isEventFor(watched, event, QEvent::KeyPress, m_grid)) {
        if (handleKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool QZStockPickerListVC::handleKey(int key)
{
    if (key == Qt::Key_F10) {
        showF10Window();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_logic->jumpDetailStock();
        return true;
    }
    return false;
}

void QZStockPickerListVC::showF10Window()
{
    const auto target = m_logic->f10Target();
    if (!target)
        return;
    qz::showCompanyProfileWindow(m_f10WebWinCtrl, *target);
}

// ---- Data source ----------------------------------------------------------------------

std::optional<qint64> QZStockPickerListVC::numberOfRowsInTableGrid(QZTableGrid *) { return m_model->numberOfRows(); }

std::optional<qint64> QZStockPickerListVC::numberOfColumnsInTableGrid(QZTableGrid *)
{
    return m_model->numberOfColumns();
}

std::optional<qint64> QZStockPickerListVC::numberOfFreezedColumnsInTableGrid(QZTableGrid *)
{
    return QZStockPickerGridModel::kFrozenColumns;
}

std::optional<QVariant> QZStockPickerListVC::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    QZStockPickerGridModel::CellValue cell = m_model->cellValue(column, row);
    if (cell.isNil)
        return QVariant();
    qz::marketlist::configCell(column, cell, m_model, m_grid);
    return QVariant(std::move(cell.text));
}

QColor QZStockPickerListVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return m_model->backgroundColor(row);
}

// ---- Delegate -------------------------------------------------------------------------

void QZStockPickerListVC::tableGridDidChangeSelection(const QZNotification &)
{
    m_logic->selectionChanged(m_grid->selectedRowIndexes().firstIndex());
}

void QZStockPickerListVC::didMouseDoubleClick(QZTableGrid *, QMouseEvent *) { m_logic->jumpDetailStock(); }

QMenu *QZStockPickerListVC::setupRightClickMenu(qint64 row)
{
    const QList<QZStockPickerListLogic::MenuTag> tags = m_logic->rightClickMenuItems(row);
    const std::optional<QZStockItem> item = m_logic->stockItemAt(row);
    if (tags.isEmpty() || !item)
        return nullptr;
    // The menu is the clicked row's: the results answered again while it
    // shows take the selection away.
    m_logic->selectRow = row;
    if (m_rightClickMenu)
        m_rightClickMenu->deleteLater();
    m_rightClickMenu = new QMenu(this);
    m_rightClickMenu->setObjectName(QStringLiteral("rightClickMenu"));
    for (const QZStockPickerListLogic::MenuTag tag : tags) {
        QAction *action = m_rightClickMenu->addAction(QZStockPickerListLogic::menuTitle(tag));
        action->setData(int(tag));
        connect(action, &QAction::triggered, this,
                [this, tag, stock = *item] { m_logic->menuAction(tag, stock); });
    }
    return m_rightClickMenu;
}

void QZStockPickerListVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const QPointF point = grid->contentView()->mapTo(grid, event->position());
    const qint64 row = grid->rowAtPoint(point);
    if (row == QZTableGrid::NotFound || row < 0 || row >= m_model->numberOfRows())
        return;
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    if (QMenu *menu = setupRightClickMenu(row))
        menu->popup(event->globalPosition().toPoint());
}

void QZStockPickerListVC::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &,
                                                   qint64)
{
    m_model->sortDescriptorsDidChange(grid->sortDescriptors());
}

void QZStockPickerListVC::didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
{
    m_model->didClickGridColumn(qz::marketlist::columnIndex(*m_model->arrColumns(), column), grid->sortDescriptors());
    m_grid->reloadData();
}

void QZStockPickerListVC::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *)
{
    m_logic->scrollBegan();
}

void QZStockPickerListVC::gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *)
{
    syncVisibleRows();
    m_logic->scrollEnded();
}

void QZStockPickerListVC::validateMenu(QMenu *, QZGridColumn *column)
{
    // Outside every column no entry is disabled and none moves anything.
    m_model->setRightClickSelectTableColumnTag(column ? column->colTag() : -1);
}
