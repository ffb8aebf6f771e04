#pragma once

#include "charts/data/KLineTechText.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>

#include <cstdint>
#include <utility>

class QPainter;
namespace qz {
class QZChartTagText;
}

// One bar of the price pane, in the painter's own measure (y up).
struct kLineBarPoint
{
    QPointF high;
    QPointF low;
    QPointF open;
    QPointF close;
    qint64 sepType = 0;
};

// One volume bar and the points of its three moving averages.
struct kLineVolumePoint
{
    QPointF top;
    QPointF bottom;
    QPointF ma1;
    QPointF ma2;
    QPointF ma3;
    bool isRaise = false;
    qint64 sepType = 0;
};

// One bar of an indicator series (MACD, VOLV, KDJ, RSI and the line kinds).
// Which fields a kind fills is the sub-pane's business; the painter reads:
// lines[0..2] the kind's line points in the order of its settings (MACD DIF
// and DEA, KDJ K D J, a two-line kind's first and second, CCI's one line,
// VOLV's three averages); low/high the histogram's lower and upper ends (VOLV:
// the volume bar's foot and top); forecast the VOLV forecast point; value the
// MACD value whose sign picks the colour; isRaise the VOLV bar's colour.
struct kLineTechPoint
{
    static constexpr double kNoValue = 9223372036854775808.0;

    QPointF lines[3] = {QPointF(0, kNoValue), QPointF(0, kNoValue), QPointF(0, kNoValue)};
    QPointF low;
    QPointF high;
    QPointF forecast = QPointF(0, kNoValue);
    float value = 0.0f;
    bool isRaise = false;
    // MACD, KDJ and RSI: the item's texts ("0" for an empty one), printed
    // only when read.
    KLineTechText texts[3];
    qint64 index = 0;
    qint64 sepType = 0;
};

// Draws one series of the K-line chart: the bars of the price pane, the
// volume bars, an indicator series or one plain line. It is a painter, not
// a widget: a host builds a fresh one for every redraw, gives it points in
// its own box (origin lower left, y up) and calls paint() with the box's
// rectangle in Qt's measure. It never scales; it only picks rise and fall
// colours and draws the calendar separators between bars.
class kLine
{
public:
    // A y of 2^63 marks a bar without a value.
    static constexpr double kMissingValue = 9223372036854775808.0;

    enum DrawingType : qint64 {
        DrawingKLine = 0,
        DrawingVolume = 1,
        // The indicator kinds: the kind plus 1 (DMI, 8, has none).
        DrawingMACD = 2,
        DrawingKDJ = 3,
        DrawingRSI = 4,
        DrawingARBR = 5,
        DrawingCCI = 6,
        DrawingDMA = 7,
        DrawingVOLV = 9,
        DrawingEMV = 10,
        DrawingWR = 11,
        DrawingMTM = 12,
        DrawingOBV = 13,
        DrawingPSY = 14,
        DrawingVR = 15,
        DrawingLine = 16,
    };

    // Colours come from the current skin, once, here.
    kLine();

