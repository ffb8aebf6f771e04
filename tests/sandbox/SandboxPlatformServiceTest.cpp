// The platform server's Level-2 right, unread counts and alert settings, on
// the sandbox side alone, over bare TCP clients.

#include "sandbox/SandboxPlatformService.h"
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

constexpr int kPlatformServiceWaitMs = 5000;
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
        {kPlatformServiceFull, {1, 1, 0, 1, 0}, "0"},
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

} // namespace
