/*
 * Tests the queries that fill the configuration with reference data: warrant issuers, block lists,
 * brokers, the pre-IPO list and changes to the stock code table. The first fixture uses a fake
 * quote connection: a query is recorded, the test posts an answer through the notification center,
 * and the effect is read from config, brokers, the in-memory stock list or the database. The
 * second fixture repeats the main paths against a running sandbox server. Change sets finish in
 * the background and are awaited through stockChangesApplied, whereas the other posted answers
 * take effect before post returns.
 */
#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxReferenceData.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/http/QZHttpServerListSource.h"
#include "tests/protocol/QZSocketTestFakes.h"

#include "BasicReferenceDataMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper limit for a wait, not a delay: the waits return as soon as their condition holds.
constexpr int kQZReferenceDataWaitMs = 15000;

// One recorded request, reduced to what the tests compare. The payload bytes alone cannot show
// whether a message was attached, because a message with only default values serialises to
// nothing; hasPayload keeps that apart.
struct QZReferenceDataSent
{
    int requestMsgType = 0;
    QString requestID;
    QByteArray payload; // serialised; empty for none
    bool hasPayload = false;
};

// The configuration's queries with the quote connection played by the test:
// requests are recorded, answers posted as the connection layer posts them.
class QZReferenceDataTest : public QZCodeTableFixture
{
protected:
    // The base fixture comes first. QZReferenceData receives plain pointers to config and brokers,
    // so both must exist before it, and it needs the socket manager before a query can be
    // recorded.
    void SetUp() override
    {
        QZCodeTableFixture::SetUp();
        sockets = qzConnectedFakeManager();
        config = std::make_unique<QZClientConfig>();
        data = std::make_unique<QZReferenceData>(config.get(), &brokers);
        data->setSocketManager(sockets.get());
    }
    void TearDown() override
    {
        // The reverse order of SetUp: data goes first because it was given pointers to the config
        // and the socket manager, which are released after it.
        data.reset();
        config.reset();
        sockets.reset();
        QZCodeTableFixture::TearDown();
    }

    // The configuration's requests on the quote connection, in order.
    QList<QZReferenceDataSent> sent() const
    {
        QList<QZReferenceDataSent> out;
        for (const auto &r : qzFakeSocket(*sockets, QZSocketManager::SocketKind::Quote).requests()) {
            const QString id = QString::fromStdString(r->requestid());
            // The request identifier tells who asked. Requests on the same connection that do not
            // belong to this configuration are left out, so the tests can compare exact lists.
            if (!CommonTools::judgeRequestID(id, config.get()))
                continue;
            // The type URL is set when a message is packed into the envelope, even if the message
            // has no bytes, so it is the reliable sign of a payload.
            const bool hasPayload = !r->payload().type_url().empty();
            out.append({int(r->requestmsgtype()), id,
                        hasPayload ? QByteArray::fromStdString(r->payload().value()) : QByteArray(),
                        hasPayload});
        }
        return out;
    }

    QList<QZReferenceDataSent> sentOf(int type) const
    {
        QList<QZReferenceDataSent> result;
        for (const QZReferenceDataSent &s : sent())
            if (s.requestMsgType == type)
                result.append(s);
        return result;
    }

    // Posts the answer to the last request of that number.
    void answer(int type, const google::protobuf::Message &payload, int code = 0,
                const QString &requestID = QString())
    {
        // Without an explicit identifier the answer carries that of the latest request with this
        // number, or an empty one if there was none. Passing an identifier lets a test pose as the
        // answer to someone else's request. A null string means "use the latest", so an empty but
        // non-null string is sent as it is.
        auto response = std::make_shared<PBResponse>();
        const QList<QZReferenceDataSent> requests = sentOf(type);
        response->set_requestid(
            (requestID.isNull() ? (requests.isEmpty() ? QString() : requests.last().requestID)
                                : requestID)
                .toStdString());
        response->set_requestmsgtype(static_cast<RequestMsgType>(type));
        response->set_responsecode(code);
        response->set_responsemsg(code == 0 ? "成功" : "失败");
        response->mutable_payload()->PackFrom(payload);
        // The tests read the results straight after this call, without running an event loop, and
        // so depend on post calling its observers before it returns.
        QZNotificationCenter::defaultCenter()->post(
            QZSocketNotificationNames::hqAnswer(type),
            QZSocketPayloads::fromResponse(std::shared_ptr<const PBResponse>(response)));
    }

