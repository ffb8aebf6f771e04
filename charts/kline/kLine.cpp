#include "charts/kline/kLine.h"

#include "charts/kline/QZKlinePixelBars.h"

#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/timeshare/QZChartTagText.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

QPen flatPen(const QColor &color, double width)
{
    QPen pen(color, width);
    // Butt ends and mitred joins: a stroked segment w wide is exactly a w-wide box.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The thinnest strokes (wicks, bar ticks, outlines, flat bodies) are half a
// point, one device pixel on a high-density screen. On a screen of one pixel
// per point they would be drawn at half strength and the candles look washed
// out, so they never get thinner than one device pixel.
double hairline(const QPainter &painter, double width)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    return std::max(width, 1.0 / std::max(ratio, 1.0));
}

bool klineBarsTogether = true;
bool klineLinesAsSegments = true;

// Device columns of one band of a long stroke.
constexpr int kKLineBandColumns = 128;

// A solid series line wider than one device pixel and at most two (a point
// wide on a high-density screen), drawn as its segments. Qt strokes a
// polyline wider than a device pixel as one outline, joins and all, and
// fills it whole; a list of lines it draws one straight box at a time, many
// times faster. At two device pixels or less a join is a sliver: the two
// differ at the joints only. Segments meet over a pixel or two at each
// joint, so a see-through line, which would darken there, is stroked whole.
// False, with nothing drawn, where the line is to be stroked whole.
bool kLineStrokeAsSegments(QPainter &painter, const QPolygonF &points)
{
    if (!klineLinesAsSegments)
        return false;
    const QPen pen = painter.pen();
    const QTransform toDevice = painter.deviceTransform();
    if (pen.style() != Qt::SolidLine || pen.isCosmetic() || pen.capStyle() != Qt::FlatCap ||
        pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255 ||
        painter.opacity() < 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 ||
        std::abs(toDevice.m22()) != toDevice.m11())
        return false;
    const double width = pen.widthF() * toDevice.m11();
    if (!(width > 1 && width <= 2))
        return false;
    const auto finite = [](const QPointF &p) {
        return std::isfinite(p.x()) && std::isfinite(p.y());
    };
    if (!finite(points.first()))
        return false;
    QVarLengthArray<QLineF, 256> segments;
    segments.reserve(points.size() - 1);
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (!finite(points[i]))
            return false;
        segments.append(QLineF(points[i - 1], points[i]));
    }
    painter.drawLines(segments.constData(), int(segments.size()));
    return true;
}

