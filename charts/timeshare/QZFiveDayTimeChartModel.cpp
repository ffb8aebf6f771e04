/*
 * Turns a five-day data set into everything the chart paints: price scale, point coordinates, line
 * paths, volume bars, grid and tags. Most changes go through reloadData(), which rebuilds it all
 * in a fixed order from the stored entity, so the pieces agree with each other. Superimposed
 * securities run through the same conversion with their own limits and end as separate line
 * segments. Price and average points are relative to the price frame's origin, whereas bars, grid
 * lines and tag frames already include their frame's position. Tags are refreshed later, at
 * drawing time, because they need the current colours.
 */
#include "charts/timeshare/QZFiveDayTimeChartModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZFiveDayTimeChartSuperimpose.h"
#include "charts/timeshare/QZTimeChartMetrics.h"
#include "charts/timeshare/QZTimeChartSuperimpose.h"
#include "common/CommonTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qz {

using namespace timechart;

namespace {

constexpr qint64 kFiveDayUSMarket = 2;
constexpr qint64 kFiveDayIndexFuture = 8;
// Kept free above the tallest bar, so the largest volume ends 12 below the top of the volume box.
constexpr double kVolumeHeadroom = 12.0;
constexpr double kDateTagWidth = 48.0;
constexpr double kDateTagHeight = 12.0;

const QList<FiveDayTimeChartRecordEntity> *daysOf(const KLineChartEntity &entity)
{
    return entity.recordsOf<FiveDayTimeChartRecordEntity>();
}

bool kindsMatch(qint64 a, qint64 b)
{
    // Different kinds still match as long as neither is an index future: 1 and 3 match, 8 and 8
    // match, 8 and 1 do not.
    return a == b || (a != kFiveDayIndexFuture && b != kFiveDayIndexFuture);
}

} // namespace

QZFiveDayTimeChartModel::DaySlots QZFiveDayTimeChartModel::slotsFor(qint64 marketType, qint64 stockType)
{
    if (marketType == 0)
        return stockType == kFiveDayIndexFuture ? DaySlots{211, 210} : DaySlots{83, 82};
    if (marketType == kFiveDayUSMarket)
        return DaySlots{99, 97};
    return DaySlots{61, 60};
}

bool QZFiveDayTimeChartModel::setIsFullCoordinate(bool isFullCoordinate)
{
    if (isFullCoordinate == m_isFullCoordinate)
        return false;
    m_isFullCoordinate = isFullCoordinate;
    reloadData();
    return true;
}

void QZFiveDayTimeChartModel::setDrawSuperimposeTags(bool draw)
{
    // Price tags are rebuilt only on a real change; setting the same value again leaves the
    // existing ones in place.
    if (draw != m_drawSuperimposeTags)
        m_tags.setShouldResestPriceTags(true);
    m_drawSuperimposeTags = draw;
}

void QZFiveDayTimeChartModel::setUp()
{
    m_needVol = true;
    m_lineWidth = 1.0;
    reloadData();
}

bool QZFiveDayTimeChartModel::drawFiveDayTimeChart(const KLineChartEntity &entity, bool needVol)
{
    // The comparisons with the previous security must come before m_entity, m_marketType and
    // m_stockType are overwritten below. The result is also returned, and the view bases its
    // live-data handling on it.
    const bool codeChanged = !m_entity || entity.stockcode() != m_entity->stockcode();
    bool sameMarket = true;
    bool sameKind = true;
    if (codeChanged) {
        m_tags.setShouldResestPriceTags(true);
        sameMarket = m_marketType == entity.marketType;
        sameKind = m_stockType == entity.stockType || entity.stockType != kFiveDayIndexFuture;
    }
    m_isIndexPage = entity.stockType == 1;
    m_entity = entity;
    m_entity->count = m_entity->recordCount();
    m_needVol = needVol;
    if (!sameMarket || !sameKind)
        m_shouldResetTimeTags = true;
    m_marketType = entity.marketType;
    m_stockType = entity.stockType;
    reloadData();
    return codeChanged;
}

bool QZFiveDayTimeChartModel::hasPoints() const
{
    if (!m_pointArray)
        return false;
    return std::any_of(m_pointArray->cbegin(), m_pointArray->cend(),
                       [](const DayPoints &day) { return !day.isEmpty(); });
}

