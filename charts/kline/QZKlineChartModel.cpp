/*
 * Turns K-line records into chart geometry: bar slots along a scrollable document, then, for the
 * bars in view, a price range, candle points, overlay lines, grid heights and axis tags. Records
 * enter through drawKLineChart, which announces them with recordsChanged and calls reloadData;
 * that lays out the slots, settles the scroll offset and ends in drawKLineAtVisibleRect, which
 * scrolling also reaches by itself. Heights are measured upwards from the bottom. Numbers parsed
 * from the records are cached per bar, so code that alters records has to call recordsChanged
 * before the next draw.
 */
#include "charts/kline/QZKlineChartModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "common/QZPreferenceManager.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qz {

namespace {

// Bands kept free in the price pane: below the lowest and above the highest price.
constexpr double kBottomBand = 24;
constexpr double kTopBand = 28;
constexpr double kDateStrip = 20;
constexpr double kFloatMax = 3.4028234663852886e38;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ZoomRow
{
    double width;
    double padding;
};
// Bar width and gap for zoom levels 1 to 10, read at level - 1. Level 5 is a bar of 5 and a gap of
// 3, so a slot of 8.
constexpr ZoomRow kZoomTable[] = {{1, 0}, {1, 1}, {3, 1},  {5, 1},  {5, 3},
                                  {9, 3}, {9, 5}, {13, 5}, {23, 5}, {33, 5}};

// An empty text is "no value" for overlay lines.
double overlayNumber(const KLineTechText &text)
{
    // NaN keeps a missing value apart from a real 0, so the line drawing can leave the bar out.
    return text.isEmpty() ? kNaN : text.toFloatNumber();
}

// Zero for a missing value, as a number read from an empty text.
double orZero(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

bool intersectsX(double slotX, double slotWidth, const QRectF &rect)
{
    // Empty rectangles intersect nothing.
    if (!(slotWidth > 0) || !(rect.width() > 0))
        return false;
    // Touching edges do not count: a slot from 10 to 13 meets a rectangle starting at 12 but not
    // one starting at 13.
    return slotX < rect.right() && rect.left() < slotX + slotWidth;
}

const QList<KLineChartRecordEntity> &emptyRecords()
{
    // Static, because records() hands out a reference and needs something lasting to refer to when
    // the entity holds no bars of this type.
    static const QList<KLineChartRecordEntity> none;
    return none;
}

} // namespace

QZKlineChartModel::QZKlineChartModel(bool isFullScreen, bool isNeedVolume)
    : m_needVol(isNeedVolume), m_isFullScreen(isFullScreen)
{
    // Both functions are in place before setUp at the end, whose redraw may call them.
    stepSearch = [](qint64 market, qint64 scaleType, double height, double high, double low,
                    double *padHeight, double *padPrice, qint64 *pricePadCount) {
        KLineCommon::klineDrawForMarket(market, scaleType, height, high, low, padHeight, padPrice,
                                        pricePadCount);
    };
    // Font metrics need a running QGuiApplication. Without one a character counts as 6 wide, so a
    // five-letter text measures 30.
    textWidth = [](const QString &text) {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return QFontMetricsF(QZTitleMeasure::systemFont(10)).horizontalAdvance(text);
        return 6.0 * double(text.size());
    };
    m_entity.records = QList<KLineChartRecordEntity>();
    updateKlineWidth(&m_kLineWidth, &m_kLinePadding, m_kLineLvl);
    setUp();
}

QZKlineChartModel::~QZKlineChartModel() = default;

// ---- View ------------------------------------------------------------------------------

void QZKlineChartModel::setViewSize(const QSizeF &size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    // The document keeps at least the chart's width and takes its height.
    m_documentWidth = std::max(m_documentWidth, size.width());
    setUp();
}

void QZKlineChartModel::notifyRedraw()
{
    if (onRedraw)
        onRedraw();
}

double QZKlineChartModel::measure(const QString &text) const
{
    return textWidth ? textWidth(text) : 6.0 * double(text.size());
}

// ---- Entry points ----------------------------------------------------------------------

void QZKlineChartModel::setUp()
{
    m_reloadByExpension = false;
    m_maxValue = 0.0;
    m_minValue = std::numeric_limits<double>::max();
    reloadData();
}

const QList<KLineChartRecordEntity> &QZKlineChartModel::records() const
{
    const auto *bars = m_entity.recordsOf<KLineChartRecordEntity>();
    return bars ? *bars : emptyRecords();
}

QList<KLineChartRecordEntity>
QZKlineChartModel::_removeUselessPoint(const QList<KLineChartRecordEntity> &records)
{
    const auto useless = [](const KLineChartRecordEntity &record) {
        return float(record.floatOf(record.high)) == 0.0f;
    };
    // Most data sets have none: they are kept as they are, shared.
    if (std::none_of(records.begin(), records.end(), useless))
        return records;
    QList<KLineChartRecordEntity> kept;
    kept.reserve(records.size());
    for (const KLineChartRecordEntity &record : records) {
        if (!useless(record))
            kept.append(record);
    }
    return kept;
}

void QZKlineChartModel::drawKLineChart(const KLineChartEntity &entity, bool isNeedVol,
                                       bool isFullScreen)
{
    // Compared while m_entity still holds the former security; the exchange below replaces it.
    const bool otherSecurity = entity.stockcode() != m_entity.stockcode();
    if (otherSecurity) {
        // Makes the next reloadData scroll to the newest bars and not keep the former security's
        // offset.
        m_firstLoad = true;
        m_isPreIpo = KLineCommon::isGreyMarketStock(entity.stockcode());
        m_isIndexPage = entity.stockType == 1;
        m_tipsRecord.reset();
    }
    const KLineChartEntity before = std::exchange(m_entity, entity);
    m_entity.keepSnapshotDay(before);
    m_needVol = isNeedVol;
    m_isFullScreen = isFullScreen;
    m_marketType = m_entity.marketType;
    m_stockType = m_entity.stockType;
    if (m_entity.entityType >= 2)
        handlePushLogic(otherSecurity);
    if (const auto *bars = m_entity.recordsOf<KLineChartRecordEntity>())
        m_entity.records = _removeUselessPoint(*bars);
    else
        m_entity.records = QList<KLineChartRecordEntity>();
    // Has to come before the reload. With the same number of bars and no announcement,
    // ensureNumbers would keep the numbers cached for the old ones.
    recordsChanged();
    reloadData();
}

void QZKlineChartModel::recordsChanged(qsizetype firstChanged)
{
    firstChanged = std::max<qsizetype>(firstChanged, 0);
    // The change is kept twice: as the lowest bar for this model's own number cache, cleared by
    // ensureNumbers, and as a numbered log entry for panes that ask firstChangedSince with the
    // version they last saw.
    m_numbersFrom = std::min(m_numbersFrom, firstChanged);
    ++m_recordsVersion;
    m_changes.emplace_back(m_recordsVersion, firstChanged);
    // Enough for the panes, which catch up on every redraw.
    constexpr size_t kKeptChanges = 64;
    while (m_changes.size() > kKeptChanges)
        m_changes.pop_front();
}

// Gives the lowest bar changed after the given version, the bar count when nothing changed, and 0
// when the log no longer reaches back far enough. With entries 5 at bar 90 and 6 at bar 99,
// version 4 gets 90, version 5 gets 99, and version 3 gets 0 because entry 4 has been dropped.
qsizetype QZKlineChartModel::firstChangedSince(quint64 version) const
{
    if (version == m_recordsVersion)
        return records().size();
    if (version == 0 || version > m_recordsVersion || m_changes.empty() ||
        m_changes.front().first > version + 1)
        return 0;
    qsizetype first = records().size();
    for (const auto &[changeVersion, changed] : m_changes) {
        if (changeVersion > version)
            first = std::min(first, changed);
    }
    return first;
}

void QZKlineChartModel::ensureNumbers()
{
    constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();
    const qsizetype count = records().size();
    const qsizetype held = m_numbers.bars();
    // Bars added or dropped unannounced are all read again.
    const qsizetype from = m_numbersFrom == kNone ? (held == count ? count : 0)
                                                  : std::min({m_numbersFrom, held, count});
    if (from < count || held != count)
        m_numbers.dropFrom(from, count);
    m_numbersFrom = kNone;
}

namespace {

// Bit k stands for MA line k + 1, seven lines in all.
constexpr quint8 kAllMALines = 0x7f;

// The overlay numbers of one kind (15 EMA, 16 MA, 17 BOLL), or of all (-1);
// of MA the lines named.
void readOverlayNumbersOf(const KLineChartRecordEntity &bar, QZKlineBarNumbers &n, qint64 type = -1,
                          quint8 maLines = kAllMALines)
{
    // A bar without the indicator object gets NaN written, so a number from an earlier read does
    // not linger. The line mask bears on MA alone; EMA and BOLL are read whole.
    for (int k = 0; k < 7; ++k) {
        if ((type == -1 || type == 16) && (maLines & (1u << k)))
            n.ma[k] = bar.maObj ? overlayNumber(*bar.maObj->line(k + 1)) : kNaN;
        if (type == -1 || type == 15)
            n.ema[k] = bar.emaObj ? overlayNumber(*bar.emaObj->line(k + 1)) : kNaN;
    }
    if (type == -1 || type == 17) {
        n.bollUpper = bar.bollObj ? overlayNumber(bar.bollObj->upper) : kNaN;
        n.bollMid = bar.bollObj ? overlayNumber(bar.bollObj->mid) : kNaN;
        n.bollLower = bar.bollObj ? overlayNumber(bar.bollObj->lower) : kNaN;
    }
}

} // namespace

const QZKlineBarNumbers &QZKlineChartModel::numbersAt(qsizetype i) const
{
    return m_numbers.at(i, [this](qsizetype at, QZKlineBarNumbers &n) {
        const QList<KLineChartRecordEntity> &bars = records();
        if (at >= bars.size())
            return;
        const KLineChartRecordEntity &bar = bars[at];
        n.high = bar.floatOf(bar.high);
        n.low = bar.floatOf(bar.low);
        n.open = bar.floatOf(bar.open);
        n.close = bar.floatOf(bar.price);
        n.yClose = bar.floatOf(bar.yClose);
        n.volume = bar.floatOf(bar.volume);
        readOverlayNumbersOf(bar, n);
    });
}

const std::vector<QZKlineBarNumbers> &QZKlineChartModel::barNumbers() const
{
    // Reads the numbers of every bar, not just those in view, into one member; the next call
    // overwrites what the returned reference shows.
    m_allNumbers.resize(size_t(m_numbers.bars()));
    for (qsizetype i = 0; i < m_numbers.bars(); ++i)
        m_allNumbers[size_t(i)] = numbersAt(i);
    return m_allNumbers;
}

void QZKlineChartModel::readOverlayNumbers(qint64 type, quint8 maLines, qsizetype from)
{
    // Bars not read yet read their values when first asked for.
    const QList<KLineChartRecordEntity> &bars = records();
    m_numbers.forEachRead(from, [&](qsizetype i, QZKlineBarNumbers &n) {
        if (i < bars.size())
            readOverlayNumbersOf(bars[i], n, type, maLines);
    });
}

// Takes over one overlay's values from another entity with the same bars, without a full reload.
// False means nothing was taken and the caller has to draw in full. The newest bar is not copied
// but computed here from the one before it, then the chart redraws with the sub-panes left alone.
bool QZKlineChartModel::takeMainIndexValues(const KLineChartEntity &entity, qint64 type, quint8 lines)
{
    if (type != 15 && type != 16 && type != 17)
        return false;
    const auto *from = entity.recordsOf<KLineChartRecordEntity>();
    auto *held = m_entity.recordsOf<KLineChartRecordEntity>();
    // The same bars, none dropped, their numbers read: else a full draw.
    ensureNumbers();
    // Equal count, security, first date and last date stand for the same run of bars; the copy
    // below goes by index and would otherwise put values on the wrong dates.
    if (!from || !held || from->size() != held->size() || held->isEmpty() ||
        m_numbers.bars() != held->size() || entity.stockcode() != m_entity.stockcode() ||
        from->constFirst().date != held->constFirst().date ||
        from->constLast().date != held->constLast().date)
        return false;
    const qsizetype last = held->size() - 1;
    // Drops the unused top bit, so that the comparison with kAllMALines holds when all seven lines
    // are named.
    if (type == 16)
        lines &= kAllMALines;
    for (qsizetype i = 0; i < last; ++i) {
        const KLineChartRecordEntity &source = (*from)[i];
        KLineChartRecordEntity &bar = (*held)[i];
        if (type == 16) {
            // Sharing the whole object is right when no single line has to be preserved, or when
            // one side has no object to copy lines between.
            if (lines == kAllMALines || !bar.maObj || !source.maObj) {
                bar.maObj = source.maObj;
                if (QZKlineBarNumbers *read = m_numbers.ifRead(i); read && lines != kAllMALines)
                    readOverlayNumbersOf(bar, *read, 16);
                continue;
            }
            // The lines that changed, read on the way, and the run's place and
            // sums to go on from.
            QZKlineBarNumbers *numbers = m_numbers.ifRead(i);
            for (int k = 0; k < 7; ++k)
                if (lines & (1u << k)) {
                    const KLineTechText &line = *source.maObj->line(k + 1);
                    *bar.maObj->line(k + 1) = line;
                    if (numbers)
                        numbers->ma[k] = overlayNumber(line);
                }
            bar.maObj->carry = source.maObj->carry;
        } else if (type == 15) {
            bar.emaObj = source.emaObj;
        } else {
            bar.bollObj = source.bollObj;
        }
    }
    // The newest bar may hold a live price the entity has not seen yet: it is
    // worked out again from the bar before it.
    KLineCommon::_calculateTechIndex(type, &m_entity, true, {}, last);
    if (type == 16 && lines != kAllMALines) {
        // Bars without their values yet were taken whole; the newest bar was
        // worked out again.
        readOverlayNumbers(type, kAllMALines, last);
    } else {
        readOverlayNumbers(type);
    }
    redrawLeavingSubPanes();
    return true;
}

qsizetype QZKlineChartModel::subPaneCount() const
{
    return m_entity.volCharts ? m_entity.volCharts->size() : 0;
}

// Lays out what depends on bar count, zoom, margins or view size, then sets the scroll and draws.
// The scroll has three cases: a first load shows the newest bars, a zoom keeps the bar that ended
// the view at its right edge, and a plain reload moves the offset by the growth of the document.
void QZKlineChartModel::reloadData()
{
    ensureNumbers();
    // The bar that ends the view now; a zoom makes it end the view again.
    const Range previous = m_reloadByExtentExpension ? m_extentRange : m_visibleRange;
    // Worked out before any scroll below, because setContentOffset redraws and replaces
    // m_visibleRange. A location below 0 means no range and counts as end 0.
    const qsizetype endIndex = previous.location < 0 ? 0 : previous.end();
    const double H = m_viewSize.height();
    const double W = m_viewSize.width();
    const qsizetype n = subPaneCount();
    const qsizetype count = records().size();

    // Percent tags, type 2, get a wider column at the right than prices do.
    m_rightMargin = m_scaleTagsType == 2 ? 68.0 : 54.0;
    m_entity.count = count;
    m_xWidth = W - m_leftMargin - m_rightMargin;

    // Share of the height for one sub-pane. One pane gets 35 percent, two get 25 each, three 20
    // each, and from four on the height is a fixed 100; a market chart uses 35 whatever the count.
    if (m_isMarketKline)
        m_volumeBoxHeight = 0.35 * H;
    else if (m_needVol && n == 1)
        m_volumeBoxHeight = 0.35 * H;
    else if (m_needVol && n == 2)
        m_volumeBoxHeight = 0.25 * H;
    else if (m_needVol && n == 3)
        m_volumeBoxHeight = H / 5;
    else if (m_needVol && n >= 4)
        m_volumeBoxHeight = 100.0;
    else
        m_volumeBoxHeight = 0;
    // A height of 400 with two sub-panes leaves 400 - 20 - 2 * 100 = 180. Many panes in a low view
    // can bring this to 0 or below, a case in which the grid and tag methods draw nothing.
    m_yHeight = H - kDateStrip - double(n) * m_volumeBoxHeight;

    // Slots: a gap, then the bar, for every record.
    double x = m_leftMargin;
    // Start positions rise from bar to bar, which the binary search in _visibleBarsInRect relies
    // on. With no left margin, bars of 5 with gaps of 3 start at 3, 11 and 19.
    m_barFrames.resize(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        x += m_kLinePadding;
        m_barFrames[size_t(i)] = x;
        x += m_kLineWidth;
    }
    if (count > 0)
        m_lastPointX = x;

    // One empty slot after the last bar, then the tag margin.
    const double width = x + m_kLineWidth + m_kLinePadding + m_rightMargin;
    m_maxXLocation = m_lastPointX;
    const double newDocumentWidth = std::max(width, W);
    // The first layout takes its width as the old one too, so it does not pass for growth further
    // down.
    if (!m_haveDocument) {
        m_haveDocument = true;
        m_documentWidth = newDocumentWidth;
    }
    const double oldWidth = m_documentWidth;
    m_documentWidth = newDocumentWidth;
    // The clip keeps the visible area inside a narrower document.
    if (m_documentWidth != oldWidth)
        setContentOffset(m_contentOffset);
    if (onContentOffsetChanged)
        onContentOffsetChanged();

    const double boundsWidth = W;
    if (m_firstLoad) {
        if (m_documentWidth > boundsWidth)
            setContentOffset(QPointF(m_documentWidth - boundsWidth, 0));
    } else if (m_reloadByExpension || m_reloadByExtentExpension) {
        const double slot = m_kLineWidth + m_kLinePadding;
        // With slot 8, gap 3, end index 50 of 100, a view of 200 and margins 0 and 54, the target
        // is 3 + 400 - 200 + 54 = 257. The pane then ends at 257 + 200 - 54 = 403, one gap past
        // that bar's right edge at 400. The last bar of the records gets a whole slot of room.
        const double lead = endIndex == count ? slot : m_kLinePadding;
        const double target =
            lead + slot * double(endIndex) - visibleRect().width() + m_leftMargin + m_rightMargin;
        // Cleared before the scroll: without a pane width scrollViewDidScroll reloads, and that
        // reload must not run the zoom again.
        m_reloadByExpension = false;
        m_reloadByExtentExpension = false;
        setContentOffset(QPointF(std::max(0.0, target), m_contentOffset.y()));
    } else {
        // Older bars put in front push the held ones to the right. With no left margin, ten of
        // them at a slot of 8 can widen the document by 80, and moving the offset as far keeps the
        // same bars in view.
        const double growth = m_documentWidth - oldWidth;
        if (growth > 0) {
            const double before = m_contentOffset.x();
            setContentOffset(QPointF(m_contentOffset.x() + growth + m_leftMargin, 0));
            if (onGrowthScroll)
                onGrowthScroll(m_contentOffset.x() - before);
        } else
            setContentOffset(QPointF(m_contentOffset.x(), 0));
    }

    // An unchanged offset draws nothing in setContentOffset, so the draw is made here in any case.
    drawKLineAtVisibleRect();
    m_firstLoad = false;
}

void QZKlineChartModel::setCoordsType(qint64 type)
{
    m_coordsType = type;
    drawKLineAtVisibleRect();
}

void QZKlineChartModel::setScaleTagsType(qint64 type)
{
    // The right margin depends on this type, so the document has to be laid out again.
    m_scaleTagsType = type;
    reloadData();
}

void QZKlineChartModel::setIsMarketKline(bool value)
{
    m_isMarketKline = value;
    reloadData();
}

// ---- Scrolling -------------------------------------------------------------------------

QRectF QZKlineChartModel::visibleRect() const
{
    const QRectF clip(m_contentOffset, m_viewSize);
    const QRectF document(0, 0, m_documentWidth, documentHeight());
    const QRectF visible = clip.intersected(document);
    return visible.isValid() ? visible : QRectF(visible.topLeft(), QSizeF(0, 0));
}

void QZKlineChartModel::setContentOffset(QPointF offset)
{
    const double vw = m_viewSize.width();
    const double vh = m_viewSize.height();
    // Limits the offset to the far end of the document: at width 1000 and a view of 300, 800
    // becomes 700. A document as wide as the view yields 0 for any offset from 0 up.
    if (offset.x() + vw >= m_documentWidth)
        offset.setX(std::max(0.0, m_documentWidth - vw));
    if (offset.y() + vh >= documentHeight())
        offset.setY(std::max(0.0, documentHeight() - vh));
    // Stops here when nothing moves, so a callback that sets the same offset again does not loop.
    if (offset == m_contentOffset)
        return;
    m_contentOffset = offset;
    if (onContentOffsetChanged)
        onContentOffsetChanged();
    scrollViewDidScroll();
}

double QZKlineChartModel::pagingThreshold() const
{
    // At level 1 the slot is 1 and the threshold 150; from level 2 on, 2 * 150 is past the limit
    // and 200 holds.
    const double product = (m_kLineWidth + m_kLinePadding) * 150;
    if (std::isnan(product))
        return 200;
    return std::min(200.0, product);
}

void QZKlineChartModel::scrollViewDidScroll()
{
    const double x = m_contentOffset.x();
    if (m_isMouseEnter) {
        // A chart whose bars its owner took back for a redraw falls to the
        // left edge by itself: only held bars scrolled there ask for older.
        if (pagingThreshold() >= x && m_delegate && !records().isEmpty())
            m_delegate->kLineChartDidScrollToLeftTop(m_chart);
        m_mousePInDocumentView = m_mousePoint + m_contentOffset;
    }
    if (m_xWidth > 0)
        drawKLineAtVisibleRect();
    else
        reloadData();
}

QZKlineChartModel::Range QZKlineChartModel::_visibleBarsInRect(const QRectF &rect) const
{
    const qsizetype count = qsizetype(m_barFrames.size());
    if (count == 0)
        return {};
    // Finds the first slot that starts at or after the left edge, then steps one back, since the
    // bar before may reach into view. With starts 3, 11, 19 and 27, width 5 and a view from 12 to
    // 25, the search gives 19, the range starts at 11 and ends before 27: location 1, length 2.
    const auto at = std::lower_bound(m_barFrames.begin(), m_barFrames.end(), rect.x());
    const qsizetype insertion = qsizetype(at - m_barFrames.begin());
    const qsizetype start = std::max<qsizetype>(0, insertion - 1);
    // Unless it is the last bar, the start bar counts without a test, even when just the gap
    // behind it is in view.
    qsizetype j = std::min(start + 1, count - 1);
    while (j < count && intersectsX(m_barFrames[size_t(j)], m_kLineWidth, rect))
        ++j;
    return {start, j - start};
}

qsizetype QZKlineChartModel::visibleCount() const
{
    // Counts as 0 while the last range did not fit the records. The index given to visibleRecord
    // and visibleNumbers has to stay below this, as neither checks it.
    return m_haveVisible ? m_visibleRange.length : 0;
}

const KLineChartRecordEntity &QZKlineChartModel::visibleRecord(qsizetype i) const
{
    return records()[m_visibleRange.location + i];
}

const QZKlineBarNumbers &QZKlineChartModel::visibleNumbers(qsizetype i) const
{
    return numbersAt(m_visibleRange.location + i);
}

// ---- Zoom ------------------------------------------------------------------------------

void QZKlineChartModel::updateKlineWidth(double *width, double *padding, qint64 level)
{
    // Levels outside the table take its nearest end: 12 reads row 10, a bar of 33 and a gap of 5.
    const qint64 clamped = std::clamp<qint64>(level, 1, 10);
    const ZoomRow &row = kZoomTable[clamped - 1];
    if (width)
        *width = row.width;
    if (padding)
        *padding = row.padding;
}

void QZKlineChartModel::zoomToExtentLevel(qint64 level)
{
    m_kLineLvl = std::clamp<qint64>(level, 1, 10);
    updateKlineWidth(&m_kLineWidth, &m_kLinePadding, m_kLineLvl);
    // Makes reloadData take m_extentRange, not the visible bars, as the range whose end stays at
    // the right edge.
    m_reloadByExtentExpension = true;
    m_reloadByExpension = true;
    reloadData();
}

void QZKlineChartModel::expandKline()
{
    if (m_kLineLvl > 9)
        return;
    ++m_kLineLvl;
    m_reloadByExpension = true;
    updateKlineWidth(&m_kLineWidth, &m_kLinePadding, m_kLineLvl);
    reloadData();
}

void QZKlineChartModel::shrinkKline()
{
    if (m_kLineLvl < 2)
        return;
    --m_kLineLvl;
    m_reloadByExpension = true;
    updateKlineWidth(&m_kLineWidth, &m_kLinePadding, m_kLineLvl);
    reloadData();
    // Zoomed out past the bars held, they stop short of the price axis, and
    // the pointer may be on the zoom button, not over the chart: the owner
    // is asked for older bars as a scroll to the left edge asks.
    const double barsEnd = m_lastPointX + m_kLineWidth + m_kLinePadding + m_rightMargin;
    if (m_delegate && !records().isEmpty() && barsEnd < m_viewSize.width())
        m_delegate->kLineChartDidScrollToLeftTop(m_chart);
}

// ---- Redraw ----------------------------------------------------------------------------

void QZKlineChartModel::drawKLineAtVisibleRect()
{
    ensureNumbers();
    const QRectF visible = visibleRect();
    // Leaves before anything is cleared, so the former drawing data stay and notifyRedraw is not
    // called.
    if (visible.width() == 0 || visible.height() == 0)
        return;
    const double vx = std::max(0.0, visible.x());
    const double left = m_leftMargin + vx;
    const qsizetype n = subPaneCount();
    // The panes stand on one another from the bottom: at height 400 with two sub-panes of 100, the
    // dates take 0 to 20, the sub-panes 20 to 220 and the price pane 220 to 400.
    m_bottomFrame = QRectF(left, 0, m_xWidth, kDateStrip);
    m_volumeFrame = QRectF(left, kDateStrip, m_xWidth, double(n) * m_volumeBoxHeight);
    m_middleGapFrame =
        QRectF(left, m_volumeFrame.y() + m_volumeFrame.height(), m_viewSize.width(), 0);
    m_priceFrame = QRectF(left, m_middleGapFrame.y(), m_xWidth, m_yHeight);

    m_gridLines.clear();
    m_tags.clear();
    m_overlayLines.clear();
    m_haveVisible = false;

    m_visibleRange = _visibleBarsInRect(
        QRectF(m_priceFrame.x(), visible.y(), m_priceFrame.width(), visible.height()));
    // The slots may stem from an earlier layout with more bars than the records hold now; such a
    // range is not used and the chart draws as if empty.
    if (m_visibleRange.location >= 0 && m_visibleRange.end() <= records().size())
        m_haveVisible = true;

    // The order from here on matters. The settings say which overlay lines are on, the range takes
    // those lines in, and the grid, overlays, points and marks turn prices into heights by that
    // range.
    readOverlaySettings();
    _changeVisibleMaxAndMinValue();
    if (m_coordsType != 0)
        drawLogCoordsHorizonLine();
    else
        drawNormalCoordsHorizonLine();
    // Overlay lines first, so that the bars lie above them.
    drawMainTechIdx();
    changeKPoints();
    drawMaxMinKlineValue();
    drawVolTechIdxView();
    updateMAOrVolTipsValue();
    // Without bars the range is 0 to 0: its grid stays, but any price on it
    // would be made up.
    if (visibleCount() > 0) {
        if (m_coordsType != 0)
            drawLogCoordsHorizonTag();
        else
            drawNormalCoordsHorizonTag();
    }
    drawDrawView();
    drawInformationMines();
    if (m_isMouseEnter)
        updateLongPressTipsState();
    notifyRedraw();
}

void QZKlineChartModel::redrawLeavingSubPanes()
{
    m_subPanesKept = true;
    drawKLineAtVisibleRect();
    m_subPanesKept = false;
}

void QZKlineChartModel::readOverlaySettings()
{
    QZPreferenceManager *prefs = QZPreferenceManager::sharePreferManager();
    const qint64 kind = m_entity.mainTechIdxType;
    // Both sets are cleared first; after a change from MA to EMA no MA line stays on.
    std::fill(std::begin(m_maOn), std::end(m_maOn), false);
    std::fill(std::begin(m_emaOn), std::end(m_emaOn), false);
    if (kind == 16) {
        const auto ma = prefs->getTechPerferenceInfoByModelKey(QStringLiteral("MA"))
                            .value<QZTechIndexMAModel>();
        const bool on[7] = {ma.haveMA1(), ma.haveMA2(), ma.haveMA3(), ma.haveMA4(),
                            ma.haveMA5(), ma.haveMA6(), ma.haveMA7()};
        std::copy(std::begin(on), std::end(on), m_maOn);
    } else if (kind == 15) {
        const auto ema = prefs->getTechPerferenceInfoByModelKey(QStringLiteral("EMA"))
                             .value<QZTechIndexEMAModel>();
        const bool on[7] = {ema.haveEMA1(), ema.haveEMA2(), ema.haveEMA3(), ema.haveEMA4(),
                            ema.haveEMA5(), ema.haveEMA6(), ema.haveEMA7()};
        std::copy(std::begin(on), std::end(on), m_emaOn);
    }
}

double QZKlineChartModel::firstVisibleRecordYClose() const
{
    if (visibleCount() == 0)
        return 0;
    const QZKlineBarNumbers &first = visibleNumbers(0);
    // A missing previous close, read as 0, gives way to the open. Callers take a result of 0 as no
    // base price.
    return first.yClose == 0 ? first.open : first.yClose;
}

double QZKlineChartModel::yForValue(double value) const
{
    // Heights count from the bottom of the price pane. With a pane of 252 the usable part is 200:
    // on a linear range of 10 to 20, price 15 lies at 24 + 200 * 0.5 = 124. On a logarithmic range
    // of 10 to 40 it is price 20 that lies halfway. A flat range puts any price in the middle.
    const double A = m_priceFrame.height() - kTopBand - kBottomBand;
    double t = 0.5;
    if (m_maxValue != m_minValue) {
        if (m_coordsType == 1)
            t = (std::log(value) - std::log(m_minValue)) /
                (std::log(m_maxValue) - std::log(m_minValue));
        else
            t = (value - m_minValue) / (m_maxValue - m_minValue);
    }
    return kBottomBand + A * t;
}

void QZKlineChartModel::getMaItem(const QZKlineBarNumbers &bar, double *maxValue,
                                  double *minValue) const
{
    // With no line to count the results stay at these marks, which lose to any real price, so the
    // bar does not move the range.
    double high = -kFloatMax;
    double low = std::numeric_limits<double>::max();
    for (int k = 0; k < 7; ++k) {
        if (!m_maOn[k] || std::isnan(bar.ma[k]))
            continue;
        high = std::max(high, bar.ma[k]);
        low = std::min(low, bar.ma[k]);
    }
    *maxValue = high;
    *minValue = low;
}

void QZKlineChartModel::getEMAItem(const QZKlineBarNumbers &bar, double *maxValue,
                                   double *minValue) const
{
    double high = -kFloatMax;
    double low = std::numeric_limits<double>::max();
    for (int k = 0; k < 7; ++k) {
        // Unlike MA, values at or below 0 are left out here; the negated test drops NaN as well.
        if (!m_emaOn[k] || !(bar.ema[k] > 0))
            continue;
        high = std::max(high, bar.ema[k]);
        low = std::min(low, bar.ema[k]);
    }
    *maxValue = high;
    *minValue = low;
}

// Finds the range in three steps: highest and lowest price of the visible bars, with the places of
// both extremes; then the overlay lines, which can widen it; then stepSearch, which derives the
// grid step from it. yForValue depends on the outcome, so this has to run before any height is
// computed.
void QZKlineChartModel::_changeVisibleMaxAndMinValue()
{
    const qsizetype count = visibleCount();
    if (count > 0) {
        // Seeded from the newest bar that has both a high and a low: a bar
        // reading 0 takes no part in the range.
        qsizetype seed = count - 1;
        while (seed > 0 && (visibleNumbers(seed).high == 0 || visibleNumbers(seed).low == 0))
            --seed;
        if (visibleNumbers(seed).high == 0 || visibleNumbers(seed).low == 0)
            seed = count - 1;
        m_maxValue = visibleNumbers(seed).high;
        m_minValue = visibleNumbers(seed).low;
    } else {
        m_maxValue = 0;
        m_minValue = 0;
    }
    // -1 stands for no extreme found; drawMaxMinKlineValue then shows no marks.
    m_maxValueIndex = -1;
    m_minValueIndex = -1;
    // Compared as floats, so highs that differ only beyond float precision count as equal.
    float highMark = float(m_maxValue);
    float lowMark = float(m_minValue);
    // Right to left, equal values replacing the mark: the leftmost extreme wins.
    for (qsizetype i = count - 1; i >= 0; --i) {
        const QZKlineBarNumbers &bar = visibleNumbers(i);
        const float high = float(bar.high);
        const float low = float(bar.low);
        if (high == 0 || low == 0)
            continue;
        if (high >= highMark) {
            m_maxValueIndex = i;
            highMark = high;
        }
        if (low <= lowMark) {
            m_minValueIndex = i;
            lowMark = low;
        }
        if (high > float(m_maxValue))
            m_maxValue = high;
        if (low < float(m_minValue))
            m_minValue = low;
    }

    const qint64 kind = m_entity.mainTechIdxType;
    if (kind != -1) {
        double overlayMax = -kFloatMax;
        double overlayMin = kFloatMax;
        for (qsizetype i = count - 1; i >= 0; --i) {
            const QZKlineBarNumbers &bar = visibleNumbers(i);
            double high = 0;
            double low = 0;
            if (kind == 17) {
                high = orZero(bar.bollUpper);
                low = orZero(bar.bollLower);
            } else if (kind == 16) {
                getMaItem(bar, &high, &low);
            } else if (kind == 15) {
                getEMAItem(bar, &high, &low);
            }
            // A 0 means no value, such as BOLL on a bar without its object, and must not pull the
            // lowest price down to 0.
            if (high != 0 && low != 0) {
                overlayMax = std::max(overlayMax, high);
                overlayMin = std::min(overlayMin, low);
            }
        }
        m_maxValue = std::max(m_maxValue, overlayMax);
        m_mainTechMinValue = overlayMin;
        // The logarithm has no value at or below 0, so a lowest overlay value there does not enter
        // the range on that axis.
        if (!(overlayMin <= 0 && m_coordsType == 1))
            m_minValue = std::min(m_minValue, overlayMin);
    }

    const double A = m_yHeight - kTopBand - kBottomBand;
    if (m_coordsType == 1 && m_scaleTagsType != 0)
        return;
    if (m_coordsType != 1 && m_scaleTagsType == 2) {
        const double base = firstVisibleRecordYClose();
        double high = m_maxValue;
        double low = m_minValue;
        // The search runs on changes against the base: base 50 with prices 45 to 55 gives -0.1 to
        // 0.1, and a step of 0.05 found there becomes 0.05 * 50 = 2.5 in price. With a base of 0
        // the step ends as 0, and no percent rows are drawn.
        if (base != 0) {
            high = (m_maxValue - base) / base;
            low = (m_minValue - base) / base;
        }
        stepSearch(m_marketType, m_scaleTagsType, A, high, low, &m_padHeight, &m_padPrice,
                   &m_pricePadCount);
        // A price again. A pane without height keeps the step it had, which
        // already is a price.
        if (A > 0)
            m_padPrice *= base;
        return;
    }
    stepSearch(m_marketType, m_scaleTagsType, A, m_maxValue, m_minValue, &m_padHeight, &m_padPrice,
               &m_pricePadCount);
}

void QZKlineChartModel::changeKPoints()
{
    m_pointArray.clear();
    const qsizetype count = visibleCount();
    m_pointArray.reserve(count);
    const double slot = m_kLineWidth + m_kLinePadding;
    for (qsizetype i = 0; i < count; ++i) {
        const KLineChartRecordEntity &record = visibleRecord(i);
        const QZKlineBarNumbers &bar = visibleNumbers(i);
        // Middle of the bar, counted from the pane's left edge: with width 5 and slot 8, bar 2
        // lies at 2.5 + 16 = 18.5. The first visible bar starts at the edge whatever the scroll.
        const double x = m_kLineWidth / 2 + double(i) * slot;
        QZKlinePoint point;
        point.high = QPointF(x, yForValue(bar.high));
        point.low = QPointF(x, yForValue(bar.low));
        point.open = QPointF(x, yForValue(bar.open));
        point.close = QPointF(x, yForValue(bar.close));
        point.date = record.date;
        if (record.price.isEmpty())
            point.price = "0";
        else
            point.price = record.price;
        point.index = i;
        point.sepType = record.sepType;
        m_pointArray.append(point);
    }
    if (count > 0) {
        m_startDate = visibleRecord(0).date;
        m_endDate = visibleRecord(count - 1).date;
    } else {
        // No bars: not the dates of those drawn before (another security's).
        m_startDate = m_endDate = QStringLiteral("--");
    }
}

QRectF QZKlineChartModel::startDateFrame() const
{
    return QRectF(m_bottomFrame.x(), m_bottomFrame.bottom() - 12, 95, 12);
}

QRectF QZKlineChartModel::endDateFrame() const
{
    return QRectF(m_bottomFrame.right() - 92, m_bottomFrame.bottom() - 12, 95, 12);
}

// ---- Overlays and marks ----------------------------------------------------------------

void QZKlineChartModel::drawMainTechIdx()
{
    const qint64 kind = m_entity.mainTechIdxType;
    const qsizetype count = visibleCount();
    const double slot = m_kLineWidth + m_kLinePadding;
    QZPreferenceManager *prefs = QZPreferenceManager::sharePreferManager();
    const auto lineOf = [&](auto valueOf) {
        QList<QPointF> points;
        points.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            const double value = valueOf(visibleNumbers(i));
            // A bar without a value adds no point, so the list can be shorter than the visible
            // bars and its positions are not bar indices.
            if (std::isnan(value))
                continue;
            points.append(QPointF(double(i) * slot, yForValue(value)));
        }
        return points;
    };
    if (kind == 16 || kind == 15) {
        QColor colors[7];
        if (kind == 16) {
            const auto ma = prefs->getTechPerferenceInfoByModelKey(QStringLiteral("MA"))
                                .value<QZTechIndexMAModel>();
            const QColor c[7] = {ma.ma1Color(), ma.ma2Color(), ma.ma3Color(), ma.ma4Color(),
                                 ma.ma5Color(), ma.ma6Color(), ma.ma7Color()};
            std::copy(std::begin(c), std::end(c), colors);
        } else {
            const auto ema = prefs->getTechPerferenceInfoByModelKey(QStringLiteral("EMA"))
                                 .value<QZTechIndexEMAModel>();
            const QColor c[7] = {ema.ema1Color(), ema.ema2Color(), ema.ema3Color(), ema.ema4Color(),
                                 ema.ema5Color(), ema.ema6Color(), ema.ema7Color()};
            std::copy(std::begin(c), std::end(c), colors);
        }
        const bool *on = kind == 16 ? m_maOn : m_emaOn;
        for (int k = 0; k < 7; ++k) {
            if (!on[k])
                continue;
            const bool isMA = kind == 16;
            m_overlayLines.append({colors[k], lineOf([k, isMA](const QZKlineBarNumbers &bar) {
                                       return isMA ? bar.ma[k] : bar.ema[k];
                                   })});
        }
    } else if (kind == 17) {
        // A logarithmic axis cannot show a band that goes below 0.
        if (m_coordsType == 1 && m_mainTechMinValue <= 0)
            return;
        const auto boll = prefs->getTechPerferenceInfoByModelKey(QStringLiteral("BOLL"))
                              .value<QZTechIndexBOLLModel>();
        if (boll.haveUPPER())
            m_overlayLines.append({boll.upperColor(),
                                   lineOf([](const QZKlineBarNumbers &b) { return b.bollUpper; })});
        if (boll.haveMID())
            m_overlayLines.append(
                {boll.midColor(), lineOf([](const QZKlineBarNumbers &b) { return b.bollMid; })});
        if (boll.haveLOWER())
            m_overlayLines.append({boll.lowerColor(),
                                   lineOf([](const QZKlineBarNumbers &b) { return b.bollLower; })});
    }
}

