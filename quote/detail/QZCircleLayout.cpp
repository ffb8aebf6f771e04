/*
 * Turns percentage texts into the geometry and label texts of a ring chart, without painting any
 * of it. validate decides whether a list of shares may be drawn and sums it in whole millionths,
 * while compute works in floating point and makes no such check itself. compute adds the slices up
 * into running angles and places each label from the middle angle of its slice. hits tests a point
 * against the wedges that compute stored, so the point has to be in the same y-up measure.
 */
#include "quote/detail/QZCircleLayout.h"

#include "charts/data/KLineCommon.h"

#include <QtMath>

#include <cmath>
#include <optional>

namespace {

constexpr qint64 kCircleDecimalUnit = 1000000; // millionths

// A decimal text as whole millionths, digits past the sixth dropped; nothing
// for a text that is not a plain decimal number.
std::optional<qint64> circleDecimal(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    qint64 fraction = 0;
    qint64 unit = kCircleDecimalUnit;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit())
            return std::nullopt;
        digits = true;
        const int d = c.digitValue();
        if (!point) {
            if (whole > 1000000000000LL)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (unit > 1) {
            // Each further digit is worth a tenth of the one before: "12.5" gives whole 12 and
            // fraction 5 * 100000, so 12500000. Once unit is down to 1, later digits are still
            // checked but add nothing.
            unit /= 10;
            fraction += d * unit;
        }
    }
    // A sign or a point alone, such as "-" or ".", gets here with no digit seen.
    if (!digits)
        return std::nullopt;
    const qint64 value = whole * kCircleDecimalUnit + fraction;
    return negative ? -value : value;
}

} // namespace

namespace qz {

// A text that does not parse counts as 0. The cut is made once, on the total: four times "25.2"
// make 100800000 and come to 100, while three times "33.33" make 99990000 and come to 99.
qint64 QZCircleLayout::truncatedDecimalSum(const QStringList &shares)
{
    qint64 sum = 0;
    for (const QString &share : shares)
        sum += circleDecimal(share).value_or(0);
    return sum / kCircleDecimalUnit; // toward zero
}

bool QZCircleLayout::validate(const QStringList &shares, const QStringList &names)
{
    if (shares.size() > kColourCount || shares.isEmpty())
        return false;
    // toFloat gives 0 for a text it can't read, so such a share passes here and adds nothing to
    // the sum below.
    for (const QString &share : shares)
        if (share.toFloat() < 0)
            return false;
    if (truncatedDecimalSum(shares) != 100)
        return false;
    return names.isEmpty() || names.size() >= shares.size();
}

QZCircleLayout QZCircleLayout::compute(const QStringList &shares, const QStringList &names, bool dataNil,
                                       const QString &fundFlowTxt, const QSizeF &size)
{
    QZCircleLayout out;
    const QPointF centre(size.width() / 2, size.height() / 2);
    double running = 0;
    for (int i = 0; i < shares.size() && i < kColourCount; ++i) {
        const double p = shares[i].toFloat();
        // A zero share gets no slice, so a slice's place in the list can differ from its index.
        if (p == 0)
            continue;
        const double sweep = p / 100 * 2 * M_PI;
        running += sweep;
        Slice slice;
        slice.index = i;
        slice.startRadians = running - sweep;
        slice.endRadians = running;
        // Qt's arcs run counterclockwise on screen, that is clockwise in a
        // y-up measure; the wedge is built point by point instead.
        QPainterPath wedge(centre);
        // One chord for about each 2 degrees: a share of 30 sweeps 108 degrees and takes about 54.
        // At least two are used, however thin the slice.
        const int steps = std::max(2, int(std::ceil(sweep / (M_PI / 90))));
        for (int s = 0; s <= steps; ++s) {
            const double a = slice.startRadians + sweep * s / steps;
            wedge.lineTo(centre + kRadius * QPointF(std::cos(a), std::sin(a)));
        }
        wedge.closeSubpath();
        wedge.setFillRule(Qt::WindingFill);
        slice.wedge = wedge;
        if (!names.isEmpty() && i < names.size()) {
            slice.labelled = true;
            // Cut to whole degrees: a first share of 33.3 sweeps 119.88 degrees, its middle is
            // 59.94, and the label is placed at 59.
            slice.middleDegrees = qint64((running - sweep / 2) * 180 / M_PI);
            const double m = qDegreesToRadians(double(slice.middleDegrees));
            const QPointF direction(std::cos(m), std::sin(m));
            slice.elbow = centre + (kRadius + 20) * direction;
            slice.lineEnd = slice.elbow + QPointF(slice.elbow.x() > centre.x() ? 25 : -25, 0);
            // On the right the text starts about 5 past the end of the line. On the left the frame
            // starts 80 out and is 55 wide, so it ends about where the line does.
            const double x = std::trunc(slice.elbow.x() >= size.width() / 2 ? slice.elbow.x() + 30
                                                                            : slice.elbow.x() - 80);
            slice.percentFrame = QRectF(x, std::trunc(slice.elbow.y() - 10), 55, 24);
            // 15 lower than the percentage, since y grows upwards here.
            slice.nameFrame = QRectF(x, std::trunc(slice.elbow.y() - 25), 55, 24);
            // With dataNil the shares only size the slices and must not be shown as figures.
            slice.percentText = (dataNil ? QStringLiteral("0.00") : shares[i]) + QStringLiteral("%");
            slice.name = names[i];
        }
        out.slices.append(slice);
    }
    out.captionFrame = QRectF(size.width() / 2 - 35, size.height() / 2 - 5, 75, 24);
    out.figureFrame = QRectF(size.width() / 2 - 35, size.height() / 2 - 20, 75, 24);
    // A text that is no number reads as 0 and so gets sign 0.
    const double figure = fundFlowTxt.toFloat();
    out.figureText = KLineCommon::changeValuePattern(figure);
    out.figureSign = figure > 0 ? 1 : figure < 0 ? -1 : 0;
    return out;
}

// For shares 0, 60 and 40 a point in the 60 wedge gives position 0, though that slice's index is
// 1. Neighbouring wedges share an edge, so the result is a list and not a single position.
QList<int> QZCircleLayout::hits(const QPointF &point) const
{
    QList<int> out;
    for (int i = 0; i < slices.size(); ++i)
        if (slices[i].wedge.contains(point))
            out.append(i);
    return out;
}

} // namespace qz
