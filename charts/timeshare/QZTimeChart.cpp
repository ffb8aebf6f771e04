#include "charts/timeshare/QZTimeChart.h"

#include "charts/kline/kLine.h"
#include "charts/timeshare/QZChartShade.h"
#include "charts/timeshare/QZChartTagText.h"
#include "charts/timeshare/QZTimeChartSkin.h"
#include "charts/timeshare/QZTimeShareLive.h"
#include "charts/timeshare/QZTimeSharePaint.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZDevicePixels.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QFont>
#include <QRect>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

using namespace qz::timechart;

QZTimeChart::QZTimeChart(QWidget *parent) : qz::QZTimeShareOverlayView<QZTimeChart>(parent)
{
    m_dot.setShown(isVisible());
    setupTimeChartPush();
    initCrossHair();
    m_model.resize(size());
    setUp();
}

QZTimeChart::~QZTimeChart()
{
    endPulse();
    cancelPushLogic();
}

void QZTimeChart::setUp()
{
    m_model.setUp();
    setUpView();
}

void QZTimeChart::setUpView()
{
    setBackgroundColor(skinColor(qz::kTheme_kmain_bg));
    // Every paint covers an opaque background's view: nothing is filled under it first.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 backgroundColor().isValid() && backgroundColor().alpha() == 255);
    m_dot.create(this);
    startPulse();
    applyDot();
}

void QZTimeChart::setIsFullCoordinate(bool isFullCoordinate)
{
    const quint64 before = m_model.reloadGeneration();
    m_model.setIsFullCoordinate(isFullCoordinate);
    if (m_model.reloadGeneration() != before)
        afterReload();
}

void QZTimeChart::setDrawSuperimposeTags(bool draw)
{
    m_model.setDrawSuperimposeTags(draw);
    refresh();
}

void QZTimeChart::setAllowPushLogic(bool allow)
{
    m_allowPushLogic = allow;
    handlePushLogic(allow);
}

// Shown and hidden with the page it stands on, too.
void QZTimeChart::showEvent(QShowEvent *event)
{
    QZBaseView::showEvent(event);
    m_dot.setShown(true);
}

void QZTimeChart::hideEvent(QHideEvent *event)
{
    QZBaseView::hideEvent(event);
    m_dot.setShown(false);
}

void QZTimeChart::refresh()
{
    runTagPass();
    qz::QZTimeChartPaintState now = qz::QZTimeChartPaintState::of(m_model);
    const QRect area = m_shown ? qz::QZTimeChartPaintState::changedArea(*m_shown, now, size()) : rect();
    m_shown = std::move(now);
    m_shownGeneration = m_model.reloadGeneration();
    if (area.isEmpty())
        return;
    if (area == rect())
        m_baseDirty = true;
    else
        m_staleArea |= area;
    update(area);
}

namespace {

// The pixels a raster painter paints into (a window's backing store, or a
// picture the view is rendered into): their format, none for any other
// device, and their pixel ratio, which is the view's only on its screen.
struct TimeChartTarget
{
    QImage::Format format = QImage::Format_Invalid;
    qreal ratio = 1;
};

TimeChartTarget timeChartTarget(QPainter &painter, qreal viewRatio)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return {QImage::Format_Invalid, viewRatio};
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {QImage::Format_Invalid, viewRatio};
    const auto *image = static_cast<const QImage *>(device);
    return {image->format(), image->devicePixelRatio()};
}

} // namespace

