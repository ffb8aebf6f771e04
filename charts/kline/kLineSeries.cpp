// The indicator series of the primitives painter: the MACD histogram with its
// lines, KDJ and RSI, the line-list kinds and the volume with forecast.
#include "charts/kline/kLine.h"
#include "charts/kline/QZKlinePixelBars.h"

#include "charts/params/QZTechIndexARBRModel.h"
#include "charts/params/QZTechIndexCCIModel.h"
#include "charts/params/QZTechIndexDMAModel.h"
#include "charts/params/QZTechIndexEMVModel.h"
#include "charts/params/QZTechIndexKDJModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMTMModel.h"
#include "charts/params/QZTechIndexOBVModel.h"
#include "charts/params/QZTechIndexPSYModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "charts/params/QZTechIndexVRModel.h"
#include "charts/params/QZTechIndexWRModel.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What a series reads of its kind's settings: the bar switch and the line
// switches and colours, in the order of the kind's lines.
struct SeriesStyle
{
    // These defaults stand for a type that styleFor has no case for: no bars and no lines, so
    // nothing of its series is switched on.
    bool bars = false;
    bool have[3] = {false, false, false};
    QColor colors[3];
};

// Model and name have to belong together, since the stored value is converted with value<Model>().
// The result is a copy, taken anew on each call.
template <typename Model>
Model settings(const char *name)
{
    return QZPreferenceManager::sharePreferManager()
        ->getTechPerferenceInfoByModelKey(QString::fromLatin1(name))
        .value<Model>();
}

// The settings are looked up on each call, so the drawing methods call this once before their loop
// over the bars and not for every bar.
SeriesStyle styleFor(qint64 drawingType)
{
    SeriesStyle s;
    // Fills all three slots. A kind with fewer lines leaves out the trailing pairs, which then
    // default to switched off with an invalid colour: CCI passes one pair, so slots 1 and 2 stay
    // off.
    auto lines = [&s](bool h0, const QColor &c0, bool h1 = false, const QColor &c1 = QColor(), bool h2 = false,
                      const QColor &c2 = QColor()) {
        s.have[0] = h0;
        s.colors[0] = c0;
        s.have[1] = h1;
        s.colors[1] = c1;
        s.have[2] = h2;
        s.colors[2] = c2;
    };
    switch (drawingType) {
    case kLine::DrawingMACD: {
        const auto m = settings<QZTechIndexMACDModel>("MACD");
        // Only MACD and VOLV set the bar switch; for the other kinds it stays false.
        s.bars = m.haveMACD();
        lines(m.haveDIF(), m.difColor(), m.haveDEA(), m.deaColor());
        break;
    }
    case kLine::DrawingKDJ: {
        const auto m = settings<QZTechIndexKDJModel>("KDJ");
        lines(m.haveK(), m.kColor(), m.haveD(), m.dColor(), m.haveJ(), m.jColor());
        break;
    }
    case kLine::DrawingRSI: {
        const auto m = settings<QZTechIndexRSIModel>("RSI");
        lines(m.haveRSI1(), m.rsi1Color(), m.haveRSI2(), m.rsi2Color(), m.haveRSI3(), m.rsi3Color());
        break;
    }
    case kLine::DrawingARBR: {
        const auto m = settings<QZTechIndexARBRModel>("ARBR");
        lines(m.haveAR(), m.arColor(), m.haveBR(), m.brColor());
        break;
    }
    case kLine::DrawingCCI: {
        const auto m = settings<QZTechIndexCCIModel>("CCI");
        lines(m.haveCCI(), m.cciColor());
        break;
    }
    case kLine::DrawingDMA: {
        const auto m = settings<QZTechIndexDMAModel>("DMA");
        lines(m.haveDIF(), m.difColor(), m.haveDIFMA(), m.difmaColor());
        break;
    }
    case kLine::DrawingVOLV: {
        const auto m = settings<QZTechIndexVOLVModel>("VOLV");
        s.bars = m.haveVOLTDX();
        lines(m.haveMAVOL1(), m.mavol1Color(), m.haveMAVOL2(), m.mavol2Color(), m.haveMAVOL3(), m.mavol3Color());
        break;
    }
    case kLine::DrawingEMV: {
        const auto m = settings<QZTechIndexEMVModel>("EMV");
        lines(m.haveEMV(), m.emvColor(), m.haveEMVA(), m.emvaColor());
        break;
    }
    case kLine::DrawingWR: {
        const auto m = settings<QZTechIndexWRModel>("WR");
        lines(m.haveWR1(), m.wr1Color(), m.haveWR2(), m.wr2Color());
        break;
    }
    case kLine::DrawingMTM: {
        const auto m = settings<QZTechIndexMTMModel>("MTM");
        lines(m.haveMTM(), m.mtmColor(), m.haveMTMMA(), m.mtmmaColor());
        break;
    }
    case kLine::DrawingOBV: {
        const auto m = settings<QZTechIndexOBVModel>("OBV");
        lines(m.haveOBV(), m.obvColor(), m.haveMAOBV(), m.maobvColor());
        break;
    }
    case kLine::DrawingPSY: {
        const auto m = settings<QZTechIndexPSYModel>("PSY");
        lines(m.havePSY(), m.psyColor(), m.havePSYMA(), m.psymaColor());
        break;
    }
    case kLine::DrawingVR: {
        const auto m = settings<QZTechIndexVRModel>("VR");
        lines(m.haveVR(), m.vrColor(), m.haveVRMA(), m.vrmaColor());
        break;
    }
    // The price bars, the plain volume and the plain line also end here with everything off;
    // paintSettings reads the plain volume's own model instead.
    default:
        break;
    }
    return s;
}