// The order matters: slot width needs the laid-out frames, coordinates need slot width and value
// ranges, and paths need the coordinates. findRanges() also settles the limits of the superimposed
// securities, so it has to run before their points are converted.
void QZFiveDayTimeChartModel::reloadData()
{
    ++m_reloadGeneration;
    layOutPads();

    m_slots = slotsFor(m_marketType, m_stockType);
    // A price box 305 wide with 61 slots a day gives 305 / (61 * 5) = 1 per slot.
    m_volBarWidth = m_priceFrame.width() / double(m_slots.count * kDays);

    findRanges();
    m_pointArray = m_entity ? changeValueToCoordinateFigure(*m_entity, m_maxValue, m_minValue, m_maxVolume, 0)
                            : std::nullopt;
    for (const std::shared_ptr<QZKlineTimeDrawObj> &obj : std::as_const(*m_arrSuperimpose)) {
        if (obj)
            obj->fiveDayPointArray = changeValueToCoordinateFigure(obj->chartEntity, obj->maxValue, obj->minValue,
                                                                   obj->maxVolume, obj->minVolume);
    }
    buildPaths();
    buildGrid();
}

void QZFiveDayTimeChartModel::findRanges()
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    float maxP = m_entity ? priceOf(m_entity->high) : 0.0f;
    float minP = m_entity ? priceOf(m_entity->low) : 0.0f;
    // A low of 0 means none was given. Starting from the largest float lets the first real price
    // replace it, where 0 would hold the scale's bottom down; if no price turns up, it goes back
    // to 0 below.
    if (minP == 0)
        minP = kLargest;
    m_maxVolume = 0;
    const QList<FiveDayTimeChartRecordEntity> *days = m_entity ? daysOf(*m_entity) : nullptr;
    if (days && !days->isEmpty()) {
        for (const FiveDayTimeChartRecordEntity &day : *days) {
            for (const TimeChartRecordEntity &m : day.records) {
                const float p = priceOf(m.price);
                maxP = std::max(maxP, p);
                minP = std::min(minP, p);
                m_maxVolume = std::max(m_maxVolume, KLineValueText::longLongValue(m.volume));
            }
        }
        // The first day's reference close serves as the middle for all five days. Without any days
        // the value from the previous set stays.
        m_yCloseValue = double(priceOf(days->first().yClose));
    }
    if (minP == kLargest)
        minP = 0;
    m_minVolume = 0;

    const double y = m_yCloseValue;
    // The larger distance from the close is used on both sides, which keeps the close in the
    // middle: close 10, high 10.4 and low 9.8 give 0.4 and a scale from 9.6 to 10.4. Without
    // prices it is 0.5% of the close, here 0.05.
    double half = maxP != 0 ? std::max(std::abs(double(maxP) - y), std::abs(double(minP) - y)) : 0.005 * y;
    const double s = CommonTools::chartPriceStep(float(y), m_marketType);
    const double p = m_pricePad;
    const double d = m_yHeight - 16.0;
    // Without a grid (a view not laid out yet) there is no step to widen to.
    const bool hasGrid = p > 0 && d > 0;
    if (m_isFullCoordinate) {
        m_maxValue = maxP;
        m_minValue = minP;
        const double r = m_maxValue - m_minValue;
        // One grid step must span at least one price step.
        if (hasGrid && s > r / d * p) {
            const double e = (s * d / p - r) * 0.5;
            m_maxValue += e;
            m_minValue -= e;
        }
    } else {
        // The same widening for the symmetric scale: those numbers give a half of 0.01 * 200 / 100
        // = 0.02, again a range of 0.04.
        if (hasGrid && s > 2.0 * half / d * p)
            half = s * d / (2.0 * p);
        m_maxValue = y + half;
        m_minValue = y - half;
    }
    m_minValue = std::max(m_minValue, 0.0);

    // Comes after the chart's own limits are final, because with two or more superimposed
    // securities the common scale is given pointers to those limits and can replace them.
    reloadSuperimposeData();
    if (m_arrSuperimpose->size() >= 2)
        QZTimeChartSuperimpose::applyCommonScale(*m_arrSuperimpose, m_yCloseValue, &m_maxValue, &m_minValue,
                                                 false);
}

void QZFiveDayTimeChartModel::reloadSuperimposeData()
{
    QZTimeChartSuperimpose::Chart chart;
    chart.stockcode = m_entity ? m_entity->stockcode() : QString();
    chart.marketType = m_marketType;
    chart.priceFrameHeight = m_priceFrame.height();
    chart.isFullCoordinate = m_isFullCoordinate;
    QZTimeChartSuperimpose::reloadSuperimposeDataMaxMinValue(*m_arrSuperimpose, chart);
    for (const std::shared_ptr<QZKlineTimeDrawObj> &obj : std::as_const(*m_arrSuperimpose)) {
        if (obj)
            obj->minValue = std::max(obj->minValue, 0.0);
    }
}

