/*
 * Turns pointer positions into new frames for a panel without touching a widget. A press tests the
 * point against the top strip and the edge band and records where the drag starts; moveStep or
 * resizeStep then proposes a result for a pointer move, and release ends the drag with an origin
 * to set. The caller applies each proposal and passes the resulting frame back in with the next
 * step, since only the origin, the last pointer position and the neighbours are kept between
 * calls.
 */
#include "trade/cards/QZDragLogic.h"

#include <cmath>

// y grows upwards here, so the strip is the high end: in a frame 100 high it runs from 70 up to,
// but not including, 100.
bool QZDragLogic::isConstraintsPoint(const QPointF &p, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    return p.x() >= 0 && p.x() < w && p.y() >= h - kTopStrip && p.y() < h;
}

// Half-open: in a frame 200 wide, x = 4.9 is in the band and 5 is not, while on the right 195
// already is. A frame 10 or less in either direction has no inset left, so every point inside it
// counts as edge.
bool QZDragLogic::setDragChangeSize(const QPointF &p, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    const bool inBounds = p.x() >= 0 && p.x() < w && p.y() >= 0 && p.y() < h;
    const bool inInset = p.x() >= kGrip && p.x() < w - kGrip && p.y() >= kGrip && p.y() < h - kGrip;
    return inBounds && !inInset;
}

// In a frame 200 by 100, (198, 50) gives kRight and (198, 97) kTopRight. The side tests set no
// outer limit, so the caller checks the bounds first.
int QZDragLogic::judgmentClickOnTheBorder(const QPointF &p, const QSizeF &size)
{
    const double x = p.x(), y = p.y(), w = size.width(), h = size.height();
    const double g = kGrip;
    if (x > w - g && y > g && y < h - g)
        return kRight;
    if (x < g && y > g && y < h - g)
        return kLeft;
    if (y < g && x > g && x < w - g)
        return kBottom;
    if (y > h - g && x > g && x < w - g)
        return kTop;
    if (x > 0 && x < g && y > h - g && y < h)
        return kTopLeft;
    if (y > 0 && y < g && x > w - g && x < w)
        return kBottomRight;
    if (x > w - g && x < w && y > h - g && y < h)
        return kTopRight;
    if (x > 0 && x < g && y > 0 && y < g)
        return kBottomLeft;
    return kNone;
}

QString QZDragLogic::cursorName(const QPointF &p, const QSizeF &size)
{
    if (!setDragChangeSize(p, size))
        return QStringLiteral("arrow");
    const double w = size.width(), h = size.height(), g = kGrip;
    struct Zone
    {
        QRectF rect;
        const char *name;
    };
    const Zone zones[] = {
        {QRectF(0, g, g, h - 2 * g), "resizeeastwest"},
        {QRectF(w - g, g, g, h - 2 * g), "resizeeastwest"},
        {QRectF(g, h - g, w - 2 * g, g), "resizenorthsouth"},
        {QRectF(g, 0, w - 2 * g, g), "resizenorthsouth"},
        {QRectF(0, h - g, g, g), "resizenorthwestsoutheast"},
        {QRectF(0, 0, g, g), "resizenortheastsouthwest"},
        {QRectF(w - g, h - g, g, g), "resizenortheastsouthwest"},
        {QRectF(w - g, 0, g, g), "resizenorthwestsoutheast"},
    };
    for (const Zone &z : zones) {
        const QRectF &r = z.rect;
        // QRectF::contains would also take the right and bottom edges. Half-open, a point at x = 5
        // by the lower edge belongs to the bottom band alone, not to the corner too.
        if (p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom())
            return QString::fromLatin1(z.name);
    }
    return QString();
}

Qt::CursorShape QZDragLogic::cursorShape(const QString &name)
{
    if (name == QLatin1String("resizeeastwest"))
        return Qt::SizeHorCursor;
    if (name == QLatin1String("resizenorthsouth"))
        return Qt::SizeVerCursor;
    if (name == QLatin1String("resizenorthwestsoutheast"))
        return Qt::SizeFDiagCursor;
    if (name == QLatin1String("resizenortheastsouthwest"))
        return Qt::SizeBDiagCursor;
    return Qt::ArrowCursor;
}

