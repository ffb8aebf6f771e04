/*
 * Turns the held security's minutes into the points, paths, grid lines and dot that the chart
 * paints. New data and a changed coordinate mode both end in one full reload, which lays out the
 * areas, counts the day's minute slots, finds the price and volume ranges and only then maps
 * anything to points. The steps hand results on through members, so their order matters.
 * Superimposed securities join twice: once while the ranges are set, since they can alter the
 * common scale, and again when their own minutes are mapped.
 */
#include "charts/timeshare/QZTimeChartModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZTimeChartMetrics.h"
#include "charts/timeshare/QZTimeChartSuperimpose.h"
#include "common/CommonTools.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"

#include <algorithm>
#include <cmath>

namespace qz {

using namespace timechart;

namespace {

// Kept free above the tallest volume bar, so it stops 12 points short of the area's top edge.
constexpr double kVolumeTopGap = 12.0;
constexpr double kDotSize = 6.0;

// Gives one value for each record, in the same order. A placeholder keeps its place with zeros,
// because the mapping pairs values and records by index and refuses lists of different length.
std::vector<QZTimeChartModel::MinuteValues> readMinutes(const QList<TimeChartRecordEntity> &minutes)
{
    std::vector<QZTimeChartModel::MinuteValues> values;
    values.reserve(size_t(minutes.size()));
    for (const TimeChartRecordEntity &record : minutes) {
        QZTimeChartModel::MinuteValues v;
        v.empty = record.emptyRecord;
        if (!v.empty) {
            v.price = priceOf(record.price);
            v.average = priceOf(record.averagePrice);
            v.volume = KLineValueText::longLongValue(record.volume);
        }
        values.push_back(v);
    }
    return values;
}

QDate sharedServerDate()
{
    const QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
    // Without a clock the date is a null QDate, which the time labels then receive.
    if (!clock)
        return QDate();
    return QDate(int(clock->year()), int(clock->month()), int(clock->day()));
}

} // namespace

QZTimeChartModel::QZTimeChartModel(ServerDate serverDate)
    : m_serverDate(serverDate ? std::move(serverDate) : ServerDate(sharedServerDate))
{
}

void QZTimeChartModel::setIsPreIpo(bool isPreIpo)
{
    // The old state must be compared before the setter below overwrites it. Nothing reloads here;
    // the request for new value tags waits for the next tag pass.
    if (isPreIpo != m_sessions.isPreIpo())
        m_tags.setShouldResestPriceTags(true);
    m_sessions.setIsPreIpo(isPreIpo);
}

// Switches between a price range fitted to the day's prices and one centred on the previous close.
// Scale, points and grid all depend on it, hence the full reload.
void QZTimeChartModel::setIsFullCoordinate(bool isFullCoordinate)
{
    if (isFullCoordinate == m_isFullCoordinate)
        return;
    m_isFullCoordinate = isFullCoordinate;
    reloadData();
}

void QZTimeChartModel::setDrawSuperimposeTags(bool draw)
{
    m_tags.setShouldResestPriceTags(true);
    m_drawSuperimposeTags = draw;
}

void QZTimeChartModel::setUp()
{
    m_needVol = true;
    m_lineWidth = 1.0;
    // A dot image chosen earlier is kept; the blue one is just the default.
    if (m_dotImageName.isEmpty())
        m_dotImageName = QStringLiteral("QZStock_dotCycle_blue");
    reloadData();
    startPulse();
}

// The entity passed in must be a separate object from the one held here, whose contents are moved
// out before the copy is taken.
bool QZTimeChartModel::drawTimeChart(const KLineChartEntity &entity, bool needVol)
{
    const bool same = m_entity && entity.stockcode() == m_entity->stockcode();
    if (!same) {
        m_preLastRecord.reset();
        m_tags.setShouldResestPriceTags(true);
        m_isIndexPage = CommonTools::isIndexType(entity.stockType);
        // Stores the market, kind and grey-market state without the setters'
        // effects, asking for new time labels when the kind of day changed.
        m_sessions.noteNewSecurity(entity.marketType, entity.stockType,
                                   KLineCommon::isGreyMarketStock(entity.stockcode()));
    } else {
        // Noting the security can change the request for new time labels. For a mere refresh the
        // earlier state is put back, so a pending request is not lost and no new one arises.
        const bool resetTime = m_sessions.shouldResetTimeTags();
        m_sessions.noteNewSecurity(entity.marketType, entity.stockType, isPreIpo());
        m_sessions.setShouldResetTimeTags(resetTime);
    }
    // The old entity outlives the assignment because the new one still takes its snapshot day from
    // it.
    std::optional<KLineChartEntity> before = std::move(m_entity);
    m_entity = entity;
    if (before)
        m_entity->keepSnapshotDay(*before);
    m_entity->count = m_entity->recordCount();
    m_needVol = needVol;
    updateCycleImage(m_entity ? minutesOf(*m_entity) : nullptr, false);
    reloadData();
    return !same;
}

void QZTimeChartModel::reloadData()
{
    // The cross-hair compares this number with the one it last saw and places its parts again when
    // they differ.
    ++m_reloadGeneration;
    layOutPads();

    const std::optional<QVariantList> scales = m_entity ? m_entity->scales : std::nullopt;
    // Needs the width from the layout above, and must come before the slot width below, which
    // depends on the slot count of the day.
    m_sessions.reloadTimeTags(scales, m_serverDate ? m_serverDate() : QDate(), m_xWidth);
    // Width of one minute slot: 660 points shared by 330 slots give 2 each. A day without slots
    // gives 0 instead of a division by zero.
    m_volBarWidth = maxCount() > 0 ? m_priceFrame.width() / double(maxCount()) : 0.0;

    const QList<TimeChartRecordEntity> *own = m_entity ? minutesOf(*m_entity) : nullptr;
    m_values = own ? readMinutes(*own) : std::vector<MinuteValues>();
    // Must run before any mapping, as it also lets the superimposed securities adjust the range
    // that the own minutes are mapped with.
    chanageMaxMinValue();
    m_pointArray = m_entity ? mapMinutes(*m_entity, m_values, m_maxValue, m_minValue, m_maxVolume, m_minVolume)
                            : std::nullopt;
    mapSuperimposed();
    buildPaths();
    buildGrid();
    placeDot();
}

// Finds the price range from the day's highest and lowest price, widens it where the grid would be
// finer than the price step, then lets the superimposed securities have their say. Volumes keep a
// minimum of 0, so bars are measured from zero.
void QZTimeChartModel::chanageMaxMinValue()
{
    m_maxVolume = 0;
    m_minVolume = 0;
    m_yCloseValue = m_entity ? double(priceOf(m_entity->yClose())) : 0.0;
    // Before the day's first minute the scale stands about the previous
    // close, not between 0 and twice it.
    double maxP = m_yCloseValue;
    double minP = m_yCloseValue;
    if (!m_values.empty()) {
        float hi = m_values.front().price;
        float lo = hi;
        for (const MinuteValues &v : m_values) {
            m_maxVolume = std::max(m_maxVolume, v.volume);
            hi = std::max(hi, v.price);
            lo = std::min(lo, v.price);
        }
        maxP = hi;
        minP = lo;
    }
    // The larger distance from the close serves both sides in the centred mode: close 10, high
    // 10.4 and low 9.8 give 0.4, so the range is 9.6 to 10.4.
    double d = std::max(std::abs(maxP - m_yCloseValue), std::abs(minP - m_yCloseValue));
    const double s = CommonTools::chartPriceStep(float(m_yCloseValue), marketType());
    const double hA = m_yHeight - 16.0;
    const double pad = m_pricePad;
    if (m_isFullCoordinate) {
        m_maxValue = maxP;
        m_minValue = minP;
        const double r = m_maxValue - m_minValue;
        // One grid row must span at least one price step.
        if (s > r / hA * pad) {
            // Half of the missing range goes to each end. With step 0.01, height 160 and rows of
            // 40, the range must be 0.04; a range of 0.02 grows by 0.01 above and below.
            const double e = (s * hA / pad - r) / 2.0;
            m_maxValue += e;
            m_minValue -= e;
        }
    } else {
        // The same one-step rule for the centred range, whose full span is twice d. With step
        // 0.01, height 160 and rows of 40, a d of 0.01 becomes 0.02.
        if (s > 2.0 * d / hA * pad)
            d = s * hA / (2.0 * pad);
        m_maxValue = m_yCloseValue + d;
        m_minValue = m_yCloseValue - d;
    }
    // A rise larger than the close itself would put the lower end below zero: close 1 and high 2.5
    // give -0.5, which is held at 0.
    m_minValue = std::max(m_minValue, 0.0);
    reloadSuperimposed();
}

// Entry for callers that hold only an entity: it checks before reading the texts, so an entity
// that cannot be mapped costs no parsing.
std::optional<QList<QZTimeChartMinuteEntry>>
QZTimeChartModel::changeValueToCoordinateFigure(const KLineChartEntity &entity, double maxValue, double minValue,
                                                qint64 maxVol, qint64 minVol) const
{
    const QList<TimeChartRecordEntity> *own = m_entity ? minutesOf(*m_entity) : nullptr;
    const QList<TimeChartRecordEntity> *minutes = minutesOf(entity);
    if (!own || own->isEmpty() || !minutes || minutes->isEmpty())
        return std::nullopt;
    // Market 2 shares the chart only with itself; other markets may be mixed.
    if (entity.marketType != marketType() && (entity.marketType == 2 || marketType() == 2))
        return std::nullopt;
    // Minutes of another market or kind come lined up with the chart's slots.
    return mapMinutes(entity, readMinutes(*minutes), maxValue, minValue, maxVol, minVol);
}

// Maps minutes to points relative to each area's lower-left corner, so whoever places them in the
// view must add the frame's origin. The values must be those read from this same entity.
std::optional<QList<QZTimeChartMinuteEntry>>
QZTimeChartModel::mapMinutes(const KLineChartEntity &entity, const std::vector<MinuteValues> &values,
                             double maxValue, double minValue, qint64 maxVol, qint64 minVol) const
{
    const QList<TimeChartRecordEntity> *own = m_entity ? minutesOf(*m_entity) : nullptr;
    const QList<TimeChartRecordEntity> *minutes = minutesOf(entity);
    if (!own || own->isEmpty() || !minutes || minutes->isEmpty() || size_t(minutes->size()) != values.size())
        return std::nullopt;
    if (entity.marketType != marketType() && (entity.marketType == 2 || marketType() == 2))
        return std::nullopt;

    // Prices use the height between the two margins. In an area 236 high that is 200, so 10.5 in a
    // range of 9 to 11 lands at 18 + 0.75 * 200 = 168.
    const double hp = m_priceFrame.height() - 2 * kPriceMargin;
    const double hv = m_volumeFrame.height();
    const double range = maxValue - minValue;
    const double volRange = double(maxVol - minVol);
    QList<QZTimeChartMinuteEntry> entries;
    entries.reserve(minutes->size());
    double x = 0;
    // Height of the last minute that was not a placeholder. Height grows with price, so comparing
    // heights compares prices; in a flat range all are equal and later bars count as rising.
    double previousPriceY = 0;
    bool first = true;
    for (qsizetype i = 0; i < minutes->size(); ++i) {
        const MinuteValues &v = values[size_t(i)];
        QZTimeChartMinuteEntry entry;
        if (v.empty) {
            entry.empty = true;
        } else {
            // A range of zero has no scale to divide by, so price and average both stand at
            // mid-height.
            double priceY = kPriceMargin + hp / 2.0;
            double averageY = priceY;
            if (range != 0) {
                priceY = kPriceMargin + (double(v.price) - minValue) / range * hp;
                averageY = kPriceMargin + (double(v.average) - minValue) / range * hp;
            }
            // With an area 62 high and a largest volume of 1000, a volume of 500 gives a bar of
            // 25. A day without volume gives bars of height 0.
            const double volumeY =
                volRange != 0 ? (double(float(v.volume)) - double(minVol)) / volRange * (hv - kVolumeTopGap) : 0.0;
            entry.pricePoint = QPointF(x, priceY);
            entry.volumePoint = QPointF(x, volumeY);
            entry.date = (*minutes)[i].date;
            entry.averagePoint = QPointF(x, averageY);
            // The first bar rises when above the previous close; later ones
            // when at or above the minute before.
            entry.rise = first ? double(v.price) > m_yCloseValue : priceY >= previousPriceY;
            previousPriceY = priceY;
            first = false;
        }
        entries.push_back(entry);
        // Placeholders advance too, which keeps later minutes in their own slots.
        x += m_volBarWidth;
    }
    return entries;
}

// Builds both lines in the price area's measure. Placeholders add no point, so a line runs
// straight across them.
void QZTimeChartModel::buildPaths()
{
    m_pricePath.clear();
    m_averagePath.clear();
    if (!hasPoints())
        return;
    const QList<QZTimeChartMinuteEntry> &entries = *m_pointArray;
    m_pricePath.reserve(entries.size());
    m_averagePath.reserve(entries.size());
    // Points stand at the left edge of their slot: with 330 slots of 2 points the last one is at
    // 658 and needs one more slot width to reach 660. A point that is alone on the line is not
    // moved.
    const qsizetype lastSlot = maxCount() - 1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QZTimeChartMinuteEntry &entry = entries[i];
        if (entry.empty)
            continue;
        // A full day's last minute reaches the right edge.
        const double shift = (i == lastSlot && !m_pricePath.isEmpty()) ? m_volBarWidth : 0.0;
        m_pricePath.push_back(QPointF(entry.pricePoint.x() + shift, entry.pricePoint.y()));
        m_averagePath.push_back(QPointF(entry.averagePoint.x() + shift, entry.averagePoint.y()));
    }
}

