/*
 * Feeds tables of numbers and strings to the static calls of qz::QZNumberText and compares the
 * returned text character by character, so a lost trailing zero or minus sign fails. The calls
 * keep no state between rows, and the rows can stand in any order. Most rows sit on an edge: the
 * change from plain digits to 万 and on to 亿, a rounding tie, a negative zero or a missing value.
 * Rounding differs by call: unitText and fixedDecimalText follow printf, while
 * fourSignificantFigures works on decimal ties.
 */
#include "common/text/QZNumberText.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// ---- Number text ----------------------------------------------------------------------

struct QZNumberTextCase
{
    double value;
    // UTF-8, because the unit is a Chinese character of several bytes; reading it as Latin-1 would
    // split it and no row with a unit would match.
    const char *expected;
};

// 万 starts at 10,000 itself, but 亿 starts only above 100,000,000: that value still reads
// 10000.00万, and one more gives 1.00亿. The asked two decimals hold at 999.00亿 but drop to one at
// 2500.0亿. Negative zero loses its sign, while -0.001 keeps the sign after rounding to zero.
TEST(QZNumberTextTest, UnitTextWithTwoDecimals)
{
    const QZNumberTextCase cases[] = {
        {123456789, "1.23亿"}, {100000000, "10000.00万"},
        {100000001, "1.00亿"}, {2.5e11, "2500.0亿"},
        {9.99e10, "999.00亿"}, {-56789, "-5.68万"},
        {9999, "9999.00"},     {9999.999, "10000.00"}, // the unit is chosen before rounding
        {10000, "1.00万"},     {0, "0.00"},
        {-0.0, "0.00"},        {-0.001, "-0.00"},
        {0.125, "0.12"}, // printf rounds halves to even
        {std::nan(""), "nan"}, {-std::nan(""), "nan"},
    };
    for (const QZNumberTextCase &c : cases)
        EXPECT_EQ(qz::QZNumberText::unitText(c.value, 2), QString::fromUtf8(c.expected))
            << c.value;
}

