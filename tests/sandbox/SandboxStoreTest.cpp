// The members' state the sandbox keeps in its data folder: the program
// killed in the middle of a burst of changes and started again on the same
// folder, a fresh start, a file that is not a store, the trade records
// read back field by field, and the trading-session clock going on from its
// kept reading over a restart.

#include "sandbox/SandboxStore.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHttpSignature.h"
#include "sandbox/SandboxInvestNotes.h"
#include "sandbox/SandboxKlineDraws.h"
#include "sandbox/SandboxLoginRoute.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxMemberPrefs.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxMessageService.h"
#include "sandbox/SandboxOptions.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxRiskDisclosure.h"
#include "sandbox/SandboxRsaKey.h"
#include "sandbox/SandboxStockReminds.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeLists.h"
#include "sandbox/SandboxTradeLogin.h"
#include "sandbox/SandboxWatchlist.h"
#include "tests/sandbox/SandboxTcpTestClient.h"
#include "tests/support/SandboxProgramFixture.h"

#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using qz::test::SandboxProgramFixture;

struct SandboxStorePorts
{
    quint16 http = 0;
    quint16 platform = 0;
};

// The ports the program printed; zeros when it printed none.
SandboxStorePorts sandboxStorePorts(SandboxProgramFixture &program)
{
    const QRegularExpressionMatch line = program.waitForOutput(
        QRegularExpression(QStringLiteral("listening on \\S+ http (\\d+) platform (\\d+) quote")));
    // The sessions line comes after the ports: the program is ready.
    program.waitForOutput(QRegularExpression(QStringLiteral("demo member sessions")));
    if (!line.hasMatch())
        return {};
    return {quint16(line.captured(1).toUInt()), quint16(line.captured(2).toUInt())};
}

// Signs the first demo member in through "/passport/login" as the client
// does: the password sealed with the public key, the fields signed.
QString sandboxStoreSignIn(quint16 httpPort)
{
    const SandboxMember member = SandboxMembers::demoMembers().first();
    const QString buzz = QString::fromUtf8(
        QJsonDocument(QJsonObject{{"account", member.mobile},
                                  {"password", SandboxRsaKey::encrypt(member.password.toUtf8())},
                                  {"countryCode", "0086"},
                                  {"autoLogin", 0},
                                  {"deviceNo", "store-test-device"}})
            .toJson(QJsonDocument::Compact));
    const QString base = QStringLiteral("{}");
    const QString format = QStringLiteral("json");
    const QString sign = SandboxHttpSignature::hmacSha1Base64(
        SandboxHttpSignature::signingText(base, buzz, format).toUtf8(),
        SandboxHttpSignature::configuredSignKey().toUtf8());
    QUrlQuery form;
    for (const auto &[name, value] :
         {std::pair{"base", base}, {"buzz", buzz}, {"format", format}, {"sign", sign}})
        form.addQueryItem(QLatin1String(name), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                                     .arg(httpPort)
                                     .arg(QLatin1String(SandboxLoginRoute::kLoginPath))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, form.query(QUrl::FullyEncoded).toUtf8()));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, kSandboxTcpWaitMs))
        return QString();
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    return body.value("sid").toString(body.value("data").toObject().value("sid").toString());
}

// A platform client of the program under the session, trading unlocked.
std::unique_ptr<SandboxTcpTestClient> sandboxStoreClient(quint16 port, const QString &sid)
{
    auto client = std::make_unique<SandboxTcpTestClient>();
    if (!client->connectTo(port))
        return nullptr;
    client->sid = sid;
    const PBResponse *init = client->answer(client->init());
    if (!init || init->responsecode() != 0)
        return nullptr;
    return client;
}

// The first demo member's well-known session on one of the broker's servers.
std::unique_ptr<SandboxTcpTestClient> sandboxStoreDemoClient(SandboxBroker &broker,
                                                             SandboxChannel channel)
{
    SandboxMembers::of(&broker)->openWellKnownSessions();
    return sandboxStoreClient(broker.port(channel),
                              SandboxMembers::demoMembers().first().wellKnownSid);
}

PBResponse sandboxStoreAsk(SandboxTcpTestClient &client, qint32 number,
                           const google::protobuf::Message *payload)
{
    const PBResponse *answer = client.answer(client.request(number, payload));
    PBResponse none;
    none.set_responsecode(-1);
    return answer ? *answer : none;
}

PBResponse sandboxStoreAsk(SandboxTcpTestClient &client, qint32 number,
                           const google::protobuf::Message &payload)
{
    return sandboxStoreAsk(client, number, &payload);
}

// Sets one running price alert of 00700.HK (type 1 at or above, 2 at or
// below the value); the answer's code.
qint32 sandboxStoreSetAlert(SandboxTcpTestClient &platform, int type, const char *value)
{
    StockRemindSetRequest alert;
    alert.set_stockcode("00700.HK");
    alert.set_exchangetype("K");
    StockRemindParam *param = alert.add_reminds();
    param->set_remindtype(type);
    param->set_remindvalue(value);
    param->set_status(1);
    return sandboxStoreAsk(platform, SandboxStockReminds::kSetRequest, alert).responsecode();
}

bool sandboxStoreUnlock(SandboxTcpTestClient &client)
{
    StockLoginRequest login;
    login.set_account(SandboxMembers::demoMembers().first().stockAccount.toStdString());
    login.set_password(SandboxRsaKey::encrypt("123456").toStdString());
    login.set_exchangetype("K");
    login.set_authtype("0");
    return sandboxStoreAsk(client, SandboxTradeLogin::kLoginRequest, login).responsecode() == 0;
}

QStringList sandboxStoreGroupNames(SandboxTcpTestClient &client)
{
    OptStockGroupQueryRequest query;
    query.set_needstocks("0");
    OptStockGroupQueryResponse groups;
    const PBResponse r = sandboxStoreAsk(client, SandboxWatchlist::kGroupQueryRequest, query);
    EXPECT_EQ(r.responsecode(), 0) << r.responsemsg();
    EXPECT_TRUE(r.payload().UnpackTo(&groups));
    QStringList names;
    for (const MemberOptStockGroup &g : groups.group())
        names.append(QString::fromStdString(g.groupname()));
    return names;
}

QStringList sandboxStoreNotes(SandboxTcpTestClient &client)
{
    MemberCustomizedAttributeBatchGetRequest list;
    list.set_attributetype(SandboxInvestNotes::kNotesType);
    list.set_offset("0");
    list.set_limit("10000");
    MemberCustomizedAttributeListResponse notes;
    const PBResponse r = sandboxStoreAsk(client, SandboxInvestNotes::kListRequest, list);
    EXPECT_EQ(r.responsecode(), 0) << r.responsemsg();
    EXPECT_TRUE(r.payload().UnpackTo(&notes));
    QStringList values;
    for (const std::string &value : notes.data())
        values.append(QString::fromStdString(value));
    return values;
}

QStringList sandboxStoreOrderIds(SandboxTcpTestClient &client)
{
    StockQueryRealEntrustListRequest list;
    list.set_exchangetype("K");
    list.set_querycount(10000);
    StockQueryRealEntrustListResponse orders;
    const PBResponse r = sandboxStoreAsk(client, SandboxTradeLists::kOrdersRequest, list);
    EXPECT_EQ(r.responsecode(), 0) << r.responsemsg();
    EXPECT_TRUE(r.payload().UnpackTo(&orders));
    QStringList ids;
    for (const OrderVo &row : orders.data())
        ids.append(QString::fromStdString(row.entrustid()));
    return ids;
}

StockEntrustRequest sandboxStoreOrder()
{
    // Far below the market: the order waits, holding cash.
    StockEntrustRequest order;
    order.set_stockcode("00700.HK");
    order.set_entrustprice("100.000");
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    order.set_entrusttype("0");
    order.set_exchangetype("K");
    return order;
}