// Flat caps end a stroke exactly at its point. The dotted forecast outline depends on this too:
// Qt's default square cap would lengthen every dot by a pen width and narrow the gaps.
QPen seriesPen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Callers fetch this once per drawing and pass it to drawSeparator for each bar. paintSettings
// reads the same skin key, so a change of this colour shows up in the settings comparison.
QColor gridColor()
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_l_kgrid_split);
}

// Compares the coordinates exactly, because QPointF's own == is fuzzy and would let a tiny move
// pass as no change. A NaN coordinate differs even from itself, so such a point counts as changed
// and is painted again.
bool seriesSamePoint(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }

// The sizes are compared first: std::equal with three iterators reads as many elements of b as a
// has, and would run past the end of a shorter b.
template <typename Point, typename Same>
bool seriesSamePoints(const QVector<Point> &a, const QVector<Point> &b, Same same)
{
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin(), same);
}

bool sameBar(const kLineBarPoint &a, const kLineBarPoint &b)
{
    return seriesSamePoint(a.high, b.high) && seriesSamePoint(a.low, b.low) &&
           seriesSamePoint(a.open, b.open) && seriesSamePoint(a.close, b.close) &&
           a.sepType == b.sepType;
}

bool sameVolume(const kLineVolumePoint &a, const kLineVolumePoint &b)
{
    return seriesSamePoint(a.top, b.top) && seriesSamePoint(a.bottom, b.bottom) &&
           seriesSamePoint(a.ma1, b.ma1) && seriesSamePoint(a.ma2, b.ma2) &&
           seriesSamePoint(a.ma3, b.ma3) && a.isRaise == b.isRaise && a.sepType == b.sepType;
}

// The item's texts are left out, as none of the series drawing methods below reads them. A new
// value counts as a change even when its sign, and so the bar's colour, stays the same.
bool sameTech(const kLineTechPoint &a, const kLineTechPoint &b)
{
    return seriesSamePoint(a.lines[0], b.lines[0]) && seriesSamePoint(a.lines[1], b.lines[1]) &&
           seriesSamePoint(a.lines[2], b.lines[2]) && seriesSamePoint(a.low, b.low) &&
           seriesSamePoint(a.high, b.high) && seriesSamePoint(a.forecast, b.forecast) &&
           a.value == b.value && a.isRaise == b.isRaise && a.index == b.index &&
           a.sepType == b.sepType;
}

} // namespace

// Settings and skin colours are not part of drawsTheSameAs or changeSince, so a caller that reuses
// old pixels has to compare these as well.
bool kLine::PaintSettings::operator==(const PaintSettings &other) const
{
    return bars == other.bars && std::equal(std::begin(have), std::end(have), std::begin(other.have)) &&
           std::equal(std::begin(colors), std::end(colors), std::begin(other.colors)) && grid == other.grid &&
           forecast == other.forecast;
}

