/*
 * Converts between hex text and QColor. Reading normalises the text, picks one or two digits per
 * component by length and takes the components from left to right. Writing gives six upper-case
 * digits without "#" and drops the alpha, so a translucent colour does not survive the round trip.
 */
#include "common/QZColorHexString.h"

#include <QRgba64>

QColor QZColorHexString::colorWithHexString(const QString &hexString)
{
    return colorWithHexString(hexString, 1.0);
}

QColor QZColorHexString::colorWithHexString(const QString &hexString, double alpha, Error *error)
{
    QString digits = hexString;
    // Removes every "#", not just a leading one, before the length is judged.
    digits.remove(QLatin1Char('#'));
    digits = digits.toUpper();

    const qsizetype count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) {
        if (error) {
            error->name = QStringLiteral("Invalid color value");
            error->reason =
                QStringLiteral("Color value %1 is invalid.  It should be a hex value of the "
                               "form #RBG, #ARGB, #RRGGBB, or #AARRGGBB")
                    .arg(hexString);
        }
        return QColor();
    }
    // Single digits in the short forms, pairs in the long ones; the four- and
    // eight-digit forms start with their own alpha.
    const qsizetype width = count <= 4 ? 1 : 2;
    // Shared by the calls to next(), each of which moves it on. They stay separate statements
    // because the order of evaluating function arguments is not fixed.
    qsizetype at = 0;
    const auto next = [&] {
        const double component = colorComponentFrom(digits, at, width);
        at += width;
        return component;
    };
    // Alpha in the text wins over the parameter: "#80FF0000" gives 128/255, about 0.5, with full
    // red.
    const double a = (count == 4 || count == 8) ? next() : alpha;
    const double r = next();
    const double g = next();
    const double b = next();
    // The caller's alpha may lie outside 0 to 1, which fromRgbF does not accept.
    return QColor::fromRgbF(float(r), float(g), float(b), float(qBound(0.0, a, 1.0)));
}

double QZColorHexString::colorComponentFrom(const QString &string, qsizetype start,
                                            qsizetype length)
{
    QString piece = string.mid(start, length);
    // A short-form digit is doubled to span the full range: "F" becomes "FF", 255, and "3" becomes
    // "33", 51.
    if (length != 2)
        piece = piece + piece;
    qsizetype i = 0;
    while (i < piece.size() && piece.at(i).isSpace())
        ++i;
    unsigned value = 0;
    for (; i < piece.size(); ++i) {
        const char16_t c = piece.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        // Stops at the first character that is not a hex digit and keeps what was read: "1G"
        // counts as 1, "G1" as 0.
        if (digit < 0)
            break;
        value = value * 16 + unsigned(digit);
    }
    return value / 255.0;
}

QString QZColorHexString::colorToHexString(const QColor &color)
{
    // Truncate from the colour's own 16-bit components so that a colour read
    // from 8-bit text writes back the same digits.
    const QRgba64 c = color.toRgb().rgba64();
    // An 8-bit value v is held as v * 257, and 65535 is 255 * 257, so the division restores v
    // exactly.
    const auto eightBit = [](quint16 component) { return qint64(component) * 255 / 65535; };
    return fixStrLength(ToHex(eightBit(c.red()))) + fixStrLength(ToHex(eightBit(c.green()))) +
           fixStrLength(ToHex(eightBit(c.blue())));
}

QString QZColorHexString::ToHex(qint64 n)
{
    QString text;
    for (int i = 0; i < 9; ++i) {
        const qint64 remainder = n % 16;
        const QString digit = remainder >= 10 ? QString(QChar(u'A' + char16_t(remainder - 10)))
                                              : QString::number(remainder);
        // Digits come out lowest first, hence the prepend: 226 gives 2, then 14 as E, making "E2".
        text.prepend(digit);
        if (n >= -15 && n <= 15)
            break;
        n /= 16;
    }
    return text;
}

QString QZColorHexString::fixStrLength(const QString &string)
{
    // Pads to two digits so that the joined components stay aligned: 5 becomes "05".
    return string.size() == 1 ? QStringLiteral("0") + string : string;
}