TEST(SandboxStoreProgramTest, AKillInABurstLosesNoAcknowledgedChangeAndKeepsTheSession)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // A folder the sandbox makes itself.
    const QDir data(temporary.filePath(QStringLiteral("kept")));
    SandboxProgramFixture first;
    first.setDataDir(data.path());
    ASSERT_TRUE(first.start());
    const SandboxStorePorts ports = sandboxStorePorts(first);
    ASSERT_NE(ports.platform, 0) << first.output().toStdString();
    EXPECT_TRUE(first.output().contains(data.filePath(SandboxStore::kFileName)));
    const QString sid = sandboxStoreSignIn(ports.http);
    ASSERT_FALSE(sid.isEmpty());
    EXPECT_FALSE(first.output().contains(sid));
    std::unique_ptr<SandboxTcpTestClient> client = sandboxStoreClient(ports.platform, sid);
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(sandboxStoreUnlock(*client));
    const QStringList seededGroups = sandboxStoreGroupNames(*client);
    const int seededNotes = int(sandboxStoreNotes(*client).size());

    // The burst: group adds, note saves and orders in turn. The program is
    // killed as soon as a part of it has been answered; what it wrote
    // before dying still arrives.
    const int before = client->count(QZDecodedFrame::Kind::Answer);
    bool killed = false;
    QObject::connect(&client->socket(), &QTcpSocket::readyRead, [&] {
        if (!killed && client->count(QZDecodedFrame::Kind::Answer) >= before + 100) {
            killed = true;
            first.kill();
        }
    });
    enum class Kind { Group, Note, Order };
    struct Sent
    {
        Kind kind;
        QString requestId;
        QString name;
    };
    QList<Sent> burst;
    constexpr int kRounds = 400;
    int rounds = 0;
    for (; rounds < kRounds && !killed; ++rounds) {
        const int i = rounds;
        if (i % 25 == 0 && i / 25 < 8) {
            OptStockGroupAddRequest add;
            const QString name = QStringLiteral("组%1").arg(i / 25);
            add.set_name(name.toStdString());
            burst.append(
                {Kind::Group, client->request(SandboxWatchlist::kGroupAddRequest, &add), name});
        }
        MemberCustomizedAttributeSetRequest note;
        const QString key = QStringLiteral("burst-note-%1").arg(i);
        note.set_attributetype(SandboxInvestNotes::kNotesType);
        note.set_attributekey(key.toStdString());
        note.set_attributevalue(QStringLiteral("{\"Guid\":\"%1\"}").arg(key).toStdString());
        burst.append({Kind::Note, client->request(SandboxInvestNotes::kSetRequest, &note), key});
        // As many orders as the demo cash buys.
        if (i % 5 == 0 && i < 200) {
            const StockEntrustRequest order = sandboxStoreOrder();
            burst.append(
                {Kind::Order, client->request(SandboxOrderMatching::kEntrustRequest, &order), {}});
        }
        // A window of requests in flight, as a busy client keeps.
        (void)QTest::qWaitFor(
            [&] {
                return killed ||
                       client->count(QZDecodedFrame::Kind::Answer) - before >= burst.size() - 24;
            },
            kSandboxTcpWaitMs);
    }
    // Killed while it was still being sent.
    EXPECT_LT(rounds, kRounds);
    ASSERT_TRUE(QTest::qWaitFor([&] { return killed; }, kSandboxTcpWaitMs * 5));
    client->waitForDisconnected();

    QStringList groups;
    QStringList notes;
    QStringList orders;
    int answered = 0;
    for (const Sent &sent : std::as_const(burst)) {
        const PBResponse *answer = client->findAnswer(sent.requestId);
        if (!answer)
            continue;
        ++answered;
        ASSERT_EQ(answer->responsecode(), 0) << answer->responsemsg();
        if (sent.kind == Kind::Group) {
            groups.append(sent.name);
        } else if (sent.kind == Kind::Note) {
            CommonBoolResponse ok;
            ASSERT_TRUE(answer->payload().UnpackTo(&ok) && ok.success());
            notes.append(sent.name);
        } else {
            CommonStringResponse id;
            ASSERT_TRUE(answer->payload().UnpackTo(&id));
            orders.append(QString::fromStdString(id.data()));
        }
    }
    ASSERT_GT(answered, 0);
    client.reset();

    SandboxProgramFixture second;
    second.setDataDir(data.path());
    ASSERT_TRUE(second.start());
    const SandboxStorePorts again = sandboxStorePorts(second);
    ASSERT_NE(again.platform, 0) << second.output().toStdString();
    EXPECT_FALSE(second.output().contains(QStringLiteral("started afresh")));
    // The session signed in before the kill is found again, trading still
    // unlocked.
    client = sandboxStoreClient(again.platform, sid);
    ASSERT_NE(client, nullptr);

    const QStringList keptGroups = sandboxStoreGroupNames(*client);
    for (const QString &name : std::as_const(groups))
        EXPECT_EQ(keptGroups.count(name), 1) << name.toStdString();
    for (const QString &name : std::as_const(seededGroups))
        EXPECT_EQ(keptGroups.count(name), 1) << name.toStdString();

    const QStringList keptNotes = sandboxStoreNotes(*client);
    EXPECT_GE(keptNotes.size(), seededNotes + notes.size());
    for (const QString &key : std::as_const(notes)) {
        const QString value = QStringLiteral("{\"Guid\":\"%1\"}").arg(key);
        EXPECT_EQ(keptNotes.count(value), 1) << key.toStdString();
    }

    const QStringList keptOrders = sandboxStoreOrderIds(*client);
    ASSERT_FALSE(orders.isEmpty());
    qint64 highest = 0;
    for (const QString &id : std::as_const(orders)) {
        EXPECT_EQ(keptOrders.count(id), 1) << id.toStdString();
        highest = std::max(highest, id.toLongLong());
    }
    for (const QString &id : std::as_const(keptOrders)) {
        EXPECT_EQ(keptOrders.count(id), 1) << id.toStdString();
        highest = std::max(highest, id.toLongLong());
    }
    const PBResponse placed =
        sandboxStoreAsk(*client, SandboxOrderMatching::kEntrustRequest, sandboxStoreOrder());
    ASSERT_EQ(placed.responsecode(), 0) << placed.responsemsg();
    CommonStringResponse next;
    ASSERT_TRUE(placed.payload().UnpackTo(&next));
    EXPECT_GT(QString::fromStdString(next.data()).toLongLong(), highest);

    // Only the owner reads the folder and the file.
    EXPECT_EQ(QFileInfo(data.path()).permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(data.filePath(SandboxStore::kFileName)).permissions() & 0x0077,
              QFileDevice::Permissions());
}

TEST(SandboxStoreProgramTest, AFreshStartIsTheDemoStateAgain)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QStringList seeded;
    {
        SandboxProgramFixture first;
        first.setDataDir(data.path());
        ASSERT_TRUE(first.start());
        const SandboxStorePorts ports = sandboxStorePorts(first);
        std::unique_ptr<SandboxTcpTestClient> client =
            sandboxStoreClient(ports.platform, SandboxMembers::demoMembers().first().wellKnownSid);
        ASSERT_NE(client, nullptr);
        seeded = sandboxStoreGroupNames(*client);
        OptStockGroupAddRequest add;
        add.set_name("留下的分组");
        ASSERT_EQ(sandboxStoreAsk(*client, SandboxWatchlist::kGroupAddRequest, add).responsecode(),
                  0);
        ASSERT_TRUE(sandboxStoreGroupNames(*client).contains(QStringLiteral("留下的分组")));
    }
    for (const bool fresh : {false, true}) {
        SandboxProgramFixture next;
        next.setDataDir(data.path());
        ASSERT_TRUE(next.start(fresh ? QStringList{"--fresh"} : QStringList{}));
        const SandboxStorePorts ports = sandboxStorePorts(next);
        EXPECT_EQ(next.output().contains(QStringLiteral("started afresh")), fresh);
        std::unique_ptr<SandboxTcpTestClient> client =
            sandboxStoreClient(ports.platform, SandboxMembers::demoMembers().first().wellKnownSid);
        ASSERT_NE(client, nullptr);
        const QStringList groups = sandboxStoreGroupNames(*client);
        EXPECT_EQ(groups.contains(QStringLiteral("留下的分组")), !fresh);
        if (fresh) {
            EXPECT_EQ(groups, seeded);
        }
    }
}

