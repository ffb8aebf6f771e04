/*
 * Does exact decimal arithmetic on a signed 64-bit count of 0.0001 units, so 1.25 is held as
 * 12500. Text enters through one shared reader: parse requires it to consume the whole text, while
 * leadingValue lets it stop early. Text leaves through toString, which rounds with the same helper
 * as roundedHalfAwayFromZero. Sums, differences and products that leave the 64-bit range return no
 * value instead of wrapping.
 */
#include "common/text/TradeDecimal.h"

#include "common/text/TradeQuantityText.h"

#include <limits>

namespace {

// Indexed by a count of decimals from 0 to 4, so a caller's count must be clamped before it is
// used here.
constexpr qint64 kPowers[] = {1, 10, 100, 1000, 10000};

// Divides by 10^drop, rounding half away from zero.
qint64 qzTradeDecimalRoundDrop(qint64 units, int drop)
{
    if (drop <= 0)
        return units;
    // Division truncates toward zero and the remainder takes the sign of units: -12350 with drop 2
    // gives -123 and -50, which rounds to -124, while 12345 gives 123 and 45 and stays 123.
    const qint64 divisor = kPowers[drop];
    const qint64 quotient = units / divisor;
    const qint64 remainder = units % divisor;
    // |remainder| * 2 >= divisor without overflow: remainder is below 10^4.
    if (remainder >= 0 ? remainder * 2 >= divisor : -remainder * 2 >= divisor)
        return remainder >= 0 ? quotient + 1 : quotient - 1;
    return quotient;
}

int qzTradeDecimalClamp(int decimals)
{
    return decimals < 0
               ? 0
               : (decimals > qz::TradeDecimal::kDecimals ? qz::TradeDecimal::kDecimals : decimals);
}

bool qzIsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads [sign] digits [. digits] from `text` at `pos`; false when out of
// range. `digitsRead` tells whether any digit was seen.
bool qzTradeDecimalRead(QStringView text, qsizetype &pos, qint64 &units, bool &digitsRead)
{
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+'))) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    // Accumulated as a negative magnitude so that the lowest value fits too.
    __int128 magnitude = 0;
    digitsRead = false;
    while (pos < text.size() && qzIsDigit(text[pos])) {
        magnitude = magnitude * 10 + (text[pos].unicode() - '0');
        // Stops a long run of digits early, so that the later multiplication by kScale still fits
        // in 128 bits.
        if (magnitude > (__int128(1) << 80))
            return false;
        digitsRead = true;
        ++pos;
    }
    magnitude *= qz::TradeDecimal::kScale;
    if (pos < text.size() && text[pos] == QLatin1Char('.')) {
        ++pos;
        int place = 0;
        // Only the first digit past the kept ones decides the rounding; later digits are read and
        // skipped. 1.23456 becomes 12346 units, and -1.23456 becomes -12346 because the sign is
        // applied last.
        int roundDigit = -1;
        while (pos < text.size() && qzIsDigit(text[pos])) {
            const int digit = text[pos].unicode() - '0';
            if (place < qz::TradeDecimal::kDecimals)
                magnitude += digit * kPowers[qz::TradeDecimal::kDecimals - 1 - place];
            else if (place == qz::TradeDecimal::kDecimals)
                roundDigit = digit;
            ++place;
            digitsRead = true;
            ++pos;
        }
        if (roundDigit >= 5)
            magnitude += 1;
    }
    const __int128 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return false;
    units = static_cast<qint64>(value);
    return true;
}

} // namespace