std::optional<QZFiveDayTimeChartModel::Points>
QZFiveDayTimeChartModel::changeValueToCoordinateFigure(const KLineChartEntity &entity, double maxValue,
                                                       double minValue, qint64 maxVol, qint64 minVol) const
{
    const QList<FiveDayTimeChartRecordEntity> *given = daysOf(entity);
    // The chart's own days are needed even when converting another security, since they supply the
    // day closes and the minutes per day to line up with.
    const QList<FiveDayTimeChartRecordEntity> *own = m_entity ? daysOf(*m_entity) : nullptr;
    if (!given || given->isEmpty() || !own || own->isEmpty())
        return std::nullopt;
    // The US market is not mixed with another one. The result stays without points, and
    // superimposeLines() then skips that security.
    if (entity.marketType != m_marketType && (entity.marketType == kFiveDayUSMarket || m_marketType == kFiveDayUSMarket))
        return std::nullopt;

    QZFiveDayTimeChartSuperimpose::Days days;
    // Records with a matching timetable are used slot by slot as they are. Otherwise they are
    // first fitted to this chart's slot count and to the number of minutes each of its days holds
    // so far.
    if (entity.marketType == m_marketType && kindsMatch(entity.stockType, m_stockType)) {
        days.reserve(given->size());
        for (const FiveDayTimeChartRecordEntity &day : *given)
            days.push_back(day.records);
    } else {
        QZFiveDayTimeChartSuperimpose::Chart chart;
        chart.marketType = m_marketType;
        chart.stockType = m_stockType;
        chart.pointCount = m_slots.count;
        for (const FiveDayTimeChartRecordEntity &day : *own)
            chart.dayMinutes.push_back(day.records.size());
        days = QZFiveDayTimeChartSuperimpose::superImposeDatasCompleted(entity, chart);
    }

    const double W = m_priceFrame.width();
    const double D = W / kDays;
    const double H = m_priceFrame.height() - 2 * kPriceMargin;
    const double V = m_volumeFrame.height();
    const double r = maxValue - minValue;
    const double rv = double(maxVol - minVol);
    Points points;
    points.reserve(days.size());
    for (qsizetype k = 0; k < days.size(); ++k) {
        const QList<TimeChartRecordEntity> &minutes = days[k];
        DayPoints entries;
        entries.reserve(minutes.size());
        // Each day starts afresh at its own fifth of the width, so a short day does not pull the
        // following ones to the left.
        double x = double(k) * D;
        // The first bar of a day rises against that day's own close.
        const float dayClose = k < own->size() ? priceOf((*own)[k].yClose) : 0.0f;
        double previousY = 0;
        bool first = true;
        for (qsizetype i = 0; i < minutes.size(); ++i) {
            const TimeChartRecordEntity &m = minutes[i];
            // Days before the last end on their right boundary.
            if (i == m_slots.edgeIndex && k != kDays - 1)
                x = double(k + 1) * D;
            QZTimeChartMinuteEntry entry;
            if (m.emptyRecord) {
                entry.empty = true;
            } else {
                const float price = priceOf(m.price);
                const float average = priceOf(m.averagePrice);
                const qint64 volume = KLineValueText::longLongValue(m.volume);
                // The lowest value lands on the bottom margin and the highest on the top one: on a
                // scale from 9.6 to 10.4, 10.2 lies 75% of the way up. A range of 0 puts
                // everything on the bottom margin instead of dividing by zero.
                const double priceY = r != 0 ? kPriceMargin + (double(price) - minValue) / r * H : kPriceMargin;
                const double averageY = r != 0 ? kPriceMargin + (double(average) - minValue) / r * H : kPriceMargin;
                const double volumeY = rv != 0 ? (double(volume) - double(minVol)) / rv * (V - kVolumeHeadroom) : 0.0;
                entry.pricePoint = QPointF(x, priceY);
                entry.volumePoint = QPointF(x, volumeY);
                entry.date = m.date;
                entry.averagePoint = QPointF(x, averageY);
                // The first minute must be above the close, while later ones also rise when
                // unchanged. With a close of 10, prices 10, 10 and 9.9 give fall, rise, fall.
                // Empty minutes leave the previous height as it was.
                entry.rise = first ? price > dayClose : !(priceY < previousY);
                previousY = priceY;
                first = false;
            }
            // Empty minutes are stored and take up their width too, so an entry's index remains
            // its slot number.
            entries.push_back(entry);
            x += m_volBarWidth;
        }
        points.push_back(std::move(entries));
    }
    return points;
}

