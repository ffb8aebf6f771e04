/*
 * Turns mouse events into cell tracking, delegate calls, selection, sorting, column widths and
 * scrolling. The content view counts the clicks of a left press and passes the event to the grid,
 * which offers it to the cell and tells the delegate if the cell declines; only then does the view
 * change the selection. A left press also starts a repeating timer that scrolls while the pointer
 * is outside the view, and the release stops it. Points are in the sender's, the grid's or the
 * content's coordinates, the last being the view's plus contentOffset, and each hit test needs its
 * own kind.
 */
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

// Presses, clicks, sorting, column resizing and autoscroll.

namespace {

constexpr qint64 kAutoscrollIntervalMs = 100;
constexpr double kRowDragThreshold = 5.0;

QZTableGridContentView::PointerReader &gridPointerReader()
{
    // One reader for every content view, empty until setPointerReader fills it.
    static QZTableGridContentView::PointerReader reader;
    return reader;
}

// Half-open, as the grid's hit tests are.
bool gridMouseFrameContains(const QRect &frame, const QPointF &point)
{
    // With x 0 and width 100, 99.5 is inside and 100 is not, so two frames sharing an edge never
    // both claim a point.
    return point.x() >= frame.x() && point.x() < frame.x() + frame.width() && point.y() >= frame.y()
        && point.y() < frame.y() + frame.height();
}

// The cell the mouse reaches: the one that draws the row, as painting
// chooses it (the data source's cell for the row, else the column model's
// data cell, else the grid's own, which takes no press).
std::shared_ptr<QZTableGridCell> gridMouseCell(QZTableGrid &grid, qint64 column, qint64 row)
{
    if (std::shared_ptr<QZTableGridCell> cell = grid.dataCellForColumn(column, row))
        return cell;
    const qz::QZGridColumnList columns = grid.gridColumns();
    // The grid may count more columns than it has models, and a model entry may be null; both fall
    // through to the grid's own cell.
    if (column < static_cast<qint64>(columns->size()) && (*columns)[static_cast<size_t>(column)]) {
        if (std::shared_ptr<QZTableGridCell> cell = (*columns)[static_cast<size_t>(column)]->dataCell())
            return cell;
    }
    return grid.cell();
}

} // namespace

// ---- The grid ---------------------------------------------------------------

void QZTableGrid::mouseDown(QMouseEvent *event, QWidget *from, int clickCount)
{
    // An open edit is stored first, under its own column and row, before the press can reach a
    // cell or the delegate. It happens even when event or from is null.
    endEditing();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (!event || !from)
        return;
    const QPointF point = from->mapTo(this, event->position());
    if (!gridMouseFrameContains(m_contentView->geometry(), point))
        return;

    const qint64 column = columnAtPoint(point);
    const qint64 row = rowAtPoint(point);
    if (column != NotFound && row != NotFound) {
        // The cell's frame moves from the grid's coordinates to the sender's. For a sender at (0,
        // 30) in the grid, mapFrom gives (0, -30), so a cell at y 50 is passed as y 20.
        const QRectF frame = frameOfCellAtColumn(column, row).translated(from->mapFrom(this, QPointF(0, 0)));
        // A cell that returns true keeps the press from the delegate, but the content view still
        // updates the selection afterwards.
        if (gridMouseCell(*this, column, row)->trackMouse(event, column, row, frame, from))
            return;
    }

    if (gridMouseFrameContains(m_columnHeaderView->geometry(), point) || !m_delegate)
        return;
    // Counts above 2 also go out as double clicks; leftMouseDown passes those on only for presses
    // outside the cells.
    if (clickCount < 2)
        m_delegate->didMouseClick(this, event);
    else
        m_delegate->didMouseDoubleClick(this, event);
}

void QZTableGrid::rightMouseDown(QMouseEvent *event, QWidget *from)
{
    if (!event || !from || !m_delegate)
        return;
    const QPointF point = from->mapTo(this, event->position());
    // Only a press over a cell is reported; the selection and an open editor are left as they are.
    if (columnAtPoint(point) != NotFound && rowAtPoint(point) != NotFound)
        m_delegate->didRightMouseDown(this, event);
}

