// The status bar against the sandbox broker on loopback: the tick's two
// requests and what their answers put on the bar.

#include "shell/QZStatusBarView.h"

#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

namespace {

bool statusBarWaitFor(const std::function<bool()> &pred)
{
    QElapsedTimer total;
    total.start();
    while (!pred()) {
        if (total.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
    return true;
}

class QZStatusBarSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        QZSocketManager::Dependencies deps;
        deps.serverListSource = std::make_shared<qz::test::BrokerServerListSource>(
            [this] { return sandbox.broker.serverList(); });
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        qz::Request::observeAnswers(&shell, qz::Request::Connection::Quote, SocketInitRequestMsgType,
                                    [this](const PBResponse &answer) {
                                        if (answer.responsecode() == 0)
                                            manager->setInited(qz::Request::Connection::Quote, true);
                                    });
        manager->getServerIpList();
        ASSERT_TRUE(statusBarWaitFor([&] { return !manager->hqHostList().isEmpty(); }));
        manager->buildSocketConnect();
        ASSERT_TRUE(statusBarWaitFor([&] { return manager->hqInited(); }));
    }
    void TearDown() override
    {
        bar.reset();
        if (manager)
            manager->cutOffSocket();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        manager.reset();
        sandbox.stop();
    }

    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    std::unique_ptr<QZSocketManager> manager;
    QObject shell;
    std::unique_ptr<QZStatusBarView> bar;
    bool signedIn = false;
};

TEST_F(QZStatusBarSandboxTest, TheTickShowsTheIndexesAndTradeStatus)
{
    // Hong Kong's lunch break; Shanghai is at lunch too, New York closed.
    SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(
        QDateTime(QDate(2024, 1, 2), QTime(12, 15), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    qz::StatusBarEnvironment env;
    env.hasLogin = [this] { return signedIn; };
    env.supportAStock = [] { return true; };
    env.beijingTimestamp = [] { return QString(); };
    env.usTimestamp = [] { return QString(); };
    env.popUpMenu = [](QMenu *, const QPoint &) {};
    bar = std::make_unique<QZStatusBarView>(manager.get(), nullptr, env);
    bar->refreshHQData();
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, SandboxMarketStatus::kIndexRequest).size(), 0);

    signedIn = true;
    bar->refreshHQData();
    auto *label1 = bar->findChild<QLabel *>(QStringLiteral("label1"));
    auto *hk = bar->findChild<QLabel *>(QStringLiteral("HKlabel"));
    ASSERT_TRUE(statusBarWaitFor([&] { return hk->text() != QStringLiteral("----"); }));
    ASSERT_TRUE(statusBarWaitFor([&] { return label1->text() != QStringLiteral("------"); }));
    EXPECT_EQ(label1->text(), QStringLiteral("恒生指数"));
    EXPECT_EQ(bar->findChild<QLabel *>(QStringLiteral("label3"))->text(), QStringLiteral("期指"));
    EXPECT_FALSE(bar->findChild<QLabel *>(QStringLiteral("label4"))->isHidden());
    EXPECT_EQ(hk->text(), QStringLiteral("午间休市"));
    EXPECT_EQ(bar->findChild<QLabel *>(QStringLiteral("USLabel"))->text(), QStringLiteral("已收盘"));

    // The next tick moves the rotation on to the A-shares.
    bar->refreshHQData();
    ASSERT_TRUE(statusBarWaitFor([&] { return label1->text() == QStringLiteral("上证指数"); }));
    EXPECT_TRUE(bar->findChild<QLabel *>(QStringLiteral("label4"))->isHidden());
}

} // namespace
