// The watchlist manager's groups on fake connections: what each answer does
// to the held groups, the notifications and the follow-up queries, and the
// two archives of the member's folder.

#include "session/member/QZOptionalStocksManager.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "tests/protocol/QZSocketTestFakes.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using qz::OptionalGroup;
using qz::OptionalGroupDict;

// Appends one stock to a group as the server would send it. In these tests the type text follows
// the market: "10000" goes with the .HK codes, "20000" with AAPL and "30000" with 600000.SH, while
// "10008" is a type the manager does not recognise.
void groupsTestAddStock(MemberOptStockGroup *group, const char *code, const char *name, const char *type, int order)
{
    MemberOptionalStock *s = group->add_optionstocks();
    s->set_securitycode(code);
    s->set_name(name);
    s->set_datatype(type);
    s->set_ordernum(order);
}

// Returns a pointer into the answer so that the caller can go on adding stocks. The answer owns
// the group, so the pointer is good only while the answer lives.
MemberOptStockGroup *groupsTestGroup(OptStockGroupQueryResponse &answer, const char *id, const char *name,
                                     bool system, const char *index, int order)
{
    MemberOptStockGroup *g = answer.add_group();
    g->set_id(id);
    g->set_groupname(name);
    g->set_issystem(system ? "1" : "0");
    g->set_systemgroupindex(index);
    g->set_ordernum(order);
    return g;
}

// The answer of a member with an A-share, a security of no known kind, a
// Hong Kong and a US one, a system group of index "7" and two user groups.
OptStockGroupQueryResponse groupsTestAnswer()
{
    OptStockGroupQueryResponse answer;
    // The order numbers 1 to 7 run through system and user groups in one sequence. The move test
    // counts on this when it addresses groups by their place in the sorted whole.
    MemberOptStockGroup *all = groupsTestGroup(answer, "10", "全部", true, "0", 1);
    groupsTestAddStock(all, "600000.SH", "浦发银行", "30000", 1);
    groupsTestAddStock(all, "X1", "未知", "10008", 2);
    groupsTestAddStock(all, "00700.HK", "腾讯控股", "10000", 3);
    groupsTestAddStock(all, "AAPL", "苹果", "20000", 4);
    groupsTestGroup(answer, "11", "港股", true, "1", 2);
    groupsTestGroup(answer, "12", "美股", true, "2", 3);
    groupsTestGroup(answer, "13", "沪深", true, "3", 4);
    groupsTestGroup(answer, "17", "其他", true, "7", 5);
    // 00700.HK is in the all group and in this user group, while group "22" stays empty. That lets
    // the lookups and the dialog rows tell a group that holds the stock from one that does not.
    MemberOptStockGroup *tech = groupsTestGroup(answer, "21", "科技", false, "", 6);
    groupsTestAddStock(tech, "00700.HK", "腾讯控股", "10000", 1);
    groupsTestGroup(answer, "22", "长线", false, "", 7);
    return answer;
}

