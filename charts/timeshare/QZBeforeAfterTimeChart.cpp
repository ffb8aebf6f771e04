/*
 * Paints the minute chart from figures its model has computed and places the cross-hair labels
 * over it. Set-up and resizing end in afterReload(), which tells the host the price range and asks
 * for a repaint; paintEvent() then draws the grid, volume bars, price line, tags and cross-hair in
 * that order. The model counts y upward, so positions are flipped to Qt's downward y here. The
 * cross-hair's labels are child widgets while its lines are painted, and the model's reload
 * generation tells when they have to be placed again.
 */
#include "charts/timeshare/QZBeforeAfterTimeChart.h"

#include "charts/timeshare/QZChartShade.h"
#include "charts/timeshare/QZTimeChartCrossParts.h"
#include "charts/timeshare/QZTimeSharePaint.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace qz::timechart;

namespace {

QColor prepostColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZBeforeAfterTimeChart::QZBeforeAfterTimeChart(QWidget *parent)
    : qz::QZTimeShareView<QZBeforeAfterTimeChart>(parent)
{
    // Moves arrive without a button held.
    setMouseTracking(true);
    // The model needs the size first, since setUp() lays out its frames from it.
    m_model.resize(size());
    setUp();
}

QZBeforeAfterTimeChart::~QZBeforeAfterTimeChart()
{
    // The pulse ends here because m_dot, a member of this class, is already destroyed when the
    // base class's destructor runs.
    endPulse();
}

void QZBeforeAfterTimeChart::setUp()
{
    m_model.setUp();
    setUpView();
    afterReload();
}

// Runs at construction and again from resized(), so the background colour is read afresh from the
// skin each time.
void QZBeforeAfterTimeChart::setUpView()
{
    setBackgroundColor(prepostColor(qz::kTheme_kmain_bg));
    m_dot.create(this);
    startPulse();
}

void QZBeforeAfterTimeChart::afterReload()
{
    // The constructor comes through here before a host can have set the delegate.
    if (m_delegate)
        m_delegate->timeChart(this, m_model.maxValue(), m_model.minValue());
    applyDot();
    update();
}

void QZBeforeAfterTimeChart::paintEvent(QPaintEvent *event)
{
    (void)event;
    syncSize();
    QPainter painter(this);
    if (backgroundColor().isValid())
        painter.fillRect(rect(), backgroundColor());
    paintGrid(painter);
    // paintChart() dereferences the point array and takes the last price point, so it needs at
    // least one minute. The grid and the tags are drawn without data too.
    if (m_model.hasPoints())
        paintChart(painter);
    paintTags(painter);
    applyDot();
    paintCrossHair(painter);
}

void QZBeforeAfterTimeChart::paintGrid(QPainter &painter)
{
    const double height = this->height();
    const QColor split = prepostColor(qz::kTheme_l_kgrid_split);
    const QLineF top = QZFlipGeometry::toQt(m_model.topGridLine(), height, false);
    // The line is filled as a rectangle one pixel high from a floored y instead of being stroked,
    // which keeps it on a single row: a y of 40.6 fills row 40.
    painter.fillRect(QRectF(top.x1(), std::floor(top.y1()), top.dx(), 1.0), split);
    const QRectF separator = m_model.separatorFrame();
    if (!separator.isEmpty())
        painter.fillRect(QZFlipGeometry::toQt(separator, height, false), split);
}

void QZBeforeAfterTimeChart::paintChart(QPainter &painter)
{
    const double height = this->height();
    const QRectF priceFrame = m_model.priceFrame();
    const QRectF priceArea = QZFlipGeometry::toQt(priceFrame, height, false);
    const QPointF origin = priceFrame.topLeft(); // the area's lower-left corner, y up
    auto toView = [&](const QPointF &p) { return QZFlipGeometry::toQt(p + origin, height, false); };

    // Volume bars first, one pixel wide on their minute, straight into the picture.
    if (m_model.needVol()) {
        const QRectF volumeFrame = m_model.volumeFrame();
        const QColor rise = prepostColor(qz::kTheme_main_rise);
        const QColor fall = prepostColor(qz::kTheme_main_fall);
        // The bottom of the volume area in Qt's downward y. With a height of 200 and
        // volumeFrame.y() at 16 the baseline is 184, and a bar 10 high fills 174 to 184.
        const double baseline = height - volumeFrame.y();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const qz::QZTimeChartMinuteEntry &entry : *m_model.pointArray()) {
            // A bar below half a pixel rounds to 0 and is left out, as is a minute without volume.
            const double barHeight = std::round(entry.volumePoint.y());
            if (barHeight <= 0)
                continue;
            const double x = std::floor(volumeFrame.x() + entry.volumePoint.x());
            painter.fillRect(QRectF(x, baseline - barHeight, 1.0, barHeight), entry.rise ? rise : fall);
        }
        painter.restore();
    }

