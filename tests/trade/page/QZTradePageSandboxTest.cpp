// The trading page's two platform exchanges against the sandbox: push 13
// (the trade-login verification way changed) and request 18 (the end of the
// trading session); the page's unlock against it.

#include "tests/trade/signin/QZTradeSandboxSession.h"
#include "tests/trade/page/QZDealNoticeCounter.h"

#include "sandbox/SandboxMemberNotices.h"
#include "trade/page/QZTradePageLogic.h"
#include "trade/page/QZTradeVC.h"
#include "platform/QZNotificationCenter.h"

namespace {

class QZTradePageSandbox : public QZTradeSandboxSession
{
protected:
    void TearDown() override
    {
        UserModel::currentUser()->setMemberId(m_savedMemberId);
        UserModel::currentUser()->setCanReadLv2(m_savedLv2);
        QZTradeSandboxSession::TearDown();
    }
    QString m_savedMemberId = UserModel::currentUser()->memberId();
    bool m_savedLv2 = UserModel::currentUser()->canReadLv2();
};

TEST_F(QZTradePageSandbox, Push13StoresTheWayOfTheSignedInMemberAndPostsDoubleFactors)
{
    ASSERT_TRUE(started);
    UserModel *user = UserModel::currentUser();
    user->setMemberId(QString::number(members->member(QLatin1String(kFull))->tid));
    user->setTradeVerifyType(QStringLiteral("0"));
    QZTradePageLogic page;
    int redraws = 0;
    page.reqForDoubleFactors([&] { ++redraws; });
    int doubleFactors = 0;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("DoubleFactors"), QVariant(),
        [&](const QZNotification &) { ++doubleFactors; });

    ASSERT_EQ(SandboxMemberNotices::sendAuthTypeChanged(sandbox.broker, QStringLiteral("1"),
                                                       QLatin1String(kFull)),
              1);
    ASSERT_TRUE(waitFor([&] { return redraws == 1; }));
    EXPECT_EQ(user->tradeVerifyType(), "1");
    EXPECT_EQ(doubleFactors, 1);

    // A push that names another member changes nothing here.
    user->setMemberId(QStringLiteral("424242"));
    SandboxMemberNotices::sendAuthTypeChanged(sandbox.broker, QStringLiteral("0"), QLatin1String(kFull));
    settle();
    EXPECT_EQ(user->tradeVerifyType(), "1");
    EXPECT_EQ(doubleFactors, 1);
    EXPECT_EQ(redraws, 1);
}

TEST_F(QZTradePageSandbox, Request18EndsTheTradingSession)
{
    ASSERT_TRUE(started);
    QZTradePageLogic page;
    page.reqForExitDeal(manager.get());
    ASSERT_TRUE(waitFor([&] { return page.exitDealAnswers() == 1; }));
    EXPECT_EQ(sent(18), 1);
    EXPECT_FALSE(login->isUnlocked(QLatin1String(kFull)));
}

TEST_F(QZTradePageSandbox, UnlockingWithoutLevel2AsksTheSwitchAndPostsNoDealNotice)
{
    ASSERT_TRUE(started);
    UserModel::currentUser()->setCanReadLv2(false);
    QZTradeVC page;
    page.setSockets(manager.get());
    QZDealNoticeCounter notices;
    PBResponse ok;
    page.loginPwdIsNotCorrect(ok, QString());
    ASSERT_TRUE(waitFor([&] { return sent(7) == 1; }));
    EXPECT_EQ(notices.deals(), 0);
}

} // namespace