void QZFiveDayTimeChartModel::buildPaths()
{
    m_pricePath.clear();
    m_averagePath.clear();
    m_bars.clear();
    m_pathRuns.clear();
    m_dayClosedEarly.clear();
    if (!m_pointArray)
        return;
    const QRectF vf = m_volumeFrame;
    const double barWidth = m_volBarWidth * 0.5;
    qsizetype runStart = 0;
    bool closedEarly = false;
    for (qsizetype d = 0; d < m_pointArray->size(); ++d) {
        const DayPoints &day = (*m_pointArray)[d];
        qsizetype last = -1;
        for (qsizetype j = 0; j < day.size(); ++j) {
            const QZTimeChartMinuteEntry &e = day[j];
            if (e.empty)
                continue;
            // A run is cut at the first traded minute after a day that closed early. If day 0
            // stops after 30 points and day 1 has 61, the runs are 0 to 30 and 30 to 91. A day
            // without trades leaves closedEarly standing, so the cut then happens at the next day
            // that has some.
            if (last < 0 && closedEarly && m_pricePath.size() > runStart) {
                m_pathRuns.push_back({runStart, m_pricePath.size()});
                runStart = m_pricePath.size();
            }
            last = j;
            // The fifth day's last slot is drawn one slot further right.
            const double shift = (d == kDays - 1 && j == m_slots.count - 1) ? m_volBarWidth : 0.0;
            m_pricePath.push_back(QPointF(e.pricePoint.x() + shift, e.pricePoint.y()));
            m_averagePath.push_back(QPointF(e.averagePoint.x() + shift, e.averagePoint.y()));
            if (m_needVol)
                m_bars.push_back(Bar{QRectF(vf.x() + e.volumePoint.x(), vf.y(), barWidth, e.volumePoint.y()), e.rise});
        }
        // A day whose last trade comes before its edge slot closed early.
        if (last >= 0)
            closedEarly = last < m_slots.edgeIndex;
        m_dayClosedEarly.push_back(last >= 0 && closedEarly);
    }
    if (m_pricePath.size() > runStart)
        m_pathRuns.push_back({runStart, m_pricePath.size()});
}

QList<QPointF> QZFiveDayTimeChartModel::areaPath(qsizetype first, qsizetype end) const
{
    // A negative end means up to the last point. Both ends are then clamped, so out-of-range input
    // gives a shorter or empty area.
    if (end < 0)
        end = m_pricePath.size();
    first = std::clamp<qsizetype>(first, 0, m_pricePath.size());
    end = std::clamp<qsizetype>(end, first, m_pricePath.size());
    if (first == end)
        return {};
    QList<QPointF> area = m_pricePath.mid(first, end - first);
    // Drops to the price frame's bottom and back under the first point: (0, 40), (1, 50) is
    // followed by (1, 0), (0, 0). The caller closes the outline.
    area.push_back(QPointF(area.last().x(), 0));
    area.push_back(QPointF(area.first().x(), 0));
    return area;
}

void QZFiveDayTimeChartModel::buildGrid()
{
    m_gridLines.clear();
    m_borderLines.clear();
    m_volumeBorderFrame = QRectF();
    const QRectF pf = m_priceFrame;
    const QRectF vf = m_volumeFrame;
    const double pTop = pf.y() + pf.height();
    const double vTop = vf.y() + vf.height();

    for (const QRectF &box : {pf, vf}) {
        m_borderLines.push_back(QLineF(box.x(), box.y(), box.x(), box.y() + box.height()));
        m_borderLines.push_back(QLineF(box.x() + box.width(), box.y(), box.x() + box.width(), box.y() + box.height()));
    }
    // Day separators.
    for (int k = 1; k < kDays; ++k) {
        const double x = pf.x() + double(k) * pf.width() / kDays;
        m_gridLines.push_back(QLineF(x, pf.y(), x, pTop));
        if (m_needVol)
            m_gridLines.push_back(QLineF(x, vf.y(), x, vTop));
    }
    // Top border, then the price rows about the middle.
    m_gridLines.push_back(QLineF(pf.x(), pTop, pf.x() + pf.width(), pTop));
    const double mid = pf.y() + pf.height() / 2;
    if (m_pricePadCount >= 2) {
        // Rows go out in pairs from the middle, with k = 0 drawn once. A count of 4 gives the
        // middle row and one on each side; an odd 5 halves to 2 and gives the same three.
        for (qint64 k = 0; k < m_pricePadCount / 2; ++k) {
            m_gridLines.push_back(QLineF(pf.x(), mid + double(k) * m_pricePad, pf.x() + pf.width(),
                                         mid + double(k) * m_pricePad));
            if (k > 0)
                m_gridLines.push_back(QLineF(pf.x(), mid - double(k) * m_pricePad, pf.x() + pf.width(),
                                             mid - double(k) * m_pricePad));
        }
    }
    if (m_needVol) {
        // With a pad of 0 the loop below would never advance.
        if (m_volPad > 0) {
            for (double y = vf.y(); y < vTop; y += m_volPad)
                m_gridLines.push_back(QLineF(vf.x(), y, vf.x() + vf.width(), y));
        }
        m_volumeBorderFrame = QRectF(vf.x(), vTop, vf.width(), 1.0);
    }
}

