/*
 * Creates the view for a chart drawing, edits its points with the mouse and strokes it for the
 * painter. drawViewWithFrame picks the class by the item's type, and from then on the virtual
 * isDrawing steers both halves: whether a press adds a point or grabs one, and whether paint calls
 * _drawEditView or drawComplete. Points live in the item, each with an index the host derives from
 * its x, refreshed when a point is placed and when a drag ends. Geometry stays in view
 * coordinates, and context.toQt flips it just before painting.
 */
#include "charts/drawing/QZDrawView.h"

#include "charts/drawing/QZDrawGeometry.h"
#include "charts/drawing/QZDrawSegmentLineView.h"
#include "charts/drawing/QZKDrawCycleView.h"
#include "charts/drawing/QZKDrawDownView.h"
#include "charts/drawing/QZKDrawHorzLineView.h"
#include "charts/drawing/QZKDrawParallelView.h"
#include "charts/drawing/QZKDrawRadialView.h"
#include "charts/drawing/QZKDrawRectangleView.h"
#include "charts/drawing/QZKDrawTextView.h"
#include "charts/drawing/QZKDrawUpView.h"
#include "charts/drawing/QZQZKDrawDeltaView.h"
#include "charts/drawing/QZQZKDrawLineView.h"
#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

using qz::QZDrawGeometry;

QPainterPath QZDrawPaintContext::toQt(const QPainterPath &path) const
{
    // Maps (x, y) to (x + dx, top - y): with dx 5 and top 300, the point (10, 40) lands at (15,
    // 260).
    QTransform flip(1, 0, 0, -1, dx, top);
    return flip.map(path);
}

std::unique_ptr<QZDrawView> QZDrawView::drawViewWithFrame(const QRectF &frame, const QZKDrawItemPtr &item)
{
    std::unique_ptr<QZDrawView> view;
    // A null item takes the default branch through -1 and gets a plain base view, which paints
    // nothing and is never hit.
    switch (item ? item->drawType() : -1) {
    case QZKDrawItem::Segment: view = std::make_unique<QZDrawSegmentLineView>(); break;
    case QZKDrawItem::Radial: view = std::make_unique<QZKDrawRadialView>(); break;
    case QZKDrawItem::Line: view = std::make_unique<QZQZKDrawLineView>(); break;
    case QZKDrawItem::HorzLine: view = std::make_unique<QZKDrawHorzLineView>(); break;
    case QZKDrawItem::Parallel: view = std::make_unique<QZKDrawParallelView>(); break;
    case QZKDrawItem::Rectangle: view = std::make_unique<QZKDrawRectangleView>(); break;
    case QZKDrawItem::Cycle: view = std::make_unique<QZKDrawCycleView>(); break;
    case QZKDrawItem::Delta: view = std::make_unique<QZQZKDrawDeltaView>(); break;
    case QZKDrawItem::Up: view = std::make_unique<QZKDrawUpView>(); break;
    case QZKDrawItem::Down: view = std::make_unique<QZKDrawDownView>(); break;
    case QZKDrawItem::Text: view = std::make_unique<QZKDrawTextView>(); break;
    default: view = std::make_unique<QZDrawView>(); break;
    }
    view->m_frame = frame;
    view->m_bounds = QRectF(QPointF(0, 0), frame.size());
    // The item goes in before initSet, which reads the selected state from it.
    view->setDrawItem(item);
    view->initSet();
    return view;
}

QZDrawView::QZDrawView() = default;
QZDrawView::~QZDrawView() = default;

void QZDrawView::initSet()
{
    m_preDx = 0;
    m_preDy = 0;
    setSelected(m_drawItem && m_drawItem->selected());
    m_validRadius = QZDrawGeometry::kValidRadius;
    m_maxValue = DBL_MIN;
    m_minValue = DBL_MAX;
}

void QZDrawView::setSelected(bool value)
{
    // Selection is held twice, in the view and in the item; writing both here keeps a view made
    // later for the same item in step.
    m_selected = value;
    if (m_drawItem)
        m_drawItem->setSelected(value);
}