void QZKlineChartModel::drawMaxMinKlineValue()
{
    m_maxMark = {};
    m_minMark = {};
    const qsizetype points = m_pointArray.size();
    if (points == 0 || m_maxValueIndex < 0 || m_minValueIndex < 0 || m_maxValueIndex >= points ||
        m_minValueIndex >= points)
        return;
    const double R = m_priceFrame.width();

    const auto place = [&](QZKlineExtremeMark &mark, const QString &text, QPointF at, double markDy,
                           double *labelX) {
        const double w = measure(text) + 10;
        // In a pane 300 wide, a label of 40 for a bar at 250 would start at 282 and end at 322. So
        // the mark moves to 218 and ends at the bar, and the label goes to 178 and ends at the
        // mark.
        double markX = std::trunc(at.x());
        *labelX = markX + 32;
        // Near the right edge the mark and its label go to the left of the bar.
        if (*labelX + w >= R) {
            markX = std::trunc(at.x() - 32);
            *labelX = markX - w;
        }
        mark.visible = true;
        mark.text = text;
        mark.markFrame = QRectF(markX, std::trunc(at.y()) + markDy, 32, 1);
        mark.labelFrame.setWidth(std::trunc(w));
    };

    double highLabelX = 0;
    double lowLabelX = 0;
    const QZKlinePoint &top = m_pointArray[m_maxValueIndex];
    const QZKlinePoint &bottom = m_pointArray[m_minValueIndex];
    place(m_maxMark, visibleRecord(m_maxValueIndex).high, top.high, 3, &highLabelX);
    place(m_minMark, visibleRecord(m_minValueIndex).low, bottom.low, -3, &lowLabelX);
    double highY = std::trunc(top.high.y() - 6) + 3;
    double lowY = std::max(0.0, std::trunc(bottom.low.y() - 6) - 3);
    // Labels too close in height are pushed apart.
    if (highY < lowY + 12) {
        // With both prices at height 100 the labels stand at 97 and 91, less than their height of
        // 12 apart; moved to 101 and 87 they clear each other.
        highY += 4;
        lowY -= 4;
    }
    m_maxMark.labelFrame = QRectF(highLabelX - 2, highY, m_maxMark.labelFrame.width(), 12);
    m_minMark.labelFrame = QRectF(lowLabelX - 2, lowY, m_minMark.labelFrame.width(), 12);
}

