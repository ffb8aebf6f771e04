/*
 * Shows broker queue rows as painted cells that are kept between reloads and filled through the
 * configure callback. reloadData sizes the cell list, lays each cell out and only then configures
 * it; a resize repeats the last two steps. rowRect and rowAt share topOffset and the scroll bar's
 * value, which keeps painting, presses and tooltips on the same row. A new delegate reaches the
 * cells with the next reloadData.
 */
#include "quote/brokers/BrokerQueueTableView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZScroller.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace qz {

BrokerQueueTableView::BrokerQueueTableView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QZScroller::install(this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(int(DealBrokerCell::kRowHeight));
    viewport()->setMouseTracking(true);
}

void BrokerQueueTableView::reloadData(int rowCount)
{
    ++m_reloads;
    m_cells.resize(size_t(qMax(0, rowCount)));
    const double width = viewport()->width();
    for (int row = 0; row < rowCount; ++row) {
        DealBrokerCell &c = m_cells[size_t(row)];
        c.setDelegate(m_cellDelegate);
        // layout has to come before the configure callback: it sets the cell's grid flag, which
        // DealBrokerCell::fill reads to choose what goes in each label.
        c.layout(width, m_grid);
        if (m_configure)
            m_configure(c, row);
    }
    updateScrollBar();
    viewport()->update();
}

double BrokerQueueTableView::topOffset() const
{
    const double content = numberOfRows() * DealBrokerCell::kRowHeight;
    // Three rows are 60 high, so a viewport of 100 pushes them down by 40. Once the rows overflow,
    // the offset is 0 and the scroll bar alone decides.
    return m_alignBottom ? qMax(0.0, viewport()->height() - content) : 0.0;
}

QRectF BrokerQueueTableView::rowRect(int row) const
{
    return QRectF(0, topOffset() + row * DealBrokerCell::kRowHeight - verticalScrollBar()->value(), viewport()->width(),
                  DealBrokerCell::kRowHeight);
}

int BrokerQueueTableView::rowAt(const QPointF &pos) const
{
    const double y = pos.y() - topOffset() + verticalScrollBar()->value();
    const int row = int(y / DealBrokerCell::kRowHeight);
    // The test on y itself is needed because the cast truncates towards zero: y = -5, just above
    // the first row, would give row 0.
    return y >= 0 && row >= 0 && row < numberOfRows() ? row : -1;
}

void BrokerQueueTableView::scrollToBottom()
{
    // Kept at the bottom through later resizes too, until scrolled away.
    m_keepBottom = true;
    updateScrollBar();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool BrokerQueueTableView::isAtBottom() const
{
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

void BrokerQueueTableView::updateScrollBar()
{
    const int content = int(numberOfRows() * DealBrokerCell::kRowHeight);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
}

void BrokerQueueTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    viewportResized();
}

void BrokerQueueTableView::viewportResized()
{
    // Read before the range changes: afterwards the old value may no longer equal the maximum, and
    // a table resting at its bottom would lose its place.
    const bool bottom = m_keepBottom || isAtBottom();
    for (DealBrokerCell &c : m_cells)
        c.layout(viewport()->width(), m_grid);
    // The labels keep what they show; only their frames move.
    if (m_configure)
        for (int row = 0; row < numberOfRows(); ++row)
            m_configure(m_cells[size_t(row)], row);
    updateScrollBar();
    if (bottom)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void BrokerQueueTableView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QZSkinThemeManager::shareSkinManager()->colorForName(m_backgroundKey));
    // The offset can be left out here: it is above 0 only when the rows fit, and then the bar
    // stands at 0.
    const int first = qMax(0, int(verticalScrollBar()->value() / DealBrokerCell::kRowHeight));
    for (int row = first; row < numberOfRows(); ++row) {
        const QRectF rect = rowRect(row);
        if (rect.top() > viewport()->height())
            break;
        m_cells[size_t(row)].paint(painter, rect);
    }
}

void BrokerQueueTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The table sees the click first, then the cell under it.
    if (onClick)
        onClick();
    // Looked up after onClick, so a reload made by that callback is already taken into account.
    const int row = rowAt(event->position());
    if (row >= 0)
        m_cells[size_t(row)].mouseDown(event->position() - rowRect(row).topLeft());
}

bool BrokerQueueTableView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const bool handled = QAbstractScrollArea::viewportEvent(event);
        viewportResized();
        return handled;
    }
    // Cleared before the base class handles the event, so a wheel turn ends the hold set by
    // scrollToBottom.
    if (event->type() == QEvent::Wheel)
        m_keepBottom = false;
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = rowAt(help->pos());
        const DealBrokerCell::Label *label =
            row >= 0 ? m_cells[size_t(row)].labelAt(help->pos() - rowRect(row).topLeft()) : nullptr;
        if (label && !label->toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), label->toolTip, viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace qz
