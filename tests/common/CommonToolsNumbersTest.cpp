/*
 * Pins three number helpers of CommonTools with tables of expected results: writing an amount with
 * a K, M, B or T unit, reading such a text back, and giving the price step for a price and a
 * market. In the parameterized suites a table row reaches the test body through GetParam(), so a
 * new case is a new row and the body stays as it is. The fixtures hold no state and the rows do
 * not depend on each other's order. Plain tests cover what the tables leave out: null text, the
 * round trip between writer and reader, and the chart's variant of the price step.
 */
#include "common/CommonTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CommonToolsUnitTextCase
{
    qint64 value;
    const char *text;
};

class ConvertUnitNumberToStringTest : public ::testing::TestWithParam<CommonToolsUnitTextCase>
{
};

TEST_P(ConvertUnitNumberToStringTest, WritesUnitAndTrimsZeros)
{
    const CommonToolsUnitTextCase c = GetParam();
    // The left side is a std::string, so the comparison with the const char pointer goes by
    // characters and not by address.
    EXPECT_EQ(CommonTools::convertUnitNumberToString(c.value).toStdString(), c.text);
}

// Two decimals are kept below 100 of a unit and one from 100 on: 12345 is 12.345K and gives
// "12.35K", while 123456 is 123.456K and gives "123.5K". Only zeros after the decimal point are
// trimmed, so 99999 rounds to 100.00 and gives "100K", not "1K". T is the last unit, so larger
// amounts just grow more digits, as in "5000T".
INSTANTIATE_TEST_SUITE_P(
    UnitBands, ConvertUnitNumberToStringTest,
    ::testing::Values(
        CommonToolsUnitTextCase{0, "0"}, CommonToolsUnitTextCase{999, "999"},
        CommonToolsUnitTextCase{1000, "1K"}, CommonToolsUnitTextCase{1050, "1.05K"},
        CommonToolsUnitTextCase{1500, "1.5K"}, CommonToolsUnitTextCase{12345, "12.35K"},
        CommonToolsUnitTextCase{99999, "100K"}, CommonToolsUnitTextCase{123456, "123.5K"},
        // The unit is chosen before the decimals are rounded.
        CommonToolsUnitTextCase{999999, "1000K"}, CommonToolsUnitTextCase{1000000, "1M"},
        CommonToolsUnitTextCase{999999999, "1000M"}, CommonToolsUnitTextCase{1000000000, "1B"},
        CommonToolsUnitTextCase{2500000000LL, "2.5B"},
        CommonToolsUnitTextCase{999999999999LL, "1000B"},
        CommonToolsUnitTextCase{1000000000000LL, "1T"},
        CommonToolsUnitTextCase{12000000000000LL, "12T"},
        CommonToolsUnitTextCase{5000000000000000LL, "5000T"},
        CommonToolsUnitTextCase{std::numeric_limits<qint64>::max(), "9223372T"},
        // Negative values never take a unit.
        CommonToolsUnitTextCase{-5, "-5"}, CommonToolsUnitTextCase{-1500, "-1500"},
        CommonToolsUnitTextCase{-2500000, "-2500000"}));

struct CommonToolsReadNumberCase
{
    const char *text;
    qint64 value;
};

class ConvertNumberTest : public ::testing::TestWithParam<CommonToolsReadNumberCase>
{
};