// Takes a snapshot of what lies outside the object. The price bars and the plain line have no
// indicator settings here, so their switches stay false, but grid and forecast colours are filled
// for every type.
kLine::PaintSettings kLine::paintSettings() const
{
    PaintSettings settingsNow;
    if (m_drawingType == DrawingVolume) {
        // The plain volume has a model of its own, which styleFor does not know; VOLV goes through
        // styleFor.
        const auto m = settings<QZTechIndexVOLModel>("VOL");
        settingsNow.bars = m.haveVOL();
        const bool have[3] = {m.haveMAVOL1(), m.haveMAVOL2(), m.haveMAVOL3()};
        const QColor colors[3] = {m.mavol1Color(), m.mavol2Color(), m.mavol3Color()};
        std::copy(std::begin(have), std::end(have), std::begin(settingsNow.have));
        std::copy(std::begin(colors), std::end(colors), std::begin(settingsNow.colors));
    } else if (m_drawingType != DrawingKLine && m_drawingType != DrawingLine) {
        const SeriesStyle style = styleFor(m_drawingType);
        settingsNow.bars = style.bars;
        std::copy(std::begin(style.have), std::end(style.have), std::begin(settingsNow.have));
        std::copy(std::begin(style.colors), std::end(style.colors), std::begin(settingsNow.colors));
    }
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    settingsNow.grid = skin->colorForName(qz::kTheme_l_kgrid_split);
    settingsNow.forecast = skin->colorForName(qz::kTheme_kindex_volv);
    return settingsNow;
}

// The frame is compared by its corners, exactly, since QRectF's == is fuzzy. It has to match
// because seriesPointsOf takes a plain line's box height from it. A frame that only moved
// therefore also counts as a different look.
bool kLine::sameLookAs(const kLine &other) const
{
    return m_drawingType == other.m_drawingType && m_klineLvl == other.m_klineLvl &&
           m_lineWidth == other.m_lineWidth && m_chartType == other.m_chartType &&
           m_kDrawType == other.m_kDrawType && m_isDash == other.m_isDash &&
           m_color == other.m_color && m_asColor == other.m_asColor &&
           m_desColor == other.m_desColor && m_backgroundColor == other.m_backgroundColor &&
           seriesSamePoint(m_frame.topLeft(), other.m_frame.topLeft()) &&
           seriesSamePoint(m_frame.bottomRight(), other.m_frame.bottomRight());
}

// All four lists are compared, whatever the drawing type. Points left in a list this type does not
// read still make two drawings differ, which costs a repaint but never keeps old pixels wrongly.
bool kLine::drawsTheSameAs(const kLine &other) const
{
    return sameLookAs(other) && seriesSamePoints(m_barPoints, other.m_barPoints, sameBar) &&
           seriesSamePoints(m_volumePoints, other.m_volumePoints, sameVolume) &&
           seriesSamePoints(m_linePoints, other.m_linePoints, seriesSamePoint) &&
           seriesSamePoints(m_techPoints, other.m_techPoints, sameTech);
}

namespace {

// How each kind of point lies along x, and which of its lines skip it: a
// line runs on past a point without its value, from the one before to the
// one after. A plain line skips the points off its box.
struct SeriesPoints
{
    // A plain line's box height.
    std::optional<double> boxHeight;

    static double x(const kLineBarPoint &p) { return p.low.x(); }
    static double x(const kLineVolumePoint &p) { return p.top.x(); }
    static double x(QPointF p) { return p.x(); }
    static double x(const kLineTechPoint &p)
    {
        // A kind fills only some of these fields and the others keep x 0, so the largest one is
        // the bar's own x as long as x is not negative. For a KDJ point at x 40 with low and high
        // unset, the maximum of 40, 40, 40, 0 and 0 is 40.
        return std::max({p.lines[0].x(), p.lines[1].x(), p.lines[2].x(), p.low.x(), p.high.x()});
    }
    // NaN and the infinities count as gaps, just like the 2^63 marker.
    static bool valued(double y) { return std::isfinite(y) && y != kLine::kMissingValue; }
    // Price bars have no line running from one to the next, so strokesStartAt never has to step
    // back for them.
    static constexpr int lines(const kLineBarPoint &) { return 0; }
    static constexpr int lines(const kLineVolumePoint &) { return 3; }
    static constexpr int lines(QPointF) { return 1; }
    static constexpr int lines(const kLineTechPoint &) { return 3; }
    static bool has(const kLineBarPoint &, int) { return true; }
    // Without a box height every plain point counts as present; seriesPointsOf sets the height for
    // DrawingLine alone.
    bool has(QPointF p, int) const { return !boxHeight || kLine::lineKeepsPoint(p, *boxHeight); }
    static bool has(const kLineVolumePoint &p, int k)
    {
        const QPointF averages[3] = {p.ma1, p.ma2, p.ma3};
        return valued(averages[k].y());
    }
    // A line that the kind does not fill keeps its default y, the missing marker, and so never has
    // a value.
    static bool has(const kLineTechPoint &p, int k) { return valued(p.lines[k].y()); }
};

// The points along x, or nothing where they do not run left to right.
template <typename Point> bool runsLeftToRight(const QVector<Point> &points)
{
    // Equal x values pass. The test is written as a negated >= so that a NaN x fails it too; a
    // plain < would let it through.
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (!(SeriesPoints::x(points[i]) >= SeriesPoints::x(points[i - 1])))
            return false;
    }
    return true;
}