// One sandbox at a time keeps a folder's state: a second one started on it
// (a second scripts/run) is refused before it reads or discards anything,
// and the first goes on with its members; a lock left by a killed one is
// taken over.
TEST(SandboxStoreProgramTest, ASecondSandboxOnAFolderInUseIsRefusedAndTheFirstKeepsItsState)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString path = QDir(data.path()).filePath(SandboxStore::kFileName);
    const QString sid = SandboxMembers::demoMembers().first().wellKnownSid;
    SandboxProgramFixture first;
    first.setDataDir(data.path());
    ASSERT_TRUE(first.start());
    const SandboxStorePorts ports = sandboxStorePorts(first);
    {
        std::unique_ptr<SandboxTcpTestClient> client = sandboxStoreClient(ports.platform, sid);
        ASSERT_NE(client, nullptr);
        OptStockGroupAddRequest add;
        add.set_name("留下的分组");
        ASSERT_EQ(sandboxStoreAsk(*client, SandboxWatchlist::kGroupAddRequest, add).responsecode(),
                  0);
    }
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "--fresh" : "plain");
        SandboxProgramFixture second;
        second.setDataDir(data.path());
        ASSERT_TRUE(second.start(fresh ? QStringList{"--fresh"} : QStringList{}));
        EXPECT_EQ(second.waitForExit(), 1);
        EXPECT_TRUE(second.output().contains(QStringLiteral("is in use by another sandbox")))
            << second.output().toStdString();
        EXPECT_TRUE(second.output().contains(QString::number(first.processId())));
        EXPECT_TRUE(QFile::exists(path));
        std::unique_ptr<SandboxTcpTestClient> client = sandboxStoreClient(ports.platform, sid);
        ASSERT_NE(client, nullptr);
        EXPECT_TRUE(sandboxStoreGroupNames(*client).contains(QStringLiteral("留下的分组")));
    }
    first.kill();
    SandboxProgramFixture after;
    after.setDataDir(data.path());
    ASSERT_TRUE(after.start());
    std::unique_ptr<SandboxTcpTestClient> client =
        sandboxStoreClient(sandboxStorePorts(after).platform, sid);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(sandboxStoreGroupNames(*client).contains(QStringLiteral("留下的分组")));
}

TEST(SandboxStoreProgramTest, AFileThatIsNotAStoreIsRefusedAndLeftAsItIs)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString path = QDir(data.path()).filePath(SandboxStore::kFileName);
    const QByteArray junk = QByteArray("not a database, ").repeated(512);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    SandboxProgramFixture program;
    program.setDataDir(data.path());
    ASSERT_TRUE(program.start());
    EXPECT_EQ(program.waitForExit(), 1);
    EXPECT_TRUE(program.output().contains(QStringLiteral("does not read as the sandbox's data")))
        << program.output().toStdString();
    EXPECT_TRUE(program.output().contains(path));
    EXPECT_TRUE(program.output().contains(QStringLiteral("--fresh")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
}

TEST(SandboxStoreTest, TheCommandLineNamesTheFolderAndAFreshStart)
{
    struct Case
    {
        QStringList arguments;
        QString dataDir;
        bool fresh;
        QString error;
    };
    const Case cases[] = {
        {{}, QString(), false, QString()},
        {{"--fresh"}, QString(), true, QString()},
        {{"--data-dir", "/tmp/kept", "--fresh", "--http-port", "0"}, "/tmp/kept", true, QString()},
        {{"--fresh", "--data-dir", "/tmp/kept"}, "/tmp/kept", true, QString()},
        {{"--data-dir"}, QString(), false, "missing value for --data-dir"},
        {{"--data-dir", " "}, " ", false, "bad value for --data-dir:  "},
    };
    for (const Case &c : cases) {
        QString error;
        const SandboxOptions options =
            SandboxOptions::parse(QStringList{"lanzhou-sandbox"} + c.arguments, &error);
        EXPECT_EQ(error, c.error) << c.arguments.join(' ').toStdString();
        if (c.error.isEmpty()) {
            EXPECT_EQ(options.dataDir, c.dataDir) << c.arguments.join(' ').toStdString();
            EXPECT_EQ(options.fresh, c.fresh) << c.arguments.join(' ').toStdString();
        }
    }
}

// A broker on a store in a folder of the test's own, in process.
struct SandboxStoreBroker
{
    // A push interval of 0 keeps the market's own step interval.
    explicit SandboxStoreBroker(const QString &dir, bool fresh = false, qint64 pushIntervalMs = 0)
    {
        if (pushIntervalMs > 0)
            broker.setPushInterval(pushIntervalMs);
        QString error;
        store = SandboxStore::open(&broker, dir, fresh, &error);
        EXPECT_NE(store, nullptr) << error.toStdString();
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        EXPECT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
    }
    qint64 clockNow() { return SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(); }
    SandboxBroker broker;
    SandboxStore *store = nullptr;
};

qint64 sandboxStoreHongKong(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), QTimeZone("Asia/Hong_Kong"))
        .toMSecsSinceEpoch();
}

constexpr qint64 kSandboxStoreMinute = 60 * 1000;

TEST(SandboxStoreTest, TradeRecordsReadBackFieldByField)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString qzNo = QStringLiteral("QZ80000001");
    SandboxTradeAccounts::Order order;
    order.qzNo = qzNo;
    order.fundAccount = QStringLiteral("SB80000001");
    order.exchangeType = QStringLiteral("K");
    order.stockCode = QStringLiteral("00700.HK");
    order.stockName = QStringLiteral("腾讯控股");
    order.entrustBs = QStringLiteral("1");
    order.entrustType = QStringLiteral("0");
    order.status = QStringLiteral("7");
    order.refusal = QStringLiteral("无");
    order.price = 312400;
    order.reservePrice = 312600;
    order.quantity = SandboxTradeAccounts::kMaxQuantity;
    order.dealt = 300;
    // Past what a JSON number holds exactly.
    order.dealtAmount = SandboxTradeAccounts::kMaxQuantity * SandboxTradeAccounts::kMaxPrice - 7;
    order.reserved = 9007199254740993;
    order.lotSize = 100;
    SandboxTradeAccounts::Deal deal;
    deal.qzNo = qzNo;
    deal.exchangeType = QStringLiteral("K");
    deal.stockCode = QStringLiteral("00700.HK");
    deal.entrustBs = QStringLiteral("1");
    deal.price = 312200;
    deal.quantity = 300;
    deal.amount = 93660000;
    deal.time = 1767000001456;
    SandboxTradeAccounts::RiskRemind remind;
    remind.options = {{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("7")}};
    remind.frequencyType = QStringLiteral("2");
    QString id;
    {
        SandboxStoreBroker first(data.path());
        SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&first.broker);
        ASSERT_NE(accounts, nullptr);
        accounts->setCash(qzNo, QStringLiteral("K"), -123456789);
        accounts->setHolding(qzNo, QStringLiteral("K"), QStringLiteral("00005.HK"), 1250, 850);
        accounts->account(qzNo, QStringLiteral("K"))->reservedCash = 4321;
        // Today's: an open order of a day before ends at the start.
        order.entrustTime = first.clockNow() + 123;
        id = accounts->addOrder(order);
        deal.entrustId = id;
        accounts->addDeal(deal);
        accounts->setRiskRemind(qzNo, remind);
        ASSERT_TRUE(first.store->flush());
    }
    SandboxStoreBroker second(data.path());
    const SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&second.broker);
    const SandboxTradeAccounts::Account *account = accounts->account(qzNo, QStringLiteral("K"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->cash, -123456789);
    EXPECT_EQ(account->reservedCash, 4321);
    const SandboxTradeAccounts::Holding holding =
        account->holdings.value(QStringLiteral("00005.HK"));
    EXPECT_EQ(holding.held, 1250);
    EXPECT_EQ(holding.sellable, 850);
    const SandboxTradeAccounts::Order *kept = accounts->order(id);
    ASSERT_NE(kept, nullptr);
    order.entrustId = id;
    const auto fields = [](const SandboxTradeAccounts::Order &o) {
        return std::tuple(o.entrustId, o.qzNo, o.fundAccount, o.exchangeType, o.stockCode,
                          o.stockName, o.entrustBs, o.entrustType, o.status, o.refusal, o.price,
                          o.reservePrice, o.quantity, o.dealt, o.dealtAmount, o.reserved,
                          o.entrustTime, o.lotSize);
    };
    EXPECT_EQ(fields(*kept), fields(order));
    EXPECT_EQ(accounts->openOrderIndexes().size(), 1);
    const QList<SandboxTradeAccounts::Deal> deals = accounts->deals(qzNo, QStringLiteral("K"));
    ASSERT_EQ(deals.size(), 1);
    EXPECT_EQ(std::tuple(deals[0].entrustId, deals[0].price, deals[0].quantity, deals[0].amount,
                         deals[0].time),
              std::tuple(deal.entrustId, deal.price, deal.quantity, deal.amount, deal.time));
    const SandboxTradeAccounts::RiskRemind keptRemind = accounts->riskRemind(qzNo);
    ASSERT_EQ(keptRemind.options.size(), 1);
    EXPECT_EQ(keptRemind.options[0].optionValue, QStringLiteral("7"));
    EXPECT_EQ(keptRemind.frequencyType, QStringLiteral("2"));
    // The next order goes on from the kept counter.
    SandboxTradeAccounts *writable = SandboxTradeAccounts::of(&second.broker);
    EXPECT_GT(writable->addOrder(order).toLongLong(), id.toLongLong());
}

