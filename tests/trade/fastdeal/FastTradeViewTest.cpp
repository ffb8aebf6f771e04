// The fast-trade view, as a container would make and place it: the state
// table, the code box, the locked opening, "DoubleFactors" and the tabs.

#include "tests/trade/cards/QZTradeMemberFixture.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "platform/QZVirtualTime.h"
#include "trade/fastdeal/FastTradeView.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "trade/history/QZHistoryOrderLogic.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/positions/QZPositionsLogic.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/views/QZTabView.h"

#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// Places the fast-trade view in a shown container and checks what it builds and how it locks.
// Account status, US status and the stock's data type decide whether it gets the full trading
// view, an account-opening view or the US opening view. Locking shows in three places that have to
// agree: the user's hasLoginStockAccount flag, the number of password panes and the lock image.
// The user state is set before the view is placed, because the view chooses its content and its
// opening lock from it. Later changes come from direct calls or from the shared notification
// centre.
class FastTradeViewFixture : public QZTradeMemberFixture
{
protected:
    // Made, placed and sized as a container would.
    std::unique_ptr<FastTradeView> placeFastTrade(const QZStockItem &stock)
    {
        // The container is the Qt parent, but the test owns the view. As a local it is destroyed
        // before the fixture's container, so it is deleted once.
        auto view = std::make_unique<FastTradeView>(stock, &m_container);
        m_container.resize(900, 360);
        m_container.show();
        // The layout test's expected numbers are worked out from this 900 by 360 size.
        view->setGeometry(0, 0, 900, 360);
        view->show();
        return view;
    }
    QWidget m_container;
};

using FastTradeState = FastTradeView::State;

