// The platform server's investment notes (requests 121, 137, 122) over a
// bare TCP client.

#include "tests/sandbox/SandboxTcpTestClient.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxInvestNotes.h"
#include "sandbox/SandboxMembers.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"

#include <QRandomGenerator>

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

// A note whose length would take the member's notes past one list answer is
// refused with a message for the client's alert, and the list stays loadable
// (two notes of 400,000 characters were both saved, and the list was never
// answered again). The values are hex of random bytes, as the client stores
// a note's text, so the answer's deflate does not shrink them away.
TEST_F(SandboxInvestNotesTest, ANoteTooLongForTheListIsRefusedAndTheListStaysLoadable)
{
    becomeMember("QZ80000001");
    const QStringList before = page(0, 100);
    ASSERT_EQ(before.size(), 3);
    QRandomGenerator draw(7);
    const auto bulky = [&draw](qsizetype bytes) {
        QByteArray raw(bytes, Qt::Uninitialized);
        for (char &c : raw)
            c = char(draw.bounded(256));
        return raw.toHex().toUpper().toStdString();
    };
    // Each goes in an answer alone; the two together would not.
    const std::string first = bulky(300000);
    const std::string second = bulky(300000);
    const auto save = [this](const char *key, const std::string &value, std::string *message) {
        MemberCustomizedAttributeSetRequest asked;
        asked.set_attributetype(2);
        asked.set_attributekey(key);
        asked.set_attributevalue(value);
        const PBResponse answer = ask(SandboxInvestNotes::kSetRequest, asked);
        *message = answer.responsemsg();
        CommonBoolResponse result;
        EXPECT_EQ(answer.responsecode(), 0);
        return answer.payload().UnpackTo(&result) && result.success();
    };
    std::string message;
    EXPECT_TRUE(save("BIG-1", first, &message));
    const struct
    {
        const char *key;
        const std::string &value;
    } refused[] = {{"BIG-2", second}, {"6F1C2A10-0000-4000-8000-000000000002", second}};
    for (const auto &c : refused) {
        EXPECT_FALSE(save(c.key, c.value, &message)) << c.key;
        EXPECT_FALSE(message.empty()) << c.key;
        EXPECT_NE(message, "成功") << c.key;
    }
    // Nothing of the refused saves is kept; the list still answers, the
    // edited note as it was.
    qint32 code = -1;
    const QStringList after = page(0, 100, 2, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after.mid(0, 3), before);
    EXPECT_EQ(after.at(3).toStdString(), first);
    // A short note still goes in, and room made by a delete takes the long one.
    EXPECT_TRUE(save("SMALL", "{}", &message));
    EXPECT_TRUE(change(SandboxInvestNotes::kDeleteRequest, "BIG-1"));
    EXPECT_TRUE(save("BIG-2", second, &message));
    const QStringList last = page(0, 100);
    ASSERT_EQ(last.size(), 5);
    EXPECT_EQ(last.at(4).toStdString(), second);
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
