/*
 * Shows the saved plans as a list of draggable cards beside one result view, and carries events
 * between these widgets and the logic object. A click goes from the table to the logic, which acts
 * back through the hooks set in the constructor: they create, show and fill the matching result
 * view or update the list. The logic's selected row is the one that counts; the table's selection
 * and the cards' marks follow it, and m_syncing stops the echo. An event filter on the table
 * handles dragging, turns positions into gaps between rows and leaves the reordering to the logic.
 */
#include "screener/QZMyStrategyVC.h"

#include "common/QZSkinThemeManager.h"
#include "screener/QZMyStrategyCell.h"
#include "screener/QZMyStrategyTableRowView.h"
#include "screener/results/QZStockPickerListLogic.h"
#include "screener/results/QZStockPickerListVC.h"
#include "screener/warrants/QZWarrantStrategyTableVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor myStrategyColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZMyStrategyVC::QZMyStrategyVC(QWidget *parent) : QWidget(parent), m_logic(new QZMyStrategyLogic(this))
{
    setObjectName(QStringLiteral("myStrategyView"));
    m_leftScrollView = new QZScrollView(this);
    m_leftScrollView->setObjectName(QStringLiteral("leftScrollView"));
    m_leftScrollView->setFrameShape(QFrame::NoFrame);
    m_leftScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_leftScrollView->awakeFromNib();
    // The page paints the list side's colour of the skin shown.
    m_leftScrollView->setAutoFillBackground(false);
    m_leftScrollView->viewport()->setAutoFillBackground(false);
    m_leftTableView = new QZTableView;
    m_leftTableView->setObjectName(QStringLiteral("leftTableView"));
    m_leftTableView->awakeFromNib();
    m_leftScrollView->setDocumentView(m_leftTableView);
    // The scroll area fills its document: the page's colour shows instead.
    m_leftTableView->setAutoFillBackground(false);
    // The platform's row rectangle holds the row height and the spacing below
    // it; this table's rows are that rectangle.
    m_leftTableView->setRowHeight(kRowPitch);
    m_leftTableView->setIntercellSpacing(QSizeF(0, 0));
    m_leftTableView->registerViewMaker(QStringLiteral("QZMyStrategyCell"), [] { return new QZMyStrategyCell; });
    m_leftTableView->setAcceptDrops(true);
    m_leftTableView->installEventFilter(this);
    m_leftTableView->setDelegate(this);
    m_leftTableView->setDataSource(this);

    m_rightBottomView = new QWidget(this);
    m_rightBottomView->setObjectName(QStringLiteral("rightBottomView"));

    // The right pane is created before the hooks are set, because the result views they make on
    // demand take it as their parent.
    QZMyStrategyLogic::Hooks hooks;
    hooks.showEmptyWarrant = [this] { showInRight(warrantVC()); };
    hooks.showWarrantPlan = [this](const QZMyStrategyPlanModel &plan) {
        showInRight(warrantVC());
        warrantVC()->requestDataWithStrategyPlan(plan);
    };
    hooks.showStockPlan = [this](const QZMyStrategyPlanModel &plan) {
        showInRight(stockPickerVC());
        stockPickerVC()->logic()->isFirstReq = false;
        stockPickerVC()->logic()->isFirstIn = true;
        stockPickerVC()->requestStockPicker(plan);
    };
    // A refresh also goes through the creating getter, so a view that does not exist yet is made,
    // hidden, rather than skipped.
    hooks.refreshWarrant = [this] { warrantVC()->refreshWarrantStrategyTableData(); };
    hooks.refreshStock = [this] { stockPickerVC()->refreshStockPicker(); };
    hooks.reloadTable = [this] { reloadTable(); };
    hooks.selectionMoved = [this] { markSelection(); };
    m_logic->setHooks(std::move(hooks));
}

// The child widgets are deleted by QWidget's destructor, which runs after this class's overrides
// are gone. Both pointers are cleared here, while the page is still whole.
QZMyStrategyVC::~QZMyStrategyVC()
{
    // The table asks its data source while it goes.
    m_leftTableView->setDataSource(nullptr);
    m_leftTableView->setDelegate(nullptr);
}

void QZMyStrategyVC::setSockets(QZSocketManager *sockets)
{
    m_sockets = sockets;
    m_logic->setSockets(sockets);
    // A result list that is not there yet gets the manager from stockPickerVC() when it is made,
    // so this may be called before or after the first stock plan is shown.
    if (m_stockPickerVC)
        m_stockPickerVC->logic()->setSockets(sockets);
}