// Changes made through the platform and quote servers, read back by a
// broker on the same folder; the changed trade password nowhere in clear.
TEST(SandboxStoreTest, ServicesReadBackWhatTheirRequestsChanged)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const auto drawIds = [](SandboxTcpTestClient &quote) {
        MemberQueryKlineDrawRequest asked;
        asked.set_stockcode("00700.HK");
        asked.set_datatype("10000");
        asked.set_klinetype(3);
        MemberQueryKlineDrawResponse list;
        EXPECT_TRUE(sandboxStoreAsk(quote, SandboxKlineDraws::kQueryRequest, asked)
                        .payload()
                        .UnpackTo(&list));
        QList<qint64> ids;
        for (const KlineDraw &draw : list.drawlist())
            ids.append(draw.id());
        return ids;
    };
    const auto saveDraw = [](SandboxTcpTestClient &quote, const QList<qint64> &ids) {
        MemberSaveKlineDrawRequest asked;
        asked.set_stockcode("00700.HK");
        asked.set_datatype("10000");
        asked.set_klinetype(3);
        asked.set_indextype(1);
        for (const qint64 id : ids) {
            KlineDraw *draw = asked.add_klinelist();
            draw->set_klinetype(3);
            draw->set_drawingtype(1);
            draw->set_id(id);
            draw->add_spots()->set_y("301.400");
        }
        return sandboxStoreAsk(quote, SandboxKlineDraws::kSaveRequest, asked).responsecode();
    };
    const auto lockTime = [](SandboxTcpTestClient &platform) {
        MemberPrefGetRequest asked;
        asked.set_preftype(SandboxMemberPrefs::kLockTimePref);
        CommonStringResponse value;
        EXPECT_TRUE(sandboxStoreAsk(platform, SandboxMemberPrefs::kPrefGetRequest, asked)
                        .payload()
                        .UnpackTo(&value));
        return value.data();
    };
    const auto derivativesReminder = [](SandboxTcpTestClient &platform) {
        DerivativesRiskRemindGetResponse options;
        EXPECT_TRUE(sandboxStoreAsk(platform, SandboxTradeAccounts::kRiskRemindGetRequest, nullptr)
                        .payload()
                        .UnpackTo(&options));
        std::string text;
        for (const RiskRemindOption &o : options.options())
            text += o.optiontype() + ":" + o.checked() + ":" + o.optionvalue() + " ";
        return text + "/" + options.remindfrequencytype();
    };
    const auto condOrderSigned = [](SandboxTcpTestClient &platform) {
        CommonStringResponse value;
        EXPECT_TRUE(
            sandboxStoreAsk(platform, SandboxRiskDisclosure::kCondOrderStateRequest, nullptr)
                .payload()
                .UnpackTo(&value));
        return value.data();
    };
    const auto groupsOf = [](SandboxTcpTestClient &platform) {
        OptStockGroupQueryRequest query;
        query.set_needstocks("0");
        OptStockGroupQueryResponse groups;
        EXPECT_TRUE(sandboxStoreAsk(platform, SandboxWatchlist::kGroupQueryRequest, query)
                        .payload()
                        .UnpackTo(&groups));
        return groups;
    };
    // The watchlist's tabs by their places, as the sort request numbered them.
    const auto tabs = [&groupsOf](SandboxTcpTestClient &platform) {
        const OptStockGroupQueryResponse groups = groupsOf(platform);
        QList<MemberOptStockGroup> kept(groups.group().begin(), groups.group().end());
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto &a, const auto &b) { return a.ordernum() < b.ordernum(); });
        QStringList names;
        for (const MemberOptStockGroup &g : kept)
            names.append(QString::fromStdString(g.groupname()));
        return names;
    };
    QStringList tabOrder;
    QList<qint64> draws;
    QList<std::string> alerts;
    const auto alertsOf = [](const SandboxBroker &broker) {
        QList<std::string> bytes;
        for (const StockRemindVo &vo :
             SandboxStockReminds::of(&broker)->reminds(QStringLiteral("QZ80000001")))
            bytes.append(vo.SerializeAsString());
        return bytes;
    };
    {
        SandboxStoreBroker first(data.path());
        std::unique_ptr<SandboxTcpTestClient> platform =
            sandboxStoreDemoClient(first.broker, SandboxChannel::Platform);
        std::unique_ptr<SandboxTcpTestClient> quote =
            sandboxStoreDemoClient(first.broker, SandboxChannel::Quote);
        ASSERT_TRUE(platform && quote);
        ASSERT_TRUE(sandboxStoreUnlock(*platform));
        StockChangeTradePwdRequest change;
        change.set_oldpwd(SandboxRsaKey::encrypt("123456").toStdString());
        change.set_newpwd(SandboxRsaKey::encrypt("654321").toStdString());
        ASSERT_EQ(sandboxStoreAsk(*platform, SandboxTradeLogin::kChangePasswordRequest, change)
                      .responsecode(),
                  0);
        MemberPrefSetRequest pref;
        pref.set_preftype(SandboxMemberPrefs::kLockTimePref);
        pref.set_prefvalue("120");
        ASSERT_EQ(
            sandboxStoreAsk(*platform, SandboxMemberPrefs::kPrefSetRequest, pref).responsecode(),
            0);
        // The settings window's 衍生品风险提醒, 3 % from the call price.
        DerivativesRiskRemindSetRequest reminder;
        for (const auto &[type, checked, value] :
             {std::tuple{"1", "1", "3"}, std::tuple{"2", "1", "10"}}) {
            RiskRemindOption *option = reminder.add_options();
            option->set_optiontype(type);
            option->set_checked(checked);
            option->set_optionvalue(value);
        }
        reminder.set_remindfrequencytype("1");
        ASSERT_EQ(sandboxStoreAsk(*platform, SandboxTradeAccounts::kRiskRemindSetRequest, reminder)
                      .responsecode(),
                  0);
        ASSERT_EQ(derivativesReminder(*platform), "1:1:3 2:1:10 /1");
        ASSERT_EQ(condOrderSigned(*platform), "0");
        ASSERT_EQ(sandboxStoreAsk(*platform, SandboxRiskDisclosure::kCondOrderSignRequest, nullptr)
                      .responsecode(),
                  0);
        StockCondOrderDelRequest drop;
        drop.set_id("900001");
        ASSERT_EQ(
            sandboxStoreAsk(*platform, SandboxCondOrders::kDeleteRequest, drop).responsecode(), 0);
        ASSERT_EQ(sandboxStoreSetAlert(*platform, 1, "500.000"), 0);
        alerts = alertsOf(first.broker);
        ASSERT_FALSE(alerts.isEmpty());
        ASSERT_EQ(saveDraw(*quote, {0, 0}), 0);
        draws = drawIds(*quote);
        ASSERT_EQ(draws.size(), 2);
        // 沪深 (group 3) dragged to the end of the tabs.
        OptStockGroupSortRequest sort;
        int place = 1;
        const OptStockGroupQueryResponse groups = groupsOf(*platform);
        for (const MemberOptStockGroup &g : groups.group()) {
            if (g.id() == "3")
                continue;
            OrderNumSort *entry = sort.add_groupsort();
            entry->set_id(g.id());
            entry->set_ordernum(place++);
        }
        OrderNumSort *last = sort.add_groupsort();
        last->set_id("3");
        last->set_ordernum(place);
        ASSERT_EQ(
            sandboxStoreAsk(*platform, SandboxWatchlist::kGroupSortRequest, sort).responsecode(),
            0);
        tabOrder = tabs(*platform);
        ASSERT_EQ(tabOrder.constLast(), QStringLiteral("沪深"));
    }
    for (const QFileInfo &kept : QDir(data.path()).entryInfoList(QDir::Files)) {
        QFile file(kept.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("654321")) << kept.fileName().toStdString();
    }
    SandboxStoreBroker second(data.path());
    std::unique_ptr<SandboxTcpTestClient> platform =
        sandboxStoreDemoClient(second.broker, SandboxChannel::Platform);
    std::unique_ptr<SandboxTcpTestClient> quote =
        sandboxStoreDemoClient(second.broker, SandboxChannel::Quote);
    ASSERT_TRUE(platform && quote);
    EXPECT_TRUE(SandboxTradeLogin::of(&second.broker)->isUnlocked(QStringLiteral("QZ80000001")));
    EXPECT_EQ(lockTime(*platform), "120");
    EXPECT_EQ(condOrderSigned(*platform), "1");
    EXPECT_EQ(derivativesReminder(*platform), "1:1:3 2:1:10 /1");
    EXPECT_EQ(drawIds(*quote), draws);
    EXPECT_EQ(alertsOf(second.broker), alerts);
    EXPECT_EQ(tabs(*platform), tabOrder);
    // Its stock's bell comes back with it.
    StockRemindSignGetRequest bells;
    bells.add_stockcode("00700.HK");
    StockRemindSignMapResponse rung;
    ASSERT_TRUE(sandboxStoreAsk(*platform, SandboxHKBoards::kRemindSignRequest, bells)
                    .payload()
                    .UnpackTo(&rung));
    ASSERT_EQ(rung.stockremindsign_size(), 1);
    EXPECT_EQ(rung.stockremindsign(0).sign(), "1");
    // The deleted demo condition order stays deleted; the other one stays.
    const SandboxCondOrders *conditions = SandboxCondOrders::of(&second.broker);
    EXPECT_FALSE(conditions->order(QStringLiteral("900001")).has_value());
    EXPECT_TRUE(conditions->order(QStringLiteral("900002")).has_value());
    // A new drawing goes on from the kept counter.
    ASSERT_EQ(saveDraw(*quote, {draws.at(0), draws.at(1), 0}), 0);
    const QList<qint64> more = drawIds(*quote);
    ASSERT_EQ(more.size(), 3);
    EXPECT_GT(*std::max_element(more.cbegin(), more.cend()),
              *std::max_element(draws.cbegin(), draws.cend()));
    // The changed trade password opens trading, the old one no more.
    EXPECT_FALSE(sandboxStoreUnlock(*platform));
    StockLoginRequest login;
    login.set_account(SandboxMembers::demoMembers().first().stockAccount.toStdString());
    login.set_password(SandboxRsaKey::encrypt("654321").toStdString());
    login.set_authtype("0");
    EXPECT_EQ(sandboxStoreAsk(*platform, SandboxTradeLogin::kLoginRequest, login).responsecode(),
              0);
}

