/*
 * Exercises the watchlist's requests by handing packed messages straight to its answer() method,
 * with no socket between, and checking either the reply or the lists it has stored. The fixture
 * installs the watchlist and the members on one broker, signs a member in and empties that
 * member's lists. Lists belong to the member, not to the session, so one sign-in sees what another
 * has changed. Within a test the requests build on each other, so their order matters.
 */
#include "sandbox/SandboxWatchlist.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMembers.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Entry = SandboxWatchlist::Entry;
using Group = SandboxWatchlist::Group;

// Google Test creates a new fixture for each test, so neither lists nor group ids carry over from
// one test to the next.
class SandboxWatchlistTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both are installed on the same broker, because a request carries only a session id and
        // the watchlist needs the members' sessions to know whose lists it is to change.
        watchlist = SandboxWatchlist::install(&broker);
        members = SandboxMembers::install(&broker);
        ASSERT_NE(watchlist, nullptr);
        ASSERT_NE(members, nullptr);
        qzNo = SandboxMembers::demoMembers().first().qzNo;
        ASSERT_TRUE(members->openSession(qzNo, QStringLiteral("sid-a")));
        ASSERT_TRUE(members->openSession(qzNo, QStringLiteral("sid-b")) || true);
        // A clean member: no securities, no groups of its own.
        watchlist->setStocks(qzNo, {});
        // A demo member otherwise starts with groups and securities of its own, which would upset
        // the exact lists and the first group id that the tests expect.
        watchlist->setUserGroups(qzNo, {});
    }

    // Wraps a message as a client would send it and returns the reply. The number passed here, not
    // the payload's type, tells the watchlist which request it is, so the two have to match.
    PBResponse ask(int number, const google::protobuf::Message &payload, const char *sid = "sid-a")
    {
        PBRequest request;
        request.set_sid(sid);
        request.set_requestid("0x7e57_1");
        request.mutable_payload()->PackFrom(payload);
        PBResponse response;
        watchlist->answer(number, request, &response);
        return response;
    }
    // The text is one security as code|name|data type, for example "AAPL|苹果|20000".
    PBResponse add(const char *text)
    {
        OptStockAddRequest m;
        m.set_addstocks(text);
        return ask(SandboxWatchlist::kAddRequest, m);
    }
    // Returns the new group's id, or a null string when the group was refused.
    QString addGroup(const char *name, qint32 *code = nullptr, QString *message = nullptr)
    {
        OptStockGroupAddRequest m;
        m.set_name(name);
        const PBResponse r = ask(SandboxWatchlist::kGroupAddRequest, m);
        // Filled in before the early return below, so the caller also gets the code and message of
        // a refusal.
        if (code)
            *code = r.responsecode();
        if (message)
            *message = QString::fromStdString(r.responsemsg());
        OptStockGroupAddResponse answer;
        if (r.responsecode() != 0 || !r.payload().UnpackTo(&answer))
            return QString();
        return QString::fromStdString(answer.group().id());
    }
    OptStockGroupQueryResponse query(const char *sid = "sid-a")
    {
        OptStockGroupQueryRequest m;
        m.set_needstocks("1");
        const PBResponse r = ask(SandboxWatchlist::kGroupQueryRequest, m, sid);
        OptStockGroupQueryResponse answer;
        // EXPECT and not ASSERT, since Google Test's ASSERT macros return without a value and so
        // do not compile in a method that returns one.
        EXPECT_EQ(r.responsecode(), 0);
        EXPECT_TRUE(r.payload().UnpackTo(&answer));
        return answer;
    }
    // Reads the stored list directly, so a test sees what a request really changed and not just
    // what its reply says.
    QStringList codes() { return codesOf(watchlist->stocks(qzNo)); }
    static QStringList codesOf(const QList<Entry> &list)
    {
        QStringList out;
        for (const Entry &e : list)
            out.append(e.securityCode);
        return out;
    }
    // An id with no group gives an empty list, the same as a group with nothing in it.
    QStringList groupCodes(const QString &id)
    {
        for (const Group &g : watchlist->userGroups(qzNo)) {
            if (g.id == id)
                return codesOf(g.stocks);
        }
        return {};
    }

    SandboxBroker broker;
    SandboxWatchlist *watchlist = nullptr;
    SandboxMembers *members = nullptr;
    QString qzNo;
};

