/*
 * Turns a pointer position into the state of the intraday cross-hair. The take methods record the
 * pointer in chart measure, and handle compares it with the enter and exit flags to say whether
 * the cross-hair begins, moves or ends. When it is to move, update clamps the recorded x, picks a
 * minute and rebuilds the parts, which stay stored for the view to place and paint. The static
 * helpers do the arithmetic from their arguments alone, so a chart with another model can use them
 * too.
 */
#include "charts/timeshare/QZTimeChartCrossHair.h"

#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZTimeChartMetrics.h"
#include "charts/timeshare/QZTimeChartModel.h"
#include "common/CommonTools.h"
#include "uikit/QZFlipGeometry.h"

#include <algorithm>
#include <cmath>

namespace qz {

using namespace timechart;

namespace {

// Catches divisions by zero in the height arithmetic. A price area exactly 36 high, for example,
// makes the divisor 0 and the quotient infinite or NaN, and a label would otherwise print that.
double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

// No end step is reported for a cross-hair that was on. The next handle call with the pointer
// inside reports begin again.
void QZTimeChartCrossHair::resetTracking()
{
    m_isMouseEnter = false;
    m_isMouseExit = true;
}

bool QZTimeChartCrossHair::takeMove(const QPointF &qtPoint, const QSizeF &viewSize)
{
    if (!QRectF(QPointF(0, 0), viewSize).adjusted(-4, -4, 4, 4).contains(qtPoint))
        return false;
    // The flip is its own inverse, so toQt also serves from Qt's measure to the chart's: in a view
    // 300 high, y 100 becomes 200, and 200 becomes 100.
    m_pressPoint = QZFlipGeometry::toQt(qtPoint, viewSize.height(), false);
    return true;
}

void QZTimeChartCrossHair::takeEnter(const QPointF &qtPoint, double viewHeight)
{
    m_pressPoint = QZFlipGeometry::toQt(qtPoint, viewHeight, false);
}

void QZTimeChartCrossHair::takeLeave(const QPointF &qtCursor, double viewHeight, const QRectF &priceFrame,
                                     const QRectF &volumeFrame)
{
    const QPointF outside = QZFlipGeometry::toQt(qtCursor, viewHeight, false);
    // The recorded point must read as outside, or the next handle call would not report the end. A
    // y of -1 lies below the view, and keeping the old x lets the closing update stay on the same
    // minute.
    m_pressPoint = isInside(priceFrame, volumeFrame, outside) ? QPointF(m_pressPoint.x(), -1.0) : outside;
}

bool QZTimeChartCrossHair::isInside(const QZTimeChartModel &model, const QPointF &point)
{
    return isInside(model.priceFrame(), model.volumeFrame(), point);
}

bool QZTimeChartCrossHair::isInside(const QRectF &priceFrame, const QRectF &volumeFrame, const QPointF &point)
{
    return holds(priceFrame, point) || holds(volumeFrame, point);
}

QZTimeChartCrossHair::Handling QZTimeChartCrossHair::handle(const QZTimeChartModel &model)
{
    return handle(isInside(model, m_pressPoint));
}

// The two flags flip together, so one is the opposite of the other. For a pointer seen inside,
// inside, outside, outside, the answers are begin with update, update, update with end, and
// nothing.
QZTimeChartCrossHair::Handling QZTimeChartCrossHair::handle(bool inside)
{
    Handling h;
    if (inside && !m_isMouseEnter) {
        m_isMouseEnter = true;
        m_isMouseExit = false;
        h.begin = true;
    }
    // On the way out the parts are placed once more, for the outside point.
    h.update = m_isMouseEnter;
    if (!inside && !m_isMouseExit) {
        m_isMouseEnter = false;
        m_isMouseExit = true;
        h.end = true;
    }
    return h;
}

// Dropping the vertical parts also keeps a later cross-hair from taking over the date text and
// tips frame of this one. The recorded pointer and the enter and exit flags stay.
void QZTimeChartCrossHair::forgetParts()
{
    m_horizontal.reset();
    m_vertical.reset();
    m_selected = false;
}

std::optional<qsizetype> QZTimeChartCrossHair::selectMinute(const QZTimeChartModel &model, double px)
{
    return selectMinute(model.pointArray(), model.priceFrame().x(), model.volBarWidth(), px);
}

std::optional<qsizetype> QZTimeChartCrossHair::selectMinute(const std::optional<QList<QZTimeChartMinuteEntry>> &points,
                                                            double left, double barWidth, double px)
{
    // An empty last entry means that no minute is selected at all, even if earlier entries hold
    // prices.
    if (!points || points->isEmpty() || points->last().empty)
        return std::nullopt;
    const double half = 0.5 * barWidth;
    auto centre = [&](const QZTimeChartMinuteEntry &e) { return e.pricePoint.x() + half + left; };
    // A pointer at or beyond the last minute selects that minute, so the part of the area still
    // without data leads to the latest value.
    if (centre(points->last()) <= px)
        return points->size() - 1;
    const double pxInt = std::trunc(px);
    for (qsizetype i = 0; i < points->size(); ++i) {
        const QZTimeChartMinuteEntry &e = (*points)[i];
        if (e.empty)
            continue;
        const double cxInt = std::trunc(centre(e));
        // Either the whole pixels agree or the pointer lies within half a bar, so bars narrower
        // than a pixel can still be hit. With left 40, a bar width of 2 and a price x of 10, the
        // centre is 51: px 50.2 and 51.9 both match, 49.9 does not. Where two minutes match, the
        // earlier one wins.
        if (cxInt == pxInt || std::abs(px - cxInt) <= half)
            return i;
    }
    return std::nullopt;
}

QZTimeChartCrossHair::Scale QZTimeChartCrossHair::scaleOf(const QZTimeShareOverlayModel &model,
                                                          double yClose)
{
    Scale scale;
    scale.priceFrame = model.priceFrame();
    scale.volumeFrame = model.volumeFrame();
    scale.maxValue = model.maxValue();
    scale.minValue = model.minValue();
    scale.yClose = yClose;
    scale.isFullCoordinate = model.isFullCoordinate();
    scale.maxVolume = model.maxVolume();
    scale.minVolume = model.minVolume();
    return scale;
}

QZTimeChartCrossHair::Horizontal QZTimeChartCrossHair::horizontalAt(const QZTimeChartModel &model,
                                                                    const QPointF &point)
{
    const QRectF pf = model.priceFrame();
    const double py = point.y();
    Horizontal h;
    h.line = QLineF(pf.x(), py, pf.x() + pf.width(), py);
    h.leftFrame = QRectF(pf.x() - model.leftMargin(), py - kLabelHeight / 2, model.leftMargin(), kLabelHeight);
    h.rightFrame = QRectF(rightOf(pf), py - kLabelHeight / 2, model.rightMargin(), kLabelHeight);

    const KLineChartEntity *entity = model.timeChartEntity();
    // Without an entity the close counts as 0, which makes the right label show dashes in the
    // price area.
    const Scale scale = scaleOf(model, entity ? double(entity->yClose().toFloat()) : 0.0);
    const ValueAt at = valueAtHeight(scale, py);
    h.value = at.value;
    h.change = at.change;
    h.inVolume = at.inVolume;

    if (model.isIndexPage())
        h.leftText = h.inVolume ? KLineCommon::changeValuePattern(h.value, 2) : QString::asprintf("%.2f", h.value);
    else
        h.leftText = h.inVolume ? KLineCommon::changeValuePattern(h.value, 3)
                                : KLineCommon::floatPriceToString(h.value, model.marketType(), model.isIndexPage());
    if (h.inVolume)
        h.rightText = h.leftText;
    else // no change against a close of 0
        h.rightText = scale.yClose == 0 ? QStringLiteral("--") : QString::asprintf("%.2f%%", h.change);
    // Without minutes and without a previous close the scale is made up:
    // the labels follow the pointer with nothing to read.
    if (!model.hasPoints() && !(scale.yClose > 0 && !scale.isFullCoordinate)) {
        // This comes after both texts are set because it overrides them. With a close of 10 and no
        // full coordinate, the texts stand even before the first minute arrives.
        h.leftText = QStringLiteral("--");
        h.rightText = QStringLiteral("--");
    }
    return h;
}

QZTimeChartCrossHair::ValueAt QZTimeChartCrossHair::valueAtHeight(const Scale &scale, double py)
{
    const QRectF &pf = scale.priceFrame;
    const QRectF &vf = scale.volumeFrame;
    const double c = scale.yClose;
    const double range = scale.maxValue - scale.minValue;
    ValueAt at;
    // With y running upwards, a height at or below the volume area's top edge reads as volume, and
    // a gap above that edge reads as price.
    at.inVolume = !(py > topOf(vf));
    if (!at.inVolume) {
        // The offset from the middle of the price area, as a share of the value range. With the
        // area's bottom at 80 and its height 236, the middle is 198 and the divisor 200. For
        // values 9 to 11 and a close of 10, y 248 gives 0.25, hence 10.5 and a change of 5%.
        const double rel = (py - (bottomOf(pf) + pf.height() / 2)) / (pf.height() - 36);
        if (range == 0)
            at.value = 0;
        else if (scale.isFullCoordinate)
            at.value = (scale.maxValue + scale.minValue) / 2 + range * rel;
        else
            at.value = c + range * rel;
        at.value = finiteOrZero(at.value);
        at.change = c == 0 ? 0.0 : finiteOrZero((at.value - c) / c * 100);
    } else {
        const double volRange = double(scale.maxVolume - scale.minVolume);
        at.value = volRange == 0 ? 0.0
                                 : finiteOrZero(double(scale.minVolume) +
                                                volRange * (py - bottomOf(vf)) / (vf.height() - 12));
    }
    return at;
}

// The index must come from selectMinute or be checked by the caller: neither the presence of the
// minutes nor the range is tested here.
QZTimeChartCrossHair::Vertical QZTimeChartCrossHair::verticalAt(const QZTimeChartModel &model, qsizetype index)
{
    const QRectF pf = model.priceFrame();
    const QRectF vf = model.volumeFrame();
    const QZTimeChartMinuteEntry &e = (*model.pointArray())[index];
    // The same sum as the centre in selectMinute. The two must stay equal, or the line would stand
    // beside the minute the pointer picked.
    const double cx = e.pricePoint.x() + 0.5 * model.volBarWidth() + pf.x();
    const double cy = e.pricePoint.y() + bottomOf(pf);
    Vertical v = verticalParts(cx, cy, pf, vf, model.bottomFrame(), model.lineWidth());
    v.index = index;
    // The average dot stays on the minute's left edge, as its line does.
    v.averageDot = QPointF(e.averagePoint.x() + pf.x() + model.lineWidth(), e.averagePoint.y() + bottomOf(pf));

    const KLineChartEntity *entity = model.timeChartEntity();
    const QList<TimeChartRecordEntity> *records = entity ? entity->recordsOf<TimeChartRecordEntity>() : nullptr;
    if (records && index < records->size()) {
        v.hasRecord = true;
        v.dateText = (*records)[index].date;
        const double h = CommonTools::isIndexType(model.stockType()) ? kIndexTipsHeight : kTipsHeight;
        // The tips box goes to the half the line is not in. In an area from 40 to 240, a line at
        // 180 puts it at 40, and a line at 100 puts it at 120.
        const double x = cx > pf.x() + pf.width() / 2 ? pf.x() : rightOf(pf) - kTipsWidth;
        v.tipsFrame = QRectF(x, topOf(pf) - h, kTipsWidth, h);
    }
    return v;
}

QZTimeChartCrossHair::Vertical QZTimeChartCrossHair::verticalParts(double cx, double cy, const QRectF &pf,
                                                                    const QRectF &vf, const QRectF &bottomFrame,
                                                                    double lineWidth)
{
    Vertical v;
    // The date label is centred on the line but held inside the price area: from 40 to 240, a line
    // at 45 gives x 40 and one at 230 gives 190. In an area narrower than the label the right edge
    // decides.
    v.dateFrame = QRectF(std::min(std::max(cx - kDateWidth / 2, pf.x()), rightOf(pf) - kDateWidth),
                         topOf(bottomFrame) - kDateHeight, kDateWidth, kDateHeight);
    v.line = QLineF(cx, bottomOf(vf), cx, topOf(pf));
    v.priceDot = QPointF(cx - 0.5 * lineWidth, cy);
    return v;
}

const QZTimeChartCrossHair::Horizontal &QZTimeChartCrossHair::update(const QZTimeChartModel &model)
{
    const QRectF pf = model.priceFrame();
    // The clamped x is stored, so a later moveBy starts from the edge and not from far outside.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    m_pressPoint.setX(std::clamp(m_pressPoint.x(), pf.x(), std::max(pf.x(), rightOf(pf))));
    const std::optional<qsizetype> index = selectMinute(model, m_pressPoint.x());
    m_selected = index.has_value();
    if (index) {
        Vertical v = verticalAt(model, *index);
        if (!v.hasRecord && m_vertical) {
            // The date label and the tips box stay with the last record.
            v.dateText = m_vertical->dateText;
            v.tipsFrame = m_vertical->tipsFrame;
            v.hasRecord = false;
        }
        m_vertical = v;
    }
    // Rebuilt even when no minute was selected, since the height alone decides it. The returned
    // reference holds until forgetParts, and the next update overwrites what it refers to.
    m_horizontal = horizontalAt(model, m_pressPoint);
    return *m_horizontal;
}

} // namespace qz
