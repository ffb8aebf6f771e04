/*
 * Turns a run of K-line bars into what an indicator sub-pane draws: one series of points, guide
 * lines and value tags, with no painting done here. A redraw takes the bars, works out the value
 * range for the current kind, and then places lines, series and tags with that range, so the range
 * has to come first. The bars' texts are parsed once into blocks of numbers that the range and
 * point builders share, and a version number decides how much of them survives the next redraw.
 * Positions are measured from the bottom edge upwards, so a larger value has a larger y. Kinds
 * differ only in which texts they read, how their range is formed and whether their grid is evenly
 * spaced or tied to fixed levels.
 */
#include "charts/kline/QZKlineTechIdxModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexWRModel.h"
#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qz {

namespace {

// Stored as the y of a point without a value. The point still gets its x and its place in the
// list, so point i always belongs to shown bar i.
constexpr double kNoValue = kLineTechPoint::kNoValue;

double floatOf(const QString &text)
{
    return KLineValueText::floatValue(text);
}

// The texts of one bar for the kind's lines, in the order of its settings.
// A bar whose item is absent gives null texts, which read as 0 but are not
// the empty text that marks a value still warming up.
struct LineTexts
{
    // Sized for the widest kinds, which have three lines; two-line kinds leave the last slot null
    // and CCI leaves the last two null.
    KLineTechText values[3];
    int count = 0;
};

// Picks the texts to read for one bar. The count is set again after each check of the item, so a
// bar without the item still reports the kind's full number of lines. ensureNumbers copies the
// count of whichever bar it read last into m_lineCount, which a lower count from one bar would
// spoil for all the others.
LineTexts lineTexts(qint64 kind, const KLineChartRecordEntity &bar)
{
    LineTexts out;
    auto two = [&out](const KLineTechText &a, const KLineTechText &b) {
        out.values[0] = a;
        out.values[1] = b;
        out.count = 2;
    };
    auto three = [&out](const KLineTechText &a, const KLineTechText &b, const KLineTechText &c) {
        out.values[0] = a;
        out.values[1] = b;
        out.values[2] = c;
        out.count = 3;
    };
    using M = QZKlineTechIdxModel;
    switch (kind) {
    case M::KindVOL:
        if (bar.volMaObj)
            three(bar.volMaObj->ma1, bar.volMaObj->ma2, bar.volMaObj->ma3);
        out.count = 3;
        break;
    case M::KindVOLV:
        if (bar.volvObj)
            three(bar.volvObj->volMa1, bar.volvObj->volMa2, bar.volvObj->volMa3);
        out.count = 3;
        break;
    case M::KindMACD:
        if (bar.macdObj) {
            three(bar.macdObj->dif, bar.macdObj->dea, bar.macdObj->macd);
        }
        out.count = 3;
        break;
    case M::KindKDJ:
        if (bar.kdjObj) {
            three(bar.kdjObj->kValue, bar.kdjObj->dValue, bar.kdjObj->jValue);
        }
        out.count = 3;
        break;
    case M::KindRSI:
        if (bar.rsiObj) {
            three(bar.rsiObj->rsi1, bar.rsiObj->rsi2, bar.rsiObj->rsi3);
        }
        out.count = 3;
        break;
    case M::KindARBR:
        if (bar.arbrObj)
            two(bar.arbrObj->ar, bar.arbrObj->br);
        out.count = 2;
        break;
    case M::KindCCI:
        // CCI lies directly on the bar and not in an item of its own, so there is no pointer to
        // check.
        out.values[0] = bar.CCI;
        out.count = 1;
        break;
    case M::KindDMA:
        if (bar.dmaObj)
            two(bar.dmaObj->dif, bar.dmaObj->difMa);
        out.count = 2;
        break;
    case M::KindEMV:
        if (bar.emvObj)
            two(bar.emvObj->emv, bar.emvObj->emva);
        out.count = 2;
        break;
    case M::KindWR:
        if (bar.wrObj)
            two(bar.wrObj->wr1, bar.wrObj->wr2);
        out.count = 2;
        break;
    case M::KindMTM:
        if (bar.mtmObj)
            two(bar.mtmObj->mtm, bar.mtmObj->mtmMa);
        out.count = 2;
        break;
    case M::KindOBV:
        if (bar.obvObj)
            two(bar.obvObj->obv, bar.obvObj->obvMa);
        out.count = 2;
        break;
    case M::KindPSY:
        if (bar.psyObj)
            two(bar.psyObj->psy, bar.psyObj->psyMa);
        out.count = 2;
        break;
    case M::KindVR:
        if (bar.vrObj)
            two(bar.vrObj->vr, bar.vrObj->vrMa);
        out.count = 2;
        break;
    // Kinds without sub-pane lines, such as DMI and the overlays, report no lines, so nothing is
    // parsed for them beyond volume, open and close.
    default:
        break;
    }
    return out;
}

bool isWarmingUp(const KLineTechText &text)
{
    // Present but empty: the calculation has no value for this bar yet.
    return !text.isNull() && text.isEmpty();
}

// Gives the points a printable text where the calculation left none, so a warming-up value shows
// as a formatted 0 and not as a blank.
KLineTechText textOrZero(const KLineTechText &text)
{
    return text.isEmpty() ? KLineTechText::number(0) : text;
}

} // namespace