// Runs a real manager on a fake connection. A test calls the manager, reads the request back with
// sent(), and answers it through the socket notification center, where the manager picks it up.
// What the manager then posts or alerts ends up in posts and alerts, in order of arrival.
class QZOptionalStocksManagerGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager falls back to the member's archive when it holds nothing in memory, so a
        // file left by an earlier test would show up as groups here.
        QDir(QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("Users"))).removeRecursively();
        UserModel::currentUser()->setQzNo(QStringLiteral("80031"));
        manager.setSocketManager(sockets.get());
        QZMainWindowHook::setShowBMPAlertWindowHandler([this](const QString &text) { alerts.append(text); });
        // The results of group requests come through the socket notification center and those of
        // single-list changes through the general one. Both go into the same list, so a test can
        // check that nothing else was posted on either.
        for (const char *name : {QZOptionalStocksManager::kQueryOptionalGroupSuccess,
                                 QZOptionalStocksManager::kAddStockToGroupSuccess,
                                 QZOptionalStocksManager::kDeleteStockFromGroupSuccess,
                                 QZOptionalStocksManager::kMoveStockToAnotherGroupSuccess,
                                 QZOptionalStocksManager::kSortGroupStocksSuccess})
            QZSocketNotifyCenter::defaultCenter()->addObserver(
                &probe, [this, name](const QZNotification &) { posts.append(QLatin1String(name)); },
                QLatin1String(name));
        for (const char *name : {QZOptionalStocksManager::kAddZXStockSuccessNotification,
                                 QZOptionalStocksManager::kRemoveZXStockSuccessNotification})
            QZNotificationCenter::defaultCenter()->addObserver(
                &probe, QLatin1String(name), QVariant(), [this, name](const QZNotification &) {
                    posts.append(QLatin1String(name));
                    // Read inside the notification, not after it, because the point is what an
                    // observer sees at that very moment. A list corrected only after the post
                    // would still fail the check.
                    heldAtPost = codes(manager.itemQueryOptional());
                });
    }
    void TearDown() override
    {
        // The alert handler captures this fixture and must not outlive it. The account number is
        // cleared as well, since the current user is one object shared with the tests that follow.
        QZMainWindowHook::clearHandlers();
        QZNotificationCenter::defaultCenter()->removeObserver(&probe);
        UserModel::currentUser()->setQzNo(QString());
    }

    // Gives every request of this type sent since the fixture was built, not just those since the
    // last answer. Expected counts are therefore totals: after loadGroups() one group query is
    // already in the list.
    QList<std::shared_ptr<const PBRequest>> sent(int requestMsgType) const
    {
        return qzFakeSocket(*sockets, QZSocketManager::SocketKind::Platform).requests(requestMsgType);
    }
    // Answers the request with the payload (none for a refusal).
    void answer(const PBRequest &request, qint32 code, const google::protobuf::Message *payload,
                const char *message = "")
    {
        auto response = std::make_shared<PBResponse>();
        // The request id ties the answer to one particular request. The test with two open queries
        // depends on it to answer the second before the first.
        response->set_requestid(request.requestid());
        response->set_responsecode(code);
        response->set_responsemsg(message);
        response->set_requestmsgtype(request.requestmsgtype());
        if (payload)
            response->mutable_payload()->PackFrom(*payload);
        // The name is derived from the type of the request being answered, so one helper serves
        // all the requests in these tests.
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QZSocketNotificationNames::ptAnswer(int(request.requestmsgtype())),
            QZSocketPayloads::fromResponse(response));
    }
    void answerLast(int requestMsgType, qint32 code, const google::protobuf::Message *payload)
    {
        const auto requests = sent(requestMsgType);
        // Keeps last() off an empty list. A failed ASSERT only leaves this helper, so the calling
        // test still runs on and may report further failures.
        ASSERT_FALSE(requests.isEmpty());
        answer(*requests.last(), code, payload);
    }
    // Goes the whole way from query to answer instead of setting the groups directly. Callers read
    // the groups on the next line without waiting, so they rely on the answer being handled while
    // it is posted.
    void loadGroups(const OptStockGroupQueryResponse &groups = groupsTestAnswer())
    {
        manager.requestZXStockList();
        answerLast(OptStockGroupQueryRequestMsgType, 0, &groups);
    }
    static QStringList codes(const QList<QZStockItem> &items)
    {
        QStringList out;
        for (const QZStockItem &i : items)
            out.append(i.securityCode());
        return out;
    }
    // Builds the payload of a group change. A response code of 0 with success false is still a
    // refusal, which is why the change cases carry the two values separately.
    static CommonBoolResponse boolAnswer(bool success)
    {
        CommonBoolResponse r;
        r.set_success(success);
        return r;
    }

    // The order of these members matters. They are destroyed in reverse, so the manager goes
    // before the socket manager it was given, and the virtual time outlives both.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    QZOptionalStocksManager manager;
    QObject probe;
    QStringList posts;
    // The whole watchlist as the last single-list notice found it.
    QStringList heldAtPost;
    QStringList alerts;
};

// The answer has five system groups but the name map gets four: indexes "0" to "3" are mapped,
// while group "17" with index "7" is kept in the list only.
TEST_F(QZOptionalStocksManagerGroupsTest, TheGroupAnswerReplacesTheGroupsAndFillsTheSystemMapByIndex)
{
    // This has to run before the first load, as it covers the path where memory is empty and the
    // member has no archive either.
    ASSERT_FALSE(manager.queryGroupStocks().present) << "no memory, no file";
    EXPECT_TRUE(manager.queryAllOptionalStocks().isEmpty());
    loadGroups();
    ASSERT_EQ(sent(OptStockGroupQueryRequestMsgType).size(), 1);
    OptStockGroupQueryRequest query;
    ASSERT_TRUE(sent(OptStockGroupQueryRequestMsgType).first()->payload().UnpackTo(&query));
    EXPECT_EQ(query.needstocks(), "1");

    const OptionalGroupDict &dict = manager.queryGroupStocks();
    ASSERT_EQ(dict.system.size(), 5) << "index \"7\" is kept among the system groups";
    EXPECT_EQ(dict.system.at(4).groupId, "17");
    ASSERT_EQ(dict.custom.size(), 2);
    EXPECT_EQ(dict.custom.at(0).groupName, "科技");
    EXPECT_EQ(dict.custom.at(0).groupOrderNum, "6");
    // The server sends order numbers as integers and the held items give them as text, so 3 is
    // compared as "3".
    EXPECT_EQ(dict.system.at(0).stocks.at(2).orderNum(), "3");
    EXPECT_EQ(manager.systemDict(),
              (QVariantMap{{"全部", "10"}, {"港股", "11"}, {"美股", "12"}, {"沪深", "13"}}));
    EXPECT_EQ(posts, QStringList{QZOptionalStocksManager::kQueryOptionalGroupSuccess});
}

