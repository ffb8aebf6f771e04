/*
 * Keeps the band's rectangle and derives the close box and edge handles from it, so they must be
 * rebuilt whenever the rectangle changes. A press picks the dragged part, moves replace the
 * rectangle through candidate, and release answers the final one. m_dragging holds the state
 * between these calls, and candidate depends on it.
 */
#include "charts/kline/QZExtentMaskModel.h"

namespace qz {

void QZExtentMaskModel::setMarginFrame(const QRectF &frame)
{
    m_drawRect = frame;
    updateAreas();
}

void QZExtentMaskModel::updateAreas()
{
    const double x = m_drawRect.x();
    const double y = m_drawRect.y();
    const double w = m_drawRect.width();
    const double h = m_drawRect.height();
    // For a band at x 100, y 0, 50 wide and 200 high, the close box spans x 138 to 150 and y 173
    // to 185, and the left handle x 96 to 104.
    m_closeRect = QRectF(x + w - 12, y + h - 27, 12, 12);
    m_areaLeft = QRectF(x - 4, y + h / 2 - 4, 8, 8);
    m_areaRight = QRectF(x + w - 4, y + h / 2 - 4, 8, 8);
}

QZExtentMaskModel::Part QZExtentMaskModel::press(QPointF p)
{
    m_dragging = Part::None;
    // Leaves with m_dragging at None, so a press on the close box never starts a drag.
    if (m_closeRect.contains(p))
        return Part::Close;
    m_beginPoint = p;
    if (m_areaLeft.contains(p))
        m_dragging = Part::Left;
    else if (m_areaRight.contains(p))
        m_dragging = Part::Right;
    else if (m_drawRect.contains(p))
        m_dragging = Part::Body;
    return m_dragging;
}

std::optional<QRectF> QZExtentMaskModel::candidate(QPointF q) const
{
    const double x = m_drawRect.x();
    const double y = m_drawRect.y();
    const double w = m_drawRect.width();
    const double h = m_drawRect.height();
    switch (m_dragging) {
    case Part::Left:
        if (q.x() > x + w - 1)
            return std::nullopt;
        // The right edge stays put: a band from 100 to 150 dragged to 120 becomes 30 wide.
        return QRectF(q.x(), y, x + w - q.x(), h);
    case Part::Right:
        if (q.x() < x + 1)
            return std::nullopt;
        return QRectF(x, y, q.x() - x, h);
    case Part::Body:
        // Only the horizontal move counts; y and both sizes stay.
        return QRectF(x + q.x() - m_beginPoint.x(), y, w, h);
    default:
        return std::nullopt;
    }
}

bool QZExtentMaskModel::drag(QPointF q)
{
    if (m_dragging == Part::None)
        return false;
    const std::optional<QRectF> next = candidate(q);
    if (!next) {
        // The rectangle keeps its last valid place, and the later release finds no drag to report.
        m_dragging = Part::None;
        return false;
    }
    m_drawRect = *next;
    updateAreas();
    // The rectangle has already moved, so the next body step must be measured from here or this
    // move would count twice.
    m_beginPoint = q;
    return true;
}

std::optional<QRectF> QZExtentMaskModel::release(QPointF q)
{
    if (m_dragging == Part::None)
        return std::nullopt;
    const std::optional<QRectF> last = candidate(q);
    // Cleared only after candidate, which switches on it. The answer is not stored: m_drawRect
    // stays as the last move left it.
    m_dragging = Part::None;
    return last;
}

QZExtentMaskModel::Cursor QZExtentMaskModel::cursorAt(QPointF p) const
{
    // The handles lie one band width apart. When they overlap, the left one wins here as it does
    // in press.
    const bool narrow = m_areaRight.x() - m_areaLeft.x() < 2;
    if (m_areaLeft.contains(p))
        return narrow ? Cursor::ResizeLeft : Cursor::ResizeLeftRight;
    if (m_areaRight.contains(p))
        return narrow ? Cursor::ResizeRight : Cursor::ResizeLeftRight;
    if (m_drawRect.contains(p))
        return Cursor::OpenHand;
    return Cursor::Arrow;
}

} // namespace qz