// An unknown type gives a null string, while KindNone has a real label, so the two can be told
// apart.
QString QZKlineTechIdxModel::techIdxTipsWithType(qint64 type)
{
    switch (type) {
    case KindNone: return QStringLiteral("关闭");
    case KindVOL: return QStringLiteral("VOL");
    case KindMACD: return QStringLiteral("MACD");
    case KindKDJ: return QStringLiteral("KDJ");
    case KindRSI: return QStringLiteral("RSI");
    case KindARBR: return QStringLiteral("ARBR");
    case KindCCI: return QStringLiteral("CCI");
    case KindDMA: return QStringLiteral("DMA");
    case KindDMI: return QStringLiteral("DMI");
    case KindVOLV: return QStringLiteral("VOLV");
    case KindEMV: return QStringLiteral("EMV");
    case KindWR: return QStringLiteral("WR");
    case KindMTM: return QStringLiteral("MTM");
    case KindOBV: return QStringLiteral("OBV");
    case KindPSY: return QStringLiteral("PSY");
    case KindVR: return QStringLiteral("VR");
    case KindEMA: return QStringLiteral("EMA");
    case KindMA: return QStringLiteral("MA");
    case KindBOLL: return QStringLiteral("BOLL");
    default: return QString();
    }
}

// KindNone belongs to this list, so isMainIndexTypes accepts "none" as a choice, whereas
// isVolIndexTypes rejects it.
QList<qint64> QZKlineTechIdxModel::allMainIndexTypes()
{
    return {KindMA, KindBOLL, KindEMA, KindNone};
}

bool QZKlineTechIdxModel::isMainIndexTypes(qint64 type)
{
    return allMainIndexTypes().contains(type);
}

// Membership also decides whether drawSeries draws at all. DMI has a name in techIdxTipsWithType
// but is absent here, so it gets no series. A new kind needs an entry here as well as in the
// switches for texts, range and points.
QList<qint64> QZKlineTechIdxModel::allVolIndexTypes()
{
    return {KindVOL, KindMACD, KindKDJ, KindRSI, KindARBR, KindCCI, KindDMA,
            KindVOLV, KindEMV, KindWR, KindMTM, KindOBV, KindPSY, KindVR};
}

bool QZKlineTechIdxModel::isVolIndexTypes(qint64 type)
{
    return allVolIndexTypes().contains(type);
}

QZKlineTechIdxModel::QZKlineTechIdxModel() = default;

// Only stores the size. Series, lines and tags keep their old positions until setUp or a redraw
// rebuilds them.
void QZKlineTechIdxModel::setContentSize(double width, double height)
{
    m_contentWidth = width;
    m_xWidth = width - m_leftMargin - m_rightMargin;
    m_yHeight = height;
}

void QZKlineTechIdxModel::setUp()
{
    // Worked out again because the margins may have changed since setContentSize.
    m_xWidth = m_contentWidth - m_leftMargin - m_rightMargin;
    // Starting values for a search of the range. Kinds for which calculateMaxMinValue writes
    // nothing keep them.
    m_maxValue = 0.0;
    m_minValue = std::numeric_limits<double>::max();
    drawChartView();
}

// Takes its own list of bars and shows all of it. Version 0 means the bars have no history to
// compare with, so no earlier numbers are reused.
void QZKlineTechIdxModel::redrawChartWithData(const QList<KLineChartRecordEntity> &records)
{
    m_hostBars = nullptr;
    m_bars = records;
    m_first = 0;
    m_count = records.size();
    m_barsVersion = 0;
    m_firstChangedSince = {};
    m_numbersValid = false;
    drawChartView();
}