// The point from which the strokes of the points from `from` on are whole:
// back from `from` to one where every line has its value or none before.
template <typename Point>
qsizetype strokesStartAt(const QVector<Point> &points, qsizetype from, const SeriesPoints &series)
{
    // Lets the member and static overloads of has be called in the same way for every kind of
    // point.
    const auto has = [&series](const Point &point, int k) { return series.has(point, k); };
    if (points.isEmpty())
        return 0;
    const int lines = SeriesPoints::lines(points.first());
    // Holds each line's first point with a value, or the list's size when the line has none. Gaps
    // before that point carry no stroke, so they must not push the start back.
    qsizetype firstValued[3] = {0, 0, 0};
    for (int k = 0; k < lines; ++k) {
        while (firstValued[k] < points.size() && !has(points[firstValued[k]], k))
            ++firstValued[k];
    }
    // Keeps the index inside the list, which is not empty at this point.
    qsizetype start = std::clamp<qsizetype>(from, 0, points.size() - 1);
    // True when no line passes over point i without stopping there, that is, when no line has a
    // gap at i after its first value.
    const auto whole = [&](qsizetype i) {
        for (int k = 0; k < lines; ++k) {
            if (!has(points[i], k) && i > firstValued[k])
                return false;
        }
        return true;
    };
    // All lines have to be whole at the same point. If a line has values at 0, 1 and 4 and none at
    // 2 and 3, a start of 3 moves back to 1, because the stroke from 1 to 4 crosses both gaps. At
    // worst the walk ends at point 0.
    while (start > 0 && !whole(start))
        --start;
    return start;
}

// The height comes from the stored frame, as there is no paint rectangle when changes are worked
// out.
SeriesPoints seriesPointsOf(qint64 drawingType, const QRectF &frame)
{
    SeriesPoints series;
    if (drawingType == kLine::DrawingLine)
        series.boxHeight = frame.height();
    return series;
}

// How far a stroke reaches past its point: a mitred join of the widest
// pen, a bar's half width, the antialiased edge.
double strokeReach(double lineWidth)
{
    // A width of 6 gives 3 * 6 + 2 = 20, and any width up to 1 gives 5. The lower bound of 1
    // matters because the MACD and VOLV lines are stroked 1 wide whatever lineWidth is.
    return 3 * std::max(lineWidth, 1.0) + 2;
}

} // namespace

QRect kLine::changedColumns(double from, double to, const QRect &all)
{
    // QRect::right() is the last column inside, so both ends are inclusive here. A change from
    // 40.3 to 60.2 gives left 39 and right 62, a strip of 24 columns.
    const int left = std::max(0, int(std::floor(from)) - 1);
    const int right = std::min(all.right(), int(std::ceil(to)) + 1);
    // An empty or reversed range also falls back to the whole rectangle, so a caller never gets an
    // empty strip.
    if (left == 0 || left >= right)
        return all;
    return QRect(left, all.top(), right - left + 1, all.height());
}

std::pair<double, double> kLine::deviceColumns(double from, double to, double width, double scale)
{
    // Rounds outwards in device pixels and converts back to points. At scale 1.5, 10.5 to 20.1
    // becomes device columns 15 to 31, which is 10 to about 20.67 points. The scale must be above
    // 0.
    return {std::floor(std::max(0.0, from) * scale) / scale,
            std::ceil(std::min(width, to) * scale) / scale};
}

bool kLine::textMayReach(const QRectF &area, const QRectF &frame)
{
    // The frame grows by its own size on each side: one from x 100 to 140 is taken to reach from
    // 60 to 180.
    return area.isNull() || area.intersects(frame.adjusted(-frame.width(), -frame.height(),
                                                           frame.width(), frame.height()));
}

