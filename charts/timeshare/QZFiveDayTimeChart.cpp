/*
 * Paints the five-day chart from geometry the model has already worked out, and passes settings
 * and data sets on to that model. The model measures y upwards from the bottom, so the layers here
 * turn frames and points over into Qt's downward y with the view height before drawing. One paint
 * pass runs through grid, volume bars, price area and line, superimposed lines, average line, tags
 * and cross-hair, and what comes later covers what came before.
 */
#include "charts/timeshare/QZFiveDayTimeChart.h"

#include "charts/timeshare/QZTimeShareLive.h"

#include "charts/timeshare/QZChartShade.h"
#include "charts/timeshare/QZTimeChartSkin.h"
#include "charts/timeshare/QZTimeChartSuperimpose.h"
#include "charts/timeshare/QZTimeSharePaint.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

using namespace qz::timechart;

namespace {

// Unscaled, a cosmetic pen draws the same line without the stroker.
QPen linePen(const QColor &color, double width, const QPainter &painter)
{
    QPen pen(color, width);
    // The mirrored superimposed pass scales by -1, and a high-DPI device scales too; both go
    // beyond a translation, so there the pen stays non-cosmetic and its width follows the scale.
    pen.setCosmetic(painter.deviceTransform().type() <= QTransform::TxTranslate);
    return pen;
}

} // namespace

QZFiveDayTimeChart::QZFiveDayTimeChart(QWidget *parent)
    : qz::QZTimeShareOverlayView<QZFiveDayTimeChart>(parent)
{
    initCrossHair();
    setupFiveDayChartPush();
    // The model needs the view's size before setUp() reloads it, because slot widths and
    // coordinates are all derived from the laid-out frames.
    m_model.resize(size());
    setUp();
}

QZFiveDayTimeChart::~QZFiveDayTimeChart()
{
    // Called in the body, while m_live, the model and the other members still exist; they are
    // destroyed as soon as it ends.
    cancelPushLogic();
}

void QZFiveDayTimeChart::setUp()
{
    m_model.setUp();
    setBackgroundColor(skinColor(qz::kTheme_kmain_bg));
    update();
}

void QZFiveDayTimeChart::setIsFullCoordinate(bool isFullCoordinate)
{
    // The model returns false for an unchanged value and has then recomputed nothing, so no
    // repaint is asked for.
    if (m_model.setIsFullCoordinate(isFullCoordinate))
        update();
}

void QZFiveDayTimeChart::setDrawSuperimposeTags(bool draw)
{
    m_model.setDrawSuperimposeTags(draw);
    update();
}

QColor QZFiveDayTimeChart::priceLineColor() const
{
    return m_colors.priceLineColor();
}

void QZFiveDayTimeChart::resized()
{
    setBackgroundColor(skinColor(qz::kTheme_kmain_bg));
    update();
}

void QZFiveDayTimeChart::paintEvent(QPaintEvent *event)
{
    (void)event;
    syncSize();
    QPainter painter(this);
    // The background follows the skin at every pass.
    const QColor background = skinColor(qz::kTheme_kmain_bg);
    if (background.isValid())
        painter.fillRect(rect(), background);
    drawCoordinateSystemLayer(painter);
    drawTimeChartLayer(painter);
    drawSuperimposeTimeChart(painter);
    drawAveragePriceLayer(painter);
    drawTag(painter);
    paintCrossHair(painter);
}

