/*
 * Turns amounts into short display texts: the magnitude is scaled to a unit, the decimals are
 * chosen, the digits are written and the sign goes back in front. The double paths share one
 * to_chars writer, while the four-figure path works in long double and uses that writer only for
 * values that are not finite. Other helpers decide when a text counts as missing or as an unsigned
 * zero.
 */
#include "common/text/QZNumberText.h"

#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

struct QZNumberTextScaled
{
    double value;
    QStringView unit;
    qint64 divisor;
};

// Expects a magnitude, not a signed value. Exactly 100000000 stays in 万 as 10000, since the upper
// test is strict. Infinity takes 亿; nan fails both tests and gets no unit.
QZNumberTextScaled qzNumberTextScale(double magnitude)
{
    if (magnitude > 100000000.0)
        return {magnitude / 100000000.0, u"亿", 100000000};
    if (magnitude >= 10000.0)
        return {magnitude / 10000.0, u"万", 10000};
    return {magnitude, u"", 1};
}

QString qzNumberTextSigned(double value, const QString &magnitudeText)
{
    return value < 0 ? QStringLiteral("-") + magnitudeText : magnitudeText;
}

bool qzNumberTextIsBillionsOver1000(const QZNumberTextScaled &scaled)
{
    return scaled.divisor == 100000000 && scaled.value >= 1000.0;
}

} // namespace

namespace qz {

QString QZNumberText::unsignedZero(const QString &change)
{
    if (!change.startsWith(QLatin1Char('-')))
        return change;
    bool digit = false;
    for (qsizetype i = 1; i < change.size(); ++i) {
        const QChar c = change.at(i);
        if (c == QLatin1Char('0'))
            digit = true;
        else if (c != QLatin1Char('.') && !(c == QLatin1Char('%') && i == change.size() - 1))
            return change;
    }
    // A bare "-" has no digit and stays as it is.
    return digit ? change.mid(1) : change;
}

QString QZNumberText::fixedDecimalText(double value, int decimals)
{
    char buffer[kFixedDecimalCapacity];
    return QString::fromLatin1(buffer, fixedDecimalChars(value, decimals, buffer));
}

// No terminating zero is written, so only the returned count marks the end of the text.
int QZNumberText::fixedDecimalChars(double value, int decimals, char *out)
{
    const auto written = std::to_chars(out, out + kFixedDecimalCapacity, value,
                                       std::chars_format::fixed, std::clamp(decimals, 0, 30));
    if (written.ec != std::errc()) {
        out[0] = '0';
        return 1;
    }
    return int(written.ptr - out);
}

int QZNumberText::significantFigureDecimals(long double scaledMagnitude)
{
    if (scaledMagnitude >= 1000)
        return 0;
    if (scaledMagnitude >= 100)
        return 1;
    if (scaledMagnitude >= 10)
        return 2;
    if (scaledMagnitude >= 1)
        return 3;
    return 4;
}

QString QZNumberText::unitText(double value, int floatDigitCount)
{
    const QZNumberTextScaled scaled = qzNumberTextScale(std::fabs(value));
    const int decimals =
        qzNumberTextIsBillionsOver1000(scaled) ? 1 : std::clamp(floatDigitCount, 0, 30);
    return qzNumberTextSigned(value, fixedDecimalText(scaled.value, decimals) + scaled.unit);
}

QString QZNumberText::unitTextWithoutUnit(double value, QString *unit, qint64 *divisor)
{
    const QZNumberTextScaled scaled = qzNumberTextScale(std::fabs(value));
    if (unit)
        *unit = scaled.unit.toString();
    if (divisor)
        *divisor = scaled.divisor;
    return qzNumberTextSigned(
        value, fixedDecimalText(scaled.value, significantFigureDecimals(scaled.value)));
}

QString QZNumberText::fourSignificantFigures(long double value)
{
    const long double magnitude = std::fabs(value);
    // For nan the code below would choose four decimals and add zeros and a point to its letters,
    // so values that are not finite leave here.
    if (!std::isfinite(magnitude)) {
        const QZNumberTextScaled scaled = qzNumberTextScale(double(magnitude));
        return qzNumberTextSigned(double(value), fixedDecimalText(scaled.value, 0) + scaled.unit);
    }
    // Only the unit and divisor are used, so the value stays 0. The limits repeat those of
    // qzNumberTextScale in long double and must change together with them.
    const QZNumberTextScaled scaled = magnitude > 100000000.0L ? QZNumberTextScaled{0, u"亿", 100000000}
                                      : magnitude >= 10000.0L  ? QZNumberTextScaled{0, u"万", 10000}
                                                               : QZNumberTextScaled{0, u"", 1};
    const long double divisor = (long double)scaled.divisor;
    const int decimals = significantFigureDecimals(magnitude / divisor);
    // Scaling first and letting printf round would put a decimal tie such as
    // 12345 (1.2345万) on whichever side its binary quotient falls. Multiplying
    // before dividing keeps a whole-number tie exact, so it rounds up.
    long double shift = 1;
    for (int i = 0; i < decimals; ++i)
        shift *= 10;
    // 12345 has divisor 10000 and 3 decimals: 12345 * 1000 / 10000 is 1234.5, which rounds to 1235
    // and is written 1.235万.
    const long double units = std::round(magnitude * shift / divisor);
    char digits[64];
    const int length = std::snprintf(digits, sizeof digits, "%.0Lf", units);
    QString text = QString::fromLatin1(digits, std::clamp(length, 0, int(sizeof digits) - 1));
    if (decimals > 0) {
        // Small values need leading zeros before the point can go in: 0.0012 gives "12", padded to
        // "00012" and written 0.0012.
        if (text.size() <= decimals)
            text.prepend(QString(decimals + 1 - text.size(), u'0'));
        text.insert(text.size() - decimals, u'.');
    }
    return qzNumberTextSigned(double(value), text + scaled.unit);
}

QString QZNumberText::wholeCountText(long double count)
{
    const long double whole = std::isfinite(count) ? std::trunc(count) : count;
    // Adding 0.0 turns the negative zero left by truncating -0.5 into a plain 0. A nan fails this
    // test and goes on to fourSignificantFigures.
    if (std::fabs(whole) < 10000.0L)
        return fixedDecimalText(double(whole) + 0.0, 0);
    return fourSignificantFigures(whole);
}

bool QZNumberText::isValueNull(const QVariant &value)
{
    // A number held in the variant counts as missing too, since only a QString is accepted.
    if (value.metaType().id() != QMetaType::QString)
        return true;
    return isValueNull(value.toString());
}

bool QZNumberText::isValueNull(const QString &value)
{
    return value.isEmpty() || value == QLatin1String("--");
}

QString QZNumberText::assignValue(const QString &value, const QString &to)
{
    // Unlike in isValueNull, "--" passes as a value here and replaces the old text.
    return !value.isEmpty() && value != QLatin1String("null") ? value : to;
}

} // namespace qz