// Has to agree with cursorName zone by zone, or the pointer would change shape between hovering
// and dragging.
QString QZDragLogic::cursorForBorder(int code)
{
    switch (code) {
    case kRight:
    case kLeft:
        return QStringLiteral("resizeeastwest");
    case kBottom:
    case kTop:
        return QStringLiteral("resizenorthsouth");
    case kTopLeft:
    case kBottomRight:
        return QStringLiteral("resizenorthwestsoutheast");
    case kTopRight:
    case kBottomLeft:
        return QStringLiteral("resizenortheastsouthwest");
    default:
        return QString();
    }
}

// The three lists run parallel by index, so they are rebuilt together. Edges are rounded through
// float; a snapped frame takes that same rounded value, which lets the equality test in
// setSubViewAdsorb recognise it later.
void QZDragLogic::setNeighbours(const QList<QRectF> &frames)
{
    m_frames = frames;
    m_maxX.clear();
    m_maxY.clear();
    for (const QRectF &f : frames) {
        m_maxX.append(float(f.x() + f.width()));
        m_maxY.append(float(f.y() + f.height()));
    }
}

QZDragLogic::Press QZDragLogic::press(const QPointF &local, const QPointF &canvas,
                                      const QRectF &frame,
                                      const std::function<QList<QRectF>()> &loadNeighbours)
{
    Press out;
    const QSizeF size = frame.size();
    const bool inStrip = isConstraintsPoint(local, size);
    const bool inGrip = setDragChangeSize(local, size);
    if (!inStrip && !inGrip)
        return out;
    out.pressLoop = true;
    // The top 5 pt lie in strip and band at once: a movable frame then gets m_canDrag as well, so
    // the caller must look at resizing first.
    out.resizing = inGrip;
    if (inStrip && loadNeighbours)
        setNeighbours(loadNeighbours());
    m_tempOrigin = frame.topLeft();
    if (inStrip && isCanDrag) {
        m_lastDragLocation = canvas;
        m_canDrag = true;
    } else {
        m_canDrag = false;
    }
    // Without allowZoom the code is kNone, for which resizeStep returns none.
    out.code = allowZoom ? judgmentClickOnTheBorder(local, size) : int(kNone);
    return out;
}

std::optional<QPointF> QZDragLogic::moveStep(const QPointF &canvas, const QRectF &frame,
                                             const QSizeF &canvasSize)
{
    if (!m_canDrag)
        return std::nullopt;
    m_tempOrigin = frame.topLeft();
    QPointF p(frame.x() + canvas.x() - m_lastDragLocation.x(),
              frame.y() + canvas.y() - m_lastDragLocation.y());
    if (isHasAdsorb) {
        // Pulls to the margin unless the step leads away from the edge: from x = 18 a step of 4 to
        // the left proposes 14 and lands on 5, while from 5 a step to 8 is left alone.
        if (p.x() <= kSnap && p.x() <= m_tempOrigin.x())
            p.setX(kMargin);
        if (p.y() <= kSnap && p.y() <= m_tempOrigin.y())
            p.setY(kMargin);
        p = setSubViewAdsorb(p, frame);
    }
    // Judged on where the frame stands now, so it never leaves the canvas
    // far to the right or bottom.
    if (frame.y() > canvasSize.height() - kTopStrip)
        p.setY(canvasSize.height() - kTopStrip - 1);
    // On a canvas 800 wide, a frame at x = 775 is past 770 and goes back to 769, where the pointer
    // leads again.
    if (frame.x() > canvasSize.width() - kTopStrip)
        p.setX(canvasSize.width() - kTopStrip - 1);
    // Moves on even when a snap swallowed the travel, so that travel is not made up later.
    m_lastDragLocation = canvas;
    return p;
}

