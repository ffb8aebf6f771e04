#pragma once

#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "sandbox/SandboxMemberPrefs.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSmsCodes.h"
#include "sandbox/SandboxTradeLogin.h"
#include "session/member/QZMemberProviders.h"
#include "session/member/UserModel.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "sandbox/SandboxRequestRecord.h"

#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

// The sandbox broker, a socket manager of the test's own with its platform
// connection initialised, virtual time, and the signed-in member of a demo
// session (put back after the test).
class QZTradeSandboxSession : public ::testing::Test
{
protected:
    static constexpr const char *kFull = "QZ80000001";     // way "0", any device
    static constexpr const char *kHongKong = "QZ80000002"; // way "1"
    static constexpr const char *kInitial = "QZ80000004";  // initial trade password
    static constexpr const char *kAged = "QZ80000005";     // password older than 90 days
    static constexpr const char *kDeviceId = "test-pc-1";

    void SetUp() override
    {
        // The session is the signed-in member's, whatever an earlier test
        // installed in its place.
        qz::MemberProviders::install();
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        members = SandboxMembers::of(&sandbox.broker);
        login = SandboxTradeLogin::of(&sandbox.broker);
        prefs = SandboxMemberPrefs::of(&sandbox.broker);
        codes = SandboxSmsCodes::of(members);
        UserModel *user = UserModel::currentUser();
        saved = {user->sid(), user->stockAccount(), user->tradeVerifyType(), user->phoneNum(),
                 user->countryCode()};
        savedLocked = user->hasLoginStockAccount();
        signIn(QLatin1String(kFull));

        QZSocketManager::Dependencies deps;
        deps.serverListSource = std::make_shared<qz::test::BrokerServerListSource>(
            [this] { return sandbox.broker.serverList(); });
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        qz::Request::observeAnswers(&initOwner, qz::Request::Connection::Platform,
                                    SocketInitRequestMsgType, [this](const PBResponse &answer) {
                                        if (answer.responsecode() == 0)
                                            manager->setInited(qz::Request::Connection::Platform,
                                                               true);
                                    });
        manager->getServerIpList();
        ASSERT_TRUE(waitFor([this] { return !manager->ptHostList().isEmpty(); }));
        manager->buildSocketConnect();
        ASSERT_TRUE(waitFor([this] { return manager->ptInited(); }));
        started = true;
    }

    void TearDown() override
    {
        if (manager) {
            manager->cutOffSocket();
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            manager.reset();
        }
        if (saved.size() == 5) {
            UserModel *user = UserModel::currentUser();
            user->setSid(saved.at(0));
            user->setStockAccount(saved.at(1));
            user->setTradeVerifyType(saved.at(2));
            user->setPhoneNum(saved.at(3));
            user->setCountryCode(saved.at(4));
            user->setHasLoginStockAccount(savedLocked);
        }
    }

    // The quote connection answered its initialisation too (SetUp only marks
    // the platform one).
    void initQuoteConnection()
    {
        ASSERT_TRUE(waitFor([this] {
            return sandbox.broker.initialisedConnectionCount(SandboxChannel::Quote) > 0;
        }));
        manager->setInited(qz::Request::Connection::Quote, true);
    }

    // The member of a fresh demo session becomes the signed-in one.
    void signIn(const QString &qzNo)
    {
        const std::optional<SandboxMember> member = members->member(qzNo);
        ASSERT_TRUE(member.has_value());
        UserModel *user = UserModel::currentUser();
        user->setSid(members->openSession(qzNo));
        user->setStockAccount(member->stockAccount);
        user->setPhoneNum(member->mobile);
        // As the sign-in answer hands it.
        user->setCountryCode(
            member->memberObject().value(QStringLiteral("countryCode")).toString());
        user->setTradeVerifyType(QString());
        user->setHasLoginStockAccount(false);
    }

    // The member's trade session unlocked, on the server and in the client.
    void unlockTrading(const QString &qzNo)
    {
        login->unlock(qzNo);
        UserModel::currentUser()->setHasLoginStockAccount(true);
    }

    // The trading server stops: its connection closes and its port refuses.
    void takeTradingServerDown()
    {
        sandbox.broker.closeListener(SandboxChannel::Platform);
        ASSERT_TRUE(waitFor([this] { return !manager->ptInited(); }));
    }
    // Its port again, and the connection initialised once more.
    void bringTradingServerBack()
    {
        ASSERT_TRUE(sandbox.broker.reopenListener(SandboxChannel::Platform));
        ASSERT_TRUE(waitFor([this] {
            time.advance(QZSocketManager::kTimerIntervalMs);
            return manager->ptInited();
        }));
    }

    static bool waitFor(const std::function<bool()> &pred)
    {
        return qz::test::SandboxQuoteSession::waitFor(pred);
    }
    // Lets the event loop run a little: for asserting that nothing was sent.
    static void settle()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    int sent(qint32 number) const
    {
        return int(sandbox.broker.requests(SandboxChannel::Platform, number).size());
    }
    // The payload of the latest request of that number.
    template <class Message>
    Message last(qint32 number) const
    {
        Message message;
        const QList<SandboxRequestRecord> records =
            sandbox.broker.requests(SandboxChannel::Platform, number);
        if (!records.isEmpty() && records.last().envelope)
            (void)records.last().envelope->payload().UnpackTo(&message);
        return message;
    }

    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    SandboxMembers *members = nullptr;
    SandboxTradeLogin *login = nullptr;
    SandboxMemberPrefs *prefs = nullptr;
    SandboxSmsCodes *codes = nullptr;
    QObject initOwner;
    std::unique_ptr<QZSocketManager> manager;
    QStringList saved;
    bool savedLocked = false;
    bool started = false;
};
