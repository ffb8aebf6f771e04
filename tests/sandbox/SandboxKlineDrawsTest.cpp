// The quote server's chart drawings (requests 87, 90, 89) over a bare TCP
// client: a store per member, security, data type and chart type.

#include "tests/sandbox/SandboxTcpTestClient.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxKlineDraws.h"
#include "sandbox/SandboxMembers.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"

#include <gtest/gtest.h>

namespace {

// Runs a broker on the loopback address without HTTP and one client on its quote port, signed in
// as a member before each test. The helpers turn a request and its answer into plain ids or a
// bool, so the tests read as a sequence of saves, queries and deletes.
class SandboxKlineDrawsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
        broker.setPushInterval(0);
        ASSERT_NE(SandboxKlineDraws::of(&broker), nullptr);
        ASSERT_TRUE(client.connectTo(broker.quotePort()));
        const PBResponse *inited = client.answer(client.init());
        ASSERT_TRUE(inited && inited->responsecode() == 0);
        becomeMember("QZ80000001");
    }
    // Binds the same session id to another member. The client stays connected and is not told;
    // from then on its requests count as the new member's. The old session is closed first, so the
    // id never stands for two members.
    void becomeMember(const char *qzNo)
    {
        SandboxMembers *members = SandboxMembers::of(&broker);
        members->closeSession(QStringLiteral("sid-1"));
        ASSERT_TRUE(members->openSession(QLatin1String(qzNo), QStringLiteral("sid-1")));
    }
    // Returns a copy of the answer, so it does not depend on the client's pointer. A missing
    // answer becomes code -1, which lets callers test the code alone without a null check.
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
    // An id of 0 marks a drawing the server has yet to number; a test passes a stored id to keep
    // that drawing.
    static KlineDraw drawing(qint32 kind, qint64 id = 0)
    {
        KlineDraw draw;
        draw.set_klinetype(3);
        draw.set_indextype(1);
        draw.set_drawingtype(kind);
        draw.set_id(id);
        Spot *spot = draw.add_spots();
        spot->set_x("2026-12-01");
        spot->set_y("301.400");
        return draw;
    }
    // The ids stored for a chart, as the query answers them; -code when refused.
    QList<qint64> query(const char *code, qint32 klineType, const char *dataType = "10000")
    {
        MemberQueryKlineDrawRequest asked;
        asked.set_stockcode(code);
        asked.set_datatype(dataType);
        asked.set_klinetype(klineType);
        // The query sends index type 0 while save sends 1, and the tests still expect the saved
        // drawings back: the index type does not pick the list.
        asked.set_indextype(0);
        const PBResponse answer = ask(SandboxKlineDraws::kQueryRequest, asked);
        // A refusal comes back as a list of one negative number: a code of 5 would give {-5}. This
        // keeps it apart from an empty chart.
        if (answer.responsecode() != 0)
            return {-answer.responsecode()};
        MemberQueryKlineDrawResponse list;
        EXPECT_TRUE(answer.payload().UnpackTo(&list));
        QList<qint64> ids;
        for (const KlineDraw &draw : list.drawlist())
            ids.append(draw.id());
        return ids;
    }
    // Sends the chart's complete list, not an addition to it. True needs a zero code, a payload of
    // the right type and its success flag.
    bool save(const char *code, qint32 klineType, const QList<KlineDraw> &draws)
    {
        MemberSaveKlineDrawRequest asked;
        asked.set_stockcode(code);
        asked.set_datatype("10000");
        asked.set_klinetype(klineType);
        asked.set_indextype(1);
        for (const KlineDraw &draw : draws)
            *asked.add_klinelist() = draw;
        CommonBoolResponse result;
        const PBResponse answer = ask(SandboxKlineDraws::kSaveRequest, asked);
        return answer.responsecode() == 0 && answer.payload().UnpackTo(&result) && result.success();
    }
    // Names drawings by id alone, with no security or chart type, so the server has to find them
    // among the member's charts itself.
    bool remove(const QList<qint64> &ids)
    {
        MemberDeleteKlineDrawRequest asked;
        for (qint64 id : ids)
            asked.add_id(id);
        CommonBoolResponse result;
        const PBResponse answer = ask(SandboxKlineDraws::kDeleteRequest, asked);
        return answer.responsecode() == 0 && answer.payload().UnpackTo(&result) && result.success();
    }

    // Members are destroyed in reverse order, so the client goes before the broker it is connected
    // to.
    SandboxBroker broker;
    SandboxTcpTestClient client;
};