TEST_F(QZOptionalStocksManagerGroupsTest, OfTwoQueriesAnsweredOutOfOrderTheNewerStays)
{
    manager.requestZXStockList();
    manager.requestZXStockList();
    const auto queries = sent(OptStockGroupQueryRequestMsgType);
    ASSERT_EQ(queries.size(), 2);
    OptStockGroupQueryResponse newer = groupsTestAnswer();
    OptStockGroupQueryResponse older;
    groupsTestGroup(older, "10", "全部", true, "0", 1);
    // The second query is answered first. The late answer to the first query has no user groups,
    // so if it were taken the custom list would drop from 2 to 0 and a second notification would
    // be posted.
    answer(*queries.at(1), 0, &newer);
    answer(*queries.at(0), 0, &older);
    EXPECT_EQ(manager.queryGroupStocks().custom.size(), 2);
    EXPECT_EQ(posts.size(), 1);
}

TEST_F(QZOptionalStocksManagerGroupsTest, TheAllGroupReadFiltersACopyAndTheArchiveKeepsEverything)
{
    // Without the A-share right the four stocks shrink to two when read: 600000.SH goes for the
    // missing right and X1 for its unknown type.
    UserModel::currentUser()->whiteList().setSupportAStock(false);
    loadGroups();
    EXPECT_EQ(codes(manager.queryAllOptionalStocks()), (QStringList{"00700.HK", "AAPL"}));
    EXPECT_EQ(codes(manager.itemQueryOptional()), (QStringList{"00700.HK", "AAPL"}));
    // The filter must work on a copy. If it cut the held list, the archive written next would lose
    // the hidden stocks, and they would not be back once the right is granted.
    EXPECT_EQ(manager.queryGroupStocks().allGroup()->stocks.size(), 4) << "the held list keeps them";
    manager.archiveOptionalStocks();
    const OptionalGroupDict archived = OptionalGroupDict::decode(
        QZKeyedUnarchiver::unarchiveObjectWithFile(QZOptionalStocksManager::optionalArchivePath()));
    EXPECT_EQ(codes(archived.allGroup()->stocks), (QStringList{"600000.SH", "X1", "00700.HK", "AAPL"}));

    struct Case { const char *code; bool exists; };
    // The check looks at the filtered list, so a stock that is held but hidden counts as absent.
    // It is also case-sensitive: "00700.hk" does not match "00700.HK".
    for (const Case c : {Case{"00700.HK", true}, Case{"AAPL", true}, Case{"600000.SH", false},
                         Case{"X1", false}, Case{"00700.hk", false}, Case{"", false}})
        EXPECT_EQ(manager.codeIsExist(QString::fromUtf8(c.code)), c.exists) << c.code;
    EXPECT_FALSE(manager.codeIsExist(QString()));
}

TEST_F(QZOptionalStocksManagerGroupsTest, GroupLookupsAnswerUserGroupsAndSystemIdsOnly)
{
    loadGroups();
    EXPECT_EQ(codes(manager.queryCustomGroupStocksWithTag("21")), QStringList{"00700.HK"});
    EXPECT_TRUE(manager.queryCustomGroupStocksWithTag("22").isEmpty());
    EXPECT_TRUE(manager.queryCustomGroupStocksWithTag("10").isEmpty()) << "a system id is no user group";
    EXPECT_EQ(manager.getSystemGroupNameByGroupId("12"), "美股");
    EXPECT_TRUE(manager.getSystemGroupNameByGroupId("-1").isNull());
    EXPECT_TRUE(manager.getSystemGroupNameByGroupId("21").isNull());
    // Group "17" is a system group, but its index "7" is not in the name map, so its id gets no
    // name, just like an unknown id or that of a user group.
    EXPECT_TRUE(manager.getSystemGroupNameByGroupId("17").isNull());

    // Local edits search the user groups only.
    const OptionalGroupDict before = manager.queryGroupStocks();
    // Both ids belong to system groups, so neither the deletion nor the renaming finds a target.
    // The copy taken before is compared as a whole to catch a change anywhere in the groups.
    manager.deleteGroupBy("10");
    manager.modifyGroupName("新名", "11");
    EXPECT_EQ(manager.queryGroupStocks(), before);
    manager.modifyGroupName("新名", "22");
    manager.deleteGroupBy("21");
    ASSERT_EQ(manager.queryGroupStocks().custom.size(), 1);
    EXPECT_EQ(manager.queryGroupStocks().custom.first().groupName, "新名");
    // The one notification comes from loadGroups().
    EXPECT_TRUE(posts.size() == 1) << "local edits post nothing";
}

