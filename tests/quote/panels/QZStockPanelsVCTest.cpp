// The panel board and its sub-panels against the sandbox broker: the grid
// for a screen, jumps filling panels in cell order, the selected border, the
// board's tick, the tab set change through the editor, and a jump for a
// member without Level-2.

#include "quote/QZStockPanelsVC.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "quote/QZSubStockPanelVC.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/panels/QZQuotePanelVC.h"
#include "quote/panels/QZStockPanelPreferVC.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/popups/QZPopWindow.h"

#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

using namespace orderbooktest;

// Fixture for tests that drive one board through its public calls and then read the panels, the
// feeds and the recorded subscriptions. Every test calls make() first, because board is null until
// then.
class QZStockPanelsVCTest : public OrderBookSandboxFixture
{
protected:
    // The board was given the fixture's services, so it has to go before the base class tears them
    // down.
    void TearDown() override
    {
        board.reset();
        OrderBookSandboxFixture::TearDown();
    }
    // The frame is set before view() is called, and the tests read the panels it decides right
    // after. A second call replaces the board, so panel pointers and list references taken from
    // the earlier one must not be used again.
    QZStockPanelsVC &make(QSizeF frame)
    {
        board = std::make_unique<QZStockPanelsVC>();
        board->setVisibleFrame(frame);
        board->setServices(services());
        board->view();
        return *board;
    }
    std::unique_ptr<QZStockPanelsVC> board;
};

TEST_F(QZStockPanelsVCTest, TheGridFollowsTheScreen)
{
    // last is the geometry of the final cell inside the board, as x, y, width and height. It stays
    // unread where no panel is expected.
    struct Case
    {
        QSizeF frame;
        qsizetype panels;
        QRect last;
    };
    // A 1440 x 877 frame gives four panels, the last spanning x 692 to 1374 and y 406 to 802. The
    // 2560 x 1415 frame gives twelve, and a width of 394 leaves room for none.
    for (const Case &c : {Case{{1440, 877}, 4, {692, 406, 682, 396}}, Case{{2560, 1415}, 12, {1876, 898, 618, 441}},
                          Case{{394, 877}, 0, {}}}) {
        SCOPED_TRACE(c.frame.width());
        make(c.frame);
        // An assertion rather than an expectation, because first() and last() below need a list
        // that is not empty.
        ASSERT_EQ(board->panelArray().size(), c.panels);
        if (c.panels > 0) {
            EXPECT_EQ(board->panelArray().last()->geometry(), c.last);
            EXPECT_FALSE(board->panelArray().first()->stockItem().has_value());
        }
    }
    // No panels: a jump only stores the stock.
    board->jumpStockPanelsRefreshData(kTencent);
    EXPECT_EQ(board->stockItem().securityCode(), kTencent.securityCode());
    // The board is still the one from the 394 wide case, so this only shows that a tick with no
    // panels gets through.
    board->refreshStockPanels(std::nullopt);
}

