// The fast-deal window's title strip: the account title by market and
// trading rights, the switch menu's items (kept from its first opening),
// the pin flipping the window level and its image, and the lock going to
// the delegate only while unlocked.

#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/FastDealDelegate.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "uikit/views/FloatingWindow.h"

#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Records each call as a short text, so a test compares the calls and their order in one list. It
// also carries out the pin's request on the window, when it has one.
class QZFastDealStripDelegate : public FastDealDelegate
{
public:
    QStringList calls;
    // Not owned. Null in the tests that don't look at the window level; the request is then only
    // recorded.
    qz::FloatingWindow *window = nullptr;
    void windowIsPlacedAtTheTop(bool onTop) override
    {
        calls.append(onTop ? QStringLiteral("top:YES") : QStringLiteral("top:NO"));
        if (window)
            window->setPlacedOnTop(onTop);
    }
    void lockDealAction() override { calls.append(QStringLiteral("lock")); }
    void accountTypeChange(qint64 marketType) override { calls.append(QStringLiteral("market:%1").arg(marketType)); }
};

// The current user is shared by the whole process, so SetUp saves the fields the tests change and
// TearDown writes them back. Each test starts signed in with account 80001234 and sets the two
// status fields itself where they matter.
class QZFastDealAccountInfoWCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserModel *user = UserModel::currentUser();
        // TearDown reads these by index, so the order status, US status, account must stay the
        // same in both places.
        saved = {user->status(), user->usStockStatus(), user->stockAccount()};
        savedSignedIn = user->hasLoginStockAccount();
        user->setStockAccount(QStringLiteral("80001234"));
        user->setHasLoginStockAccount(true);
    }
    void TearDown() override
    {
        UserModel *user = UserModel::currentUser();
        user->setStatus(saved.at(0));
        user->setUsStockStatus(saved.at(1));
        user->setStockAccount(saved.at(2));
        user->setHasLoginStockAccount(savedSignedIn);
    }
    static QStringList items(QMenu *menu)
    {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts.append(action->text());
        return texts;
    }

    QStringList saved;
    bool savedSignedIn = false;
};

TEST_F(QZFastDealAccountInfoWCTest, SwitchMenuItemsByTradingRights)
{
    // Status 6 alone gives the Hong Kong item, and US status 2 gives both items even with status
    // 1. The title follows the market, 0 for Hong Kong and 2 for the US, and shows -- when that
    // account is not open. So 6 with 0 on market 2 has an empty menu, though the same rights on
    // market 0 give one item.
    const struct
    {
        const char *status;
        const char *usStatus;
        qint64 market;
        QStringList items;
        const char *title;
    } cases[] = {
        {"6", "0", 0, {"港股账户:80001234"}, "港股账户:80001234"},
        {"6", "0", 2, {}, "美股账户:--"},
        {"6", "2", 2, {"港股账户:80001234", "美股账户:80001234"}, "美股账户:80001234"},
        {"1", "2", 0, {"港股账户:80001234", "美股账户:80001234"}, "港股账户:80001234"},
        {"1", "0", 0, {}, "港股账户:--"},
    };
    for (const auto &c : cases) {
        UserModel::currentUser()->setStatus(QLatin1String(c.status));
        UserModel::currentUser()->setUsStockStatus(QLatin1String(c.usStatus));
        QZFastDealAccountInfoWC controller;
        // Called for its effect; the returned window is not needed here.
        controller.window();
        controller.setMarketType(c.market);
        EXPECT_EQ(controller.titleText(), QString::fromUtf8(c.title)) << c.status << c.usStatus << c.market;
        EXPECT_EQ(items(controller.titMenu()), c.items) << c.status << c.usStatus << c.market;
    }
}

TEST_F(QZFastDealAccountInfoWCTest, TheMenuKeepsItsFirstItemsAndAChoiceGoesToTheDelegate)
{
    UserModel::currentUser()->setStatus(QStringLiteral("6"));
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("0"));
    // Declared before the controller, so it is destroyed after the controller that was given its
    // address.
    QZFastDealStripDelegate delegate;
    QZFastDealAccountInfoWC controller;
    controller.setDelegate(&delegate);
    controller.window();
    controller.setMarketType(0);
    EXPECT_EQ(items(controller.titMenu()).size(), 1);
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("2"));
    // With US status 2 a new menu would hold two items, as the table above shows. The count stays
    // 1 because the items were fixed at the first opening.
    EXPECT_EQ(items(controller.titMenu()).size(), 1);
    controller.titMenu()->actions().constFirst()->trigger();
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("market:0")});
    // The argument is not the market number: 1 makes the delegate hear market 2 and turns the
    // title to the US account, although the kept menu holds only the Hong Kong item.
    controller.addTitItem(1);
    EXPECT_EQ(controller.titleText(), QStringLiteral("美股账户:80001234"));
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("market:2"));
}

TEST_F(QZFastDealAccountInfoWCTest, ThePinFlipsTheWindowLevelAndItsImage)
{
    QZFastDealStripDelegate delegate;
    QZFastDealAccountInfoWC controller;
    controller.setDelegate(&delegate);
    // Needed before the first click, because the delegate, not the strip, changes the window's
    // level.
    delegate.window = controller.window();
    delegate.window->setPlacedOnTop(true);
    EXPECT_TRUE(controller.isTop());
    EXPECT_EQ(controller.stickButton()->property("imageName").toString(), QStringLiteral("QZTrade_TopBtn_Set"));
    controller.stickButton()->click();
    EXPECT_FALSE(controller.isTop());
    EXPECT_FALSE(delegate.window->isPlacedOnTop());
    EXPECT_EQ(controller.stickButton()->property("imageName").toString(), QStringLiteral("QZTrade_TopBtn_Nor"));
    controller.stickButton()->click();
    EXPECT_TRUE(controller.isTop());
    EXPECT_TRUE(delegate.window->isPlacedOnTop());
    EXPECT_EQ(controller.stickButton()->property("imageName").toString(), QStringLiteral("QZTrade_TopBtn_Set"));
    // Only the two clicks appear here. The direct setPlacedOnTop above went past the delegate.
    EXPECT_EQ(delegate.calls, (QStringList{"top:NO", "top:YES"}));
    // Two changes of level must leave the window frameless.
    EXPECT_TRUE(delegate.window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(controller.barView()->height(), QZFastDealAccountInfoWC::kTitleStripHeight);
}

TEST_F(QZFastDealAccountInfoWCTest, TheLockGoesToTheDelegateOnlyWhileUnlocked)
{
    QZFastDealStripDelegate delegate;
    QZFastDealAccountInfoWC controller;
    controller.setDelegate(&delegate);
    controller.window();
    EXPECT_EQ(controller.lockButton()->property("imageName").toString(), QStringLiteral("QZCommon_locktrade_open"));
    controller.lockButton()->click();
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("lock")});
    // The image shows the lock at once, while the sign-in flag is still set.
    EXPECT_EQ(controller.lockButton()->property("imageName").toString(), QStringLiteral("QZCommon_locktrade"));
    // The strip itself neither posts nor changes the flag.
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    UserModel::currentUser()->setHasLoginStockAccount(false);
    controller.lockButton()->click();
    // Still the one call from the first click: without the flag the lock button tells the delegate
    // nothing.
    EXPECT_EQ(delegate.calls.size(), 1);
    // Every "lockAction" shows the flag's state.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    // The image was left locked by the first click; the notification makes the strip read the flag
    // again and show it open.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("lockAction"));
    EXPECT_EQ(controller.lockButton()->property("imageName").toString(), QStringLiteral("QZCommon_locktrade_open"));
}

} // namespace
