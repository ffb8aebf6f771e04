// The watchlist manager's single-security requests (3 add, 2 remove) on the
// program's own connection manager, against the sandbox broker on ephemeral
// loopback ports, and its flat list read from the member's archive.

#include "session/member/QZOptionalStocksManager.h"
#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "protocol/Request.h"
#include "protocol/wire/QZFrameCodec.h"
#include "tests/protocol/QZSocketTestFakes.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxFaults.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxWatchlist.h"
#include "common/QZMainWindowHook.h"
#include "session/config/QZClientConfig.h"
#include "session/records/QZStockItem.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Only an upper bound: each wait returns as soon as its condition holds, so the length costs time
// just when a test fails.
constexpr int kQZWatchlistWaitMs = 20000;
// Given both to the client's user and to the broker's openSession, so the two sides agree on the
// member's session.
const char *const kQZWatchlistSid = "sid-watchlist-test";

using Names = QZSocketNotificationNames;
using Entry = SandboxWatchlist::Entry;

// The current user's manager, which outlives a single test; the tests on fake connections build
// their own instead, so nothing carries over between them.
QZOptionalStocksManager *qzWatchlistManager()
{
    return UserModel::currentUser()->optionalStocksManager();
}

// The value lastModifiedDate holds when no change awaits its answer; a confirmed add puts it back,
// so comparing with it tells whether an answer was accepted.
QDateTime qzWatchlistDistantPast()
{
    return QZOptionalStocksManager::distantPast();
}

// ---- Answers handed to the handler directly ------------------------------------------

struct QZWatchlistAnswerCase
{
    const char *label;
    // True takes the identifier of the add just sent, false one generated for an unrelated object.
    bool ownIdentifier;
    const char *suffix; // appended to the identifier
    qint32 code;
    // Whether lastModifiedDate must fall back to the distant past; otherwise it must keep the time
    // set before the answer.
    bool confirms;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const QZWatchlistAnswerCase &c, std::ostream *os)
{
    *os << c.label;
}

class QZOptionalStocksManagerAnswerTest : public ::testing::TestWithParam<QZWatchlistAnswerCase>
{
protected:
    // A full watchlist alerts: kept here, not left on the screen open for the
    // tests after, and the start-up alert back afterwards.
    void SetUp() override
    {
        // The handler captures the fixture, so it must be replaced before the fixture is
        // destroyed; TearDown does that even after a fatal failure.
        QZMainWindowHook::setShowBMPAlertWindowHandler(
            [this](const QString &text) { alerts.append(text); });
    }
    void TearDown() override { qz::CompositionRoot::installProviders(); }

    QStringList alerts;
};

// The add request on fake connections; returns its identifier.
QString qzWatchlistAsk(QZOptionalStocksManager &manager, QZSocketManager &sockets)
{
    // The manager gets a plain pointer, so the caller must keep the connections alive for as long
    // as the manager.
    manager.setSocketManager(&sockets);
    manager.addStcokRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    const auto sent = qzFakeSocket(sockets, QZSocketManager::SocketKind::Platform)
                          .requests(OptStockAddRequestMsgType);
    // Empty when no add went out, which the callers can assert on; otherwise the last one recorded
    // is the one just asked for.
    return sent.isEmpty() ? QString() : QString::fromStdString(sent.last()->requestid());
}

TEST_P(QZOptionalStocksManagerAnswerTest, OnlyItsOwnSuccessfulAnswerConfirmsTheChange)
{
    const QZWatchlistAnswerCase c = GetParam();
    // Declared before the manager and so destroyed after it, since the manager is handed a pointer
    // to these connections.
    const auto sockets = qzConnectedFakeManager();
    QZOptionalStocksManager manager;
    QObject other;
    const QString own = qzWatchlistAsk(manager, *sockets);
    ASSERT_FALSE(own.isEmpty());
    // 2024-01-02 02:00 UTC, an arbitrary time that differs from the distant past. It is set after
    // the request, because sending an add stamps the date itself.
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(1704160800000, QTimeZone::utc());
    manager.setLastModifiedDate(sent);
    auto response = std::make_shared<PBResponse>();
    // With the suffix "__x" the identifier still begins with the manager's own, so a handler that
    // compared only the beginning would accept it and fail that case.
    const QString requestId =
        (c.ownIdentifier ? own : CommonTools::generalRequestID(&other)) + QLatin1String(c.suffix);
    response->set_requestid(requestId.toStdString());
    response->set_responsecode(c.code);
    response->set_requestmsgtype(OptStockAddRequestMsgType);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        Names::ptAnswer(OptStockAddRequestMsgType), QZSocketPayloads::fromResponse(response));
    // Checked with no wait after the post, so this relies on the handler running inside the call.
    EXPECT_EQ(manager.lastModifiedDate(), c.confirms ? qzWatchlistDistantPast() : sent);
}

