/*
 * Turns one pass's scales into positioned, coloured text tags, held in one hash table for the left
 * column and one for the right. drawTag writes the price rows, then those of a single superimposed
 * security, then the volume rows; supplyPair finds or makes the two tags of a row under one shared
 * key. Between resets rows are hidden rather than removed, so the price and volume parts also hide
 * keys left over from a longer grid. Coordinates grow upwards, which makes a frame's y() its lower
 * edge.
 */
#include "charts/timeshare/QZTimeChartTags.h"

#include "charts/data/KLineCommon.h"
#include "common/QZSkinThemeManager.h"

#include <cmath>

namespace qz {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A tag is centred on its grid line, which stands on a whole point.
double tagY(double lineY, bool wholeTagY = false)
{
    // Half a tag is 7.5, so the order of rounding matters: a line at 100.4 gives 92 here (92.9
    // truncated) but 92.5 below (100 less 7.5).
    if (wholeTagY)
        return std::trunc(lineY - QZTimeChartTags::kTagHeight / 2);
    return std::trunc(lineY) - QZTimeChartTags::kTagHeight / 2;
}

QColor colorAgainst(double value, double compare, const QZTimeChartTags::Colors &colors)
{
    if (value > compare)
        return colors.increaseColor;
    if (value == compare)
        return colors.sameColor;
    return colors.decreaseColor;
}

void hideKey(QZTimeChartTags::Table &table, qint64 key)
{
    // Looked up with find because operator[] would insert a missing key. The callers' loops are
    // bounded by the table's size, which would then grow as fast as the key and never let them
    // end.
    auto it = table.find(key);
    if (it != table.end())
        it->hidden = true;
}

} // namespace

QZTimeChartTags::Colors QZTimeChartTags::Colors::fromSkin()
{
    // The colours are copied out at the time of the call, so a later skin change needs another
    // call.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    Colors colors;
    colors.textColor = skin->colorForName("kTheme_t_ksidebar_value");
    colors.increaseColor = skin->colorForName("kTheme_main_rise");
    colors.decreaseColor = skin->colorForName("kTheme_main_fall");
    colors.sameColor = skin->colorForName("kTheme_main_stop");
    return colors;
}

std::optional<double> QZTimeChartTags::percentAgainst(double value, double close)
{
    // A close of 10 and a value of 10.5 give 5. Refusing non-finite input here keeps "inf" or
    // "nan" out of the tag text, since the caller writes "--" instead.
    if (close == 0 || !std::isfinite(close) || !std::isfinite(value))
        return std::nullopt;
    return (value - close) / close * 100;
}

QString QZTimeChartTags::percentText(double percent)
{
    const QString text = QString::asprintf("%.2f%%", percent);
    // The format already writes a minus, so only a rise needs its sign added; zero stays unsigned.
    return percent > 0 ? QLatin1Char('+') + text : text;
}

QString QZTimeChartTags::percentText(std::optional<double> percent)
{
    return percent ? percentText(*percent) : QStringLiteral("--");
}

QString QZTimeChartTags::volumeUnitSuffix(qint64 marketType, bool isIndexPage)
{
    if (marketType == 0)
        return isIndexPage ? QStringLiteral("元") : QStringLiteral("股");
    if (marketType == 1)
        return QStringLiteral("手");
    return QStringLiteral("股");
}

QZPaintedText QZTimeChartTags::makeTag(const QRectF &frame, Qt::Alignment alignment,
                                       const Colors &colors) const
{
    QZPaintedText tag;
    tag.frame = frame;
    tag.alignment = alignment;
    tag.color = colors.textColor;
    tag.fontSize = kTagFontSize;
    return tag;
}

void QZTimeChartTags::supplyPair(qint64 key, const QRectF &leftFrame, Qt::Alignment leftAlign,
                                 const QRectF &rightFrame, Qt::Alignment rightAlign,
                                 const Colors &colors, QZPaintedText **left, QZPaintedText **right)
{
    // A reused tag keeps the alignment, font size and colour it was made with; only its frame is
    // renewed here. The price rows set their colour again afterwards, while volume rows keep
    // theirs until a reset. The returned pointers lead into the tables, so use them before the
    // next row is supplied, as an insertion may move the entries.
    auto leftIt = m_leftTagsDict.find(key);
    if (m_shouldResestPriceTags || leftIt == m_leftTagsDict.end())
        leftIt = m_leftTagsDict.insert(key, makeTag(leftFrame, leftAlign, colors));
    auto rightIt = m_rightTagsDict.find(key);
    if (m_shouldResestPriceTags || rightIt == m_rightTagsDict.end())
        rightIt = m_rightTagsDict.insert(key, makeTag(rightFrame, rightAlign, colors));
    leftIt->frame = leftFrame;
    rightIt->frame = rightFrame;
    *left = &*leftIt;
    *right = &*rightIt;
}