// An alert that fired while its condition holds stays quiet over a restart:
// the member is not told again of what nothing changed.
TEST(SandboxStoreTest, AFiredAlertStaysQuietOverARestartWhileItsConditionHolds)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString qzNo = QStringLiteral("QZ80000001");
    const auto told = [&](const SandboxBroker &broker) {
        const SandboxMessageService *messages = SandboxMessageService::of(&broker);
        int count = 0;
        for (int i = 0; i < 10; ++i)
            count += QString::fromStdString(messages->memberMessage(qzNo, 5, i).content())
                         .endsWith(QStringLiteral("预警价99999."));
        return count;
    };
    {
        SandboxStoreBroker first(data.path());
        std::unique_ptr<SandboxTcpTestClient> platform =
            sandboxStoreDemoClient(first.broker, SandboxChannel::Platform);
        ASSERT_TRUE(platform);
        // At or below 99,999: met at once, and all along.
        ASSERT_EQ(sandboxStoreSetAlert(*platform, 2, "99999"), 0);
        first.broker.pushNow();
        first.broker.pushNow();
        ASSERT_EQ(told(first.broker), 1);
    }
    SandboxStoreBroker second(data.path());
    ASSERT_EQ(told(second.broker), 1);
    second.broker.pushNow();
    EXPECT_EQ(told(second.broker), 1) << "told again after the restart";
}

// An unlocked trade session comes back with the moment it was last used, so
// a restart neither ends it early nor gives it a new lock time.
TEST(SandboxStoreTest, AKeptTradeSessionEndsOnItsLockTimeAfterARestart)
{
    const struct
    {
        const char *name;
        qint64 usedMinutesAgo;
        bool unlocked;
    } cases[] = {
        {"used 10 minutes before", 10, true},
        {"used 31 minutes before, on a lock time of 30", 31, false},
    };
    for (const auto &c : cases) {
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        {
            SandboxStoreBroker first(data.path());
            const qint64 used =
                QDateTime::currentMSecsSinceEpoch() - c.usedMinutesAgo * kSandboxStoreMinute;
            SandboxTradeLogin::of(&first.broker)->setClock([used] { return used; });
            SandboxMembers::of(&first.broker)->openWellKnownSessions();
            std::unique_ptr<SandboxTcpTestClient> platform =
                sandboxStoreClient(first.broker.port(SandboxChannel::Platform),
                                   SandboxMembers::demoMembers().first().wellKnownSid);
            ASSERT_TRUE(platform);
            ASSERT_TRUE(sandboxStoreUnlock(*platform)) << c.name;
        }
        SandboxStoreBroker second(data.path());
        EXPECT_EQ(SandboxTradeLogin::of(&second.broker)->isUnlocked(QStringLiteral("QZ80000001")),
                  c.unlocked)
            << c.name;
    }
}

TEST(SandboxStoreTest, TheDaysMessagesAndTheirUnreadCountsAreKept)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString qzNo = QStringLiteral("QZ80000001");
    const int trade = int(SandboxMessageService::categoryTypes().indexOf(6));
    ASSERT_GE(trade, 0);
    std::string fillText;
    int unread = 0;
    {
        SandboxStoreBroker first(data.path());
        SandboxMessageService *messages = SandboxMessageService::of(&first.broker);
        ASSERT_NE(messages, nullptr);
        SandboxMessageService::Fill fill;
        fill.price = 301400;
        fill.quantity = 1000;
        fill.whole = true;
        messages->post(qzNo, SandboxMessageService::fillMessage(QStringLiteral("00700.HK"),
                                                                QStringLiteral("腾讯控股"), fill));
        ASSERT_TRUE(first.store->flush());
        fillText = messages->memberMessage(qzNo, 6, 0).SerializeAsString();
        unread = SandboxMembers::of(&first.broker)->member(qzNo)->unreadCounts.at(size_t(trade));
        ASSERT_GT(unread, 0);
    }
    SandboxStoreBroker second(data.path());
    const SandboxMessageService *messages = SandboxMessageService::of(&second.broker);
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->memberMessage(qzNo, 6, 0).SerializeAsString(), fillText)
        << "the fill is still the newest trade reminder";
    EXPECT_EQ(SandboxMembers::of(&second.broker)->member(qzNo)->unreadCounts.at(size_t(trade)),
              unread);
}

TEST(SandboxStoreTest, SessionsAreKeptAsDigestsAndFoundAgain)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QString sid;
    QString closed;
    {
        SandboxStoreBroker first(data.path());
        SandboxMembers *members = SandboxMembers::of(&first.broker);
        sid = members->openSession(QStringLiteral("QZ80000002"));
        closed = members->openSession(QStringLiteral("QZ80000001"));
        ASSERT_TRUE(members->closeSession(closed));
        ASSERT_TRUE(first.store->flush());
    }
    // Nowhere in the folder, the write-ahead log included.
    for (const QFileInfo &kept : QDir(data.path()).entryInfoList(QDir::Files)) {
        QFile file(kept.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(sid.toLatin1())) << kept.fileName().toStdString();
    }
    SandboxStoreBroker second(data.path());
    const SandboxMembers *members = SandboxMembers::of(&second.broker);
    ASSERT_TRUE(members->memberForSession(sid).has_value());
    EXPECT_EQ(members->memberForSession(sid)->qzNo, QStringLiteral("QZ80000002"));
    EXPECT_FALSE(members->isSessionOpen(closed));
}

// The files of a sandbox that still runs, as a kill would leave them (it
// holds the folder, so they are read in a copy).
void copyAsAKillLeavesIt(const QString &from, const QString &to)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        const QString name = QLatin1String(SandboxStore::kFileName) + suffix;
        if (QFile::exists(QDir(from).filePath(name))) {
            ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)));
        }
    }
}

// Wednesday 16 December 2026 out of trading hours: the trading-session clock
// starts at 10:00 in Hong Kong. A restart goes on from a reading kept at the
// close that is later than a first start would be, past the market's
// midnight too; an earlier reading (the day before's) or a fresh start
// begins as a first start does.
// The first demo member, unlocked, places sandboxStoreOrder(); its id in *id.
std::unique_ptr<SandboxTcpTestClient> sandboxStorePlaceOrder(SandboxBroker &broker,
                                                             QString *id = nullptr)
{
    SandboxMembers::of(&broker)->openWellKnownSessions();
    std::unique_ptr<SandboxTcpTestClient> client = sandboxStoreClient(
        broker.port(SandboxChannel::Platform), SandboxMembers::demoMembers().first().wellKnownSid);
    EXPECT_NE(client, nullptr);
    if (!client)
        return client;
    EXPECT_TRUE(sandboxStoreUnlock(*client));
    const PBResponse placed =
        sandboxStoreAsk(*client, SandboxOrderMatching::kEntrustRequest, sandboxStoreOrder());
    EXPECT_EQ(placed.responsecode(), 0) << placed.responsemsg();
    CommonStringResponse answer;
    if (id && placed.payload().UnpackTo(&answer))
        *id = QString::fromStdString(answer.data());
    return client;
}

