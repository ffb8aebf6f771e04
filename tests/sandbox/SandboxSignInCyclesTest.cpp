// Sign-ins that end leave nothing behind in the broker: after each session
// (sign-in, the three connections, subscriptions and requests, sign-out and
// hang-up) its sessions, connections, subscriptions, recorded requests,
// scheduled timers and child objects stand where they stood before.

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxMemberService.h"
#include "sandbox/SandboxMembers.h"
#include "tests/sandbox/SandboxTcpTestClient.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One reading of the broker's counts. The defaulted equality compares all five fields, so a single
// leftover object of one kind is enough to make two readings differ. Recorded requests are not a
// field here; the test holds them to a cap instead.
struct SandboxSignInState
{
    int sessions = 0;
    int connections = 0;
    int subscriptions = 0;
    int timers = 0;
    int children = 0;
    bool operator==(const SandboxSignInState &) const = default;
};

// gtest finds this printer by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failed comparison would show raw bytes instead of the counts.
void PrintTo(const SandboxSignInState &s, std::ostream *out)
{
    *out << "{sessions " << s.sessions << ", connections " << s.connections << ", subscriptions "
         << s.subscriptions << ", timers " << s.timers << ", children " << s.children << "}";
}

class SandboxSignInCyclesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        QString error;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error))
            << error.toStdString();
        members = SandboxMembers::of(&broker);
        ASSERT_NE(members, nullptr);
    }

    SandboxSignInState state()
    {
        // Closed connections go at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SandboxSignInState s;
        s.sessions = members->sessionCount();
        // Summed over the channels, so a leftover on whichever channel shows in the total.
        for (const SandboxChannel channel : kSandboxChannels) {
            s.connections += broker.connectionCount(channel);
            s.subscriptions += int(broker.subscriptions(channel).size());
        }
        s.timers = time.scheduler().pendingTimerCount();
        // findChildren searches recursively by default, so objects nested below the broker's
        // direct children count too.
        s.children = int(broker.findChildren<QObject *>().size());
        return s;
    }

    // One member's session from sign-in to sign-out, as the program runs it.
    void session()
    {
        // A failed ASSERT in here returns from session() only; the calling test goes on to its own
        // comparison.
        const QString sid = members->openSession(QStringLiteral("QZ80000001"));
        ASSERT_FALSE(sid.isEmpty());
        // Holds the clients until the end of the session, so that their connections are open side
        // by side. They are stored in the order of kSandboxChannels, which the uses of back() and
        // clients[1] below depend on.
        std::vector<std::unique_ptr<SandboxTcpTestClient>> clients;
        for (const SandboxChannel channel : kSandboxChannels) {
            auto client = std::make_unique<SandboxTcpTestClient>();
            client->sid = sid;
            ASSERT_TRUE(client->connectTo(broker.port(channel)));
            const PBResponse *init = client->answer(client->init());
            ASSERT_TRUE(init);
            ASSERT_EQ(init->responsecode(), 0);
            clients.push_back(std::move(client));
        }
        SandboxTcpTestClient &push = *clients.back();
        for (const char *topic : {"11", "14", "17"}) {
            const PBResponse *subscribed = push.answer(
                push.subscribe(9, QString::fromLatin1(topic),
                               sandboxTcpRelated({{"00700.HK", "10000"}, {"HSI.HK", "10001"}})));
            ASSERT_TRUE(subscribed);
            ASSERT_EQ(subscribed->responsecode(), 0);
        }
        HqHistoryQueryKlineRequest kline;
        kline.set_securitycode("00700.HK");
        kline.set_type("2");
        kline.set_limit("100");
        ASSERT_TRUE(clients[1]->answer(clients[1]->request(34, &kline)));
        // Moves virtual time on by three push intervals without a real wait; drain() then takes in
        // what was sent, before the pushes are checked.
        time.advance(3 * broker.pushInterval());
        ASSERT_TRUE(push.drain());
        EXPECT_FALSE(push.pushes().isEmpty());

        // Sign-out calls the service directly, with the sid in the cookie header, while the
        // connections are still open. The hang-up comes after it.
        SandboxHttpRequest logout;
        logout.method = SandboxHttpRequest::Method::Post;
        logout.path = QLatin1String(SandboxMemberService::kLogoutPath);
        logout.headers.insert("cookie",
                              QByteArray(SandboxMemberService::kSidCookie) + '=' + sid.toLatin1());
        SandboxMemberService::answer(members, logout, QString());
        EXPECT_FALSE(members->isSessionOpen(sid));
        for (auto &client : clients) {
            client->socket().disconnectFromHost();
            EXPECT_TRUE(client->waitForDisconnected());
        }
        // A client seeing its socket closed does not mean the broker has handled the close yet.
        // This runs the event loop until the broker's own count reaches zero, or the wait times
        // out and the expectation fails.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            int open = 0;
            for (const SandboxChannel channel : kSandboxChannels)
                open += broker.connectionCount(channel);
            return open == 0;
        }));
    }

    // Declared before the broker, so virtual time is in place when the broker is constructed and
    // outlives it on destruction.
    QZVirtualTimeScope time;
    SandboxBroker broker;
    SandboxMembers *members = nullptr;
};

TEST_F(SandboxSignInCyclesTest, EndedSessionsLeaveTheBrokerAsItWas)
{
    // Read after the broker has started, so whatever a running broker holds is part of the
    // baseline.
    const SandboxSignInState before = state();
    constexpr int kSessions = 10;
    for (int i = 0; i < kSessions; ++i) {
        SCOPED_TRACE(i);
        session();
        // Compared after each session rather than once at the end, so the test stops at the first
        // session that leaves something, and the trace gives its index.
        ASSERT_EQ(state(), before);
        for (const SandboxChannel channel : kSandboxChannels)
            ASSERT_LE(broker.requests(channel).size(), SandboxBroker::kKeptRequests);
    }
    // This count adds up over closed connections: ten sessions with one push connection each make
    // 10, which shows that the sessions really connected.
    EXPECT_EQ(broker.acceptedCount(SandboxChannel::QuotePush), kSessions);
}

} // namespace
