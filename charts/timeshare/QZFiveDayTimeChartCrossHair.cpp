/*
 * Works out where the five-day cross-hair's parts go and what its labels say, without touching a
 * widget. update() takes the stored pointer, clamps it into the price box, looks up the minute
 * entry near its x, and derives the vertical parts from that entry and the horizontal parts from
 * the pointer's height. The results stay stored for the view until the next update() or
 * forgetParts(). Coordinates are in the chart's own measure with y growing upwards, while the
 * model's points are relative to the price frame, so the frame's origin is added to them.
 */
#include "charts/timeshare/QZFiveDayTimeChartCrossHair.h"

#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZFiveDayTimeChartModel.h"
#include "charts/timeshare/QZTimeChartMetrics.h"
#include "charts/timeshare/QZTimeChartTags.h"

#include <algorithm>
#include <cmath>

namespace qz {

using namespace timechart;

bool QZFiveDayTimeChartCrossHair::isInside(const QZFiveDayTimeChartModel &model, const QPointF &point)
{
    return holds(model.priceFrame(), point) || holds(model.volumeFrame(), point);
}

QZFiveDayTimeChartCrossHair::Handling QZFiveDayTimeChartCrossHair::handle(const QZFiveDayTimeChartModel &model)
{
    return QZTimeChartCrossHair::handle(isInside(model, pressPoint()));
}

void QZFiveDayTimeChartCrossHair::forgetParts()
{
    // Drops the placed parts and the selection, while the pointer position and the hover flags are
    // left as they are.
    m_horizontal.reset();
    m_vertical.reset();
    m_selected = false;
}

std::optional<std::pair<qsizetype, qsizetype>>
QZFiveDayTimeChartCrossHair::selectEntry(const QZFiveDayTimeChartModel &model, double px)
{
    const auto &points = model.pointArray();
    if (!points || points->isEmpty() || points->last().isEmpty() || points->last().last().empty)
        return std::nullopt;
    const double left = model.priceFrame().x();
    const double half = model.volBarWidth() / 2;
    const qsizetype lastDay = points->size() - 1;
    const std::pair<qsizetype, qsizetype> last{lastDay, points->last().size() - 1};
    // A pointer exactly on the last minute counts as right of it and takes it without a search.
    if (!(left + points->last().last().pricePoint.x() > px))
        return last;
    std::optional<std::pair<qsizetype, qsizetype>> found;
    const double pxInt = std::trunc(px);
    for (qsizetype d = 0; d < points->size(); ++d) {
        const QZFiveDayTimeChartModel::DayPoints &day = (*points)[d];
        for (qsizetype j = 0; j < day.size(); ++j) {
            if (day[j].empty)
                continue;
            const double ex = left + day[j].pricePoint.x();
            // With bars 4 wide, a pointer at 102 matches an entry at 100, since the distance 2
            // equals half a bar. The whole-number test also catches entries further off when bars
            // are thin: at 1.2 wide, 50.9 still matches an entry at 50.
            if (ex == pxInt || std::abs(px - ex) <= half) {
                // A day's boundary minute shares its x with the next day's
                // first one; the later day wins.
                found = std::pair{d, j};
                // Leaves the current day only. The search goes on through the later days, and that
                // is what lets a later match replace this one.
                break;
            }
        }
    }
    return found;
}

QZFiveDayTimeChartCrossHair::Horizontal
QZFiveDayTimeChartCrossHair::horizontalAt(const QZFiveDayTimeChartModel &model, const QPointF &point, bool isFullScreen)
{
    const QRectF pf = model.priceFrame();
    const double L = model.leftMargin();
    const double py = point.y();
    const double x0 = isFullScreen ? pf.x() : pf.x() + L;
    const double w = isFullScreen ? pf.width() : pf.width() - 2 * L;
    Horizontal h;
    h.line = QLineF(x0, py, x0 + w, py);
    // Both labels are centred on the line: at a height of 200, a label 15 high spans 192.5 to
    // 207.5.
    h.leftFrame = QRectF(pf.x() - L, py - kLabelHeight / 2, L, kLabelHeight);
    h.rightFrame = QRectF(rightOf(pf), py - kLabelHeight / 2, model.rightMargin(), kLabelHeight);

    const QZTimeChartCrossHair::Scale scale =
        QZTimeChartCrossHair::scaleOf(model, model.yCloseValue());
    const QZTimeChartCrossHair::ValueAt at = QZTimeChartCrossHair::valueAtHeight(scale, py);
    h.value = at.value;
    h.change = at.change;
    h.inVolume = at.inVolume;
    // Volumes too are written by the price rule.
    h.leftText = KLineCommon::floatPriceToString(h.value, model.marketType(), model.isIndexPage());
    if (h.inVolume)
        h.rightText = h.leftText;
    else // no change against a close of 0
        h.rightText = scale.yClose == 0 ? QStringLiteral("--") : QZTimeChartTags::percentText(h.change);
    // Without minutes and without a previous close the scale is made up.
    if (!model.hasPoints() && !(scale.yClose > 0 && !scale.isFullCoordinate)) {
        h.leftText = QStringLiteral("--");
        h.rightText = QStringLiteral("--");
    }
    return h;
}

QZFiveDayTimeChartCrossHair::Vertical QZFiveDayTimeChartCrossHair::verticalAt(const QZFiveDayTimeChartModel &model,
                                                                              qsizetype day, qsizetype entry)
{
    const QRectF pf = model.priceFrame();
    const QZTimeChartMinuteEntry &e = (*model.pointArray())[day][entry];
    const double bar = model.volBarWidth();
    Vertical v;
    v.day = day;
    v.entry = entry;
    const double x = pf.x() + e.pricePoint.x() + bar / 2;
    const double y = pf.y() + e.pricePoint.y();
    // The label starts 25 left of the line but is held in range. In a price box from 0 to 300, a
    // line at 10 puts it at 0 and a line at 290 puts it at 250 instead of 265.
    v.dateFrame = QRectF(std::min(std::max(x - 25, pf.x()), rightOf(pf) - kDateClamp),
                         topOf(model.bottomFrame()) - QZTimeChartCrossHair::kDateHeight, kDateWidth,
                         QZTimeChartCrossHair::kDateHeight);
    v.line = QLineF(x, model.volumeFrame().y(), x, topOf(pf));
    v.priceDot = QPointF(x - model.lineWidth() / 2, y);
    v.averageDot = QPointF(pf.x() + e.averagePoint.x() + model.lineWidth(), pf.y() + e.averagePoint.y());

    // The record is found from the line's slot, so a boundary minute shows
    // the next day's first one.
    const KLineChartEntity *entity = model.timeChartEntity();
    const auto *days = entity ? entity->recordsOf<FiveDayTimeChartRecordEntity>() : nullptr;
    if (!days || bar <= 0 || model.pointCount() <= 0)
        return v;
    // x lies in the middle of its slot, so truncation is not upset by small rounding errors. With
    // bars 1 wide and 61 slots a day, an entry at 66 gives x 66.5 and slot 66, which is day 1,
    // minute 5.
    const qint64 slot = qint64(std::trunc((x - pf.x()) / bar));
    const qint64 d = slot / model.pointCount();
    if (d < 0 || d >= days->size())
        return v;
    const QList<TimeChartRecordEntity> &minutes = (*days)[d].records;
    if (minutes.isEmpty())
        return v;
    // A day may hold fewer records than slots; past its end the last record is used.
    const qint64 minute = std::min<qint64>(slot % model.pointCount(), minutes.size() - 1);
    v.hasRecord = true;
    v.recordDay = d;
    v.recordMinute = minute;
    v.dateText = minutes[minute].date;
    const double h = model.stockType() == 1 ? QZTimeChartCrossHair::kIndexTipsHeight : QZTimeChartCrossHair::kTipsHeight;
    // The tips box hangs from the top of the price box on the side away from the line, so it does
    // not cover the minute being read.
    const double tipsX = x > pf.center().x() ? pf.x() : rightOf(pf) - QZTimeChartCrossHair::kTipsWidth;
    v.tipsFrame = QRectF(tipsX, topOf(pf) - h, QZTimeChartCrossHair::kTipsWidth, h);
    return v;
}

void QZFiveDayTimeChartCrossHair::update(const QZFiveDayTimeChartModel &model, bool isFullScreen)
{
    const QRectF pf = model.priceFrame();
    QPointF p = pressPoint();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    p.setX(std::clamp(p.x(), pf.x(), std::max(pf.x(), rightOf(pf))));
    setPressPoint(p);
    const auto entry = selectEntry(model, p.x());
    m_selected = entry.has_value();
    if (entry) {
        Vertical v = verticalAt(model, entry->first, entry->second);
        // A minute without a record still moves the line and dots, while the date text and tips
        // frame carry over from the previous parts. When no entry matches at all, the whole
        // previous vertical part stays and only the selected flag drops.
        if (!v.hasRecord && m_vertical) {
            v.dateText = m_vertical->dateText;
            v.tipsFrame = m_vertical->tipsFrame;
        }
        m_vertical = v;
    }
    m_horizontal = horizontalAt(model, p, isFullScreen);
}

} // namespace qz
