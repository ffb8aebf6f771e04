// The status bar against the sandbox broker on loopback: the tick's two
// requests and what their answers put on the bar.

#include "shell/QZStatusBarView.h"

#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

bool statusBarWaitFor(const std::function<bool()> &pred)
{
    return qz::test::SandboxQuoteSession::waitFor(pred);
}

// The broker is declared before the session that is built on it, and the bar comes after both. The
// manager is only borrowed from the session and must not be used once that has disconnected.
class QZStatusBarSandboxTest : public ::testing::Test
{
protected:
    // Each step relies on the one before: the session can connect only to a running broker, and
    // the manager is fetched from a connected session.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        manager = quotes.manager();
    }
    void TearDown() override
    {
        // Torn down from the user inwards: the bar goes first because it works with the session's
        // manager, then the session, and the broker last.
        bar.reset();
        quotes.disconnect();
        sandbox.stop();
    }

    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    QZSocketManager *manager = nullptr;
    std::unique_ptr<QZStatusBarView> bar;
    bool signedIn = false;
};

TEST_F(QZStatusBarSandboxTest, TheTickShowsTheIndexesAndTradeStatus)
{
    // Hong Kong's lunch break; Shanghai is at lunch too, New York closed.
    SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(
        QDateTime(QDate(2024, 1, 2), QTime(12, 15), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    qz::StatusBarEnvironment env;
    // The sign-in state is read at each call, so the test can sign in later without building a new
    // bar.
    env.hasLogin = [this] { return signedIn; };
    env.supportAStock = [] { return true; };
    env.beijingTimestamp = [] { return QString(); };
    env.usTimestamp = [] { return QString(); };
    env.popUpMenu = [](QMenu *, const QPoint &) {};
    bar = std::make_unique<QZStatusBarView>(manager, nullptr, env);
    // Signed out, a tick must send nothing; the broker's own record of requests confirms it.
    bar->refreshHQData();
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, SandboxMarketStatus::kIndexRequest).size(), 0);

    signedIn = true;
    bar->refreshHQData();
    auto *label1 = bar->findChild<QLabel *>(QStringLiteral("label1"));
    auto *hk = bar->findChild<QLabel *>(QStringLiteral("HKlabel"));
    // The two requests are answered separately and in no promised order, so the trade status and
    // the index names are each awaited before anything is compared.
    ASSERT_TRUE(statusBarWaitFor([&] { return hk->text() != QStringLiteral("----"); }));
    ASSERT_TRUE(statusBarWaitFor([&] { return label1->text() != QStringLiteral("------"); }));
    EXPECT_EQ(label1->text(), QStringLiteral("恒生指数"));
    EXPECT_EQ(bar->findChild<QLabel *>(QStringLiteral("label3"))->text(), QStringLiteral("期指"));
    // The third slot holds the index future, and only with it does the premium label appear.
    EXPECT_FALSE(bar->findChild<QLabel *>(QStringLiteral("label4"))->isHidden());
    EXPECT_EQ(hk->text(), QStringLiteral("午间休市"));
    // 12:15 in Hong Kong on 2 January is 23:15 in New York on the evening before, long after the
    // close.
    EXPECT_EQ(bar->findChild<QLabel *>(QStringLiteral("USLabel"))->text(), QStringLiteral("已收盘"));

    // The next tick moves the rotation on to the A-shares.
    bar->refreshHQData();
    // The wait is for the new name itself: the label already holds Hong Kong's text, so waiting
    // for any text would return at once.
    ASSERT_TRUE(statusBarWaitFor([&] { return label1->text() == QStringLiteral("上证指数"); }));
    EXPECT_TRUE(bar->findChild<QLabel *>(QStringLiteral("label4"))->isHidden());
}

// At sign-in the bar ticks before the quote connection's initialisation
// answer: its two requests wait for it and go once, none dropped.
TEST_F(QZStatusBarSandboxTest, ATickBeforeTheConnectionIsReadySendsOnceWhenItIs)
{
    SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(
        QDateTime(QDate(2024, 1, 2), QTime(12, 15), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    qz::StatusBarEnvironment env;
    env.hasLogin = [] { return true; };
    env.supportAStock = [] { return true; };
    env.beijingTimestamp = [] { return QString(); };
    env.usTimestamp = [] { return QString(); };
    env.popUpMenu = [](QMenu *, const QPoint &) {};
    // Marked not ready before the bar exists, so that its first tick is sure to meet a connection
    // that cannot send yet.
    manager->setInited(qz::Request::Connection::Quote, false);
    bar = std::make_unique<QZStatusBarView>(manager, nullptr, env);
    bar->refreshHQData();
    // Counts what has reached the broker for one request number, so it shows what was sent rather
    // than what was queued.
    const auto sent = [this](qint32 number) {
        return sandbox.broker.requests(SandboxChannel::Quote, number).size();
    };
    // There is no event to wait for when nothing should happen, so a few turns of the event loop
    // give a premature request its chance to go out.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(sent(SandboxMarketStatus::kIndexRequest), 0);
    // The requests are counted per owner, here the bar: one for the indexes and one for the trade
    // status.
    EXPECT_EQ(qz::Request::pendingCount(bar.get()), 2) << "waiting, not dropped";

    // Turning the flag on is all it takes to release them; the bar is not ticked a second time.
    manager->setInited(qz::Request::Connection::Quote, true);
    auto *hk = bar->findChild<QLabel *>(QStringLiteral("HKlabel"));
    auto *label1 = bar->findChild<QLabel *>(QStringLiteral("label1"));
    ASSERT_TRUE(statusBarWaitFor([&] { return hk->text() == QStringLiteral("午间休市"); }));
    ASSERT_TRUE(statusBarWaitFor([&] { return label1->text() == QStringLiteral("恒生指数"); }));
    // Exactly one of each: a higher count would mean that the release had repeated a request.
    EXPECT_EQ(sent(SandboxMarketStatus::kIndexRequest), 1);
    EXPECT_EQ(sent(SandboxMarketStatus::kTradeStatusRequest), 1);
    EXPECT_EQ(qz::Request::pendingCount(bar.get()), 0);
}

} // namespace