std::vector<QZFiveDayTimeChartModel::SuperimposeLine> QZFiveDayTimeChartModel::superimposeLines() const
{
    std::vector<SuperimposeLine> lines;
    for (qsizetype i = 0; i < m_arrSuperimpose->size(); ++i) {
        const std::shared_ptr<QZKlineTimeDrawObj> &obj = (*m_arrSuperimpose)[i];
        if (!obj || !obj->fiveDayPointArray)
            continue;
        // An index future trades hours a stock does not: each day on its own.
        const bool perDay = m_stockType == kFiveDayIndexFuture && obj->chartEntity.stockType != kFiveDayIndexFuture;
        SuperimposeLine line;
        line.index = i;
        QList<QPointF> segment;
        const Points &days = *obj->fiveDayPointArray;
        for (qsizetype d = 0; d < days.size(); ++d) {
            const DayPoints &day = days[d];
            if (day.isEmpty())
                continue;
            for (qsizetype j = 0; j < day.size(); ++j) {
                const QZTimeChartMinuteEntry &e = day[j];
                if (e.empty)
                    continue;
                // The same shift as in buildPaths(), so a superimposed line ends at the same x as
                // the price line.
                const double x = e.pricePoint.x() + ((d == kDays - 1 && j == m_slots.count - 1) ? m_volBarWidth : 0.0);
                segment.push_back(QPointF(x, e.pricePoint.y()));
            }
            // The breaks follow the main chart's days, not the superimposed security's own. The
            // size check covers a security with more days than the main set, or a main set without
            // points.
            const bool closedEarly = d < m_dayClosedEarly.size() && m_dayClosedEarly[d];
            // The exchange leaves the segment empty for the next day. Without a break the points
            // keep collecting, so days that join up form one polyline.
            if ((perDay || closedEarly) && !segment.isEmpty())
                line.segments.push_back(std::exchange(segment, {}));
        }
        if (!segment.isEmpty())
            line.segments.push_back(segment);
        lines.push_back(std::move(line));
    }
    return lines;
}

void QZFiveDayTimeChartModel::drawTag(const QZTimeChartTags::Colors &colors)
{
    QZTimeChartTags::Input in = tagInput(colors, m_marketType, hasPoints());
    in.wholeTagY = true;
    m_tags.drawTag(in);

    // The old tags must go first because the refill appends. The flag is lowered only after
    // drawHorizontalTimeTags(), which reads it to decide between creating tags and updating them.
    if (m_shouldResetTimeTags)
        m_timeTipsLbl.clear();
    drawHorizontalTimeTags(colors.textColor);
    m_shouldResetTimeTags = false;
}

void QZFiveDayTimeChartModel::drawHorizontalTimeTags(const QColor &textColor)
{
    const double D = m_priceFrame.width() / kDays;
    const QList<FiveDayTimeChartRecordEntity> *days = m_entity ? daysOf(*m_entity) : nullptr;
    for (int i = 0; i < kDays; ++i) {
        if (m_shouldResetTimeTags) {
            QZPaintedText tag;
            tag.color = textColor;
            tag.fontSize = QZTimeChartTags::kTagFontSize;
            tag.alignment = Qt::AlignCenter;
            m_timeTipsLbl.push_back(tag);
        } else if (i >= m_timeTipsLbl.size()) {
            return;
        }
        QZPaintedText &tag = m_timeTipsLbl[i];
        tag.color = textColor; // follows a skin change
        // Centres the 48-wide tag in its day's column: with columns 60 wide and a bottom frame at
        // 0, the first tag starts at 30 - 24 = 6 and the second at 66.
        tag.frame = QRectF(std::trunc((i + 0.5) * D + m_bottomFrame.x() - kDateTagWidth / 2), 2, kDateTagWidth,
                           kDateTagHeight);
        // A tag without a day keeps its text.
        if (days && i < days->size())
            tag.text = KLineCommon::convertDatestringMonthDay((*days)[i].date);
    }
}

} // namespace qz