// Only the frame's left and top edges snap, and only to the right and bottom edges of neighbours.
// Both passes judge overlap on the frame as it stood before the step, so the new x does not
// influence y.
QPointF QZDragLogic::setSubViewAdsorb(const QPointF &proposed, const QRectF &frame) const
{
    QPointF p = proposed;
    // One axis: candidates overlap the frame on the other axis; the nearest
    // far edge wins, the first of equals.
    const auto pass = [&](bool horizontal) {
        const double fPos = horizontal ? frame.x() : frame.y();
        const double fOther = horizontal ? frame.y() : frame.x();
        const double fOtherLen = horizontal ? frame.height() : frame.width();
        const double temp = horizontal ? m_tempOrigin.x() : m_tempOrigin.y();
        const double pPos = horizontal ? p.x() : p.y();
        const QList<double> &edges = horizontal ? m_maxX : m_maxY;
        bool found = false;
        double best = 0;
        for (int k = 0; k < m_frames.size(); ++k) {
            const QRectF &n = m_frames.at(k);
            const double nOther = horizontal ? n.y() : n.x();
            const double nOtherLen = horizontal ? n.height() : n.width();
            // Touching counts as overlap.
            if (!(nOther <= fOther + fOtherLen && fOther <= nOther + nOtherLen))
                continue;
            const double edge = edges.at(k);
            if (!found || std::abs(pPos - edge) < std::abs(pPos - best)) {
                best = edge;
                found = true;
            }
        }
        if (!found)
            return pPos;
        // A frame resting on an edge at 100 ignores a step of 2, which the next test snaps back. A
        // step of 3 to the right throws it to 116: 16 is beyond the snap distance of 15, so the
        // following step does not catch it again.
        if (fPos == best && std::abs(temp - pPos) > kStayStep)
            return pPos < temp ? best - kBreakAway : best + kBreakAway;
        if (std::abs(best - pPos) < kSnap)
            return best;
        return pPos;
    };
    p.setX(pass(true));
    p.setY(pass(false));
    return p;
}

// The dragged edge goes to the pointer itself. With x = 100 and width 200, kLeft and a pointer at
// x = 80 give a width of 300 - 80 = 220 and an origin at 80, so the right edge stays at 300.
std::optional<QRectF> QZDragLogic::resizeStep(int code, const QPointF &q, const QRectF &f)
{
    double w = f.width(), h = f.height();
    QPointF origin = f.topLeft();
    bool changesW = false, changesH = false;
    switch (code) {
    case kRight:
        w = std::abs(q.x() - f.x());
        changesW = true;
        break;
    case kLeft:
        w = std::abs(f.x() + f.width() - q.x());
        origin = QPointF(q.x(), f.y());
        changesW = true;
        break;
    case kBottom:
        h = std::abs(q.y() - f.y());
        changesH = true;
        break;
    case kTop:
        h = std::abs(f.y() + f.height() - q.y());
        origin = QPointF(f.x(), q.y());
        changesH = true;
        break;
    case kTopLeft:
        w = std::abs(q.x() - (f.x() + f.width()));
        h = std::abs(q.y() - (f.y() + f.height()));
        origin = q;
        changesW = changesH = true;
        break;
    case kBottomRight:
        w = std::abs(q.x() - f.x());
        h = std::abs(q.y() - f.y());
        changesW = changesH = true;
        break;
    case kTopRight:
        w = std::abs(f.x() - q.x());
        h = std::abs(q.y() - (f.y() + f.height()));
        origin = QPointF(f.x(), q.y());
        changesW = changesH = true;
        break;
    case kBottomLeft:
        w = std::abs(f.x() + f.width() - q.x());
        h = std::abs(q.y() - f.y());
        origin = QPointF(q.x(), f.y());
        changesW = changesH = true;
        break;
    default:
        return std::nullopt;
    }
    // A step out of range is refused whole, not clamped: a corner drag that gets too narrow does
    // not change the height either. The limits themselves are allowed. A default QSizeF is -1 by
    // -1, so resizing is refused until maxSize is set.
    if (changesH && (h < minSize.height() || h > maxSize.height()))
        return std::nullopt;
    if (changesW && (w < minSize.width() || w > maxSize.width()))
        return std::nullopt;
    // Stored after the range checks, so a refused step leaves the origin for release untouched.
    if (origin != f.topLeft())
        m_tempOrigin = origin;
    return QRectF(origin, QSizeF(w, h));
}

std::optional<QPointF> QZDragLogic::release()
{
    // A frame that may not move gives none, even after a resize.
    if (!isCanDrag)
        return std::nullopt;
    m_canDrag = false;
    // Truncates toward zero: (12.7, -3.4) becomes (12, -3).
    return QPointF(std::trunc(m_tempOrigin.x()), std::trunc(m_tempOrigin.y()));
}
