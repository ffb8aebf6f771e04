#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace qz {

// An exact trading number: a signed 64-bit count of 0.0001 units. Prices,
// steps, amounts and their comparisons go through it so that no binary
// floating point ever decides a step, a band edge or a cent. Read from and
// written to text digit by digit. Arithmetic that would leave the 64-bit range
// reports it (an empty optional) instead of wrapping.
class TradeDecimal
{
public:
    static constexpr int kDecimals = 4;
    static constexpr qint64 kScale = 10000;

    constexpr TradeDecimal() = default;
    static constexpr TradeDecimal fromUnits(qint64 units) { return TradeDecimal(units); }
    // A whole number, or nothing when it does not fit.
    static std::optional<TradeDecimal> fromInteger(qint64 value);

    // The whole text as a number: optional sign, digits, optional "." and
    // digits (at least one digit in all). Decimals beyond the fourth round
    // half away from zero. Nothing for any other text or a value out of range.
    static std::optional<TradeDecimal> parse(QStringView text);
    // The leading number of the text the way a text field's value reads it:
    // spaces skipped, then as much of a number as there is; 0 when there is
    // none or it is out of range. "1.5." reads 1.5, "abc" and "" read 0.
    static TradeDecimal leadingValue(QStringView text);

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Written with exactly `decimals` (0 to 4) decimals, rounding half away
    // from zero; grouped puts "," between thousands of the whole part.
    QString toString(int decimals, bool grouped = false) const;
    // Plain text without trailing zeros after the point ("2.5", "10", "0.0001").
    QString toPlainString() const;

    // To `decimals` (0 to 4) decimals.
    TradeDecimal roundedHalfAwayFromZero(int decimals) const;
    TradeDecimal truncated(int decimals) const;

    std::optional<TradeDecimal> plus(TradeDecimal other) const;
    std::optional<TradeDecimal> minus(TradeDecimal other) const;
    // Times a share count (an amount); nothing on overflow.
    std::optional<TradeDecimal> times(qint64 quantity) const;
    // This share of `base` in percent, (this - base) / base x 100, to four
    // decimals rounding half away from zero; nothing for a zero base.
    std::optional<TradeDecimal> changePercentFrom(TradeDecimal base) const;

    friend constexpr auto operator<=>(TradeDecimal a, TradeDecimal b) = default;
    friend constexpr bool operator==(TradeDecimal a, TradeDecimal b) = default;

private:
    constexpr explicit TradeDecimal(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};

} // namespace qz