// The first row alone confirms; each other row differs from it in one thing, the identifier or the
// response code, so a failure points at the check that let it through.
INSTANTIATE_TEST_SUITE_P(
    Answers, QZOptionalStocksManagerAnswerTest,
    ::testing::Values(QZWatchlistAnswerCase{"own, code 0", true, "", 0, true},
                      // Another request's identifier of the same manager.
                      QZWatchlistAnswerCase{"own with a suffix", true, "__x", 0, false},
                      QZWatchlistAnswerCase{"own, watchlist full", true, "", 10000, false},
                      QZWatchlistAnswerCase{"own, bad parameters", true, "", 10400, false},
                      QZWatchlistAnswerCase{"another requester's", false, "", 0, false}));

TEST(QZOptionalStocksManagerTest, AnythingButAnAnswerIsIgnored)
{
    const auto sockets = qzConnectedFakeManager();
    QZOptionalStocksManager manager;
    const QString own = qzWatchlistAsk(manager, *sockets);
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(1704160800000, QTimeZone::utc());
    manager.setLastModifiedDate(sent);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        Names::ptAnswer(OptStockAddRequestMsgType), QVariant());
    // The right identifier, but as a bare string: a payload of the wrong type must not count even
    // when its text matches.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        Names::ptAnswer(OptStockAddRequestMsgType), QVariant(own));
    EXPECT_EQ(manager.lastModifiedDate(), sent);
    // The add is still waiting, so neither payload used up the pending request and a real answer
    // could still arrive.
    EXPECT_EQ(qz::Request::pendingCount(&manager), 1);
}

TEST(QZOptionalStocksManagerTest, ANewManagerHasNothingPendingAndAnEmptyList)
{
    // A member who never kept a watchlist: an earlier test's member may have.
    QFile::remove(QZOptionalStocksManager::optionalArchivePath());
    QZOptionalStocksManager manager;
    EXPECT_EQ(manager.lastModifiedDate(), qzWatchlistDistantPast());
    EXPECT_EQ(qzWatchlistDistantPast().date(), QDate(1, 1, 1));
    EXPECT_TRUE(manager.queryAllOptionalStocks().isEmpty());
}

// ---- Against the sandbox broker ------------------------------------------------------

class QZOptionalStocksManagerSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(
            sandbox.start(&error))
            << error.toStdString();
        broker.setPushInterval(0);
        // The program's connection manager finds the broker through the
        // server list that the broker serves.
        ASSERT_TRUE(sandbox.pointClientSettingsHere());

        UserModel::currentUser()->setSid(QLatin1String(kQZWatchlistSid));
        memberNo = SandboxMembers::demoMembers().first().qzNo;
        ASSERT_TRUE(SandboxMembers::of(&broker)->openSession(memberNo, QLatin1String(kQZWatchlistSid)));
        UserModel::currentUser()->setQzNo(memberNo);
        // The manager is shared between tests, so a date left by an earlier one must not look like
        // a pending change.
        qzWatchlistManager()->setLastModifiedDate(qzWatchlistDistantPast());
        // 2 is the remove and 3 the add. The observers are in place before the connection is
        // built, so no answer can slip by uncounted.
        for (int number : {2, 3})
            QZNotificationCenter::defaultCenter()->addObserver(
                &probe, Names::ptAnswer(number), QVariant(),
                [this](const QZNotification &) { ++answers; });

        sockets = QZSocketManager::shareSocketManager();
        shell = std::make_unique<QZMainWindowCtr>(qz::QZMainWindowModules(), sockets);
        bool listed = false;
        // The connection is built only after this callback, because the broker's address comes
        // with the list.
        sockets->getServerIpList([&listed] { listed = true; });
        ASSERT_TRUE(QTest::qWaitFor([&listed] { return listed; }, kQZWatchlistWaitMs));
        sockets->buildSocketConnect();
        // The tests send platform requests straight away, so SetUp ends only once that connection
        // is initialised.
        ASSERT_TRUE(QTest::qWaitFor([this] { return sockets->ptInited(); }, kQZWatchlistWaitMs));
    }
    void TearDown() override
    {
        // The observers capture the fixture and its counter, so they go before either is
        // destroyed.
        QZNotificationCenter::defaultCenter()->removeObserver(&probe);
        // The shell was built on the shared connection manager, so it goes before the connections
        // are cut.
        shell.reset();
        // Null when SetUp failed before fetching it; TearDown runs in that case too.
        if (sockets) {
            sockets->cutOffSocket();
            // The flags live on in the shared manager: a ptInited left true would end the next
            // SetUp's wait before its connection exists.
            sockets->setPtInited(false);
            sockets->setHqInited(false);
            sockets->setHqPushInited(false);
        }
        sandbox.stop();
        UserModel::currentUser()->setSid(QString());
        UserModel::currentUser()->setQzNo(QString());
        qzWatchlistManager()->setLastModifiedDate(qzWatchlistDistantPast());
        qzWatchlistManager()->clearOptional();
    }

    SandboxWatchlist *serverList() { return SandboxWatchlist::of(&broker); }
    QList<Entry> serverStocks() { return serverList()->stocks(memberNo); }
    // Waits for the client to have routed `count` answers to 2 and 3.
    bool waitForAnswers(int count)
    {
        // Counts from SetUp on, not from this call, so a second wait in the same test has to pass
        // the running total.
        return QTest::qWaitFor([this, count] { return answers >= count; }, kQZWatchlistWaitMs);
    }

    // First among the members, so the virtual clock is in force before the sandbox is built and
    // until after it is destroyed.
    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    // Refers into the sandbox above, so it must stay declared after it.
    SandboxBroker &broker = sandbox.broker;
    // The one observer object for the registrations, which lets a single removeObserver drop those
    // made on the notification centre.
    QObject probe;
    int answers = 0;
    QString memberNo;
    QZSocketManager *sockets = nullptr;
    std::unique_ptr<QZMainWindowCtr> shell;
};

