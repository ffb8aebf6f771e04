/*
 * Scrolls, selects and hit-tests a list of fixed-height rows, leaving their content to callbacks
 * the owner sets. reloadData takes just a row count; the data stays with the owner, who must call
 * it again when the count changes. Rows lie at row * kRowHeight in the content, and rowRect and
 * rowAt convert to and from the viewport by the scroll bar's value, so painting and presses agree.
 * Selection and hover are row indexes, with -1 for none.
 */
#include "quote/brokers/BrokerMonitorListView.h"

#include "platform/QZScheduler.h"
#include "uikit/views/QZScroller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace qz {

BrokerMonitorListView::BrokerMonitorListView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QZScroller::install(this);
    verticalScrollBar()->setSingleStep(int(kRowHeight));
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
}

void BrokerMonitorListView::reloadData(int rowCount)
{
    m_rows = qMax(0, rowCount);
    // Indexes past the new end fall back to -1 without onSelectionChanged being called; an owner
    // that mirrors the selection must read selectedRow() afterwards.
    if (m_selected >= m_rows)
        m_selected = -1;
    if (m_hovered >= m_rows)
        m_hovered = -1;
    updateScrollBar();
    viewport()->update();
}

void BrokerMonitorListView::selectRow(int row)
{
    const int next = row >= 0 && row < m_rows ? row : -1;
    if (next == m_selected)
        return;
    m_selected = next;
    viewport()->update();
    if (onSelectionChanged)
        onSelectionChanged(m_selected);
}

void BrokerMonitorListView::scrollRowToVisible(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    // Scrolls by the least that shows the whole row. In a viewport 100 high at value 0, row 5
    // spans 120 to 144, so the bar moves to 44.
    const int top = int(row * kRowHeight);
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + kRowHeight > bar->value() + viewport()->height())
        bar->setValue(int(top + kRowHeight) - viewport()->height());
}

QRectF BrokerMonitorListView::rowRect(int row) const
{
    return QRectF(0, row * kRowHeight - verticalScrollBar()->value(), viewport()->width(), kRowHeight);
}

int BrokerMonitorListView::rowAt(const QPointF &pos) const
{
    if (pos.y() < 0)
        return -1;
    // With the bar at 24, y = 30 gives 54 / 24 = 2.25, so row 2.
    const int row = int((pos.y() + verticalScrollBar()->value()) / kRowHeight);
    return row < m_rows ? row : -1;
}

void BrokerMonitorListView::updateScrollBar()
{
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, int(m_rows * kRowHeight) - viewport()->height()));
}

void BrokerMonitorListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void BrokerMonitorListView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), backgroundColor);
    // Starts at the first row at least partly in view and stops at the first below the viewport,
    // so the cost follows the visible rows, not the count.
    for (int row = qMax(0, int(verticalScrollBar()->value() / kRowHeight)); row < m_rows; ++row) {
        const QRectF rect = rowRect(row);
        if (rect.top() > viewport()->height())
            break;
        const bool selected = row == m_selected;
        const QColor bg = selected ? selectedColor : (rowColor ? rowColor(row) : backgroundColor);
        if (bg.isValid() && bg.alpha() > 0)
            painter.fillRect(rect, bg);
        if (paintRow)
            paintRow(painter, row, rect, selected, row == m_hovered);
    }
}

void BrokerMonitorListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event->position());
    if (row < 0) {
        // A press below the rows clears the selection, as in any list.
        if (selectsOnPress)
            selectRow(-1);
        return;
    }
    if (selectsOnPress)
        selectRow(row);
    if (onPress)
        onPress(row, event->position() - rowRect(row).topLeft());
}

void BrokerMonitorListView::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position());
    if (row != m_hovered) {
        m_hovered = row;
        viewport()->update();
    }
}

void BrokerMonitorListView::leaveEvent(QEvent *)
{
    m_hovered = -1;
    viewport()->update();
}

void BrokerMonitorListView::scrollContentsBy(int, int)
{
    // A scroll is over once the wheel has been still for a moment.
    if (onScrolling)
        onScrolling(true);
    viewport()->update();
    // Each scroll takes a new number, and just the timer holding the latest one reports the end.
    // Scrolls at 0 and 100 ms leave the first timer stale at 150, and the second calls
    // onScrolling(false) at 250.
    const int mine = ++m_scrollGeneration;
    QZScheduler::shared()->after(150, this, [this, mine] {
        if (mine == m_scrollGeneration && onScrolling)
            onScrolling(false);
    });
}

} // namespace qz
