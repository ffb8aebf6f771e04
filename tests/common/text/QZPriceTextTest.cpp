/*
 * Checks how the value, the market type and the index flag together pick the decimals of a price,
 * first through the finished text and then through the count alone. A value of 100,000 or more
 * gets one decimal before any other rule is tried, index or not. Below that an index gets two, and
 * the market decides the rest.
 */
#include "common/text/QZPriceText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// ---- Prices -------------------------------------------------------------------------------

TEST(QZPriceTextTest, DecimalsFollowTheMarket)
{
    constexpr qint64 hk = 0, ashare = 1, us = 2, other = 3;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        qint64 market;
        bool index;
        const char *expected;
    };
    // US prices take four decimals below 1 and two from 1 on, so 0.9999 and 1.00 lie on either
    // side. NaN and infinity are written as zero with the market's decimals.
    const Case cases[] = {
        {12.3, hk, false, "12.300"},
        {0.5, us, false, "0.5000"},
        {12.5, us, false, "12.50"},
        {1.0, us, false, "1.00"},
        {0.9999, us, false, "0.9999"},
        {100000, ashare, false, "100000.0"},
        {12.345, ashare, false, "12.35"}, // 12.345 is stored just above the half
        {25000.12, hk, true, "25000.12"},
        {3210.5, us, true, "3210.50"},
        {0.5, us, true, "0.50"},
        {12.3, other, false, "12.300"},
        {99999.9999, hk, false, "100000.000"}, // the rule tests the value, not the rounded text
        {-0.5, us, false, "-0.5000"},          // negative US prices keep 4 decimals
        {-100000, hk, false, "-100000.000"},   // and negative values never get 1
        {std::nan(""), hk, false, "0.000"},
        {inf, us, false, "0.0000"},
        {-0.0, hk, false, "0.000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qz::QZPriceText::priceText(c.value, c.market, c.index),
                  QString::fromLatin1(c.expected))
            << c.value << " market " << c.market << " index " << c.index;
}

TEST(QZPriceTextTest, DecimalCountMatchesTheText)
{
    EXPECT_EQ(qz::QZPriceText::priceDecimalCount(0.5, 2, false), 4);
    EXPECT_EQ(qz::QZPriceText::priceDecimalCount(std::nan(""), 2, false), 4);
    // The index flag alone would give two decimals here; the size rule comes first.
    EXPECT_EQ(qz::QZPriceText::priceDecimalCount(100000, 0, true), 1);
    EXPECT_EQ(qz::QZPriceText::priceDecimalCount(5, 3, false), 3);
}

} // namespace