TEST_F(FastTradeViewFixture, TheStateIsDecidedByStatusMarketAndUSStatus)
{
    struct Case
    {
        const char *name;
        const char *status;
        const char *usStatus;
        const char *dataType;
        FastTradeState state;
        // 0 stands for Hong Kong and 2 for the US. Without an account it stays 0 even for a US
        // stock.
        qint64 market;
    };
    // The rows show the order of the decision. A status other than "6" gives NoAccount whatever
    // the stock is. Then 20000 and 20001 count as US, while 10000, 20002 and an empty type count
    // as Hong Kong. The US status matters for US stocks alone: "2" gives the full view, and "1",
    // "0" or "9" the opening one.
    const Case cases[] = {
        {"no account", "5", "2", "10000", FastTradeState::NoAccount, 0},
        {"no account, US stock", "", "2", "20000", FastTradeState::NoAccount, 0},
        {"Hong Kong", "6", "0", "10000", FastTradeState::HongKong, 0},
        {"20002 counts as Hong Kong", "6", "2", "20002", FastTradeState::HongKong, 0},
        {"no data type counts as Hong Kong", "6", "2", "", FastTradeState::HongKong, 0},
        {"US", "6", "2", "20000", FastTradeState::US, 2},
        {"US, 20001", "6", "2", "20001", FastTradeState::US, 2},
        {"US opening, under review", "6", "1", "20000", FastTradeState::USOpening, 2},
        {"US opening, not opened", "6", "0", "20001", FastTradeState::USOpening, 2},
        {"US opening, unknown status", "6", "9", "20000", FastTradeState::USOpening, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserModel::currentUser()->setStatus(QString::fromLatin1(c.status));
        UserModel::currentUser()->setUsStockStatus(QString::fromLatin1(c.usStatus));
        // The rule is checked twice, as a plain function and through a view built from the same
        // values, so the two cannot drift apart.
        EXPECT_EQ(FastTradeView::stateFor(c.status, c.usStatus, c.dataType), c.state);
        auto view = placeFastTrade(QZStockItem::itemWithCode("X", "x", QString::fromLatin1(c.dataType)));
        EXPECT_EQ(view->state(), c.state);
        EXPECT_EQ(view->marketType(), c.market);
        // The ticket exists in the Hong Kong and US states only. The two opening views belong to
        // one state each, so no state shows two kinds of content.
        const bool full = c.state == FastTradeState::HongKong || c.state == FastTradeState::US;
        EXPECT_EQ(view->qzBuyAndSellTradeVC() != nullptr, full);
        EXPECT_EQ(view->openStatus() != nullptr, c.state == FastTradeState::NoAccount);
        EXPECT_EQ(view->USAView() != nullptr, c.state == FastTradeState::USOpening);
        if (view->openStatus()) {
            EXPECT_EQ(view->openStatus()->geometry(), view->rect());
        }
        if (full) {
            EXPECT_EQ(view->qzBuyAndSellTradeVC()->markType(), c.market);
        }
    }
}

TEST_F(FastTradeViewFixture, TheUSOpeningViewShowsTheReviewTextOrTheOpenButton)
{
    struct Case
    {
        const char *usStatus;
        bool text;
        bool button;
    };
    // "1" gives the review text and "0" the open button. An unexpected "7" gives neither, though
    // the US opening view itself is still made.
    for (const Case &c : {Case{"1", true, false}, Case{"0", false, true}, Case{"7", false, false}}) {
        SCOPED_TRACE(c.usStatus);
        UserModel::currentUser()->setUsStockStatus(QString::fromLatin1(c.usStatus));
        auto view = placeFastTrade(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        ASSERT_NE(view->USAView(), nullptr);
        EXPECT_EQ(view->USAView()->geometry(), view->rect());
        EXPECT_EQ(view->index(), 0);
        auto *label = view->USAView()->findChild<QLabel *>("USAKHTextField");
        // Presence is the thing compared: the label must be missing, not just hidden, when no text
        // is due.
        EXPECT_EQ(label != nullptr, c.text);
        if (label) {
            EXPECT_EQ(label->text(), "美股账户审核中，预计1-2个工作日开通");
        }
        EXPECT_EQ(view->USAView()->findChild<QWidget *>("openUSAButton") != nullptr, c.button);
    }
}

TEST(FastTradeViewCode, HongKongCutsTheSuffixesAndTheUSKeepsTheCode)
{
    struct Case
    {
        const char *code;
        qint64 market;
        const char *shown;
    };
    // The market passed in decides, not the code: BRK.HK keeps its suffix under market 2, while
    // 00700.HK loses it under market 0. The suffix is matched in either case, and a code without
    // one passes unchanged.
    const Case cases[] = {
        {"00700.HK", 0, "00700"}, {"00700.hk", 0, "00700"}, {"600000.SH", 0, "600000"},
        {"000001.SZ", 0, "000001"}, {"00700", 0, "00700"}, {"BRK.HK", 2, "BRK.HK"},
        {"AAPL", 2, "AAPL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FastTradeView::codeBoxText(c.code, c.market), c.shown);
    }
}

TEST_F(FastTradeViewFixture, ALockedOpeningEmptiesTheListsAndTheTicketUnderOnePane)
{
    // The trading login flag is left as the fixture has it, and the view opens locked on it. Tests
    // that need an unlocked opening set the flag to true first.
    auto view = placeFastTrade(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    using F = QZBuyAndSellTradeFields;
    QZBuyAndSellTradeVC *ticket = view->qzBuyAndSellTradeVC();
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->text(F::kLayoutOne, F::kCodeField), "00700");
    EXPECT_EQ(ticket->text(F::kLayoutOne, F::kNameLabel), "腾讯控股");
    // The two quantity buttons fall back to "0", whereas the price and quantity fields are left
    // empty.
    EXPECT_EQ(ticket->text(F::kLayoutOne, F::kTradableButton), "0");
    EXPECT_EQ(ticket->text(F::kLayoutOne, F::kSellableButton), "0");
    EXPECT_TRUE(ticket->text(F::kLayoutOne, F::kPriceField).isEmpty());
    EXPECT_TRUE(ticket->text(F::kLayoutOne, F::kQuantityField).isEmpty());
    EXPECT_TRUE(view->accountView()->logic()->isLock());
    EXPECT_EQ(view->lockImageName(), FastTradeView::kLockedImage);
    EXPECT_EQ(view->paneCount(), 1);
    ASSERT_NE(view->tradePwdVC(), nullptr);
    EXPECT_TRUE(view->tradePwdVC()->isFastTrade());
    EXPECT_EQ(view->tradePwdVC()->geometry(), view->rect());
    // Later children are drawn above earlier ones, so being last and filling the view's rectangle
    // means the pane covers everything else.
    EXPECT_EQ(view->children().last(), view->tradePwdVC());
}

TEST_F(FastTradeViewFixture, AStockWithoutADataTypeOpensLockedEvenWhileUnlocked)
{
    // The flag alone would open the view unlocked, as it does for a stock of type 10000. The empty
    // data type overrides it.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    auto view = placeFastTrade(QZStockItem::itemWithCode("00700.HK", "腾讯控股", ""));
    EXPECT_EQ(view->paneCount(), 1);
    EXPECT_EQ(view->lockImageName(), FastTradeView::kLockedImage);
}

TEST_F(FastTradeViewFixture, DoubleFactorsLocksWithoutASecondPane)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    auto view = placeFastTrade(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    // Zero panes here is the starting point that makes the later count of one meaningful.
    EXPECT_EQ(view->paneCount(), 0);
    // Observers run before post returns, so the effect can be checked on the next line.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("DoubleFactors"));
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(view->paneCount(), 1);
    // A second notice finds the view already locked and must not stack another pane on the first.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("DoubleFactors"));
    EXPECT_EQ(view->paneCount(), 1);
}

TEST_F(FastTradeViewFixture, DoubleFactorsIsNotObservedWithoutTheFullView)
{
    // Both values lead to the US opening view, which has no ticket to lock. The notice must
    // therefore leave the user's trading login as it was.
    for (const char *usStatus : {"0", "1"}) {
        SCOPED_TRACE(usStatus);
        UserModel::currentUser()->setUsStockStatus(QString::fromLatin1(usStatus));
        UserModel::currentUser()->setHasLoginStockAccount(true);
        auto view = placeFastTrade(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        QZNotificationCenter::defaultCenter()->post(QStringLiteral("DoubleFactors"));
        EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
        EXPECT_EQ(view->paneCount(), 0);
    }
}

TEST_F(FastTradeViewFixture, AnUnlockWithLevel2OnlyRemovesThePane)
{
    // With the right already held, the unlock has no Level-2 switch to ask for.
    UserModel::currentUser()->setCanReadLv2(true);
    auto view = placeFastTrade(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    PBResponse ok;
    // Whatever its name suggests, with a default response this sets the login flag, removes the
    // pane and shows the open lock.
    view->loginPwdIsNotCorrect(ok, QString());
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(view->paneCount(), 0);
    EXPECT_EQ(view->lockImageName(), FastTradeView::kUnlockedImage);
    // Nothing reloaded: the lists keep their locked state.
    EXPECT_TRUE(view->accountView()->logic()->isLock());
    // The ticket still has no stock of its own, which shows that the unlock did not load one.
    EXPECT_FALSE(view->qzBuyAndSellTradeVC()->logic().stockItem().has_value());
}

TEST_F(FastTradeViewFixture, ATimeOutLeavesOneFreshPane)
{
    auto view = placeFastTrade(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    QZTradePwdVC *first = view->tradePwdVC();
    view->loginPwdTimeout(true);
    // The old pointer is compared but never followed, as the pane it pointed to has been replaced.
    EXPECT_NE(view->tradePwdVC(), first);
    EXPECT_EQ(view->paneCount(), 1);
}

TEST_F(FastTradeViewFixture, TabsMakeTheirListsOnceAndLayoutRunsOnlyOnASizeChange)
{
    auto view = placeFastTrade(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    // Placing the view has already laid it out, so the count is taken as a baseline instead of
    // being expected to start at zero.
    const int layouts = view->layoutCount();
    // The content area leaves 190 pixels on the right and 104 at the top, which makes it 710 by
    // 256. The ticket is 189 wide and starts at x 711, so a one-pixel gap remains between them.
    EXPECT_EQ(view->contentBgView()->geometry(), QRect(0, 104, 900 - 190, 360 - 104));
    EXPECT_EQ(view->qzBuyAndSellTradeVC()->geometry(), QRect(900 - 189, -30, 189, 275));
    // The order and history lists do not exist until their tabs are first chosen.
    EXPECT_EQ(view->orderView(), nullptr);
    EXPECT_EQ(view->historyListVC(), nullptr);
    view->tabMenu()->selectTab(1);
    QZOrderListView *orders = view->orderView();
    ASSERT_NE(orders, nullptr);
    // Opened by its tab, the list sits at y 1. After a layout pass it sits at y 0, as the last
    // check of this test expects.
    EXPECT_EQ(orders->geometry(), QRect(0, 1, 710, 256));
    // Asked relative to the view, so the answer does not depend on whether the windows above it
    // are shown.
    EXPECT_FALSE(view->accountView()->isVisibleTo(view.get()));
    view->tabMenu()->selectTab(2);
    ASSERT_NE(view->historyListVC(), nullptr);
    view->tabMenu()->selectTab(1);
    // Coming back from another tab must find the same list object, not a new one.
    EXPECT_EQ(view->orderView(), orders);
    // The size is unchanged, so no layout may run. The next resize adds 50 to the width and
    // accounts for exactly one: 950 - 190 = 760.
    view->resize(900, 360);
    EXPECT_EQ(view->layoutCount(), layouts);
    view->resize(950, 360);
    EXPECT_EQ(view->layoutCount(), layouts + 1);
    EXPECT_EQ(orders->geometry(), QRect(0, 0, 760, 256));
}

TEST_F(FastTradeViewFixture, TheIdleRuleLocksAfter301Seconds)
{
    // Takes over the clock before the view and the time stamp are made, so that the minutes below
    // pass without waiting.
    QZVirtualTimeScope time;
    UserModel::currentUser()->setHasLoginStockAccount(true);
    auto view = placeFastTrade(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();

    // No stamp: locked at once.
    view->isLeaveFiveMinutes();
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(view->paneCount(), 1);

    // Only the flag is put back by hand and the pane stays up, so the checks from here on read the
    // flag and not the pane count.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    // The stamp is the current time node, kept in the shared defaults under the key the idle check
    // reads.
    defaults->setObject(CommonTools::GetCurrentTimeNode(), QStringLiteral("leaveTimeNode"));
    // Exactly 300 seconds is still within the limit; 301 is the first value tested that locks.
    time.advance(300 * 1000);
    view->isLeaveFiveMinutes();
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    // The stamp moved to now: another 300 s still keep it.
    time.advance(300 * 1000);
    view->isLeaveFiveMinutes();
    // Had the stamp stayed at its first value, 600 seconds would have passed by now and the view
    // would have locked.
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    time.advance(301 * 1000);
    view->isLeaveFiveMinutes();
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
}

} // namespace