    static HqBasicDataQueryCurrentSehkEpResponse brokerAnswer(const QStringList &codes)
    {
        // Serves the answers to both broker queries, 80 and 10042, which share this message type.
        // Each name is derived from its code, so 1799 becomes 经纪1799 and a mixed-up row would
        // show.
        HqBasicDataQueryCurrentSehkEpResponse message;
        for (const QString &code : codes) {
            HqBasicDataQueryCurrentSehkEpVo *vo = message.add_data();
            vo->set_code(code.toStdString());
            vo->set_name(QString("经纪" + code).toStdString());
        }
        return message;
    }
    static QStringList brokerCodes(const QZTradeBrokers::Brokers &list)
    {
        QStringList codes;
        for (const auto &vo : list)
            codes << QString::fromStdString(vo.code());
        return codes;
    }

    static HqPublicQuerySecurityChangeResponse changeAnswer(const QString &version,
                                                            const QByteArray &changes)
    {
        // The changes travel as JSON text inside one string field, so a test can also send text
        // that is not valid JSON.
        HqPublicQuerySecurityChangeResponse message;
        message.set_version(version.toStdString());
        message.set_changes(changes.toStdString());
        return message;
    }

    // Sends the change check, answers it and waits for the background work.
    bool applyChanges(const QString &version, const QByteArray &changes, bool *committed = nullptr)
    {
        // The spy is connected before the request so that no signal is lost. Its wait counts only
        // signals that arrive after waiting has begun, which works here because the change set is
        // finished from the event loop and not inside answer().
        QSignalSpy spy(data.get(), &QZReferenceData::stockChangesApplied);
        data->checkStockFileVersion();
        answer(HqPublicQuerySecurityChangeRequestMsgType, changeAnswer(version, changes));
        if (!spy.wait(kQZReferenceDataWaitMs))
            return false;
        // The signal carries the version first and then whether the rows reached the database. A
        // return of true means only that the work ended; a caller interested in the outcome has to
        // pass the pointer.
        if (committed)
            *committed = spy.first().at(1).toBool();
        return true;
    }

    static QString dbName(const QString &code)
    {
        // Stays null if the code has no row. The lambda writes to this local by reference, so the
        // function depends on inDatabase finishing before it returns.
        QString name;
        DataBaseManager::shareManager()->dbQueue()->inDatabase([&](QZDatabase &db) {
            QZResultSet rs = db.executeQuery("SELECT cnName FROM QZStockJsonTable WHERE code = ?", {code});
            if (rs.next())
                name = rs.stringForColumn("cnName");
        });
        return name;
    }
    std::unique_ptr<QZSocketManager> sockets;
    std::unique_ptr<QZClientConfig> config;
    QZTradeBrokers brokers;
    std::unique_ptr<QZReferenceData> data;
};

TEST_F(QZReferenceDataTest, QueriesGoOutUnderTheConfigurationsIdentifiers)
{
    data->pbQueryWarrantPublisher();
    data->queryBlockInfoList();
    data->requestGetQueryPreIpoList();
    data->requestGetDealBrokers();
    data->checkStockFileVersion();
    QList<int> numbers;
    for (const QZReferenceDataSent &s : sent()) {
        numbers << s.requestMsgType;
        EXPECT_TRUE(CommonTools::judgeRequestID(s.requestID, config.get())) << s.requestMsgType;
    }
    // Five calls give six requests, because requestGetDealBrokers asks for the pre-IPO brokers
    // with 10042 and then for the general ones with 80. The order of the list is the order of
    // sending.
    EXPECT_EQ(numbers, (QList<int>{126, 10022, 10043, 10042, 80, 10028}));
    EXPECT_TRUE(sentOf(126).first().hasPayload);
    EXPECT_TRUE(sentOf(10022).first().hasPayload);
    EXPECT_FALSE(sentOf(10043).first().hasPayload);
    EXPECT_FALSE(sentOf(80).first().hasPayload);
    EXPECT_FALSE(sentOf(10042).first().hasPayload);

    // The change check sends the stored version, none while nothing is stored.
    HqPublicQuerySecurityChangeRequest request;
    // The recorded bytes are the inner message without its envelope, so they parse directly as the
    // request type.
    ASSERT_TRUE(request.ParseFromString(sentOf(10028).first().payload.toStdString()));
    EXPECT_TRUE(request.version().empty());
    // Only the user defaults are changed here, not the version in config, so the 17 found below
    // shows which of the two the check sends.
    QZUserDefaults::standardUserDefaults()->setObject("17", QZCodeTableFiles::kVersionKey);
    data->checkStockFileVersion();
    ASSERT_TRUE(request.ParseFromString(sentOf(10028).last().payload.toStdString()));
    EXPECT_EQ(request.version(), "17");
}