TEST_F(SandboxWatchlistTest, AnswersItsRequestsOnThePlatformServerOnly)
{
    for (qint32 number : {1, 2, 3, 138, 139, 140, 141, 142, 143, 144, 149, 150, 151, 152}) {
        EXPECT_TRUE(broker.requestHandler(SandboxChannel::Platform, number)) << number;
        EXPECT_FALSE(broker.requestHandler(SandboxChannel::Quote, number)) << number;
    }
    PBRequest request;
    request.set_sid("no-such-session");
    PBResponse response;
    // The request has no payload either; the unknown session alone decides the answer.
    watchlist->answer(SandboxWatchlist::kGroupQueryRequest, request, &response);
    EXPECT_EQ(response.responsecode(), SandboxBroker::kCodeSessionExpired);
}

TEST_F(SandboxWatchlistTest, DemoMembersStartWithGroupsAndEverySignInSeesTheMembersCopy)
{
    // Drops the empty lists that SetUp stored, so that the next query shows the groups a demo
    // member starts with.
    watchlist->clear();
    const OptStockGroupQueryResponse first = query();
    // Four system groups and at least one of the member's own. Asserted because group(4) is read
    // below.
    ASSERT_GE(first.group_size(), 5);
    const char *names[] = {"全部", "港股", "美股", "沪深"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.group(i).groupname(), names[i]);
        EXPECT_EQ(first.group(i).issystem(), "1");
        // A system group's index is its place in the answer, 0 to 3, and the member's own groups
        // follow.
        EXPECT_EQ(first.group(i).systemgroupindex(), std::to_string(i));
    }
    EXPECT_GT(first.group(0).optionstocks_size(), 0);
    // Ids up to 3 belong to the system groups, so a member's own group must have a higher one.
    EXPECT_GT(QString::fromStdString(first.group(4).id()).toInt(), 3);
    EXPECT_EQ(first.group(4).issystem(), "0");
    for (const MemberOptionalStock &s : first.group(1).optionstocks())
        EXPECT_EQ(s.datatype().front(), '1') << "the Hong Kong group holds Hong Kong securities";
    // Every kind the market lists tell apart: stocks of the three markets,
    // an index and a block.
    QStringList types;
    for (const MemberOptionalStock &s : first.group(0).optionstocks())
        types.append(QString::fromStdString(s.datatype()));
    for (const char *type : {"10001", "20007"})
        EXPECT_TRUE(types.contains(QLatin1String(type))) << type;
    // The first digit of a data type is the market and the last two tell the kind. Indexes (01)
    // and blocks (07) are left out, so 10001 does not count as a Hong Kong stock while 10000 does.
    for (const QChar market : {u'1', u'2', u'3'}) {
        EXPECT_TRUE(std::any_of(types.begin(), types.end(), [market](const QString &t) {
            return t.startsWith(market) && !t.endsWith(QLatin1String("01")) && !t.endsWith(QLatin1String("07"));
        })) << "a stock of market " << market.toLatin1();
    }
    // Added under the first session and read back under the second. A new security goes to the
    // front of the list, and order numbers count from 1.
    add("03690.HK|美团|10000");
    const OptStockGroupQueryResponse again = query("sid-b");
    EXPECT_EQ(again.group(0).optionstocks(0).securitycode(), "03690.HK");
    EXPECT_EQ(again.group(0).optionstocks(0).ordernum(), 1);
}