TEST_F(QZOptionalStocksManagerSandboxTest, AnAddReachesTheServerAndShowsAfterTheGroupAnswer)
{
    QZOptionalStocksManager *manager = qzWatchlistManager();
    int groupAnswers = 0;
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        &probe, [&groupAnswers](const QZNotification &) { ++groupAnswers; },
        QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess));
    manager->requestZXStockList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupAnswers == 1; }, kQZWatchlistWaitMs));
    const QList<Entry> seeded = serverStocks();
    ASSERT_FALSE(seeded.isEmpty()) << "demo members start with securities";
    EXPECT_EQ(manager->queryGroupStocks().system.size(), 4);
    EXPECT_EQ(manager->queryGroupStocks().custom.size(), serverList()->userGroups(memberNo).size());
    EXPECT_EQ(manager->systemDict().value("全部"), QStringLiteral("0"));
    // The precondition of the add: were the code already listed, finding it afterwards would prove
    // nothing.
    EXPECT_FALSE(manager->codeIsExist("03690.HK"));

    manager->addStcokRequest(QZStockItem::itemWithCode("03690.HK", "美团", "10000"));
    // An exact match is possible because the stamp comes from the virtual clock, read here with no
    // wait in between.
    EXPECT_EQ(manager->lastModifiedDate().toMSecsSinceEpoch(), time.now());
    // The test asks for the groups only once; the second answer comes from the manager's own query
    // after the add is confirmed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupAnswers == 2; }, kQZWatchlistWaitMs))
        << "the add's answer asks the groups again";
    EXPECT_EQ(manager->lastModifiedDate(), qzWatchlistDistantPast());
    EXPECT_TRUE(manager->codeIsExist("03690.HK"));
    // The list was not empty before, so this also shows that a new stock goes to the front.
    EXPECT_EQ(serverStocks().first().securityCode, "03690.HK");
    const QList<SandboxRequestRecord> sent = broker.requests(SandboxChannel::Platform, 3);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(CommonTools::judgeRequestID(sent.first().requestId, manager));

    // Into a user group with 143, out of every group with 144.
    const QString groupId = serverList()->userGroups(memberNo).first().id;
    OptStockGroupStocksAddRequest add;
    add.set_addstocks("09988.HK|阿里巴巴|10000");
    add.add_groupid(groupId.toStdString());
    add.set_issystem("0");
    manager->addStockToGroupRequest(add);
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupAnswers == 3; }, kQZWatchlistWaitMs));
    EXPECT_EQ(manager->queryCustomGroupStocksWithTag(groupId).first().securityCode(), "09988.HK");
    EXPECT_TRUE(manager->codeIsExist("09988.HK"));
    OptStockGroupStocksDelRequest del;
    del.set_deletestocks("09988.HK|阿里巴巴|10000");
    // No group id is set here: with "1" the removal covers every group, where the add above used
    // "0" and named one.
    del.set_issystem("1");
    manager->deleteStockFromGroupRequest(del);
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupAnswers == 4; }, kQZWatchlistWaitMs));
    EXPECT_FALSE(manager->codeIsExist("09988.HK"));
    // The group may have held nothing else, and first() must not be called on an empty list, so
    // emptiness is tested first. Otherwise looking at the front is enough, as the add had put the
    // stock there.
    EXPECT_TRUE(manager->queryCustomGroupStocksWithTag(groupId).isEmpty() ||
                manager->queryCustomGroupStocksWithTag(groupId).first().securityCode() != "09988.HK");
}