void QZKlineChartModel::updateMAOrVolTipsValue()
{
    if (!m_delegate || visibleCount() == 0)
        return;
    if (!m_isMouseEnter) {
        m_delegate->klineChartUpdateMaValue(m_chart, visibleRecord(visibleCount() - 1));
    } else if (!m_pointArray.isEmpty()) {
        // Relies on changeKPoints having run: with the pointer inside the chart, the bar comes
        // from the last point built.
        const qsizetype i = m_pointArray.last().index;
        if (i >= 0 && i < visibleCount())
            m_delegate->klineChartUpdateMaValue(m_chart, visibleRecord(i));
    }
}

// ---- Grid ------------------------------------------------------------------------------

void QZKlineChartModel::addGridLine(double y)
{
    // A walker from a base price far above the bars passes many heights above
    // the pane; nothing there can be seen.
    if (y > m_priceFrame.height())
        return;
    m_gridLines.append(y);
}

// drawNormalCoordsHorizonTag repeats these sums with the pane's y added, so a change to one has to
// be made in the other, or tags leave their lines. The tag type picks the layout: price steps for
// 0 and for a flat range, percent rows from the base price for 2, geometric rows otherwise.
void QZKlineChartModel::drawNormalCoordsHorizonLine()
{
    const double H = m_priceFrame.height();
    const double A = H - kTopBand - kBottomBand;
    // No usable height: no line or tag could stand between the bands, and
    // heights would run downwards.
    if (!(A > 0))
        return;
    const double top = H - kTopBand;
    const bool flat = m_maxValue == m_minValue;
    if (flat || m_scaleTagsType == 0) {
        if (!(m_padHeight > 0) || !(m_padPrice > 0))
            return;
        // Starts at the multiple of the step at or below a lowest price above 0. With 10.3 to
        // 15.3, step 0.5 and 200 usable, that is 10.0, at -0.3 * 200 / 5 = -12. With the band of
        // 24 added it lies at 12, still inside the band, so its line is left out.
        const double y0 = flat ? 0
                               : (m_padPrice * std::trunc(m_minValue / m_padPrice) - m_minValue) *
                                     A / (m_maxValue - m_minValue);
        for (double y = y0 + kBottomBand; y <= top; y += m_padHeight) {
            if (y >= kBottomBand)
                addGridLine(y);
        }
        return;
    }
    if (m_scaleTagsType == 2) {
        const double yb = percentBaseHeight(A);
        if (!std::isfinite(yb))
            return;
        double up = yb;
        double down = yb;
        // Walks up and down from the base at once and goes on until both have left the usable
        // part, since the base itself may lie outside it.
        while (down >= kBottomBand || up <= top) {
            if (up >= kBottomBand && up <= top)
                addGridLine(up);
            // On the first pass up and down are the same height; the test keeps the base from
            // getting two lines.
            if (down >= kBottomBand && down != up)
                addGridLine(down);
            up += m_padHeight;
            down -= m_padHeight;
        }
        return;
    }
    for (const auto &[price, y] : geometricRows(A, top)) {
        if (y >= kBottomBand)
            addGridLine(y);
    }
}

