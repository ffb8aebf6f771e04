/*
 * Turns mouse events on the header into column resizes, selections, item drags, clicks passed to
 * the grid and the context menu. While the left button is up, moves are tested against
 * m_resizeZones, which painting fills, and keep m_canResize and the cursor in step. A press reads
 * that flag: in a zone it begins a resize, elsewhere it may select the item under it and arm a
 * drag. Moves with the button down follow that choice, and the release clears the press state.
 */
#include "uikit/grid/QZTableGridHeaderView.h"

#include "platform/QZClock.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <cmath>

// Column resizing by the header edges, header clicks and drags, and the
// right-click menu.

namespace {

constexpr double kHeaderDragThreshold = 5.0;
// The zone straddles the border: a press in it resizes the column whose
// right edge lies this far to the left.
constexpr double kResizeColumnProbe = 3.0;

} // namespace

void QZTableGridHeaderView::updateResizeZone(const QPointF &widgetPoint)
{
    // The zones are in content coordinates, so the scroll offset is added: at an offset of 200 a
    // pointer at x 50 is tested at 250.
    const QPointF point = widgetPoint + QPointF(m_grid->contentOffset().x(), 0);
    bool inside = false;
    for (const QRectF &zone : m_resizeZones) {
        if (qz::QZTableGridGeometry::containsPoint(zone, point)) {
            inside = true;
            break;
        }
    }
    if (inside) {
        // The cursor is set on entering a zone, or when its shape was changed elsewhere, and not
        // on every move.
        if (!m_canResize || cursor().shape() != Qt::SizeHorCursor)
            setCursor(Qt::SizeHorCursor);
        m_canResize = true;
    } else {
        leaveResizeZone();
    }
}

void QZTableGridHeaderView::leaveResizeZone()
{
    // The pointer may leave the zone or the widget in the middle of a resize. Clearing m_canResize
    // then would stop the resize, as mouseMoveEvent tests that flag.
    if (m_isResizing)
        return;
    if (m_canResize)
        unsetCursor();
    m_canResize = false;
}

void QZTableGridHeaderView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressActive = true;
    m_clickCounter.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    m_clickCounter.setDistance(QGuiApplication::styleHints()->mouseDoubleClickDistance());
    headerMouseDown(event, m_clickCounter.press(QZClock::shared()->currentMSecsSinceEpoch(), event->position()));
}

void QZTableGridHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // A double click sent after its own press is that press, already handled.
    if (event->button() != Qt::LeftButton || m_leftPressActive)
        return;
    // Qt sends this event in place of the second press, after the first release has cleared the
    // flag, so it has to be counted as a press here.
    m_leftPressActive = true;
    headerMouseDown(event,
                    m_clickCounter.press(QZClock::shared()->currentMSecsSinceEpoch(), event->position(), true));
}

void QZTableGridHeaderView::headerMouseDown(QMouseEvent *event, int clickCount)
{
    m_mouseDownLocation = event->position();
    const QPointF gridPoint = mapTo(m_grid, event->position());
    if (m_canResize) {
        // With a column border at x 100, presses at 98 and at 102 probe 95 and 99, so both find
        // the column to the left of the border.
        m_draggingColumnIndex = m_grid->columnAtPoint(gridPoint - QPointF(kResizeColumnProbe, 0));
        m_lastMouseDraggingLocation = event->position();
        m_isResizing = true;
        return;
    }
    const bool extends = (event->modifiers() & Qt::ShiftModifier) && m_grid->allowsMultipleSelection();
    // Later clicks and extending shift-presses are left to the grid's mouseDown and arm no drag.
    if (clickCount == 1 && !extends) {
        if (m_orientation == 0) {
            const qint64 column = m_grid->columnAtPoint(gridPoint);
            if (column != qz::QZTableGridGeometry::NotFound) {
                m_mouseDownItem = column;
                m_shouldDragItems = true;
                m_grid->setSelectedColumnIndexes(qz::QZIndexSet(column));
            }
        } else if (m_orientation == 1) {
            const qint64 row = m_grid->rowAtPoint(gridPoint);
            if (row != qz::QZTableGridGeometry::NotFound) {
                m_mouseDownItem = row;
                m_shouldDragItems = true;
                m_grid->setSelectedRowIndexes(qz::QZIndexSet(row));
            }
        }
    }
    m_grid->mouseDown(event, this, clickCount);
}

void QZTableGridHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!(event->buttons() & Qt::LeftButton)) {
        // Zones change only between presses: a drag that crosses one stays
        // what it began as.
        updateResizeZone(event->position());
        return;
    }
    if (m_canResize) {
        // The step is measured from the previous event, not from the press: a pointer going from x
        // 100 to 104 and then 110 gives steps of 4 and 6.
        const float step = static_cast<float>(event->position().x() - m_lastMouseDraggingLocation.x());
        m_lastMouseDraggingLocation = event->position();
        m_grid->resizeColumnWithIndex(m_draggingColumnIndex, step);
        return;
    }
    if (!m_shouldDragItems || m_mouseDownItem < 0)
        return;
    const QPointF delta = event->position() - m_mouseDownLocation;
    // The axes are tested separately: a move of (4, 4) is still a click, while (5, 0) starts a
    // drag.
    if (std::abs(delta.x()) < kHeaderDragThreshold && std::abs(delta.y()) < kHeaderDragThreshold)
        return;
    // One press starts at most one drag.
    m_shouldDragItems = false;
    m_isInDrag = true;
    if (m_itemDragStart)
        m_itemDragStart(event);
    else if (m_orientation == 0)
        m_grid->dragColumnsWithEvent(event);
    else
        m_grid->dragRowsWithEvent(event);
}

void QZTableGridHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressActive = false;
    if (m_canResize) {
        // Must be cleared before updateResizeZone, because leaveResizeZone returns early during a
        // resize and would leave m_canResize set.
        m_isResizing = false;
        // A resize that ends outside every zone leaves none behind, so the
        // next press selects or sorts.
        updateResizeZone(event->position());
        return;
    }
    // A click without a drag goes into the grid's mouseUp with just the pressed item selected,
    // whatever mouseDown did to the selection.
    if (m_mouseDownItem >= 0 && !m_isInDrag) {
        if (m_orientation == 0)
            m_grid->setSelectedColumnIndexes(qz::QZIndexSet(m_mouseDownItem));
        else if (m_orientation == 1)
            m_grid->setSelectedRowIndexes(qz::QZIndexSet(m_mouseDownItem));
    }
    if (!m_isInDrag)
        m_grid->mouseUp(event, this);
    m_mouseDownItem = -1;
    m_shouldDragItems = false;
    m_isInDrag = false;
    m_mouseDownLocation = QPointF(0, 0);
}

void QZTableGridHeaderView::leaveEvent(QEvent *event)
{
    leaveResizeZone();
    QWidget::leaveEvent(event);
}

QMenu *QZTableGridHeaderView::menuForPoint(const QPointF &point)
{
    // Without a delegate the menu is returned as it stands; a null result makes contextMenuEvent
    // show nothing.
    if (!m_rightClickMenu || !m_delegate)
        return m_rightClickMenu;
    const qint64 column = m_grid->columnAtPoint(mapTo(m_grid, point));
    const qz::QZGridColumnList columns = m_grid->gridColumns();
    QZGridColumn *model = nullptr;
    // The model stays null for a point over no column or past the end of the column list, and the
    // delegate is still asked.
    if (column != qz::QZTableGridGeometry::NotFound && columns && column < static_cast<qint64>(columns->size()))
        model = (*columns)[static_cast<size_t>(column)].get();
    m_delegate->validateMenu(m_rightClickMenu, model);
    return m_rightClickMenu;
}

void QZTableGridHeaderView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // Guarded: the delegate may drop the menu while validating it.
    QPointer<QMenu> menu = menuForPoint(event->pos());
    if (!menu)
        return;
    if (m_menuExec)
        m_menuExec(menu, event->globalPos());
    else
        menu->exec(event->globalPos());
}
