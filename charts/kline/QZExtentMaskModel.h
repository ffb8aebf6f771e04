#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>

namespace qz {

// The interval band's own geometry and its handle drags, in the band view's
// measure (y up). The close box sits inside the right edge 15 below the top;
// the handles are 8-point squares on the edges at mid-height. A drag runs
// press, moves, release; an edge dragged across the other ends the drag at
// once without a report, so the band stays at least 1 point wide.
class QZExtentMaskModel
{
public:
    enum class Part { None, Close, Left, Right, Body };
    enum class Cursor { Arrow, ResizeLeft, ResizeRight, ResizeLeftRight, OpenHand };

    QRectF drawRect() const { return m_drawRect; }
    void setMarginFrame(const QRectF &frame);
    QRectF closeRect() const { return m_closeRect; }
    QRectF areaLeft() const { return m_areaLeft; }
    QRectF areaRight() const { return m_areaRight; }

    // What a press at p hits: the close box first, then the handles, then
    // the band; a drag starts on a handle or the band.
    Part press(QPointF p);
    // A move with the button down; false when no drag runs (any more).
    bool drag(QPointF q);
    // The button went up at q: the rectangle to report, nothing when no drag
    // ran or it ended on its own.
    std::optional<QRectF> release(QPointF q);
    bool dragging() const { return m_dragging != Part::None; }

    // Narrower than 2 points, the handles show one-way cursors.
    Cursor cursorAt(QPointF p) const;

private:
    void updateAreas();
    // The drag's candidate for q; nothing when the edge crossed the other.
    std::optional<QRectF> candidate(QPointF q) const;

    QRectF m_drawRect;
    QRectF m_closeRect;
    QRectF m_areaLeft;
    QRectF m_areaRight;
    QPointF m_beginPoint;
    Part m_dragging = Part::None;
};

} // namespace qz