TEST_F(QZOptionalStocksManagerGroupsTest, ArchivesRoundTripAndBadFilesReadEmpty)
{
    loadGroups();
    manager.archiveOptionalStocks();
    const OptionalGroupDict held = manager.queryGroupStocks();
    // The name map has an archive of its own, apart from the groups. This reads it back from disk
    // and compares it with the map in memory.
    EXPECT_EQ(manager.getSystemGroupDictFromUserPath(), manager.systemDict());
    // A second manager starts with nothing in memory, so whatever it returns must come from the
    // files.
    QZOptionalStocksManager reader;
    EXPECT_EQ(reader.queryGroupStocks(), held) << "a new manager reads the file";
    EXPECT_EQ(reader.getSystemGroupNameByGroupId("13"), "沪深") << "from the file while memory has no map";

    // Truncated, foreign, missing.
    const QString path = QZOptionalStocksManager::optionalArchivePath();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The first content starts like a real archive and breaks off halfway, the second never was
    // one. Both must read as no groups at all, not as part of them.
    for (const QByteArray &content : {bytes.left(bytes.size() / 2), QByteArray("not an archive")}) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        // A new manager for each content, because one that already holds groups would answer from
        // memory and never open the damaged file.
        QZOptionalStocksManager fresh;
        EXPECT_FALSE(fresh.queryGroupStocks().present);
        EXPECT_TRUE(fresh.queryAllOptionalStocks().isEmpty());
    }
    QFile::remove(path);
    QZOptionalStocksManager none;
    EXPECT_TRUE(none.queryCustomGroupStocksWithTag("21").isEmpty());
}

TEST_F(QZOptionalStocksManagerGroupsTest, ClearOptionalStocksEmptiesTheGroupsAndKeepsTheSystemMap)
{
    loadGroups();
    // Clearing overwrites the groups' archive with an empty map. If it only emptied memory, the
    // next query would read the old groups back from the file.
    manager.clearOptionalStocks();
    EXPECT_FALSE(manager.queryGroupStocks().present) << "even after reading the file back";
    EXPECT_EQ(QZKeyedUnarchiver::unarchiveObjectWithFile(QZOptionalStocksManager::optionalArchivePath()),
              QVariant(QVariantMap()));
    EXPECT_EQ(manager.getSystemGroupNameByGroupId("10"), "全部");
    // The map's archive still has its four names. Unlike clearOptional(), this call leaves the
    // system map alone, both in memory and on disk.
    EXPECT_EQ(manager.getSystemGroupDictFromUserPath().size(), 4);
}

TEST_F(QZOptionalStocksManagerGroupsTest, AMemberSwitchOrSignOutLeavesNoGroupOfThePreviousMember)
{
    loadGroups();
    // Changing the account number is enough; the test calls nothing on the manager to tell it of
    // the switch. The groups, the name map and the lookups must all come up empty for the new
    // member.
    UserModel::currentUser()->setQzNo(QStringLiteral("80032"));
    EXPECT_FALSE(manager.queryGroupStocks().present);
    EXPECT_TRUE(manager.systemDict().isEmpty());
    EXPECT_TRUE(manager.getSystemGroupNameByGroupId("10").isNull());

    // An answer asked for the previous member is not this member's.
    UserModel::currentUser()->setQzNo(QStringLiteral("80031"));
    manager.requestZXStockList();
    // The switch happens while the query is open. The answer is well formed and matches a request
    // that was really sent, so only the member it was asked for can rule it out.
    UserModel::currentUser()->setQzNo(QStringLiteral("80032"));
    const OptStockGroupQueryResponse groups = groupsTestAnswer();
    answerLast(OptStockGroupQueryRequestMsgType, 0, &groups);
    EXPECT_FALSE(manager.queryGroupStocks().present);

    UserModel::currentUser()->setQzNo(QStringLiteral("80031"));
    loadGroups();
    // Clears the name map along with the groups, as a sign-out needs. The groups were never
    // archived in this test, so the query afterwards has no file to bring them back from.
    manager.clearOptional();
    EXPECT_TRUE(manager.systemDict().isEmpty());
    EXPECT_FALSE(manager.queryGroupStocks().present) << "nothing archived, nothing read";
}