double QZKlineChartModel::percentBaseHeight(double usableHeight) const
{
    // A base price of 0 gives a step of 0: no percent rows.
    if (!(m_padHeight > 0) || m_padPrice == 0 || !std::isfinite(m_padPrice))
        return std::numeric_limits<double>::quiet_NaN();
    // With prices 45 to 55, step 2.5 of height 50, base 50 and 200 usable, the first multiple is
    // 45 at height 0, the base is 5 / 2.5 = 2 steps higher, and the result is 100 + 24 = 124.
    const double first = m_padPrice * std::trunc(m_minValue / m_padPrice);
    const double y0 = (first - m_minValue) * usableHeight / (m_maxValue - m_minValue);
    const double base = firstVisibleRecordYClose();
    return y0 + (base - first) * m_padHeight / m_padPrice + kBottomBand;
}

std::vector<std::pair<double, double>> QZKlineChartModel::geometricRows(double usableHeight,
                                                                        double limit) const
{
    std::vector<std::pair<double, double>> rows;
    const qint64 n = qint64(std::trunc(usableHeight / 40));
    if (n < 1)
        return rows;
    // base0 is the price at the pane's very bottom, a band below the lowest. For 20 to 40 and 200
    // usable it is 20 - 24 * 20 / 200 = 17.6. Five rows then grow by the same ratio, about 1.18,
    // and the fifth is the highest price, 40, at height 224.
    const double base0 = m_minValue - kBottomBand * (m_maxValue - m_minValue) / usableHeight;
    const double ratio = std::pow(m_maxValue / base0, 1.0 / double(n));
    // Rows have to rise for the loop to end. A ratio of 1 or less, or NaN from a base0 below 0,
    // gives none.
    if (!(ratio > 1))
        return rows;
    for (qint64 k = 1;; ++k) {
        const double p = base0 * std::pow(ratio, double(k));
        const double y = (p - base0) * usableHeight / (m_maxValue - m_minValue);
        if (!(y <= limit))
            break;
        rows.emplace_back(p, y);
    }
    return rows;
}

