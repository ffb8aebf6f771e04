#pragma once

#include "charts/drawing/QZKDrawItem.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

#include <cfloat>
#include <memory>
#include <optional>

class QPainter;
class QPainterPath;
class QWidget;
class QZDrawView;

// What a drawing tells the chart it lies on; every message is optional.
class QZDrawViewDataDelegate
{
public:
    virtual ~QZDrawViewDataDelegate() = default;
    virtual void drawViewDidSelectedLine(QZDrawView *view) { (void)view; }
    virtual void drawViewDisSelectedLine(QZDrawView *view) { (void)view; }
    virtual void drawViewDragFinished(QZDrawView *view) { (void)view; }
    // A placed drawing was moved or its note's text edited.
    virtual void drawViewDidChange(QZDrawView *view) { (void)view; }
};

// What a drawing asks of the chart it lies on (the chart implements it).
class QZDrawViewHost
{
public:
    virtual ~QZDrawViewHost() = default;
    // The chart's bar records exist; without them clicks do nothing.
    virtual bool drawHasRecords() const = 0;
    virtual qsizetype drawView_indexWithOffset(double x) const = 0;
    virtual void drawView_changeDrawSpots(QZKDrawItem &item) = 0;
    virtual void drawViewSetCursor(Qt::CursorShape shape) { (void)shape; }
    // The widget a note's text field lives in while edited, and a rectangle
    // of the drawings' measure in that widget's.
    virtual QWidget *drawFieldParent() const { return nullptr; }
    virtual QRectF drawFieldRect(const QRectF &viewRect) const { return viewRect; }
    virtual void drawViewNeedsDisplay() {}
};

// How a painter object reaches the painter: its own measure (y up) to the
// painter's (y down) by x' = x + dx, y' = top - y, and the pointer while it
// is over the chart.
struct QZDrawPaintContext
{
    double dx = 0;
    double top = 0;
    std::optional<QPointF> pointer;
    // The part of the drawings' measure in view; lines are cut to it before
    // they are stroked, so a line across all the bars costs what it shows.
    std::optional<QRectF> visible;

    QPointF toQt(QPointF p) const { return {p.x() + dx, top - p.y()}; }
    QRectF toQt(const QRectF &r) const
    {
        return QRectF(r.left() + dx, top - r.top() - r.height(), r.width(), r.height());
    }
    QPainterPath toQt(const QPainterPath &path) const;
};

// The base of the eleven drawing kinds: a painter object, not a widget,
// made from its item on every layout of the chart's drawings and thrown
// away on the next; only the item lives on. It keeps the chart's scale,
// draws its kind in the drawings' measure through one paint context, and
// carries the mouse cycle: placing point by point with a rubber band,
// selecting, dragging whole or by a handle, deselecting. The chart's
// drawing layer decides which drawing a click goes to.
class QZDrawView
{
public:
    // The kind's view for the item's drawType; other types a plain view that
    // draws nothing and is never hit.
    static std::unique_ptr<QZDrawView> drawViewWithFrame(const QRectF &frame, const QZKDrawItemPtr &item);

    QZDrawView();
    virtual ~QZDrawView();
    QZDrawView(const QZDrawView &) = delete;
    QZDrawView &operator=(const QZDrawView &) = delete;

    void initSet();

