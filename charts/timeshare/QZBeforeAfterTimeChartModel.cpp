/*
 * Turns one security's minute records into what the chart paints: frames, price and volume points,
 * tags, the dot's place and the cross-hair's parts. New data or a new size leads to reloadData(),
 * which lays out the frames, finds the value range, converts the records to points and places the
 * dot, each step using the one before. Points are relative to their frame's lower-left corner with
 * y upward. Tags are kept between paints and remade when a reset flag is up. The cross-hair
 * methods run the same scaling backwards, from a position to a price or volume.
 */
#include "charts/timeshare/QZBeforeAfterTimeChartModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZTimeChartMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qz {

using namespace timechart;

namespace {

constexpr Qt::Alignment kLeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr double kLeftTagWidth = 46.0;
constexpr double kRightTagWidth = 44.0;
constexpr double kTagHeight = 15.0;
constexpr double kCrossLabelHeight = 17.0;

// A change against a previous close of 0 is no change at all, never "inf".
double changeAgainst(double value, double close)
{
    const double change = (value - close) / close * 100;
    // Dividing by a close of 0 gives infinity, or NaN when the value is 0 too; isfinite() catches
    // both. An ordinary case is 10.5 against 10, which gives 5.
    return std::isfinite(change) ? change : 0.0;
}

} // namespace

// Just raises a flag: reloadData() then picks the new hours and drawHorizontalTimeTags() remakes
// the labels and lowers the flag. A reload therefore has to come between this call and the next
// drawTag(). isNull() is compared as well because Qt treats a null and an empty string as equal.
void QZBeforeAfterTimeChartModel::setPType(const QString &pType)
{
    // Another period has other hours under its slots.
    if (pType != m_pType || pType.isNull() != m_pType.isNull())
        m_shouldResetTimeTags = true;
    m_pType = pType;
}

// An unchanged size does nothing and returns false. A new one marks both kinds of tags for
// remaking, because a tag gets its frame when it is made and would otherwise stay at its old
// place.
bool QZBeforeAfterTimeChartModel::resize(const QSizeF &size)
{
    if (size == m_currentViewSize)
        return false;
    m_currentViewSize = size;
    m_shouldResetTimeTags = true;
    m_shouldResestPriceTags = true;
    setUp();
    return true;
}

void QZBeforeAfterTimeChartModel::setUp()
{
    m_needVol = true;
    m_lineWidth = 1.0;
    m_xWidth = m_currentViewSize.width() - m_leftMargin - m_rightMargin;
    m_yHeight = m_currentViewSize.height() - m_volumeHeight - kTimeStripHeight;
    // Filled in only when empty, so an image name chosen earlier survives a resize.
    if (m_dotImageName.isEmpty())
        m_dotImageName = QStringLiteral("QZStock_dotCycle_blue");
    reloadData();
    startPulse();
}

void QZBeforeAfterTimeChartModel::drawTimeChart(const KLineChartEntity &entity, bool needVol)
{
    // The remembered record is dropped before updateCycleImage() runs, so nothing is carried over
    // from one security to another.
    if (m_entity && entity.stockcode() != m_entity->stockcode())
        m_preLastRecord.reset();
    m_isIndexPage = entity.stockType == 1;
    m_entity = entity;
    m_entity->count = m_entity->recordCount();
    m_needVol = needVol;
    updateCycleImage(minutesOf(*m_entity), true);
    // The comparison has to come before m_marketType is overwritten on the line after it.
    if (m_marketType != entity.marketType)
        m_shouldResetTimeTags = true;
    m_marketType = entity.marketType;
    reloadData();
}