// The code check the tables ask per cell answers from memory, and follows
// every change: a new answer, the A-share right, a member switch and clearing.
TEST_F(QZOptionalStocksManagerGroupsTest, TheCodeCheckFollowsTheGroupsTheRightAndTheMember)
{
    UserModel::currentUser()->whiteList().setSupportAStock(false);
    EXPECT_FALSE(manager.holdsCode(QStringLiteral("00700.HK"))) << "no groups yet";
    loadGroups();
    EXPECT_TRUE(manager.holdsCode(QStringLiteral("00700.HK")));
    EXPECT_TRUE(manager.holdsCode(QStringLiteral("AAPL")));
    EXPECT_FALSE(manager.holdsCode(QStringLiteral("600000.SH"))) << "an A-share without the right";
    EXPECT_FALSE(manager.holdsCode(QStringLiteral("X1"))) << "no known kind";
    EXPECT_FALSE(manager.holdsCode(QString()));
    // The A-share right granted: switch on, stored flag and permission.
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The client configuration is shared by the whole process, so the old switch value is kept
    // here and put back below, or later tests would run with it on.
    const qint64 savedSwitch = config->pcAshareHqSwitch();
    config->setPcAshareHqSwitch(1);
    UserModel::currentUser()->setASharePermission(true);
    ASSERT_TRUE(UserModel::currentUser()->whiteList().supportAStock());
    // No new group answer came in between. The result has to follow the right by itself, so codes
    // remembered under the earlier right must not be reused.
    EXPECT_TRUE(manager.holdsCode(QStringLiteral("600000.SH")));
    UserModel::currentUser()->setASharePermission(false);
    config->setPcAshareHqSwitch(savedSwitch);
    EXPECT_FALSE(manager.holdsCode(QStringLiteral("600000.SH"))) << "and taken back";

    // A later answer without the US stock.
    OptStockGroupQueryResponse fewer;
    // A new answer replaces the codes and does not add to them: AAPL was held a moment ago and
    // must be gone, while 00700.HK is in both answers and stays.
    MemberOptStockGroup *all = groupsTestGroup(fewer, "10", "全部", true, "0", 1);
    groupsTestAddStock(all, "00700.HK", "腾讯控股", "10000", 1);
    loadGroups(fewer);
    EXPECT_FALSE(manager.holdsCode(QStringLiteral("AAPL")));
    EXPECT_TRUE(manager.holdsCode(QStringLiteral("00700.HK")));

    UserModel::currentUser()->setQzNo(QStringLiteral("80032"));
    EXPECT_FALSE(manager.holdsCode(QStringLiteral("00700.HK"))) << "another member";
    UserModel::currentUser()->setQzNo(QStringLiteral("80031"));
    loadGroups();
    manager.clearOptionalStocks();
    EXPECT_FALSE(manager.holdsCode(QStringLiteral("00700.HK")));
}

TEST_F(QZOptionalStocksManagerGroupsTest, MovingAndSortingGroupsFollowsTheOrderNumbers)
{
    loadGroups();
    // Sorted: 全部 1, 港股 2, 美股 3, 沪深 4, 其他 5, 科技 6, 长线 7.
    manager.moveGroupArrMFromIndex(0, 6);
    const OptionalGroupDict &dict = manager.queryGroupStocks();
    // 长线 is still second in the custom list although its number is now the lowest. The move
    // changes numbers only and does not sort the lists again.
    EXPECT_EQ(dict.custom.at(1).groupOrderNum, "1");
    EXPECT_EQ(dict.system.first().groupName, "全部") << "the system groups keep the order they were sorted in";
    EXPECT_EQ(dict.system.first().groupOrderNum, "7");
    EXPECT_EQ(dict.custom.at(0).groupOrderNum, "6") << "only the two numbers are swapped";
    // Seven groups give the indexes 0 to 6, so 7 is the first one out of range.
    manager.moveGroupArrMFromIndex(0, 7);
    EXPECT_EQ(manager.queryGroupStocks().custom.at(1).groupOrderNum, "1") << "past the end changes nothing";

    // The strip moved 长线 over three places and numbered every tab from 1.
    loadGroups();
    OptStockGroupSortRequest sort;
    int n = 1;
    // Numbering in this order gives 10=1, 11=2, 22=3, 12=4, 13=5, 17=6 and 21=7. Three tabs that
    // had kept their places before 长线 now have a number one higher.
    for (const char *id : {"10", "11", "22", "12", "13", "17", "21"}) {
        OrderNumSort *entry = sort.add_groupsort();
        entry->set_id(id);
        entry->set_ordernum(n++);
    }
    manager.setGroupOrderFromSortRequest(sort);
    const OptionalGroupDict &sorted = manager.queryGroupStocks();
    // Here the lists are sorted again, unlike after a single move: "22" with number 3 now comes
    // before "21" with number 7 in the custom list.
    EXPECT_EQ(sorted.custom.at(0).groupId, "22");
    EXPECT_EQ(sorted.custom.at(0).groupOrderNum, "3");
    EXPECT_EQ(sorted.system.at(2).groupOrderNum, "4");
    EXPECT_EQ(sorted.custom.at(1).groupOrderNum, "7");
}

// ---- The change requests -------------------------------------------------------------