// Collects the lines in the order they are painted, so a later line covers an earlier one at the
// same place. Unlike the minute points, they include the frames' origins.
void QZTimeChartModel::buildGrid()
{
    m_gridLines.clear();
    m_volumeBorderFrame = QRectF();
    const QRectF pf = m_priceFrame;
    const QRectF vf = m_volumeFrame;
    const double x0 = pf.left();
    const double x1 = x0 + m_xWidth;
    const double midY = pf.center().y();
    auto add = [this](QPointF a, QPointF b, GridColor color, double width) {
        m_gridLines.push_back(GridLine{QLineF(a, b), color, width});
    };

    // Horizontal lines. A close of 0 is no close: before the first answer
    // no line of the grid stands for one.
    const bool haveClose = m_yCloseValue > 0;
    if (m_isFullCoordinate && haveClose) {
        // The close need not lie inside a fitted range. Close 9 in a range of 10 to 12 gives -0.5,
        // which in an area 236 high falls 82 below the bottom edge, and the line is left out.
        const double fraction =
            m_maxValue == m_minValue ? 0.5 : (m_yCloseValue - m_minValue) / (m_maxValue - m_minValue);
        // Frames are y-up: a frame's y() is its bottom edge.
        const double y = pf.y() + kPriceMargin + (pf.height() - 2 * kPriceMargin) * fraction;
        if (y > pf.y())
            add({x0, y}, {x1, y}, GridColor::Close, 1.5);
    }
    // The middle line stands for the close only in the centred mode with a known close; otherwise
    // it is a plain grid line.
    if (m_isFullCoordinate || !haveClose)
        add({x0, midY}, {x1, midY}, GridColor::Line, 1.0);
    else
        add({x0, midY}, {x1, midY}, GridColor::Close, 1.5);
    const double priceTop = pf.y() + pf.height();
    add({x0, priceTop}, {x1, priceTop}, GridColor::Line, 1.0);
    // Rows are placed in pairs outwards from the middle. Four rows need just k = 1, as the top
    // edge already has its line.
    for (qint64 k = 1; k <= m_pricePadCount / 2 - 1; ++k) {
        add({x0, midY + double(k) * m_pricePad}, {x1, midY + double(k) * m_pricePad}, GridColor::Line, 1.0);
        add({x0, midY - double(k) * m_pricePad}, {x1, midY - double(k) * m_pricePad}, GridColor::Line, 1.0);
    }
    // A row height of 0 would keep the loop below from ever ending. The loop stops short of the
    // top edge, where the border frame goes instead.
    if (m_needVol && m_volPad > 0) {
        const double volumeTop = vf.y() + vf.height();
        for (double y = vf.y(); y < volumeTop; y += m_volPad)
            add({vf.left(), y}, {vf.left() + vf.width(), y}, GridColor::Line, 1.0);
        m_volumeBorderFrame = QRectF(vf.left(), volumeTop, vf.width(), 1.0);
    }

    // Vertical lines: hours of the day, the edges, then the coloured line.
    const double priceLow = pf.y();
    const double volumeLow = vf.y();
    const double volumeHigh = vf.y() + vf.height();
    auto vertical = [&](double x) {
        add({x, priceLow}, {x, priceTop}, GridColor::Line, 1.0);
        if (m_needVol)
            add({x, volumeLow}, {x, volumeHigh}, GridColor::Line, 1.0);
    };
    auto sessionLine = [&](double x) {
        add({x, priceLow}, {x, priceTop}, GridColor::Session, 1.0);
        add({x, volumeLow}, {x, volumeHigh}, GridColor::Session, 1.0);
    };
    // Positions are counted in units from the left edge, and each kind of day sets its own unit.
    // In market 0 a width of 550 makes the unit 100, so the coloured line stands at 250.
    QList<double> hours;
    double unit = 0;
    std::optional<double> coloured;
    switch (QZTimeChartSessions::routineFor(m_sessions.day())) {
    case QZTimeChartSessions::Routine::HKFutures:
        unit = m_xWidth / 14.0;
        // Narrow charts get fewer lines. Every list keeps 6.75, the place of the coloured line.
        if (m_xWidth < 434)
            hours = {2.75, 6.75, 10.5};
        else if (m_xWidth <= 596)
            hours = {0.75, 2.75, 4.75, 6.75, 8.5, 10.5, 12.5};
        else
            hours = {0.75, 1.75, 2.75, 3.75, 4.75, 5.75, 6.75, 7.75, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5};
        coloured = 6.75;
        break;
    case QZTimeChartSessions::Routine::PreIpo:
        unit = pf.width() / 4.5;
        hours = {1.5, 3.5};
        break;
    case QZTimeChartSessions::Routine::Regular:
        if (marketType() == 1) {
            unit = pf.width() / 4.0;
            hours = {1, 2, 3};
            coloured = 2.0;
        } else if (marketType() == 0) {
            unit = pf.width() / 5.5;
            hours = {0.5, 1.5, 2.5, 3.5, 4.5};
            coloured = 2.5;
        } else {
            unit = pf.width() / 6.5;
            hours = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5};
        }
        break;
    }
    for (double hour : std::as_const(hours))
        vertical(x0 + hour * unit);
    vertical(x0);
    vertical(x1);
    // Added last because a plain line already stands at the same position and would otherwise
    // cover the colour.
    if (coloured)
        sessionLine(x0 + *coloured * unit);
}

