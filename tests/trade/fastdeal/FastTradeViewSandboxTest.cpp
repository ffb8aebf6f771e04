// The fast-trade view's Level-2 switch against the sandbox: an answer that
// arrives after the view was locked leaves trading locked.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "platform/QZNotificationCenter.h"
#include "sandbox/SandboxFaults.h"
#include "trade/fastdeal/FastTradeView.h"

namespace {

// Runs the fast-trade view against the sandbox broker, with the test's own clock deciding when
// held answers arrive. The fixture puts the shared current user into a state where the full view
// opens without the Level-2 right, and restores it afterwards. Tests unlock the trading session,
// tell the view through loginPwdIsNotCorrect, then wait for requests to go out or for the user's
// state to change. The lock image, the pane count and the user's login flag must agree at the end.
class FastTradeViewSandbox : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        UserModel *user = UserModel::currentUser();
        // The current user is shared beyond this test, so its values are kept for TearDown, which
        // reads them by position: status first, US status second.
        m_savedStatus = {user->status(), user->usStockStatus()};
        m_savedLv2 = user->canReadLv2();
        user->setStatus(QStringLiteral("6"));
        user->setUsStockStatus(QStringLiteral("2"));
        // The right has to start out false: the tests take its turning true as the sign that the
        // Level-2 answer has arrived.
        user->setCanReadLv2(false);
    }
    void TearDown() override
    {
        UserModel *user = UserModel::currentUser();
        user->setStatus(m_savedStatus.value(0));
        user->setUsStockStatus(m_savedStatus.value(1));
        user->setCanReadLv2(m_savedLv2);
        // The view works on the manager's connections, so it goes before the base class tears the
        // session down.
        m_view.reset();
        QZTradeSandboxSession::TearDown();
    }
    // A view of 00700 on the test's connections, placed in a shown container.
    FastTradeView &placeTencent()
    {
        m_container.resize(900, 360);
        m_container.show();
        m_view = std::make_unique<FastTradeView>(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                                                 &m_container, manager.get());
        m_view->setGeometry(m_container.rect());
        m_view->show();
        return *m_view;
    }
    QStringList m_savedStatus;
    bool m_savedLv2 = false;
    QWidget m_container;
    // Declared after m_container, its Qt parent, so that it is destroyed first. The other way
    // round, the container would delete the view as its child and the pointer would delete it
    // again.
    std::unique_ptr<FastTradeView> m_view;
};

TEST_F(FastTradeViewSandbox, ALateLevel2AnswerAfterALockLeavesTradingLocked)
{
    ASSERT_TRUE(started);
    SandboxFaults faults;
    // Request 7 is the Level-2 switch. Holding its answer for 2000 ms leaves room for a lock in
    // between, and the fault is set before the request can go out.
    faults.heldRequest = 7;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);

    FastTradeView &view = placeTencent();
    ASSERT_EQ(view.paneCount(), 1);

    unlockTrading(QLatin1String(kFull));
    PBResponse ok;
    // Despite its name, this call with a default response takes the view through a successful
    // unlock.
    view.loginPwdIsNotCorrect(ok, QString());
    // The lock may come only once the request is on its way; otherwise the answer would not be a
    // late one.
    ASSERT_TRUE(waitFor([&] { return sent(7) == 1; }));
    EXPECT_EQ(view.lockImageName(), FastTradeView::kUnlockedImage);

    // The verification way changes before the switch is answered.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("DoubleFactors"));
    ASSERT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    ASSERT_EQ(view.paneCount(), 1);

    time.advance(2000);
    // The right turning true proves the late answer was handled. Without this wait the checks
    // below could pass before it arrived.
    ASSERT_TRUE(waitFor([] { return UserModel::currentUser()->canReadLv2(); }));
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(view.lockImageName(), FastTradeView::kLockedImage);
    EXPECT_EQ(view.paneCount(), 1);
}

TEST_F(FastTradeViewSandbox, ALevel2AnswerWhileUnlockedShowsTheOpenLock)
{
    ASSERT_TRUE(started);
    FastTradeView &view = placeTencent();
    unlockTrading(QLatin1String(kFull));
    PBResponse ok;
    view.loginPwdIsNotCorrect(ok, QString());
    // No fault is set here, so the same answer arrives while trading is still unlocked and the
    // open lock must stay.
    ASSERT_TRUE(waitFor([] { return UserModel::currentUser()->canReadLv2(); }));
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(view.lockImageName(), FastTradeView::kUnlockedImage);
}

TEST_F(FastTradeViewSandbox, TheExitRequestEndsTheTradingSession)
{
    ASSERT_TRUE(started);
    FastTradeView &view = placeTencent();
    unlockTrading(QLatin1String(kFull));
    view.reqForExitDeal();
    // The first wait proves that request 18 was sent exactly once, the second that the session
    // really ended.
    ASSERT_TRUE(waitFor([&] { return sent(18) == 1; }));
    EXPECT_TRUE(waitFor([&] { return !login->isUnlocked(QLatin1String(kFull)); }));
}

} // namespace