void QZTimeChartTags::drawTag(const Input &in)
{
    if (m_shouldResestPriceTags) {
        m_leftTagsDict.clear();
        m_rightTagsDict.clear();
    }
    drawSuperimposeTagWithIndex(in, 0, in.maxValue, in.minValue, in.yCloseValue);
    // When this is skipped, superimposed rows from an earlier pass are left as they are; clearing
    // the tables on a reset is what takes them away.
    if (in.drawSuperimposeTags && in.superimposed.size() == 1) {
        const Superimposed &other = in.superimposed.first();
        drawSuperimposeTagWithIndex(in, 1, other.maxValue, other.minValue, other.yClose);
    }
    if (in.needVol) {
        drawVolumeTags(in);
    } else {
        // Without a volume area its rows would stand over the price area.
        for (auto *table : {&m_leftTagsDict, &m_rightTagsDict}) {
            for (auto it = table->begin(); it != table->end(); ++it) {
                // The unit key lies above the superimposed base, outside the volume range, so it
                // needs its own test.
                if (it.key() == kUnitKey || (it.key() >= kVolumeKeyBase && it.key() < kSuperimposeKeyBase))
                    it->hidden = true;
            }
        }
    }
    // Lowered last because supplyPair reads the flag throughout the pass.
    m_shouldResestPriceTags = false;
}

void QZTimeChartTags::drawSuperimposeTagWithIndex(const Input &in, int index, double maxValue,
                                                  double minValue, double yClose)
{
    const QRectF &price = in.priceFrame;
    const double H = price.height();
    const double midY = price.y() + H / 2;
    const double W = in.viewWidth;
    const double pad = in.pricePad;

    double range = 0;
    double middle = 0;
    if (in.isFullCoordinate) {
        range = maxValue - minValue;
        middle = (maxValue + minValue) / 2;
    } else {
        // The centred scale takes the larger deviation on both sides, so the close stays on the
        // middle line. With a close of 10, a high of 10.4 and a low of 9.8 the range is 0.8, from
        // 9.6 to 10.4.
        range = 2 * std::max(std::abs(maxValue - yClose), std::abs(minValue - yClose));
        middle = yClose;
    }

    double leftX = 0;
    double rightX = std::trunc(W - in.rightMargin + 2);
    Qt::Alignment leftAlign = kRight;
    Qt::Alignment rightAlign = kLeft;
    // The superimposed columns stand inside the price area, beside the main ones in the margins.
    // For a width of 400 and margins of 54 the main right column starts at 348, and this one at
    // 292, ending at 344.
    if (index == 1) {
        leftX = std::trunc(price.left() + 6);
        rightX = std::trunc(W - in.rightMargin - (in.leftMargin - 2) - 2);
        leftAlign = kLeft;
        rightAlign = kRight;
    }
    const double leftWidth = in.leftMargin - 2;
    const double rightWidth = in.rightMargin - 2;
    // Only the positions are swapped for a reversed line; keys and values stay paired, so a
    // positive offset still means a higher value.
    const bool mirrored = index == 1 && in.timeReverse && in.superimposed.size() == 1;

    const qint64 n = in.pricePadCount;
    // The range covers the height less 36, not the whole area. With a height of 216, a pad of 30
    // and a range of 0.8, each grid line is 0.8 / 180 * 30, about 0.133, from the next.
    const double step = range / (H - 36) * pad;
    const qint64 base = qint64(index) * kSuperimposeKeyBase;
    const double topLimit = price.top() + H - kTagHeight; // y-up: the area's top edge less a tag
    // Without minutes only a previous close, in the centred mode, gives the
    // scale real prices; the full range would span 0 to a made-up width.
    const bool scaled = in.hasMinutes || (!in.isFullCoordinate && yClose > 0);

    // Writes both tags of a row. Even a row that ends up hidden is stored, which keeps the keys
    // free of gaps for the clean-up loop below.
    auto writeRow = [&](qint64 key, double lineY, double value, bool capped) {
        double y = tagY(lineY, in.wholeTagY);
        // Keeps the highest tag from sticking out over the area's top edge.
        if (capped)
            y = std::min(y, topLimit);
        QZPaintedText *left = nullptr;
        QZPaintedText *right = nullptr;
        supplyPair(key, QRectF(leftX, y, leftWidth, kTagHeight), leftAlign,
                   QRectF(rightX, y, rightWidth, kTagHeight), rightAlign, in.colors, &left, &right);
        // No price is below zero, and a chart with neither minutes nor a
        // previous close has no scale to write.
        const bool hidden = y <= price.y() || value < 0 || !scaled;
        left->hidden = hidden;
        right->hidden = hidden;
        left->text = KLineCommon::floatPriceToString(value, in.marketType, in.isIndexPage);
        left->color = colorAgainst(value, yClose, in.colors);
        const std::optional<double> p = percentAgainst(value, yClose);
        right->text = percentText(p);
        right->color = p ? colorAgainst(*p, 0, in.colors) : in.colors.sameColor;
    };

    // An even spread around the middle: a count of 6 gives the middle row plus two above and two
    // below. The middle has a single key, since for the main security base and -base are both 0.
    for (qint64 k = 0; k < n / 2; ++k) {
        const double upY = midY + k * pad;
        const double downY = midY - k * pad;
        const double upValue = middle + k * step;
        const double downValue = middle - k * step;
        if (k == 0) {
            writeRow(base, midY, middle, false);
            continue;
        }
        writeRow(base + k, mirrored ? downY : upY, upValue, true);
        writeRow(-(base + k), mirrored ? upY : downY, downValue, true);
    }

    // Rows of a taller grid from an earlier pass.
    for (qint64 key = base + std::max<qint64>(n / 2, 0); key - base < m_leftTagsDict.size(); ++key) {
        hideKey(m_leftTagsDict, key);
        hideKey(m_leftTagsDict, -key);
        hideKey(m_rightTagsDict, key);
        hideKey(m_rightTagsDict, -key);
    }
}