TEST_F(QZStockPanelsVCTest, JumpsFillInCellOrderThenReplaceTheFirst)
{
    lv2 = true;
    make({1440, 877});
    const QList<QZStockItem> stocks{kTencent, kAlibaba, kApple, kMoutai};
    for (const QZStockItem &s : stocks)
        board->jumpStockPanelsRefreshData(s);
    // A reference to the board's own list, so the later checks see each change without fetching it
    // again.
    const QList<QZSubStockPanelVC *> &panels = board->panelArray();
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(panels.at(i)->stockItem()->securityCode(), stocks.at(i).securityCode());
    // The keys are C strings, so they are compared by content. The border has moved along with the
    // jumps: the fourth one leaves panel 3 selected and panel 0 plain.
    EXPECT_STREQ(panels.at(3)->borderColorKey(), QZStockPanelsVC::kSelectedBorder);
    EXPECT_STREQ(panels.at(0)->borderColorKey(), QZStockPanelsVC::kBorder);

    panels.at(0)->selectChartTab(2);
    // All four cells are taken, so the fifth jump goes to panel 0, although panel 3 is the
    // selected one. Panel 1 keeps its stock.
    board->jumpStockPanelsRefreshData(kIndexFuture);
    EXPECT_EQ(panels.at(0)->stockItem()->securityCode(), kIndexFuture.securityCode());
    EXPECT_EQ(panels.at(1)->stockItem()->securityCode(), kAlibaba.securityCode());
    EXPECT_STREQ(panels.at(0)->borderColorKey(), QZStockPanelsVC::kSelectedBorder);
    EXPECT_EQ(board->stockItem().securityCode(), kIndexFuture.securityCode());
    // The shown tab survives the stock change.
    EXPECT_EQ(panels.at(0)->tabState().currentTitle(), "日K");
    // The price label has a real value only once the basic data has been answered, hence the wait
    // before reading it.
    ASSERT_TRUE(waitFor([&] { return panels.at(0)->feed().reqBaseDataSuccess(); }));
    EXPECT_NE(panels.at(0)->priceLabel()->text(), "----");

    // A click selects; an emptied panel hands the board its default stock.
    board->drawRectBorder(panels.at(2), true);
    EXPECT_STREQ(panels.at(2)->borderColorKey(), QZStockPanelsVC::kSelectedBorder);
    EXPECT_STREQ(panels.at(0)->borderColorKey(), QZStockPanelsVC::kBorder);
    // Panel 2 is the selected one, which is why clearing it also changes the board's stock. Its
    // feed must drop the ordered security too, or pushes would go on for an empty panel.
    panels.at(2)->clearPanel();
    EXPECT_EQ(board->stockItem().securityCode(), "HSI.HK");
    EXPECT_TRUE(panels.at(2)->feed().orderedItem().securityCode().isEmpty());
    board->jumpStockPanelsRefreshData(kTencent);
    // The emptied cell is filled before any occupied one is replaced: Tencent lands in panel 2
    // while panels 0, 1 and 3 are full.
    EXPECT_EQ(panels.at(2)->stockItem()->securityCode(), kTencent.securityCode());
}

TEST_F(QZStockPanelsVCTest, TheTickReachesEveryFilledTimeSharePanelOnce)
{
    make({1440, 877});
    board->jumpStockPanelsRefreshData(kTencent);
    board->jumpStockPanelsRefreshData(kApple);
    const QList<QZSubStockPanelVC *> &panels = board->panelArray();
    panels.at(1)->selectChartTab(2);  // a K-line is not refreshed
    board->refreshStockPanels(std::nullopt);
    // Three kinds of panel meet one tick here: panel 0 shows a time-share chart and counts 1,
    // panel 1 shows a K-line and counts 0, and panel 2 has no stock and counts 0.
    EXPECT_EQ(panels.at(0)->timeShareRefreshes(), 1);
    EXPECT_EQ(panels.at(1)->timeShareRefreshes(), 0);
    EXPECT_EQ(panels.at(2)->timeShareRefreshes(), 0);
    panels.at(1)->selectChartTab(1);
    board->refreshStockPanels(std::nullopt);
    // Panel 1 is back on a time-share tab, so the second tick brings the counts to 2 and 1. The
    // tick it missed is not made up.
    EXPECT_EQ(panels.at(0)->timeShareRefreshes(), 2);
    EXPECT_EQ(panels.at(1)->timeShareRefreshes(), 1);
}

TEST_F(QZStockPanelsVCTest, AJumpWithoutLevelTwoSubscribesOnlyWhatTheAnswerWould)
{
    lv2 = false;
    make({1440, 877});
    board->jumpStockPanelsRefreshData(kTencent);
    board->jumpStockPanelsRefreshData(kApple);
    const QList<QZSubStockPanelVC *> &panels = board->panelArray();
    // Both answers are awaited first, since an answer may subscribe as well as a jump. Checking
    // earlier could miss an extra event.
    ASSERT_TRUE(waitFor([&] { return panels.at(0)->feed().reqBaseDataSuccess() && panels.at(1)->feed().reqBaseDataSuccess(); }));
    // The exact list proves two things: the Hong Kong stock subscribes nothing, and AAPL is
    // subscribed once although both the jump and the answer could do it.
    EXPECT_EQ(subscriptions->events, QStringList{"sub 11 AAPL"});
}