TEST_P(ConvertNumberTest, ReadsLeadingNumberTimesUnit)
{
    const CommonToolsReadNumberCase c = GetParam();
    // The rows are read as UTF-8 because one of them holds a Chinese character after the number.
    EXPECT_EQ(CommonTools::convertNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The fraction is cut toward zero after the unit is applied: "1.9" gives 1 and "-1.9" gives -1,
// but "1.5k" gives 1500. An exponent belongs to the number, so "1.5e3K" is 1500 times 1000.
// Reading stops at the first character that cannot continue the number, hence 1 for "1,500" and 2
// for "2e". Without a number in front there is nothing to multiply, so "K5" is 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertNumberTest,
    ::testing::Values(
        CommonToolsReadNumberCase{"1.5k", 1500}, CommonToolsReadNumberCase{"2M", 2000000},
        CommonToolsReadNumberCase{"3T", 3000000000000LL},
        CommonToolsReadNumberCase{"4b", 4000000000LL}, CommonToolsReadNumberCase{"12", 12},
        CommonToolsReadNumberCase{"abc", 0}, CommonToolsReadNumberCase{"", 0},
        // K is tested before B.
        CommonToolsReadNumberCase{"1KB", 1000}, CommonToolsReadNumberCase{"K5", 0},
        CommonToolsReadNumberCase{"  -2.5K", -2500}, CommonToolsReadNumberCase{"+7", 7},
        CommonToolsReadNumberCase{"1.9", 1}, CommonToolsReadNumberCase{"-1.9", -1},
        CommonToolsReadNumberCase{"1e3", 1000}, CommonToolsReadNumberCase{"1.5e3K", 1500000},
        CommonToolsReadNumberCase{"2e", 2}, CommonToolsReadNumberCase{".5K", 500},
        CommonToolsReadNumberCase{"1,500", 1}, CommonToolsReadNumberCase{"100 股", 100},
        // Out of range stops at the ends instead of wrapping.
        CommonToolsReadNumberCase{"1e30", std::numeric_limits<qint64>::max()},
        CommonToolsReadNumberCase{"-1e30T", std::numeric_limits<qint64>::min()},
        CommonToolsReadNumberCase{"1e-999K", 0}));

// TEST builds on the plain gtest base class, not on the fixture of the same name; the table's
// cases run under the prefixed suite name Texts/ConvertNumberTest, so the two do not clash.
TEST(ConvertNumberTest, NullTextIsZero)
{
    EXPECT_EQ(CommonTools::convertNumber(QString()), 0);
}

// The round trip holds only for amounts whose digits all fit in the unit text. 12345 would fail
// here, because "12.35K" no longer carries its last digit.
TEST(ConvertNumberTest, ReadsBackWhatUnitTextWrites)
{
    for (qint64 v : {0LL, 999LL, 1500LL, 2500000LL, 2500000000LL, 7000000000000LL})
        EXPECT_EQ(CommonTools::convertNumber(CommonTools::convertUnitNumberToString(v)), v) << v;
}

struct CommonToolsSpreadCase
{
    float price;
    qint64 market;
    float step;
};

class MinimumSpreadsTest : public ::testing::TestWithParam<CommonToolsSpreadCase>
{
};

TEST_P(MinimumSpreadsTest, StepOfBand)
{
    const CommonToolsSpreadCase c = GetParam();
    // This is an exact float comparison, so the expected steps must be float literals: 0.1f and
    // 0.1 are different values. NaN may stand as a price but not as an expected step, since it
    // equals nothing, itself included.
    EXPECT_EQ(CommonTools::minimumSpreads(c.price, c.market), c.step)
        << "price " << c.price << " market " << c.market;
}

// Gives the very next float, so no value lies untested between a band's upper bound and the start
// of the next band. From 0 it gives the smallest positive float, which must already count as a
// price.
float commonToolsTestAbove(float f)
{
    return std::nextafter(f, std::numeric_limits<float>::infinity());
}

// Every ordered comparison with NaN is false, so the result for it depends on which way round a
// band check is written. The tables fix that result for markets 0 and 2.
const float kCommonToolsTestNaN = std::numeric_limits<float>::quiet_NaN();

// A chart's least axis span: the band's step, one point above the table,
// none for no price.
TEST(ChartPriceStepTest, TheBandsStepOrOnePointAboveTheTable)
{
    EXPECT_EQ(CommonTools::chartPriceStep(300.0f, 0), 0.2f);
    EXPECT_EQ(CommonTools::chartPriceStep(9995.0f, 0), 5.0f);
    // minimumSpreads gives 0 above 9995 in market 0; here that 0 must be replaced by 1.
    EXPECT_EQ(CommonTools::chartPriceStep(17040.0f, 0), 1.0f);
    // A step of 0 has two causes, a price above the table and no price at all. Only the first may
    // become one point, so 0 and NaN must still give 0.
    EXPECT_EQ(CommonTools::chartPriceStep(0.0f, 0), 0.0f);
    EXPECT_EQ(CommonTools::chartPriceStep(kCommonToolsTestNaN, 0), 0.0f);
    EXPECT_EQ(CommonTools::chartPriceStep(189.0f, 2), 0.01f);
}

// Each Hong Kong band holds its upper bound; just above it is the next band.
INSTANTIATE_TEST_SUITE_P(
    HongKongBandEdges, MinimumSpreadsTest,
    ::testing::Values(CommonToolsSpreadCase{0.0f, 0, 0.0f}, CommonToolsSpreadCase{-1.0f, 0, 0.0f},
                      CommonToolsSpreadCase{kCommonToolsTestNaN, 0, 0.0f},
                      CommonToolsSpreadCase{commonToolsTestAbove(0.0f), 0, 0.001f},
                      CommonToolsSpreadCase{0.25f, 0, 0.001f},
                      CommonToolsSpreadCase{commonToolsTestAbove(0.25f), 0, 0.005f},
                      CommonToolsSpreadCase{0.5f, 0, 0.005f},
                      CommonToolsSpreadCase{commonToolsTestAbove(0.5f), 0, 0.01f},
                      CommonToolsSpreadCase{10.0f, 0, 0.01f},
                      CommonToolsSpreadCase{commonToolsTestAbove(10.0f), 0, 0.02f},
                      CommonToolsSpreadCase{20.0f, 0, 0.02f},
                      CommonToolsSpreadCase{commonToolsTestAbove(20.0f), 0, 0.05f},
                      CommonToolsSpreadCase{100.0f, 0, 0.05f},
                      CommonToolsSpreadCase{commonToolsTestAbove(100.0f), 0, 0.1f},
                      CommonToolsSpreadCase{200.0f, 0, 0.1f},
                      CommonToolsSpreadCase{commonToolsTestAbove(200.0f), 0, 0.2f},
                      CommonToolsSpreadCase{500.0f, 0, 0.2f},
                      CommonToolsSpreadCase{commonToolsTestAbove(500.0f), 0, 0.5f},
                      CommonToolsSpreadCase{1000.0f, 0, 0.5f},
                      CommonToolsSpreadCase{commonToolsTestAbove(1000.0f), 0, 1.0f},
                      CommonToolsSpreadCase{2000.0f, 0, 1.0f},
                      CommonToolsSpreadCase{commonToolsTestAbove(2000.0f), 0, 2.0f},
                      CommonToolsSpreadCase{5000.0f, 0, 2.0f},
                      CommonToolsSpreadCase{commonToolsTestAbove(5000.0f), 0, 5.0f},
                      CommonToolsSpreadCase{9995.0f, 0, 5.0f},
                      CommonToolsSpreadCase{9995.01f, 0, 0.0f},
                      CommonToolsSpreadCase{100000.0f, 0, 0.0f}));

// In market 2 the step is 0.01 from a price of 1 upward and 0.0001 for everything else, which
// includes zero, negative prices and NaN. The other numbers, unknown ones such as 7 and -1 among
// them, give 0.01 at the prices tried. The rule of market 0 that no price means no step does not
// carry over to them.
INSTANTIATE_TEST_SUITE_P(OtherMarkets, MinimumSpreadsTest,
                         ::testing::Values(CommonToolsSpreadCase{1.0f, 2, 0.01f},
                                           CommonToolsSpreadCase{0.99f, 2, 0.0001f},
                                           CommonToolsSpreadCase{500.0f, 2, 0.01f},
                                           CommonToolsSpreadCase{0.0f, 2, 0.0001f},
                                           CommonToolsSpreadCase{-3.0f, 2, 0.0001f},
                                           CommonToolsSpreadCase{kCommonToolsTestNaN, 2, 0.0001f},
                                           CommonToolsSpreadCase{0.0f, 1, 0.01f},
                                           CommonToolsSpreadCase{0.5f, 1, 0.01f},
                                           CommonToolsSpreadCase{20000.0f, 1, 0.01f},
                                           CommonToolsSpreadCase{12.0f, 3, 0.01f},
                                           CommonToolsSpreadCase{12.0f, 7, 0.01f},
                                           CommonToolsSpreadCase{12.0f, -1, 0.01f}));

} // namespace
