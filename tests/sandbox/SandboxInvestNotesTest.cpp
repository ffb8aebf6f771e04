// The platform server's investment notes (requests 121, 137, 122) over a
// bare TCP client.

#include "tests/sandbox/SandboxTcpTestClient.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxInvestNotes.h"
#include "sandbox/SandboxMembers.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"

#include <gtest/gtest.h>

namespace {

class SandboxInvestNotesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
        broker.setPushInterval(0);
        ASSERT_NE(SandboxInvestNotes::of(&broker), nullptr);
        ASSERT_TRUE(client.connectTo(broker.platformPort()));
        const PBResponse *inited = client.answer(client.init());
        ASSERT_TRUE(inited && inited->responsecode() == 0);
    }
    void becomeMember(const char *qzNo)
    {
        SandboxMembers *members = SandboxMembers::of(&broker);
        members->closeSession(QStringLiteral("sid-1"));
        ASSERT_TRUE(members->openSession(QLatin1String(qzNo), QStringLiteral("sid-1")));
    }
    PBResponse ask(qint32 number, const google::protobuf::Message &payload)
    {
        const PBResponse *answer = client.answer(client.request(number, &payload));
        if (!answer) {
            PBResponse none;
            none.set_responsecode(-1);
            return none;
        }
        return *answer;
    }
    // The texts of a page, or the code when refused.
    QStringList page(int offset, int limit, int type = 2, qint32 *code = nullptr)
    {
        MemberCustomizedAttributeBatchGetRequest asked;
        asked.set_attributetype(type);
        asked.set_offset(std::to_string(offset));
        asked.set_limit(std::to_string(limit));
        const PBResponse answer = ask(SandboxInvestNotes::kListRequest, asked);
        if (code)
            *code = answer.responsecode();
        MemberCustomizedAttributeListResponse list;
        QStringList out;
        if (answer.responsecode() == 0 && answer.payload().UnpackTo(&list))
            for (const std::string &value : list.data())
                out.append(QString::fromStdString(value));
        return out;
    }
    bool change(qint32 number, const char *key, const char *value = "{}")
    {
        PBResponse answer;
        if (number == SandboxInvestNotes::kSetRequest) {
            MemberCustomizedAttributeSetRequest asked;
            asked.set_attributetype(2);
            asked.set_attributekey(key);
            asked.set_attributevalue(value);
            answer = ask(number, asked);
        } else {
            MemberCustomizedAttributeDelRequest asked;
            asked.set_attributetype(2);
            asked.set_attributekey(key);
            answer = ask(number, asked);
        }
        CommonBoolResponse result;
        return answer.responsecode() == 0 && answer.payload().UnpackTo(&result) && result.success();
    }

    SandboxBroker broker;
    SandboxTcpTestClient client;
};

TEST_F(SandboxInvestNotesTest, PagesFollowInsertionOrderAndStopAtTheEnd)
{
    becomeMember("QZ80000002");
    EXPECT_EQ(page(0, 100).size(), 100);
    EXPECT_EQ(page(200, 100).size(), 50);
    EXPECT_TRUE(page(250, 100).isEmpty());
    EXPECT_TRUE(page(0, 1).at(0).contains(QStringLiteral("第1篇笔记")));
}

TEST_F(SandboxInvestNotesTest, SetsReplaceByKeyAndDeletesRemove)
{
    becomeMember("QZ80000003");
    EXPECT_TRUE(page(0, 100).isEmpty());
    EXPECT_TRUE(change(SandboxInvestNotes::kSetRequest, "K1", "{\"a\":1}"));
    EXPECT_TRUE(change(SandboxInvestNotes::kSetRequest, "K2", "{\"b\":2}"));
    EXPECT_TRUE(change(SandboxInvestNotes::kSetRequest, "K1", "{\"a\":3}"));
    EXPECT_EQ(page(0, 100), QStringList({"{\"a\":3}", "{\"b\":2}"}));
    EXPECT_TRUE(change(SandboxInvestNotes::kDeleteRequest, "K1"));
    EXPECT_EQ(page(0, 100), QStringList({"{\"b\":2}"}));
    SandboxInvestNotes::of(&broker)->setRefusesChanges(true);
    EXPECT_FALSE(change(SandboxInvestNotes::kDeleteRequest, "K2"));
    EXPECT_EQ(page(0, 100).size(), 1);
}

TEST_F(SandboxInvestNotesTest, OtherTypesAndUnknownSessionsAreRefused)
{
    qint32 code = 0;
    page(0, 100, 2, &code);
    EXPECT_EQ(code, SandboxBroker::kCodeSessionExpired);
    becomeMember("QZ80000001");
    page(0, 100, 1, &code);
    EXPECT_EQ(code, SandboxBroker::kCodeBadParameters);
    page(0, 100, 2, &code);
    EXPECT_EQ(code, 0);
}

} // namespace
