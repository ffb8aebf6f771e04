// A screen's typed request against the sandbox broker: the answer reaches the
// shown screen, and an answer arriving after the screen disappeared reaches
// nobody, not even the failure handler.

#include "uikit/ScreenLifetime.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr RequestMsgType kAsked = HqPublicQueryTradeDateRequestMsgType;
// A limit in real time for each wait on the broker. The waits end as soon as their condition
// holds, so it costs time only on failure.
constexpr int kWaitMs = 20000;

class ScreenLifetimeRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // A failure here ends SetUp() and skips the test body, but TearDown() still runs, which is
        // why that checks whether there is a manager.
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        QZSocketManager::Dependencies deps;
        deps.serverListSource = std::make_shared<qz::test::BrokerServerListSource>(
            [this] { return sandbox.broker.serverList(); });
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        // Registered before the connection is built, so the initialisation answer can't slip past.
        // An answer with code 0 sets the flag that the last wait below looks for.
        qz::Request::observeAnswers(&shell, qz::Request::Connection::Quote,
                                    SocketInitRequestMsgType, [this](const PBResponse &answer) {
                                        if (answer.responsecode() == 0)
                                            manager->setHqInited(true);
                                    });
        // The steps depend on each other: the server list must have arrived before there is a host
        // to connect to.
        manager->getServerIpList();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !manager->hqHostList().isEmpty(); }, kWaitMs));
        manager->buildSocketConnect();
        ASSERT_TRUE(QTest::qWaitFor([this] { return manager->hqInited(); }, kWaitMs));
    }
    void TearDown() override
    {
        // The manager goes before the broker stops, so the connections are ended from this side.
        if (manager)
            manager->cutOffSocket();
        manager.reset();
        sandbox.stop();
    }

    // Asks the trading days for the screen's current scope.
    void ask()
    {
        qz::Request::Options options;
        options.sockets = manager.get();
        options.onFailure = [this](const qz::RequestFailure &) { ++failures; };
        qz::Request::send<HqPublicQueryTradeDateResponse>(
            lifetime.owner(), qz::Request::Connection::Quote, kAsked, nullptr,
            [this](const HqPublicQueryTradeDateResponse &) { ++answers; }, options);
    }
    // Counts the requests as the broker saw them, whatever became of the screen that asked.
    int served() const { return int(sandbox.broker.requests(SandboxChannel::Quote, kAsked).size()); }

    // Declared first and so destroyed last: the virtual clock is in place for the whole life of
    // the manager and the screen.
    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    std::unique_ptr<QZSocketManager> manager;
    QObject shell;
    QWidget screen;
    // Comes after the screen it is bound to, so it is destroyed before it.
    qz::ScreenLifetime lifetime{&screen};
    int answers = 0;
    int failures = 0;
};

TEST_F(ScreenLifetimeRequestTest, AnswerReachesTheShownScreen)
{
    lifetime.appear();
    ask();
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers == 1; }, kWaitMs));
    EXPECT_EQ(failures, 0);
}

TEST_F(ScreenLifetimeRequestTest, AnswerAfterTheScreenDisappearedReachesNobody)
{
    lifetime.appear();
    // Turns null by itself when the scope is deleted, which is how the test sees that disappearing
    // ended it.
    QPointer<QObject> scope = lifetime.owner();
    ask();
    // Proves that the request is under way; otherwise the silence checked below would mean little.
    ASSERT_EQ(qz::Request::pendingCount(scope), 1);
    // Gone before the answer is read off the socket.
    lifetime.disappear();
    EXPECT_TRUE(scope.isNull());
    // The request still reaches the broker after the screen has gone. Waiting for that makes the
    // answer a real late one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return served() == 1; }, kWaitMs));
    // Real time for the answer to come back and be read.
    QTest::qWait(100);
    // Neither handler runs, and no time-out comes later either.
    time.advance(qz::Request::kDefaultTimeoutMs + 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(failures, 0);

    // The next appearance asks again on a fresh scope.
    lifetime.appear();
    // The late answer was never counted, so a total of one can come only from this request.
    ask();
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers == 1; }, kWaitMs));
}

} // namespace