void QZDrawView::setDrawItem(const QZKDrawItemPtr &item)
{
    if (item == m_drawItem)
        return;
    m_drawItem = item;
    m_selected = item && item->selected();
    if (m_host)
        m_host->drawViewNeedsDisplay();
}

QColor QZDrawView::lineColor() const
{
    const QString color = m_drawItem ? m_drawItem->color() : QString();
    // Text of up to five characters, including the empty text of a missing item, gives red; only
    // longer text is parsed.
    if (color.size() <= 5)
        return QColor(Qt::red);
    // A chart's drawings mostly share a colour or two, asked for by every
    // drawing on every frame: the last one read is kept.
    thread_local QString lastText;
    thread_local QColor lastColor;
    // lastText starts empty while color has at least six characters here, so the first call on a
    // thread parses. Each thread has its own pair, so no lock is needed.
    if (color != lastText) {
        lastColor = QZColorHexString::colorWithHexString(color);
        lastText = color;
    }
    return lastColor;
}

bool QZDrawView::isDrawing() const
{
    return pointCount() < 2;
}

bool QZDrawView::isPointInLine(QPointF point) const
{
    (void)point;
    return false;
}

QRectF QZDrawView::_dragRectWithPoint(QPointF point)
{
    return QZDrawGeometry::handleRect(point);
}

qsizetype QZDrawView::indexOfEndPoint(QPointF point) const
{
    // Where handles overlap, the point placed first wins.
    for (qsizetype i = 0; i < pointCount(); ++i)
        if (QZDrawGeometry::halfOpenContains(_dragRectWithPoint(pointAt(i)), point))
            return i;
    return kNotFound;
}

double QZDrawView::distanceFromPoint(QPointF p, QPointF a, QPointF b)
{
    return QZDrawGeometry::distanceToSegment(p, a, b);
}

bool QZDrawView::hitTest(QPointF point) const
{
    // A plain base view is never hit, not even on its points.
    if (!m_drawItem || m_drawItem->drawType() < 1 || m_drawItem->drawType() > 11 || isDrawing())
        return false;
    return indexOfEndPoint(point) != kNotFound || isPointInLine(point);
}

// Needs an item and an i below pointCount(); neither is checked here.
QPointF QZDrawView::pointAt(qsizetype i) const
{
    const QZKDrawCoord &c = m_drawItem->spotsCoords()[size_t(i)];
    // Read in single precision, as the points are stored.
    return QPointF(float(c.x), float(c.y));
}

QPointF QZDrawView::clamped(QPointF point) const
{
    // Only the right side is limited; x to the left and y pass through unchanged.
    return QPointF(std::min(point.x(), m_maxXLocation), point.y());
}

// ---- Mouse --------------------------------------------------------------------------

bool QZDrawView::mouseDown(QPointF point, int clickCount)
{
    (void)clickCount;
    // True is returned only when a drag begins; placing a point or missing the drawing returns
    // false.
    if (!m_drawItem || !m_host || !m_host->drawHasRecords())
        return false;
    m_beginPoint = clamped(point);
    if (isDrawing()) {
        setSelected(true);
        // The new point's index is a placeholder until _adjustPointIndex fills it. That call comes
        // after _adjustEditSpots, which can still move an x, and before the host is handed the
        // item.
        m_drawItem->spotsCoords().push_back({m_beginPoint.x(), m_beginPoint.y(), kNotFound});
        _adjustEditSpots();
        m_drawItem->spotsArray().append(QZKDrawSpot());
        _adjustPointIndex();
        m_host->drawView_changeDrawSpots(*m_drawItem);
        // isDrawing is asked again because the point just added may be the last one needed.
        if (!isDrawing() && m_delegate)
            m_delegate->drawViewDragFinished(this);
        m_host->drawViewNeedsDisplay();
        if (m_delegate)
            m_delegate->drawViewDidSelectedLine(this);
        return false;
    }
    const qsizetype handle = indexOfEndPoint(m_beginPoint);
    if (handle == kNotFound && !isPointInLine(m_beginPoint)) {
        setSelected(false);
        m_host->drawViewNeedsDisplay();
        if (m_delegate)
            m_delegate->drawViewDisSelectedLine(this);
        return false;
    }
    setSelected(true);
    if (m_delegate)
        m_delegate->drawViewDidSelectedLine(this);
    // A handle takes precedence over the line under it: the first moves one point, the second the
    // whole drawing.
    m_dragMode = handle != kNotFound ? DragMode::Point : DragMode::Whole;
    m_dragHandle = handle;
    m_lastDragPoint = m_beginPoint;
    m_host->drawViewSetCursor(handle != kNotFound ? Qt::CrossCursor : Qt::OpenHandCursor);
    return true;
}