TEST_F(QZReferenceDataTest, AnswersForOthersOrWithAnErrorCodeChangeNothing)
{
    data->requestGetDealBrokers();
    // A known value is put in place after the query has gone out. If either of the next two
    // answers were accepted, 0001 would be replaced.
    brokers.setTradeBrokersVo({brokerAnswer({"0001"}).data(0)});
    int other = 0;
    // This answer has the right number and a success code but an identifier made for another
    // owner. The next one has the right identifier and an error code. Each is wrong in one
    // respect, so each condition is tested by itself.
    answer(80, brokerAnswer({"9999"}), 0, CommonTools::generalRequestID(&other));
    answer(80, brokerAnswer({"9998"}), 10404);
    EXPECT_EQ(brokerCodes(brokers.tradeBrokersVo()), QStringList{"0001"});

    data->requestGetQueryPreIpoList();
    config->setPreIpoList({"KEEP.HK"});
    HqPublicQueryPreIpoListResponse preIpo;
    preIpo.add_securitycode("NEW.HK");
    // The payload holds a usable code, so the error code is the only reason for the list to stay.
    answer(10043, preIpo, 10007);
    EXPECT_EQ(config->preIpoList(), QStringList{"KEEP.HK"});
}

TEST_F(QZReferenceDataTest, BrokerListsFollowTheirRules)
{
    data->requestGetDealBrokers();
    // One query is answered by two messages, and each fills its own list: 80 the general brokers,
    // 10042 the pre-IPO ones.
    answer(80, brokerAnswer({"1799", "2299"}));
    answer(10042, brokerAnswer({"1456"}));
    EXPECT_EQ(brokerCodes(brokers.tradeBrokersVo()), (QStringList{"1799", "2299"}));
    EXPECT_EQ(brokerCodes(brokers.preIpoTradeBrokersVo()), QStringList{"1456"});
    EXPECT_EQ(brokers.tradeBrokersVo().first().name(), "经纪1799");

    // An empty broker list keeps the one there; an empty pre-IPO list empties it.
    data->requestGetDealBrokers();
    answer(80, brokerAnswer({}));
    answer(10042, brokerAnswer({}));
    EXPECT_EQ(brokerCodes(brokers.tradeBrokersVo()), (QStringList{"1799", "2299"}));
    EXPECT_TRUE(brokers.preIpoTradeBrokersVo().isEmpty());
}

TEST_F(QZReferenceDataTest, PreIpoListIsReplacedEvenWhenEmptyAndAnnounced)
{
    int pushes = 0;
    QObject observer;
    // Counts the push notifications sent out when the list changes. They carry no object, so
    // observers have to read the new list from the configuration.
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QZSocketNotificationNames::push(1), QVariant(),
        [&pushes](const QZNotification &n) {
            EXPECT_FALSE(n.object.isValid());
            ++pushes;
        });
    config->setPreIpoList({"OLD.HK"});
    data->requestGetQueryPreIpoList();
    HqPublicQueryPreIpoListResponse list;
    list.add_securitycode("02888.HK");
    answer(10043, list);
    EXPECT_EQ(config->preIpoList(), QStringList{"02888.HK"});
    data->requestGetQueryPreIpoList();
    // An empty answer is a valid state here, meaning that no code is in the pre-IPO phase. It must
    // clear the list and be announced like any other, hence two pushes in total.
    answer(10043, HqPublicQueryPreIpoListResponse());
    EXPECT_TRUE(config->preIpoList().isEmpty());
    EXPECT_EQ(pushes, 2);
}

TEST_F(QZReferenceDataTest, WarrantIssuersReplaceOnlyWithRows)
{
    data->pbQueryWarrantPublisher();
    HqPublicQueryWarrantIssuerListResponse issuers;
    HqWarrantIssuerVO *issuer = issuers.add_data();
    issuer->set_code("SB");
    issuer->set_shortname("沙盒");
    answer(126, issuers);
    // Asserted, not just expected, because the next statement takes the first element.
    ASSERT_EQ(config->warrantPublisherArr().size(), 1);
    // The issuers are kept as dictionaries, and the key is shortName with a capital N although the
    // message accessor is all lower case. Readers of the list depend on that spelling.
    EXPECT_EQ(config->warrantPublisherArr().first().toMap().value("shortName"), "沙盒");
    data->pbQueryWarrantPublisher();
    // In contrast to the pre-IPO list, an empty answer leaves the stored issuers alone.
    answer(126, HqPublicQueryWarrantIssuerListResponse());
    EXPECT_EQ(config->warrantPublisherArr().size(), 1);
}

