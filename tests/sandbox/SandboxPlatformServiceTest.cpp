// The platform server's Level-2 right, unread counts and alert settings, on
// the sandbox side alone, over bare TCP clients.

#include "sandbox/SandboxPlatformService.h"
#include "sandbox/SandboxMessageService.h"
#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMembers.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kPlatformServiceWaitMs = 20000;
const QString kPlatformServiceFull = QStringLiteral("QZ80000001");
const QString kPlatformServiceHongKong = QStringLiteral("QZ80000002");

class PlatformServiceClient
{
public:
    bool open(quint16 port, const QString &sid)
    {
        m_sid = sid;
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!m_socket.waitForConnected(kPlatformServiceWaitMs))
            return false;
        QObject::connect(&m_socket, &QTcpSocket::readyRead,
                         [this] { frames.append(m_assembler.feed(m_socket.readAll())); });
        SocketInitRequest init;
        init.set_sellclient("8");
        const PBResponse *inited = answer(request(5, &init));
        return inited && inited->responsecode() == 0;
    }
    QString request(qint32 number, const google::protobuf::Message *payload = nullptr)
    {
        const QString id = QStringLiteral("0x5b_%1").arg(++m_serial);
        m_socket.write(QZFrameCodec::encodeRequestFrame(number, payload, id, m_sid).value());
        m_socket.flush();
        return id;
    }
    const PBResponse *answer(const QString &requestId)
    {
        const PBResponse *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (const QZDecodedFrame &f : frames)
                    if (f.response() &&
                        QString::fromStdString(f.response()->requestid()) == requestId)
                        found = f.response();
                return found != nullptr;
            },
            kPlatformServiceWaitMs);
        return found;
    }
    const PBResponse *ask(qint32 number) { return answer(request(number)); }
    int pushCount(qint32 notifyMsgType) const
    {
        int n = 0;
        for (const QZDecodedFrame &f : frames)
            n += f.notify() && int(f.notify()->notifymsgtype()) == notifyMsgType ? 1 : 0;
        return n;
    }
    std::string permission()
    {
        const PBResponse *a = ask(SandboxPlatformService::kLevel2QueryRequest);
        Lv2QueryResponse r;
        if (!a || a->responsecode() != 0 || !a->payload().UnpackTo(&r))
            return "<none>";
        return r.permission();
    }
    QList<QZDecodedFrame> frames;

private:
    QTcpSocket m_socket;
    QZFrameAssembler m_assembler;
    QString m_sid;
    int m_serial = 0;
};

class SandboxPlatformServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
        broker.setPushInterval(0);
        members = SandboxMembers::of(&broker);
        service = SandboxPlatformService::of(&broker);
        ASSERT_NE(members, nullptr);
        ASSERT_NE(service, nullptr);
    }
    SandboxBroker broker;
    SandboxMembers *members = nullptr;
    SandboxPlatformService *service = nullptr;
};

TEST_F(SandboxPlatformServiceTest, SwitchMovesTheRightAndPushesFiveToItsFormerHolder)
{
    const QString sid = members->openSession(kPlatformServiceHongKong);
    PlatformServiceClient first, second;
    ASSERT_TRUE(first.open(broker.platformPort(), sid));
    ASSERT_TRUE(second.open(broker.platformPort(), sid));
    EXPECT_EQ(first.permission(), "");

    const PBResponse *switched = first.ask(SandboxPlatformService::kLevel2SwitchRequest);
    ASSERT_NE(switched, nullptr);
    ASSERT_EQ(switched->responsecode(), 0);
    Lv2SwitchResponse success;
    ASSERT_TRUE(switched->payload().UnpackTo(&success));
    EXPECT_EQ(success.success(), "1");
    EXPECT_EQ(first.permission(), "LV2");
    EXPECT_EQ(second.permission(), "");
    EXPECT_EQ(first.pushCount(SandboxPlatformService::kLevel2ChangedPush), 0);

    ASSERT_NE(second.ask(SandboxPlatformService::kLevel2SwitchRequest), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return first.pushCount(SandboxPlatformService::kLevel2ChangedPush) == 1; },
        kPlatformServiceWaitMs));
    EXPECT_EQ(second.permission(), "LV2");
    EXPECT_EQ(first.permission(), "");
    // Switching again to the holder pushes nothing.
    ASSERT_NE(second.ask(SandboxPlatformService::kLevel2SwitchRequest), nullptr);
    EXPECT_EQ(second.pushCount(SandboxPlatformService::kLevel2ChangedPush), 0);
}

TEST_F(SandboxPlatformServiceTest, GrantedMemberHoldsTheRightOnTheFirstConnectionThatAsks)
{
    const QString sid = members->openSession(kPlatformServiceFull);
    PlatformServiceClient first, second;
    ASSERT_TRUE(first.open(broker.platformPort(), sid));
    ASSERT_TRUE(second.open(broker.platformPort(), sid));
    EXPECT_EQ(first.permission(), "LV2");
    EXPECT_EQ(second.permission(), "");
}