TEST_F(QZStockPanelsVCTest, ASearchPickAsksOnceAndSubscribesByTheRule)
{
    lv2 = false;
    make({1440, 877});
    QZSubStockPanelVC *panel = board->panelArray().at(1);
    // The broker's log is read as a difference, so requests made while the board was built do not
    // count.
    const qsizetype before = sandbox.broker.requests(SandboxChannel::Quote, HqBasicDataQueryBasicRequestMsgType).size();
    panel->searchPick(kTencent);
    ASSERT_TRUE(waitFor([&] { return panel->feed().reqBaseDataSuccess(); }));
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, HqBasicDataQueryBasicRequestMsgType).size(), before + 1);
    EXPECT_TRUE(subscriptions->events.isEmpty());
    // The box shows the code without its market suffix: 00700.HK becomes 00700.
    EXPECT_EQ(panel->searchField()->text(), "00700");
    EXPECT_STREQ(panel->borderColorKey(), QZStockPanelsVC::kSelectedBorder);
    EXPECT_EQ(board->stockItem().securityCode(), kTencent.securityCode());
    panel->searchPick(kApple);
    // The success flag does not say which security it belongs to, so the wait also checks the
    // code.
    ASSERT_TRUE(waitFor([&] { return panel->feed().stockEntity().stockcode() == "AAPL" && panel->feed().reqBaseDataSuccess(); }));
    EXPECT_EQ(subscriptions->events, QStringList{"sub 11 AAPL"});
}

TEST_F(QZStockPanelsVCTest, TheQuoteTabEmptiesLevelTwoModulesWithoutTheRight)
{
    lv2 = false;
    make({1440, 877});
    board->jumpStockPanelsRefreshData(kTencent);
    QZSubStockPanelVC *panel = board->panelArray().first();
    // The argument is a tab's id and not its position: 11 picks 报价1 although the row holds seven
    // tabs.
    panel->selectChartTab(11);  // 报价1
    QZQuotePanelVC *tab = panel->quoteTab(0);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->baseInfoType(), 0);
    EXPECT_FALSE(tab->levelTwoFilled());
    // Without the right the book must not merely look empty, it must have no security ordered. The
    // basic information beside it still loads.
    EXPECT_TRUE(tab->levView()->orderedItem().securityCode().isEmpty());
    ASSERT_TRUE(waitFor([&] { return tab->baseInfoVC()->reqBaseDataSuccess(); }));
    // The right gained: the book and the queue take the stock.
    lv2 = true;
    // The flag is changed before the notice is posted, so a module that asks for the right on
    // hearing it gets the new value.
    QZBMPSwitchHandle::postLev2Switch(true);
    EXPECT_TRUE(tab->levelTwoFilled());
    // A US stock fills them whatever the right.
    lv2 = false;
    // Apple, Alibaba and Moutai fill panels 1 to 3, which makes the next jump fall on panel 0.
    board->jumpStockPanelsRefreshData(kApple);
    board->jumpStockPanelsRefreshData(kAlibaba);
    board->jumpStockPanelsRefreshData(kMoutai);
    board->jumpStockPanelsRefreshData(kApple);  // replaces panel 0, tabs rebuilt, tab kept
    EXPECT_EQ(panel->tabState().currentTitle(), "报价1");
    // The tab pointer was taken before the jump, so the same quote tab object has to live on when
    // the tabs are rebuilt.
    EXPECT_EQ(tab->marketType(), 2);
    EXPECT_TRUE(tab->levelTwoFilled());
    // The second layout is a strip on top.
    panel->selectChartTab(12);
    ASSERT_NE(panel->quoteTab(1), nullptr);
    // The test never shows the board, so isVisible() would be false for both tabs and prove
    // nothing. isHidden() tells them apart.
    EXPECT_TRUE(panel->quoteTab(0)->isHidden());
    EXPECT_EQ(panel->quoteTab(1)->baseInfoType(), 1);
}