TEST_F(QZReferenceDataTest, BlockListsAreSortedKeyedByTypeAndKept)
{
    // Builds one group of blocks of a single type. Codes and abbreviations are given separately so
    // that the sorting can be checked by abbreviation.
    const auto group = [](const char *type, QList<std::pair<const char *, const char *>> entries) {
        HqBlockInfoTempDataVO g;
        g.set_datatype(type);
        for (const auto &[code, abbr] : entries) {
            HqBlockInfoDataVO *e = g.add_data();
            e->set_datatype(type);
            e->set_securitycode(code);
            e->set_industryname(QString("名%1").arg(code).toStdString());
            e->set_cnspellabbr(abbr);
        }
        return g;
    };
    // Type 10006 ends up under HKIndustryBlockList and 20007 under USConceptBlockList, while 99999
    // has no list and is dropped. Type 10006 comes twice, and the later group replaces the earlier
    // one, so FIRST disappears. Sorting goes by cnSpellAbbr: Z1, B1, M1 with ZK, BX, MM become B1,
    // M1, Z1.
    HqPublicQueryBlockInfoResponse message;
    *message.add_data() = group("10006", {{"FIRST", "AA"}});
    *message.add_data() = group("20007", {{"Z1", "ZK"}, {"B1", "BX"}, {"M1", "MM"}});
    *message.add_data() = group("99999", {{"IGNORED", "A"}});
    *message.add_data() = group("10006", {{"S2", "SS"}, {"S1", "JR"}});
    data->queryBlockInfoList();
    answer(10022, message);

    // All six keys are present although only two types were delivered; the others hold empty
    // lists, so a reader can look up any of the six. QVariantMap returns its keys sorted, which is
    // why the expected names are in alphabetical order.
    const QVariantMap board = config->marketBoardDic();
    EXPECT_EQ(QStringList(board.keys()),
              (QStringList{"HKConceptBlockList", "HKIndustryBlockList", "HSConceptBlockList",
                           "HSIndustryBlockList", "USConceptBlockList", "USIndustryBlockList"}));
    const auto codesOfList = [&board](const char *key) {
        QStringList codes;
        for (const QVariant &entry : board.value(key).toList())
            codes << entry.toMap().value("securityCode").toString();
        return codes;
    };
    EXPECT_EQ(codesOfList("HKIndustryBlockList"), (QStringList{"S1", "S2"}));
    EXPECT_EQ(codesOfList("USConceptBlockList"), (QStringList{"B1", "M1", "Z1"}));
    EXPECT_TRUE(board.value("HSIndustryBlockList").toList().isEmpty());
    const QVariantMap entry = board.value("USConceptBlockList").toList().first().toMap();
    EXPECT_EQ(QStringList(entry.keys()),
              (QStringList{"cnSpellAbbr", "dataType", "industryName", "securityCode"}));
    // The same dictionary is written to the user defaults, so the stored copy must equal the one
    // in memory.
    EXPECT_EQ(QZUserDefaults::standardUserDefaults()->dictionaryForKey("QZMarketBlockInfoListKey"),
              board);

    // An answer without groups changes nothing.
    data->queryBlockInfoList();
    answer(10022, HqPublicQueryBlockInfoResponse());
    EXPECT_EQ(config->marketBoardDic(), board);
}