void QZFiveDayTimeChart::drawCoordinateSystemLayer(QPainter &painter)
{
    const double height = this->height();
    const QColor line = m_colors.gridColor();
    painter.save();
    // Axis-parallel lines filled as pixel-snapped bands: crisp and cheap.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Takes a line in the model's measure and fills a band one unit thick. Equal y values mean a
    // horizontal line, anything else is treated as vertical. The floor picks the whole row or
    // column: a horizontal line at a flipped y of 57.6 fills the row from 57 to 58.
    auto band = [&](const QLineF &l) {
        const QLineF v = QZFlipGeometry::toQt(l, height, false);
        if (v.y1() == v.y2())
            painter.fillRect(QRectF(std::min(v.x1(), v.x2()), std::floor(v.y1()), std::abs(v.dx()), 1.0),
                             line);
        else
            painter.fillRect(QRectF(std::floor(v.x1()), std::min(v.y1(), v.y2()), 1.0, std::abs(v.dy())),
                             line);
    };
    for (const QLineF &l : m_model.borderLines())
        band(l);
    for (const QLineF &l : m_model.gridLines())
        band(l);
    const QRectF border = m_model.volumeBorderFrame();
    // The frame is empty when the chart shows no volume. Otherwise it is 1 high, so the inset of
    // 0.5 at top and bottom leaves a rectangle without height, and the pen draws it as a single
    // line.
    if (!border.isEmpty()) {
        painter.setPen(QPen(skinColor(qz::kTheme_f_main), m_model.lineWidth()));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QZFlipGeometry::toQt(border, height, false).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

void QZFiveDayTimeChart::drawTimeChartLayer(QPainter &painter)
{
    if (!m_model.hasPoints())
        return;
    const double height = this->height();
    const QRectF pf = m_model.priceFrame();
    const QRectF priceArea = QZFlipGeometry::toQt(pf, height, false);
    const QPointF origin(pf.x(), pf.y());

    // Volume bars first: they lie under every line.
    if (m_model.needVol()) {
        const QColor rise = m_colors.riseColor();
        const QColor fall = m_colors.fallColor();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Wide bars get their two edges stroked 0.01 wide in the background
        // colour: thin bands, filled in one call.
        const bool edges = m_model.barsHaveEdges();
        constexpr double kEdge = 0.01;
        QList<QRectF> edgeBands;
        if (edges)
            edgeBands.reserve(qsizetype(m_model.bars().size()) * 2);
        for (const qz::QZFiveDayTimeChartModel::Bar &bar : m_model.bars()) {
            if (bar.rect.height() <= 0)
                continue;
            const QRectF r = QZFlipGeometry::toQt(bar.rect, height, false);
            // QRect's second corner is inclusive, hence the -1 on both coordinates. The max keeps
            // narrow bars at least one pixel wide: edges at 10.2 and 10.4 both round to 10, and
            // max(11, 10) - 1 = 10 leaves column 10 filled.
            const QRect snapped(QPoint(qRound(r.left()), qRound(r.top())),
                                QPoint(std::max(qRound(r.left()) + 1, qRound(r.right())) - 1, qRound(r.bottom()) - 1));
            painter.fillRect(snapped, bar.rise ? rise : fall);
            if (edges) {
                edgeBands.push_back(QRectF(r.left() - kEdge / 2, r.top(), kEdge, r.height()));
                edgeBands.push_back(QRectF(r.right() - kEdge / 2, r.top(), kEdge, r.height()));
            }
        }
        if (!edgeBands.isEmpty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(skinColor(qz::kTheme_kmain_bg));
            painter.drawRects(edgeBands.constData(), int(edgeBands.size()));
        }
        painter.restore();
    }

    const QPolygonF price = pathOnView(m_model.pricePath(), origin, height);
    // hasPoints() also counts days made of empty records only, and those add nothing to the path,
    // so it can still be empty here.
    if (price.isEmpty())
        return;
    const QColor lineColor = priceLineColor();
    const QColor fill = m_colors.priceFillColor();

    QPainterPath area;
    // Each run becomes its own closed subpath. One polygon over the whole path would also tint the
    // gap after a day that closed early.
    for (const auto &[first, end] : m_model.pathRuns()) {
        area.addPolygon(pathOnView(m_model.areaPath(first, end), origin, height));
        area.closeSubpath();
    }

    painter.save();
    painter.setClipRect(priceArea);
    // The faint fill with the line's colour over it, fading towards the
    // bottom at the fill's opacity: one gradient fill of the area. The line
    // covers its upper edge, so the fill needs no antialiasing.
    const QLinearGradient tint = priceShade(priceArea, lineColor, fill, fill.alphaF());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(area, tint);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(linePen(lineColor, m_model.lineWidth(), painter));
    painter.setBrush(Qt::NoBrush);
    drawRuns(painter, price);
    painter.restore();
}

void QZFiveDayTimeChart::drawRuns(QPainter &painter, const QPolygonF &line) const
{
    // Runs are index ranges, end exclusive, into the model's price path. The average path is
    // filled point for point beside it, so the same runs fit both. The size check keeps a run from
    // reading past a shorter line.
    for (const auto &[first, end] : m_model.pathRuns())
        if (end <= line.size())
            painter.drawPolyline(line.constData() + first, int(end - first));
}

void QZFiveDayTimeChart::drawSuperimposeTimeChart(QPainter &painter)
{
    const std::vector<qz::QZFiveDayTimeChartModel::SuperimposeLine> lines = m_model.superimposeLines();
    if (lines.empty())
        return;
    const double height = this->height();
    const QRectF pf = m_model.priceFrame();
    const QPointF origin(pf.x(), pf.y());
    const QColor mainColor = priceLineColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(QZFlipGeometry::toQt(pf, height, false));
    painter.setBrush(Qt::NoBrush);
    // Translate and scale together map y to 2 * mid - y. With a view 300 high and a price box from
    // 100 to 200, mid is 150 and a point at 120 lands on 180. The clip is set before this, so it
    // stays in view coordinates.
    if (m_model.mirrorsSuperimposed()) {
        // Upside down about the price box's middle line.
        const double mid = height - (pf.y() + pf.height() / 2);
        painter.translate(0, 2 * mid);
        painter.scale(1, -1);
    }
    for (const qz::QZFiveDayTimeChartModel::SuperimposeLine &line : lines) {
        // The index is the security's place in the superimposed list, not in the drawn lines, so a
        // security keeps its colour when one before it has no points and is skipped.
        painter.setPen(linePen(qz::QZTimeChartSuperimpose::priceLineColorForIndex(line.index + 1, mainColor),
                               m_model.lineWidth(), painter));
        for (const QList<QPointF> &segment : line.segments) {
            QPolygonF poly;
            poly.reserve(segment.size());
            for (const QPointF &p : segment)
                poly << QZFlipGeometry::toQt(p + origin, height, false);
            painter.drawPolyline(poly);
        }
    }
    painter.restore();
}

void QZFiveDayTimeChart::drawAveragePriceLayer(QPainter &painter)
{
    if (m_model.averagePath().isEmpty())
        return;
    const double height = this->height();
    const QRectF pf = m_model.priceFrame();
    const QPointF origin(pf.x(), pf.y());
    const QPolygonF average = pathOnView(m_model.averagePath(), origin, height);
    painter.save();
    painter.setClipRect(QZFlipGeometry::toQt(pf, height, false));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(linePen(skinColor(qz::kTheme_l_vline), m_model.lineWidth(), painter));
    painter.setBrush(Qt::NoBrush);
    drawRuns(painter, average);
    painter.restore();
}

void QZFiveDayTimeChart::drawTag(QPainter &painter)
{
    // The tags are refreshed inside the paint pass, before any text is drawn, so their prices,
    // dates and colours match the model state and skin of this very pass.
    m_model.drawTag(m_colors.tagColors());

    const double height = this->height();
    QFont font = painter.font();
    painter.save();
    auto paintText = [&](const qz::QZPaintedText &text) {
        // One font object serves all the texts, so the size has to be set anew for each. The
        // fitted copy goes to the painter only, and one long price does not shrink the texts after
        // it.
        font.setPixelSize(qRound(text.fontSize));
        const QRectF frame = QZFlipGeometry::toQt(text.frame, height, false);
        // A long price would spill out of its column.
        painter.setFont(qz::QZTitleMeasure::fittedFont(font, text.text, frame.width()));
        painter.setPen(text.color);
        painter.drawText(frame, int(text.alignment), text.text);
    };
    forEachShownText(m_model.tags().leftTagsDict(), m_model.tags().rightTagsDict(),
                     m_model.timeTipsLbl(), paintText);
    painter.restore();
}