    // ---- Fields --------------------------------------------------------------------
    bool selected() const { return m_selected; }
    void setSelected(bool value);
    double validRadius() const { return m_validRadius; }
    QZDrawViewHost *kChartView() const { return m_host; }
    void setKChartView(QZDrawViewHost *host) { m_host = host; }
    double maxXLocation() const { return m_maxXLocation; }
    void setMaxXLocation(double x) { m_maxXLocation = x; }
    const QZKDrawItemPtr &drawItem() const { return m_drawItem; }
    void setDrawItem(const QZKDrawItemPtr &item);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    QZDrawViewDataDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDrawViewDataDelegate *delegate) { m_delegate = delegate; }
    double kLineWidth() const { return m_kLineWidth; }
    void setKLineWidth(double width) { m_kLineWidth = width; }
    double kLinePadding() const { return m_kLinePadding; }
    void setKLinePadding(double padding) { m_kLinePadding = padding; }
    double preDx() const { return m_preDx; }
    double preDy() const { return m_preDy; }
    QPointF beginPoint() const { return m_beginPoint; }
    void setBeginPoint(QPointF point) { m_beginPoint = point; }
    QRectF frame() const { return m_frame; }
    // The view's rectangle in its own measure: origin x the price area's
    // left edge in bar offsets, y from 0.
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF &bounds) { m_bounds = bounds; }

    // ---- Shared operations ------------------------------------------------------------
    QColor lineColor() const;
    // YES while the item has fewer points than the kind takes (2 here).
    virtual bool isDrawing() const;
    virtual bool isPointInLine(QPointF point) const;
    static QRectF _dragRectWithPoint(QPointF point);
    // The first point whose handle square holds the point, else kNotFound.
    qsizetype indexOfEndPoint(QPointF point) const;
    static double distanceFromPoint(QPointF p, QPointF a, QPointF b);
    // A complete drawing under the point: a handle or the figure.
    bool hitTest(QPointF point) const;
    // The pen of the item's colour and width (a width below 0 as 0), with the
    // dashes given in points.
    QPen strokePen(const QList<double> &dashes) const;
    // Dashes already cut into solid pieces (Qt's measure), in the item's
    // colour and width, in one call.
    void strokeDashPieces(QPainter &painter, const QList<QLineF> &pieces) const;

    // ---- Mouse (points in the drawings' measure) ---------------------------------------
    // A left press this drawing was given. True when it keeps the mouse
    // until the release (placing a point, or a drag of a hit drawing).
    virtual bool mouseDown(QPointF point, int clickCount);
    void mouseDragged(QPointF point);
    // The release; a drag whose grab was lost ends here at its last point.
    void mouseUp(QPointF point);
    bool isDragging() const { return m_dragMode != DragMode::None; }
    QPointF lastDragPoint() const { return m_lastDragPoint; }
    // While placing, the rubber band follows the pointer.
    void mouseMoved(QPointF point);

    // Paints the kind: the figure in progress while placing, else the figure.
    void paint(QPainter &painter, const QZDrawPaintContext &context);

    void _adjustEditSpots();
    void _adjustPointIndex();

    static constexpr qsizetype kNotFound = QZKDrawCoord::kNotFound;

protected:
    virtual void _drawEditView(QPainter &painter, const QZDrawPaintContext &context);
    virtual void drawComplete(QPainter &painter, const QZDrawPaintContext &context);

    qsizetype pointCount() const { return m_drawItem ? qsizetype(m_drawItem->spotsCoords().size()) : 0; }
    // Point i as stored, and with x cut to maxXLocation.
    QPointF pointAt(qsizetype i) const;
    QPointF clampedAt(qsizetype i) const { return clamped(pointAt(i)); }
    QPointF clamped(QPointF point) const;
    // The pen of the item's colour and width, dashed by the line type
    // unless solid is asked.
    void strokeViewPath(QPainter &painter, const QZDrawPaintContext &context, const QPainterPath &path,
                        bool solid = false) const;
    // The handle image at a point, while selected.
    void _drawLittleCircle(QPainter &painter, const QZDrawPaintContext &context, QPointF point) const;
    // The kind's icon over the pointer before its first point.
    void drawCursorIcon(QPainter &painter, const QZDrawPaintContext &context, const QString &imageName) const;
    // Draws a skin image into a rectangle of the drawings' measure.
    static void drawSkinImage(QPainter &painter, const QZDrawPaintContext &context, const QString &imageName,
                              const QRectF &viewRect);

private:
    enum class DragMode { None, Whole, Point };
    void applyDrag(QPointF point);

    bool m_selected = false;
    double m_validRadius = 3.0;
    QZDrawViewHost *m_host = nullptr;
    double m_maxXLocation = 0;
    QZKDrawItemPtr m_drawItem;
    double m_maxValue = DBL_MIN;
    double m_minValue = DBL_MAX;
    QZDrawViewDataDelegate *m_delegate = nullptr;
    double m_kLineWidth = 0;
    double m_kLinePadding = 0;
    double m_preDx = 0;
    double m_preDy = 0;
    QPointF m_beginPoint;
    QRectF m_frame;
    QRectF m_bounds;
    DragMode m_dragMode = DragMode::None;
    qsizetype m_dragHandle = kNotFound;
    QPointF m_lastDragPoint;
};
