// The platform server's risk-disclosure states (requests 129, 128, 133, 134)
// over a bare TCP client.

#include "tests/sandbox/SandboxTcpTestClient.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRiskDisclosure.h"

#include "TradingMessages.pb.h"

#include <gtest/gtest.h>

namespace {

using Kind = SandboxRiskDisclosure::Kind;

// Gives each test a fresh broker and a connected client already signed in as QZ80000001, who has
// signed neither disclosure. The helpers turn answers into short strings, so that a state, a
// refusal code and a missing answer can all be compared in the same way.
class SandboxRiskDisclosureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
        broker.setPushInterval(0);
        members = SandboxMembers::of(&broker);
        disclosure = SandboxRiskDisclosure::of(&broker);
        ASSERT_NE(disclosure, nullptr);
        ASSERT_TRUE(client.connectTo(broker.platformPort()));
        // The connection must be initialised before any request. The pointer is null when no
        // answer came, so it is tested before the code is read.
        const PBResponse *inited = client.answer(client.init());
        ASSERT_TRUE(inited && inited->responsecode() == 0);
        becomeMember("QZ80000001");
    }

    // The test client's session ("sid-1") belongs to this member from now.
    void becomeMember(const char *qzNo)
    {
        // The old session is closed first, so that "sid-1" is free to be opened for the new
        // member. The client keeps its connection and session id, which lets one test act for
        // several members in turn.
        members->closeSession(QStringLiteral("sid-1"));
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(members->openSession(QLatin1String(qzNo), QStringLiteral("sid-1")));
    }

    // The answer, or a response with code -1 when none came.
    PBResponse ask(qint32 number, const google::protobuf::Message *payload = nullptr)
    {
        const PBResponse *answer = client.answer(client.request(number, payload));
        // With -1 in place of a null pointer, the text helpers report "code -1" and need no null
        // check of their own.
        if (!answer) {
            PBResponse none;
            none.set_responsecode(-1);
            return none;
        }
        return *answer;
    }
    // "1"/"0" for 129, "YES"/"NO" for the bool answers, "code N" otherwise.
    std::string condOrderState()
    {
        const PBResponse answer = ask(SandboxRiskDisclosure::kCondOrderStateRequest);
        CommonStringResponse state;
        // A successful answer whose payload is of another type ends up here too and reads "code
        // 0", which matches no expected state.
        if (answer.responsecode() != 0 || !answer.payload().UnpackTo(&state))
            return "code " + std::to_string(answer.responsecode());
        EXPECT_EQ(answer.responsemsgtype(), SandboxRiskDisclosure::kStringResponse);
        return state.data();
    }
    // Shared by the grey market state and both signing requests, as all three answer with a bool.
    // "NO" thus means a successful answer carrying false, while a refusal reads "code N".
    static std::string boolText(const PBResponse &answer)
    {
        CommonBoolResponse value;
        if (answer.responsecode() != 0 || !answer.payload().UnpackTo(&value))
            return "code " + std::to_string(answer.responsecode());
        EXPECT_EQ(answer.responsemsgtype(), SandboxRiskDisclosure::kBoolResponse);
        return value.success() ? "YES" : "NO";
    }
    std::string greyMarketState(const char *type = "1")
    {
        MemberRiskDisclosureStatusGetRequest asked;
        asked.set_type(type);
        return boolText(ask(SandboxRiskDisclosure::kGreyMarketStateRequest, &asked));
    }
    std::string signCondOrder() { return boolText(ask(SandboxRiskDisclosure::kCondOrderSignRequest)); }
    std::string signGreyMarket(const char *type = "1")
    {
        MemberRiskDisclosureStatusSetRequest asked;
        asked.set_type(type);
        return boolText(ask(SandboxRiskDisclosure::kGreyMarketSignRequest, &asked));
    }

    // Declared before the client, so it is destroyed after it. The two pointers below are obtained
    // from this broker and are not deleted here.
    SandboxBroker broker;
    SandboxMembers *members = nullptr;
    SandboxRiskDisclosure *disclosure = nullptr;
    SandboxTcpTestClient client;
};

// The four members cover each combination of the two states, so a mix-up of the two, or one value
// shared by all members, would show.
TEST_F(SandboxRiskDisclosureTest, EachMemberStartsWithItsOwnTwoStates)
{
    const struct
    {
        const char *qzNo;
        const char *condOrder;
        const char *greyMarket;
    } cases[] = {
        {"QZ80000001", "0", "NO"},  // signed neither
        {"QZ80000002", "1", "YES"},
        {"QZ80000004", "1", "NO"},
        {"QZ80000005", "0", "YES"},
    };
    for (const auto &c : cases) {
        becomeMember(c.qzNo);
        EXPECT_EQ(condOrderState(), c.condOrder) << c.qzNo;
        EXPECT_EQ(greyMarketState(), c.greyMarket) << c.qzNo;
    }
}

TEST_F(SandboxRiskDisclosureTest, SigningOneDisclosureChangesOnlyItAndOnlyForThatMember)
{
    EXPECT_EQ(signCondOrder(), "YES");
    EXPECT_EQ(condOrderState(), "1");
    EXPECT_EQ(greyMarketState(), "NO");
    // Asks the server's object directly, to confirm that the state is stored under the member and
    // not just echoed to the client.
    EXPECT_TRUE(disclosure->isSigned(QStringLiteral("QZ80000001"), Kind::CondOrder));

    EXPECT_EQ(signGreyMarket(), "YES");
    EXPECT_EQ(greyMarketState(), "YES");
    // Signing again is harmless.
    EXPECT_EQ(signGreyMarket(), "YES");

    // This member starts with the conditional order disclosure unsigned, so a signature leaking
    // over from QZ80000001 would show as "1".
    becomeMember("QZ80000005");
    EXPECT_EQ(condOrderState(), "0");
}

TEST_F(SandboxRiskDisclosureTest, OtherTypesAndMissingPayloadsAreRefused)
{
    // Only type "1" is used with success in these tests. Another type, an empty type and no
    // payload at all are each refused with the same code, and the check at the end shows that the
    // refused signings stored nothing.
    EXPECT_EQ(greyMarketState("2"), "code 10400");
    EXPECT_EQ(signGreyMarket(""), "code 10400");
    EXPECT_EQ(boolText(ask(SandboxRiskDisclosure::kGreyMarketSignRequest)), "code 10400");
    EXPECT_FALSE(disclosure->isSigned(QStringLiteral("QZ80000001"), Kind::GreyMarket));
}

TEST_F(SandboxRiskDisclosureTest, RefusedSigningAnswersNoAndKeepsTheState)
{
    disclosure->setRefusesSigning(true);
    // A refused signing is still a successful answer: response code 0 with false inside, hence
    // "NO" and not "code N".
    EXPECT_EQ(signCondOrder(), "NO");
    EXPECT_EQ(signGreyMarket(), "NO");
    EXPECT_EQ(condOrderState(), "0");
    EXPECT_EQ(greyMarketState(), "NO");
}

TEST_F(SandboxRiskDisclosureTest, UnknownSessionsAreRefused)
{
    // Only the session is closed; the TCP connection stays up, so all four requests still get an
    // answer, and that answer is 10006.
    members->closeSession(QStringLiteral("sid-1"));
    EXPECT_EQ(condOrderState(), "code 10006");
    EXPECT_EQ(signCondOrder(), "code 10006");
    EXPECT_EQ(greyMarketState(), "code 10006");
    EXPECT_EQ(signGreyMarket(), "code 10006");
}

} // namespace