TEST_F(QZReferenceDataTest, ChangeSetWritesOneBatchPerOperation)
{
    // Both the in-memory list and the database have to hold the three starting rows before the
    // changes arrive. AAPL is expected in both at the end although no change names it.
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK", "00005.HK", "AAPL"})));
    QZStockList::getStcokData();
    DataBaseManager::shareManager();
    config->setStockDefinitionVersion("1");
    bool committed = false;
    // A row starts with the operation, 1 to add, 2 to update, 3 to delete, followed by data type,
    // code and the names. Numbers and numeric text are both accepted, and an extra ninth element
    // does no harm. The update of UNKNOWN.HK finds no row and must not create one. The row that is
    // too short, the plain string and operation 9 are skipped without spoiling the rest of the
    // set.
    ASSERT_TRUE(applyChanges("2", R"([
        [1, 10000, "01810.HK", "小米集团", "xiaomi", "xiaomijituan", "xmjt", "小米集團"],
        ["1", "20000", "NVDA", "英伟达", "nvidia", "yingweida", "ywd", "輝達", "extra"],
        [3, "10000", "00005.HK", "", "", "", "", ""],
        [2, "10000", "00700.HK", "腾讯 新名", "tencent", "tengxun", "tx", "騰訊"],
        [2, "10000", "UNKNOWN.HK", "无", "", "", "", ""],
        [1, "10000", "SHORT.HK"],
        "not a row",
        [9, "10000", "ODD.HK", "", "", "", "", ""]
    ])", &committed));
    EXPECT_TRUE(committed);

    const QZStockList::Rows rows = QZStockList::getStcokData();
    // Deleting 00005.HK closes the gap, the update of 00700.HK leaves it in its place, and the
    // added codes are appended in the order they came.
    EXPECT_EQ(codesOf(rows), (QStringList{"00700.HK", "AAPL", "01810.HK", "NVDA"}));
    EXPECT_EQ(rows.at(0).cnName(), "腾讯 新名");
    // The change sent tx and xiaomi in lower case; the Latin search fields are stored in upper
    // case.
    EXPECT_EQ(rows.at(0).cnSpellAbbr(), "TX");
    EXPECT_EQ(rows.at(1).cnName(), "名AAPL"); // untouched by the update of another code
    EXPECT_EQ(rows.at(2).dataType(), "10000");
    EXPECT_EQ(rows.at(2).enName(), "XIAOMI");
    EXPECT_EQ(rows.at(2).secName(), "");
    EXPECT_EQ(rows.at(3).ftName(), "輝達");

    // The database must end up with the same codes as the list, since both receive the same change
    // set.
    EXPECT_EQ(databaseCodes(), (QStringList{"00700.HK", "AAPL", "01810.HK", "NVDA"}));
    EXPECT_EQ(dbName("00700.HK"), "腾讯 新名");
    EXPECT_EQ(dbName("01810.HK"), "小米集团");
    // The new version goes to two places, the configuration and the user defaults. The next check
    // sends the stored one, so the two must not drift apart.
    EXPECT_EQ(config->stockDefinitionVersion(), "2");
    EXPECT_EQ(storedVersion(), "2");
}

TEST_F(QZReferenceDataTest, KnownVersionOrUnreadableChangesLeaveEverythingAsItIs)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    QZStockList::getStcokData();
    config->setStockDefinitionVersion("5");
    QZUserDefaults::standardUserDefaults()->setObject("5", QZCodeTableFiles::kVersionKey);
    // A well-formed row that would be applied under normal conditions. When NEW.HK does not
    // appear, the reason is the version or the error code and not the row.
    const QByteArray addRow = R"([[1, "10000", "NEW.HK", "新", "", "", "", ""]])";
    struct Case
    {
        const char *what;
        QString version;
        QByteArray changes;
    };
    // The first case repeats version 5, which is already known, so its valid row is ignored. The
    // others announce version 6 but bring text that does not parse, an object in place of an
    // array, or an array without rows. In those cases the version must stay at 5 as well.
    const Case cases[] = {
        {"same version with rows", "5", addRow},
        {"not JSON", "6", "[[1, \"10000\""},
        {"an object", "6", R"({"rows": []})"},
        {"no rows", "6", "[]"},
    };
    // One spy covers the whole loop, so its count of zero at the end means that no case reached
    // the point where changes are reported.
    QSignalSpy spy(data.get(), &QZReferenceData::stockChangesApplied);
    for (const Case &c : cases) {
        data->checkStockFileVersion();
        answer(HqPublicQuerySecurityChangeRequestMsgType, changeAnswer(c.version, c.changes));
        // Change sets are finished in the background, so the event loop has to run for a moment;
        // otherwise work started by mistake would go unnoticed.
        QTest::qWait(20);
        EXPECT_EQ(codesOf(QZStockList::getStcokData()), QStringList{"00700.HK"}) << c.what;
        EXPECT_EQ(config->stockDefinitionVersion(), "5") << c.what;
        EXPECT_EQ(storedVersion(), "5") << c.what;
    }
    EXPECT_EQ(spy.count(), 0);

    // An answer with an error code is not applied either.
    data->checkStockFileVersion();
    // Version 6 is new and the row is valid, which leaves the code 10404 as the only reason to
    // refuse.
    answer(HqPublicQuerySecurityChangeRequestMsgType, changeAnswer("6", addRow), 10404);
    QTest::qWait(20);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(QZReferenceDataTest, VersionIsStoredOnlyOnceTheRowsAreCommitted)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    config->setStockDefinitionVersion("1");
    QZUserDefaults::standardUserDefaults()->setObject("1", QZCodeTableFiles::kVersionKey);
    // Makes the database refuse the write while the rest of the path works. The manager is shared,
    // so the setting lasts until it is switched back further down.
    DataBaseManager::shareManager()->setForbidCache(true);
    // Starts as true so that the false expected below must have come from the signal.
    bool committed = true;
    ASSERT_TRUE(applyChanges("2", R"([[1, "10000", "NEW.HK", "新", "", "", "", ""]])", &committed));
    EXPECT_FALSE(committed);
    // Had version 2 been recorded in spite of the failed write, the next check would ask for
    // changes after 2 and the missing row would never be sent again.
    EXPECT_EQ(config->stockDefinitionVersion(), "1");
    EXPECT_EQ(storedVersion(), "1");

    // The same set is asked for again and lands once the database takes it.
    DataBaseManager::shareManager()->setForbidCache(false);
    ASSERT_TRUE(applyChanges("2", R"([[1, "10000", "NEW.HK", "新", "", "", "", ""]])", &committed));
    EXPECT_TRUE(committed);
    EXPECT_EQ(storedVersion(), "2");
    EXPECT_TRUE(databaseCodes().contains("NEW.HK"));
}