void QZKlineChartModel::drawLogCoordsHorizonLine()
{
    const double H = m_priceFrame.height();
    const double A = H - kTopBand - kBottomBand;
    // No usable height: no line or tag could stand between the bands, and
    // heights would run downwards.
    if (!(A > 0))
        return;
    const double top = H - kTopBand;
    const bool flat = m_maxValue == m_minValue;
    // Rows of about 40 points: 200 usable gives 5, and at least one row remains in a low pane.
    const qint64 n = std::max<qint64>(1, qint64(std::trunc(A / 40)));
    if (!flat && m_scaleTagsType == 0) {
        if (!(m_padPrice > 0))
            return;
        const double first = m_padPrice * std::trunc(m_minValue / m_padPrice);
        if (yForValue(first) >= H)
            return;
        for (qint64 k = 0;; ++k) {
            // A first step of 0, as with a lowest price of 0.8 and a step of 1, has a height of
            // minus infinity on the logarithmic axis; it fails the band test and the walk goes on.
            const double y = yForValue(first + double(k) * m_padPrice);
            if (!(y < H))
                break;
            if (y >= kBottomBand && y <= top)
                addGridLine(y);
        }
        return;
    }
    if (!flat && m_scaleTagsType == 2) {
        const double step = (m_maxValue - m_minValue) / double(n);
        const double base = firstVisibleRecordYClose();
        // As on the linear axis, no base price gives no percent tags.
        if (base == 0)
            return;
        for (qint64 k = 0;; ++k) {
            const double up = yForValue(base + double(k) * step);
            const double down = yForValue(base - double(k) * step);
            // A price below 0 on the way down has a NaN height, for which these comparisons are
            // false, so the loop then ends with the upward side.
            if (!(down >= 0 || up < H))
                break;
            if (up >= kBottomBand && up <= top)
                addGridLine(up);
            if (down >= kBottomBand && down != up)
                addGridLine(down);
        }
        return;
    }
    // Even rows: n of them across the usable height, or 40 points for a flat range.
    const double row = flat ? 40.0 : A / double(n);
    if (!(row > 0))
        return;
    for (double y = kBottomBand; y <= top; y += row)
        addGridLine(y);
}

