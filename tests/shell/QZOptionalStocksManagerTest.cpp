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
#include "tests/support/SandboxBrokerFixture.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxWatchlist.h"
#include "session/config/QZClientConfig.h"
#include "session/records/QZStockItem.h"
#include "session/member/UserModel.h"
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

constexpr int kQZWatchlistWaitMs = 3000;
const char *const kQZWatchlistSid = "sid-watchlist-test";

using Names = QZSocketNotificationNames;
using Entry = SandboxWatchlist::Entry;

QZOptionalStocksManager *qzWatchlistManager()
{
    return UserModel::currentUser()->optionalStocksManager();
}

QDateTime qzWatchlistDistantPast()
{
    return QZOptionalStocksManager::distantPast();
}

// ---- Answers handed to the handler directly ------------------------------------------

struct QZWatchlistAnswerCase
{
    const char *label;
    bool ownIdentifier;
    const char *suffix; // appended to the identifier
    qint32 code;
    bool confirms;
};

void PrintTo(const QZWatchlistAnswerCase &c, std::ostream *os)
{
    *os << c.label;
}

class QZOptionalStocksManagerAnswerTest : public ::testing::TestWithParam<QZWatchlistAnswerCase>
{
};

// The add request on fake connections; returns its identifier.
QString qzWatchlistAsk(QZOptionalStocksManager &manager, QZSocketManager &sockets)
{
    manager.setSocketManager(&sockets);
    manager.addStcokRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    const auto sent = qzFakeSocket(sockets, QZSocketManager::SocketKind::Platform)
                          .requests(OptStockAddRequestMsgType);
    return sent.isEmpty() ? QString() : QString::fromStdString(sent.last()->requestid());
}

TEST_P(QZOptionalStocksManagerAnswerTest, OnlyItsOwnSuccessfulAnswerConfirmsTheChange)
{
    const QZWatchlistAnswerCase c = GetParam();
    const auto sockets = qzConnectedFakeManager();
    QZOptionalStocksManager manager;
    QObject other;
    const QString own = qzWatchlistAsk(manager, *sockets);
    ASSERT_FALSE(own.isEmpty());
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(1704160800000, QTimeZone::utc());
    manager.setLastModifiedDate(sent);
    auto response = std::make_shared<PBResponse>();
    const QString requestId =
        (c.ownIdentifier ? own : CommonTools::generalRequestID(&other)) + QLatin1String(c.suffix);
    response->set_requestid(requestId.toStdString());
    response->set_responsecode(c.code);
    response->set_requestmsgtype(OptStockAddRequestMsgType);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        Names::ptAnswer(OptStockAddRequestMsgType), QZSocketPayloads::fromResponse(response));
    EXPECT_EQ(manager.lastModifiedDate(), c.confirms ? qzWatchlistDistantPast() : sent);
}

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
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        Names::ptAnswer(OptStockAddRequestMsgType), QVariant(own));
    EXPECT_EQ(manager.lastModifiedDate(), sent);
    EXPECT_EQ(qz::Request::pendingCount(&manager), 1);
}

TEST(QZOptionalStocksManagerTest, ANewManagerHasNothingPendingAndAnEmptyList)
{
    QZOptionalStocksManager manager;
    EXPECT_EQ(manager.lastModifiedDate(), qzWatchlistDistantPast());
    EXPECT_EQ(qzWatchlistDistantPast().date(), QDate(1, 1, 1));
    EXPECT_TRUE(manager.dataArray().isEmpty());
}

// ---- The flat list of the member's archive -------------------------------------------

class QZOptionalStocksManagerArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("Users")))
            .removeRecursively();
        UserModel::currentUser()->setQzNo(QStringLiteral("80011"));
    }
    void TearDown() override
    {
        QZStockItem::dropOptionalCache();
        UserModel::currentUser()->setQzNo(QString());
        qzWatchlistManager()->noticeHqPeremissionChanged();
    }
};