QList<QPointF> QZTimeChartModel::superimposedLine(qsizetype index) const
{
    const Superimpose &objects = *m_arrSuperimpose;
    if (!hasPoints() || index < 0 || index >= objects.size())
        return {};
    const std::shared_ptr<QZKlineTimeDrawObj> &obj = objects[index];
    if (!obj || !obj->pointArray || obj->pointArray->isEmpty())
        return {};
    // Turning over applies to a single superimposed security; with two or more, the reverse
    // setting is ignored here.
    const bool reversed = objects.size() == 1 && m_timeReverse;
    return QZTimeChartSuperimpose::linePath(*obj->pointArray, maxCount(), m_volBarWidth, reversed,
                                            m_priceFrame.height());
}

// Puts the dot on the newest minute while the day still has room to its right. No points, or a
// placeholder as the last entry, hides it.
void QZTimeChartModel::placeDot()
{
    if (!hasPoints()) {
        m_dotHidden = true;
        return;
    }
    const QZTimeChartMinuteEntry &last = m_pointArray->last();
    if (last.empty) {
        m_dotHidden = true;
        return;
    }
    const double cx = m_priceFrame.left() + last.pricePoint.x() + m_volBarWidth;
    const double cy = m_priceFrame.y() + last.pricePoint.y();
    // With 330 slots of 2 points, the minute at index 327 still shows the dot; from index 328 on,
    // the pulse ends.
    if (m_priceFrame.left() + 1 < cx && cx < m_priceFrame.left() + m_priceFrame.width() - m_volBarWidth) {
        // Taking off half a slot as well centres the dot in the minute's slot: for a right edge at
        // 102 and a slot of 2, the frame runs from 98 to 104, centred on 101.
        m_dotFrame = QRectF(cx - (kDotSize + m_volBarWidth) / 2.0, cy - kDotSize / 2.0, kDotSize, kDotSize);
        m_dotHidden = false;
    } else {
        endPulse();
    }
}