// A solid polyline wider than two device pixels (a line two points wide on a
// high-density screen), its points running left to right, stroked by the
// painter in bands of device columns: each band a stroke of the points that
// reach it, clipped to its columns. Qt fills one long stroke at a cost that
// grows faster than its length (its cells are kept in a list per row), short
// ones at about their pixels. The pixels are the whole stroke's: outside a
// band, the whole stroke and the band's differ by closed outlines lying
// wholly left or right of it, which add nothing to a pixel in it. False, with
// nothing drawn, where the painter is to stroke it whole.
bool kLineStrokeInBands(QPainter &painter, const QPolygonF &points)
{
    const QPen pen = painter.pen();
    const QTransform toDevice = painter.deviceTransform();
    if (pen.style() != Qt::SolidLine || pen.isCosmetic() || pen.widthF() <= 0 ||
        toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0)
        return false;
    const double scale = toDevice.m11();
    // A line a device pixel wide or thinner is Qt's hairline, drawn at its pixels' cost.
    if (pen.widthF() * scale <= 1)
        return false;
    const double dx = toDevice.dx();
    const auto column = [&](const QPointF &p) { return p.x() * scale + dx; };
    const double first = column(points.first());
    const double last = column(points.last());
    // Sparse points (a close zoom) are banded too: what a long wide stroke
    // costs the painter whole grows with the columns it crosses, not its points.
    if (!(last - first > 2 * kKLineBandColumns))
        return false;
    // Points more than 8 columns apart: bands twice as wide, fewer strokes
    // for the same few points.
    const double columns = (last - first) * 16 > kKLineBandColumns * double(points.size())
                               ? 2 * kKLineBandColumns
                               : kKLineBandColumns;
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (!(points[i].x() >= points[i - 1].x()) || !std::isfinite(points[i].y()))
            return false;
    }
    if (painter.hasClipping() && painter.clipRegion().rectCount() > 1)
        return false;
    // How far a join, a cap or the pen's edge reaches past its point.
    const double reach = (std::max(pen.miterLimit(), 1.0) + 1) * pen.widthF() * scale + 2;
    const QTransform world = painter.worldTransform();
    painter.save();
    painter.setWorldTransform(QTransform());
    const QTransform base = painter.deviceTransform();
    painter.restore();
    // The bands' edges set as clips must land on whole device columns.
    const auto edge = [&](double c) { return (c - base.dx()) / base.m11(); };
    const qsizetype n = points.size();
    qsizetype lo = 0;
    for (double c0 = std::floor(first - reach); c0 < last + reach; c0 += columns) {
        const double c1 = c0 + columns;
        if (edge(c0) * base.m11() + base.dx() != c0 || edge(c1) * base.m11() + base.dx() != c1)
            return false;
    }
    for (double c0 = std::floor(first - reach); c0 < last + reach; c0 += columns) {
        const double c1 = c0 + columns;
        // From the point before the first segment that reaches the band to
        // the point after the last one.
        while (lo + 1 < n && column(points[lo + 1]) < c0 - reach)
            ++lo;
        const qsizetype from = std::max<qsizetype>(0, lo - 1);
        qsizetype to = lo;
        while (to + 1 < n && column(points[to]) <= c1 + reach)
            ++to;
        to = std::min(n - 1, to + 1);
        if (to <= from)
            continue;
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(QRectF(edge(c0), -1e6, edge(c1) - edge(c0), 2e6), Qt::IntersectClip);
        painter.setWorldTransform(world);
        painter.drawPolyline(points.constData() + from, int(to - from + 1));
        painter.restore();
    }
    return true;
}

// The whole device columns a bar's strokes may touch, and whether the bars
// of one painter can be told apart by them: under a rotation or a mirrored x
// they cannot, and every bar is drawn on its own.
class KLineBarColumns
{
public:
    explicit KLineBarColumns(const QPainter &painter)
    {
        const QTransform toDevice = painter.deviceTransform();
        m_valid = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0;
        m_scale = toDevice.m11();
        m_offset = toDevice.dx();
    }
    bool valid() const { return m_valid; }
    // False when [left, right] (the painter's measure) may share a column
    // with a stroke taken since the last restart.
    bool takes(double left, double right)
    {
        const double first = std::floor(m_scale * left + m_offset);
        const double last = std::ceil(m_scale * right + m_offset);
        if (m_taken && first < m_end)
            return false;
        m_end = m_taken ? std::max(m_end, last) : last;
        m_taken = true;
        return true;
    }
    void restart() { m_taken = false; }

private:
    bool m_valid = false;
    double m_scale = 1.0;
    double m_offset = 0.0;
    double m_end = 0.0;
    bool m_taken = false;
};

// The strokes of one colour waiting to be drawn: bodies first, wicks and
// ticks over them, as each bar draws its own.
struct KLineColourStrokes
{
    QVector<QRectF> filledBodies;
    QVector<QRectF> hollowBodies;
    QVector<QLineF> bodyLines;
    QVector<QLineF> thinLines;
    bool isEmpty() const
    {
        return filledBodies.isEmpty() && hollowBodies.isEmpty() && bodyLines.isEmpty() && thinLines.isEmpty();
    }
    void clear()
    {
        filledBodies.clear();
        hollowBodies.clear();
        bodyLines.clear();
        thinLines.clear();
    }
};

} // namespace