// ---- Tags ------------------------------------------------------------------------------

void QZKlineChartModel::addTag(double price, const QRectF &frame)
{
    const double shown = std::isfinite(price) ? price : 0.0;
    m_tags.append({frame, KLineCommon::floatPriceToString(shown, m_marketType, m_isIndexPage)});
}

void QZKlineChartModel::addPercentTag(const QString &text, const QRectF &frame)
{
    if (frame.y() >= documentHeight())
        return;
    m_tags.append({frame, text});
}

QString QZKlineChartModel::percentText(double price, double base) const
{
    // Against no base there is no change to show.
    if (base == 0 || !std::isfinite(base) || !std::isfinite(price))
        return QStringLiteral("--");
    // Against a base of 50, a price of 52.5 reads +5.00%, 47.5 reads -5.00% and the base itself
    // 0.00% without a sign.
    const double p = (price - base) / base * 100;
    QString text = QString::asprintf("%.2f%%", p);
    if (p > 0)
        text.prepend(QLatin1Char('+'));
    return text;
}

// The counterpart of drawNormalCoordsHorizonLine: same cases and same sums, with frames in
// document measure, in the column right of the pane. drawKLineAtVisibleRect calls it only with
// visible bars.
void QZKlineChartModel::drawNormalCoordsHorizonTag()
{
    const double px = m_priceFrame.x();
    const double py = m_priceFrame.y();
    const double W = m_priceFrame.width();
    const double H = m_priceFrame.height();
    const double A = H - kTopBand - kBottomBand;
    // No usable height: no line or tag could stand between the bands, and
    // heights would run downwards.
    if (!(A > 0))
        return;
    const double tagX = std::trunc(px + W) + 2;
    const double tagWidth = m_rightMargin - 2;
    const bool flat = m_maxValue == m_minValue;

    if (flat || m_scaleTagsType == 0) {
        if (!(m_padHeight > 0) || !(m_padPrice > 0))
            return;
        double first;
        double y0;
        if (flat) {
            first = m_minValue - m_padPrice * double(m_pricePadCount) * 0.5;
            y0 = 0;
        } else {
            first = m_padPrice * std::trunc(m_minValue / m_padPrice);
            y0 = (first - m_minValue) * A / (m_maxValue - m_minValue);
        }
        for (qint64 k = 0;; ++k) {
            const double Y = py + y0 + kBottomBand + double(k) * m_padHeight;
            if (Y > py + A + kBottomBand)
                break;
            // For a line at 244 in a pane that starts at 220, the tag starts at 240 and so reaches
            // from 4 below the line to 8 above it.
            const double tagY = std::trunc(std::max(py + 2, Y - 6) + 2);
            // Stops when the tag would enter the top band, so a line near it can stay without a
            // tag.
            if (tagY + 12 > py + H - kTopBand)
                break;
            if (Y < py + kBottomBand)
                continue;
            const double price = flat ? first + double(k) * 0.001 : first + double(k) * m_padPrice;
            addTag(price, QRectF(tagX, tagY, tagWidth, 12));
        }
        return;
    }
    if (m_scaleTagsType == 2) {
        const double yb = percentBaseHeight(A);
        if (!std::isfinite(yb))
            return;
        const double base = firstVisibleRecordYClose();
        const double top = H - kTopBand;
        double up = yb;
        double down = yb;
        for (qint64 k = 0; down >= kBottomBand || up <= top; ++k) {
            if (up >= kBottomBand && up <= top) {
                // _changeVisibleMaxAndMinValue has turned the percent step back into a price, so
                // whole steps can be added to the base.
                const double price = base + double(k) * m_padPrice;
                addPercentTag(
                    percentText(price, base),
                    QRectF(tagX, std::trunc(std::max(py + 2, py + up - 6)), tagWidth, 12));
            }
            if (down >= kBottomBand && down != up) {
                const double price = base - double(k) * m_padPrice;
                addPercentTag(
                    percentText(price, base),
                    QRectF(tagX, std::trunc(std::max(py + 2, py + down - 6)), tagWidth, 12));
            }
            up += m_padHeight;
            down -= m_padHeight;
        }
        return;
    }
    // Geometric: each tag shows the price of its own line.
    for (const auto &[price, y] : geometricRows(A, H))
        addTag(price, QRectF(tagX, std::trunc(py + y - 4), tagWidth, 12));
}

