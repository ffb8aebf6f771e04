/*
 * Computes the K-line cross-hair's hit tests, frames and texts from the chart model without
 * changing it. Nothing is cached here, so an answer holds only until the model scrolls, zooms or
 * gets new data. hidesAt builds on trackingRect, the two line methods on lineFrame, and
 * editBarFrame on tipsFrame, so a change to one of these shifts its dependants too. Key steps are
 * only proposals: the caller applies the scroll and the new x.
 */
#include "charts/kline/QZKlineCrossHair.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/kline/QZKlineChartModel.h"
#include "common/CommonTools.h"

#include <algorithm>
#include <cmath>

namespace qz {

QRectF QZKlineCrossHair::trackingRect() const
{
    // With y up the strip lies at the low end: y rises and the height shrinks by the same 20,
    // which leaves the top edge where it was.
    const QRectF visible = m_model.visibleRect();
    return {visible.x(), visible.y() + kDateStripHeight, visible.width(), visible.height() - kDateStripHeight};
}

QZKlineCrossHair::Hit QZKlineCrossHair::barAtPoint(QPointF point) const
{
    const QList<QZKlinePoint> &points = m_model.pointArray();
    if (points.isEmpty())
        return {};
    const double left = m_model.priceFrame().x();
    const double width = m_model.kLineWidth();
    // Both sides are truncated to whole units, so a bar thinner than one unit can still be hit
    // through equality when the distance test fails.
    const qint64 px = qint64(point.x());
    const bool firstWins = m_model.supportInfoMines();
    Hit hit;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const qint64 bx = qint64(left + points[i].close.x());
        // Reach is a full bar width to either side, so neighbours overlap and the nearest need not
        // win. With width 6 and centres 103 and 111, a point at 106 reaches both (3 and 5 away):
        // info mines give 103, otherwise the loop runs on to 111.
        if (bx != px && !(std::abs(point.x() - double(bx)) < width))
            continue;
        hit.entry = i;
        hit.selected = true;
        if (firstWins)
            break;
    }
    if (!hit.selected)
        hit.entry = points.size() - 1;
    return hit;
}

QList<QRectF> QZKlineCrossHair::paneTopBars() const
{
    QList<QRectF> bars;
    const qsizetype count = m_model.subPaneCount();
    const double height = m_model.volumeBoxHeight();
    if (!m_model.showsVolumeBox() || height <= 0)
        return bars;
    // A market K-line gets bars of height 0. QRectF::contains is false for those, so they hide
    // nothing.
    const double topBar = m_model.isMarketKline() ? 0.0 : kPaneTopBarHeight;
    const QRectF box = m_model.volumeFrame();
    for (qsizetype i = 0; i < count; ++i) {
        // Upper edge of pane i, counted from the bottom: with height 80, pane 0 spans 20 to 100
        // and its bar 78 to 100. paneIndexAt numbers the other way, 0 being the top pane.
        const double top = kDateStripHeight + double(i + 1) * height;
        bars.append(QRectF(box.x(), top - topBar, box.width(), topBar));
    }
    return bars;
}

qsizetype QZKlineCrossHair::paneIndexAt(QPointF point) const
{
    const double height = m_model.volumeBoxHeight();
    const qsizetype count = m_model.subPaneCount();
    if (count == 0 || height == 0 || point.y() < kDateStripHeight)
        return -1;
    // Counted up from the date strip; the first pane is the top one.
    const auto fromBottom = qsizetype((point.y() - kDateStripHeight) / height);
    // With three panes of height 80, y 190 gives 170 / 80 = 2, so index 0; y 50 gives 0, so index
    // 2. Above the last pane the result is -1.
    return fromBottom < count ? count - 1 - fromBottom : -1;
}

bool QZKlineCrossHair::hidesAt(QPointF point, const QList<QRectF> &topBars) const
{
    for (const QRectF &bar : topBars)
        if (bar.contains(point))
            return true;
    return !trackingRect().contains(point);
}

QRectF QZKlineCrossHair::lineFrame() const
{
    const QRectF price = m_model.priceFrame();
    const double bottom = m_model.volumeFrame().y();
    // Runs from the bottom of the volume frame to the top of the price pane.
    return {price.x(), bottom, price.width(), price.y() + price.height() - bottom};
}

QVector<QPointF> QZKlineCrossHair::verticalLinePoints(QPointF point) const
{
    const QRectF frame = lineFrame();
    const double x = point.x() - frame.x();
    return {QPointF(x, 0), QPointF(x, frame.height())};
}

QVector<QPointF> QZKlineCrossHair::horizontalLinePoints(QPointF point) const
{
    const QRectF frame = lineFrame();
    // A NaN y counts as document y 0, which in this frame is -frame.y().
    const double y = std::isnan(point.y()) ? -frame.y() : point.y() - frame.y();
    return {QPointF(0, y), QPointF(m_model.priceFrame().width(), y)};
}

QRectF QZKlineCrossHair::tipsFrame(double x) const
{
    const QRectF price = m_model.priceFrame();
    const double h = CommonTools::isIndexType(m_model.kLineEntity().stockType) ? 144.0 : 182.0;
    // In a pane from 0 to 800, x 500 puts the box at 2 and x 300 puts it at 668. The exact centre
    // counts as the left half.
    const double boxX =
        x > price.center().x() ? price.x() + kTipsInset : price.x() + price.width() - kTipsWidth - kTipsInset;
    return {boxX, price.y() + price.height() - h - kTipsInset, kTipsWidth, h};
}