bool kLine::drawsBarsTogether() { return klineBarsTogether; }

bool kLine::drawsLinesAsSegments()
{
    return klineLinesAsSegments;
}

void kLine::setDrawsLinesAsSegments(bool segments)
{
    klineLinesAsSegments = segments;
}

void kLine::drawChartText(QPainter &painter, qz::QZChartTagText &texts, const QRectF &rect, int flags,
                          const QString &text)
{
    if (klineBarsTogether)
        texts.draw(painter, rect, flags, text);
    else
        painter.drawText(rect, flags, text);
}

void kLine::clampHollowBody(qint64 style, QPointF *high, const QPointF *low, QPointF *open, QPointF close)
{
    if (style == 0 && close.y() >= open->y()) {
        if (open->y() < low->y())
            *open = *low;
        if (close.y() > high->y())
            *high = close;
    }
}

void kLine::strokePoints(QPainter &painter, const QPolygonF &points)
{
    if (points.size() < 2 || kLineStrokeAsSegments(painter, points))
        return;
    if (klineBarsTogether) {
        if (!kLineStrokeInBands(painter, points))
            painter.drawPolyline(points);
        return;
    }
    // The reference: the path the lines were built as.
    QPainterPath path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    painter.drawPath(path);
}


void kLine::setDrawsBarsTogether(bool together) { klineBarsTogether = together; }

kLine::kLine()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_color = skin->colorForName(qz::kTheme_l_kgrid_split);
    m_asColor = skin->colorForName(qz::kTheme_main_rise);
    m_desColor = skin->colorForName(qz::kTheme_main_fall);
}

qint64 kLine::separatorThreshold(qint64 chartType, qint64 klineLvl)
{
    if (chartType <= 2) {
        if (klineLvl == 1)
            return 8;
        return klineLvl == 2 ? 6 : 5;
    }
    if (chartType == 3) {
        switch (klineLvl) {
        case 1: return 11;
        case 2: return 9;
        case 3: return 8;
        case 4:
        case 5: return 7;
        default: return klineLvl < 9 ? 6 : 5;
        }
    }
    if (chartType == 4) {
        switch (klineLvl) {
        case 1: return 13;
        case 2: return 12;
        case 3: return 10;
        case 4:
        case 5: return 9;
        default: return klineLvl < 9 ? 8 : 6;
        }
    }
    if (chartType == 5 || chartType == 6)
        return 1;
    if (chartType >= 7 && chartType <= 10)
        return 3;
    return 5;
}

void kLine::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    // The series are measured from the box's lower left corner, y up.
    painter.translate(rect.left(), rect.top() + rect.height());
    painter.scale(1.0, -1.0);
    const double height = rect.height();
    switch (m_drawingType) {
    case DrawingKLine:
        drawKLine(painter, height);
        break;
    case DrawingVolume:
        drawVolume(painter, height);
        break;
    case DrawingLine:
        drawLine(painter, m_linePoints, m_isDash, QColor(), height);
        break;
    default:
        drawTechSeries(painter, height);
        break;
    }
    painter.restore();
}

void kLine::drawSeparator(QPainter &painter, qint64 sepType, double x, double height, const QColor &gridColor) const
{
    if (sepType < separatorThreshold(m_chartType, m_klineLvl))
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(flatPen(gridColor, 1.0));
    painter.drawLine(QLineF(x, 0.0, x, height));
}

QColor kLine::barColor(double openY, double closeY, double preCloseY) const
{
    if (closeY > openY)
        return m_asColor;
    if (closeY == openY && openY > preCloseY)
        return m_asColor;
    return m_desColor;
}

