// Start-up end to end: the composition root against the sandbox broker on
// loopback brings the connections up, and the server clock's trading-day
// query and the daily reference-data queries reach the quote server.

#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxBroker.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"
#include "common/QZSkinThemeManager.h"
#include "shell/QZAppDelegate.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpServer.h"
#include "trade/signin/QZLoginWC.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kQZStartUpWaitMs = 20000;

class QZCompositionRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        broker.setPushInterval(0);
        // The root's server-list source finds the broker through the settings.
        ASSERT_TRUE(sandbox.pointClientSettingsHere());

        qz::CompositionRoot::installProviders();
        sockets = std::make_unique<QZSocketManager>();
        qz::CompositionRoot::Options options;
        options.sockets = sockets.get();
        options.diagnostics = false;
        root = std::make_unique<qz::CompositionRoot>(options);
    }
    void TearDown() override
    {
        root.reset();
        if (sockets)
            sockets->cutOffSocket();
        sockets.reset();
        // The shared services go back to the program's manager.
        QZClientConfig::shareClientConfig()->timestamper()->setSocketManager(nullptr);
        QZReferenceData::shared()->setSocketManager(nullptr);
        UserModel::currentUser()->setSocketManager(nullptr);
        sandbox.stop();
    }

    bool quoteServerSaw(qint32 requestMsgType)
    {
        return QTest::qWaitFor(
            [&] { return !broker.requests(SandboxChannel::Quote, requestMsgType).isEmpty(); },
            kQZStartUpWaitMs);
    }

    qz::test::SandboxBrokerFixture sandbox;
    SandboxBroker &broker = sandbox.broker;
    std::unique_ptr<QZSocketManager> sockets;
    std::unique_ptr<qz::CompositionRoot> root;
};

TEST_F(QZCompositionRootTest, StartUpBringsTheConnectionsUpAndAsksForTheDailyData)
{
    root->start();
    root->connectServers();
    ASSERT_TRUE(QTest::qWaitFor([this] { return sockets->hqInited(); }, kQZStartUpWaitMs));

    // The server clock's trading days, then the reference data, in the
    // order the quote connection's first initialisation asks for them.
    for (qint32 type : {10013, 10022, 126, 10043, 10042, 80})
        EXPECT_TRUE(quoteServerSaw(type)) << "request " << type;
    const QList<SandboxRequestRecord> blocks = broker.requests(SandboxChannel::Quote, 10022);
    ASSERT_FALSE(blocks.isEmpty());
    EXPECT_EQ(blocks.first().payloadType, "HqPublicQueryBlockInfoRequest");
    // Nothing of it goes to the platform server.
    EXPECT_TRUE(broker.requests(SandboxChannel::Platform, 10013).isEmpty());
}

TEST_F(QZCompositionRootTest, LaunchHandsOverToTheDelegateAtTheEventLoopsFirstTurn)
{
    root->launch();
    QZAppDelegate *delegate = root->appDelegate();
    ASSERT_NE(delegate, nullptr);
    ASSERT_NE(root->mainWindowCtr(), nullptr);
    EXPECT_EQ(delegate->mainWindowCtr(), root->mainWindowCtr());
    EXPECT_EQ(delegate->window(), root->mainWindowCtr()->window());
    EXPECT_EQ(delegate->socketManager(), sockets.get());
    delegate->setConfigHost(sandbox.baseUrl());
    // Nothing is asked before the loop turns.
    EXPECT_FALSE(delegate->isRequestingConfig());
    // The first windows have a skin to draw in.
    EXPECT_FALSE(QZSkinThemeManager::shareSkinManager()->colorFileDict().isEmpty());

    const QString path = QLatin1String(SandboxAppRoutes::kConfigPath);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->reqConfigSucess(); }, kQZStartUpWaitMs));
    EXPECT_EQ(broker.httpServer()->requestCount(path), 1);
    EXPECT_TRUE(delegate->loginWc()->isVisible());
    root->launch();
    EXPECT_EQ(root->appDelegate(), delegate);
}

TEST_F(QZCompositionRootTest, StartingTwiceInstallsOnce)
{
    root->start();
    root->start();
    QZMainWindowCtr *controller = root->mainWindowCtr();
    EXPECT_NE(controller, nullptr);
    root->start();
    EXPECT_EQ(root->mainWindowCtr(), controller);
}

} // namespace