// Recomputes everything that depends on data, period or size. The raised generation tells the view
// that a cross-hair placed earlier is out of date. The order is fixed: slot width needs the
// frames, points need the slot width and the value range, and the dot needs the last point.
void QZBeforeAfterTimeChartModel::reloadData()
{
    ++m_reloadGeneration;
    if (m_shouldResetTimeTags) {
        m_timeTips = m_pType == QLatin1String("-1")
                         ? QStringList{QStringLiteral("04:00"), QStringLiteral("07:00"), QStringLiteral("09:30")}
                         : QStringList{QStringLiteral("16:00"), QStringLiteral("18:00"), QStringLiteral("20:00")};
    }
    const double width = m_currentViewSize.width();
    const double height = m_currentViewSize.height();
    // The volume area takes a fifth of the height, so a view 200 high gives it 40; without volume
    // its share goes to the price area.
    m_volumeHeight = m_needVol ? 0.2 * height : 0.0;
    m_xWidth = width - m_leftMargin - m_rightMargin;
    m_yHeight = height - m_volumeHeight - kTimeStripHeight;
    layOutFrames(width);
    m_volBarWidth = m_priceFrame.width() / double(slotCount());

    changeMaxMinValue();
    changeValueToCoordinateFigure();
    placeDot();
}

// Finds the range that spans both the minutes' prices and the previous close, so the close line
// lies within the chart. Prices of 10.25 to 10.5 with a close of 10 give 10 to 10.5. Without a
// usable price and with a close of 10 the range is 0 to 10.
void QZBeforeAfterTimeChartModel::changeMaxMinValue()
{
    m_maxVolume = 0;
    // Stays 0 throughout, so bar heights are in proportion to the volume itself and not to its
    // distance from the smallest one.
    m_minVolume = 0;
    float hi = 0;
    float lo = std::numeric_limits<float>::max();
    const QList<TimeChartRecordEntity> *minutes = m_entity ? minutesOf(*m_entity) : nullptr;
    if (minutes) {
        for (const TimeChartRecordEntity &record : *minutes) {
            m_maxVolume = std::max(m_maxVolume, KLineValueText::longLongValue(record.volume));
            const float price = priceOf(record.price);
            // A price that is not a number is left out of the range, though the minute's volume
            // has already been counted.
            if (std::isnan(price))
                continue;
            hi = std::max(hi, price);
            lo = std::min(lo, price);
        }
    }
    // The start value still standing means no price was found.
    if (lo == std::numeric_limits<float>::max())
        lo = 0;
    m_yCloseValue = m_entity ? double(priceOf(m_entity->yClose())) : 0.0;
    m_maxValue = std::max(m_yCloseValue, double(hi));
    m_minValue = std::max(0.0, std::min(m_yCloseValue, double(lo)));
}

// Builds one entry per minute, in record order, and the price path beside it. Without minutes both
// stay empty, which is how the painting and the cross-hair know there is nothing to show.
void QZBeforeAfterTimeChartModel::changeValueToCoordinateFigure()
{
    m_pointArray.reset();
    m_pricePath.clear();
    const QList<TimeChartRecordEntity> *minutes = m_entity ? minutesOf(*m_entity) : nullptr;
    if (!minutes || minutes->isEmpty())
        return;
    const double range = m_maxValue - m_minValue;
    const double h = m_priceFrame.height();
    const double v = m_volumeFrame.height();
    const double volRange = double(m_maxVolume - m_minVolume);
    // Texts that are not numbers read as 0 here.
    auto number = [](float value) { return std::isnan(value) ? 0.0 : double(value); };
    QList<QZTimeChartMinuteEntry> entries;
    entries.reserve(minutes->size());
    m_pricePath.reserve(minutes->size());
    // Half a slot, so each point sits in the middle of its slot: with slots 2 wide the points are
    // at 1, 3, 5.
    double x = 0.5 * m_volBarWidth;
    for (qsizetype i = 0; i < minutes->size(); ++i) {
        const TimeChartRecordEntity &record = (*minutes)[i];
        const double price = number(priceOf(record.price));
        QZTimeChartMinuteEntry entry;
        double priceY = h / 2;
        double averageY = h / 2;
        // With a minimum of 10, a range of 1 and a height of 100, a price of 10.25 lands at 25.
        // When all values are equal there is nothing to scale by and the points stay at
        // mid-height.
        if (range != 0) {
            priceY = (price - m_minValue) / range * h;
            averageY = (number(priceOf(record.averagePrice)) - m_minValue) / range * h;
        }
        const double volume = number(float(KLineValueText::floatValue(record.volume)));
        // The largest volume reaches kVolumeTopGap below the top of its area; horizontalAt()
        // subtracts the same gap when it reads a volume back.
        const double volumeY = volRange != 0 ? (volume - double(m_minVolume)) / volRange * (v - kVolumeTopGap) : 0.0;
        entry.pricePoint = QPointF(x, priceY);
        entry.volumePoint = QPointF(x, volumeY);
        entry.date = record.date.isNull() ? QStringLiteral("") : record.date;
        entry.averagePoint = QPointF(x, averageY);
        // The first bar rises only above the previous close; later ones at or
        // above the minute before.
        entry.rise = i == 0 ? price > m_yCloseValue : priceY >= entries.last().pricePoint.y();
        // With a close of 10 the prices 10, 10 and 9.9 give fall, rise, fall: the first is not
        // above the close, the second equals the minute before, the third is lower.
        entries.push_back(entry);
        m_pricePath.push_back(entry.pricePoint);
        x += m_volBarWidth;
    }
    m_pointArray = std::move(entries);
}