// Shows a window of a list that stays with the host: only the pointer is kept, so the list must
// outlive its use here, until releaseBars or another redraw. The numbers read earlier are left
// alone when the version is not 0, which makes scrolling over unchanged bars cheap.
void QZKlineTechIdxModel::redrawChartWithData(const QList<KLineChartRecordEntity> *hostBars,
                                              qsizetype first, qsizetype count, quint64 barsVersion,
                                              const FirstChangedSince &firstChangedSince)
{
    static const QList<KLineChartRecordEntity> kNoBars;
    // A null list becomes a shared empty one, so m_hostBars is non-null whenever the host's bars
    // are in use, which is what releaseBars tests.
    m_hostBars = hostBars ? hostBars : &kNoBars;
    m_bars.clear();
    const qsizetype size = m_hostBars->size();
    // The start is clamped before the count, because the count's limit depends on it. With 100
    // bars, a request for 50 from 90 becomes 10 from 90, and one from 120 becomes 0 from 100.
    m_first = std::clamp<qsizetype>(first, 0, size);
    m_count = std::clamp<qsizetype>(count, 0, size - m_first);
    m_barsVersion = barsVersion;
    m_firstChangedSince = firstChangedSince;
    if (barsVersion == 0)
        m_numbersValid = false;
    drawChartView();
}

// Ends the use of the host's list by copying the shown window, and must run while that list still
// exists. The drawn series, lines and tags are not touched.
void QZKlineTechIdxModel::releaseBars()
{
    if (!m_hostBars)
        return;
    // The copy starts at index 0 and not at m_first, so the window's start moves to 0 and the
    // numbers, filed under the old indexes, are given up. m_count still fits, since the copy holds
    // just the window.
    m_bars = m_hostBars->mid(m_first, m_count);
    m_hostBars = nullptr;
    m_first = 0;
    m_barsVersion = 0;
    m_firstChangedSince = {};
    m_numbersValid = false;
}

void QZKlineTechIdxModel::drawChartView()
{
    // drawSeries can return without setting a series, so the old one has to go first or it would
    // stay on show after a change of kind or an emptied range.
    m_series.reset();
    m_guideLines.clear();
    m_tags.clear();
    // Lines, series and tags all scale by m_maxValue and m_minValue, so this must come before the
    // three calls below.
    calculateMaxMinValue(&m_maxValue, &m_minValue);
    drawHorizonLine();
    drawSeries();
    drawHorizonTag();
}

// ---- The bars' numbers -----------------------------------------------------------

void QZKlineTechIdxModel::ensureNumbers() const
{
    const QList<KLineChartRecordEntity> &all = bars();
    // Numbers can be carried over only for the same kind, as the line values of another kind were
    // parsed from other texts. Version 0 never matches, so unversioned bars are read afresh on
    // each call.
    const bool sameKind = m_numbersValid && m_barsVersion != 0 && m_numbersKind == m_volChartType;
    if (!sameKind || m_numbersVersion != m_barsVersion || m_numberBlocks.bars() != all.size()) {
        // The bars before the first changed one still hold the numbers read.
        qsizetype from = 0;
        // The upper limit covers a list that has grown or shrunk. With 500 bars kept, 480 now
        // present and the first change reported at 499, the numbers before 480 are kept. Without a
        // callback everything is read again.
        if (sameKind && m_firstChangedSince)
            from = std::clamp<qsizetype>(m_firstChangedSince(m_numbersVersion), 0,
                                         std::min(m_numberBlocks.bars(), all.size()));
        // Reading a bar sets the count again. When some bars are kept the old count stays, as it
        // is the same kind and perhaps no further bar needs reading.
        if (from == 0)
            m_lineCount = 0;
        m_numberBlocks.dropFrom(from, all.size());
    }
    m_numbersVersion = m_barsVersion;
    m_numbersKind = m_volChartType;
    m_numbersValid = true;
    const qint64 kind = m_volChartType;
    // Only macdPoints and threeLinePoints put texts into their points, so other kinds skip the
    // copies. A kind that starts to show texts must be added here, or its points will carry only
    // zeros.
    const bool keepsTexts = kind == KindMACD || kind == KindKDJ || kind == KindRSI;
    const auto read = [&](qsizetype at, BarNumbers &n) {
        const KLineChartRecordEntity &bar = all.at(at);
        n = BarNumbers{};
        n.volume = bar.floatOf(bar.volume);
        n.wholeVolume = double(bar.integerOf(bar.volume));
        n.open = bar.floatOf(bar.open);
        n.close = bar.floatOf(bar.price);
        const LineTexts texts = lineTexts(kind, bar);
        m_lineCount = texts.count;
        for (int k = 0; k < texts.count; ++k) {
            n.exactLines[k] = texts.values[k].toNumber();
            // The range is searched in float precision, while the volume kinds plot their averages
            // from exactLines. Rounding can therefore put a plotted value slightly above the
            // range, which their clamping to the top absorbs.
            n.lines[k] = double(float(n.exactLines[k]));
            n.warmingUp[k] = isWarmingUp(texts.values[k]);
            if (keepsTexts)
                n.texts[k] = texts.values[k];
        }
        if (kind == KindVOLV && bar.volvObj) {
            // A forecast equal to the volume itself is no forecast, and
            // neither is the "--" of every bar but the newest: read as 0 it
            // would put a dotted box round every past bar.
            const QString &forecast = bar.volvObj->vvol;
            bool isNumber = false;
            forecast.toDouble(&isNumber);
            // Both sides are compared as float, so a difference too small for that precision
            // counts as equal: a volume of 16777216 and a forecast of 16777217 give no forecast.
            if (isNumber && float(floatOf(forecast)) != float(n.volume))
                n.forecast = KLineValueText::doubleValue(forecast);
        }
    };
    // Only the shown bars' blocks are read: each one's last shown bar, read,
    // has the block's bars before it read.
    constexpr qsizetype block = NumberBlocks::kBlock;
    // The loop steps from block to block and asks for the last shown bar in each. If a block held
    // 64 bars, a window from 70 to 169 would ask for bar 127 and then bar 169.
    const qsizetype end = m_first + m_count;
    for (qsizetype i = m_first; i < end; i = (i / block + 1) * block)
        m_numberBlocks.at(std::min(end, (i / block + 1) * block) - 1, read);
}

