/*
 * Checks the model behind a grid of industry names: which entries show a letter, which tag finds
 * which entry, which name is highlighted and where a cell lies. Records come in as maps, and a
 * fixed or a scrolling grid lays them out column by column. A top row above them can hold one
 * extra entry that stands for all.
 */
#include "market/widgets/QZShowViewModel.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

using qz::QZShowViewModel;

QVariantMap block(const QString &code, const QString &name, const QString &abbr, const QString &type = "10006")
{
    return {{"securityCode", code}, {"industryName", name}, {"cnSpellAbbr", abbr}, {"dataType", type}};
}

TEST(QZShowViewModelTest, LettersShowWhereTheyChangeAfterUpperCasing)
{
    // bx and BC both give the letter B once upper-cased, so the second entry shows none; without
    // the upper-casing it would start a new letter.
    const QVariantList data{block("B1", "保险", "bx"), block("B2", "博彩", "BC"), block("C1", "餐饮", "CY"),
                            block("D1", "3D打印", "3DDY"), block("", "无代码", "WDM")};
    const QZShowViewModel model = QZShowViewModel::fixedGrid(data, 18, true, QString(), 3);
    const auto names = model.names();
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names[0]->letters, "B");
    EXPECT_TRUE(names[0]->letterShown);
    EXPECT_FALSE(names[1]->letterShown);
    EXPECT_TRUE(names[2]->letterShown);
    EXPECT_EQ(names[2]->letters, "C");
    EXPECT_TRUE(names[2]->letterCentred);
    EXPECT_EQ(names[3]->letters, "3");
    EXPECT_FALSE(names[3]->letterCentred);
    // No code: neither code nor data type, but a name to click.
    EXPECT_FALSE(names[4]->hasCode);
    EXPECT_TRUE(names[4]->dataType.isEmpty());
    EXPECT_EQ(names[4]->name, "无代码");
}

TEST(QZShowViewModelTest, TopRowTagsAndTheAllEntry)
{
    const QVariantList data{block("HKI001.HK", "金融业", "JRY"), block("HKI002.HK", "地产", "DC")};
    const QZShowViewModel withTop = QZShowViewModel::fixedGrid(data, 18, true, QString(), 4);
    // With the top row, tag 0 is the extra entry and the records start at tag 1, so two records
    // end at tag 2. Without it, tag 0 is the first record.
    EXPECT_EQ(withTop.entryForTag(1)->securityCode, "HKI001.HK");
    EXPECT_EQ(withTop.entryForTag(0)->securityCode, "");
    EXPECT_EQ(withTop.entryForTag(0)->dataType, "10007");
    EXPECT_EQ(withTop.entryForTag(3), nullptr);
    const QZShowViewModel noTop = QZShowViewModel::fixedGrid(data, 18, false, QString(), 3);
    EXPECT_EQ(noTop.entryForTag(0)->securityCode, "HKI001.HK");
    EXPECT_FALSE(noTop.hasTopRow());
    EXPECT_EQ(QZShowViewModel::allDataType(6), "30007");
    EXPECT_FALSE(QZShowViewModel::allDataType(9).has_value());
}

TEST(QZShowViewModelTest, OnlyTheEqualCodeIsHighlighted)
{
    // BK10011 begins with BK1001, so a match by prefix would highlight two entries.
    const QVariantList data{block("BK1001", "甲", "J"), block("BK10011", "乙", "Y"), block("BK1002", "丙", "B")};
    QZShowViewModel model = QZShowViewModel::fixedGrid(data, 18, true, "BK1001", 3);
    const auto names = model.names();
    EXPECT_TRUE(names[0]->highlighted);
    EXPECT_FALSE(names[1]->highlighted);
    EXPECT_FALSE(names[2]->highlighted);

    // By name; "全部" afterwards clears only what this highlighted.
    EXPECT_EQ(model.updateSelectedItemColor("BK1002", "丙"), 2);
    EXPECT_FALSE(model.names()[0]->highlighted);
    EXPECT_TRUE(model.names()[2]->highlighted);
    EXPECT_EQ(model.updateSelectedItemColor("", ""), -1);
    EXPECT_FALSE(model.names()[2]->highlighted);
}

TEST(QZShowViewModelTest, GridSizesAndCells)
{
    QVariantList forty;
    for (int i = 0; i < 40; ++i)
        forty.append(block(QStringLiteral("HKI%1.HK").arg(i), "名", "M"));
    const QZShowViewModel fixed = QZShowViewModel::fixedGrid(forty, 18, true, QString(), 3);
    // Three columns of 130 give 390; a top row of 24 and 18 rows of 24 give 456.
    EXPECT_EQ(fixed.size(), QSizeF(390, 456));
    const auto names = fixed.names();
    // Row r of column c: y up from the bottom, 22 + 24 r below the top.
    EXPECT_EQ(fixed.cellRect(*names[0]), QRectF(0, 410, 130, 24));
    // Entry 19 is in row 19 - 18 = 1 of the second column, and so lies 24 below the first row: 410
    // - 24 = 386.
    EXPECT_EQ(fixed.cellRect(*names[19]), QRectF(130, 386, 130, 24));
    EXPECT_EQ(456 - fixed.cellRect(*names[19]).bottom(), 22 + 24);

    QVariantList hundred;
    for (int i = 0; i < 100; ++i)
        hundred.append(block(QStringLiteral("BK%1").arg(i), "名", "M", "30007"));
    const QZShowViewModel scrolling = QZShowViewModel::scrollingGrid(hundred, QString());
    // The scrolling grid has six columns of 130, and 100 entries need 17 rows in them. The last
    // one, index 99, is in row 99 - 5 * 17 = 14 of column 5, and the height is 24 + 17 * 24 = 432.
    EXPECT_EQ(scrolling.rowsPerColumn(), 17);
    EXPECT_EQ(scrolling.size(), QSizeF(780, 432));
    EXPECT_EQ(scrolling.names().last()->column, 5);
    EXPECT_EQ(scrolling.names().last()->row, 14);
    EXPECT_EQ(scrolling.entryForTag(0)->dataType, "30007");
    EXPECT_EQ(QZShowViewModel::scrollingGrid({}, QString()).size(), QSizeF(780, 24));
}

} // namespace