std::optional<double> QZBeforeAfterTimeChartModel::closeLineY() const
{
    const double y = (m_yCloseValue - m_minValue) / (m_maxValue - m_minValue) * m_priceFrame.height();
    if (std::isnan(y))
        return std::nullopt;
    return y;
}

QLineF QZBeforeAfterTimeChartModel::topGridLine() const
{
    // One pixel below the frame's upper edge, as y counts upward: a frame at 60 with a height of
    // 100 has its line at 159.
    const double y = m_priceFrame.y() + m_priceFrame.height() - 1;
    return QLineF(m_priceFrame.x(), y, m_priceFrame.x() + m_priceFrame.width(), y);
}

QRectF QZBeforeAfterTimeChartModel::separatorFrame() const
{
    if (!m_needVol)
        return QRectF();
    return QRectF(0, m_volumeFrame.y() + m_volumeFrame.height(), m_volumeFrame.width() + 160, 1.0);
}

// Centres the dot on the latest minute, but only while that point is more than one pixel inside
// the left edge and more than one slot away from the right edge. In a frame 300 wide with slots of
// 1, the minute at 298.5 still shows the dot and the one at 299.5 ends it.
void QZBeforeAfterTimeChartModel::placeDot()
{
    if (!hasPoints()) {
        m_dotHidden = true;
        return;
    }
    const QPointF c = m_pointArray->last().pricePoint + m_priceFrame.topLeft();
    // The dot goes once the last slot is reached.
    if (m_priceFrame.x() + 1 < c.x() && c.x() < m_priceFrame.x() + m_priceFrame.width() - m_volBarWidth) {
        m_dotFrame = QRectF(c.x() - kDotSize / 2, c.y() - kDotSize / 2, kDotSize, kDotSize);
        m_dotHidden = false;
    } else {
        endPulse();
    }
}

QString QZBeforeAfterTimeChartModel::floatToString(double value) const
{
    // The test is negated so that NaN, which fails any comparison, becomes 0 together with
    // negative values.
    if (!(value >= 0) || std::isinf(value))
        value = 0;
    return QString::asprintf(m_isIndexPage ? "%.2f" : "%.3f", value);
}

QZPaintedText QZBeforeAfterTimeChartModel::makeTag(const QRectF &frame, Qt::Alignment alignment,
                                                   const QColor &color)
{
    ++m_tagsMade;
    QZPaintedText tag;
    tag.frame = frame;
    tag.alignment = alignment;
    tag.color = color;
    tag.fontSize = 10.0;
    return tag;
}