// The index counts from the start of the shown window, not of the list. ensureNumbers must have
// run for the current window and kind, and a later call of it may replace the numbers behind the
// reference.
const QZKlineTechIdxModel::BarNumbers &QZKlineTechIdxModel::numbers(qsizetype i) const
{
    return m_numberBlocks.readAt(m_first + i);
}

// ---- Value range ---------------------------------------------------------------

void QZKlineTechIdxModel::calculateMaxMinValue(double *maxValue, double *minValue) const
{
    // The range functions below read through numbers(), which does no parsing itself, so the shown
    // blocks must be filled first.
    ensureNumbers();
    switch (m_volChartType) {
    case KindVOL:
    case KindVOLV:
        calculateVolRange(maxValue, minValue);
        break;
    case KindMACD:
        calculateMACDRange(maxValue, minValue);
        break;
    case KindKDJ:
        calculateKDJRange(maxValue, minValue);
        break;
    case KindRSI:
        *maxValue = 100.0;
        *minValue = 0.0;
        break;
    case KindARBR:
    case KindCCI:
    case KindDMA:
    case KindEMV:
    case KindWR:
    case KindMTM:
    case KindOBV:
    case KindPSY:
    case KindVR:
        calculateLinesRange(maxValue, minValue);
        break;
    default:
        // DMI and the overlay kinds have no range of their own.
        break;
    }
}

// The added 1 keeps the range at 1 or more, even with no bars or no volume, because the point
// builders divide by its truncated size. A top of 1000.6 gives 0 to 1001.6 and a divisor of 1001.
void QZKlineTechIdxModel::calculateVolRange(double *maxValue, double *minValue) const
{
    // The forecast takes no part: one above the range is clamped to the top.
    double top = 0.0;
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        top = std::max({top, n.volume, n.lines[0], n.lines[1], n.lines[2]});
    }
    *maxValue = top + 1.0;
    *minValue = 0.0;
}

// Lines at -0.4, 1.5 and 2 give -2 to 2. If every value is 0 both ends are 0, and drawSeries then
// leaves the series out.
void QZKlineTechIdxModel::calculateMACDRange(double *maxValue, double *minValue) const
{
    // Symmetric about 0, so the zero line is always the middle.
    double r = 0.0;
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        for (int k = 0; k < 3; ++k)
            r = std::max(r, std::abs(n.lines[k]));
    }
    *maxValue = r;
    *minValue = -r;
}

// The side reaching further from 50 sets both ends. A high of 112 and a low of 5 lie 62 and 45
// away, so the range is -12 to 112. With no bars the low starts at 0, which keeps the huge
// starting value out of the result.
void QZKlineTechIdxModel::calculateKDJRange(double *maxValue, double *minValue) const
{
    // Symmetric about 50 and never narrower than 0 to 100.
    double hi = 0.0;
    double lo = m_count == 0 ? 0.0 : std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        for (int k = 0; k < 3; ++k) {
            hi = std::max(hi, n.lines[k]);
            lo = std::min(lo, n.lines[k]);
        }
    }
    const double r = std::max({std::abs(hi - 50.0), std::abs(lo - 50.0), 50.0});
    *maxValue = 50.0 + r;
    *minValue = 50.0 - r;
}

