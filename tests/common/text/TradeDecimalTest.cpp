/*
 * Pins down the fixed-point decimal behind trade prices and amounts, and the text form of share
 * counts. A TradeDecimal is a qint64 count of ten-thousandths, so sums and comparisons are exact
 * and the fifth decimal is where rounding begins. Text comes in through parse, which is strict, or
 * leadingValue, which is lenient. Arithmetic that leaves the qint64 range returns an empty
 * optional instead of wrapping.
 */
#include "common/text/TradeDecimal.h"
#include "common/text/TradeQuantityText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using qz::TradeDecimal;

// Shortens the tables below. Text that does not parse marks the test as failed and yields zero, so
// the remaining rows still run.
TradeDecimal dec(const char *text)
{
    const std::optional<TradeDecimal> value = TradeDecimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(TradeDecimal());
}

TEST(TradeDecimalTest, ParsesTextDigitByDigit)
{
    struct Case
    {
        const char *text;
        qint64 units;
    };
    // 2.50 is 25000 units. Either side of the dot may be empty, but not both. The last row is the
    // largest value there is, with each of its units kept.
    const Case cases[] = {
        {"0", 0},
        {"9995.000", 99950000},
        {"2.50", 25000},
        {"0.0001", 1},
        {".5", 5000},
        {"5.", 50000},
        {"-1.25", -12500},
        {"+3", 30000},
        {"0.12345", 1235}, // a fifth decimal rounds half away from zero
        {"0.12344", 1234},
        {"-0.00005", -1},
        {"0.1", 1000}, // exact: 0.1 has no binary error here
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
    };
    for (const Case &c : cases) {
        const std::optional<TradeDecimal> value = TradeDecimal::parse(QString::fromLatin1(c.text));
        // Must be ASSERT: the next line reads through the optional, so the test has to stop here
        // when it is empty.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->units(), c.units) << c.text;
    }
}

TEST(TradeDecimalTest, RefusesWhatIsNotANumber)
{
    // The whole text has to be the number, which rules out grouping commas, blanks and exponents.
    // 922337203685477.5808 is one unit past the maximum.
    for (const char *text : {"", ".", "-", "1.5.", "abc", "1,000", " 1", "1 ", "1e3",
                             "922337203685477.5808", "99999999999999999999999"})
        EXPECT_FALSE(TradeDecimal::parse(QString::fromLatin1(text)).has_value()) << text;
}