TEST_F(QZOptionalStocksManagerArchiveTest, PermissionChangeReloadsTheMembersFileUnfiltered)
{
    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->noticeHqPeremissionChanged();
    EXPECT_TRUE(manager->dataArray().isEmpty()) << "no file yet";

    const QVariantList archived = {
        QZStockItem::itemWithCodeOrderNum("600000.SH", "浦发银行", "30000", "1").encodeWithCoder(),
        QZStockItem::itemWithCode("X1", "未知", "10008").encodeWithCoder(),
        QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000").encodeWithCoder()};
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(
        archived, QDir(CommonTools::userAppSupportPath()).filePath("Stcok.archive")));
    manager->noticeHqPeremissionChanged();
    ASSERT_EQ(manager->dataArray().size(), 3);
    EXPECT_EQ(manager->dataArray().at(0).securityCode(), "600000.SH");
    EXPECT_EQ(manager->dataArray().at(0).orderNum(), "1");
    EXPECT_EQ(manager->dataArray().at(2).name(), "腾讯控股");

    // Another member's folder holds no file: the list empties.
    UserModel::currentUser()->setQzNo(QStringLiteral("80012"));
    manager->noticeHqPeremissionChanged();
    EXPECT_TRUE(manager->dataArray().isEmpty());

    // A damaged file reads as empty too.
    QFile damaged(QDir(CommonTools::userAppSupportPath()).filePath("Stcok.archive"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("damaged");
    damaged.close();
    manager->noticeHqPeremissionChanged();
    EXPECT_TRUE(manager->dataArray().isEmpty());
}

TEST_F(QZOptionalStocksManagerArchiveTest, ClearOptionalEmptiesTheListAndKeepsTheArchive)
{
    const QString path = QDir(CommonTools::userAppSupportPath()).filePath("Stcok.archive");
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(
        QVariantList{QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000").encodeWithCoder()},
        path));
    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->noticeHqPeremissionChanged();
    ASSERT_EQ(manager->dataArray().size(), 1);

    manager->clearOptional();
    EXPECT_TRUE(manager->dataArray().isEmpty());
    // The saved watchlist survives the sign-out and reads back.
    manager->noticeHqPeremissionChanged();
    ASSERT_EQ(manager->dataArray().size(), 1);
    EXPECT_EQ(manager->dataArray().at(0).securityCode(), "00700.HK");
}

TEST_F(QZOptionalStocksManagerArchiveTest, IsExistAsksTheFlatListByExactSecurityCode)
{
    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->noticeHqPeremissionChanged();
    EXPECT_FALSE(manager->isExist(QStringLiteral("00700.HK"))) << "empty list";

    const QVariantList archived = {
        QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000").encodeWithCoder(),
        QZStockItem::itemWithCode("AAPL", "苹果", "20000").encodeWithCoder()};
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(
        archived, QDir(CommonTools::userAppSupportPath()).filePath("Stcok.archive")));
    manager->noticeHqPeremissionChanged();

    struct Case
    {
        QString code;
        bool found;
    };
    const Case cases[] = {{"00700.HK", true}, {"AAPL", true},   {"00700", false},
                          {"00700.hk", false}, {"AAP", false},  {QString(), false},
                          {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(manager->isExist(c.code), c.found) << qPrintable(c.code);
}

TEST_F(QZOptionalStocksManagerArchiveTest, WatchlistReadsFilterTheFlatListAndFollowAddsAtOnce)
{
    // Without the A-share right (false also unless the configuration allows).
    const QZWhiteList savedWhiteList = UserModel::currentUser()->whiteList();
    UserModel::currentUser()->whiteList().setSupportAStock(false);
    const QVariantList archived = {
        QZStockItem::itemWithCode("600000.SH", "浦发银行", "30000").encodeWithCoder(),
        QZStockItem::itemWithCode("X1", "未知", "10008").encodeWithCoder(),
        QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000").encodeWithCoder()};
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(archived, QZStockItem::optionalArchivePath()));
    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->noticeHqPeremissionChanged();

    ASSERT_EQ(manager->itemQueryOptional().size(), 1) << "no A-share right, unknown kind";
    EXPECT_EQ(manager->itemQueryOptional().first().securityCode(), "00700.HK");
    EXPECT_FALSE(manager->codeIsExist("600000.SH"));
    EXPECT_TRUE(manager->codeIsExist("00700.HK"));
    EXPECT_FALSE(manager->codeIsExist(QString()));
    EXPECT_FALSE(manager->codeIsExist(""));

    int added = 0;
    int removed = 0;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QLatin1String(QZStockItem::kAddZXStockSuccessNotification), QVariant(),
        [&added](const QZNotification &) { ++added; });
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QLatin1String(QZStockItem::kRemoveZXStockSuccessNotification), QVariant(),
        [&removed](const QZNotification &) { ++removed; });

    const QZStockItem apple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
    manager->addStock(apple);
    EXPECT_TRUE(manager->isExist("AAPL")) << "the search row's button follows the add";
    EXPECT_EQ(manager->itemQueryOptional().first().securityCode(), "AAPL");
    manager->addStock(apple);
    manager->addStock(QZStockItem::itemWithCode("MSFT", "", "20000"));
    EXPECT_EQ(added, 1) << "a present or an invalid security adds nothing";
    EXPECT_EQ(manager->itemQueryOptional().size(), 2);

    manager->removeStock(QZStockItem::itemWithCode("00700.HK", "", ""));
    manager->removeStock(QZStockItem::itemWithCode("09988.HK", "阿里巴巴", "10000"));
    EXPECT_EQ(removed, 1) << "a security outside the list is not removed";
    EXPECT_FALSE(manager->isExist("00700.HK"));
    QZNotificationCenter::defaultCenter()->removeObserver(&observer);
    UserModel::currentUser()->setWhiteList(savedWhiteList);
}

TEST_F(QZOptionalStocksManagerArchiveTest, SystemGroupsReadFromTheirFileAndArchiveKeepsBoth)
{
    QZOptionalStocksManager manager;
    EXPECT_TRUE(manager.getSystemGroupDictFromUserPath().isEmpty()) << "no file";
    QFile damaged(QZOptionalStocksManager::systemGroupArchivePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("damaged");
    damaged.close();
    EXPECT_TRUE(manager.getSystemGroupDictFromUserPath().isEmpty()) << "damaged file";
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(QVariantList{"全部"},
                                                   QZOptionalStocksManager::systemGroupArchivePath()));
    EXPECT_TRUE(manager.getSystemGroupDictFromUserPath().isEmpty()) << "no map";

    // No group answer yet: the file's map stays.
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(QVariantMap{{"全部", "11"}},
                                                   QZOptionalStocksManager::systemGroupArchivePath()));
    QZStockItem::saveDataArray({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")});
    manager.archiveOptionalStocks();
    EXPECT_EQ(manager.getSystemGroupDictFromUserPath(), (QVariantMap{{"全部", "11"}}));

    manager.addSystemGroup("全部", "21");
    manager.addSystemGroup("沪深", "24");
    manager.archiveOptionalStocks();
    EXPECT_EQ(manager.getSystemGroupDictFromUserPath(),
              (QVariantMap{{"全部", "21"}, {"沪深", "24"}}));
    const QList<QZStockItem> onFile =
        QZStockItem::readOptionalArchive(QZStockItem::optionalArchivePath());
    ASSERT_EQ(onFile.size(), 1);
    EXPECT_EQ(onFile.first().securityCode(), "00700.HK");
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
        qzWatchlistManager()->setLastModifiedDate(qzWatchlistDistantPast());
        for (int number : {2, 3})
            QZNotificationCenter::defaultCenter()->addObserver(
                &probe, Names::ptAnswer(number), QVariant(),
                [this](const QZNotification &) { ++answers; });

        sockets = QZSocketManager::shareSocketManager();
        shell = std::make_unique<QZMainWindowCtr>(qz::QZMainWindowModules(), sockets);
        bool listed = false;
        sockets->getServerIpList([&listed] { listed = true; });
        ASSERT_TRUE(QTest::qWaitFor([&listed] { return listed; }, kQZWatchlistWaitMs));
        sockets->buildSocketConnect();
        ASSERT_TRUE(QTest::qWaitFor([this] { return sockets->ptInited(); }, kQZWatchlistWaitMs));
    }
    void TearDown() override
    {
        QZNotificationCenter::defaultCenter()->removeObserver(&probe);
        shell.reset();
        if (sockets) {
            sockets->cutOffSocket();
            sockets->setPtInited(false);
            sockets->setHqInited(false);
            sockets->setHqPushInited(false);
        }
        sandbox.stop();
        UserModel::currentUser()->setSid(QString());
        UserModel::currentUser()->setQzNo(QString());
        qzWatchlistManager()->setLastModifiedDate(qzWatchlistDistantPast());
        QZStockItem::dropOptionalCache();
    }

    SandboxWatchlist *serverList() { return SandboxWatchlist::of(&broker); }
    QList<Entry> serverStocks() { return serverList()->stocks(QLatin1String(kQZWatchlistSid)); }
    // Waits for the client to have routed `count` answers to 2 and 3.
    bool waitForAnswers(int count)
    {
        return QTest::qWaitFor([this, count] { return answers >= count; }, kQZWatchlistWaitMs);
    }

    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    SandboxBroker &broker = sandbox.broker;
    QObject probe;
    int answers = 0;
    QZSocketManager *sockets = nullptr;
    std::unique_ptr<QZMainWindowCtr> shell;
};

TEST_F(QZOptionalStocksManagerSandboxTest, AddSendsRequestThreeAndTheAnswerConfirmsIt)
{
    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->addStcokRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    EXPECT_EQ(manager->lastModifiedDate().toMSecsSinceEpoch(), time.now());

    ASSERT_TRUE(waitForAnswers(1));
    const QList<SandboxRequestRecord> sent = broker.requests(SandboxChannel::Platform, 3);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().payloadType, "OptStockAddRequest");
    EXPECT_EQ(sent.first().sid, kQZWatchlistSid);
    EXPECT_TRUE(CommonTools::judgeRequestID(sent.first().requestId, manager));
    OptStockAddRequest add;
    ASSERT_TRUE(sent.first().envelope->payload().UnpackTo(&add));
    EXPECT_EQ(QString::fromStdString(add.addstocks()), "00700.HK|腾讯控股|10000");
    EXPECT_EQ(sent.first().responseCode, 0);
    EXPECT_TRUE(broker.requests(SandboxChannel::Quote, 3).isEmpty());

    EXPECT_EQ(manager->lastModifiedDate(), qzWatchlistDistantPast());
    EXPECT_EQ(serverStocks(), (QList<Entry>{{"00700.HK", "腾讯控股", "10000"}}));
}

