// The fast-deal window's content: what it shows for the member's account,
// the lock and unlock, the rebuild on a market change, the ticket's width
// and the 3-s refresh.

#include "tests/trade/cards/QZTradeMemberFixture.h"
#include "tests/trade/page/QZTradeVCTest.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/fastdeal/QZFastDealOrderVC.h"
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/funds/QZFastAccountInfoVC.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListView.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTabView.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include "PBEnvelope.pb.h"

#include <QCoreApplication>

namespace {

// Drives the fast-deal content through its own methods, without the real window around it, and
// checks what it builds, covers and refreshes. A test opens the content with openFastDeal, which
// keeps the order market, view, stock, appearance, and then locks, unlocks or changes the market.
// The lock state is the login flag of the shared UserModel, so the content, its tabs and a
// separate trading page react to the same value. Ticks are tested on a virtual clock, and deferred
// deletes are delivered by hand where old widgets have to be gone before a check.
class QZFastDealContent : public QZTradePageFixture
{
protected:
    static QZStockItem fastDealHK() { return QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"); }
    static QZStockItem fastDealUS() { return QZStockItem::itemWithCode("AAPL", "苹果", "20000"); }

    // As the main window opens it: market, view in a window, stock, shown.
    static void openFastDeal(QZFastDealVC &content, const QZStockItem &stock)
    {
        // The market comes from the stock's data type: the Hong Kong stock gives market 0 and the
        // US stock market 2. It is set before view() is first called, so the first build is
        // already for the right market.
        content.dealTypeChange(QZFastDealLogic::marketOf(stock.dataType()));
        // The geometry checks further down are worked out from this size: 1020 wide and 282 high.
        content.view()->resize(1020, 282);
        content.view()->show();
        content.setStockItem(stock);
        content.viewDidAppear();
    }
    // Despite its name, loginPwdIsNotCorrect also takes the accepted answer: a response left at
    // its defaults unlocks, while one with code 20001 is a refusal.
    static void unlockFastDeal(QZFastDealVC &content)
    {
        PBResponse ok;
        content.loginPwdIsNotCorrect(ok, QString());
    }
    // Visibility is asked relative to the content view, so the count does not depend on the window
    // being on screen. A hidden pane that is still a child is not counted.
    static int fastDealPanes(QZFastDealVC &content)
    {
        int panes = 0;
        for (QZTradePwdVC *pane : content.view()->findChildren<QZTradePwdVC *>())
            if (pane->isVisibleTo(content.view()))
                ++panes;
        return panes;
    }
    // Counts "lockAction" posts while alive.
    struct LockActions
    {
        LockActions()
        {
            // The lambda captures this, so the struct must stay where it was built; the tests keep
            // it as a local variable.
            QZNotificationCenter::defaultCenter()->addObserver(
                &owner, QStringLiteral("lockAction"), QVariant(), [this](const QZNotification &) { ++posts; });
        }
        QObject owner;
        int posts = 0;
    };
};

TEST_F(QZFastDealContent, ALockedOpeningCoversTheContentAndAnUnlockLoadsTheStock)
{
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    ASSERT_NE(content.fastInfoVC(), nullptr);
    ASSERT_NE(content.dealVC(), nullptr);
    ASSERT_NE(content.fastOrderVC(), nullptr);
    EXPECT_EQ(content.dealVC()->markType(), 0);
    EXPECT_TRUE(content.dealVC()->isFastTrade());
    EXPECT_EQ(content.openStatus(), nullptr);
    ASSERT_NE(content.tradePwdVC(), nullptr);
    EXPECT_TRUE(content.tradePwdVC()->isFastTrade());
    // The pane has to fill the whole view, otherwise parts of the ticket could be seen or clicked
    // beside it.
    EXPECT_EQ(content.tradePwdVC()->geometry(), content.view()->rect());
    EXPECT_EQ(content.view()->childAt(QPoint(700, 100)) != nullptr, true);
    EXPECT_EQ(fastDealPanes(content), 1);
    // Nothing shows through: the pane is the topmost child.
    EXPECT_EQ(content.view()->children().last(), content.tradePwdVC());

    // Registered after the locked opening, so the one post expected below belongs to the unlock
    // alone.
    LockActions lockActions;
    QZPreferenceManager::setPreferenceValue(2, QStringLiteral("QZHKFastTradeTabSelKey"));
    unlockFastDeal(content);
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(content.tradePwdVC(), nullptr);
    EXPECT_EQ(lockActions.posts, 1);
    // Checked before the optional is dereferenced: an empty one ends the test here instead of
    // being read.
    ASSERT_TRUE(content.dealVC()->logic().stockItem().has_value());
    EXPECT_EQ(content.dealVC()->logic().stockItem()->securityCode(), "00700.HK");
}

TEST_F(QZFastDealContent, AnUnlockRefreshesTheShownTab)
{
    // With 2 stored under this key before the content is built, the condition-order list is the
    // tab whose refreshes can be counted.
    QZPreferenceManager::setPreferenceValue(2, QStringLiteral("QZHKFastTradeTabSelKey"));
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    const int before = content.fastOrderVC()->condiOrderListVC()->refreshCount();
    unlockFastDeal(content);
    // Exactly one more: an unlock that refreshed twice would fail as surely as one that did not
    // refresh.
    EXPECT_EQ(content.fastOrderVC()->condiOrderListVC()->refreshCount(), before + 1);
}

TEST_F(QZFastDealContent, TheLockButtonLocksEveryScreen)
{
    // A second screen that shares only the login state with the fast-deal content, used to see
    // whether a lock reaches beyond the window.
    QZTradeVC page;
    showPage(page);
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    unlockFastDeal(content);
    // Objects released with deleteLater go only when their event is delivered, and no event loop
    // runs here, so it is done by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The page followed the unlock.
    page.refreshJumpTradeData(std::nullopt);
    ASSERT_EQ(page.tradePwdVC(), nullptr);

    // Brings up the order list, whose own lock flag is checked after the press.
    content.fastOrderVC()->tabMenu()->selectTab(1);
    LockActions lockActions;
    content.passWordViewTanKuang();
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(lockActions.posts, 1);
    EXPECT_EQ(fastDealPanes(content), 1);
    EXPECT_EQ(content.view()->children().last(), content.tradePwdVC());
    EXPECT_TRUE(content.fastOrderVC()->orderListView()->logic()->isLock());
    // The mend: the trading page shows its pane at once.
    EXPECT_NE(page.tradePwdVC(), nullptr);

    // Locked already: a second press tells nobody again.
    content.passWordViewTanKuang();
    EXPECT_EQ(lockActions.posts, 1);
    EXPECT_EQ(fastDealPanes(content), 1);
}

TEST_F(QZFastDealContent, AnotherMarketRebuildsAndTheSameMarketKeepsTheContent)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    // The two addresses serve as identity: equal pointers later mean the content was kept, a
    // different one means it was rebuilt.
    QZBuyAndSellTradeVC *ticket = content.dealVC();
    QZFastDealOrderVC *tabs = content.fastOrderVC();

