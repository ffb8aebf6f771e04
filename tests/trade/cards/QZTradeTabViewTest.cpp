/*
 * Presses the buttons and tabs of a real strip and checks both the widgets and the reports that
 * reach the page. Each test makes its own recorder and then a strip that reports to it, so the
 * recorder is the last of the two to be destroyed. The reports are compared as ordered lists,
 * which makes the order of the delegate calls part of what is tested. Between them the tests go
 * through selecting, adding, closing, resizing, the magnet toggle and the toolbox window.
 */
#include "tests/trade/cards/QZTradeTabViewTest.h"
#include "tests/trade/cards/QZTradeMemberFixture.h"

#include "trade/QZTradModOrdeWindow.h"
#include "trade/cards/QZToolBarVC.h"
#include "trade/cards/QZTradeTabCards.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTipsButton.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using QZTradeTabStrip = qz::test::TabStripSkinFixture;

const QStringList kTabStripFixed{QStringLiteral("港股交易"), QStringLiteral("美股交易")};

// Asks the skin manager for the image, so the comparison follows the skin in use instead of a
// fixed file name.
QString tabStripImage(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageStringForName(QLatin1String(name));
}

// The events go to the given widget itself. On a tab the point (5, 5) lies within the close
// button's frame, yet the tab receives the press, so it selects and does not close.
void tabStripPress(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

// There are three ways to select. A press reports when it changes the selection, selectTabCard()
// reports even for the card already selected, and setSelectIndex() moves the selection without a
// report.
TEST_F(QZTradeTabStrip, AClickOnTheSelectedTabReportsNothingWhileSelectTabCardReports)
{
    qz::test::TabStripRecorder page;
    auto strip = qz::test::makeTabStrip(kTabStripFixed + QStringList{"A"}, &page);
    strip->show();
    ASSERT_EQ(strip->tabCards().size(), 3);
    EXPECT_EQ(strip->selectIndex(), 0);
    tabStripPress(strip->tabCards().at(0));
    EXPECT_TRUE(page.reports.isEmpty());
    tabStripPress(strip->tabCards().at(2));
    EXPECT_EQ(page.reports, QStringList{"select 2"});
    strip->selectTabCard(2);
    EXPECT_EQ(page.reports, (QStringList{"select 2", "select 2"}));
    strip->setSelectIndex(1);
    EXPECT_EQ(page.reports.size(), 2);
    for (QZTradeTabCards *tab : strip->tabCards()) {
        // Card 1 was selected by the silent call, so this also shows that the tabs are repainted
        // without a report.
        const bool selected = tab->position() == 1;
        EXPECT_EQ(tab->isSelectCard(), selected);
        EXPECT_EQ(tab->bgColor(), qz::test::tabStripColor(selected ? "kTheme_btnc_down2" : "kTheme_kmain_bg2"));
        EXPECT_EQ(tab->txtColor(), qz::test::tabStripColor(selected ? "kTheme_t_focus1" : "kTheme_t_main"));
    }
}

TEST_F(QZTradeTabStrip, AddingAndClosingReportToThePageAndRenumberTheTabs)
{
    qz::test::TabStripRecorder page;
    auto strip = qz::test::makeTabStrip(kTabStripFixed, &page);
    strip->show();
    tabStripPress(strip->addCardBtn());
    // The page hears of the new card before it is told to select it; the other way round it would
    // be asked for a card it does not have yet.
    EXPECT_EQ(page.reports, (QStringList{"add 2", "select 2"}));
    EXPECT_EQ(page.names, kTabStripFixed + QStringList{"自定义1"});
    ASSERT_EQ(strip->tabCards().size(), 3);
    EXPECT_EQ(strip->tabCards().at(2)->title(), "自定义1");
    EXPECT_TRUE(strip->tabCards().at(2)->isSelectCard());
    // Laid out at once: 1000 pt holds three full tabs.
    EXPECT_EQ(strip->tabCards().at(2)->geometry(), QRect(300, 0, 150, 30));
    // Directly after the third tab: 3 * 150 = 450.
    EXPECT_EQ(strip->addCardBtn()->geometry().x(), 450);

    tabStripPress(strip->addCardBtn());
    tabStripPress(strip->addCardBtn());
    EXPECT_EQ(strip->titleNameArray(), (kTabStripFixed + QStringList{"自定义1", "自定义2", "自定义3"}));
    page.reports.clear();
    // Closing the selected last card selects the one before.
    tabStripPress(strip->tabCards().at(4)->delBtn());
    // Cards 0 to 4 were there with 4 selected, so 3 is the last one left. The removal is reported
    // first and the selection after it.
    EXPECT_EQ(page.reports, (QStringList{"remove 4 select 3", "select 3"}));
    // Closing left of the selection: the same card one lower.
    page.reports.clear();
    // The pointer is kept to show that the tab widgets left of and right of the gap are reused:
    // the same object must turn up at position 2.
    QZTradeTabCards *selected = strip->tabCards().at(3);
    strip->delTradeTabCardAction(2);
    // A selection is reported although the selected card is the same one, since its index went
    // from 3 to 2.
    EXPECT_EQ(page.reports, (QStringList{"remove 2 select 2", "select 2"}));
    EXPECT_EQ(page.names, kTabStripFixed + QStringList{"自定义2"});
    ASSERT_EQ(strip->tabCards().size(), 3);
    EXPECT_EQ(strip->tabCards().at(2), selected);
    // The identifier is the tab's position as text, so the tabs behind a closed one need new
    // identifiers.
    for (int i = 0; i < strip->tabCards().size(); ++i)
        EXPECT_EQ(strip->tabCards().at(i)->identifier(), QString::number(i));
    EXPECT_TRUE(selected->isSelectCard());
    // The next add takes the freed number.
    tabStripPress(strip->addCardBtn());
    EXPECT_EQ(strip->titleNameArray().last(), "自定义1");
    // Fixed cards are never closed.
    page.reports.clear();
    // Not even a selection is reported when the close is refused.
    strip->delTradeTabCardAction(1);
    EXPECT_TRUE(page.reports.isEmpty());
    EXPECT_EQ(strip->tabCards().size(), 4);
}

TEST_F(QZTradeTabStrip, TabsShareANarrowStrip)
{
    qz::test::TabStripRecorder page;
    auto strip = qz::test::makeTabStrip(kTabStripFixed + QStringList{"A", "B"}, &page, 500);
    strip->show();
    // 500 - 110 leaves 390 for four tabs, 97.5 each, cut to whole points for the starts and the
    // width.
    const int x[] = {0, 97, 195, 292};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(strip->tabCards().at(i)->geometry(), QRect(x[i], 0, 97, 30)) << i;
    EXPECT_EQ(strip->addCardBtn()->geometry(), QRect(390, 0, 30, 30));
    EXPECT_EQ(strip->toolBarLine()->geometry(), QRect(420, 0, 1, 30));
    EXPECT_EQ(strip->toolBarBtn()->geometry(), QRect(462, 0, 30, 30));
    EXPECT_EQ(strip->adsorbBtn()->geometry(), QRect(432, 0, 30, 30));
    // Wider again: full tabs.
    strip->resize(1000, 30);
    // 1000 - 110 = 890 is more than the 600 that four full tabs need, so the tabs grow back to 150
    // and the last starts at 450.
    EXPECT_EQ(strip->tabCards().at(3)->geometry(), QRect(450, 0, 150, 30));
}

// The tip names what a press will do while the image shows the present state: with the magnet on,
// the tip offers to turn it off. The report carries no value, so it reads the same for both
// directions.
TEST_F(QZTradeTabStrip, TheMagnetFlipsItsTipAndImageAndTellsThePage)
{
    qz::test::TabStripRecorder page;
    auto strip = qz::test::makeTabStrip(kTabStripFixed, &page);
    strip->show();
    EXPECT_TRUE(strip->hasAdsorb());
    EXPECT_EQ(strip->adsorbBtn()->text(), "关闭磁吸");
    EXPECT_EQ(strip->adsorbBtn()->imageName(), tabStripImage("QZTrade_magnetOpen"));
    tabStripPress(strip->adsorbBtn());
    EXPECT_FALSE(strip->hasAdsorb());
    EXPECT_EQ(strip->adsorbBtn()->text(), "开启磁吸");
    EXPECT_EQ(strip->adsorbBtn()->imageName(), tabStripImage("QZTrade_magnet"));
    EXPECT_EQ(page.reports, QStringList{"magnet"});
    tabStripPress(strip->adsorbBtn());
    EXPECT_TRUE(strip->hasAdsorb());
    EXPECT_EQ(strip->adsorbBtn()->text(), "关闭磁吸");
    EXPECT_EQ(strip->adsorbBtn()->imageName(), tabStripImage("QZTrade_magnetOpen"));
    EXPECT_EQ(page.reports, (QStringList{"magnet", "magnet"}));
}

TEST_F(QZTradeTabStrip, TheToolboxOpensBelowTheButtonAndClosesEveryWay)
{
    qz::test::TabStripRecorder page;
    auto strip = qz::test::makeTabStrip(kTabStripFixed + QStringList{"A"}, &page);
    strip->show();
    // A custom card is selected first so that the module report further down has a card number
    // other than the default 0.
    strip->selectTabCard(2);
    EXPECT_EQ(strip->toolBarWc(), nullptr);
    EXPECT_EQ(strip->toolBarBtn()->text(), "显示工具箱");
    EXPECT_EQ(strip->toolBarBtn()->imageName(), tabStripImage("QZCommon_toolBarIcon"));

    tabStripPress(strip->toolBarBtn());
    // The controller is made by the first press; later openings show the same window again.
    ASSERT_NE(strip->toolBarWc(), nullptr);
    qz::FloatingWindow *window = strip->toolBarWc()->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(strip->toolBarWc()->titleName(), "工具栏");
    EXPECT_EQ(window->size(), QSize(250, 300));
    EXPECT_EQ(window->contentView(), strip->toolBarVC());
    const QPoint button = strip->toolBarBtn()->mapToGlobal(QPoint(0, 0));
    // The right edges line up: the button is 30 pt wide and the window 250, so x is the button's
    // left plus 30 less 250. The window's top meets the button's bottom.
    EXPECT_EQ(window->pos(), QPoint(button.x() + 30 - 250, button.y() + 30));
    EXPECT_EQ(strip->toolBarBtn()->text(), "关闭工具箱");
    EXPECT_EQ(strip->toolBarBtn()->imageName(), tabStripImage("QZCommon_toolBarIcon_light"));

    // A module button asks for the panel in the selected card.
    tabStripPress(strip->toolBarVC()->moduleButton(1));
    EXPECT_EQ(page.reports.last(), "module 1 card 2");

    // Moves the bar to another group before closing, so that the marketType() check after
    // reopening shows the group was kept.
    tabStripPress(strip->toolBarVC()->hKStocksBtn());
    tabStripPress(strip->toolBarBtn());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(strip->toolBarBtn()->text(), "显示工具箱");
    tabStripPress(strip->toolBarBtn());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(strip->toolBarWc()->window(), window);
    // The same bar, still on the group it showed.
    EXPECT_EQ(window->contentView(), strip->toolBarVC());
    EXPECT_EQ(strip->toolBarVC()->marketType(), 1);
    // Its own title-bar button.
    strip->toolBarWc()->closeButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(strip->toolBarBtn()->text(), "显示工具箱");
    EXPECT_EQ(strip->toolBarBtn()->imageName(), tabStripImage("QZCommon_toolBarIcon"));
    // Leaving the page.
    tabStripPress(strip->toolBarBtn());
    EXPECT_TRUE(window->isVisible());
    // Called with the toolbox open: the strip has to hide it and reset the button without a press.
    strip->viewWillDisappear();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(strip->toolBarBtn()->text(), "显示工具箱");
}
