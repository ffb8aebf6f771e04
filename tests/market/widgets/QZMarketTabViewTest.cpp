/*
 * Drives a shown tab bar with mouse presses and checks what it tells its delegate. A press on
 * another tab first asks the delegate, and only a yes changes the current index and is reported
 * back; fold buttons instead call the block set for their fold. The positions repeat those of the
 * tab layout, such as 533 for tab 7, now read from the real buttons.
 */
#include "market/widgets/QZMarketTabView.h"

#include "market/hk/QZHKMarketLogic.h"
#include "market/widgets/QZMarketTabViewDelegate.h"
#include "uikit/views/QZButton.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Notes the indexes it is asked about and told of, and answers with allow, so a test can refuse a
// selection.
class RecordingDelegate : public QZMarketTabViewDelegate
{
public:
    bool allow = true;
    QList<qint64> asked, told;
    bool marketTabViewShouldSelectIndex(QZMarketTabView *, qint64 index) override
    {
        asked.append(index);
        return allow;
    }
    void marketTabViewDidSelectIndex(QZMarketTabView *, qint64 index) override { told.append(index); }
};

struct QZMarketTabViewTest : ::testing::Test
{
    // Declared before bar, so that it exists when bar gets its address and is destroyed after it.
    RecordingDelegate delegate;
    QZMarketTabView bar{QZHKMarketLogic::tabTitles(), QFont(), "kTheme_t_main", "kTheme_btnc_h", "kTheme_kmain_bg",
                        "kTheme_trade_bg", &delegate, true, false, false};
    void SetUp() override
    {
        bar.resize(900, 30);
        bar.show();
    }
    // A press without a release: the bar selects on the press already.
    void click(qint64 index) { QTest::mousePress(bar.tabAt(index), Qt::LeftButton, {}, QPoint(5, 5)); }
};

TEST_F(QZMarketTabViewTest, ClicksSelectOnceAndPlaceTheTabs)
{
    EXPECT_EQ(bar.tabAt(0)->tag(), 1933735022);
    EXPECT_EQ(bar.tabAt(7)->geometry(), QRect(533, 5, 80, 20));
    // Tab 0 is current from the start, so the delegate is not even asked.
    click(0);
    EXPECT_TRUE(delegate.asked.isEmpty());
    EXPECT_TRUE(delegate.told.isEmpty());
    click(2);
    EXPECT_EQ(delegate.told, QList<qint64>{2});
    EXPECT_EQ(bar.currentIndex(), 2);
    EXPECT_EQ(bar.tabAt(0)->state(), 0);

    delegate.allow = false;
    click(4);
    EXPECT_EQ(bar.currentIndex(), 2);
    EXPECT_EQ(delegate.told, QList<qint64>{2});

    delegate.allow = true;
    // With false the delegate is still asked but not told.
    bar.selectSeg(5, false);
    EXPECT_EQ(bar.currentIndex(), 5);
    EXPECT_EQ(delegate.told, QList<qint64>{2});
    EXPECT_EQ(delegate.asked.last(), 5);
}

TEST_F(QZMarketTabViewTest, HidingAHMovesTheDropDownsAndFoldsCallTheirBlocks)
{
    bar.updateAHTabViewDisplayStatus(6, true);
    EXPECT_FALSE(bar.tabAt(6)->isVisible());
    EXPECT_EQ(bar.tabAt(7)->x(), 458);
    QAbstractButton *fold = bar.foldButton(qz::QZMarketTabLayout::Fold::IndexList);
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(fold->x(), 537);
    bar.updateAHTabViewDisplayStatus(6, false);
    EXPECT_EQ(bar.tabAt(7)->x(), 533);

    QAbstractButton *pressed = nullptr;
    bar.setFoldBlock(qz::QZMarketTabLayout::Fold::Industry, [&](QAbstractButton *b) { pressed = b; });
    // A fold button without a block does nothing.
    bar.foldButton(qz::QZMarketTabLayout::Fold::Concept)->click();
    EXPECT_EQ(pressed, nullptr);
    bar.foldButton(qz::QZMarketTabLayout::Fold::Industry)->click();
    EXPECT_EQ(pressed, bar.foldButton(qz::QZMarketTabLayout::Fold::Industry));
}

} // namespace