    content.dealTypeChange(0);
    content.setStockItem(QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"));
    // A new stock of the same market goes into the existing ticket, so only the code changes, from
    // 00700.HK to 00005.HK.
    EXPECT_EQ(content.dealVC(), ticket);
    EXPECT_EQ(content.fastOrderVC(), tabs);
    EXPECT_EQ(content.dealVC()->logic().stockItem()->securityCode(), "00005.HK");

    content.dealTypeChange(2);
    ASSERT_NE(content.dealVC(), nullptr);
    EXPECT_NE(content.dealVC(), ticket);
    EXPECT_EQ(content.dealVC()->markType(), 2);
    EXPECT_EQ(content.fastOrderVC()->marketType(), 2);
    // Once the pending deletes are delivered, only the new ticket and the new tabs may remain
    // under the view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(content.view()->findChildren<QZBuyAndSellTradeVC *>().size(), 1);
    EXPECT_EQ(content.view()->findChildren<QZFastDealOrderVC *>().size(), 1);
}

TEST_F(QZFastDealContent, TheFirstOpeningForAUSStockBuildsOnceForTheUS)
{
    QZFastDealVC content(std::nullopt);
    // Construction alone must not load the view. Otherwise content would be built before
    // openFastDeal names the market, and the counts of one below could fail.
    EXPECT_FALSE(content.isViewLoaded());
    openFastDeal(content, fastDealUS());
    EXPECT_EQ(content.marketType(), 2);
    EXPECT_EQ(content.view()->findChildren<QZBuyAndSellTradeVC *>().size(), 1);
    EXPECT_EQ(content.view()->findChildren<QZFastAccountInfoVC *>().size(), 1);
    EXPECT_EQ(content.dealVC()->markType(), 2);
}

TEST_F(QZFastDealContent, WithoutUSTradingTheUSWindowShowsTheAccountStatus)
{
    // Status "0" is the member without US trading; the Hong Kong side is still built and locked as
    // usual.
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("0"));
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    ASSERT_NE(content.tradePwdVC(), nullptr);
    content.dealTypeChange(2);
    // Ticket and password pane are both gone, because the status pane takes the place of the whole
    // content.
    EXPECT_EQ(content.dealVC(), nullptr);
    EXPECT_EQ(content.tradePwdVC(), nullptr);
    ASSERT_NE(content.openStatus(), nullptr);
    EXPECT_TRUE(content.openStatus()->isVisibleTo(content.view()));
    EXPECT_EQ(content.openStatus()->geometry(), content.view()->rect());
    // Nothing to unlock there: an order notice puts up no pane.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("ClinchaDealNotification"));
    EXPECT_EQ(fastDealPanes(content), 0);