TEST(TradeDecimalTest, LeadingValueReadsAsAFieldDoes)
{
    struct Case
    {
        const char *text;
        qint64 units;
    };
    // Leading blanks are skipped and reading stops at the first character that does not fit, so
    // "12abc" is 12. Zero can therefore mean no number as well as a typed 0; callers who must tell
    // them apart need parse.
    const Case cases[] = {
        {"1.5.", 15000},
        {"12abc", 120000},
        {"", 0},
        {"abc", 0},
        {"  0.25", 2500},
        {".", 0},
        {"99999999999999999999999", 0}, // out of range reads as nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(TradeDecimal::leadingValue(QString::fromLatin1(c.text)).units(), c.units)
            << c.text;
}

TEST(TradeDecimalTest, WritesWithTheAskedDecimals)
{
    struct Case
    {
        const char *value;
        int decimals;
        bool grouped;
        const char *text;
    };
    // Rounding comes before grouping: 999.9999 without decimals carries to 1000 and only then gets
    // its comma.
    const Case cases[] = {
        {"1.005", 2, false, "1.01"}, // half away from zero, where binary 1.005 gives 1.00
        {"-1.005", 2, false, "-1.01"},  {"1.0049", 2, false, "1.00"},
        {"0.9999", 4, false, "0.9999"}, {"0", 4, false, "0.0000"},
        {"9995", 3, false, "9995.000"}, {"1234567.891", 2, true, "1,234,567.89"},
        {"-1234.5", 0, true, "-1,235"}, {"999.9999", 0, true, "1,000"},
        {"0.25", 9, false, "0.2500"}, // at most four decimals
    };
    for (const Case &c : cases)
        EXPECT_EQ(dec(c.value).toString(c.decimals, c.grouped), QString::fromLatin1(c.text))
            << c.value;
    // The lowest qint64 has no positive counterpart, so writing the sign and then the negated
    // units would overflow; the digits must still come out right.
    EXPECT_EQ(TradeDecimal::fromUnits(std::numeric_limits<qint64>::min()).toString(4),
              QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(dec("2.500").toPlainString(), QStringLiteral("2.5"));
    EXPECT_EQ(dec("10.000").toPlainString(), QStringLiteral("10"));
    EXPECT_EQ(dec("0.0001").toPlainString(), QStringLiteral("0.0001"));
}

TEST(TradeDecimalTest, RoundsAndTruncates)
{
    struct Case
    {
        const char *value;
        int decimals;
        const char *rounded;
        const char *truncated;
    };
    // Truncation goes toward zero on both sides, -12.345 to -12.34, while rounding moves a half
    // away from zero to -12.35.
    const Case cases[] = {
        {"12.345", 2, "12.35", "12.34"},    {"-12.345", 2, "-12.35", "-12.34"},
        {"0.12345", 4, "0.1235", "0.1235"}, // parse already rounded the fifth decimal
        {"0.9950", 2, "1.00", "0.99"},      {"7.5", 0, "8", "7"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dec(c.value).roundedHalfAwayFromZero(c.decimals), dec(c.rounded)) << c.value;
        EXPECT_EQ(dec(c.value).truncated(c.decimals), dec(c.truncated)) << c.value;
    }
}

TEST(TradeDecimalTest, AmountsAreExactToTheCent)
{
    struct Case
    {
        const char *price;
        qint64 quantity;
        const char *amount;
    };
    // The product keeps all four decimals and is rounded only when written: 0.001 times 3 is 0.003
    // and shows 0.00, 0.005 shows 0.01. 16777217 is 2^24 + 1, the first whole number a float
    // cannot hold.
    const Case cases[] = {
        // Single precision makes 1,233,950,580,736.00 of this one.
        {"9995.000", 123456789, "1,233,950,606,055.00"},
        {"2.50", 10000, "25,000.00"},
        {"0.001", 3, "0.00"},
        {"0.005", 1, "0.01"},
        {"0.0001", 0, "0.00"},
        {"19.98", 16777217, "335,208,795.66"}, // beyond 2^24 shares
    };
    for (const Case &c : cases) {
        const std::optional<TradeDecimal> amount = dec(c.price).times(c.quantity);
        ASSERT_TRUE(amount.has_value()) << c.price;
        EXPECT_EQ(amount->toString(2, true), QString::fromLatin1(c.amount))
            << c.price << " x " << c.quantity;
    }
}

TEST(TradeDecimalTest, ReportsOverflow)
{
    const TradeDecimal top = TradeDecimal::fromUnits(std::numeric_limits<qint64>::max());
    EXPECT_FALSE(dec("9995").times(std::numeric_limits<qint64>::max() / 1000).has_value());
    EXPECT_FALSE(dec("1").times(std::numeric_limits<qint64>::min()).has_value());
    EXPECT_FALSE(top.plus(TradeDecimal::fromUnits(1)).has_value());
    EXPECT_FALSE(TradeDecimal::fromUnits(std::numeric_limits<qint64>::min())
                     .minus(TradeDecimal::fromUnits(1)));
    // An integer is scaled by 10,000 to become units, so a tenth of that factor's headroom is not
    // enough: the maximum divided by 1000 ends up about ten times too large.
    EXPECT_FALSE(TradeDecimal::fromInteger(std::numeric_limits<qint64>::max() / 1000).has_value());
    EXPECT_EQ(TradeDecimal::fromInteger(-3).value().units(), -30000);
    EXPECT_EQ(top.minus(top).value(), TradeDecimal());
}

TEST(TradeDecimalTest, ComparesExactly)
{
    EXPECT_LT(dec("0.2499"), dec("0.25"));
    EXPECT_EQ(dec("0.250"), dec("0.25"));
    EXPECT_GT(dec("-0.0001"), dec("-0.0002"));
    // 0.1 + 0.2 is 0.3 here.
    EXPECT_EQ(dec("0.1").plus(dec("0.2")).value(), dec("0.3"));
}

TEST(TradeDecimalTest, ChangePercentAgainstABase)
{
    struct Case
    {
        const char *price;
        const char *base;
        const char *percent;
    };
    // The change is the difference divided by the base, times 100, rounded to four decimals: from
    // 3 to 1 it is -2 / 3, or -66.6667.
    const Case cases[] = {
        {"10.5", "10", "5"},    {"9.5", "10", "-5"}, {"1", "3", "-66.6667"},
        {"2", "3", "-33.3333"}, {"10", "10", "0"},   {"0.001", "0.0003", "233.3333"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dec(c.price).changePercentFrom(dec(c.base)).value(), dec(c.percent)) << c.price;
    // A default TradeDecimal is zero, and a zero base has no percentage.
    EXPECT_FALSE(dec("1").changePercentFrom(TradeDecimal()).has_value());
}

TEST(TradeQuantityTextTest, GroupsAndReadsCounts)
{
    EXPECT_EQ(qz::TradeQuantityText::grouped(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(qz::TradeQuantityText::grouped(-1000), QStringLiteral("-1,000"));
    EXPECT_EQ(qz::TradeQuantityText::grouped(999), QStringLiteral("999"));
    EXPECT_EQ(qz::TradeQuantityText::grouped(std::numeric_limits<qint64>::min()),
              QStringLiteral("-9,223,372,036,854,775,808"));
    // Works on the digits as text, so 21 of them group correctly although no qint64 could hold the
    // number. Leading zeros go first; if nothing remains the result is "0".
    EXPECT_EQ(qz::TradeQuantityText::groupedDigits(u"000123456789012345678901"),
              QStringLiteral("123,456,789,012,345,678,901"));
    EXPECT_EQ(qz::TradeQuantityText::groupedDigits(u""), QStringLiteral("0"));
    EXPECT_EQ(qz::TradeQuantityText::groupedDigits(u"000"), QStringLiteral("0"));

    struct Case
    {
        const char *text;
        std::optional<qint64> count;
    };
    // Commas are skipped and reading ends at the first other character, so "1.9" gives 1. No
    // number reads as 0, but a count one past the qint64 maximum gives nullopt, unlike
    // TradeDecimal::leadingValue, which returns zero when out of range.
    const Case cases[] = {
        {"12,345", 12345},
        {"12,345股", 12345},
        {"", 0},
        {"abc", 0},
        {" -5", -5},
        {"1.9", 1},
        {"9,223,372,036,854,775,807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qz::TradeQuantityText::leadingCount(QString::fromUtf8(c.text)), c.count)
            << c.text;
}

} // namespace