// The trace starts from A1, B2, A3. Updating A renames the first A and leaves the other. Deleting
// A removes that first row, so B2 and A3 remain. Operation 4 is unknown and changes nothing, and
// adding C appends it, which gives three rows.
TEST(QZReferenceDataHelpersTest, OperateStockDataTouchesTheFirstRowOfTheCode)
{
    const auto make = [](const char *code, const char *name) {
        QZSearchStockData r;
        r.setCode(code);
        r.setCnName(name);
        return r;
    };
    QZStockList::Rows rows{make("A", "1"), make("B", "2"), make("A", "3")};
    QZReferenceData::_operateStockData(2, make("A", "new"), rows);
    EXPECT_EQ(rows.at(0).cnName(), "new");
    EXPECT_EQ(rows.at(2).cnName(), "3");
    QZReferenceData::_operateStockData(3, make("A", ""), rows);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).cnName(), "3");
    QZReferenceData::_operateStockData(4, make("B", "x"), rows);
    QZReferenceData::_operateStockData(1, make("C", "c"), rows);
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.last().code(), "C");
}

// ---- Against the sandbox's quote server -------------------------------------------

class QZReferenceDataSandboxTest : public QZCodeTableSandboxFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be checked here before the broker is used.
        QZCodeTableSandboxFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(SandboxReferenceData::of(&broker), nullptr);

        QZSocketManager::Dependencies dependencies;
        dependencies.serverListSource =
            std::make_shared<QZHttpServerListSource>(broker.httpServer()->baseUrl());
        manager = std::make_unique<QZSocketManager>(dependencies);
        // The quote connection counts as ready once message 5 is answered with code 0. The
        // observer has to be registered before buildSocketConnect, or that answer could pass
        // unseen and the wait below would run out.
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QZSocketNotificationNames::hqAnswer(5), QVariant(),
            [this](const QZNotification &n) {
                const auto response = QZSocketPayloads::response(n.object);
                if (response && response->responsecode() == 0)
                    manager->setHqInited(true);
            });
        config = std::make_unique<QZClientConfig>();
        data = std::make_unique<QZReferenceData>(config.get(), &brokers);
        data->setSocketManager(manager.get());
        // The timestamper needs the same connection, since the trading days checked later arrive
        // over it.
        config->timestamper()->setSocketManager(manager.get());
        manager->buildSocketConnect();
        // Queries may start only after the quote side is ready, so SetUp does not return before
        // that, or fails.
        ASSERT_TRUE(QTest::qWaitFor([this] { return manager->hqInited(); }, kQZReferenceDataWaitMs));
    }
    void TearDown() override
    {
        // The observer's lambda uses the manager through this, so it is removed before anything is
        // torn down.
        QZNotificationCenter::defaultCenter()->removeObserver(&observer);
        data.reset();
        config.reset();
        // SetUp can stop before the manager is created, and TearDown runs all the same, hence the
        // check.
        if (manager)
            manager->cutOffSocket();
        manager.reset();
        QZCodeTableSandboxFixture::TearDown();
    }

    std::unique_ptr<QZSocketManager> manager;
    QObject observer;
    std::unique_ptr<QZClientConfig> config;
    QZTradeBrokers brokers;
    std::unique_ptr<QZReferenceData> data;
};