// The high starts at 0, so the top never falls below 0: values from -8 to -3 give -8 to 0, while
// values from 3 to 8 give 3 to 8. A bar without its item reads as 0 and pulls the low down to 0 at
// least. Only the kind's own lines count, or CCI's unused slots would do the same.
void QZKlineTechIdxModel::calculateLinesRange(double *maxValue, double *minValue) const
{
    double hi = 0.0;
    double lo = m_count == 0 ? 0.0 : std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        for (int k = 0; k < m_lineCount; ++k) {
            hi = std::max(hi, n.lines[k]);
            lo = std::min(lo, n.lines[k]);
        }
    }
    *maxValue = hi;
    *minValue = lo;
}

// ---- Point lists ---------------------------------------------------------------

double QZKlineTechIdxModel::yOf(double value, double maxValue, double minValue) const
{
    // Maps the range onto the drawable height without clamping: 75 in 0 to 100 on a height of 80
    // gives 60, and a value outside the range lands outside the area. The caller must rule out an
    // empty range.
    return (value - minValue) / (maxValue - minValue) * drawableHeight();
}

QVector<kLineVolumePoint> QZKlineTechIdxModel::volumePoints(double maxValue, double minValue) const
{
    QVector<kLineVolumePoint> points;
    if (maxValue == minValue)
        return points;
    ensureNumbers();
    const double range = std::trunc(maxValue - minValue);
    const double h = drawableHeight();
    // Values above the truncated range stop at the top edge, so a bar or average never rises out
    // of the area.
    auto clamped = [&](double v) { return std::min((v - minValue) / range * h, h); };
    points.reserve(m_count);
    // Points sit on the middle of their bar. A width of 8 and a padding of 2 give 4, 14, 24 and so
    // on; every point builder uses the same steps, which keeps the kinds aligned.
    double x = m_kLineWidth / 2;
    // Starts at 0 for the first shown bar, so that bar counts as rising when its open equals its
    // close at a positive price.
    double previousClose = 0.0;
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        kLineVolumePoint point;
        point.top = QPointF(x, clamped(n.wholeVolume));
        point.bottom = QPointF(x, 0.0);
        QPointF *averages[3] = {&point.ma1, &point.ma2, &point.ma3};
        for (int k = 0; k < 3; ++k)
            *averages[k] = QPointF(x, n.warmingUp[k] ? kNoValue : clamped(n.exactLines[k]));
        // A bar that closes where it opened is judged against the previous close: open and close
        // at 10 after a close of 9.8 count as rising, after 10 or 10.2 they do not.
        point.isRaise = n.close > n.open || (n.close == n.open && n.open > previousClose);
        previousClose = n.close;
        point.sepType = visibleBar(i).sepType;
        points.append(point);
        x += m_kLineWidth + m_kLinePadding;
    }
    return points;
}

QVector<kLineTechPoint> QZKlineTechIdxModel::techPoints(double maxValue, double minValue) const
{
    ensureNumbers();
    switch (m_volChartType) {
    case KindVOLV:
        return volvPoints(maxValue, minValue);
    case KindMACD:
        return macdPoints(maxValue, minValue);
    case KindKDJ:
    case KindRSI:
        return threeLinePoints(maxValue, minValue);
    case KindARBR:
    case KindCCI:
    case KindDMA:
    case KindEMV:
    case KindWR:
    case KindMTM:
    case KindOBV:
    case KindPSY:
    case KindVR:
        return twoLinePoints(maxValue, minValue);
    // VOL ends here too, since its points are of another type and come from volumePoints.
    default:
        return {};
    }
}

// Follows the same scaling and rising rule as volumePoints, and adds the forecast, which stops at
// the top edge when it exceeds the range.
QVector<kLineTechPoint> QZKlineTechIdxModel::volvPoints(double maxValue, double minValue) const
{
    QVector<kLineTechPoint> points;
    if (maxValue == minValue)
        return points;
    const double range = std::trunc(maxValue - minValue);
    const double h = drawableHeight();
    auto clamped = [&](double v) { return std::min((v - minValue) / range * h, h); };
    points.reserve(m_count);
    double x = m_kLineWidth / 2;
    double previousClose = 0.0;
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        kLineTechPoint point;
        point.high = QPointF(x, clamped(n.wholeVolume));
        point.low = QPointF(x, 0.0);
        for (int k = 0; k < 3; ++k)
            point.lines[k] = QPointF(x, n.warmingUp[k] ? kNoValue : clamped(n.exactLines[k]));
        point.isRaise = n.close > n.open || (n.close == n.open && n.open > previousClose);
        previousClose = n.close;
        point.forecast = QPointF(x, n.forecast ? clamped(*n.forecast) : kNoValue);
        point.index = i;
        point.sepType = visibleBar(i).sepType;
        points.append(point);
        x += m_kLineWidth + m_kLinePadding;
    }
    return points;
}

