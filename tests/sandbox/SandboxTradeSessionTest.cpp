// The push that tells a member's connections its trade-login verification
// way changed (push 13).

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxTradeLogin.h"
#include "tests/sandbox/SandboxTcpTestClient.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

namespace {

// The member that the connected client belongs to.
const QString kSessionMember = QStringLiteral("QZ80000001");
const QString kSessionOther = QStringLiteral("QZ80000002");

// Starts a broker without its HTTP side for each test and fetches the member and login services
// from it. No session is opened here; the test opens the one it needs.
class SandboxTradeSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
        broker.setPushInterval(0);
        members = SandboxMembers::of(&broker);
        login = SandboxTradeLogin::of(&broker);
        ASSERT_TRUE(members && login);
    }

    SandboxBroker broker;
    SandboxMembers *members = nullptr;
    SandboxTradeLogin *login = nullptr;
};

} // namespace

TEST_F(SandboxTradeSessionTest, Push13ReachesTheMembersOwnConnectionsNamingIt)
{
    // The session id is fixed because the test client sends "sid-1" with its requests.
    ASSERT_TRUE(members->openSession(kSessionMember, QStringLiteral("sid-1")));
    SandboxTcpTestClient client;
    ASSERT_TRUE(client.connectTo(broker.port(SandboxChannel::Platform)));
    ASSERT_NE(client.answer(client.init()), nullptr);

    // This member has no connection, so the push reaches nobody and the count is 0; the next call
    // reaches one.
    EXPECT_EQ(SandboxMemberNotices::sendAuthTypeChanged(broker, "0", kSessionOther), 0);
    EXPECT_EQ(SandboxMemberNotices::sendAuthTypeChanged(broker, "0", kSessionMember), 1);
    // Delivery needs the event loop, which qWaitFor keeps running until the push arrives or the
    // time is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.pushes(13).isEmpty(); }, kSandboxTcpWaitMs));
    TradeLoginAuthTypeChangedNotify push;
    ASSERT_TRUE(client.pushes(13).first()->payload().UnpackTo(&push));
    EXPECT_EQ(push.authtype(), "0");
    // The member is named by its tid.
    EXPECT_EQ(push.memberid(), members->member(kSessionMember)->tid);

    // The control route sends it as kind "authtype".
    SandboxHttpRequest control;
    control.method = SandboxHttpRequest::Method::Post;
    control.remoteAddress = QHostAddress::LocalHost;
    control.fields.insert("kind", "authtype");
    control.fields.insert("authType", "1");
    const SandboxHttpAnswer answer = SandboxMemberNotices::control(broker, control);
    EXPECT_TRUE(answer.body.contains("\"sent\":1")) << answer.body.toStdString();
    // The first push still counts, so the one sent by the control route makes two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.pushes(13).size() == 2; }, kSandboxTcpWaitMs));
}