struct QZGroupsChangeCase
{
    const char *label;
    int requestMsgType;
    qint32 code;
    bool success;
    int queries;        // group queries sent after the answer
    const char *posted; // null: nothing
    bool alert;
};

class QZOptionalStocksManagerChangeTest : public QZOptionalStocksManagerGroupsTest,
                                          public ::testing::WithParamInterface<QZGroupsChangeCase>
{
};

// Google Test finds this overload through the type's namespace and prints the label for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const QZGroupsChangeCase &c, std::ostream *os)
{
    *os << c.label;
}

TEST_P(QZOptionalStocksManagerChangeTest, EachAnswerPostsAndQueriesAsItsRequestAsks)
{
    const QZGroupsChangeCase c = GetParam();
    // The requests are left empty because the outcome depends only on which request was answered
    // and how. The move request is the default branch, so a new message type in the table needs
    // its own case here.
    switch (c.requestMsgType) {
    case OptStockGroupStocksAddRequestMsgType:
        manager.addStockToGroupRequest(OptStockGroupStocksAddRequest());
        break;
    case OptStockGroupStocksDelRequestMsgType:
        manager.deleteStockFromGroupRequest(OptStockGroupStocksDelRequest());
        break;
    case OptStockGroupStocksSortRequestMsgType:
        manager.groupStocksSortRequest(OptStockGroupStocksSortRequest());
        break;
    default:
        manager.moveStockToAnotherGroupRequest(OptStockGroupStocksBatchMoveRequest());
        break;
    }
    const CommonBoolResponse payload = boolAnswer(c.success);
    answerLast(c.requestMsgType, c.code, c.code == 0 ? &payload : nullptr);
    // No groups were loaded in this test, so the count starts at zero. The follow-up query is
    // never answered, which is why its own success notification does not appear in posts below.
    EXPECT_EQ(sent(OptStockGroupQueryRequestMsgType).size(), c.queries);
    EXPECT_EQ(posts, c.posted ? QStringList{QLatin1String(c.posted)} : QStringList());
    EXPECT_EQ(alerts, c.alert ? QStringList{QString::fromUtf8(QZOptionalStocksManager::kWatchlistFullText)}
                              : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QZOptionalStocksManagerChangeTest,
    ::testing::Values(
        QZGroupsChangeCase{"143 success", 143, 0, true, 1, QZOptionalStocksManager::kAddStockToGroupSuccess, false},
        QZGroupsChangeCase{"144 success", 144, 0, true, 1, QZOptionalStocksManager::kDeleteStockFromGroupSuccess, false},
        QZGroupsChangeCase{"152 success", 152, 0, true, 1, QZOptionalStocksManager::kMoveStockToAnotherGroupSuccess, false},
        QZGroupsChangeCase{"149 success queries nothing", 149, 0, true, 0, QZOptionalStocksManager::kSortGroupStocksSuccess, false},
        QZGroupsChangeCase{"143 success NO", 143, 0, false, 0, nullptr, false},
        QZGroupsChangeCase{"143 full", 143, 10000, false, 0, nullptr, true},
        QZGroupsChangeCase{"144 10000", 144, 10000, false, 0, nullptr, false},
        QZGroupsChangeCase{"149 10000", 149, 10000, false, 0, nullptr, false},
        QZGroupsChangeCase{"152 10000", 152, 10000, false, 0, nullptr, false},
        QZGroupsChangeCase{"143 other code", 143, 10400, false, 0, nullptr, false}));

// A stocks sort the server took is the held order, which no query brings
// back: a later whole-list save (a move to the top) once undid a drag. A
// market group's stocks keep their places among the all group's.
TEST_F(QZOptionalStocksManagerGroupsTest, ATakenStocksSortIsTheHeldOrder)
{
    // In the all group the two Hong Kong stocks are second and fourth, with other markets in
    // between, so a market sort that moved them together would be noticed.
    OptStockGroupQueryResponse groups;
    MemberOptStockGroup *all = groupsTestGroup(groups, "10", "全部", true, "0", 1);
    groupsTestAddStock(all, "600000.SH", "浦发银行", "30000", 1);
    groupsTestAddStock(all, "00700.HK", "腾讯控股", "10000", 2);
    groupsTestAddStock(all, "AAPL", "苹果", "20000", 3);
    groupsTestAddStock(all, "00005.HK", "汇丰控股", "10000", 4);
    MemberOptStockGroup *hk = groupsTestGroup(groups, "11", "港股", true, "1", 2);
    groupsTestAddStock(hk, "00700.HK", "腾讯控股", "10000", 1);
    groupsTestAddStock(hk, "00005.HK", "汇丰控股", "10000", 2);
    MemberOptStockGroup *tech = groupsTestGroup(groups, "21", "科技", false, "", 3);
    groupsTestAddStock(tech, "00700.HK", "腾讯控股", "10000", 1);
    groupsTestAddStock(tech, "AAPL", "苹果", "20000", 2);
    loadGroups(groups);
    // Sends one sort and answers it at once. The stocks are written as code|type|number; entries,
    // and the code is always 0, so the success value alone decides whether the new order is taken.
    const auto sort = [&](const char *group, const char *system, const char *stocks, bool success) {
        OptStockGroupStocksSortRequest request;
        request.set_groupid(group);
        request.set_issystem(system);
        request.set_allstocks(stocks);
        manager.groupStocksSortRequest(request);
        const CommonBoolResponse payload = boolAnswer(success);
        answerLast(OptStockGroupStocksSortRequestMsgType, 0, &payload);
    };
    // A reference, not a copy. The checks below read through it after each sort and so see the
    // groups as the manager changes them in place.
    const OptionalGroupDict &dict = manager.queryGroupStocks();
    // The Hong Kong stocks own places 2 and 4 of the all group. The sort puts 00005.HK first, so
    // it takes place 2 and 00700.HK gets place 4, while 600000.SH and AAPL do not move.
    sort("11", "1", "00005.HK|10000|1;00700.HK|10000|2;", true);
    EXPECT_EQ(codes(dict.allGroup()->stocks),
              (QStringList{"600000.SH", "00005.HK", "AAPL", "00700.HK"}));
    EXPECT_EQ(codes(dict.system.at(1).stocks), (QStringList{"00005.HK", "00700.HK"}));
    sort("10", "1", "AAPL|20000|1;600000.SH|30000|2;00005.HK|10000|3;00700.HK|10000|4;", true);
    EXPECT_EQ(codes(dict.allGroup()->stocks),
              (QStringList{"AAPL", "600000.SH", "00005.HK", "00700.HK"}));
    // The all list names no group.
    sort("", "1", "00005.HK|10000|1;AAPL|20000|2;600000.SH|30000|3;00700.HK|10000|4;", true);
    EXPECT_EQ(codes(dict.allGroup()->stocks),
              (QStringList{"00005.HK", "AAPL", "600000.SH", "00700.HK"}));
    // Gives the all group a known order again before the user group is sorted. The last check
    // expects exactly this order, which also shows that sorting group "21" left the all group
    // alone.
    sort("10", "1", "AAPL|20000|1;600000.SH|30000|2;00005.HK|10000|3;00700.HK|10000|4;", true);
    sort("21", "0", "AAPL|20000|1;00700.HK|10000|2;", true);
    EXPECT_EQ(codes(dict.customGroup("21")->stocks), (QStringList{"AAPL", "00700.HK"}));
    // A refused sort leaves the order.
    sort("10", "1", "00700.HK|10000|1;", false);
    EXPECT_EQ(codes(dict.allGroup()->stocks),
              (QStringList{"AAPL", "600000.SH", "00005.HK", "00700.HK"}));
    EXPECT_EQ(sent(OptStockGroupQueryRequestMsgType).size(), 1) << "a sort asks for no groups";
}

TEST_F(QZOptionalStocksManagerGroupsTest, SingleListChangesPostOnlyOnceTheServerTookThem)
{
    loadGroups();
    posts.clear();
    const QZStockItem meituan = QZStockItem::itemWithCode("03690.HK", "美团", "10000");
    manager.addStock(meituan);
    ASSERT_EQ(sent(OptStockAddRequestMsgType).size(), 1);
    OptStockAddRequest add;
    ASSERT_TRUE(sent(OptStockAddRequestMsgType).first()->payload().UnpackTo(&add));
    EXPECT_EQ(add.addstocks(), "03690.HK|美团|10000");
    EXPECT_TRUE(posts.isEmpty()) << "nothing before the answer";
    // No payload is sent here. For the single-list changes code 0 is enough, whereas the group
    // changes also need a success value.
    answerLast(OptStockAddRequestMsgType, 0, nullptr);
    EXPECT_EQ(posts, QStringList{QZOptionalStocksManager::kAddZXStockSuccessNotification});
    // The second query is the follow-up and stays unanswered. The new stock seen below therefore
    // comes from the manager's own change to its list, not from the server.
    EXPECT_EQ(sent(OptStockGroupQueryRequestMsgType).size(), 2);
    // Who reads the watchlist on the notice reads the change, before the
    // groups come again: the mini window's ticker rolled the old list.
    ASSERT_FALSE(heldAtPost.isEmpty());
    // A new stock goes to the front of the list, and it must be there only once.
    EXPECT_EQ(heldAtPost.first(), "03690.HK");
    EXPECT_EQ(heldAtPost.count("03690.HK"), 1);

    // Refused: nothing; full: the alert.
    posts.clear();
    manager.addStock(QZStockItem::itemWithCode("09988.HK", "阿里巴巴", "10000"));
    answerLast(OptStockAddRequestMsgType, 10400, nullptr);
    // The same stock can be sent again because the refused add did not put it in the held list;
    // otherwise it would count as present and no request would go out.
    manager.addStock(QZStockItem::itemWithCode("09988.HK", "阿里巴巴", "10000"));
    answerLast(OptStockAddRequestMsgType, 10000, nullptr);
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_EQ(alerts.size(), 1);

    // Only the code is given. The manager looks up its held entry and takes the type "20000" from
    // there, since the server wants both in the delete request.
    manager.removeStock(QZStockItem::itemWithCode("AAPL", "", ""));
    ASSERT_EQ(sent(OptStockDelRequestMsgType).size(), 1);
    OptStockDelRequest del;
    ASSERT_TRUE(sent(OptStockDelRequestMsgType).first()->payload().UnpackTo(&del));
    EXPECT_EQ(del.deletecodes(), "AAPL|20000") << "the held entry's data type";
    EXPECT_TRUE(posts.isEmpty());
    answerLast(OptStockDelRequestMsgType, 0, nullptr);
    EXPECT_EQ(posts, QStringList{QZOptionalStocksManager::kRemoveZXStockSuccessNotification});
    EXPECT_FALSE(heldAtPost.contains("AAPL")) << heldAtPost.join(u' ').toStdString();
    EXPECT_TRUE(heldAtPost.contains("00700.HK"));

    // Present, invalid or absent: nothing is sent.
    manager.addStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    // This item has no name, which makes it invalid for adding, so it is dropped before any
    // request is built.
    manager.addStock(QZStockItem::itemWithCode("MSFT", "", "20000"));
    manager.removeStock(QZStockItem::itemWithCode("MSFT", "微软", "20000"));
    // The totals have not moved: three adds, namely 03690.HK once and 09988.HK twice, and one
    // deletion.
    EXPECT_EQ(sent(OptStockAddRequestMsgType).size(), 3);
    EXPECT_EQ(sent(OptStockDelRequestMsgType).size(), 1);
}

TEST_F(QZOptionalStocksManagerGroupsTest, TheAllGroupTakesTwoHundredCountedAfterTheFilter)
{
    // The size counts the Hong Kong stocks only. With the A-share added first, the server list has
    // 200 and then 201 entries, but the A-share is filtered out and the limit sees 199 and 200.
    for (int size : {199, 200}) {
        OptStockGroupQueryResponse groups;
        MemberOptStockGroup *all = groupsTestGroup(groups, "10", "全部", true, "0", 1);
        groupsTestAddStock(all, "600000.SH", "浦发银行", "30000", 0);
        for (int i = 0; i < size; ++i)
            groupsTestAddStock(all, qPrintable(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0'))), "n",
                               "10000", i + 1);
        loadGroups(groups);
        // Requests add up over both rounds, so each round compares with the count at its own
        // start.
        const int before = int(sent(OptStockAddRequestMsgType).size());
        alerts.clear();
        manager.addStock(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        // 00000.HK is the first code the loop made, so it is already held. At 199 it is skipped
        // without a request and only AAPL is sent. At 200 the limit is checked before presence, so
        // it raises an alert too.
        manager.addStock(QZStockItem::itemWithCode("00000.HK", "n", "10000"));
        if (size == 199) {
            EXPECT_EQ(sent(OptStockAddRequestMsgType).size(), before + 1) << "the A-share is not counted";
            EXPECT_TRUE(alerts.isEmpty());
        } else {
            EXPECT_EQ(sent(OptStockAddRequestMsgType).size(), before);
            EXPECT_EQ(alerts.size(), 2) << "even for a present code";
        }
    }
}

TEST_F(QZOptionalStocksManagerGroupsTest, TheManagersDialogRowsComeFromTheUserGroups)
{
    loadGroups();
    const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    // With 0 the rows offer both user groups, even "21", which already has the stock, and only the
    // leading row has its flag set. That row stands for the watchlist itself and carries the id
    // "-1", which belongs to no group.
    EXPECT_EQ(manager.configGroupData(0, tencent),
              (QList<QZOptionalGroupOperateModel>{{"添加自选", "-1", QString(), true},
                                                  {"科技", "21", "6", false},
                                                  {"长线", "22", "7", false}}));
    // With 1 only the user groups that hold the stock are listed, so the empty group "22" is
    // missing, and every row has its flag set.
    EXPECT_EQ(manager.configGroupData(1, tencent),
              (QList<QZOptionalGroupOperateModel>{{"删除自选", "-1", QString(), true}, {"科技", "21", "6", true}}));
    // Other operation values give no rows at all, not even the leading one.
    EXPECT_TRUE(manager.configGroupData(2, tencent).isEmpty());
}

} // namespace