namespace qz {

std::optional<TradeDecimal> TradeDecimal::fromInteger(qint64 value)
{
    qint64 units = 0;
    if (__builtin_mul_overflow(value, kScale, &units))
        return std::nullopt;
    return TradeDecimal(units);
}

std::optional<TradeDecimal> TradeDecimal::parse(QStringView text)
{
    qsizetype pos = 0;
    qint64 units = 0;
    bool digits = false;
    // Spaces are refused, and so is a text without digits such as "-" or "."; "1." and ".5" are
    // accepted.
    if (!qzTradeDecimalRead(text, pos, units, digits) || !digits || pos != text.size())
        return std::nullopt;
    return TradeDecimal(units);
}

// Text after the number is ignored, so "12abc" is 12. A text without leading digits or a number
// out of range gives 0, which a caller cannot tell from a typed 0.
TradeDecimal TradeDecimal::leadingValue(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    qint64 units = 0;
    bool digits = false;
    if (!qzTradeDecimalRead(text, pos, units, digits) || !digits)
        return TradeDecimal();
    return TradeDecimal(units);
}

QString TradeDecimal::toString(int decimals, bool grouped) const
{
    decimals = qzTradeDecimalClamp(decimals);
    const qint64 scaled = qzTradeDecimalRoundDrop(m_units, kDecimals - decimals);
    // The sign is taken after rounding, so -0.004 at two decimals prints as 0.00 without "-".
    const bool negative = scaled < 0;
    // The magnitude as unsigned, so the lowest value prints too.
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(scaled) : static_cast<quint64>(scaled);
    const quint64 divisor = static_cast<quint64>(kPowers[decimals]);
    const quint64 whole = magnitude / divisor;
    const quint64 fraction = magnitude % divisor;
    QString wholeText = QString::number(whole);
    if (grouped)
        wholeText = TradeQuantityText::groupedDigits(wholeText);
    QString text = negative ? QStringLiteral("-") + wholeText : wholeText;
    // The padding keeps small fractions in place: a fraction of 5 at two decimals is written .05.
    if (decimals > 0)
        text +=
            QLatin1Char('.') + QString::number(fraction).rightJustified(decimals, QLatin1Char('0'));
    return text;
}

QString TradeDecimal::toPlainString() const
{
    // With all decimals written a point is present, so stripping zeros cannot reach the whole
    // part: 100.0000 becomes 100.
    QString text = toString(kDecimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

TradeDecimal TradeDecimal::roundedHalfAwayFromZero(int decimals) const
{
    const int drop = kDecimals - qzTradeDecimalClamp(decimals);
    const qint64 scaled = qzTradeDecimalRoundDrop(m_units, drop);
    qint64 units = 0;
    // Only the extreme ends can leave the range; they stay truncated there.
    if (__builtin_mul_overflow(scaled, kPowers[drop], &units))
        return truncated(decimals);
    return TradeDecimal(units);
}

TradeDecimal TradeDecimal::truncated(int decimals) const
{
    const qint64 divisor = kPowers[kDecimals - qzTradeDecimalClamp(decimals)];
    // Digits are dropped toward zero: -1.29 at one decimal becomes -1.2.
    return TradeDecimal(m_units / divisor * divisor);
}

std::optional<TradeDecimal> TradeDecimal::plus(TradeDecimal other) const
{
    qint64 units = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &units))
        return std::nullopt;
    return TradeDecimal(units);
}

std::optional<TradeDecimal> TradeDecimal::minus(TradeDecimal other) const
{
    qint64 units = 0;
    if (__builtin_sub_overflow(m_units, other.m_units, &units))
        return std::nullopt;
    return TradeDecimal(units);
}

std::optional<TradeDecimal> TradeDecimal::times(qint64 quantity) const
{
    // The quantity is a plain integer, so the product is still in 0.0001 units.
    qint64 units = 0;
    if (__builtin_mul_overflow(m_units, quantity, &units))
        return std::nullopt;
    return TradeDecimal(units);
}

std::optional<TradeDecimal> TradeDecimal::changePercentFrom(TradeDecimal base) const
{
    if (base.m_units == 0)
        return std::nullopt;
    // (this - base) / base x 100 in 0.0001 units, rounded half away from zero.
    const __int128 numerator = (__int128(m_units) - base.m_units) * 100 * kScale;
    const __int128 denominator = base.m_units;
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    const __int128 absRemainder = remainder < 0 ? -remainder : remainder;
    const __int128 absDenominator = denominator < 0 ? -denominator : denominator;
    // From 3 to 4 the numerator is 10000 * 1000000 and the denominator 30000, giving 333333, or
    // 33.3333 percent. The rounding direction comes from the operands' signs, because a quotient
    // truncated to 0 has lost its own.
    if (absRemainder * 2 >= absDenominator)
        quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<qint64>::max() ||
        quotient < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return TradeDecimal(static_cast<qint64>(quotient));
}

} // namespace qz