void kLine::drawKLine(QPainter &painter, double height) const
{
    if (m_barPoints.isEmpty())
        return;
    const QColor gridColor = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_l_kgrid_split);
    const qint64 style = m_kDrawType;
    if (style != 3 && klineBarsTogether && KLineBarColumns(painter).valid()) {
        drawCandlesTogether(painter, height, gridColor);
        return;
    }
    QPolygonF closeLine;
    if (style == 3)
        closeLine.reserve(m_barPoints.size());
    double preCloseY = 0.0;
    for (qsizetype i = 0; i < m_barPoints.size(); ++i) {
        const kLineBarPoint &bar = m_barPoints[i];
        drawSeparator(painter, bar.sepType, bar.low.x(), height, gridColor);
        if (style == 3) {
            closeLine.append(bar.close);
        } else if (style == 0 || style == 1) {
            drawCandlestick(painter, style, bar.high, bar.low, bar.open, bar.close, m_lineWidth, preCloseY);
        } else {
            drawBar(painter, bar.high, bar.low, bar.open, bar.close, m_lineWidth, preCloseY);
        }
        preCloseY = bar.close.y();
    }
    if (style == 3) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(flatPen(m_color, 2.0));
        strokePoints(painter, closeLine);
    }
}

void kLine::drawCandlesTogether(QPainter &painter, double height, const QColor &gridColor) const
{
    const qint64 style = m_kDrawType;
    const double width = m_lineWidth;
    const double thin = hairline(painter, 0.5);
    const double reach = std::max(width, thin) / 2;
    KLineBarColumns columns(painter);
    KLineColourStrokes rising;
    KLineColourStrokes falling;
    const QPen pens[2][2] = {{flatPen(m_asColor, width), flatPen(m_asColor, thin)},
                             {flatPen(m_desColor, width), flatPen(m_desColor, thin)}};
    const auto flush = [&] {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        for (int c = 0; c < 2; ++c) {
            KLineColourStrokes &strokes = c == 0 ? rising : falling;
            if (strokes.isEmpty())
                continue;
            const QColor &color = c == 0 ? m_asColor : m_desColor;
            for (const QRectF &body : std::as_const(strokes.filledBodies))
                painter.fillRect(body, color);
            if (!strokes.hollowBodies.isEmpty()) {
                painter.setPen(pens[c][1]);
                if (m_backgroundColor.alpha() > 0) {
                    for (const QRectF &inner : std::as_const(strokes.hollowBodies)) {
                        painter.fillRect(inner, m_backgroundColor);
                        painter.drawRect(inner);
                    }
                } else {
                    painter.drawRects(strokes.hollowBodies);
                }
            }
            if (!strokes.bodyLines.isEmpty()) {
                painter.setPen(pens[c][0]);
                painter.drawLines(strokes.bodyLines);
            }
            if (!strokes.thinLines.isEmpty()) {
                painter.setPen(pens[c][1]);
                painter.drawLines(strokes.thinLines);
            }
            strokes.clear();
        }
        columns.restart();
    };
    const qint64 threshold = separatorThreshold(m_chartType, m_klineLvl);
    double preCloseY = 0.0;
    for (const kLineBarPoint &bar : m_barPoints) {
        QPointF high = bar.high;
        QPointF low = bar.low;
        QPointF open = bar.open;
        QPointF close = bar.close;
        if (bar.sepType >= threshold) {
            flush();
            drawSeparator(painter, bar.sepType, low.x(), height, gridColor);
        }
        const double left = std::min({high.x(), low.x(), open.x(), close.x()}) - reach;
        const double right = std::max({high.x(), low.x(), open.x(), close.x()}) + reach;
        if (!columns.takes(left, right)) {
            flush();
            columns.takes(left, right);
        }
        if (style != 0 && style != 1) {
            const QColor color = barColor(open.y(), close.y(), preCloseY);
            KLineColourStrokes &strokes = color == m_asColor ? rising : falling;
            strokes.thinLines.append(QLineF(QPointF(open.x() - width / 2, open.y()), open));
            strokes.thinLines.append(QLineF(QPointF(close.x() + width / 2, close.y()), close));
            strokes.thinLines.append(QLineF(high, low));
            preCloseY = bar.close.y();
            continue;
        }
        // As drawCandlestick draws one bar.
        clampHollowBody(style, &high, &low, &open, close);
        const QColor color = barColor(open.y(), close.y(), preCloseY);
        KLineColourStrokes &strokes = color == m_asColor ? rising : falling;
        double closeY = close.y();
        if (closeY > open.y()) {
            const QRectF body(open.x() - width / 2, open.y(), width, closeY - open.y());
            if (style == 1)
                strokes.filledBodies.append(body);
            else
                strokes.hollowBodies.append(body.adjusted(0.5, 0.5, -0.5, -0.5));
        } else if (closeY == open.y()) {
            closeY += m_lineWidth > 2.0 ? 1.0 : thin;
            strokes.bodyLines.append(QLineF(open, QPointF(close.x(), closeY)));
        } else {
            strokes.bodyLines.append(QLineF(close, open));
        }
        const double top = std::max(open.y(), closeY);
        if (high.y() > top)
            strokes.thinLines.append(QLineF(high.x(), high.y(), high.x(), top));
        const double bottom = std::min(open.y(), closeY);
        if (bottom > low.y())
            strokes.thinLines.append(QLineF(low.x(), bottom, low.x(), low.y()));
        preCloseY = bar.close.y();
    }
    flush();
}