// Brings the four price tags and the time tags up to date for painting. Tags live in tables under
// key 0 for the highest and 1 for the lowest value; a missing one is made with its frame, an
// existing one gets just a new text and colour.
void QZBeforeAfterTimeChartModel::drawTag(const QZTimeChartTags::Colors &colors)
{
    if (m_shouldResestPriceTags) {
        m_leftTagsDict.clear();
        m_rightTagsDict.clear();
    }
    const double width = m_currentViewSize.width();
    // The tags keep 2.5 from the frame's edges: the upper one is 15 high and starts 17.5 below the
    // top, the lower one starts 2.5 above the bottom.
    const double top = m_priceFrame.y() + m_priceFrame.height() - 17.5;
    const double bottom = m_priceFrame.y() + 2.5;
    const QRectF frames[2][2] = {
        {QRectF(6, top, kLeftTagWidth, kTagHeight), QRectF(width - 50, top, kRightTagWidth, kTagHeight)},
        {QRectF(6, bottom, kLeftTagWidth, kTagHeight), QRectF(width - 50, bottom, kRightTagWidth, kTagHeight)},
    };
    const double close = m_entity ? double(priceOf(m_entity->yClose())) : 0.0;
    // Against a close of 0 no change can be shown.
    const QString topChange = close == 0 ? QStringLiteral("--")
                                         : QStringLiteral("+") +
                                               QString::asprintf("%.2f%%", changeAgainst(m_maxValue, close));
    // No sign is added here, since the lowest value does not exceed the previous close and brings
    // its own minus: 9.5 against 10 reads -5.00%. The highest value is not below the close, so its
    // text above gets a plus.
    const QString bottomChange =
        close == 0 ? QStringLiteral("--") : QString::asprintf("%.2f%%", changeAgainst(m_minValue, close));
    const QString texts[2][2] = {
        {floatToString(m_maxValue), topChange},
        {floatToString(m_minValue), bottomChange},
    };
    for (qint64 key = 0; key < 2; ++key) {
        const QColor color = key == 0 ? colors.increaseColor : colors.decreaseColor;
        Table *tables[2] = {&m_leftTagsDict, &m_rightTagsDict};
        for (int side = 0; side < 2; ++side) {
            Table &table = *tables[side];
            auto it = table.find(key);
            if (it == table.end())
                it = table.insert(key, makeTag(frames[key][side], kRightAligned, color));
            it->text = texts[key][side];
            it->color = color;
        }
    }
    m_shouldResestPriceTags = false;
    // The flag stays up after this, because drawHorizontalTimeTags() still needs it to make the
    // labels again.
    if (m_shouldResetTimeTags)
        m_timeTipsLbl.clear();
    drawHorizontalTimeTags(colors.textColor);
}

// Places the three time labels along the bottom strip. While the reset flag is up they are made
// and given frames; otherwise just their text and colour are renewed. A period other than "-1" or
// "-2" leaves the frames empty.
void QZBeforeAfterTimeChartModel::drawHorizontalTimeTags(const QColor &textColor)
{
    const double x = m_bottomFrame.x();
    const double w = m_bottomFrame.width();
    const bool pre = m_pType == QLatin1String("-1");
    const bool known = pre || m_pType == QLatin1String("-2");
    for (qsizetype i = 0; i < m_timeTips.size(); ++i) {
        if (m_shouldResetTimeTags) {
            m_timeTipsLbl.push_back(makeTag(QRectF(), kCentred, textColor));
        } else if (i >= m_timeTipsLbl.size()) {
            break;
        }
        QZPaintedText &label = m_timeTipsLbl[i];
        if (m_shouldResetTimeTags) {
            // The middle label stands where its time falls. For "-1" the strip runs from 04:00 to
            // 09:30, 5.5 hours, and 07:00 is 3 hours in, so a strip 330 wide puts it around 180.
            // For "-2" 18:00 is halfway between 16:00 and 20:00.
            QRectF frame;
            if (known && i == 0)
                frame = QRectF(x - 4, 2, 38, 12);
            else if (known && i == 1)
                frame = QRectF(x + (pre ? 3 * w / 5.5 : w / 2) - 40, 2, 76, 12);
            else if (known)
                frame = QRectF(x + w - 50, 2, 76, 12);
            label.frame = frame;
        }
        if (known && i == 0)
            label.alignment = kLeftAligned;
        label.text = m_timeTips[i];
        label.color = textColor;
    }
    // Lowered only after the loop, which reads the flag for each label.
    m_shouldResetTimeTags = false;
}

bool QZBeforeAfterTimeChartModel::isInside(const QPointF &point) const
{
    return QZTimeChartCrossHair::isInside(m_priceFrame, m_volumeFrame, point);
}