QZWarrantStrategyTableVC *QZMyStrategyVC::warrantVC()
{
    // Made on first use and kept, so later plans reuse the same view. It starts hidden, and
    // showInRight is what brings it up.
    if (!m_warrantVC) {
        m_warrantVC = new QZWarrantStrategyTableVC(false, m_rightBottomView);
        m_warrantVC->hide();
    }
    return m_warrantVC;
}

QZStockPickerListVC *QZMyStrategyVC::stockPickerVC()
{
    if (!m_stockPickerVC) {
        m_stockPickerVC = new QZStockPickerListVC(false, m_rightBottomView);
        m_stockPickerVC->logic()->setSockets(m_sockets);
        m_stockPickerVC->hide();
        // A list made while the page is already on screen has missed the page's viewDidAppear, so
        // the call is made up for here.
        if (m_logic->lifetime().isShown())
            m_stockPickerVC->viewDidAppear();
    }
    return m_stockPickerVC;
}

void QZMyStrategyVC::showInRight(QWidget *view)
{
    // One result view is visible at a time. Showing the same view again skips the hide, and the
    // geometry is set before the show because a hidden or new view may have missed the pane's last
    // resize.
    if (m_shownResult && m_shownResult != view)
        m_shownResult->hide();
    view->setGeometry(m_rightBottomView->rect());
    view->show();
    m_shownResult = view;
}

void QZMyStrategyVC::viewDidAppear()
{
    if (m_stockPickerVC)
        m_stockPickerVC->viewDidAppear();
    if (m_warrantVC)
        m_warrantVC->viewDidAppear();
    // The logic's lifetime starts after the existing result views have been told, and
    // viewWillDisappear ends it before they are told, so it is open only between the two rounds of
    // calls.
    m_logic->lifetime().appear();
}

void QZMyStrategyVC::viewWillDisappear()
{
    m_logic->lifetime().disappear();
    if (m_stockPickerVC)
        m_stockPickerVC->viewDidDisappear();
    if (m_warrantVC)
        m_warrantVC->viewDidDisappear();
}

void QZMyStrategyVC::reloadTable()
{
    // Reloading and selecting by code can report selection changes. The flag keeps them from
    // reaching the logic as if the member had clicked, which could run a plan again.
    m_syncing = true;
    m_leftTableView->reloadData();
    const qint64 selected = m_logic->selectedRow();
    if (selected >= 0 && selected < m_logic->leftDataArrM().size())
        m_leftTableView->selectRowIndexes({int(selected)}, false);
    else
        m_leftTableView->deselectAll();
    m_syncing = false;
    markSelection();
}

void QZMyStrategyVC::markSelection()
{
    const qint64 selected = m_logic->selectedRow();
    // Only a valid row that differs is pushed into the table. With no valid row the table's own
    // selection is left as it is, and clearing it is the job of reloadTable.
    if (m_leftTableView->selectedRow() != selected && selected >= 0
        && selected < m_logic->leftDataArrM().size()) {
        m_syncing = true;
        m_leftTableView->selectRowIndexes({int(selected)}, false);
        m_syncing = false;
    }
    for (int row = 0; row < m_leftTableView->numberOfRows(); ++row) {
        // Rows off screen can have no view; the cast then gives null and they are passed over.
        // They get their mark in tableViewDidAddRowView when they come into view.
        if (auto *rowView = qobject_cast<QZMyStrategyTableRowView *>(m_leftTableView->rowViewAtRow(row, false))) {
            // Each setIsSelected call repaints the panel, so rows already in the right state are
            // left alone.
            if (rowView->isSelected() != (row == selected))
                rowView->setIsSelected(row == selected);
        }
    }
}

QWidget *QZMyStrategyVC::rowViewAt(int row) const
{
    return m_leftTableView->rowViewAtRow(row, false);
}

int QZMyStrategyVC::numberOfRowsInTableView(QZTableView *tableView)
{
    (void)tableView;
    return int(m_logic->leftDataArrM().size());
}

QWidget *QZMyStrategyVC::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    (void)column;
    auto *cell = qobject_cast<QZMyStrategyCell *>(tableView->makeViewWithIdentifier(QStringLiteral("QZMyStrategyCell")));
    // A row outside the plan list gets the cell without a plan or blocks, so the list is not read
    // past its end.
    if (!cell || row < 0 || row >= m_logic->leftDataArrM().size())
        return cell;
    // The blocks hold a guarded pointer, so a button pressed on a cell that outlives the logic
    // does nothing. They take the plan from the cell, not the row number, which can change after a
    // drag.
    const QPointer<QZMyStrategyLogic> logic(m_logic);
    cell->setEditBlock([logic](const QZMyStrategyPlanModel &plan) {
        if (logic)
            logic->editStrategyPlanWithModel(plan);
    });
    cell->setDeleteBlock([logic](const QZMyStrategyPlanModel &plan) {
        if (logic)
            logic->deleteStrategyPlanWithModel(plan);
    });
    cell->setCopyBlock([logic](const QZMyStrategyPlanModel &plan) {
        if (logic)
            logic->copyStrategyPlanWithModel(plan);
    });
    cell->setPlanModel(m_logic->leftDataArrM().at(row));
    return cell;
}