void QZTableGrid::mouseMoved(QMouseEvent *event, QWidget *from)
{
    if (!event || !from)
        return;
    const QPointF point = from->mapTo(this, event->position());
    if (!gridMouseFrameContains(m_contentView->geometry(), point))
        return;
    const qint64 column = columnAtPoint(point);
    const qint64 row = rowAtPoint(point);
    if (column == NotFound || row == NotFound)
        return;
    const QRectF frame = frameOfCellAtColumn(column, row).translated(from->mapFrom(this, QPointF(0, 0)));
    gridMouseCell(*this, column, row)->trackMouseMoved(event, column, row, frame, from);
}

// Sorts by the column whose header the button is released over; a release anywhere else does
// nothing here.
void QZTableGrid::mouseUp(QMouseEvent *event, QWidget *from)
{
    if (!event || !from)
        return;
    const QPointF point = from->mapTo(this, event->position());
    if (!gridMouseFrameContains(m_columnHeaderView->geometry(), point))
        return;
    const qint64 column = columnAtPoint(point);
    // A count beyond the models has no column to sort by.
    if (column == NotFound || column >= m_numberOfColumns || column >= static_cast<qint64>(m_gridColumns->size()))
        return;
    // This shared pointer keeps the model alive through the delegate calls below, even if the
    // delegate replaces the columns.
    const std::shared_ptr<QZGridColumn> model = (*m_gridColumns)[static_cast<size_t>(column)];
    if (!model)
        return;

    if (m_delegate) {
        // Copied before the list changes, because the delegate is given the old order next to the
        // grid's new one.
        const std::vector<qz::QZSortDescriptor> oldDescriptors = m_sortDescriptors;
        if (std::optional<qz::QZSortDescriptor> descriptor = model->sortDescriptor()) {
            const auto found = std::find(m_sortDescriptors.begin(), m_sortDescriptors.end(), *descriptor);
            if (found != m_sortDescriptors.end()) {
                // Only a descriptor that already leads flips.
                const bool leads = found == m_sortDescriptors.begin();
                // The descriptor is taken out before it goes back in at the front, so it is not
                // listed twice. From [A up, B up], a click on B gives [B up, A up], and a second
                // click gives [B down, A up].
                std::erase(m_sortDescriptors, *descriptor);
                if (leads) {
                    descriptor = qz::QZSortDescriptor{model->identifier(), !descriptor->ascending,
                                                      descriptor->selector};
                    // The model must hold the flipped descriptor too, as the next click starts
                    // from the model's.
                    model->setSortDescriptor(descriptor);
                }
            }
            m_sortDescriptors.insert(m_sortDescriptors.begin(), *descriptor);
        }
        // A column without a sort descriptor still reports both calls, with the list unchanged.
        m_delegate->sortDescriptorsDidChange(this, oldDescriptors, column);
        m_delegate->didClickGridColumn(this, model.get());
    }
    reloadVisibleGridData();
}

// Changes one column's width by distance, within the model's limits, and carries the change into
// the content's and the header's widths.
void QZTableGrid::resizeColumnWithIndex(qint64 column, double distance)
{
    if (column < 0 || column >= static_cast<qint64>(m_gridColumns->size()))
        return;
    const std::shared_ptr<QZGridColumn> model = (*m_gridColumns)[static_cast<size_t>(column)];
    if (!model)
        return;
    const double oldWidth = model->currentWidth();
    // The floor first, then the ceiling, so maxWidth wins when they cross.
    double width = static_cast<float>(oldWidth + distance);
    if (width < model->minWidth())
        width = model->minWidth();
    if (width > model->maxWidth())
        width = model->maxWidth();
    model->setCurrentWidth(width);
    // The change actually applied, not the distance asked for: width 80, distance -50 and minWidth
    // 40 give 40, so the content narrows by 10... 40 less 80 is -40.
    const double change = width - oldWidth;

    const QSizeF frame = m_contentView->frameSize();
    m_contentView->setFrameSize(QSizeF(frame.width() + change, frame.height()));
    // The header's scrollable width moves by the same amount as the content's, which keeps the two
    // in step.
    m_columnHeaderView->setDocumentWidth(m_columnHeaderView->documentWidth() + change);
    // A narrower column can bring more columns into view.
    updateScrollRanges();
    m_contentView->calculateDrawRange();
    m_contentView->update();
    m_columnHeaderView->update();
    // Told last, when the widths, scroll ranges and draw range already agree.
    if (m_delegate)
        m_delegate->resizeColumnWithIndex(this, column);
}