TEST_F(QZReferenceDataSandboxTest, CodeChangesReachTheSharedListAndTheDatabase)
{
    SandboxCodeTable *table = SandboxCodeTable::of(&broker);
    ASSERT_TRUE(writeStored(table->document()));
    QZStockList::getStcokData();
    DataBaseManager::shareManager();
    // Both copies of the version are set to the table's present one, so the server's reply
    // contains just the three changes added below.
    config->setStockDefinitionVersion(table->version());
    QZUserDefaults::standardUserDefaults()->setObject(table->version(), QZCodeTableFiles::kVersionKey);

    SandboxCodeTable::Row xiaomi{"01810.HK", "10000", "小米集团-W", "XIAOMI", "小米集團-W",
                                 "XIAOMIJITUAN", "XMJT", "", "", "SEHK"};
    // Copies the table's first row and alters the name alone, so the update hits an existing code,
    // 00700.HK, which the database query looks for later.
    SandboxCodeTable::Row tencent = table->rows().first();
    tencent.cnName = QStringLiteral("腾讯控股新");
    // A deletion is found by its code, so the name fields are left blank.
    SandboxCodeTable::Row apple;
    apple.code = QStringLiteral("AAPL");
    apple.dataType = QStringLiteral("20000");
    table->addChange(SandboxCodeTable::Add, xiaomi);
    table->addChange(SandboxCodeTable::Update, tencent);
    // The version returned by the last addChange covers all three changes, and it is the one the
    // client must end up with.
    const QString version = table->addChange(SandboxCodeTable::Delete, apple);

    QSignalSpy spy(data.get(), &QZReferenceData::stockChangesApplied);
    data->checkStockFileVersion();
    ASSERT_TRUE(spy.wait(kQZReferenceDataWaitMs));
    EXPECT_EQ(spy.first().at(0).toString(), version);
    EXPECT_TRUE(spy.first().at(1).toBool());

    const QZStockList::Rows rows = QZStockList::getStcokData();
    const QStringList codes = codesOf(rows);
    EXPECT_TRUE(codes.contains("01810.HK"));
    EXPECT_FALSE(codes.contains("AAPL"));
    // The update happens in place, so the renamed row is still the first of the list.
    EXPECT_EQ(rows.first().cnName(), "腾讯控股新");
    QStringList stored;
    QString tencentName;
    // Reads the table directly, so the database is checked independently of the in-memory list.
    DataBaseManager::shareManager()->dbQueue()->inDatabase([&](QZDatabase &db) {
        QZResultSet rs = db.executeQuery("SELECT code, cnName FROM QZStockJsonTable");
        while (rs.next()) {
            stored << rs.stringForColumn("code");
            if (rs.stringForColumn("code") == "00700.HK")
                tencentName = rs.stringForColumn("cnName");
        }
    });
    EXPECT_TRUE(stored.contains("01810.HK"));
    EXPECT_FALSE(stored.contains("AAPL"));
    EXPECT_EQ(tencentName, "腾讯控股新");
    EXPECT_EQ(config->stockDefinitionVersion(), version);
    EXPECT_EQ(QZUserDefaults::standardUserDefaults()->stringForKey(QZCodeTableFiles::kVersionKey),
              version);

    // Asking again at the new version brings nothing more.
    spy.clear();
    data->checkStockFileVersion();
    // A false result is the expected one: no signal came within 300 ms. This wait always takes its
    // full time when the test passes.
    EXPECT_FALSE(spy.wait(300));
}