TEST(SandboxStoreClockTest, ARestartOnTheSameSessionDayGoesOnFromTheKeptReading)
{
    const auto hk = sandboxStoreHongKong;
    struct Case
    {
        const char *name;
        qint64 firstStart; // the platform clock
        qint64 restart;    // the platform clock
        bool fresh;
        qint64 runsAt; // the market clock at the restart
        qint64 ranFor = 40 * kSandboxStoreMinute;
    };
    const Case cases[] = {
        {"a later reading of the same day", hk(16, 20, 0), hk(16, 21, 0), false, hk(16, 10, 40)},
        {"a reading of the day before", hk(15, 20, 0), hk(16, 21, 0), false, hk(16, 10, 0)},
        {"a fresh start", hk(16, 20, 0), hk(16, 21, 0), true, hk(16, 10, 0)},
        // Run from 08:00 (10:00 on the market clock) to 08:40.
        {"ahead of a session trading now", hk(16, 8, 0), hk(16, 9, 45), false, hk(16, 10, 40)},
        {"behind a session trading now", hk(16, 8, 0), hk(16, 11, 0), false, hk(16, 11, 0)},
        // Two hours ahead from 08:00, the market's Thursday ended at 22:00:
        // a first start at 22:20 would be Thursday's 10:00 again.
        {"past the market's midnight", hk(17, 8, 0), hk(17, 22, 20), false, hk(18, 0, 10),
         (14 * 60 + 10) * kSandboxStoreMinute},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        QZVirtualTimeScope time(c.firstStart, QTimeZone("America/Los_Angeles"));
        {
            SandboxStoreBroker first(data.path());
            ASSERT_EQ(first.clockNow(),
                      c.firstStart + SandboxMarketClock::tradingSessionOffset(c.firstStart));
            time.clock().advance(c.ranFor);
        }
        time.clock().setCurrentMSecsSinceEpoch(c.restart);
        SandboxStoreBroker second(data.path(), c.fresh);
        EXPECT_EQ(second.clockNow(), c.runsAt);
        time.clock().advance(kSandboxStoreMinute);
        EXPECT_EQ(second.clockNow(), c.runsAt + kSandboxStoreMinute) << "it runs on";
    }
}

// A change kept carries the clock's reading with it: a sandbox killed after
// the write starts again no earlier than the change.
TEST(SandboxStoreClockTest, EachWriteKeepsTheClocksReadingWithIt)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const auto hk = sandboxStoreHongKong;
    QZVirtualTimeScope time(hk(16, 20, 0), QTimeZone("America/Los_Angeles"));
    SandboxStoreBroker first(data.path());
    time.clock().advance(25 * kSandboxStoreMinute);
    ASSERT_FALSE(
        SandboxMembers::of(&first.broker)->openSession(QStringLiteral("QZ80000001")).isEmpty());
    ASSERT_TRUE(first.store->flush());
    // Ten minutes on the clock alone, with no timer run: nothing written since.
    time.clock().advance(10 * kSandboxStoreMinute);
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    copyAsAKillLeavesIt(data.path(), copy.path());
    SandboxStoreBroker second(copy.path());
    EXPECT_EQ(second.clockNow(), hk(16, 10, 25));
}

// A sandbox nobody changes anything in still keeps its clock's reading every
// few seconds: killed after a quiet spell, it starts again at most that far
// back, not at the last change.
TEST(SandboxStoreClockTest, AQuietSandboxKilledGoesOnFromAFewSecondsBeforeTheKill)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const auto hk = sandboxStoreHongKong;
    QZVirtualTimeScope time(hk(16, 20, 0), QTimeZone("America/Los_Angeles"));
    SandboxStoreBroker first(data.path());
    time.advance(10 * kSandboxStoreMinute + 2000);
    QCoreApplication::processEvents();
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    copyAsAKillLeavesIt(data.path(), copy.path());
    SandboxStoreBroker second(copy.path());
    EXPECT_GE(second.clockNow(), hk(16, 10, 10) + 2000 - SandboxMarketClock::kKeepEveryMs);
    EXPECT_LE(second.clockNow(), hk(16, 10, 10) + 2000);
}

// A restart on the same session goes on with the day the sandbox before
// made, after a clean close as after a kill: the prices, the day's totals and
// the trades its members saw, not a day so far drawn anew.
TEST(SandboxStoreClockTest, ARestartGoesOnWithTheDayTheSandboxBeforeMade)
{
    const auto hk = sandboxStoreHongKong;
    const QStringList codes = {QStringLiteral("00700.HK"), QStringLiteral("HSI.HK"),
                               QStringLiteral("399006.SZ")};
    struct Seen
    {
        SandboxQuote quote;
        std::optional<SandboxDayTotals> totals;
        QList<SandboxTrade> trades;
    };
    const auto seen = [&codes](SandboxBroker &broker) {
        QList<Seen> all;
        const SandboxDayTape *tape = SandboxDayTape::of(&broker);
        for (const QString &code : codes) {
            const std::optional<SandboxQuote> quote = broker.market().quote(code);
            EXPECT_TRUE(quote.has_value()) << code.toStdString();
            all.append({quote.value_or(SandboxQuote()), tape->totals(code), tape->trades(code)});
        }
        return all;
    };
    // The index future's minutes are drawn, not taped: what its chart was
    // told stands too.
    const QString future = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    const auto minutes = [&future](SandboxBroker &broker) {
        const std::optional<HqMinuteLineDataResponse> answer = SandboxTimeShare::minutes(
            broker.market(), future, SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(),
            false, QStringLiteral("1"), SandboxDayTape::of(&broker));
        QStringList rows;
        if (answer) {
            for (const HqMinuteLineDataVO &row : answer->data())
                rows.append(QString::fromStdString(row.klinedatetime() + " " + row.price()));
        }
        return rows;
    };
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        QTemporaryDir copy;
        ASSERT_TRUE(copy.isValid());
        QZVirtualTimeScope time(hk(16, 20, 0), QTimeZone("America/Los_Angeles"));
        QList<Seen> before;
        QStringList futureBefore;
        {
            SandboxStoreBroker first(data.path());
            EXPECT_FALSE(minutes(first.broker).isEmpty());
            // Three minutes of steps as the push timer takes them, the last
            // kept by the clock's own keeping.
            first.broker.setPushInterval(0);
            for (int step = 0; step < 180; ++step) {
                time.clock().advance(first.broker.market().stepInterval());
                first.broker.pushNow();
            }
            time.advance(SandboxMarketClock::kKeepEveryMs);
            QCoreApplication::processEvents();
            before = seen(first.broker);
            futureBefore = minutes(first.broker);
            time.advance(SandboxMarketClock::kKeepEveryMs);
            QCoreApplication::processEvents();
            if (killed)
                copyAsAKillLeavesIt(data.path(), copy.path());
        }
        SandboxStoreBroker second(killed ? copy.path() : data.path());
        const QStringList futureAfter = minutes(second.broker);
        ASSERT_EQ(futureAfter.size(), futureBefore.size());
        EXPECT_EQ(futureAfter.mid(0, futureAfter.size() - 1),
                  futureBefore.mid(0, futureBefore.size() - 1));
        const QList<Seen> after = seen(second.broker);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(codes.at(i).toStdString());
            EXPECT_EQ(after[i].quote.last, before[i].quote.last);
            EXPECT_EQ(after[i].quote.high, before[i].quote.high);
            EXPECT_EQ(after[i].quote.low, before[i].quote.low);
            EXPECT_EQ(after[i].quote.volume, before[i].quote.volume);
            ASSERT_EQ(after[i].totals.has_value(), before[i].totals.has_value());
            if (before[i].totals) {
                EXPECT_EQ(after[i].totals->volume, before[i].totals->volume);
                EXPECT_EQ(after[i].totals->trades, before[i].totals->trades);
            }
            ASSERT_EQ(after[i].trades.size(), before[i].trades.size());
            for (qsizetype t = 0; t < before[i].trades.size(); ++t) {
                EXPECT_EQ(after[i].trades[t].price, before[i].trades[t].price) << t;
                EXPECT_EQ(after[i].trades[t].quantity, before[i].trades[t].quantity) << t;
                EXPECT_EQ(after[i].trades[t].msecs, before[i].trades[t].msecs) << t;
            }
        }
        // And it goes on from there.
        time.clock().advance(second.broker.market().stepInterval());
        second.broker.pushNow();
        EXPECT_EQ(SandboxDayTape::of(&second.broker)->trades(codes.first()).size(),
                  before.first().trades.size() + 1);
    }
}