// Uses the frames and ranges of the last reload, so a reload must come first.
void QZTimeChartModel::drawTag(const QZTimeChartTags::Colors &colors)
{
    QZTimeChartTags::Input in = tagInput(colors, marketType(), hasPoints());
    m_tags.drawTag(in);
    QZTimeChartSessions::Layout layout;
    layout.xWidth = m_xWidth;
    layout.bottomFrame = m_bottomFrame;
    layout.volumeFrame = m_volumeFrame;
    m_sessions.drawTimeTags(layout, colors.textColor);
}

void QZTimeChartModel::reloadSuperimposed()
{
    QZTimeChartSuperimpose::Chart chart;
    chart.stockcode = m_entity ? m_entity->stockcode() : QString();
    chart.marketType = marketType();
    chart.priceFrameHeight = m_priceFrame.height();
    chart.isFullCoordinate = m_isFullCoordinate;
    // Taken before the call below, which can remove objects from the list.
    const qsizetype before = m_arrSuperimpose->size();
    QZTimeChartSuperimpose::reloadSuperimposeDataMaxMinValue(*m_arrSuperimpose, chart);
    // Fewer objects may leave a single one, or none, with tags of its own.
    if (m_arrSuperimpose->size() != before)
        m_tags.setShouldResestPriceTags(true);
    // Gets pointers to the chart's own range and may change it, so it has to run before the own
    // minutes are mapped.
    QZTimeChartSuperimpose::applyCommonScale(*m_arrSuperimpose, m_yCloseValue, &m_maxValue, &m_minValue);
}

