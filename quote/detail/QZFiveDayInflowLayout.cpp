/*
 * Turns the date and amount texts into finished rectangles and labels, so that painting needs no
 * arithmetic. compute() first finds the largest inflow and outflow, derives one scale and a
 * baseline from them, then places each bar with its labels. The bars share a band from about y 50
 * to y 148, whatever the size of the amounts.
 */
#include "quote/detail/QZFiveDayInflowLayout.h"

#include <algorithm>
#include <cmath>

namespace qz {

QString QZFiveDayInflowLayout::changeValuePattern(double value, int floatDigitCount)
{
    // Each later test overrides the one before, so the largest matching unit wins: 12345 gives
    // 1.23万, 25000000 gives 2.50千万 and 250000000 gives 2.50亿. Exactly 10000000 is still 1000.00万,
    // and exactly 100000000 is 10.00千万.
    const double magnitude = std::fabs(value);
    double shown = magnitude;
    int digits = floatDigitCount;
    QString unit;
    if (magnitude >= 10000) {
        shown = magnitude / 10000;
        digits = 2;
        unit = QStringLiteral("万");
    }
    if (std::trunc(magnitude) >= 10000001) {
        shown = magnitude / 10000000;
        digits = 2;
        unit = QStringLiteral("千万");
    }
    if (magnitude > 100000000) {
        shown = magnitude / 100000000;
        digits = 2;
        unit = QStringLiteral("亿");
    }
    const QString text = QString::asprintf("%.*f", digits, shown) + unit;
    return value < 0 ? QStringLiteral("-") + text : text;
}

QZFiveDayInflowLayout QZFiveDayInflowLayout::compute(const QStringList &refs, const QStringList &vals, double width,
                                                     double height)
{
    QZFiveDayInflowLayout out;
    QList<float> values;
    values.reserve(vals.size());
    for (const QString &text : vals)
        values.append(text.toFloat()); // not a number reads as 0
    out.numberOfBars = int(values.size());
    for (float v : values) {
        if (v >= 0)
            out.maxZLen = std::max(out.maxZLen, v);
        else
            out.maxFLen = std::min(out.maxFLen, v);
    }

    const double z = std::fabs(out.maxZLen);
    const double f = std::fabs(out.maxFLen);
    // With no amounts, or only zeros, the division below would be by zero.
    if (out.maxZLen == 0 && out.maxFLen == 0) {
        out.scale = 0;
        out.baseline = 99;
    } else {
        // Both sides share 98 points. For 300 and -100 the factor is 98 / 400 = 0.245, giving
        // heights of 73.5 and 24.5 and a baseline at 123.5. If one side would get less than 24,
        // the larger side is drawn 74 high instead: 100 and -900 give a scale of 74 / 900, a
        // baseline at 74 and an inflow bar about 8 high.
        const double shared = 98 / (z + f);
        const double hZ = z * shared;
        const double hF = f * shared;
        const double m = std::max(z, f);
        out.scale = (hZ < 24 || hF < 24) ? 74 / m : shared;
        out.baseline = hZ < 24 ? 74 : 50 + shared * z;
    }
    out.baselineRect = QRectF(14, std::trunc(out.baseline), std::trunc(width - 28), 1);

    // The baseline is already set, so an empty chart still has its line.
    if (out.numberOfBars == 0)
        return out;
    const int n = out.numberOfBars;
    const double slot = (width - 60) / n;
    const double barWidth = (width - 28.0 * n - 60) / n;
    for (int i = 0; i < n; ++i) {
        const double v = values[i];
        double h = std::fabs(v) * out.scale;
        // A zero or tiny amount still gets a visible bar 1 point high.
        if (h < 0.1)
            h = 1;
        Bar bar;
        bar.inflow = v >= 0;
        // An inflow bar ends 1 point above the baseline and an outflow bar starts on it. The
        // amount goes on the opposite side of the baseline, clear of its own bar.
        const double top = bar.inflow ? out.baseline - h - 1 : out.baseline;
        const double amountY = bar.inflow ? out.baseline + 7 : out.baseline - 20;
        const double x = std::trunc(slot * i + 30);
        bar.dateFrame = QRectF(x, std::trunc(height - 24), std::trunc(slot), 24);
        bar.amountFrame = QRectF(x, std::trunc(amountY), std::trunc(slot), 24);
        bar.bar = QRectF(slot * i + 38 + i, top, barWidth, h);
        // The amount is written without its sign; side and colour show the direction.
        bar.amount = changeValuePattern(std::fabs(v), 1);
        // Dates pair with amounts by index; a missing date leaves the label blank.
        bar.date = i < refs.size() ? refs[i] : QString();
        out.bars.append(bar);
    }
    return out;
}

} // namespace qz