// The counterpart of drawLogCoordsHorizonLine, with the same order of cases. Tags, unlike lines,
// are thinned out where they crowd.
void QZKlineChartModel::drawLogCoordsHorizonTag()
{
    const double px = m_priceFrame.x();
    const double py = m_priceFrame.y();
    const double W = m_priceFrame.width();
    const double H = m_priceFrame.height();
    const double A = H - kTopBand - kBottomBand;
    // No usable height: no line or tag could stand between the bands, and
    // heights would run downwards.
    if (!(A > 0))
        return;
    const double tagX = std::trunc(px + W) + 2;
    const double tagWidth = m_rightMargin - 2;
    const bool flat = m_maxValue == m_minValue;
    const qint64 n = std::max<qint64>(1, qint64(std::trunc(A / 40)));
    const double topLimit = py + H - kTopBand;
    const double bottomLimit = py + kBottomBand;

    if (!flat && m_scaleTagsType == 0) {
        if (!(m_padPrice > 0))
            return;
        const double first = m_padPrice * std::trunc(m_minValue / m_padPrice);
        if (py + yForValue(first) > topLimit)
            return;
        bool havePrevious = false;
        double previous = 0;
        for (qint64 k = 0;; ++k) {
            const double price = first + double(k) * m_padPrice;
            const double Y = py + yForValue(price);
            if (!(Y <= topLimit))
                break;
            // Tags closer than 8 points to the last one would overlap.
            if (Y >= bottomLimit && (!havePrevious || Y - previous >= 8)) {
                addTag(price, QRectF(tagX, std::trunc(std::max(py + 2, Y - 5)) + 1, tagWidth, 10));
                havePrevious = true;
                previous = Y;
            }
        }
        return;
    }
    if (!flat && m_scaleTagsType == 2) {
        const double step = (m_maxValue - m_minValue) / double(n);
        const double base = firstVisibleRecordYClose();
        // As on the linear axis, no base price gives no percent tags.
        if (base == 0)
            return;
        bool haveUp = false;
        bool haveDown = false;
        double lastUp = 0;
        double lastDown = 0;
        for (qint64 k = 0;; ++k) {
            const double upPrice = base + double(k) * step;
            const double downPrice = base - double(k) * step;
            const double up = py + yForValue(upPrice);
            const double down = py + yForValue(downPrice);
            // NaN heights (prices at or below 0) count as past the end.
            if (!(up <= topLimit) && !(down >= bottomLimit))
                break;
            // Equal price steps take less and less height as prices rise on a logarithmic axis, so
            // upward tags are dropped once they come closer than 8 to the last one shown.
            if (up >= bottomLimit && up <= topLimit && (!haveUp || up - lastUp >= 8)) {
                addPercentTag(percentText(upPrice, base), QRectF(tagX, std::trunc(up - 4), tagWidth, 10));
                haveUp = true;
                lastUp = up;
            }
            // Downwards the heights fall, hence the reversed difference, and 10 points are asked
            // for, not 8.
            if (down >= bottomLimit && down != up && (!haveDown || lastDown - down >= 10)) {
                addPercentTag(percentText(downPrice, base), QRectF(tagX, std::trunc(down - 4), tagWidth, 10));
                haveDown = true;
                lastDown = down;
            }
        }
        return;
    }
    // Even rows from the lowest price up, or 40-point rows for a flat range.
    const double ratio = flat ? 1.0 : std::pow(m_maxValue / m_minValue, 1.0 / double(n));
    const double row = flat ? 40.0 : A / double(n);
    if (!(row > 0))
        return;
    bool havePrevious = false;
    double previous = 0;
    for (qint64 k = 0;; ++k) {
        const double Y = bottomLimit + double(k) * row;
        if (Y > topLimit)
            break;
        const double tagY = std::trunc(std::max(py + 2, Y - 5)) + 1;
        // A tag that would reach the top of the pane ends the column.
        if (tagY + 10 >= py + H)
            break;
        const double price =
            flat ? m_minValue + double(k) * 0.001 : m_minValue * std::pow(ratio, double(k));
        if (Y >= bottomLimit && (!havePrevious || Y - previous >= 8)) {
            addTag(price, QRectF(tagX, tagY, tagWidth, 10));
            havePrevious = true;
            previous = Y;
        }
    }
}

} // namespace qz