// Lines up each superimposed security's minutes with the chart's slots and maps them with that
// object's own ranges, not the chart's.
void QZTimeChartModel::mapSuperimposed()
{
    QZTimeChartSuperimpose::Slots slots;
    slots.marketType = marketType();
    slots.stockType = stockType();
    slots.recordCount = qint64(m_values.size());
    slots.maxCount = maxCount();
    for (const std::shared_ptr<QZKlineTimeDrawObj> &obj : std::as_const(*m_arrSuperimpose)) {
        if (!obj)
            continue;
        const KLineChartEntity &entity = obj->chartEntity;
        // Old points go first, so an object skipped by a check below has no line rather than one
        // from an earlier reload.
        obj->pointArray.reset();
        if (!m_entity || (entity.marketType != marketType() && (entity.marketType == 2 || marketType() == 2)))
            continue;
        std::optional<QList<TimeChartRecordEntity>> aligned =
            QZTimeChartSuperimpose::superImposeDatasCompleted(entity, slots);
        if (!aligned)
            continue;
        // The lined-up minutes go into a copy, leaving the object's own records as they came for
        // the next reload.
        KLineChartEntity lined = entity;
        lined.records = std::move(*aligned);
        obj->pointArray = changeValueToCoordinateFigure(lined, obj->maxValue, obj->minValue, obj->maxVolume,
                                                        obj->minVolume);
    }
}

} // namespace qz