QVector<kLineTechPoint> QZKlineTechIdxModel::macdPoints(double maxValue, double minValue) const
{
    QVector<kLineTechPoint> points;
    if (maxValue == minValue)
        return points;
    const double h = drawableHeight();
    // Half the height is the zero line only because calculateMACDRange makes the range symmetric
    // about 0.
    const double zero = h / 2;
    points.reserve(m_count);
    double x = m_kLineWidth / 2;
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        kLineTechPoint point;
        point.lines[0] = QPointF(x, yOf(n.lines[0], maxValue, minValue));
        point.lines[1] = QPointF(x, yOf(n.lines[1], maxValue, minValue));
        const double macdY = yOf(n.lines[2], maxValue, minValue);
        // The histogram bar spans from the zero line to the value, with low always the smaller y.
        // For a range of -2 to 2 on a height of 100, a value of -1 gives 25 to 50 and a value of 1
        // gives 50 to 75. The sign is lost in this ordering, so it travels in point.value.
        point.low = QPointF(x, std::min(macdY, zero));
        point.high = QPointF(x, std::max(zero, macdY));
        for (int k = 0; k < 3; ++k)
            point.texts[k] = textOrZero(n.texts[k]);
        point.value = float(n.lines[2]);
        point.index = i;
        point.sepType = visibleBar(i).sepType;
        points.append(point);
        x += m_kLineWidth + m_kLinePadding;
    }
    return points;
}

// Serves KDJ and RSI. A warming-up value is not marked as a gap here: it is plotted at the number
// that was read, and its text becomes 0.
QVector<kLineTechPoint> QZKlineTechIdxModel::threeLinePoints(double maxValue, double minValue) const
{
    QVector<kLineTechPoint> points;
    if (maxValue == minValue)
        return points;
    points.reserve(m_count);
    double x = m_kLineWidth / 2;
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        kLineTechPoint point;
        for (int k = 0; k < 3; ++k) {
            point.lines[k] = QPointF(x, yOf(n.lines[k], maxValue, minValue));
            point.texts[k] = textOrZero(n.texts[k]);
        }
        point.index = i;
        point.sepType = visibleBar(i).sepType;
        points.append(point);
        x += m_kLineWidth + m_kLinePadding;
    }
    return points;
}

QVector<kLineTechPoint> QZKlineTechIdxModel::twoLinePoints(double maxValue, double minValue) const
{
    // ARBR's calculation never leaves a gap, so it plots an empty text as 0.
    const bool marksGaps = m_volChartType != KindARBR;
    QVector<kLineTechPoint> points;
    points.reserve(m_count);
    double x = m_kLineWidth / 2;
    for (qsizetype i = 0; i < m_count; ++i) {
        const BarNumbers &n = numbers(i);
        kLineTechPoint point;
        // CCI has one line, so its points leave the second one at its default.
        for (int k = 0; k < m_lineCount; ++k) {
            if (marksGaps && n.warmingUp[k])
                point.lines[k] = QPointF(x, kNoValue);
            else
                point.lines[k] = QPointF(x, yOf(n.lines[k], maxValue, minValue));
        }
        point.index = i;
        point.sepType = visibleBar(i).sepType;
        points.append(point);
        x += m_kLineWidth + m_kLinePadding;
    }
    return points;
}

void QZKlineTechIdxModel::drawSeries()
{
    if (!isVolIndexTypes(m_volChartType))
        return;
    const bool isVolume = m_volChartType == KindVOL || m_volChartType == KindVOLV;
    // twoLinePoints divides by the range without checking it, so a flat range has to stop here.
    // The volume kinds need no such check, as their range is at least 1.
    if (!isVolume && m_maxValue == m_minValue)
        return;
    kLine series;
    series.setFrame(QRectF(m_leftMargin, 0.0, m_xWidth + 0.5, m_yHeight));
    series.setDrawingType(m_volChartType + 1);
    series.setKlineLvl(m_kLineLvl);
    series.setChartType(m_chartType);
    // VOL, VOLV and MACD draw bars and take the candle width; the others draw plain lines of width
    // 1.
    const bool barWidth = isVolume || m_volChartType == KindMACD;
    series.setLineWidth(barWidth ? m_kLineWidth : 1.0);
    if (m_volChartType == KindVOL)
        series.setPoints(volumePoints(m_maxValue, m_minValue));
    else
        series.setPoints(techPoints(m_maxValue, m_minValue));
    m_series = std::move(series);
}

// ---- Guide lines ---------------------------------------------------------------

void QZKlineTechIdxModel::addLine(QPointF start, QPointF end)
{
    // Start and end are relative to the frame, which already begins after the left margin, so x
    // runs from 0 to m_xWidth.
    m_guideLines.append(GuideLine{QRectF(m_leftMargin, 0.0, m_xWidth, m_yHeight), start, end, false});
}