void QZDrawView::applyDrag(QPointF point)
{
    // Offsets are counted from the press, and m_preDx and m_preDy hold what earlier events already
    // applied, so only the difference is added. Pressed at x 100 and dragged to 110, then 115, the
    // points move by 10, then by 15 - 10 = 5.
    const QPointF at = clamped(point);
    m_lastDragPoint = at;
    const double dx = at.x() - m_beginPoint.x();
    const double dy = at.y() - m_beginPoint.y();
    std::vector<QZKDrawCoord> &coords = m_drawItem->spotsCoords();
    if (m_dragMode == DragMode::Whole) {
        for (QZKDrawCoord &c : coords) {
            const double x = c.x + dx - m_preDx;
            c.index = m_host->drawView_indexWithOffset(x);
            c.x = std::min(x, m_maxXLocation);
            c.y = c.y + dy - m_preDy;
        }
    } else if (m_dragHandle < qsizetype(coords.size())) {
        QZKDrawCoord &c = coords[size_t(m_dragHandle)];
        // Adding the step rather than taking the pointer's position keeps the point's distance
        // from where it was grabbed, so it doesn't jump at the first move.
        c.x += dx - m_preDx;
        c.y += dy - m_preDy;
        c.index = m_host->drawView_indexWithOffset(c.x);
        // Dragging one point of a Cycle can break the relation between its points, so it is
        // restored after each step.
        _adjustEditSpots();
    }
    m_preDx = dx;
    m_preDy = dy;
}

void QZDrawView::mouseDragged(QPointF point)
{
    // Without a mouseDown that grabbed something there is no drag mode, and the event is ignored.
    if (m_dragMode == DragMode::None || !m_drawItem || !m_host)
        return;
    applyDrag(point);
    m_host->drawViewNeedsDisplay();
}

void QZDrawView::mouseUp(QPointF point)
{
    if (m_dragMode == DragMode::None || !m_drawItem || !m_host)
        return;
    // The release position counts as a last drag step. Since m_preDx and m_preDy then hold the
    // total offset from the press, a drag brought back exactly to its start also counts as not
    // moved.
    applyDrag(point);
    // A press and release in one place only selects the drawing.
    const bool moved = m_preDx != 0 || m_preDy != 0;
    m_dragMode = DragMode::None;
    m_dragHandle = kNotFound;
    m_host->drawViewSetCursor(Qt::ArrowCursor);
    // Cleared only after moved has read them; the next drag must start from 0 or its first step
    // would subtract this one's offset.
    m_preDx = 0;
    m_preDy = 0;
    // In a Cycle, _adjustEditSpots may have shifted the third point's x after its index was taken,
    // so the indexes are renewed before the host uses them.
    _adjustPointIndex();
    // Dates and prices are worked out once, at the release.
    m_host->drawView_changeDrawSpots(*m_drawItem);
    m_host->drawViewNeedsDisplay();
    if (moved && m_delegate)
        m_delegate->drawViewDidChange(this);
}

void QZDrawView::mouseMoved(QPointF point)
{
    if (!isDrawing())
        return;
    // While points are still missing, m_beginPoint follows the pointer, with the same right limit
    // a press would get. Once the drawing is complete it stays at the last press.
    m_beginPoint = clamped(point);
    if (m_host)
        m_host->drawViewNeedsDisplay();
}

void QZDrawView::_adjustPointIndex()
{
    if (!m_drawItem || !m_host)
        return;
    for (QZKDrawCoord &c : m_drawItem->spotsCoords())
        c.index = m_host->drawView_indexWithOffset(c.x);
}