void kLine::drawCandlestick(QPainter &painter, qint64 style, QPointF high, QPointF low, QPointF open, QPointF close,
                            double width, double preCloseY) const
{
    clampHollowBody(style, &high, &low, &open, close);
    const QColor color = barColor(open.y(), close.y(), preCloseY);
    painter.setRenderHint(QPainter::Antialiasing, true);
    double closeY = close.y();
    if (closeY > open.y()) {
        drawRectangle(painter, QRectF(open.x() - width / 2, open.y(), width, closeY - open.y()), color, style == 1);
    } else if (closeY == open.y()) {
        closeY += m_lineWidth > 2.0 ? 1.0 : hairline(painter, 0.5);
        painter.setPen(flatPen(color, width));
        painter.drawLine(QLineF(open, QPointF(close.x(), closeY)));
    } else {
        painter.setPen(flatPen(color, width));
        painter.drawLine(QLineF(close, open));
    }
    painter.setPen(flatPen(color, hairline(painter, 0.5)));
    const double top = std::max(open.y(), closeY);
    if (high.y() > top)
        painter.drawLine(QLineF(high.x(), high.y(), high.x(), top));
    const double bottom = std::min(open.y(), closeY);
    if (bottom > low.y())
        painter.drawLine(QLineF(low.x(), bottom, low.x(), low.y()));
}

void kLine::drawBar(QPainter &painter, QPointF high, QPointF low, QPointF open, QPointF close, double width,
                    double preCloseY) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(flatPen(barColor(open.y(), close.y(), preCloseY), hairline(painter, 0.5)));
    const QLineF lines[3] = {
        QLineF(QPointF(open.x() - width / 2, open.y()), open),
        QLineF(QPointF(close.x() + width / 2, close.y()), close),
        QLineF(high, low),
    };
    painter.drawLines(lines, 3);
}

void kLine::drawRectangle(QPainter &painter, const QRectF &rect, const QColor &color, bool isFill) const
{
    if (isFill) {
        painter.fillRect(rect, color);
        return;
    }
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_backgroundColor.alpha() > 0)
        painter.fillRect(inner, m_backgroundColor);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(flatPen(color, hairline(painter, 0.5)));
    painter.drawRect(inner);
}

QRectF kLine::snappedBar(const QPainter &painter, const QRectF &rect)
{
    return BarSnapper(painter)(rect);
}

kLine::BarSnapper::BarSnapper(const QPainter &painter)
    : m_toDevice(painter.deviceTransform())
{
    // Device pixels: the painter may be scaled on a high-density screen.
    m_snaps = !m_toDevice.isRotating() && m_toDevice.m11() > 0 && m_toDevice.m22() != 0;
    if (m_snaps)
        m_fromDevice = m_toDevice.inverted();
}