// The single decimal of 2500.0亿 wins over the asked three, while 250.000亿 gets them. A negative
// count acts as 0, so 5 with -2 gives "5". The values 1234.5, 12.5 and -7.25 are exact in binary,
// hence true ties that go to the even digit.
TEST(QZNumberTextTest, UnitTextWithDigitCount)
{
    struct Case
    {
        double value;
        int digits;
        const char *expected;
    };
    const Case cases[] = {
        {123456, 3, "12.346万"},
        {2.5e11, 3, "2500.0亿"},
        {2.5e10, 3, "250.000亿"},
        {1234.5, 0, "1234"},
        {12.5, 0, "12"},
        {-7.25, 1, "-7.2"},
        {5, -2, "5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qz::QZNumberText::unitText(c.value, c.digits), QString::fromUtf8(c.expected))
            << c.value << " " << c.digits;
}

TEST(QZNumberTextTest, UnitTextWithoutUnitHandsBackUnitAndDivisor)
{
    struct Case
    {
        double value;
        const char *text;
        const char *unit;
        qint64 divisor;
    };
    const Case cases[] = {
        {56789, "5.679", "万", 10000}, {-56789, "-5.679", "万", 10000},
        {123, "123.0", "", 1},         {1.5e9, "15.00", "亿", 100000000},
        {0.5, "0.5000", "", 1},        {100000000, "10000", "万", 10000},
    };
    for (const Case &c : cases) {
        // Both start values are ones the call must overwrite. For 123 the expected unit is empty,
        // so a default QString would pass even if nothing had been written.
        QString unit = QStringLiteral("unset");
        qint64 divisor = -1;
        EXPECT_EQ(qz::QZNumberText::unitTextWithoutUnit(c.value, &unit, &divisor),
                  QString::fromUtf8(c.text))
            << c.value;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.value;
        EXPECT_EQ(divisor, c.divisor) << c.value;
    }
    // Either out-pointer may be null; the text is the same as with both given.
    EXPECT_EQ(qz::QZNumberText::unitTextWithoutUnit(56789, nullptr, nullptr), QStringLiteral("5.679"));
}

TEST(QZNumberTextTest, FourSignificantFigures)
{
    struct Case
    {
        long double value;
        const char *expected;
    };
    // The size of the quotient sets the decimals: 1234567 is 123.4567万, three whole digits leave
    // one decimal, so 123.5万. A whole part of zero still gets four decimals, as in 0.1235. 12345
    // is 1.2345万, a tie at three decimals, and goes up to 1.235万.
    const Case cases[] = {
        {123456, "12.35万"},
        {0.12345, "0.1235"},
        {1234, "1234"},
        {-1234567, "-123.5万"},
        {99999999, "10000万"},
        {12.345678, "12.35"},
        {1.5, "1.500"},
        {3.21e9, "32.10亿"},
        // Decimal ties round away from zero wherever their binary quotient lies.
        {12345, "1.235万"},
        {10005, "1.001万"},
        {10035, "1.004万"},
        {10045, "1.005万"},
        {123455, "12.35万"}, // 12.3455 is no tie at two decimals
        {123450, "12.35万"},
        {100050, "10.01万"},
        {1234550, "123.5万"}, // 123.455万 at one decimal: no tie either
        {1234500, "123.5万"},
        {12345000, "1235万"},
        {123450000, "1.235亿"},
        {100050000, "1.001亿"},
        {1000500000, "10.01亿"},
        {12345000000, "123.5亿"},
        {123450000000, "1235亿"},
        {1234.5, "1235"},
        {99995, "10.000万"},  // the decimals are chosen before rounding
        {-12345, "-1.235万"},
        {-10005, "-1.001万"},
        {-123450000, "-1.235亿"},
        {-0.00001, "-0.0000"},
        {0, "0.0000"},
        {100000000, "10000万"},
        {100000001, "1.000亿"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qz::QZNumberText::fourSignificantFigures(c.value), QString::fromUtf8(c.expected))
            << double(c.value);
}

// Below 10,000 the fraction is cut, not rounded, so 9999.9 stays 9999 and -0.5 becomes 0 without a
// sign. From 10,000 on the text has the four figures and unit of fourSignificantFigures.
TEST(QZNumberTextTest, WholeCountsHaveNoDecimals)
{
    struct Case
    {
        long double value;
        const char *expected;
    };
    const Case cases[] = {
        {0, "0"},    {5, "5"},           {123, "123"},        {9999, "9999"},      {9999.9, "9999"},
        {-0.5, "0"}, {10000, "1.000万"}, {123456, "12.35万"}, {3.21e9, "32.10亿"}, {-1234, "-1234"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qz::QZNumberText::wholeCountText(c.value), QString::fromUtf8(c.expected))
            << double(c.value);
}

TEST(QZNumberTextTest, MissingValuesAndAssignment)
{
    for (const char *missing : {"", "--"})
        EXPECT_TRUE(qz::QZNumberText::isValueNull(QString::fromLatin1(missing))) << missing;
    EXPECT_TRUE(qz::QZNumberText::isValueNull(QString()));
    for (const char *value : {"null", "0", "-", "---", " "})
        EXPECT_FALSE(qz::QZNumberText::isValueNull(QString::fromLatin1(value))) << value;
    // The QVariant overload wants a string: a variant holding the number 12 counts as missing, the
    // string "12" does not.
    EXPECT_TRUE(qz::QZNumberText::isValueNull(QVariant()));
    EXPECT_TRUE(qz::QZNumberText::isValueNull(QVariant(12)));
    EXPECT_FALSE(qz::QZNumberText::isValueNull(QVariant(QStringLiteral("12"))));

    EXPECT_EQ(qz::QZNumberText::assignValue("1.5", "1.0"), QStringLiteral("1.5"));
    EXPECT_EQ(qz::QZNumberText::assignValue("", "1.0"), QStringLiteral("1.0"));
    // assignValue also falls back on "null", a text that isValueNull does not count as missing.
    EXPECT_EQ(qz::QZNumberText::assignValue("null", "1.0"), QStringLiteral("1.0"));
    // A null and an empty QString compare equal, so only isNull shows that the null fallback comes
    // back unchanged.
    EXPECT_TRUE(qz::QZNumberText::assignValue(QString(), QString()).isNull());
}

TEST(QZNumberTextTest, FixedDecimalsInTheCLocale)
{
    EXPECT_EQ(qz::QZNumberText::fixedDecimalText(1.005, 2), QStringLiteral("1.00")); // 1.00499...
    EXPECT_EQ(qz::QZNumberText::fixedDecimalText(-2.5, 0), QStringLiteral("-2"));
    // 32 characters are the 3, the dot and 30 decimals.
    EXPECT_EQ(qz::QZNumberText::fixedDecimalText(3.25, 40).size(), 32); // capped at 30
    EXPECT_EQ(qz::QZNumberText::fixedDecimalText(3.25, -1), QStringLiteral("3"));
    EXPECT_EQ(qz::QZNumberText::fixedDecimalText(1e20, 1), QStringLiteral("100000000000000000000.0"));
}

} // namespace
