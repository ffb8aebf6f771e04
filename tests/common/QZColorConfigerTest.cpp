/*
 * Checks the colour strings a fresh QZColorConfiger holds and the direction flag that swaps its
 * rise and fall colours. The strings also go through QZColorHexString, since a value it cannot
 * parse would be useless as a colour.
 */
#include "common/QZColorConfiger.h"
#include "common/QZColorHexString.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(ColorConfigerTest, FreshSetHoldsTheFixedColours)
{
    const QZColorConfiger colors;
    EXPECT_FALSE(colors.upDownColorIdentify());
    const std::pair<QString, const char *> expected[] = {
        {colors.ascendColor(), "#e24850"},
        {colors.descendColor(), "#34b980"},
        {colors.txtMainColor(), "#bcc8db"},
        {colors.highlightColor(), "#ffffff"},
        {colors.yellowColor(), "#fcb934"},
        {colors.tableBgColor(), "#151a24"},
        {colors.tableAlterColor(), "#1b222e"},
        {colors.titleBgColor(), "#242e3d"},
        {colors.menuOddColor(), "#202937"},
        {colors.techIndexOrangeColor(), "#dd9537"},
        {colors.techIndexBlueColor(), "#039be5"},
        {colors.techIndexCyanColor(), "#19e7ff"},
        {colors.techIndexPinkColor(), "#ff9c9c"},
        {colors.techIndexPurpleColor(), "#9a83ff"},
        {colors.techIndexPinkPurpleColor(), "#e070dc"},
        {colors.techIndexYellowColor(), "#fbef29"},
    };
    // Guards the table as well as the class: a colour changed on both sides to a short or
    // upper-case form would still fail here.
    const QRegularExpression form(QStringLiteral("^#[0-9a-f]{6}$"));
    for (const auto &[value, hex] : expected) {
        EXPECT_EQ(value, QString::fromLatin1(hex));
        EXPECT_TRUE(form.match(value).hasMatch()) << hex;
        EXPECT_TRUE(QZColorHexString::colorWithHexString(value).isValid()) << hex;
    }
}

TEST(ColorConfigerTest, DirectionFlagSwapsTheRiseAndFallPair)
{
    QZColorConfiger colors;
    colors.setUpDownColorIdentify(true);
    EXPECT_TRUE(colors.upDownColorIdentify());
    EXPECT_EQ(colors.ascendColor(), QStringLiteral("#34b980"));
    EXPECT_EQ(colors.descendColor(), QStringLiteral("#e24850"));

    colors.setUpDownColorIdentify(false);
    EXPECT_EQ(colors.ascendColor(), QStringLiteral("#e24850"));
    EXPECT_EQ(colors.descendColor(), QStringLiteral("#34b980"));

    // The flag sets the pair whatever was stored before.
    colors.setAscendColor(QStringLiteral("#000000"));
    // The flag is already false at this point, so the setter has to rewrite the pair even when its
    // value does not change. An early return on an equal value would leave #000000 in place.
    colors.setUpDownColorIdentify(false);
    EXPECT_EQ(colors.ascendColor(), QStringLiteral("#e24850"));
}

} // namespace