    qint64 drawingType() const { return m_drawingType; }
    void setDrawingType(qint64 type) { m_drawingType = type; }
    qint64 klineLvl() const { return m_klineLvl; }
    void setKlineLvl(qint64 level) { m_klineLvl = level; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    qint64 chartType() const { return m_chartType; }
    void setChartType(qint64 type) { m_chartType = type; }
    qint64 kDrawType() const { return m_kDrawType; }
    void setKDrawType(qint64 type) { m_kDrawType = type; }
    bool isDash() const { return m_isDash; }
    void setIsDash(bool dash) { m_isDash = dash; }

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QColor asColor() const { return m_asColor; }
    void setAsColor(const QColor &color) { m_asColor = color; }
    QColor desColor() const { return m_desColor; }
    void setDesColor(const QColor &color) { m_desColor = color; }
    // The inner fill of hollow bodies; clear, so the grid shows through.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }

    // The host's box in its parent, y up; kept for the host's placement only.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame) { m_frame = frame; }

    // The points of the drawing type; only the matching list is read.
    const QVector<kLineBarPoint> &barPoints() const { return m_barPoints; }
    void setPoints(QVector<kLineBarPoint> points) { m_barPoints = std::move(points); }
    const QVector<kLineVolumePoint> &volumePoints() const { return m_volumePoints; }
    void setPoints(QVector<kLineVolumePoint> points) { m_volumePoints = std::move(points); }
    const QVector<QPointF> &linePoints() const { return m_linePoints; }
    void setPoints(QVector<QPointF> points) { m_linePoints = std::move(points); }
    const QVector<kLineTechPoint> &techPoints() const { return m_techPoints; }
    void setPoints(QVector<kLineTechPoint> points) { m_techPoints = std::move(points); }

    // Draws into rect (Qt's measure: top left, y down); the box's height is
    // rect's height.
    void paint(QPainter &painter, const QRectF &rect) const;

    // What paint reads besides the series itself: the kind's settings (bar
    // and line switches, line colours) and the skin's grid and forecast
    // colours, as they stand now.
    struct PaintSettings
    {
        bool bars = false;
        bool have[3] = {false, false, false};
        QColor colors[3];
        QColor grid;
        QColor forecast;
        bool operator==(const PaintSettings &other) const;
    };
    PaintSettings paintSettings() const;
    // The same drawing, value for value (exact, not nearly), of every field
    // paint reads: then, with the same settings, paint lays the same pixels.
    bool drawsTheSameAs(const kLine &other) const;
    // What differs from an earlier drawing of the same series, with the
    // same settings: nothing, everything, or only what lies from an x on
    // (the box's measure), as after a push that moved the newest bars alone.
    struct Change
    {
        enum Kind { Same, From, Whole };
        Kind kind = Whole;
        double x = 0;
    };
    Change changeSince(const kLine &before) const;
    // The drawing with only the points whose strokes may reach x (the box's
    // measure) or beyond: painted under a clip that starts at x, it lays
    // there the pixels the whole drawing lays.
    kLine reachingFrom(double x) const;

    // The part of `all` (a view's rectangle) to repaint for a change in the
    // columns from `from` to `to`, a column to spare each side for the
    // rounding of pixels; all of it where the change starts at its left.
    static QRect changedColumns(double from, double to, const QRect &all);
    // The strip to paint again for a change in the columns from `from` to
    // `to`, on whole device columns at `scale` pixels a point, inside 0 to
    // `width`: its left and right edges.
    static std::pair<double, double> deviceColumns(double from, double to, double width,
                                                   double scale);
    // Whether a chart text laid in `frame` may reach into `area` (a null
    // area is the whole view): a text reaches its frame's width and height
    // past it at most.
    static bool textMayReach(const QRectF &area, const QRectF &frame);
    // Whether a line drawn in a box `height` high keeps its point: one off
    // the box is left out and the line runs on to the next one.
    static bool lineKeepsPoint(QPointF point, double height);

    // The smallest separator type drawn for this chart type and zoom level.
    static qint64 separatorThreshold(qint64 chartType, qint64 klineLvl);

    // Bars that share no device pixel are drawn together, a call per colour
    // and kind of stroke, instead of a few calls each; the pixels are the
    // same. Off, every bar is drawn by calls of its own, the panes draw
    // their guide lines afresh each time and the chart's texts are laid out
    // on every paint, as a reference.
    static bool drawsBarsTogether();
    static void setDrawsBarsTogether(bool together);
    // Solid, opaque series lines of one to two device pixels are drawn as
    // their segments, shaded as the whole stroke but at the joints. Off,
    // every line is stroked whole, as the painter alone strokes it.
    static bool drawsLinesAsSegments();
    static void setDrawsLinesAsSegments(bool segments);
    // A chart's text through its kept layouts, or drawText itself while bars
    // are drawn one by one (the reference).
    static void drawChartText(QPainter &painter, qz::QZChartTagText &texts, const QRectF &rect, int flags,
                              const QString &text);

private:
    // Every field paint reads but the points.
    bool sameLookAs(const kLine &other) const;
    void drawKLine(QPainter &painter, double height) const;
    void drawVolume(QPainter &painter, double height) const;
    void drawLine(QPainter &painter, const QVector<QPointF> &points, bool dash, const QColor &lineColor,
                  double height) const;
    void drawSeparator(QPainter &painter, qint64 sepType, double x, double height, const QColor &gridColor) const;
    void drawCandlestick(QPainter &painter, qint64 style, QPointF high, QPointF low, QPointF open, QPointF close,
                         double width, double preCloseY) const;
    void drawBar(QPainter &painter, QPointF high, QPointF low, QPointF open, QPointF close, double width,
                 double preCloseY) const;
    // A bar's rectangle with its edges on whole device pixels, at least one wide.
    static QRectF snappedBar(const QPainter &painter, const QRectF &rect);
    // The same for many bars under one painter transform, inverted once.
    class BarSnapper
    {
    public:
        explicit BarSnapper(const QPainter &painter);
        QRectF operator()(const QRectF &rect) const;
        // False under a rotation or a mirrored x: rectangles are kept as given.
        bool snaps() const { return m_snaps; }
        // The snapped rectangle in device pixels.
        QRect device(const QRectF &rect) const;
        const QTransform &fromDevice() const { return m_fromDevice; }

    private:
        QTransform m_toDevice;
        QTransform m_fromDevice;
        bool m_snaps = false;
    };
    void drawRectangle(QPainter &painter, const QRectF &rect, const QColor &color, bool isFill) const;
    // Style 0: a hollow rising body never reaches past its wicks' ends.
    static void clampHollowBody(qint64 style, QPointF *high, const QPointF *low, QPointF *open, QPointF close);
    // A line through the points with the painter's pen; a point alone draws nothing.
    static void strokePoints(QPainter &painter, const QPolygonF &points);
    // The candles or bars of every style but the close line (3), by colour,
    // one call per kind of stroke.
    void drawCandlesTogether(QPainter &painter, double height, const QColor &gridColor) const;
    QColor barColor(double openY, double closeY, double preCloseY) const;
    // Indicator series (kLineSeries.cpp).
    void drawTechSeries(QPainter &painter, double height) const;
    void drawMACD(QPainter &painter, double height) const;
    void drawThreeLines(QPainter &painter, double height) const;
    void drawLineList(QPainter &painter, double height) const;
    void drawVOLV(QPainter &painter, double height) const;
    void drawVOLVBar(QPainter &painter, QPointF top, QPointF bottom, QPointF forecast, double width,
                     bool isRaise) const;

    qint64 m_drawingType = DrawingVolume;
    qint64 m_klineLvl = 0;
    double m_lineWidth = 1.0;
    qint64 m_chartType = 0;
    qint64 m_kDrawType = 0;
    bool m_isDash = false;
    QColor m_color;
    QColor m_asColor;
    QColor m_desColor;
    QColor m_backgroundColor = Qt::transparent;
    QRectF m_frame;
    QVector<kLineBarPoint> m_barPoints;
    QVector<kLineVolumePoint> m_volumePoints;
    QVector<QPointF> m_linePoints;
    QVector<kLineTechPoint> m_techPoints;
};