TEST_F(QZOptionalStocksManagerSandboxTest, RemoveSendsRequestTwoWithCodeAndDataType)
{
    serverList()->setStocks(QLatin1String(kQZWatchlistSid),
                            {{"AAPL", "苹果", "20000"}, {"00700.HK", "腾讯控股", "10000"}});
    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->removeStcokRequest(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    EXPECT_EQ(manager->lastModifiedDate().toMSecsSinceEpoch(), time.now());

    ASSERT_TRUE(waitForAnswers(1));
    const QList<SandboxRequestRecord> sent = broker.requests(SandboxChannel::Platform, 2);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().payloadType, "OptStockDelRequest");
    OptStockDelRequest del;
    ASSERT_TRUE(sent.first().envelope->payload().UnpackTo(&del));
    EXPECT_EQ(QString::fromStdString(del.deletecodes()), "AAPL|20000");
    EXPECT_EQ(manager->lastModifiedDate(), qzWatchlistDistantPast());
    EXPECT_EQ(serverStocks(), (QList<Entry>{{"00700.HK", "腾讯控股", "10000"}}));
}

TEST_F(QZOptionalStocksManagerSandboxTest, ARefusedAdditionLeavesTheChangePending)
{
    QList<Entry> full;
    for (int i = 0; i < SandboxWatchlist::kLimit; ++i)
        full.append({QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), "港股", "10000"});
    serverList()->setStocks(QLatin1String(kQZWatchlistSid), full);

    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->addStcokRequest(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(broker.requests(SandboxChannel::Platform, 3).first().responseCode,
              SandboxWatchlist::kCodeWatchlistFull);
    EXPECT_EQ(manager->lastModifiedDate().toMSecsSinceEpoch(), time.now());
    EXPECT_EQ(serverStocks().size(), SandboxWatchlist::kLimit);
}