TEST_F(SandboxKlineDrawsTest, ASaveReplacesItsChartsListAndGivesNewDrawingsIds)
{
    EXPECT_TRUE(query("00700.HK", 3).isEmpty());
    ASSERT_TRUE(save("00700.HK", 3, {drawing(1), drawing(4)}));
    const QList<qint64> first = query("00700.HK", 3);
    ASSERT_EQ(first.size(), 2);
    // Both drawings were sent with id 0, so the server must have given each an id of its own.
    EXPECT_NE(first[0], 0);
    EXPECT_NE(first[0], first[1]);
    // The whole list again, one kept by its id and one new: the new one gets
    // its own id, the dropped one is gone.
    ASSERT_TRUE(save("00700.HK", 3, {drawing(1, first[0]), drawing(9)}));
    const QList<qint64> second = query("00700.HK", 3);
    ASSERT_EQ(second.size(), 2);
    // The kept drawing holds its id and its place in the list.
    EXPECT_EQ(second[0], first[0]);
    // The new id must differ from the dropped drawing's too, not just from the kept one's.
    EXPECT_FALSE(first.contains(second[1]));
    // Another chart type, security or data type holds its own list.
    EXPECT_TRUE(query("00700.HK", 4).isEmpty());
    EXPECT_TRUE(query("00005.HK", 3).isEmpty());
    EXPECT_TRUE(query("00700.HK", 3, "20000").isEmpty());
    // An empty list empties the chart.
    ASSERT_TRUE(save("00700.HK", 3, {}));
    EXPECT_TRUE(query("00700.HK", 3).isEmpty());
}

TEST_F(SandboxKlineDrawsTest, EachMemberHasTheirOwnDrawingsAndDeletesOnlyTheirs)
{
    ASSERT_TRUE(save("00700.HK", 3, {drawing(1), drawing(2)}));
    const QList<qint64> mine = query("00700.HK", 3);
    ASSERT_EQ(mine.size(), 2);
    becomeMember("QZ80000002");
    EXPECT_TRUE(query("00700.HK", 3).isEmpty());
    // Another member's ids delete nothing of the first member's.
    EXPECT_TRUE(remove(mine));
    becomeMember("QZ80000001");
    EXPECT_EQ(query("00700.HK", 3), mine);
    // An unknown id among the others does not stop the delete: mine[0] goes and mine[1] stays.
    EXPECT_TRUE(remove({mine[0], 987654}));
    EXPECT_EQ(query("00700.HK", 3), QList<qint64>{mine[1]});
}

TEST_F(SandboxKlineDrawsTest, RefusalsChangeNothing)
{
    ASSERT_TRUE(save("00700.HK", 3, {drawing(1)}));
    const QList<qint64> kept = query("00700.HK", 3);
    SandboxKlineDraws::of(&broker)->setRefusesChanges(true);
    // An empty save would clear the chart if it were applied, so the list found unchanged below
    // proves the refusal.
    EXPECT_FALSE(save("00700.HK", 3, {}));
    EXPECT_FALSE(remove(kept));
    SandboxKlineDraws::of(&broker)->setRefusesChanges(false);
    EXPECT_EQ(query("00700.HK", 3), kept);
    // Without a session, and without a security, the server refuses.
    MemberQueryKlineDrawRequest nameless;
    // Sent while the session is still open, so the missing security is what gets it refused; the
    // session is closed only afterwards.
    EXPECT_EQ(ask(SandboxKlineDraws::kQueryRequest, nameless).responsecode(), SandboxBroker::kCodeBadParameters);
    SandboxMembers::of(&broker)->closeSession(QStringLiteral("sid-1"));
    const QList<qint64> refused = query("00700.HK", 3);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_LT(refused[0], 0) << "answered without a session";
}

} // namespace