// Looks for the first differing point in each list and turns it into an x from which the old
// pixels no longer hold. The default Change is Whole, so each early return of {} asks for a full
// repaint.
kLine::Change kLine::changeSince(const kLine &before) const
{
    if (!sameLookAs(before))
        return {};
    const double reach = strokeReach(m_lineWidth);
    const SeriesPoints series = seriesPointsOf(m_drawingType, m_frame);
    Change change{Change::Same, 0};
    bool whole = false;
    // Runs once per list and adds to the shared change; after one list asks for a full repaint,
    // the remaining ones are skipped.
    const auto compare = [&](const auto &now, const auto &was, auto same) {
        if (whole)
            return;
        // Counts the leading points that are the same in both lists. When the loop stops, first is
        // the earliest changed, added or removed point.
        const qsizetype common = std::min(now.size(), was.size());
        qsizetype first = 0;
        while (first < common && same(now[first], was[first]))
            ++first;
        if (first == now.size() && first == was.size())
            return;
        // The dashes of a dashed line run from its first point.
        if (first == 0 || m_isDash || !runsLeftToRight(now) || !runsLeftToRight(was)) {
            // With no unchanged point to start from, or with x running backwards, no single x
            // separates kept pixels from changed ones.
            whole = true;
            return;
        }
        // Starts one point before the change, because the segment leading to the changed point
        // moves as well. Both lists agree up to there, so the gaps found in the new points are
        // those of the old ones too.
        const qsizetype start = strokesStartAt(now, first - 1, series);
        // With 100 gapless bars at x = 8 * i, width 6 and only the last one moved, first is 99,
        // start is 98 and x is 784 - 20 = 764.
        const double x = SeriesPoints::x(now[start]) - reach;
        // When more than one list changed, the leftmost x wins, so the strip covers all the
        // changes.
        change = {Change::From, change.kind == Change::From ? std::min(change.x, x) : x};
    };
    compare(m_barPoints, before.m_barPoints, sameBar);
    compare(m_volumePoints, before.m_volumePoints, sameVolume);
    compare(m_linePoints, before.m_linePoints, seriesSamePoint);
    compare(m_techPoints, before.m_techPoints, sameTech);
    if (whole)
        return {};
    return change;
}

kLine kLine::reachingFrom(double x) const
{
    // Works on a copy. QVector shares its data until written to, so this is cheap and the original
    // keeps its points.
    kLine tail(*this);
    // Cutting points off the front would shift the dash pattern, which runs from the first point.
    if (m_isDash)
        return tail;
    const double reach = strokeReach(m_lineWidth);
    // A level line (a grid line) starts just before x: the pixels a flat
    // cap leaves there are the same, and its stroke is short.
    if (m_drawingType == DrawingLine && m_linePoints.size() == 2 &&
        m_linePoints[0].y() == m_linePoints[1].y() && std::floor(x - reach) > m_linePoints[0].x() &&
        m_linePoints[1].x() > m_linePoints[0].x()) {
        // Bounded by the line's end, so that the shortened line still runs left to right when x
        // lies past it. For a line from 0 to 500 of width 1 and x at 300, the new start is 295.
        const double start = std::min(std::floor(x - reach), std::floor(m_linePoints[1].x()));
        tail.m_linePoints = {QPointF(start, m_linePoints[0].y()), m_linePoints[1]};
        return tail;
    }
    const SeriesPoints series = seriesPointsOf(m_drawingType, m_frame);
    // Lists with fewer than 3 points, or not running left to right, are kept whole; that is slower
    // to paint but still correct.
    const auto trim = [&](auto &points) {
        if (points.size() < 3 || !runsLeftToRight(points))
            return;
        // The last point wholly left of x, its strokes reaching no further.
        qsizetype from = points.size() - 1;
        // With bars at 8 * i, a reach of 20 and x at 764, bar 93 ends exactly at 764 and is kept,
        // while bar 92 ends at 756 and stops the walk.
        while (from > 0 && SeriesPoints::x(points[from]) + reach >= x)
            --from;
        // The point found may lie in a gap of some line, whose stroke then starts further left;
        // cutting there would lose the part of it that crosses x.
        from = strokesStartAt(points, from, series);
        if (from > 0)
            points = points.mid(from);
    };
    trim(tail.m_barPoints);
    trim(tail.m_volumePoints);
    trim(tail.m_linePoints);
    trim(tail.m_techPoints);
    return tail;
}