// ---- The content view -------------------------------------------------------

void QZTableGridContentView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::RightButton) {
        m_grid->rightMouseDown(event, this);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressActive = true;
    // Read at each press, so a changed system setting applies from the next click.
    m_clickCounter.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    m_clickCounter.setDistance(QGuiApplication::styleHints()->mouseDoubleClickDistance());
    leftMouseDown(event, m_clickCounter.press(QZClock::shared()->currentMSecsSinceEpoch(), event->position()));
}

void QZTableGridContentView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::RightButton) {
        m_grid->rightMouseDown(event, this);
        return;
    }
    // Some platforms send the double click after the press it stands for:
    // that press is already counted.
    if (event->button() != Qt::LeftButton || m_leftPressActive)
        return;
    // Reached only with no left press active, so the double click itself begins the press and
    // takes the same path as one.
    m_leftPressActive = true;
    leftMouseDown(event, m_clickCounter.press(QZClock::shared()->currentMSecsSinceEpoch(), event->position(), true));
}

void QZTableGridContentView::leftMouseDown(QMouseEvent *event, int clickCount)
{
    // Comes before the early returns, so any left press can autoscroll, whatever it hits and
    // whatever its click count.
    enableScrollTimer();
    m_rowDragStarted = false;
    m_mouseDownLocation = event->position() + m_grid->contentOffset();
    m_mouseDownColumn = columnAtPoint(m_mouseDownLocation);
    m_mouseDownRow = rowAtPoint(m_mouseDownLocation);
    // A press outside the cells reaches the grid with its count and leaves the selection alone.
    if (m_mouseDownColumn == NotFound || m_mouseDownRow == NotFound) {
        m_grid->mouseDown(event, this, clickCount);
        return;
    }
    // The first click of the pair has already set the selection, so the second only reports.
    if (clickCount == 2) {
        m_grid->mouseDown(event, this, clickCount);
        return;
    }
    if (clickCount != 1)
        return;

    // The grid reports the click first, so the delegate sees the selection
    // as it was.
    const qint64 column = m_mouseDownColumn;
    // The locals stay valid if a release is handled during the grid's call, for instance in a
    // delegate's own event loop; that release sets the members to NotFound.
    const qint64 row = m_mouseDownRow;
    m_grid->mouseDown(event, this, clickCount);
    // Without multiple selection, Shift makes no difference and the pressed cell alone is
    // selected.
    if (!(event->modifiers() & Qt::ShiftModifier) || !m_grid->allowsMultipleSelection()) {
        m_grid->setSelectedColumnIndexes(qz::QZIndexSet(column));
        m_grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    } else {
        const qz::QZIndexSet columns = m_grid->selectedColumnIndexes();
        const qz::QZIndexSet rows = m_grid->selectedRowIndexes();
        // The sticky edge names the end of the selection that stays put while the other end
        // follows the click.
        qint64 anchorColumn =
            m_grid->stickyColumn() == QZTableGrid::StickyRight ? columns.lastIndex() : columns.firstIndex();
        qint64 anchorRow = m_grid->stickyRow() == QZTableGrid::StickyBottom ? rows.lastIndex() : rows.firstIndex();
        // Nothing selected: the pressed cell anchors itself.
        if (anchorColumn == NotFound)
            anchorColumn = column;
        if (anchorRow == NotFound)
            anchorRow = row;
        // With columns 2 to 5 selected and the left edge sticky, the anchor is 2. Shift-clicking 7
        // gives low 2 and count 6, so 2 to 7; clicking 0 gives low 0 and count 3, so 0 to 2.
        const qint64 lowColumn = std::min(anchorColumn, column);
        const qint64 lowRow = std::min(anchorRow, row);
        m_grid->setSelectedColumnIndexes(
            qz::QZIndexSet::range(lowColumn, std::max(anchorColumn, column) - lowColumn + 1));
        m_grid->setSelectedRowIndexes(qz::QZIndexSet::range(lowRow, std::max(anchorRow, row) - lowRow + 1));
        // A click before the anchor leaves the anchor at the far end, so that end becomes sticky
        // and the next Shift-click extends from the same cell.
        m_grid->setStickyColumnRow(column < anchorColumn ? QZTableGrid::StickyRight : QZTableGrid::StickyLeft,
                                   row < anchorRow ? QZTableGrid::StickyBottom : QZTableGrid::StickyTop);
    }
    update();
}