TEST_F(QZOptionalStocksManagerSandboxTest, AnotherRequestersAnswerDoesNotConfirm)
{
    QZOptionalStocksManager *manager = qzWatchlistManager();
    manager->addStcokRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ASSERT_TRUE(waitForAnswers(1));
    manager->setLastModifiedDate(QZClock::shared()->now());

    QObject other;
    OptStockAddRequest add;
    add.set_addstocks("AAPL|苹果|20000");
    sockets->getPbDataWithHost(sockets->socket(), QZFrameCodec::kProtocolPB,
                               QZFrameCodec::kRequestType, OptStockAddRequestMsgType, &add,
                               CommonTools::generalRequestID(&other));
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(broker.requests(SandboxChannel::Platform, 3).last().responseCode, 0);
    EXPECT_EQ(manager->lastModifiedDate().toMSecsSinceEpoch(), time.now());
}

TEST_F(QZOptionalStocksManagerSandboxTest, RepeatedSendsKeepOneRegistrationPerRequest)
{
    QZOptionalStocksManager *manager = qzWatchlistManager();
    for (int i = 0; i < 3; ++i) {
        manager->addStcokRequest(
            QZStockItem::itemWithCode(QString::number(i) + ".HK", "n", "10000"));
        manager->removeStcokRequest(QZStockItem::itemWithCode("X.HK", "n", "10000"));
    }
    // One wait per request, each for its own answer.
    EXPECT_EQ(qz::Request::pendingCount(manager), 6);
    ASSERT_TRUE(waitForAnswers(6));
    EXPECT_EQ(qz::Request::pendingCount(manager), 0);
    EXPECT_EQ(broker.requests(SandboxChannel::Platform, 3).size(), 3);
    EXPECT_EQ(broker.requests(SandboxChannel::Platform, 2).size(), 3);
    EXPECT_EQ(manager->lastModifiedDate(), qzWatchlistDistantPast());
}

TEST_F(QZOptionalStocksManagerSandboxTest, TheFlatListsChangesReachTheServer)
{
    UserModel::currentUser()->setQzNo(QStringLiteral("80021"));
    QZStockItem::dropOptionalCache();
    QZStockItem::saveDataArray({});
    QZStockItem::addStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    QZStockItem::addStock(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    QZStockItem::removeStock(QZStockItem::itemWithCode("00700.HK", "", ""));
    ASSERT_TRUE(waitForAnswers(3));
    EXPECT_EQ(serverStocks(), (QList<Entry>{{"AAPL", "苹果", "20000"}}));
    ASSERT_EQ(QZStockItem::itemQueryOptional().size(), 1);
    EXPECT_EQ(QZStockItem::itemQueryOptional().first().securityCode(), "AAPL");
}

} // namespace