void kLine::drawTechSeries(QPainter &painter, double height) const
{
    switch (m_drawingType) {
    case DrawingMACD:
        drawMACD(painter, height);
        break;
    // These two stroke their points directly, while the kinds below hand theirs to drawLine, which
    // also gets the box height.
    case DrawingKDJ:
    case DrawingRSI:
        drawThreeLines(painter, height);
        break;
    case DrawingARBR:
    case DrawingCCI:
    case DrawingDMA:
    case DrawingEMV:
    case DrawingWR:
    case DrawingMTM:
    case DrawingOBV:
    case DrawingPSY:
    case DrawingVR:
        drawLineList(painter, height);
        break;
    case DrawingVOLV:
        drawVOLV(painter, height);
        break;
    default:
        // DMI (8) and unknown types draw nothing.
        break;
    }
}

// Separators and histogram are painted bar by bar while the line points are collected; the lines
// are stroked after the loop. The painter is left with antialiasing off.
void kLine::drawMACD(QPainter &painter, double height) const
{
    if (m_techPoints.isEmpty())
        return;
    const SeriesStyle style = styleFor(m_drawingType);
    const QColor grid = gridColor();
    const double width = m_lineWidth;
    QPolygonF lines[2];
    lines[0].reserve(m_techPoints.size());
    lines[1].reserve(m_techPoints.size());
    // Whole pixels without antialiasing, as the volume bars.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Built once before the loop, so the painter's transform is inverted once and not for each
    // bar; the painter's transform must not change while it is in use.
    const BarSnapper snapped(painter);
    qz::QZKlinePixelBars pixels(painter, snapped.fromDevice());
    for (qsizetype i = 0; i < m_techPoints.size(); ++i) {
        const kLineTechPoint &bar = m_techPoints[i];
        // The x comes from the first line's point, so that point needs its x even when the line is
        // switched off.
        drawSeparator(painter, bar.sepType, bar.lines[0].x(), height, grid);
        if (style.bars) {
            // A value of exactly 0 counts as falling.
            const QColor &color = bar.value > 0 ? m_asColor : m_desColor;
            // The box has y up, so the rectangle starts at the lower end and its height runs
            // upwards. With width 6, low (40, 10) and high (40, 25), it is 6 by 15 with its corner
            // at (37, 10).
            const QRectF body(bar.low.x() - width / 2, bar.low.y(), width, std::abs(bar.high.y() - bar.low.y()));
            // Under a rotation or mirrored x the bar has no whole device rectangle, so it is drawn
            // in the box's own measure.
            if (snapped.snaps())
                pixels.fill(snapped.device(body), color);
            else
                drawRectangle(painter, body, color, true);
        }
        lines[0].append(bar.lines[0]);
        lines[1].append(bar.lines[1]);
    }
    // The lines lie over the histogram, DEA over DIF; 1 wide, since
    // lineWidth holds the bar width here.
    for (int k = 0; k < 2; ++k) {
        if (!style.have[k])
            continue;
        // Confines antialiasing, pen and brush to this one line.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(seriesPen(style.colors[k], 1.0));
        strokePoints(painter, lines[k]);
        painter.restore();
    }
}

// Here lineWidth is the width of the strokes, as there are no bars. All separators are drawn
// before the first line, so that the lines lie over them.
void kLine::drawThreeLines(QPainter &painter, double height) const
{
    if (m_techPoints.isEmpty())
        return;
    const SeriesStyle style = styleFor(m_drawingType);
    const QColor grid = gridColor();
    QPolygonF lines[3];
    for (QPolygonF &line : lines)
        line.reserve(m_techPoints.size());
    for (const kLineTechPoint &bar : m_techPoints) {
        drawSeparator(painter, bar.sepType, bar.lines[0].x(), height, grid);
        for (int k = 0; k < 3; ++k)
            lines[k].append(bar.lines[k]);
    }
    for (int k = 0; k < 3; ++k) {
        if (!style.have[k])
            continue;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(seriesPen(style.colors[k], m_lineWidth));
        strokePoints(painter, lines[k]);
        painter.restore();
    }
}