// Kinds with well-known thresholds get lines at those values, the rest an even grid, and both get
// the two side borders. The levels must match those in drawHorizonTag, or tags and lines drift
// apart.
void QZKlineTechIdxModel::drawHorizonLine()
{
    switch (m_volChartType) {
    case KindKDJ:
        drawLevelLines({0, 20, 50, 80, 100});
        break;
    case KindRSI: {
        const QZTechIndexRSIModel rsi = QZPreferenceManager::sharePreferManager()
                                            ->getTechPerferenceInfoByModelKey(QStringLiteral("RSI"))
                                            .value<QZTechIndexRSIModel>();
        drawLevelLines({double(rsi.lowerValue()), 50, double(rsi.upperValue())});
        break;
    }
    case KindCCI:
        drawLevelLines({-100, 0, 100});
        break;
    case KindWR: {
        const QZTechIndexWRModel wr = QZPreferenceManager::sharePreferManager()
                                          ->getTechPerferenceInfoByModelKey(QStringLiteral("WR"))
                                          .value<QZTechIndexWRModel>();
        drawLevelLines({double(wr.lowerValue()), double(wr.upperValue())});
        break;
    }
    default:
        drawNormalHorizonLine();
        break;
    }
    if (m_yHeight > 0) {
        const double w = m_xWidth;
        const double h = m_yHeight;
        addLine(QPointF(0, 0), QPointF(0, h));
        addLine(QPointF(w - 0.5, 0), QPointF(w - 0.5, h));
    }
}

void QZKlineTechIdxModel::drawNormalHorizonLine()
{
    if (m_yHeight <= 0)
        return;
    const double w = m_xWidth;
    const double h = m_yHeight;
    addLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    addLine(QPointF(0, 0.5), QPointF(w, 0.5));
    // Stops short of the top, which already has its line: a height of 65 gives lines at 20, 40 and
    // 60, a height of 60 only at 20 and 40.
    for (double y = 20; y < h; y += 20)
        addLine(QPointF(0, y), QPointF(w, y));
}

// Levels outside the range are not filtered out. With a range of -50 to 150 on a height of 100,
// the CCI levels -100, 0 and 100 land at -25, 25 and 75.
void QZKlineTechIdxModel::drawLevelLines(const QList<double> &levels)
{
    if (m_yHeight <= 0 || m_maxValue == m_minValue)
        return;
    const double scale = drawableHeight() / (m_maxValue - m_minValue);
    for (double level : levels) {
        const double y = float((level - m_minValue) * scale);
        addLine(QPointF(0, y), QPointF(m_xWidth, y));
    }
}

// ---- Value tags ----------------------------------------------------------------

QZKlineTechIdxModel::Tag &QZKlineTechIdxModel::addTag(const QRectF &frame)
{
    // The returned reference points into m_tags and holds only until the next tag is added, so
    // callers set the text at once. A hidden tag is still appended. For a height of 12, a y of -5
    // has its middle at 1 and moves up to 0, while a y of -7 has its middle at -1 and is hidden.
    Tag tag;
    QRectF whole(std::trunc(frame.x()), std::trunc(frame.y()), std::trunc(frame.width()), std::trunc(frame.height()));
    // A tag whose middle lies under the bottom edge goes; one only partly
    // under it is pushed up onto the edge.
    if (whole.y() + whole.height() / 2 < 0)
        tag.hidden = true;
    else if (whole.y() < 0)
        whole.moveTop(0);
    tag.frame = whole;
    tag.text = QStringLiteral("0.000");
    tag.alignment = Qt::AlignLeft;
    m_tags.append(tag);
    return m_tags.last();
}

void QZKlineTechIdxModel::drawHorizonTag()
{
    switch (m_volChartType) {
    case KindKDJ:
        drawLevelTags({{0, QStringLiteral("0.000")},
                       {20, QStringLiteral("20.000")},
                       {50, QStringLiteral("50.000")},
                       {80, QStringLiteral("80.000")},
                       {100, QStringLiteral("100.000")}},
                      false);
        break;
    case KindRSI: {
        const QZTechIndexRSIModel rsi = QZPreferenceManager::sharePreferManager()
                                            ->getTechPerferenceInfoByModelKey(QStringLiteral("RSI"))
                                            .value<QZTechIndexRSIModel>();
        const double lower = double(rsi.lowerValue());
        const double upper = double(rsi.upperValue());
        drawLevelTags({{lower, KLineValueText::fixed(lower, 2)},
                       {50, QStringLiteral("50.000")},
                       {upper, KLineValueText::fixed(upper, 2)}},
                      false);
        break;
    }
    case KindCCI:
        drawLevelTags({{-100, QStringLiteral("-100.000")}, {0, QStringLiteral("0.000")}, {100, QStringLiteral("100.000")}},
                      false);
        break;
    case KindWR: {
        const QZTechIndexWRModel wr = QZPreferenceManager::sharePreferManager()
                                          ->getTechPerferenceInfoByModelKey(QStringLiteral("WR"))
                                          .value<QZTechIndexWRModel>();
        const double lower = double(wr.lowerValue());
        const double upper = double(wr.upperValue());
        drawLevelTags({{lower, KLineValueText::fixed(lower, 2)}, {upper, KLineValueText::fixed(upper, 2)}}, true);
        break;
    }
    default:
        drawNormalHorizonTag();
        break;
    }
}