TEST_F(SandboxPlatformServiceTest, SwitchFaultAnswersItsCodeAndLeavesTheRight)
{
    const QString sid = members->openSession(kPlatformServiceHongKong);
    PlatformServiceClient client;
    ASSERT_TRUE(client.open(broker.platformPort(), sid));
    for (const qint32 code : {30013, 30014, 30015, 40001}) {
        service->setLevel2SwitchFault(code, QStringLiteral("refused %1").arg(code));
        const PBResponse *refused = client.ask(SandboxPlatformService::kLevel2SwitchRequest);
        ASSERT_NE(refused, nullptr) << code;
        EXPECT_EQ(refused->responsecode(), code);
        EXPECT_EQ(QString::fromStdString(refused->responsemsg()),
                  QStringLiteral("refused %1").arg(code));
        EXPECT_FALSE(refused->has_payload());
    }
    EXPECT_EQ(client.permission(), "");
    service->setLevel2SwitchFault(0);
    EXPECT_EQ(client.ask(SandboxPlatformService::kLevel2SwitchRequest)->responsecode(), 0);
    EXPECT_EQ(client.permission(), "LV2");
}

TEST_F(SandboxPlatformServiceTest, CountsAndSettingsAreTheSessionsMembers)
{
    SandboxMember hongKong = *members->member(kPlatformServiceHongKong);
    hongKong.unreadCounts = {5, 4, 3, 2, 1};
    hongKong.remindSound = QStringLiteral("1");
    ASSERT_TRUE(members->updateMember(hongKong));
    struct Case
    {
        QString qzNo;
        std::array<int, 5> counts;
        std::string sound;
    };
    const Case cases[] = {
        {kPlatformServiceFull, {2, 1, 3, 105, 1}, "0"},
        {kPlatformServiceHongKong, {5, 4, 3, 2, 1}, "1"},
    };
    for (const Case &c : cases) {
        PlatformServiceClient client;
        ASSERT_TRUE(client.open(broker.platformPort(), members->openSession(c.qzNo)));
        const PBResponse *counted = client.ask(SandboxPlatformService::kUnreadCountRequest);
        ASSERT_NE(counted, nullptr);
        MsgRecordUnreadCountResponse counts;
        ASSERT_TRUE(counted->payload().UnpackTo(&counts));
        EXPECT_EQ((std::array<int, 5>{counts.sys(), counts.personal(),
                                      counts.stockdeliverremind(), counts.stockremind(),
                                      counts.riskremind()}),
                  c.counts)
            << c.qzNo.toStdString();
        const PBResponse *set = client.ask(SandboxPlatformService::kRemindSettingRequest);
        ASSERT_NE(set, nullptr);
        StockRemindSettingResponse settings;
        ASSERT_TRUE(set->payload().UnpackTo(&settings));
        EXPECT_EQ(settings.istooltip(), "1");
        EXPECT_EQ(settings.issound(), c.sound);
        EXPECT_EQ(settings.isappremind(), "1");
    }
}

TEST_F(SandboxPlatformServiceTest, UnknownSessionsAreRefused)
{
    PlatformServiceClient client;
    ASSERT_TRUE(client.open(broker.platformPort(), QStringLiteral("guess")));
    for (const int number :
         {SandboxPlatformService::kLevel2QueryRequest, SandboxPlatformService::kLevel2SwitchRequest,
          SandboxPlatformService::kUnreadCountRequest,
          SandboxPlatformService::kRemindSettingRequest}) {
        const PBResponse *refused = client.ask(number);
        ASSERT_NE(refused, nullptr) << number;
        EXPECT_EQ(refused->responsecode(), SandboxBroker::kCodeSessionExpired) << number;
    }
}

// ---- message pages (request 12) -------------------------------------------------------

MsgRecordListResponse platformServicePage(PlatformServiceClient &client, qint32 type,
                                          qint32 offset, qint32 limit = 100)
{
    MsgRecordListRequest asked;
    asked.set_type(type);
    asked.set_offset(offset);
    asked.set_limit(limit);
    const PBResponse *answered =
        client.answer(client.request(SandboxMessageService::kMessageListRequest, &asked));
    MsgRecordListResponse page;
    EXPECT_NE(answered, nullptr);
    if (!answered)
        return page;
    EXPECT_EQ(answered->responsecode(), 0);
    EXPECT_EQ(int(answered->responsemsgtype()), SandboxMessageService::kMessageListResponse);
    EXPECT_TRUE(answered->payload().UnpackTo(&page));
    return page;
}

