/*
 * Checks qz::chineseNumeral against a table: 10 is 十 but 110 is 一百一十, skipped places collapse into
 * one 零 (1005 is 一千零五), negatives start with 负, and 123456789 comes back as plain digits.
 */
#include "common/QZChineseNumerals.h"

#include <gtest/gtest.h>

namespace {

TEST(QZChineseNumeralsTest, WritesTheNumbersTheLevelCaptionsSpell)
{
    const std::pair<qint64, const char *> cases[] = {
        {1, "一"},        {2, "二"},          {9, "九"},           {10, "十"},
        {11, "十一"},     {12, "十二"},       {19, "十九"},        {20, "二十"},
        {21, "二十一"},   {40, "四十"},       {99, "九十九"},      {100, "一百"},
        {101, "一百零一"}, {110, "一百一十"},  {1005, "一千零五"},  {1010, "一千零一十"},
        {10000, "一万"},  {10010, "一万零一十"}, {0, "零"},        {-3, "负三"},
        {123456789, "123456789"},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(qz::chineseNumeral(number).toStdString(), text) << number;
}

} // namespace