// Works out the horizontal line, both label frames and the texts for a position, as the inverse of
// changeValueToCoordinateFigure(). The area is decided by the upper edge of the volume frame:
// above it the position reads as a price, on or below it as a volume.
QZBeforeAfterTimeChartModel::Horizontal QZBeforeAfterTimeChartModel::horizontalAt(const QPointF &point) const
{
    const QRectF &pf = m_priceFrame;
    const QRectF &vf = m_volumeFrame;
    const double py = point.y();
    Horizontal h;
    h.line = QLineF(pf.x(), py, pf.x() + pf.width(), py);
    h.leftFrame = QRectF(pf.x(), py - kCrossLabelHeight / 2, kCrossLabelWidth, kCrossLabelHeight);
    h.rightFrame = QRectF(pf.x() + pf.width() - 48, py - kCrossLabelHeight / 2, kCrossLabelWidth,
                          kCrossLabelHeight);
    h.inVolume = !(py > vf.y() + vf.height());
    const int digits = m_isIndexPage ? 2 : 3;
    if (!h.inVolume) {
        const double range = m_maxValue - m_minValue;
        // With a frame at 60, a height of 100 and prices from 10 to 11, a y of 85 reads as 10.25.
        h.value = range == 0 ? 0.0 : m_minValue + (py - pf.y()) * range / pf.height();
        const double close = m_entity ? double(priceOf(m_entity->yClose())) : 0.0;
        h.change = changeAgainst(h.value, close);
        h.leftText = QString::asprintf("%.*f", digits, h.value);
        h.rightText = close == 0 ? QStringLiteral("--") : QZTimeChartTags::percentText(h.change);
    } else {
        const double volRange = double(m_maxVolume - m_minVolume);
        h.value = volRange == 0 ? 0.0
                                : double(m_minVolume) + (py - vf.y()) / (vf.height() - kVolumeTopGap) * volRange;
        h.leftText = KLineCommon::changeValuePattern(h.value, digits);
    }
    return h;
}

// Needs an existing point array and an index inside it; updateCrossHair() passes on what
// selectMinute() found. The record is looked up separately, and hasRecord tells whether there was
// one.
QZBeforeAfterTimeChartModel::Vertical QZBeforeAfterTimeChartModel::verticalAt(qsizetype index) const
{
    const QZTimeChartMinuteEntry &e = (*m_pointArray)[index];
    const double cx = e.pricePoint.x() + 0.5 * m_volBarWidth + m_priceFrame.x();
    const double cy = e.pricePoint.y() + m_priceFrame.y();
    Vertical v = QZTimeChartCrossHair::verticalParts(cx, cy, m_priceFrame, m_volumeFrame, m_bottomFrame, m_lineWidth);
    v.index = index;
    const QList<TimeChartRecordEntity> *records = m_entity ? minutesOf(*m_entity) : nullptr;
    if (records && index < records->size()) {
        v.hasRecord = true;
        v.dateText = (*records)[index].date;
    }
    return v;
}

// Clamps the point, selects the minute under it and stores both parts of the cross-hair. The
// clamped x is written back through the pointer. The returned reference points into
// m_crossHorizontal and holds until forgetCrossHair().
const QZBeforeAfterTimeChartModel::Horizontal &QZBeforeAfterTimeChartModel::updateCrossHair(QPointF *pressPoint)
{
    const QRectF &pf = m_priceFrame;
    // A frame at 6 with a width of 300 turns an x of 400 into 306. The inner max() keeps the upper
    // bound from dropping below the lower one when the width is negative, where std::clamp is
    // undefined.
    pressPoint->setX(std::clamp(pressPoint->x(), pf.x(), std::max(pf.x(), pf.x() + pf.width())));
    const std::optional<qsizetype> index =
        QZTimeChartCrossHair::selectMinute(m_pointArray, pf.x(), m_volBarWidth, pressPoint->x());
    m_crossSelected = index.has_value();
    if (index) {
        Vertical v = verticalAt(*index);
        // A minute without a record keeps the date shown before instead of going blank.
        if (!v.hasRecord && m_crossVertical)
            v.dateText = m_crossVertical->dateText;
        m_crossVertical = v;
    }
    m_crossHorizontal = horizontalAt(*pressPoint);
    return *m_crossHorizontal;
}

void QZBeforeAfterTimeChartModel::forgetCrossHair()
{
    m_crossSelected = false;
    m_crossHorizontal.reset();
    m_crossVertical.reset();
}

} // namespace qz