std::array<int, 5> platformServiceCounts(PlatformServiceClient &client)
{
    MsgRecordUnreadCountResponse counts;
    const PBResponse *counted = client.ask(SandboxPlatformService::kUnreadCountRequest);
    if (counted)
        (void)counted->payload().UnpackTo(&counts);
    return {counts.sys(), counts.personal(), counts.stockdeliverremind(), counts.stockremind(),
            counts.riskremind()};
}


TEST_F(SandboxPlatformServiceTest, EachCategoryPagesItsMessagesNewestFirst)
{
    PlatformServiceClient client;
    ASSERT_TRUE(client.open(broker.platformPort(), members->openSession(kPlatformServiceHongKong)));
    const struct
    {
        qint32 type;
        int total;
        const char *title;
    } cases[] = {{1, 12, "系统公告"}, {2, 6, "我的消息"}, {6, 8, "成交提醒"},
                 {5, 130, "股价预警"}, {7, 5, "风险提示"}};
    for (const auto &c : cases) {
        const MsgRecordListResponse first = platformServicePage(client, c.type, 0);
        ASSERT_EQ(first.data_size(), qMin(c.total, 100)) << c.type;
        EXPECT_EQ(first.data(0).title(), c.title);
        EXPECT_FALSE(first.data(0).content().empty());
        // Newest first: the texts sort the other way.
        EXPECT_GT(first.data(0).publishtime(), first.data(1).publishtime()) << c.type;
        const MsgRecordListResponse rest = platformServicePage(client, c.type, 100);
        EXPECT_EQ(rest.data_size(), qMax(0, c.total - 100)) << c.type;
    }
    EXPECT_EQ(platformServicePage(client, 5, 120, 5).data_size(), 5);
    EXPECT_EQ(platformServicePage(client, 5, 500).data_size(), 0);
    EXPECT_EQ(platformServicePage(client, 5, 0, 1000).data_size(), 100) << "a page holds 100 at most";
    EXPECT_EQ(platformServicePage(client, 3, 0).data_size(), 0) << "no such category";
}

TEST_F(SandboxPlatformServiceTest, PriceAlertsAreAboutEachKindOfSecurityInTurn)
{
    PlatformServiceClient client;
    ASSERT_TRUE(client.open(broker.platformPort(), members->openSession(kPlatformServiceFull)));
    const MsgRecordListResponse page = platformServicePage(client, 5, 0, 4);
    ASSERT_EQ(page.data_size(), 4);
    const std::pair<std::string, std::string> expected[] = {
        {"00700.HK", "10000"}, {"AAPL", "20000"}, {"600519.SH", "30000"}, {"HSI.HK", "10001"}};
    for (int i = 0; i < 4; ++i) {
        const MsgAttribute &attribute = page.data(i).attribute();
        EXPECT_EQ(attribute.stockcode(), expected[i].first) << i;
        EXPECT_EQ(attribute.datatype(), expected[i].second) << i;
        EXPECT_FALSE(attribute.stockname().empty());
        EXPECT_NE(page.data(i).content().find(attribute.stockcode()), std::string::npos);
    }
}

TEST_F(SandboxPlatformServiceTest, ReadingPagesLowersTheUnreadCounts)
{
    PlatformServiceClient client;
    ASSERT_TRUE(client.open(broker.platformPort(), members->openSession(kPlatformServiceFull)));
    EXPECT_EQ(platformServiceCounts(client), (std::array<int, 5>{2, 1, 3, 105, 1}));
    (void)platformServicePage(client, 5, 0);
    EXPECT_EQ(platformServiceCounts(client), (std::array<int, 5>{2, 1, 3, 5, 1}));
    // Reading the first page again reads nothing new.
    (void)platformServicePage(client, 5, 0);
    EXPECT_EQ(platformServiceCounts(client)[3], 5);
    (void)platformServicePage(client, 5, 100);
    (void)platformServicePage(client, 1, 0, 1);
    EXPECT_EQ(platformServiceCounts(client), (std::array<int, 5>{1, 1, 3, 0, 1}));
    (void)platformServicePage(client, 1, 0);
    (void)platformServicePage(client, 2, 0);
    (void)platformServicePage(client, 6, 0);
    (void)platformServicePage(client, 7, 0);
    EXPECT_EQ(platformServiceCounts(client), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(SandboxPlatformServiceTest, AMessagePageOfAnUnknownSessionIsRefused)
{
    PlatformServiceClient client;
    ASSERT_TRUE(client.open(broker.platformPort(), QStringLiteral("no-such-session")));
    MsgRecordListRequest asked;
    asked.set_type(1);
    const PBResponse *refused =
        client.answer(client.request(SandboxMessageService::kMessageListRequest, &asked));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->responsecode(), SandboxBroker::kCodeSessionExpired);
}

} // namespace