QRectF kLine::BarSnapper::operator()(const QRectF &rect) const
{
    if (!m_snaps)
        return rect;
    return m_fromDevice.mapRect(QRectF(device(rect)));
}

QRect kLine::BarSnapper::device(const QRectF &rect) const
{
    const QRectF device = m_toDevice.mapRect(rect);
    double left = std::round(device.left());
    double right = std::round(device.right());
    if (right <= left)
        right = left + 1;
    double top = std::round(device.top());
    double bottom = std::round(device.bottom());
    if (bottom <= top && device.height() > 0)
        bottom = top + 1;
    return QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
}

void kLine::drawVolume(QPainter &painter, double height) const
{
    if (m_volumePoints.isEmpty())
        return;
    const QZTechIndexVOLModel model = QZPreferenceManager::sharePreferManager()
                                          ->getTechPerferenceInfoByModelKey(QStringLiteral("VOL"))
                                          .value<QZTechIndexVOLModel>();
    const QColor gridColor = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_l_kgrid_split);
    QPolygonF lines[3];
    for (QPolygonF &line : lines)
        line.reserve(m_volumePoints.size());
    const double width = m_lineWidth;
    // Bars snapped to whole pixels and filled without antialiasing: an
    // antialiased fill costs several times more, and thousands of bars
    // stand side by side at full zoom-out.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const BarSnapper snapped(painter);
    qz::QZKlinePixelBars pixels(painter, snapped.fromDevice());
    for (const kLineVolumePoint &bar : m_volumePoints) {
        const QPointF averages[3] = {bar.ma1, bar.ma2, bar.ma3};
        for (int k = 0; k < 3; ++k) {
            if (averages[k].y() != kMissingValue)
                lines[k].append(averages[k]);
        }
        drawSeparator(painter, bar.sepType, bar.bottom.x(), height, gridColor);
        if (model.haveVOL()) {
            const QRectF body(bar.top.x() - width / 2, bar.bottom.y(), width, std::abs(bar.top.y() - bar.bottom.y()));
            const QColor &color = bar.isRaise ? m_asColor : m_desColor;
            if (snapped.snaps())
                pixels.fill(snapped.device(body), color);
            else
                drawRectangle(painter, body, color, true);
        }
    }
    const bool have[3] = {model.haveMAVOL1(), model.haveMAVOL2(), model.haveMAVOL3()};
    const QColor colors[3] = {model.mavol1Color(), model.mavol2Color(), model.mavol3Color()};
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        if (!have[k])
            continue;
        painter.setPen(flatPen(colors[k], 1.0));
        strokePoints(painter, lines[k]);
    }
}

bool kLine::lineKeepsPoint(QPointF point, double height)
{
    return point.y() >= 0 && std::trunc(point.y()) <= std::trunc(height);
}

void kLine::drawLine(QPainter &painter, const QVector<QPointF> &points, bool dash, const QColor &lineColor,
                     double height) const
{
    const QColor color = lineColor.isValid() ? lineColor : m_color;
    QPolygonF kept;
    kept.reserve(points.size());
    for (const QPointF &point : points) {
        if (lineKeepsPoint(point, height))
            kept.append(point);
    }
    if (kept.size() < 2)
        return;
    QPen pen = flatPen(color, m_lineWidth);
    if (dash && m_lineWidth > 0) {
        // 8 on, 8 off in points; Qt counts dashes in pen widths.
        pen.setDashPattern({8.0 / m_lineWidth, 8.0 / m_lineWidth});
        pen.setDashOffset(0);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    if (kLineStrokeAsSegments(painter, kept))
        return;
    if (!klineBarsTogether || dash || !kLineStrokeInBands(painter, kept))
        painter.drawPolyline(kept);
}