TEST_F(QZOptionalStocksManagerSandboxTest, ALateOlderGroupAnswerNeverOverwritesANewerOne)
{
    QZOptionalStocksManager *manager = qzWatchlistManager();
    int groupAnswers = 0;
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        &probe, [&groupAnswers](const QZNotification &) { ++groupAnswers; },
        QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess));
    // Emptied so that the two answers differ: the older one carries no stocks, the newer one
    // 03690.HK, and an overwrite would make the code vanish.
    serverList()->setStocks(memberNo, {});
    SandboxFaults faults = broker.faults(SandboxChannel::Platform);
    faults.heldRequest = SandboxWatchlist::kGroupQueryRequest;
    faults.holdMs = 5000;
    broker.setFaults(SandboxChannel::Platform, faults);
    manager->requestZXStockList();
    // The first query must have reached the broker before the fault is lifted, or it would be
    // answered at once instead of being held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return broker.requests(SandboxChannel::Platform, 138).size() == 1; },
                                kQZWatchlistWaitMs));
    broker.resetFaults();
    serverList()->setStocks(memberNo, {{"03690.HK", "美团", "10000"}});
    manager->requestZXStockList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupAnswers == 1; }, kQZWatchlistWaitMs));
    EXPECT_TRUE(manager->codeIsExist("03690.HK"));
    // The hold is 5000 ms on the virtual clock, so 6000 releases the older answer without a real
    // pause; the short wait after it lets the answer travel to the client.
    time.advance(6000);
    QTest::qWait(50);
    // An accepted answer would have posted the success notice a second time.
    EXPECT_EQ(groupAnswers, 1) << "the older answer is dropped";
    EXPECT_TRUE(manager->codeIsExist("03690.HK"));
}

TEST_F(QZOptionalStocksManagerSandboxTest, AFullWatchlistRefusesTheAddAndShowsTheAlert)
{
    QList<Entry> full;
    // Codes run upward from "10000.HK", so they are distinct and none equals the 03690.HK added
    // below, which therefore is refused for the limit and not as a duplicate.
    for (int i = 0; i < SandboxWatchlist::kLimit; ++i)
        full.append({QStringLiteral("%1.HK").arg(i + 10000), QStringLiteral("n"), QStringLiteral("10000")});
    serverList()->setStocks(memberNo, full);
    QStringList alerts;
    QZMainWindowHook::setShowBMPAlertWindowHandler([&alerts](const QString &text) { alerts.append(text); });
    QZOptionalStocksManager *manager = qzWatchlistManager();
    int added = 0;
    QZNotificationCenter::defaultCenter()->addObserver(
        &probe, QLatin1String(QZOptionalStocksManager::kAddZXStockSuccessNotification), QVariant(),
        [&added](const QZNotification &) { ++added; });
    manager->addStcokRequest(QZStockItem::itemWithCode("03690.HK", "美团", "10000"));
    // A refusal is an answer as well and is counted like a success.
    ASSERT_TRUE(waitForAnswers(1));
    // The counter may run before the manager's own handling, so a little more time is given for a
    // wrong success notice to show up.
    QTest::qWait(10);
    EXPECT_EQ(added, 0);
    // Comparing the whole list also proves that the alert was shown exactly once.
    EXPECT_EQ(alerts, QStringList{QString::fromUtf8(QZOptionalStocksManager::kWatchlistFullText)});
    EXPECT_EQ(serverStocks().size(), SandboxWatchlist::kLimit);
    // The handler refers to the local list, so it is taken out before that list goes out of scope.
    QZMainWindowHook::setShowBMPAlertWindowHandler(nullptr);
}

} // namespace