TEST_F(QZStockPanelsVCTest, TheEditorHandsTheBoardANewTabSet)
{
    make({1440, 877});
    board->jumpStockPanelsRefreshData(kTencent);
    // The editor starts from the board's current entries, and its confirmed signal is the way the
    // new set gets back.
    QZStockPanelPreferVC editor(board->tabTitArr());
    QObject::connect(&editor, &QZStockPanelPreferVC::confirmed, board.get(),
                     [this](const QList<qz::QZPanelTabEntry> &list) { board->changeStockPanelPreCallBack(list); });
    ASSERT_EQ(editor.ringhtTableView()->count(), 7);
    editor.clickLeftRow(8);  // an eighth is refused
    EXPECT_EQ(editor.ringhtTableView()->count(), 7);
    // Row 3 is already chosen, so clicking it takes it out and leaves six. Row 8 then fits and
    // goes to the end of the list, which is why 5分 comes last below.
    editor.clickLeftRow(3);
    editor.clickLeftRow(8);
    editor.panelPreferAction();
    const QStringList expected{"分时", "五日", "日K", "月K", "报价1", "报价2", "5分"};
    EXPECT_EQ(board->showTitArr(), expected);
    // The new set has to reach the panels' titles and menus too, not just the board's own list.
    EXPECT_EQ(board->panelArray().at(0)->titleArrary(), expected);
    EXPECT_EQ(board->panelArray().at(0)->tabMenu().size(), 7);
    // An empty list changes nothing.
    board->changeStockPanelPreCallBack({});
    EXPECT_EQ(board->showTitArr(), expected);
}

// Esc in a panel's search box gives up what was typed: the box shows the
// panel's security again and the panel keeps it.
TEST_F(QZStockPanelsVCTest, EscInASearchBoxGoesBackToThePanelsSecurity)
{
    make({1440, 877});
    board->jumpStockPanelsRefreshData(kTencent);
    QZSubStockPanelVC *panel = board->panelArray().at(0);
    ASSERT_EQ(panel->searchField()->text(), "00700");
    // With the old code selected, the typing replaces it instead of being added to it.
    panel->searchField()->selectAll();
    QTest::keyClicks(panel->searchField(), QStringLiteral("09988"));
    EXPECT_EQ(panel->searchField()->text(), "09988");
    QTest::keyClick(panel->searchField(), Qt::Key_Escape);
    EXPECT_EQ(panel->searchField()->text(), "00700");
    EXPECT_EQ(panel->nameLabel()->text(), kTencent.name());
    ASSERT_TRUE(panel->stockItem());
    EXPECT_EQ(panel->stockItem()->securityCode(), kTencent.securityCode());
    // The popup may not exist yet in this panel, so it is checked only if it does.
    if (panel->popWindow()) {
        EXPECT_FALSE(panel->popWindow()->isVisible());
    }
    // An empty panel has nothing to go back to: its box stays empty.
    QZSubStockPanelVC *empty = board->panelArray().at(3);
    QTest::keyClicks(empty->searchField(), QStringLiteral("00005"));
    QTest::keyClick(empty->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(empty->searchField()->text().isEmpty());
}

// Typed on past every match (300 matched, 3007 nothing): Return in a
// panel's box picks nothing. The list kept the rows of "300", so Return
// opened 00300 for a code the market has not.
TEST_F(QZStockPanelsVCTest, ReturnAfterTextThatMatchesNothingPicksNothing)
{
    make({1440, 877});
    board->jumpStockPanelsRefreshData(kTencent);
    QZSubStockPanelVC *panel = board->panelArray().at(0);
    QZSearchStockData row;
    row.setCode("00300.HK");
    row.setCnName("富永电子");
    row.setDataType("10000");
    // The match is handed in directly, as a search answer would be, so the test depends on no
    // server data.
    panel->searchViewPopUpWindow(panel->searchView(), {row});
    ASSERT_TRUE(panel->popWindow() && panel->popWindow()->isOpen());
    // An empty result must close the list, not leave the earlier rows open behind it.
    panel->searchViewPopUpWindow(panel->searchView(), {});
    EXPECT_FALSE(panel->popWindow()->isOpen());
    // Return is played after the list has closed. Had the row for 00300.HK been kept, the panel
    // would now change to it.
    panel->searchViewEnterItem(panel->searchView());
    ASSERT_TRUE(panel->stockItem());
    EXPECT_EQ(panel->stockItem()->securityCode(), kTencent.securityCode());
}

} // namespace
