/*
 * Converts share counts between numbers and text with a comma between thousands. Grouping a number
 * reduces it to plain digits and hands those to the text version, so both follow one layout rule.
 * Reading goes the other way and reports overflow instead of wrapping.
 */
#include "common/text/TradeQuantityText.h"

#include <limits>

namespace qz {

QString TradeQuantityText::digitsOnly(QStringView text)
{
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

QString TradeQuantityText::grouped(qint64 value)
{
    const bool negative = value < 0;
    // Subtracting from zero in unsigned arithmetic also gives the magnitude of the lowest qint64,
    // where -value would overflow.
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    const QString text = groupedDigits(QString::number(magnitude));
    return negative ? QStringLiteral("-") + text : text;
}

QString TradeQuantityText::groupedDigits(QStringView digits)
{
    qsizetype start = 0;
    // Stops one short of the end, so "000" keeps its last zero.
    while (start < digits.size() - 1 && digits[start] == QLatin1Char('0'))
        ++start;
    const QStringView kept = digits.mid(start);
    if (kept.isEmpty())
        return QStringLiteral("0");
    QString text;
    text.reserve(kept.size() + kept.size() / 3);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        // A comma goes in front of a digit when a multiple of three digits remains: for 1234567,
        // at i = 1 and i = 4.
        if (i > 0 && (kept.size() - i) % 3 == 0)
            text += QLatin1Char(',');
        text += kept[i];
    }
    return text;
}

std::optional<qint64> TradeQuantityText::leadingCount(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+'))) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == QLatin1Char(','))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        // Built as a negative number so that the lowest value fits.
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_sub_overflow(value, digit, &value))
            return std::nullopt;
    }
    if (negative)
        return value;
    // Without a minus sign this would be 9223372036854775808, one past the largest qint64.
    if (value == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -value;
}

} // namespace qz
