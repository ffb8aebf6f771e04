// The tab editor's rules without widgets: seven at most, the first two
// fixed, removal on the right, the board's order kept, and what confirm
// hands back.

#include "quote/panels/QZPanelTabPrefs.h"

#include <gtest/gtest.h>

namespace {

using qz::QZPanelTabPrefs;
using qz::QZSubPanelTabs;
using PrefsCheck = qz::QZPanelTabPrefs::Check;

TEST(QZPanelTabPrefs, SevenShownRefuseAnEighthUntilOneGoes)
{
    QZPanelTabPrefs prefs(QZSubPanelTabs::defaultTabList());
    ASSERT_EQ(prefs.showArray().size(), 7);
    // Row 8 is 5分: refused with seven shown.
    EXPECT_FALSE(prefs.clickLeft(8));
    EXPECT_EQ(prefs.titleArr(), QZSubPanelTabs::defaultTabList());
    EXPECT_EQ(prefs.leftCheck(8), PrefsCheck::Hidden);
    // Untick 周K, then 5分 is taken, after 报价2 in the board's order.
    EXPECT_TRUE(prefs.clickLeft(3));
    EXPECT_TRUE(prefs.clickLeft(8));
    EXPECT_EQ(prefs.showArray(), (QStringList{"分时", "五日", "日K", "月K", "报价1", "报价2", "5分"}));
    EXPECT_EQ(prefs.leftCheck(8), PrefsCheck::Shown);
    EXPECT_EQ(QZPanelTabPrefs::checkImage(prefs.leftCheck(8)), "QZStock_InfoConfig_sel");
    EXPECT_EQ(QZPanelTabPrefs::checkImage(prefs.leftCheck(3)), "QZStock_InfoConfig");
}

TEST(QZPanelTabPrefs, TheFirstTwoAreFixedAndStrayClicksChangeNothing)
{
    QZPanelTabPrefs prefs(QZSubPanelTabs::defaultTabList());
    for (qsizetype row : {0, 1, -1, 13, 40})
        EXPECT_FALSE(prefs.clickLeft(row)) << row;
    EXPECT_FALSE(prefs.canSelectLeft(1));
    EXPECT_TRUE(prefs.canSelectLeft(2));
    EXPECT_EQ(QZPanelTabPrefs::checkImage(prefs.leftCheck(0)), "QZStock_InfoConfig_NoSel");
    EXPECT_FALSE(QZPanelTabPrefs::hasRemoveButton(1));
    EXPECT_FALSE(prefs.removeRight(0));
    EXPECT_EQ(prefs.showArray().size(), 7);
    EXPECT_EQ(prefs.confirmed(), QZSubPanelTabs::defaultTabList());
}

TEST(QZPanelTabPrefs, RemovingOnTheRightUnticksOnTheLeft)
{
    QZPanelTabPrefs prefs(QZSubPanelTabs::defaultTabList());
    // Right row 5 is 报价1.
    EXPECT_TRUE(prefs.removeRight(5));
    EXPECT_EQ(prefs.leftCheck(5), PrefsCheck::Hidden);
    EXPECT_FALSE(prefs.showArray().contains("报价1"));
    EXPECT_FALSE(prefs.removeRight(6));  // only six rows now
    const QList<qz::QZPanelTabEntry> handed = prefs.confirmed();
    ASSERT_EQ(handed.size(), 13);
    EXPECT_FALSE(handed.at(5).isShow);
    EXPECT_EQ(handed.at(5).controller, 11);
}

} // namespace