void QZTableGridContentView::mouseDragged(QMouseEvent *event)
{
    if (m_rowDragStarted || m_mouseDownRow == NotFound || m_mouseDownRow >= m_grid->numberOfRows())
        return;
    // In content coordinates, like the press location, so scrolling while the button is held
    // counts as movement even if the pointer rests.
    const QPointF point = event->position() + m_grid->contentOffset();
    // Either axis alone can start the drag: a move of (4, 4) does not, (0, 5) does.
    if (std::abs(point.x() - m_mouseDownLocation.x()) < kRowDragThreshold
        && std::abs(point.y() - m_mouseDownLocation.y()) < kRowDragThreshold)
        return;
    // Once per press: the drag operation owns the mouse from here.
    m_rowDragStarted = true;
    if (m_rowDragStart)
        m_rowDragStart(event);
    else
        m_grid->dragRowsWithEvent(event);
}

void QZTableGridContentView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    invalidateScrollTimer();
    m_leftPressActive = false;
    // NotFound in the row also makes mouseDragged ignore moves until the next press.
    m_mouseDownColumn = NotFound;
    m_mouseDownRow = NotFound;
    m_mouseDownLocation = QPointF(0, 0);
}

void QZTableGridContentView::enableScrollTimer()
{
    // A running timer is kept, so repeated presses never stack a second one.
    if (m_autoscrollTimer && m_autoscrollTimer->isValid())
        return;
    // The timer outlives nothing: a tick after the view is gone stops it.
    auto self = std::make_shared<std::weak_ptr<QZScheduledTimer>>();
    // Both captures are weak: the callback neither keeps the view alive nor, through self, holds
    // the timer that holds it. self is filled after scheduling, since the timer does not exist
    // before.
    QPointer<QZTableGridContentView> guard(this);
    m_autoscrollTimer = QZScheduler::shared()->scheduleTimer(kAutoscrollIntervalMs, true, [guard, self] {
        if (guard) {
            guard->autoscrollTick();
        } else if (const std::shared_ptr<QZScheduledTimer> timer = self->lock()) {
            timer->invalidate();
        }
    });
    *self = m_autoscrollTimer;
}

void QZTableGridContentView::invalidateScrollTimer()
{
    // Invalidated before it is dropped, so the ticks end no matter who else holds the timer.
    if (m_autoscrollTimer && m_autoscrollTimer->isValid())
        m_autoscrollTimer->invalidate();
    m_autoscrollTimer.reset();
}

bool QZTableGridContentView::isScrollTimerActive() const
{
    // True while the timer runs, even when the pointer is inside and nothing scrolls.
    return m_autoscrollTimer && m_autoscrollTimer->isValid();
}

void QZTableGridContentView::setPointerReader(PointerReader reader)
{
    // Replaces the reader for all content views; an empty one brings back the real cursor and
    // buttons.
    gridPointerReader() = std::move(reader);
}

void QZTableGridContentView::autoscrollTick()
{
    // The pointer is polled because one resting outside the view sends no move events, yet
    // scrolling has to go on.
    const PointerState state = gridPointerReader()
        ? gridPointerReader()()
        : PointerState{QCursor::pos(), QGuiApplication::mouseButtons()};
    if (!(state.buttons & Qt::LeftButton))
        return;
    const QPoint local = mapFromGlobal(state.globalPos);
    // The signed distance past the nearer edge, 0 inside. For length 200, -7 gives -7, 199 gives 0
    // and 215 gives 16.
    const auto overshoot = [](int position, int length) {
        if (position < 0)
            return position;
        if (position >= length)
            return position - length + 1;
        return 0;
    };
    const int dx = overshoot(local.x(), width());
    const int dy = overshoot(local.y(), height());
    if (dx == 0 && dy == 0)
        return;
    // The overshoot is the step for each tick, so scrolling speeds up with distance: 20 pixels
    // outside asks for 20 more every 100 ms.
    m_grid->setContentOffset(m_grid->contentOffset() + QPointF(dx, dy));
}