    painter.save();
    // The highest and lowest values can lie exactly on the frame's edges, where a tight clip would
    // cut the stroke in half, hence one pixel of slack above and below.
    painter.setClipRect(priceArea.adjusted(0, -1, 0, 1));
    if (const std::optional<double> closeY = m_model.closeLineY()) {
        QPen dash(prepostColor(qz::kTheme_l_kline_close), m_model.lineWidth());
        // Qt counts dash lengths in pen widths, so dividing by the width keeps 2 pixels on and 2
        // off at any line width.
        dash.setDashPattern({2.0 / m_model.lineWidth(), 2.0 / m_model.lineWidth()});
        dash.setCapStyle(Qt::FlatCap);
        painter.setPen(dash);
        // Floor plus a half puts the line on the middle of a pixel row: 40.7 becomes 40.5.
        const double y = std::floor(toView(QPointF(0, *closeY)).y()) + 0.5;
        painter.drawLine(QPointF(priceArea.left(), y), QPointF(priceArea.right(), y));
    }

    const QPolygonF price = qz::timechart::pathOnView(m_model.pricePath(), origin, height, 2);
    const QColor lineColor = prepostColor(qz::kTheme_l_curline);
    const QPainterPath area =
        qz::timechart::areaUnder(price, m_model.pricePath().last().x(), origin, height);
    const QColor fill = qz::timechart::fadedSkinColor(qz::kTheme_l_curline, 0.1);
    // The shade is filled before the line is stroked, so the line stays on top of it.
    painter.fillPath(area, qz::timechart::priceShade(priceArea, lineColor, fill));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(lineColor, m_model.lineWidth()));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(price);
    painter.restore();
}

void QZBeforeAfterTimeChart::paintTags(QPainter &painter)
{
    qz::QZTimeChartTags::Colors colors;
    colors.textColor = prepostColor(qz::kTheme_t_ksidebar_value);
    colors.increaseColor = prepostColor(qz::kTheme_main_rise);
    colors.decreaseColor = prepostColor(qz::kTheme_main_fall);
    // Has to run before the texts are walked below. It renews the tags' texts and colours at each
    // paint, so a changed skin shows with the next repaint.
    m_model.drawTag(colors);

    const double height = this->height();
    painter.save();
    painter.setFont(chartTextFont(this));
    qz::timechart::forEachShownText(m_model.leftTagsDict(), m_model.rightTagsDict(),
                                    m_model.timeTipsLbl(), [&](const qz::QZPaintedText &text) {
                                        painter.setPen(text.color);
                                        painter.drawText(
                                            QZFlipGeometry::toQt(text.frame, height, false),
                                            int(text.alignment), text.text);
                                    });
    painter.restore();
}

// ---- Cross-hair ---------------------------------------------------------------

void QZBeforeAfterTimeChart::mousePressEvent(QMouseEvent *event)
{
    QZBaseView::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
}

void QZBeforeAfterTimeChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    QZBaseView::mouseDoubleClickEvent(event);
    setFocus(Qt::MouseFocusReason);
    m_showCrossLineFlag = !m_showCrossLineFlag;
    updateTipsLine(m_showCrossLineFlag);
}