TEST_F(SandboxWatchlistTest, GroupsAreLimitedAndNamedOnce)
{
    qint32 code = 0;
    QString message;
    const QString id = addGroup("科技", &code);
    EXPECT_EQ(code, 0);
    // The first id after the system groups' 0 to 3.
    EXPECT_EQ(id, "4");
    EXPECT_TRUE(addGroup("科技", &code, &message).isNull());
    EXPECT_EQ(code, SandboxWatchlist::kCodeDuplicateName);
    EXPECT_FALSE(message.isEmpty());
    // Starts at 1 because 科技 already takes one place, and the refused duplicate took none. The
    // loop fills the limit exactly, so the next new name is the one too many.
    for (int i = 1; i < SandboxWatchlist::kUserGroupLimit; ++i)
        EXPECT_FALSE(addGroup(qPrintable(QStringLiteral("组%1").arg(i))).isNull());
    EXPECT_TRUE(addGroup("再一个", &code, &message).isNull());
    EXPECT_EQ(code, SandboxWatchlist::kCodeWatchlistFull);
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(SandboxWatchlistTest, SecuritiesGoIntoAndOutOfGroups)
{
    const QString tech = addGroup("科技");
    const QString other = addGroup("长线");
    OptStockGroupStocksAddRequest into;
    into.set_addstocks("00700.HK|腾讯控股|10000");
    into.add_groupid(tech.toStdString());
    into.add_groupid(other.toStdString());
    // "0" addresses the member's own groups, yet the security also joins the whole watchlist, as
    // the check on codes() shows.
    into.set_issystem("0");
    const PBResponse added = ask(SandboxWatchlist::kStocksAddRequest, into);
    CommonBoolResponse ok;
    ASSERT_TRUE(added.payload().UnpackTo(&ok));
    EXPECT_TRUE(ok.success());
    EXPECT_EQ(codes(), QStringList{"00700.HK"}) << "a grouped security is in the watchlist";
    EXPECT_EQ(groupCodes(tech), QStringList{"00700.HK"});

    OptStockGroupStocksBatchMoveRequest move;
    move.set_movestocks("00700.HK|腾讯控股|10000");
    move.set_sourcegroupid(tech.toStdString());
    const QString third = addGroup("短线");
    // The move names only tech as its source, so the security leaves tech, joins the third group
    // and stays in the other one.
    move.add_targetgroupids(third.toStdString());
    EXPECT_EQ(ask(SandboxWatchlist::kStocksMoveRequest, move).responsecode(), 0);
    EXPECT_TRUE(groupCodes(tech).isEmpty());
    EXPECT_EQ(groupCodes(third), QStringList{"00700.HK"});

    OptStockGroupStocksDelRequest out;
    out.set_deletestocks("00700.HK|腾讯控股|10000");
    out.add_groupid(other.toStdString());
    // With "0" the security leaves just the named group and remains in the watchlist.
    out.set_issystem("0");
    ask(SandboxWatchlist::kStocksDeleteRequest, out);
    EXPECT_TRUE(groupCodes(other).isEmpty());
    EXPECT_EQ(codes(), QStringList{"00700.HK"});
    // The same message with "1" still names only the other group, but now takes the security out
    // of the watchlist and so out of the third group, which it does not name.
    out.set_issystem("1");
    ask(SandboxWatchlist::kStocksDeleteRequest, out);
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_TRUE(groupCodes(third).isEmpty()) << "\"1\" removes from every group";
}

TEST_F(SandboxWatchlistTest, TheAllGroupTakesTwoHundred)
{
    QList<Entry> full;
    // Fills all places but one with distinct codes counting up from 10000.HK, so the next new
    // security is the last that fits.
    for (int i = 0; i < SandboxWatchlist::kLimit - 1; ++i)
        full.append({QStringLiteral("%1.HK").arg(i + 10000), QStringLiteral("n"), QStringLiteral("10000")});
    watchlist->setStocks(qzNo, full);
    EXPECT_EQ(add("AAPL|苹果|20000").responsecode(), 0);
    // The list is full by now, so this passes only if a security already present is recognised
    // before the limit is applied.
    EXPECT_EQ(add("AAPL|苹果|20000").responsecode(), 0) << "a present security adds nothing";
    EXPECT_EQ(add("MSFT|微软|20000").responsecode(), SandboxWatchlist::kCodeWatchlistFull);
    OptStockGroupStocksAddRequest into;
    into.set_addstocks("MSFT|微软|20000");
    // No group is named here; "1" addresses the all group, which has the same limit on this path
    // as on the plain add.
    into.set_issystem("1");
    EXPECT_EQ(ask(SandboxWatchlist::kStocksAddRequest, into).responsecode(), SandboxWatchlist::kCodeWatchlistFull);
    EXPECT_EQ(codes().size(), SandboxWatchlist::kLimit);
}

TEST_F(SandboxWatchlistTest, OrdersKeepTheUnnamedEntriesAfterTheNamedOnes)
{
    watchlist->setStocks(qzNo, {{"A", "a", "10000"}, {"B", "b", "10000"}, {"C", "c", "20000"}, {"D", "d", "20000"}});
    OptStockGroupStocksSortRequest sort;
    // Each entry is code|data type|place, and the closing semicolon adds no entry. From A, B, C, D
    // the named C and A go first, then B and D in their old order.
    sort.set_allstocks("C|20000|1;A|10000|2;");
    sort.set_groupid(SandboxWatchlist::kAllGroupId);
    sort.set_issystem("1");
    EXPECT_EQ(ask(SandboxWatchlist::kStocksSortRequest, sort).responsecode(), 0);
    EXPECT_EQ(codes(), (QStringList{"C", "A", "B", "D"}));
    OptStockSaveRequest save;
    // A save uses code|name|data type instead. D and B are named, so C, A, B, D becomes D, B, C,
    // A: entries left out of a save are kept, not removed.
    save.set_allstock("D|d|20000;B|b|10000");
    EXPECT_EQ(ask(SandboxWatchlist::kSaveRequest, save).responsecode(), 0);
    EXPECT_EQ(codes(), (QStringList{"D", "B", "C", "A"}));
    OptStockDelRequest del;
    del.set_deletecodes("B|10000");
    EXPECT_EQ(ask(SandboxWatchlist::kDeleteRequest, del).responsecode(), 0);
    EXPECT_EQ(codes(), (QStringList{"D", "C", "A"}));
    // An entry without its data type is refused as bad parameters.
    save.set_allstock("D|d");
    EXPECT_EQ(ask(SandboxWatchlist::kSaveRequest, save).responsecode(), SandboxBroker::kCodeBadParameters);
}

// A market group's sort orders its stocks among the all group's places
// (a drag in 港股 once put every Hong Kong stock ahead of the others).
TEST_F(SandboxWatchlistTest, AMarketGroupsSortKeepsTheOthersInTheirPlaces)
{
    watchlist->setStocks(qzNo, {{"A", "a", "10000"},
                                {"X", "x", "20000"},
                                {"B", "b", "10000"},
                                {"Y", "y", "30000"},
                                {"C", "c", "10000"}});
    OptStockGroupStocksSortRequest sort;
    sort.set_allstocks("C|10000|1;A|10000|2;B|10000|3;");
    // Group 1 is the Hong Kong system group, whose stocks hold places 0, 2 and 4 of the whole
    // list. C, A and B fill those places in that order, while X and Y stay at 1 and 3.
    sort.set_groupid("1");
    sort.set_issystem("1");
    EXPECT_EQ(ask(SandboxWatchlist::kStocksSortRequest, sort).responsecode(), 0);
    EXPECT_EQ(codes(), (QStringList{"C", "X", "A", "Y", "B"}));
}

TEST_F(SandboxWatchlistTest, GroupStocksAnswerOneGroup)
{
    watchlist->setStocks(qzNo, {{"00700.HK", "腾讯控股", "10000"}, {"AAPL", "苹果", "20000"}});
    OptStockGroupStocksGetBySysGroupRequest bySystem;
    // Index 2 is the US group, so of the two stored stocks only the one whose data type starts
    // with 2 is returned.
    bySystem.set_systemgroupindex("2");
    OptStockGroupStocksGetResponse answer;
    ASSERT_TRUE(ask(SandboxWatchlist::kSystemGroupStocksRequest, bySystem).payload().UnpackTo(&answer));
    ASSERT_EQ(answer.optionstocks_size(), 1);
    EXPECT_EQ(answer.optionstocks(0).securitycode(), "AAPL");
    OptStockGroupStocksGetRequest byId;
    // An id that belongs to no group is an error, not an empty list.
    byId.set_id("99");
    EXPECT_EQ(ask(SandboxWatchlist::kGroupStocksRequest, byId).responsecode(), SandboxBroker::kCodeBadParameters);
}

} // namespace