void QZTimeChart::paintEvent(QPaintEvent *event)
{
    syncSize();
    QPainter painter(this);
    const QColor background = backgroundColor();
    const bool opaque = background.isValid() && background.alpha() == 255;
    // The chart is kept as a picture where cross lines follow the pointer,
    // and where it has a background of its own on a window: the pulsing dot
    // repaints the part of the chart beneath it several times a second, and
    // drawing the whole chart again for each costs more than the rest of an
    // idle screen. That picture has the format of the window's pixels, so it
    // holds exactly what painting straight onto them gives. A see-through
    // chart without cross lines, and any other device, is painted straight.
    const TimeChartTarget device = timeChartTarget(painter, devicePixelRatioF());
    const QImage::Format target = device.format;
    if (!m_crossLinesMade && !(opaque && target != QImage::Format_Invalid)) {
        m_baseDirty = true;
        m_staleArea = QRect();
        if (background.isValid())
            painter.fillRect(rect(), background);
        paintBase(painter);
        paintCrossHair(painter);
        return;
    }
    // A see-through picture keeps its alpha; an opaque one off a window is
    // laid out as a pixmap would be.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (opaque)
        format = target != QImage::Format_Invalid ? target : QImage::Format_RGB32;
    // Kept at the pixels' own ratio, so laying it on them scales nothing.
    const qreal ratio = device.ratio;
    const BaseKey key{size(), ratio,
                      QZSkinThemeManager::shareSkinManager()->skinID(),
                      skinColor(qz::kTheme_main_rise).rgba(), background.rgba(), format};
    const bool whole = m_baseDirty || !(key == m_baseKey) || m_base.isNull()
                       || m_shownGeneration != m_model.reloadGeneration();
    if (whole || !m_staleArea.isEmpty()) {
        if (whole && (m_base.size() != size() * ratio || m_base.format() != format))
            m_base = QImage(size() * ratio, format);
        m_base.setDevicePixelRatio(ratio);
        // An opaque background makes the picture opaque, so laying it on the
        // view is a plain copy.
        if (whole)
            m_base.fill(opaque ? background : QColor(Qt::transparent));
        QPainter base(&m_base);
        // Started as a painter on the view starts.
        base.setPen(QPen(palette().brush(foregroundRole()), 1));
        base.setBackground(palette().brush(backgroundRole()));
        base.setFont(font());
        base.setLayoutDirection(layoutDirection());
        const QRect area = whole ? QRect() : m_staleArea;
        if (!whole) {
            // Only the strip newer data changed, painted as the whole
            // picture would be, from its background up.
            base.setClipRect(area);
            base.setCompositionMode(QPainter::CompositionMode_Source);
            base.fillRect(area, opaque ? background : QColor(Qt::transparent));
            base.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        if (background.isValid() && !opaque)
            base.fillRect(whole ? rect() : area, background);
        paintBase(base, area);
        if (whole) {
            // The picture now shows the model as it stands.
            m_shown = qz::QZTimeChartPaintState::of(m_model);
            m_shownGeneration = m_model.reloadGeneration();
        }
        m_baseKey = key;
        m_baseDirty = false;
        m_staleArea = QRect();
        // A picture made anew for a paint of only a part (a skin switch
        // seen by the dot's repaint) must reach the rest of the view too.
        if (whole && !event->region().contains(rect()))
            update();
    }
    // Laid on in the pixels' own measure: an opaque picture is copied row by
    // row, nothing scaled or blended.
    qz::drawDevicePixels(painter, QPointF(0, 0), m_base, {}, ratio, opaque);
    paintCrossHair(painter);
}

void QZTimeChart::paintBase(QPainter &painter, const QRect &area)
{
    if (area.isEmpty())
        runTagPass();
    paintGrid(painter);
    paintData(painter, area);
    drawSuperimposeTimeChart(painter, area);
    paintTags(painter, area);
}

void QZTimeChart::paintGrid(QPainter &painter)
{
    const double height = this->height();
    const QColor line = m_colors.gridColor();
    const QColor close = skinColor(qz::kTheme_l_kline_close);
    const QColor session = skinColor(qz::kTheme_l_kmins_grid_v);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Grid lines run along the axes: filled as pixel-snapped bands, which is
    // crisper than an antialiased stroke and a fraction of its cost.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const qz::QZTimeChartModel::GridLine &grid : m_model.gridLines()) {
        QColor color = line;
        if (grid.color == qz::QZTimeChartModel::GridColor::Close)
            color = close;
        else if (grid.color == qz::QZTimeChartModel::GridColor::Session)
            color = session;
        const QLineF onView = QZFlipGeometry::toQt(grid.line, height, false);
        const double half = grid.width / 2;
        if (onView.y1() == onView.y2()) {
            const double y = std::floor(onView.y1() - half + 0.5);
            painter.fillRect(QRectF(std::min(onView.x1(), onView.x2()), y, std::abs(onView.dx()),
                                    std::max(1.0, std::round(grid.width))),
                             color);
        } else if (onView.x1() == onView.x2()) {
            const double x = std::floor(onView.x1() - half + 0.5);
            painter.fillRect(QRectF(x, std::min(onView.y1(), onView.y2()), std::max(1.0, std::round(grid.width)),
                                    std::abs(onView.dy())),
                             color);
        } else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(color, grid.width));
            painter.drawLine(onView);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    const QRectF border = m_model.volumeBorderFrame();
    if (!border.isEmpty()) {
        painter.setPen(QPen(skinColor(qz::kTheme_f_main), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QZFlipGeometry::toQt(border, height, false).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

void QZTimeChart::paintData(QPainter &painter, const QRect &area)
{
    if (!m_model.hasPoints())
        return;
    const double height = this->height();
    const QRectF priceFrame = m_model.priceFrame();
    const QRectF priceArea = QZFlipGeometry::toQt(priceFrame, height, false);
    const QPointF origin = priceFrame.topLeft(); // the area's lower-left corner, y up
    QPolygonF average = pathOnView(m_model.averagePath(), origin, height);
    QPolygonF price = pathOnView(m_model.pricePath(), origin, height, 2);
    // A push repaints a strip a few minutes wide: the lines are stroked
    // (and their joins worked out) only across it, not along the whole day.
    if (!area.isEmpty()) {
        average = stretchAcross(average, area.left(), area.right() + 1, m_model.lineWidth());
        price = stretchAcross(price, area.left(), area.right() + 1, m_model.lineWidth());
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Minutes past the day's last slot would stand over the tag column.
    // Within any clip of the pass (a refresh repaints only what changed).
    painter.setClipRect(priceArea, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(skinColor(qz::kTheme_l_vline), m_model.lineWidth()));
    painter.drawPolyline(average);

    if (!price.isEmpty()) {
        const QColor lineColor = m_colors.priceLineColor();
        const QPainterPath under =
            area.isEmpty() ? areaUnder(price, m_model.pricePath().last().x(), origin, height)
                           : areaUnderStretch(price, priceArea.bottom());
        // The line's colour over a faint fill, fading out towards the
        // area's bottom: one fill of the area under the line.
        const QColor fill = m_colors.priceFillColor();
        const QLinearGradient gradient = qz::timechart::priceShade(priceArea, lineColor, fill);
        // The price line covers the fill's upper edge, so the fill needs no
        // antialiasing of its own, which halves its cost at full screen.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(under, gradient);
        painter.setRenderHint(QPainter::Antialiasing, true);

        painter.setPen(QPen(lineColor, m_model.lineWidth()));
        painter.drawPolyline(price);
    }
    painter.restore();

    if (!m_model.needVol())
        return;
    const QRectF volumeFrame = m_model.volumeFrame();
    const double barWidth = m_model.volBarWidth();
    const QColor rise = m_colors.riseColor();
    const QColor fall = m_colors.fallColor();
    painter.save();
    painter.setClipRect(QZFlipGeometry::toQt(volumeFrame, height, false), Qt::IntersectClip);
    // Bars snapped to whole pixels: hundreds of antialiased rectangles cost
    // more than the rest of the frame. Wide bars keep a pixel of background
    // between neighbours.
    const int gap = barWidth > 1.6 ? 1 : 0;
    const int baseline = qRound(height - volumeFrame.y());
    for (const qz::QZTimeChartMinuteEntry &entry : *m_model.pointArray()) {
        if (entry.empty)
            continue;
        const double left = volumeFrame.x() + entry.volumePoint.x();
        const int x0 = qRound(left);
        const int x1 = std::max(x0 + 1, qRound(left + barWidth) - gap);
        const int top = qRound(height - volumeFrame.y() - entry.volumePoint.y());
        if (top >= baseline || (!area.isEmpty() && (x1 <= area.left() || x0 > area.right())))
            continue;
        painter.fillRect(QRect(x0, top, x1 - x0, baseline - top), entry.rise ? rise : fall);
    }
    painter.restore();
}

namespace {

// The tags' laid-out texts, shared by every time chart (painting runs on the
// main thread only).
qz::QZChartTagText &chartTagTexts()
{
    static qz::QZChartTagText texts;
    return texts;
}

} // namespace

void QZTimeChart::runTagPass()
{
    m_model.drawTag(m_colors.tagColors());
}

void QZTimeChart::paintTags(QPainter &painter, const QRect &area)
{
    const double height = this->height();
    QFont font = painter.font();
    painter.save();
    auto paintText = [&](const qz::QZPaintedText &text) {
        const QRectF frame = QZFlipGeometry::toQt(text.frame, height, false);
        // Outside a partial repaint's area nothing is drawn: the text is not
        // laid out. Its glyphs may stand a little outside its frame.
        const double reach = std::max(frame.height(), text.fontSize);
        if (!area.isEmpty() && !frame.adjusted(-reach, -reach, reach, reach).intersects(area))
            return;
        font.setPixelSize(qRound(text.fontSize));
        // A long price (an index future's five digits and three decimals)
        // would spill out of its tag column and be cut at the window's edge.
        painter.setFont(qz::QZTitleMeasure::fittedFont(font, text.text, frame.width()));
        painter.setPen(text.color);
        chartTagTexts().draw(painter, frame, text.alignment, text.text);
    };
    forEachShownText(m_model.tags().leftTagsDict(), m_model.tags().rightTagsDict(),
                     m_model.sessions().timeTipsLbl(), paintText);
    painter.restore();
}