// The push timer's rounds as a busy machine takes them: the first seconds
// after the start, one late by a little, a missed period. Over a restart
// each trade comes again at the moment it was made; the day was made again
// one interval a step from the seeding, so after a start two seconds late
// every trade of the day moved by two seconds and the ticks a trader had
// seen read other times and sizes.
TEST(SandboxStoreClockTest, ARestartMakesEachTradeAgainAtItsOwnMoment)
{
    const auto hk = sandboxStoreHongKong;
    const QStringList codes = {QStringLiteral("00700.HK"), QStringLiteral("399006.SZ")};
    // The platform's clock: in the evening the session's clock runs from
    // 10:00 and goes on from its kept reading; in both markets' trading
    // hours it is the platform's own, and a restart did not make the day
    // again at all but drew it anew.
    const struct
    {
        const char *name;
        qint64 platform;
    } cases[] = {{"a session clock kept over the restart", hk(16, 20, 0)},
                 {"the platform's clock in trading hours", hk(30, 10, 0)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        QZVirtualTimeScope time(c.platform, QTimeZone("America/Los_Angeles"));
        QList<QList<SandboxTrade>> before;
        {
            SandboxStoreBroker first(data.path());
            first.broker.setPushInterval(0);
            const qint64 interval = first.broker.market().stepInterval();
            QList<qint64> gaps = {2 * interval + interval / 3};
            for (int round = 0; round < 90; ++round)
                gaps.append(round == 40 ? 3 * interval + interval / 2
                                        : interval + (round % 7 == 3 ? interval / 20 : 0));
            for (const qint64 gap : std::as_const(gaps)) {
                time.clock().advance(gap);
                first.broker.pushNow();
            }
            time.advance(SandboxMarketClock::kKeepEveryMs);
            QCoreApplication::processEvents();
            for (const QString &code : codes)
                before.append(SandboxDayTape::of(&first.broker)->trades(code));
            time.advance(SandboxMarketClock::kKeepEveryMs);
            QCoreApplication::processEvents();
        }
        time.advance(kSandboxStoreMinute);
        SandboxStoreBroker second(data.path());
        for (qsizetype i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(codes.at(i).toStdString());
            const QList<SandboxTrade> after =
                SandboxDayTape::of(&second.broker)->trades(codes.at(i));
            ASSERT_EQ(after.size(), before.at(i).size());
            int moved = 0;
            for (qsizetype t = 0; t < after.size(); ++t) {
                const SandboxTrade &was = before.at(i).at(t);
                if (after.at(t).msecs != was.msecs || after.at(t).price != was.price ||
                    after.at(t).quantity != was.quantity)
                    ++moved;
            }
            EXPECT_EQ(moved, 0) << "of " << after.size() << " trades";
        }
        // And the day goes on from there, later than the last.
        const qint64 last = before.constFirst().constLast().msecs;
        time.clock().advance(second.broker.market().stepInterval());
        second.broker.pushNow();
        const QList<SandboxTrade> on =
            SandboxDayTape::of(&second.broker)->trades(codes.constFirst());
        ASSERT_EQ(on.size(), before.constFirst().size() + 1);
        EXPECT_GT(on.constLast().msecs, last);
    }
}

// A sandbox that ran Hong Kong's and Shanghai's day to their closes and on
// past 17:00, when New York's new day begins, then started again that
// evening: the day goes on as it was. The restart drew the day so far anew
// at its moment, as it does for a day it cannot make again, so 00700's close
// read 301.000 where the trader had seen it close at 301.800, with another
// high, low, volume and every trade.
TEST(SandboxStoreClockTest, ARestartInTheEveningOrPastMidnightKeepsTheDayTheMarketsTraded)
{
    const auto hk = sandboxStoreHongKong;
    const QStringList codes = {QStringLiteral("00700.HK"), QStringLiteral("HSI.HK"),
                               QStringLiteral("399006.SZ"), QStringLiteral("AAPL")};
    constexpr qint64 minute = kSandboxStoreMinute;
    struct Case
    {
        const char *name;
        qint64 start;
        int minutes;
        QDate newYorksDay;
        bool newYorkTrades;
    };
    // Past Hong Kong's midnight, New York's session of the day before trades
    // on: the restart drew it afresh from its listed previous close (AAPL's
    // previous close, open and last all moved) and Hong Kong's next day from
    // its listed close, not the one it closed at.
    const Case cases[] = {
        {"in the evening", hk(30, 10, 0), 7 * 60 + 5, QDate(2026, 12, 30), false},
        // From 08:00, two hours behind the market's clock, which goes on at
        // the restart.
        {"past Hong Kong's midnight", hk(16, 8, 0), 14 * 60 + 30, QDate(2026, 12, 16), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        QZVirtualTimeScope time(c.start, QTimeZone("America/Los_Angeles"));
        QList<SandboxQuote> before;
        QList<QList<SandboxTrade>> trades;
        qint64 ranTo = 0;
        {
            SandboxStoreBroker first(data.path(), false, minute);
            for (int step = 0; step < c.minutes; ++step) {
                time.advance(minute);
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(
                SandboxMarketClock::of(&first.broker)->tradingDay(SandboxMarketClock::Market::US),
                c.newYorksDay);
            ASSERT_EQ(first.broker.market().quote(QStringLiteral("AAPL"))->volume > 0,
                      c.newYorkTrades);
            for (const QString &code : codes) {
                before.append(*first.broker.market().quote(code));
                trades.append(SandboxDayTape::of(&first.broker)->trades(code));
            }
            ranTo = first.clockNow();
        }
        time.advance(minute);
        SandboxStoreBroker again(data.path(), false, minute);
        ASSERT_GE(again.clockNow(), ranTo) << "went on from the kept reading";
        for (qsizetype i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(codes.at(i).toStdString());
            const SandboxQuote q = *again.broker.market().quote(codes.at(i));
            EXPECT_EQ(q.last, before.at(i).last);
            EXPECT_EQ(q.preClose, before.at(i).preClose);
            EXPECT_EQ(q.open, before.at(i).open);
            EXPECT_EQ(q.high, before.at(i).high);
            EXPECT_EQ(q.low, before.at(i).low);
            EXPECT_EQ(q.volume, before.at(i).volume);
            const QList<SandboxTrade> after =
                SandboxDayTape::of(&again.broker)->trades(codes.at(i));
            ASSERT_EQ(after.size(), trades.at(i).size());
            if (!after.isEmpty()) {
                EXPECT_EQ(after.constLast().msecs, trades.at(i).constLast().msecs);
                EXPECT_EQ(after.constLast().price, trades.at(i).constLast().price);
            }
        }
    }
}

// Only the trading-session clock keeps its reading: one switched to the
// wall clock, pinned or run from a moment leaves the kept one as it was.
TEST(SandboxStoreClockTest, AWallPinnedOrRunFromClockKeepsNothing)
{
    const auto hk = sandboxStoreHongKong;
    struct Case
    {
        const char *name;
        std::function<void(SandboxMarketClock *)> set;
        qint64 runsAt; // just after set
    };
    const Case cases[] = {
        {"the wall clock",
         [](SandboxMarketClock *clock) { clock->setMode(SandboxMarketClock::Mode::WallClock); },
         hk(16, 20, 45)},
        {"pinned",
         [hk](SandboxMarketClock *clock) { clock->setPinnedMSecsSinceEpoch(hk(16, 11, 30)); },
         hk(16, 11, 30)},
        {"run from a moment", [hk](SandboxMarketClock *clock) { clock->runFrom(hk(16, 14, 0)); },
         hk(16, 14, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        QZVirtualTimeScope time(hk(16, 20, 0), QTimeZone("America/Los_Angeles"));
        {
            SandboxStoreBroker first(data.path());
            time.clock().advance(40 * kSandboxStoreMinute);
        }
        time.clock().advance(5 * kSandboxStoreMinute);
        {
            SandboxStoreBroker second(data.path());
            ASSERT_EQ(second.clockNow(), hk(16, 10, 40));
            c.set(SandboxMarketClock::of(&second.broker));
            EXPECT_EQ(second.clockNow(), c.runsAt);
            time.clock().advance(5 * kSandboxStoreMinute);
            ASSERT_FALSE(SandboxMembers::of(&second.broker)
                             ->openSession(QStringLiteral("QZ80000001"))
                             .isEmpty());
            ASSERT_TRUE(second.store->flush());
        }
        time.clock().advance(5 * kSandboxStoreMinute);
        SandboxStoreBroker third(data.path());
        EXPECT_EQ(third.clockNow(), hk(16, 10, 40));
    }
}

// A sandbox run from Hong Kong's morning through New York's new day at 04:00
// (17:00 in Hong Kong), then started again that evening, twice: New York's
// day goes on from the session it showed in the morning, 30 December's, as
// it did before the restart. The restart drew New York's day afresh from
// its listed previous close, so AAPL's 181.69 close and the session's high
// were gone (185.64 as the previous close, 30 December's bar redrawn).
TEST(SandboxStoreClockTest, ARestartAfterNewYorksNewDayKeepsTheSessionItShowed)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const auto hk = sandboxStoreHongKong;
    const QString apple = QStringLiteral("AAPL");
    QZVirtualTimeScope time(hk(31, 10, 0), QTimeZone("America/Los_Angeles"));
    const QDate session(2026, 12, 30);
    const QDate next(2026, 12, 31);
    SandboxQuote morning;
    QList<SandboxChartHistory::Bar> rolledBars;
    const auto dayBars = [&](SandboxBroker &broker) {
        return SandboxChartHistory::bars(broker.market(), *broker.market().security(apple), 2, 1,
                                         SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch());
    };
    {
        SandboxStoreBroker first(data.path());
        first.broker.setPushInterval(60 * 1000);
        morning = *first.broker.market().quote(apple);
        ASSERT_NE(morning.last, morning.preClose) << "a session that moved";
        // To 17:05 in Hong Kong, the push timer stepping once a minute.
        for (int minute = 0; minute < 7 * 60 + 5; ++minute) {
            time.advance(60 * 1000);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(SandboxMarketClock::of(&first.broker)->tradingDay(SandboxMarketClock::Market::US),
                  next);
        ASSERT_EQ(first.broker.market().quote(apple)->preClose, morning.last)
            << "rolled while running";
        rolledBars = dayBars(first.broker);
        ASSERT_EQ(rolledBars.constLast().day, session);
        ASSERT_EQ(rolledBars.constLast().close, morning.last);
    }
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        time.advance(60 * 1000);
        SandboxStoreBroker again(data.path());
        ASSERT_GE(again.clockNow(), hk(31, 17, 0)) << "went on from the evening's reading";
        const SandboxQuote q = *again.broker.market().quote(apple);
        EXPECT_EQ(q.preClose, morning.last);
        EXPECT_EQ(q.last, morning.last);
        EXPECT_EQ(q.volume, 0);
        const QList<SandboxChartHistory::Bar> bars = dayBars(again.broker);
        ASSERT_FALSE(bars.isEmpty());
        EXPECT_EQ(bars.constLast().day, session);
        EXPECT_EQ(bars.constLast().close, morning.last);
        EXPECT_EQ(bars.constLast().high, rolledBars.constLast().high);
        EXPECT_EQ(bars.constLast().volume, rolledBars.constLast().volume);
        EXPECT_EQ(bars.constLast().preClose, rolledBars.constLast().preClose);
        const auto basic = SandboxTimeShare::basicQuote(again.broker.market(), apple,
                                                        SandboxDayTape::of(&again.broker));
        ASSERT_TRUE(basic);
        EXPECT_EQ(basic->data().precloseprice(),
                  SandboxMarket::priceText(morning.last, 2).toStdString());
        time.advance(60 * 1000);
        QCoreApplication::processEvents();
    }
}

// What the trader sees of it: an order placed after a restart is listed
// after the kept ones, at a later time, not back at 10:00.
TEST(SandboxStoreClockTest, TodaysOrdersPlacedAfterARestartComeLater)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const auto hk = sandboxStoreHongKong;
    QZVirtualTimeScope time(hk(16, 20, 0), QTimeZone("America/Los_Angeles"));
    {
        SandboxStoreBroker first(data.path());
        time.clock().advance(39 * kSandboxStoreMinute);
        ASSERT_NE(sandboxStorePlaceOrder(first.broker), nullptr);
    }
    time.clock().advance(5 * kSandboxStoreMinute);
    SandboxStoreBroker second(data.path());
    time.clock().advance(kSandboxStoreMinute);
    const std::unique_ptr<SandboxTcpTestClient> client = sandboxStorePlaceOrder(second.broker);
    ASSERT_NE(client, nullptr);
    StockQueryRealEntrustListRequest list;
    list.set_exchangetype("K");
    list.set_querycount(10000);
    StockQueryRealEntrustListResponse orders;
    ASSERT_TRUE(sandboxStoreAsk(*client, SandboxTradeLists::kOrdersRequest, list)
                    .payload()
                    .UnpackTo(&orders));
    QStringList times;
    for (const OrderVo &row : orders.data())
        times.append(QString::fromStdString(row.entrusttime()));
    // The demo's own orders of the day first, then the two placed.
    ASSERT_GE(times.size(), 2);
    EXPECT_EQ(times.mid(times.size() - 2).join(QLatin1Char(' ')).toStdString(),
              "10:39:00 10:40:00");
}

// A day order left open when the sandbox stopped is over when it starts
// again on a later trading day: withdrawn as at the roll, its cash free.
TEST(SandboxStoreClockTest, ADayOrderLeftOpenEndsWhenTheSandboxStartsOnALaterDay)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const auto hk = sandboxStoreHongKong;
    QZVirtualTimeScope time(hk(16, 20, 0), QTimeZone("America/Los_Angeles"));
    const QString qzNo = SandboxMembers::demoMembers().first().qzNo;
    QString id;
    qint64 freeBefore = 0;
    {
        SandboxStoreBroker first(data.path());
        const SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&first.broker);
        freeBefore = SandboxTradeAccounts::freeCash(*accounts->account(qzNo, QStringLiteral("K")));
        ASSERT_NE(sandboxStorePlaceOrder(first.broker, &id), nullptr);
        ASSERT_EQ(accounts->order(id)->status, QStringLiteral("2"));
        ASSERT_LT(SandboxTradeAccounts::freeCash(*accounts->account(qzNo, QStringLiteral("K"))),
                  freeBefore);
    }
    // The next evening: the session clock starts at the 17th's 10:00.
    time.clock().setCurrentMSecsSinceEpoch(hk(17, 20, 0));
    SandboxStoreBroker second(data.path());
    const SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&second.broker);
    const SandboxTradeAccounts::Order *order = accounts->order(id);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->status, QStringLiteral("6"));
    EXPECT_EQ(SandboxTradeAccounts::freeCash(*accounts->account(qzNo, QStringLiteral("K"))),
              freeBefore);
}