QRectF QZKlineCrossHair::editBarFrame(QSizeF size) const
{
    const QRectF price = m_model.priceFrame();
    const double top = price.y() + price.height();
    const double slot = kTipsWidth + 2 * kTipsInset;
    constexpr double kGap = 6.0;
    // Room for a tips slot of 134 on both sides, the bar and two gaps: a bar 200 wide needs a pane
    // of at least 480.
    if (price.width() >= 2 * slot + size.width() + 2 * kGap)
        return {price.x() + (price.width() - size.width()) / 2, top - kGap - size.height(),
                size.width(), size.height()};
    // Only the y is used, and it does not depend on the x passed in.
    const double below = tipsFrame(price.x()).y() - kGap;
    return {std::max(price.x(), price.x() + price.width() - slot - size.width()),
            below - size.height(), size.width(), size.height()};
}

QRectF QZKlineCrossHair::dateLabelFrame(double x, double width) const
{
    const QRectF price = m_model.priceFrame();
    const double w = std::max(width, kDateLabelWidth);
    double x0 = std::max(x - w / 2, price.x());
    // The right limit is applied last, so in a pane narrower than the label the label sticks out
    // on the left. In a pane from 0 to 800 with width 90, x 20 gives 0 and x 790 gives 710.
    x0 = std::min(x0, price.x() + price.width() - w);
    const QRectF strip = m_model.bottomFrame();
    return {x0, strip.y() + strip.height() - kLabelHeight, w, kLabelHeight};
}

QRectF QZKlineCrossHair::valueTagFrame(double y) const
{
    if (std::isnan(y))
        y = 0;
    const QRectF price = m_model.priceFrame();
    // The tag fills the margin it stands in: the left one from 20 upwards, otherwise the right
    // one.
    if (m_model.leftMargin() >= 20)
        return {price.x() - m_model.leftMargin(), y - kLabelHeight / 2, m_model.leftMargin(), kLabelHeight};
    return {price.x() + price.width(), y - kLabelHeight / 2, m_model.rightMargin(), kLabelHeight};
}

std::optional<QString> QZKlineCrossHair::priceTagText(QPointF point) const
{
    const QRectF price = m_model.priceFrame();
    const double y = std::isnan(point.y()) ? 0.0 : point.y();
    // The top edge still belongs to the pane, the bottom edge does not.
    if (y > price.y() + price.height() || y <= price.y())
        return std::nullopt;
    const double ly = y - price.y();
    // minValue lies 24 above the pane's bottom and maxValue 28 below its top; heights beyond them
    // extrapolate. This must match how the bars are scaled, or the tag disagrees with them.
    const double area = price.height() - 28 - 24;
    const double maxValue = m_model.maxValue();
    const double minValue = m_model.minValue();
    const qint64 market = m_model.marketType();
    const bool isIndex = m_model.isIndexPage();
    if (m_model.coordsType() != 0) {
        // Linear in the logarithm: with 10 to 20 over an area of 200, ly 124 is halfway and gives
        // about 14.14, where the linear scale gives 15.
        const double v =
            std::exp(std::log(minValue) + (ly - 24) / (area / (std::log(maxValue) - std::log(minValue))));
        if (m_model.scaleTagsType() == 2) {
            const double c = m_model.firstVisibleRecordYClose();
            // No change against a base of 0.
            if (c == 0)
                return QStringLiteral("--");
            double pct = (v - c) / c * 100.0;
            // The sign follows the shown value: a pointer on the base close
            // reads 0.00 without a sign, whatever the rounding of the log.
            pct = std::isfinite(pct) ? std::round(pct * 100.0) / 100.0 : 0.0;
            // Rounding a tiny loss yields -0.0, which compares equal to 0; assigning plain 0 drops
            // its sign bit.
            if (pct == 0)
                pct = 0;
            const QString text = KLineValueText::fixed(pct, 2) + QLatin1Char('%');
            return pct > 0 ? QLatin1Char('+') + text : text;
        }
        return KLineCommon::floatPriceToString(v, market, isIndex);
    }
    double v = minValue + (maxValue - minValue) * (ly - 24) / area;
    // A pane without area divides by zero; the tag then shows the price 0.
    if (!std::isfinite(v))
        v = 0;
    return KLineCommon::floatPriceToString(v, market, isIndex);
}

QZKlineCrossHair::KeyStep QZKlineCrossHair::leftKeyStep(double x) const
{
    const double slot = m_model.kLineWidth() + m_model.kLinePadding();
    KeyStep step;
    step.x = x - slot;
    if (step.x < m_model.priceFrame().x()) {
        // A whole slot must be left to scroll: with slot 8 and offset 5 the step is refused, and x
        // is to be ignored because moves stays false.
        const double offset = m_model.contentOffset().x() - slot;
        // At the left end of the data nothing happens at all.
        if (offset < 0)
            return step;
        step.scrollTo = offset;
    }
    step.moves = true;
    return step;
}

QZKlineCrossHair::KeyStep QZKlineCrossHair::rightKeyStep(double x) const
{
    const double slot = m_model.kLineWidth() + m_model.kLinePadding();
    const QRectF price = m_model.priceFrame();
    KeyStep step;
    step.x = x + slot;
    // scrollTo and moves are decided separately, so a step may carry a scroll while moves is
    // false.
    if (step.x > price.x() + price.width())
        step.scrollTo = m_model.contentOffset().x() + slot;
    // One slot past the right edge of the last bar, no further.
    step.moves = step.x < m_model.lastPointX() + m_model.kLinePadding() + m_model.kLineWidth();
    return step;
}

} // namespace qz