// Places tags on the right side only, each centred on its level by taking off half the height of
// 12. KDJ's 0 level comes out at -6, where the middle is exactly on the edge, so addTag moves it
// to 0 and keeps it visible.
void QZKlineTechIdxModel::drawLevelTags(const QList<std::pair<double, QString>> &levels, bool raiseLowest)
{
    if (m_yHeight <= 0 || m_maxValue == m_minValue)
        return;
    const double scale = drawableHeight() / (m_maxValue - m_minValue);
    const double x = std::trunc(m_contentWidth - m_rightMargin + 6);
    for (qsizetype i = 0; i < levels.size(); ++i) {
        // With raiseLowest the first level must be the lowest one. It is lifted to 1 however far
        // below the edge it falls, so addTag never hides it.
        double y = std::trunc((levels[i].first - m_minValue) * scale - 6);
        // The lower WR tag stays readable just above the bottom edge.
        if (raiseLowest && i == 0 && y < 0)
            y = 1;
        Tag &tag = addTag(QRectF(x, y, m_rightMargin - 6, 12));
        tag.text = levels[i].second;
    }
}

void QZKlineTechIdxModel::drawNormalHorizonTag()
{
    if (m_yHeight <= 0)
        return;
    QString unit;
    qint64 divisor = 1;
    // Unit and divisor come from the end of the range with the larger magnitude, so all tags share
    // one scale.
    KLineCommon::changeValuePattern(std::max(std::abs(m_maxValue), std::abs(m_minValue)), &unit, &divisor);
    if (divisor == 0)
        divisor = 1;
    // The value gained over one grid step of 20. A range of 0 to 200 on a drawable height of 100
    // gives 40, so the tags at 20 and 40 read 40 and 80.
    const double step = (m_maxValue - m_minValue) / drawableHeight() * 20;
    const double xR = std::trunc(m_contentWidth - m_rightMargin + 2);
    const double height = m_yHeight;
    if (height >= 20) {
        double value = m_minValue;
        // Includes the top edge itself, unlike the grid loop in drawNormalHorizonLine. At a height
        // of 60 the tag for 60 would span 54 to 66, so it is moved down to 48 to 60.
        for (double y = 20; y <= height; y += 20) {
            value += step;
            // Centred on its grid line, but never above the area's top.
            const double top = std::min(std::trunc(y - 6) + 12, height);
            const double tagY = std::trunc(top - 12);
            const QString text = KLineCommon::fourSignificantFigures((long double)value / divisor);
            addTag(QRectF(0, tagY, m_leftMargin - 2, 12)).text = text;
            addTag(QRectF(xR, tagY, m_rightMargin - 2, 12)).text = text;
        }
    }
    QString bottom;
    // The lower end of a volume range is always 0, so the bottom tag names the unit instead of a
    // number. The other kinds print their lowest value there.
    if (m_volChartType == KindVOL || m_volChartType == KindVOLV) {
        QString word = QStringLiteral("股");
        if (m_marketType == 0 && CommonTools::isIndexType(m_stockType))
            word = QStringLiteral("元"); // a Hong Kong index's volume is its turnover
        else if (m_marketType == 1)
            word = QStringLiteral("手");
        bottom = unit + word;
    } else {
        bottom = KLineValueText::fixed(m_minValue / double(divisor), 2) + unit;
    }
    addTag(QRectF(0, 0, m_leftMargin - 6, 12)).text = bottom;
    addTag(QRectF(xR, 0, m_rightMargin - 6, 12)).text = bottom;
}

// Reverses yOf, so the point's y must count from the bottom: in a range of -2 to 2 on a height of
// 100, a y of 75 gives 1. A y outside the area gives a value outside the range, and an empty range
// has no value to report.
QString QZKlineTechIdxModel::priceTipsWithPoint(QPointF point) const
{
    if (m_maxValue - m_minValue == 0)
        return QStringLiteral("--");
    const double value = (m_maxValue - m_minValue) * point.y() / drawableHeight() + m_minValue;
    return KLineCommon::changeValuePattern(value, 2);
}

} // namespace qz
