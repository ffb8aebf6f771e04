/*
 * Checks the arithmetic of a market tab bar without any widgets: tab positions, fold buttons,
 * dividers, hidden tabs, hover answers and the selected index. Three flags given at construction
 * choose the shape: the first turns the wider drop-down tabs on, the second makes the US bar, the
 * third the A-share bar. Hiding the AH tab moves the tabs after it, while hiding by an index list
 * leaves the positions as they are.
 */
#include "market/widgets/QZMarketTabLayout.h"

#include "market/hk/QZHKMarketLogic.h"

#include <gtest/gtest.h>

namespace {

using qz::QZMarketTabLayout;

QZMarketTabLayout hongKongBar()
{
    return QZMarketTabLayout(QZHKMarketLogic::tabTitles(), true, false, false);
}

TEST(QZMarketTabLayoutTest, TagsAreSBtnPlusTheIndex)
{
    EXPECT_EQ(QZMarketTabLayout::kTagBase, 1933735022);
    const QZMarketTabLayout bar = hongKongBar();
    // 1933735029 - 1933735022 = 7. The bar has ten tabs, so index 10 is the first without one and
    // answers -1.
    EXPECT_EQ(bar.indexOfTag(1933735029), 7);
    EXPECT_EQ(bar.indexOfTag(QZMarketTabLayout::kTagBase + 10), -1);
}

TEST(QZMarketTabLayoutTest, PlainAndHongKongGeometry)
{
    const QZMarketTabLayout plain({"全部(1)", "港股(0)", "美股(0)", "沪深(0)"}, false, false, false);
    for (qint64 i = 0; i < 4; ++i) {
        EXPECT_EQ(plain.tabX(i), 8 + 75 * i) << i;
        EXPECT_EQ(plain.tabWidth(i), 65) << i;
        EXPECT_EQ(plain.foldOf(i), QZMarketTabLayout::Fold::None);
    }
    const QZMarketTabLayout hk = hongKongBar();
    // Tabs 0 to 6 keep the step of 75, a width of 65 and a gap of 10. From tab 7 on the tabs are
    // 80 wide with 30 between them, which leaves space for the fold button: 533 + 80 + 30 = 643,
    // then 753.
    const double xs[] = {8, 83, 158, 233, 308, 383, 458, 533, 643, 753};
    for (qint64 i = 0; i < 10; ++i)
        EXPECT_EQ(hk.tabX(i), xs[i]) << i;
    EXPECT_EQ(hk.tabWidth(6), 65);
    EXPECT_EQ(hk.tabWidth(7), 80);
    EXPECT_TRUE(hk.isDropDownTab(7));
    EXPECT_FALSE(hk.isDropDownTab(6));
    // Fold buttons overlap their tab's border by a point; 30 bar height.
    EXPECT_EQ(hk.foldRect(7, 30), QRectF(612, 5, 20, 20));
    // Tab 9 ends at 753 + 80 = 833; the button starts one point earlier, at 832, and is 20 wide.
    EXPECT_EQ(hk.foldRect(9, 30).right(), 852);
    EXPECT_EQ(hk.dividerRect(8, 30), QRectF(722, 6, 1, 18));
    EXPECT_EQ(hk.tabRect(0, 30), QRectF(8, 5, 65, 20));
    EXPECT_EQ(hk.foldOf(8), QZMarketTabLayout::Fold::Industry);
    EXPECT_EQ(hk.foldOf(9), QZMarketTabLayout::Fold::Concept);

    // US: ETF 10 after tab 5, later drop-downs 30 apart; A-shares from tab 6.
    QStringList usTitles = QZHKMarketLogic::tabTitles();
    const QZMarketTabLayout us(usTitles, true, true, false);
    EXPECT_EQ(us.tabX(6), 458);
    EXPECT_EQ(us.tabX(7), 568);
    EXPECT_EQ(us.foldOf(6), QZMarketTabLayout::Fold::USAETF);
    const QZMarketTabLayout hs(usTitles.mid(0, 9), true, false, true);
    EXPECT_EQ(hs.tabX(6), 458);
    EXPECT_EQ(hs.tabX(7), 568);
    EXPECT_TRUE(hs.isDropDownTab(8));
    // A drop-down tab need not have a fold: tab 8 counts as one in the A-share bar, yet its fold
    // is None.
    EXPECT_EQ(hs.foldOf(8), QZMarketTabLayout::Fold::None);
}

TEST(QZMarketTabLayoutTest, HidingTheAHTabMovesTheDropDownsAndBack)
{
    QZMarketTabLayout hk = hongKongBar();
    hk.updateAHTabViewDisplayStatus(6, true);
    EXPECT_TRUE(hk.isTabHidden(6));
    // Tab 7 moves back by the hidden tab's 65 and its gap of 10, from 533 to 458, and the fold
    // button follows: 458 + 80 - 1 = 537.
    EXPECT_EQ(hk.tabX(7), 458);
    EXPECT_EQ(hk.foldRect(7, 30).x(), 537);
    EXPECT_EQ(hk.tabX(8), 568);
    hk.updateAHTabViewDisplayStatus(6, false);
    EXPECT_FALSE(hk.isTabHidden(6));
    EXPECT_EQ(hk.tabX(7), 533);
    EXPECT_EQ(hk.tabX(9), 753);
    // No tab: nothing.
    hk.updateAHTabViewDisplayStatus(12, true);
    EXPECT_EQ(hk.tabX(7), 533);

    hk.hiddenTabViewWithIndexArr({3}, true);
    EXPECT_TRUE(hk.isTabHidden(3));
    EXPECT_TRUE(hk.areFoldButtonsHidden());
    EXPECT_EQ(hk.tabX(4), 308); // nothing is re-laid
    hk.hiddenTabViewWithIndexArr({3}, false);
    EXPECT_FALSE(hk.areFoldButtonsHidden());
}

TEST(QZMarketTabLayoutTest, HoverLeavesTheDropDownRangeAlone)
{
    const QZMarketTabLayout hs(QStringList{"热门", "全部A股", "沪市主板", "深市主板", "中小板", "创业板", "行业", "概念"},
                               true, false, true);
    EXPECT_EQ(hs.mouseEntered(6, 0), QZMarketTabLayout::Hover::BorderColor);
    EXPECT_EQ(hs.mouseEntered(7, 0), QZMarketTabLayout::Hover::Leave);
    EXPECT_EQ(hs.mouseExited(7), QZMarketTabLayout::Hover::Leave);
    EXPECT_EQ(hs.mouseExited(0), QZMarketTabLayout::Hover::Clear);
    // The selected tab after a second click (state 0) is left alone.
    EXPECT_EQ(hs.mouseEntered(0, 0), QZMarketTabLayout::Hover::Leave);
    EXPECT_EQ(hs.mouseEntered(0, 1), QZMarketTabLayout::Hover::BorderColor);
    const QZMarketTabLayout us(QZHKMarketLogic::tabTitles(), true, true, false);
    // In the US bar tab 6 is already left alone, while in the A-share bar above it still gets the
    // border colour.
    EXPECT_EQ(us.mouseEntered(6, 0), QZMarketTabLayout::Hover::Leave);
    const QZMarketTabLayout plain({"a", "b"}, false, false, false);
    EXPECT_EQ(plain.mouseEntered(1, 0), QZMarketTabLayout::Hover::BorderColor);
}

TEST(QZMarketTabLayoutTest, SelectionChangesOnlyOnANewAllowedTab)
{
    QZMarketTabLayout hk = hongKongBar();
    EXPECT_FALSE(hk.select(0));
    EXPECT_FALSE(hk.select(10));
    // The callback can refuse a tab; like a tab that is already current or out of range, this
    // leaves both indexes unchanged.
    EXPECT_FALSE(hk.select(3, [](qint64) { return false; }));
    EXPECT_EQ(hk.currentIndex(), 0);
    EXPECT_EQ(hk.preIndex(), 0);
    EXPECT_TRUE(hk.select(3, [](qint64 i) { return i == 3; }));
    EXPECT_EQ(hk.currentIndex(), 3);
    EXPECT_TRUE(hk.select(8));
    EXPECT_EQ(hk.preIndex(), 3);
}

} // namespace