void kLine::drawLineList(QPainter &painter, double height) const
{
    const SeriesStyle style = styleFor(m_drawingType);
    const QColor grid = gridColor();
    // For CCI the second list stays empty and is never drawn.
    const int lineCount = m_drawingType == DrawingCCI ? 1 : 2;
    // ARBR has no gaps; its points are all kept.
    const bool skipsMissing = m_drawingType != DrawingARBR;
    QVector<QPointF> lines[2];
    for (const kLineTechPoint &bar : m_techPoints) {
        for (int k = 0; k < lineCount; ++k) {
            // Leaving a point out makes the line run straight from the one before the gap to the
            // one after. The exact comparison works because 2^63 is a power of two, which a double
            // holds without rounding.
            if (!skipsMissing || bar.lines[k].y() != kMissingValue)
                lines[k].append(bar.lines[k]);
        }
        const double x = m_drawingType == DrawingARBR ? bar.lines[1].x() : bar.lines[0].x();
        // Drawn inside the collecting loop, so the separators lie under the lines and appear even
        // when the first line turns out empty.
        drawSeparator(painter, bar.sepType, x, height, grid);
    }
    // Without a first line the second is not drawn either.
    if (lines[0].isEmpty())
        return;
    for (int k = 0; k < lineCount; ++k) {
        if (style.have[k])
            drawLine(painter, lines[k], false, style.colors[k], height);
    }
}

// Bars and separators are painted in the loop and the three averages over them afterwards. Here
// lineWidth is the bar width.
void kLine::drawVOLV(QPainter &painter, double height) const
{
    if (m_techPoints.isEmpty())
        return;
    const SeriesStyle style = styleFor(m_drawingType);
    const QColor grid = gridColor();
    QPolygonF lines[3];
    for (QPolygonF &line : lines)
        line.reserve(m_techPoints.size());
    for (const kLineTechPoint &bar : m_techPoints) {
        for (int k = 0; k < 3; ++k) {
            // Each average drops its own gaps, so the three lists can differ in length and their
            // indexes no longer match the bars.
            if (bar.lines[k].y() != kMissingValue)
                lines[k].append(bar.lines[k]);
        }
        // Uses the bar's foot and not an average, since a missing average may still have its
        // default x of 0.
        drawSeparator(painter, bar.sepType, bar.low.x(), height, grid);
        if (style.bars)
            drawVOLVBar(painter, bar.high, bar.low, bar.forecast, m_lineWidth, bar.isRaise);
    }
    // Set without save and restore, so the painter leaves with antialiasing on, no brush and the
    // pen of the last line drawn.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        if (!style.have[k])
            continue;
        painter.setPen(seriesPen(style.colors[k], 1.0));
        strokePoints(painter, lines[k]);
    }
}

void kLine::drawVOLVBar(QPainter &painter, QPointF top, QPointF bottom, QPointF forecast, double width,
                        bool isRaise) const
{
    const QColor color = isRaise ? m_asColor : m_desColor;
    const double left = top.x() - width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (forecast.y() != kMissingValue) {
        // The forecast outline: open at the bottom, half a point inside the
        // bar's right edge, dotted 1 on and 3 off. As thin as the wicks, but
        // never under one device pixel, or it vanishes on a plain screen.
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // A ratio of 1 gives a pen 1 wide, a ratio of 2 gives 0.5, and from 2.5 on the width stays
        // at 0.4.
        const double penWidth = std::max(double(0.4f), 1.0 / std::max(ratio, 1.0));
        QPen pen = seriesPen(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kindex_volv), penWidth);
        // Qt measures dash lengths in pen widths, so dividing by the width keeps them at 1 and 3
        // points: a pen of 0.5 gets the pattern 2 and 6.
        pen.setDashPattern({1.0 / penWidth, 3.0 / penWidth});
        pen.setDashOffset(0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath outline;
        // The path goes from the bar's top left to the forecast level, across, and back to the
        // bar's top, which leaves the side at the bar open.
        outline.moveTo(left, top.y());
        outline.lineTo(left, forecast.y());
        outline.lineTo(left + width - 0.5, forecast.y());
        outline.lineTo(left + width - 0.5, top.y());
        painter.drawPath(outline);
    }
    // Brings back the caller's pen, brush and antialiasing before the bar is filled, so the dotted
    // pen does not carry over to it.
    painter.restore();
    // The bar covers the part of the outline that lies below its top.
    drawRectangle(painter, QRectF(left, bottom.y(), width, std::abs(top.y() - bottom.y())), color, true);
}