void QZDrawView::_adjustEditSpots()
{
    if (!m_drawItem || m_drawItem->drawType() != QZKDrawItem::Cycle)
        return;
    // The second point is kept level with the first, and the third midway between them in x: with
    // the first two at 40 and 100, the third sits at 70. The third keeps its own y.
    std::vector<QZKDrawCoord> &c = m_drawItem->spotsCoords();
    if (c.size() >= 2)
        c[1].y = c[0].y;
    if (c.size() >= 3)
        c[2].x = (c[0].x + c[1].x) / 2;
}

// ---- Painting -----------------------------------------------------------------------

void QZDrawView::paint(QPainter &painter, const QZDrawPaintContext &context)
{
    if (!m_drawItem)
        return;
    // The matching restore undoes the render hint and any painter settings the subclass leaves
    // behind.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (isDrawing())
        _drawEditView(painter, context);
    else
        drawComplete(painter, context);
    painter.restore();
}

void QZDrawView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    (void)painter;
    (void)context;
}

void QZDrawView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    (void)painter;
    (void)context;
}

namespace {

// Whether the path is only straight segments, each a move and a line.
bool onlyStraightSegments(const QPainterPath &path)
{
    const int n = path.elementCount();
    // An odd count cannot be pairs. An even one can still fail below: a closed triangle has a move
    // and three lines, and its third element is a line where a move is expected.
    if (n == 0 || n % 2 != 0)
        return false;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if ((i % 2 == 0) ? !e.isMoveTo() : !e.isLineTo())
            return false;
    }
    return true;
}

// Each segment of a path of segments cut to the view (a margin wider than
// any pen), its start moved back by whole dash periods.
template <typename Part> void clippedSegments(const QPainterPath &path, const QRectF &visible,
                                              const QList<double> &dashes, Part part)
{
    const QRectF rect = visible.adjusted(-16, -16, 16, 16);
    // Lengths of 6 and 4 give a period of 10; a start moved by multiples of 10 leaves every
    // visible dash where the uncut line would have it. A solid line has a period of 0.
    double period = 0;
    for (double length : dashes)
        period += length;
    for (int i = 0; i + 1 < path.elementCount(); i += 2) {
        const QLineF line(path.elementAt(i), path.elementAt(i + 1));
        if (const std::optional<QLineF> cut = qz::QZDrawGeometry::clipLine(line, rect, period))
            part(*cut);
    }
}

} // namespace

QPen QZDrawView::strokePen(const QList<double> &dashes) const
{
    // A width the server sent below 0 strokes as the thinnest line.
    const double width = std::max(0.0, double(m_drawItem->lineWidth()));
    QPen pen(lineColor());
    pen.setWidthF(width);
    // Qt's default square cap would lengthen every dash by half the pen's width at both ends and
    // eat into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    if (!dashes.isEmpty()) {
        // Qt measures dashes in pen widths.
        const double unit = width > 0 ? width : 1.0;
        QList<qreal> pattern;
        for (double length : dashes)
            pattern.append(length / unit);
        pen.setDashPattern(pattern);
    }
    return pen;
}

void QZDrawView::strokeDashPieces(QPainter &painter, const QList<QLineF> &pieces) const
{
    // The pen is solid because the pieces are already single dashes; a dashed pen would break them
    // up again.
    QPen pen = strokePen({});
    painter.save();
    painter.setPen(pen);
    painter.drawLines(pieces);
    painter.restore();
}