void QZTimeChartTags::drawVolumeTags(const Input &in)
{
    const QRectF &V = in.volumeFrame;
    const double L = in.leftMargin - 2;
    const double R = std::trunc(in.viewWidth - in.rightMargin + 2);
    const double volPad = in.volPad;

    // Volume per grid step, with the largest volume 12 short of the top. A height of 72, a step of
    // 20 and a maximum of 6000 give 6000 / 60 * 20 = 2000.
    const double u = double(in.maxVolume) / (V.height() - 12) * volPad;
    QString unit;
    qint64 divisor = 1;
    // The unit is chosen once, from the value at the row loop's upper limit (8200 in that
    // example), so all rows share one divisor.
    if (volPad > 0)
        KLineCommon::changeValuePattern((V.height() + volPad / 2) / volPad * u, &unit, &divisor);
    if (divisor <= 0)
        divisor = 1;

    qint64 k = 1;
    // A zero step would never reach the top; it writes no rows. Without any
    // volume there is no scale to write either.
    if (volPad > 0 && in.maxVolume > 0) {
        // Rows start one step above the bottom line. For the same example with the area at y 0 the
        // limit is 82, so lines at 20, 40, 60 and 80 get tags.
        for (;; ++k) {
            const double lineY = (in.wholeTagY ? std::trunc(V.y()) : V.y()) + k * volPad;
            if (lineY > V.height() + volPad / 2)
                break;
            const double y = tagY(lineY, in.wholeTagY);
            QZPaintedText *left = nullptr;
            QZPaintedText *right = nullptr;
            supplyPair(kVolumeKeyBase + k - 1, QRectF(0, y, L, kTagHeight), kRight,
                       QRectF(R, y, L, kTagHeight), kLeft, in.colors, &left, &right);
            const QString text = KLineCommon::fourSignificantFigures(
                static_cast<long double>(k) * u / static_cast<long double>(divisor));
            left->text = text;
            right->text = text;
            left->hidden = false;
            right->hidden = false;
        }
    }
    // k stands one past the last row written, so four rows used keys 118 to 121 and hiding starts
    // at 122; with no rows it starts at 118.
    for (qint64 key = kVolumeKeyBase + k - 1; key - kVolumeKeyBase < m_leftTagsDict.size(); ++key) {
        hideKey(m_leftTagsDict, key);
        hideKey(m_leftTagsDict, -key);
        hideKey(m_rightTagsDict, key);
        hideKey(m_rightTagsDict, -key);
    }

    // The unit sits across the area's bottom line, which has no volume row of its own.
    const double unitY = V.y() - 4;
    QZPaintedText *left = nullptr;
    QZPaintedText *right = nullptr;
    supplyPair(kUnitKey, QRectF(0, unitY, L, kTagHeight), kRight, QRectF(R, unitY, L, kTagHeight),
               kLeft, in.colors, &left, &right);
    const QString text = unit + volumeUnitSuffix(in.marketType, in.isIndexPage);
    left->text = text;
    right->text = text;
    // A unit under no bars reads as a figure of its own.
    left->hidden = !in.hasMinutes;
    right->hidden = !in.hasMinutes;
}

} // namespace qz
