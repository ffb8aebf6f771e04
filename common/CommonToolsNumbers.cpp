/*
 * Shortens amounts to text with a K, M, B or T suffix, reads such text back, and finds the price
 * step for a market. Formatting scales the value, prints about four significant digits and then
 * trims zero decimals, so the trimming relies on the formats chosen here. Rounding is not undone
 * on the way back: 1234567 becomes "1.235M". The chart step is the market's minimum spread with a
 * fallback for prices that have none.
 */
#include "common/CommonTools.h"

#include "common/QZKeyValueConversion.h"

namespace {

// Drops the zero decimals of a unit number: "1.000" -> "1", "1.500" -> "1.5",
// "100.00" -> "100".
QString commonToolsTrimUnitZeros(QString text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0 || text.size() < 4)
        return text;
    const qsizetype fromEnd = text.size() - dot;
    // Chopping four characters removes the dot with its three zeros, so this branch fits the
    // three-decimal format.
    if (text.endsWith(QLatin1String("000"))) {
        text.chop(4);
    } else if (text.endsWith(QLatin1String("00"))) {
        // With two decimals the dot must go too: "10.00" gives "10", while "1.500" keeps its dot
        // and gives "1.5".
        if (fromEnd == 3)
            text.truncate(dot);
        else
            text.chop(2);
    } else if (text.endsWith(QLatin1Char('0'))) {
        if (fromEnd == 2)
            text.truncate(dot);
        else
            text.chop(1);
    }
    return text;
}

} // namespace

QString CommonTools::convertUnitNumberToString(qint64 value)
{
    const char *unit = "";
    double divisor = 1.0;
    if (value >= 1000000000000LL) {
        unit = "T";
        divisor = 1e12;
    } else if (value >= 1000000000LL) {
        unit = "B";
        divisor = 1e9;
    } else if (value >= 1000000LL) {
        unit = "M";
        divisor = 1e6;
    } else if (value >= 1000LL) {
        unit = "K";
        divisor = 1000.0;
    }

    // Scaling comes first, so the decimals depend on the scaled size: 12500 is 12.5, prints as
    // "12.50" and ends as "12.5K".
    const double x = double(value) / divisor;
    QString text;
    if (x >= 1000.0)
        text = QString::number(qint64(x));
    else if (x >= 100.0)
        text = QString::asprintf("%.1f", x);
    else if (x >= 10.0)
        text = QString::asprintf("%.2f", x);
    else
        text = QString::asprintf("%.3f", x);

    return commonToolsTrimUnitZeros(text) + QLatin1String(unit);
}

qint64 CommonTools::convertNumber(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Upper case lets "1.5k" and "1.5K" both give 1500.
    const QString upper = text.toUpper();
    // Its leading number, the way a text-to-double reading takes it.
    double value = QZKeyValueConversion::doubleFromText(upper);
    if (upper.contains(QLatin1Char('K')))
        value *= 1000.0;
    else if (upper.contains(QLatin1Char('M')))
        value *= 1e6;
    else if (upper.contains(QLatin1Char('B')))
        value *= 1e9;
    else if (upper.contains(QLatin1Char('T')))
        value *= 1e12;
    // Truncated toward zero; beyond the 64-bit range it stops at the ends.
    return QZKeyValueConversion::toInt64(value);
}

float CommonTools::chartPriceStep(float price, qint64 marketType)
{
    const float step = minimumSpreads(price, marketType);
    // A positive price without a spread gets 1, for example 10000 in market 0; a price that is not
    // positive keeps the step it was given.
    return step > 0.0f || !(price > 0.0f) ? step : 1.0f;
}

float CommonTools::minimumSpreads(float price, qint64 marketType)
{
    if (marketType == 2)
        return price >= 1.0f ? 0.01f : 0.0001f;
    if (marketType != 0)
        return 0.01f;

    // Hong Kong spread table: each band holds its upper bound.
    struct Band
    {
        float upTo;
        float step;
    };
    static constexpr Band kCommonToolsHKSpreads[] = {
        {0.25f, 0.001f}, {0.5f, 0.005f},  {10.0f, 0.01f},  {20.0f, 0.02f},
        {100.0f, 0.05f}, {200.0f, 0.1f},  {500.0f, 0.2f},  {1000.0f, 0.5f},
        {2000.0f, 1.0f}, {5000.0f, 2.0f}, {9995.0f, 5.0f},
    };
    // Written as a negated test so that NaN is caught along with zero and negative prices.
    if (!(price > 0.0f))
        return 0.0f;
    // The bands ascend and the first match wins, so their order matters: 20.0 gets 0.02 and 20.05
    // gets 0.05. Above 9995 no band matches.
    for (const Band &band : kCommonToolsHKSpreads) {
        if (price <= band.upTo)
            return band.step;
    }
    return 0.0f;
}