TEST_F(QZReferenceDataSandboxTest, ReferenceListsComeFromTheSandbox)
{
    // The wait below requires each list to be non-empty, so the sandbox must have a pre-IPO code
    // to deliver.
    SandboxReferenceData::of(&broker)->setPreIpoList({"02888.HK"});
    data->pbQueryWarrantPublisher();
    data->queryBlockInfoList();
    data->requestGetDealBrokers();
    data->requestGetQueryPreIpoList();
    // The four calls are answered independently and in no fixed order, so a single condition waits
    // until all five lists have arrived.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return !config->warrantPublisherArr().isEmpty() && !config->marketBoardDic().isEmpty()
                && !brokers.tradeBrokersVo().isEmpty() && !brokers.preIpoTradeBrokersVo().isEmpty()
                && !config->preIpoList().isEmpty();
        },
        kQZReferenceDataWaitMs));

    EXPECT_EQ(config->warrantPublisherArr().size(), SandboxReferenceData::warrantIssuers().size());
    EXPECT_EQ(config->preIpoList(), QStringList{"02888.HK"});
    const QVariantList hkIndustries = config->marketBoardDic().value("HKIndustryBlockList").toList();
    ASSERT_FALSE(hkIndustries.isEmpty());
    // Starts as a null string, which sorts before every letter, so the first comparison holds.
    // Only the first letter of the abbreviation is compared; the order within one letter is not
    // checked here.
    QString previous;
    for (const QVariant &entry : hkIndustries) {
        const QString initial = entry.toMap().value("cnSpellAbbr").toString().left(1);
        EXPECT_LE(previous, initial);
        previous = initial;
    }
    // Every seat of the Hong Kong broker queues has a name.
    const QZTradeBrokers::Brokers names = brokers.tradeBrokersVo();
    const SandboxMarket &market = broker.market();
    for (const SandboxSecurity &security : market.securities()) {
        const auto queue = market.brokerQueue(security.securityCode);
        if (!queue)
            continue;
        for (const SandboxMarket::BrokerItem &item : queue->bids + queue->asks) {
            // Queue items of type S are not broker seats and have no name to look up.
            if (item.type == "S")
                continue;
            // Broker codes have four digits, so a seat number is padded with zeros: 87 becomes
            // 0087. Without the padding, low numbers would not match any code.
            const QString seat = QStringLiteral("%1").arg(item.item, 4, 10, QLatin1Char('0'));
            EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&seat](const auto &vo) {
                return QString::fromStdString(vo.code()) == seat && !vo.name().empty();
            })) << qPrintable(seat);
        }
    }
    // The pre-IPO list's arrival asks for the trading days; the sandbox
    // answers from its market clock's day (a session's, not the platform
    // clock's: in Hong Kong's small hours of a holiday they differ).
    const HqTradeDateVo today =
        SandboxReferenceData::tradeDate(SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch());
    // Confirms that the request for the trading days reached the sandbox, apart from whether its
    // answer has been applied.
    EXPECT_TRUE(QTest::qWaitFor([this] { return broker.requests(SandboxChannel::Quote, 10013).size() > 0; },
                                kQZReferenceDataWaitMs));
    // The answer lands a moment after the request; on a busy machine more.
    const bool hkDay = today.istradedatehk() == "1";
    const bool usDay = today.istradedateus() == "1";
    (void)QTest::qWaitFor(
        [&] { return config->isHKTradingDay() == hkDay && config->isUSTradingDay() == usDay; },
        kQZReferenceDataWaitMs);
    // The result of the wait is discarded, so these two checks make the verdict and name the flag
    // that is wrong.
    EXPECT_EQ(config->isHKTradingDay(), today.istradedatehk() == "1");
    EXPECT_EQ(config->isUSTradingDay(), today.istradedateus() == "1");
}

// Fetches the issuers through the HTTP query, which fills the same list in the configuration as
// the socket query does.
TEST_F(QZReferenceDataSandboxTest, WarrantIssuersAlsoComeOverHttp)
{
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    const QString path = settings.filePath("settings.ini");
    ASSERT_TRUE(writeFile(path, QString("[http]\nquantHost=%1/api\n")
                                    .arg(broker.httpServer()->baseUrl())
                                    .toUtf8()));
    // The query takes its host from the user settings, so a temporary settings file points it at
    // the sandbox before the call.
    QZAppSettings::setUserFilePathForTesting(path);
    data->queryWarrantPublisher();
    const bool arrived =
        QTest::qWaitFor([this] { return !config->warrantPublisherArr().isEmpty(); }, kQZReferenceDataWaitMs);
    // The override applies to the whole process. It is removed before the result is asserted,
    // because a failing ASSERT leaves the test at once and later tests would then read a settings
    // file that no longer exists.
    QZAppSettings::setUserFilePathForTesting(QString());
    ASSERT_TRUE(arrived);
    const QVariantList issuers = config->warrantPublisherArr();
    ASSERT_EQ(issuers.size(), SandboxReferenceData::warrantIssuers().size());
    EXPECT_EQ(issuers.first().toMap().value("code"), "SB");
    EXPECT_EQ(issuers.first().toMap().value("fullNameTd"), "沙盒證券有限公司");
}

} // namespace