void QZDrawView::strokeViewPath(QPainter &painter, const QZDrawPaintContext &context, const QPainterPath &path,
                                bool solid) const
{
    // The same lower limit as in strokePen, so the choice below and the dash lengths rest on the
    // width actually drawn.
    const double width = std::max(0.0, double(m_drawItem->lineWidth()));
    const QList<double> lengths = solid ? QList<double>() : QZDrawGeometry::dashLengths(m_drawItem->lineType(), width);
    const bool segments = context.visible && onlyStraightSegments(path);
    if (segments && width > 1) {
        // Wide straight lines: the dashes are cut here and every piece goes
        // as a plain line in one call, which the raster engine fills at once
        // rather than through its general stroker; the pieces and their
        // edges are the ones the pen's dashes give.
        QList<QLineF> pieces;
        // Cutting happens in view coordinates, where context.visible lies, and dashing after the
        // flip. A line far longer than the view therefore yields only the dashes near it.
        clippedSegments(path, *context.visible, lengths, [&](const QLineF &cut) {
            QZDrawGeometry::appendDashes(QPolygonF{context.toQt(cut.p1()), context.toQt(cut.p2())}, lengths,
                                         pieces);
        });
        strokeDashPieces(painter, pieces);
        return;
    }
    QPainterPath stroked = path;
    // Thin segments are cut too but keep the pen's own dashes. Paths with curves or joined lines,
    // or a context without a visible rectangle, go to the painter whole.
    if (segments) {
        stroked = QPainterPath();
        clippedSegments(path, *context.visible, lengths, [&](const QLineF &cut) {
            stroked.moveTo(cut.p1());
            stroked.lineTo(cut.p2());
        });
    }
    painter.save();
    painter.setPen(strokePen(lengths));
    // drawPath also fills with the painter's current brush, so it has to be switched off.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(context.toQt(stroked));
    painter.restore();
}

namespace {

// A skin picture scaled to a whole number of device pixels at a pixel
// ratio, made once per picture, size and ratio: marks and handles are drawn
// many to a frame, and the painter would scale the picture anew for each.
QPixmap drawViewScaledImage(const QPixmap &image, QSize device, qreal ratio)
{
    struct Key
    {
        qint64 image;
        int width, height;
        qreal ratio;
        bool operator==(const Key &) const = default;
    };
    struct Scaled
    {
        Key key;
        QPixmap picture;
    };
    static std::vector<Scaled> scaled;
    // cacheKey changes with the picture's contents, so a picture replaced under the same name is
    // scaled afresh.
    const Key key{image.cacheKey(), device.width(), device.height(), ratio};
    for (const Scaled &s : scaled)
        if (s.key == key)
            return s.picture;
    // Pictures of a skin switched away from are not asked for again.
    if (scaled.size() >= 32)
        scaled.clear();
    QPixmap picture = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The ratio is set after scaling, which works in device pixels: a 30-pixel picture at ratio
    // 1.5 covers 20 painter units.
    picture.setDevicePixelRatio(ratio);
    scaled.push_back({key, picture});
    return picture;
}

} // namespace

void QZDrawView::drawSkinImage(QPainter &painter, const QZDrawPaintContext &context, const QString &imageName,
                               const QRectF &viewRect)
{
    const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(imageName);
    if (image.isNull())
        return;
    const QRectF target = context.toQt(viewRect);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSizeF device = target.size() * ratio;
    // The cached copy fits pixel for pixel only without scaling or rotation and at a whole device
    // size. A side of 20 at ratio 1.5 gives 30 and qualifies; a side of 15 gives 22.5 and is left
    // to the painter's smooth scaling.
    if (painter.transform().type() <= QTransform::TxTranslate && device.width() == std::round(device.width()) &&
        device.height() == std::round(device.height()) && !device.isEmpty()) {
        painter.drawPixmap(target.topLeft(), drawViewScaledImage(image, device.toSize(), ratio));
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(target, image, QRectF(image.rect()));
    painter.restore();
}

void QZDrawView::_drawLittleCircle(QPainter &painter, const QZDrawPaintContext &context, QPointF point) const
{
    if (!m_selected)
        return;
    // The handle fills the same rectangle indexOfEndPoint tests, so the area shown is the area
    // that can be grabbed.
    drawSkinImage(painter, context, QStringLiteral("QZStock_draw_endPoint"), _dragRectWithPoint(point));
}

void QZDrawView::drawCursorIcon(QPainter &painter, const QZDrawPaintContext &context,
                                const QString &imageName) const
{
    if (!context.pointer)
        return;
    QRectF rect(context.pointer->x() - 10, context.pointer->y(), 20, 20);
    // The limit applies to the icon's left edge: with the pointer at 95 and a limit of 80, the
    // edge moves from 85 to 80.
    rect.moveLeft(std::min(rect.left(), m_maxXLocation));
    drawSkinImage(painter, context, imageName, rect);
}