// The program on a folder whose trading-session clock was stopped half an
// hour on: it goes on from there, but with --market-clock wall it reads the
// platform clock.
TEST(SandboxStoreProgramTest, TheTradingSessionClockGoesOnFromItsKeptReadingTheWallClockDoesNot)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qint64 kept = 0;
    {
        QZVirtualTimeScope time(QDateTime::currentMSecsSinceEpoch(),
                                QTimeZone("America/Los_Angeles"));
        SandboxStoreBroker first(data.path());
        time.clock().advance(30 * kSandboxStoreMinute);
        kept = first.clockNow();
    }
    const auto printedClock = [&data](const QStringList &arguments) {
        SandboxProgramFixture program;
        program.setDataDir(data.path());
        EXPECT_TRUE(program.start(arguments));
        const QRegularExpressionMatch line =
            program.waitForOutput(QRegularExpression(QStringLiteral("market clock (\\S+) \\(")));
        EXPECT_TRUE(line.hasMatch()) << program.output().toStdString();
        return QDateTime::fromString(line.captured(1), Qt::ISODate).toMSecsSinceEpoch();
    };
    const qint64 session = printedClock({});
    EXPECT_GE(session, kept - 1000);
    EXPECT_LT(session, kept + 2 * kSandboxStoreMinute);
    const qint64 wall = printedClock({QStringLiteral("--market-clock"), QStringLiteral("wall")});
    EXPECT_LT(std::abs(wall - QDateTime::currentMSecsSinceEpoch()), 2 * kSandboxStoreMinute);
}

} // namespace