QWidget *QZMyStrategyVC::rowViewForRow(QZTableView *tableView, int row)
{
    (void)row;
    // The size is provisional: the panel uses just the width, and the row's resizeEvent stores the
    // size the table really gives it.
    return new QZMyStrategyTableRowView(QRectF(0, 0, tableView->width(), tableView->height()));
}

void QZMyStrategyVC::tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
{
    (void)tableView;
    auto *view = qobject_cast<QZMyStrategyTableRowView *>(rowView);
    if (!view)
        return;
    // The two state colours come before setIsSelected, which paints with the stored selected
    // colour; the other way round, the card would be painted with an unset one.
    view->setSelColor(myStrategyColor("kTheme_grid_selected"));
    view->setHoverColor(myStrategyColor("kTheme_grid_over"));
    view->setDefBgColor(myStrategyColor("kTheme_grid_item_ex"));
    if (row == m_logic->selectedRow())
        view->setIsSelected(true);
}

void QZMyStrategyVC::tableViewSelectionDidChange(QZTableView *tableView)
{
    // Changes made by reloadTable and markSelection stop here; the rest are the member's own and
    // go to the logic.
    if (m_syncing)
        return;
    m_logic->tableViewSelectionDidChange(tableView->selectedRow());
}

int QZMyStrategyVC::dropRowAtPoint(const QPoint &point) const
{
    const int count = m_leftTableView->numberOfRows();
    if (count == 0)
        return 0;
    // With three rows, y = 250 gives row 3, which is past the last card, so the answer is 3: the
    // gap after the end.
    const int row = int(point.y() / kRowPitch);
    if (row < 0)
        return 0;
    if (row >= count)
        return count;
    // The upper half of a row means the gap above it, the lower half the gap below. For y = 110
    // the row is 1 with 30 inside it, giving 1; for y = 130 it is 50 inside, giving 2.
    const double inRow = point.y() - row * kRowPitch;
    return inRow < kRowPitch / 2 ? row : row + 1;
}

bool QZMyStrategyVC::eventFilter(QObject *watched, QEvent *event)
{
    if (!qz::isEventFor(watched, event,
                        {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease,
                         QEvent::DragEnter, QEvent::DragMove, QEvent::Drop},
                        m_leftTableView))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressPoint = mouse->position().toPoint();
        // Only a left press on a row arms a drag; -1 means none is armed. The event still goes on
        // to the table, so a plain click selects as usual.
        m_pressRow = mouse->button() == Qt::LeftButton ? m_leftTableView->rowAtPoint(mouse->position()) : -1;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressRow >= 0 && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            // The row is taken and disarmed before exec, which runs its own event loop until the
            // drop. Further moves then cannot start a second drag, even if no release arrives
            // here.
            const int row = std::exchange(m_pressRow, -1);
            auto *drag = new QDrag(this);
            drag->setMimeData(QZMyStrategyLogic::writeRowsWithIndexes({row}));
            if (QWidget *rowView = m_leftTableView->rowViewAtRow(row, false))
                drag->setPixmap(rowView->grab());
            drag->exec(Qt::MoveAction);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressRow = -1;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events. The answer
        // is worked out again at each move because it depends on the gap under the pointer.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (m_logic->validateDrop(drag->mimeData(), dropRowAtPoint(drag->position().toPoint()))) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The gap is worked out as during the move, so the drop lands where the last check was
        // made. The event is consumed whether or not the logic takes it.
        if (m_logic->acceptDrop(drop->mimeData(), dropRowAtPoint(drop->position().toPoint()))) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void QZMyStrategyVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list starts 10 below the top, and the qMax calls keep sizes from going negative in a
    // tiny window. At a width of 1000 the right pane starts at 321 and is 679 wide.
    m_leftScrollView->setGeometry(0, 10, kLeftWidth, qMax(0, height() - 10));
    m_rightBottomView->setGeometry(kLeftWidth + 1, 0, qMax(0, width() - kLeftWidth - 1), height());
    if (m_shownResult)
        m_shownResult->setGeometry(m_rightBottomView->rect());
}

void QZMyStrategyVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, kLeftWidth, height()), myStrategyColor("kTheme_kmain_bg"));
    // This one-pixel divider fills column 320, which the list and the right pane leave free.
    painter.fillRect(QRect(kLeftWidth, 0, 1, height()), myStrategyColor("kTheme_l_main"));
}