    // Back on Hong Kong the built content covers the status pane.
    content.dealTypeChange(0);
    ASSERT_NE(content.dealVC(), nullptr);
    // The member is still locked, so the password pane is back and must again be the last child,
    // which Qt paints on top of its siblings.
    EXPECT_EQ(content.view()->children().last(), content.tradePwdVC());
}

TEST_F(QZFastDealContent, TheTicketIs400WideUntilItsFirstConditionOrderReport)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    // The ticket starts 30 above the view and is 312 high, so it ends at the view's lower edge,
    // 282. It covers 201 to 600, and the tabs take the rest from 602 on.
    EXPECT_EQ(content.dealVC()->geometry(), QRect(201, -30, 400, 312));
    EXPECT_EQ(content.fastOrderVC()->geometry(), QRect(602, 0, 1020 - 602, 282));
    // The width follows the first report, not its value: 0 already widens the ticket to 413, and
    // the final 0 after the 1 must not narrow it again. The line then sits at 201 + 413 = 614 and
    // the tabs at 615.
    for (const qint64 shown : {0, 1, 0}) {
        SCOPED_TRACE(shown);
        content.dealOrderDealVC(content.dealVC(), shown, 1);
        EXPECT_EQ(content.dealVC()->geometry(), QRect(201, -30, 413, 312));
        EXPECT_EQ(content.line1()->geometry().left(), 614);
        EXPECT_EQ(content.fastOrderVC()->geometry().left(), 615);
    }
}

TEST_F(QZFastDealContent, RefreshesEveryThreeSecondsOnlyWhileShownAndUnlocked)
{
    // Placed ahead of the content, so the refresh timer is started on the virtual clock and
    // outlived by it.
    QZVirtualTimeScope time;
    QZPreferenceManager::setPreferenceValue(2, QStringLiteral("QZHKFastTradeTabSelKey"));
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    QZCondiOrderListVC *condi = content.fastOrderVC()->condiOrderListVC();
    const int atAppearance = condi->refreshCount();
    // One millisecond short of the interval nothing may happen; the next one brings the first
    // tick. The 6000 after that hold two more, which makes three in all.
    time.advance(2999);
    EXPECT_EQ(condi->refreshCount(), atAppearance);
    time.advance(1);
    EXPECT_EQ(condi->refreshCount(), atAppearance + 1);
    time.advance(6000);
    EXPECT_EQ(condi->refreshCount(), atAppearance + 3);

    // Closed: no tick.
    content.viewDidDisappear();
    time.advance(9000);
    EXPECT_EQ(condi->refreshCount(), atAppearance + 3);

    // Shown and locked: the ticks do nothing.
    UserModel::currentUser()->setHasLoginStockAccount(false);
    content.viewDidAppear();
    // Read after the appearance, so a refresh made by appearing itself is not taken for a tick.
    const int locked = condi->refreshCount();
    time.advance(9000);
    EXPECT_EQ(condi->refreshCount(), locked);
    // Only the flag changes, with no new appearance: the timer kept running while locked, and its
    // next tick refreshes again.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    time.advance(3000);
    EXPECT_EQ(condi->refreshCount(), locked + 1);
}

TEST_F(QZFastDealContent, AnOrderBookClickWhileLockedIsDropped)
{
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    // The click names 00005.HK while the window holds 00700.HK, so the last check can tell a
    // replayed click from the window's own stock.
    const QVariantMap click{{"stockItem", QVariant::fromValue(QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"))},
                            {"price", "65.50"},
                            {"number", "400"},
                            {"isBuyLev", true},
                            {"isClickPrice", false}};
    content.convenientlyTradeClick(click);
    // While locked the ticket has no stock at all, neither the clicked one nor the one given at
    // the opening; the unlock loads it.
    EXPECT_FALSE(content.dealVC()->logic().stockItem().has_value());
    unlockFastDeal(content);
    // Not replayed: the ticket shows the window's stock.
    EXPECT_EQ(content.dealVC()->logic().stockItem()->securityCode(), "00700.HK");
}

TEST_F(QZFastDealContent, ALoginTimeOutLeavesOneFreshPane)
{
    QZFastDealVC content(fastDealHK());
    openFastDeal(content, fastDealHK());
    QZTradePwdVC *first = content.tradePwdVC();
    // The time-out replaces the pane instead of reusing it, and the old one must no longer count
    // as visible.
    content.loginPwdTimeout(true);
    EXPECT_NE(content.tradePwdVC(), first);
    EXPECT_EQ(fastDealPanes(content), 1);
    PBResponse refused;
    // A code other than the default makes this a refusal: the member stays locked and the same
    // single pane stays up.
    refused.set_responsecode(20001);
    content.loginPwdIsNotCorrect(refused, QStringLiteral("密码错误"));
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(fastDealPanes(content), 1);
}

} // namespace