// Makes whichever of the three labels is still missing and then places them, so a second call
// reuses the existing ones. Setting m_crossLinesMade is also what lets paintCrossHair() draw the
// lines.
void QZBeforeAfterTimeChart::initLongPressTips()
{
    auto makeLabel = [this](const char *name) {
        return makeCrossLabel(this, QString::fromLatin1(name));
    };
    if (!m_moveLineHorizonRLab)
        m_moveLineHorizonRLab = makeLabel("moveLineHorizonRLab");
    if (!m_moveLineHorizonLLab)
        m_moveLineHorizonLLab = makeLabel("moveLineHorizonLLab");
    if (!m_movelineDateLab)
        m_movelineDateLab = makeLabel("movelineDateLab");
    m_crossLinesMade = true;
    for (QZLabel *label : {m_moveLineHorizonRLab, m_moveLineHorizonLLab, m_movelineDateLab}) {
        label->raise();
        label->show();
    }
    updateLongPressTips();
}

// Moves the cross-hair to the current press point. The model clamps the point's x to the price
// frame and works out the texts and frames; the clamped point is stored back so that the next use
// starts from it.
void QZBeforeAfterTimeChart::updateLongPressTips()
{
    // Noting the generation marks the parts as current. paintCrossHair() would otherwise place
    // them again at each repaint, and each placing asks for another repaint.
    m_crossGeneration = m_model.reloadGeneration();
    QPointF point = m_crossHair.pressPoint();
    const qz::QZBeforeAfterTimeChartModel::Horizontal &h = m_model.updateCrossHair(&point);
    m_crossHair.setPressPoint(point);
    if (m_moveLineHorizonLLab) {
        QZFlipGeometry::setFrame(m_moveLineHorizonLLab, h.leftFrame, false);
        m_moveLineHorizonLLab->setText(h.leftText);
        m_moveLineHorizonLLab->raise();
    }
    if (m_moveLineHorizonRLab) {
        QZFlipGeometry::setFrame(m_moveLineHorizonRLab, h.rightFrame, false);
        m_moveLineHorizonRLab->setText(h.rightText);
        // A volume has no change against the previous close, so the right label is hidden in the
        // volume area.
        m_moveLineHorizonRLab->setVisible(!h.inVolume);
        m_moveLineHorizonRLab->raise();
    }
    if (m_model.crossSelected()) {
        const qz::QZBeforeAfterTimeChartModel::Vertical &v = *m_model.crossVertical();
        if (m_movelineDateLab) {
            QZFlipGeometry::setFrame(m_movelineDateLab, v.dateFrame, false);
            m_movelineDateLab->raise();
        }
        // The model sets hasRecord only when it has an entity and the index lies inside its minute
        // list. Otherwise the date label keeps its text and the host is told nothing.
        if (v.hasRecord) {
            const KLineChartEntity *entity = m_model.timeChartEntity();
            const TimeChartRecordEntity &record = entity->recordsOf<TimeChartRecordEntity>()->at(v.index);
            if (m_movelineDateLab)
                m_movelineDateLab->setText(v.dateText);
            if (m_delegate)
                m_delegate->timeChart(this, record, entity->yClose());
        }
    }
    update();
}

// The flag and the model's cross-hair are cleared together with the labels: the flag stops
// paintCrossHair(), and the repaint wipes the lines from the picture.
void QZBeforeAfterTimeChart::removeLongPressTips()
{
    deleteParts(m_moveLineHorizonLLab, m_moveLineHorizonRLab, m_movelineDateLab);
    m_crossLinesMade = false;
    m_model.forgetCrossHair();
    update();
}

void QZBeforeAfterTimeChart::paintCrossHair(QPainter &painter)
{
    // New data under a following cross-hair: place its parts again.
    if (m_crossLinesMade && m_crossHair.isMouseEnter() && m_crossGeneration != m_model.reloadGeneration())
        updateLongPressTips();
    if (!m_crossLinesMade)
        return;
    CrossLines lines = crossLinesOf(m_model.crossHorizontal(), m_model.crossVertical(),
                                    prepostColor(qz::kTheme_l_curline));
    // No average line, no average dot.
    lines.averageDot.reset();
    paintCrossLines(painter, lines, height(), m_model.lineWidth());
}
