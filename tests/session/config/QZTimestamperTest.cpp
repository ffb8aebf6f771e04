/*
 * Checks a market clock, owned by a QZClientConfig, that takes a time as text in epoch
 * milliseconds and then moves on by one second per tick. The first group feeds it texts directly
 * and moves virtual time by hand. The sandbox group lets it ask a local server, whose offset and
 * faults decide which time the clock ends up with. The last group swaps the quote connection for a
 * fake and answers the trading-day query through the notification center, with the result read
 * back from the config's flags.
 */
#include "tests/session/http/QZNetworkingTestFixture.h"

#include "common/CommonTools.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxAppRoutes.h"
#include "session/config/QZClientConfig.h"
#include "tests/protocol/QZSocketTestFakes.h"
#include "session/config/QZTimestamper.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>

namespace {

// Expects text that carries its own offset. Changing the zone afterwards keeps the instant, so
// "2024-01-02T10:00:00+08:00" gives 1704160800000 on a machine in any zone.
qint64 qzTimestamperTestMs(const char *shanghaiTime)
{
    return QDateTime::fromString(QLatin1String(shanghaiTime), Qt::ISODate)
        .toTimeZone(QTimeZone("Asia/Shanghai"))
        .toMSecsSinceEpoch();
}

// Reads the text as wall-clock time in Shanghai and returns the milliseconds as decimal text, the
// form the clock takes and gives back. "2024-01-02T10:00:00" becomes "1704160800000".
QString qzTimestamperTestShanghai(const char *isoWithoutZone)
{
    QDateTime local = QDateTime::fromString(QLatin1String(isoWithoutZone), Qt::ISODate);
    // setTimeZone keeps the date and time as written and moves the instant. toTimeZone would keep
    // the instant instead, and the result would then depend on the machine's own zone.
    local.setTimeZone(QTimeZone("Asia/Shanghai"));
    return QString::number(local.toMSecsSinceEpoch());
}

TEST(QZTimestamperTest, TicksRollSecondsMinutesHoursAndTheDate)
{
    struct Case
    {
        const char *start;
        qint64 ticks;
        const char *expected;
    };
    // The rows cross one boundary after another: minute and hour, day, month, 29 February of a
    // leap year, and the year. The last row takes 65 ticks, so 09:30:00 passes a full minute and
    // ends at 09:31:05.
    const Case cases[] = {
        {"2024-01-02T10:00:00", 1, "2024-01-02T10:00:01"},
        {"2024-01-02T10:59:59", 1, "2024-01-02T11:00:00"},
        {"2024-01-02T23:59:59", 1, "2024-01-03T00:00:00"},
        {"2024-01-31T23:59:59", 1, "2024-02-01T00:00:00"},
        {"2024-02-28T23:59:59", 1, "2024-02-29T00:00:00"},
        {"2023-12-31T23:59:58", 3, "2024-01-01T00:00:01"},
        {"2024-01-02T09:30:00", 65, "2024-01-02T09:31:05"},
    };
    for (const Case &c : cases) {
        // A new scope and config for each row keep ticks from carrying over. The scope is declared
        // first and so outlives the config and its clock.
        QZVirtualTimeScope time;
        QZClientConfig config;
        QZTimestamper &clock = *config.timestamper();
        // Setting the text comes first because parseTimestamp works on the text stored last; after
        // the parse the clock is ticking.
        clock.setSysTimestamp(qzTimestamperTestShanghai(c.start));
        clock.parseTimestamp();
        EXPECT_TRUE(clock.isTicking());
        // Virtual time advances in milliseconds, and each full 1000 of them is one tick.
        time.advance(c.ticks * 1000);
        EXPECT_EQ(clock.currentSysTimestamp(), qzTimestamperTestShanghai(c.expected)) << c.start;
    }
}

TEST(QZTimestamperTest, StandsStillBeforeTheFirstSyncAndAfterStop)
{
    QZVirtualTimeScope time;
    QZClientConfig config;
    QZTimestamper &clock = *config.timestamper();
    // Null, not merely empty or "0", is what tells a clock that has had no time yet from one that
    // has.
    EXPECT_TRUE(clock.currentSysTimestamp().isNull());
    EXPECT_TRUE(clock.currentUSSysTimestamp().isNull());
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(clock.hkTradeStatus(), 0);
    EXPECT_EQ(clock.usTradeStatus(), 0);

    clock.setSysTimestamp(qzTimestamperTestShanghai("2024-01-02T10:00:00"));
    clock.parseTimestamp();
    time.advance(2000);
    clock.stopTimer();
    EXPECT_FALSE(clock.isTicking());
    time.advance(5000);
    // Two ticks ran before the stop, and the 5000 ms after it add nothing, so 10:00:00 ends at
    // 10:00:02.
    EXPECT_EQ(clock.currentSysTimestamp(), qzTimestamperTestShanghai("2024-01-02T10:00:02"));

    // Text that names no time leaves the fields alone.
    clock.setSysTimestamp(QString());
    clock.parseTimestamp();
    EXPECT_EQ(clock.currentSysTimestamp(), qzTimestamperTestShanghai("2024-01-02T10:00:02"));
    clock.stopTimer();
}

TEST(QZTimestamperTest, NextMinuteAndUSClock)
{
    // Virtual time starts in the same season as the texts fed in below, so both agree on whether
    // daylight saving runs.
    QZVirtualTimeScope time(qzTimestamperTestMs("2024-01-02T10:00:00+08:00"));
    QZClientConfig config;
    QZTimestamper &clock = *config.timestamper();
    clock.setSysTimestamp(qzTimestamperTestShanghai("2024-01-02T23:59:30"));
    clock.parseTimestamp();
    // The minute after 23:59 wraps to 00:00 while the date stays on the 2nd, so this value lies
    // almost a day before the clock's own time.
    EXPECT_EQ(clock.generalRecordTimestamp(), qzTimestamperTestShanghai("2024-01-02T00:00:00"));
    clock.setSysTimestamp(qzTimestamperTestShanghai("2024-01-02T10:15:42"));
    clock.parseTimestamp();
    // Seconds are dropped and the minute goes up by one: 10:15:42 gives 10:16:00.
    EXPECT_EQ(clock.generalRecordTimestamp(), qzTimestamperTestShanghai("2024-01-02T10:16:00"));

    // Eastern standard time is 13 hours behind Shanghai in January ...
    EXPECT_EQ(clock.currentUSSysTimestamp().toLongLong(),
              clock.currentSysTimestamp().toLongLong() - 13LL * 3600 * 1000);
    clock.stopTimer();

    // ... and 12 hours while daylight saving runs.
    QZVirtualTimeScope summer(qzTimestamperTestMs("2024-07-02T10:00:00+08:00"));
    QZClientConfig july;
    july.timestamper()->setSysTimestamp(qzTimestamperTestShanghai("2024-07-02T10:00:00"));
    july.timestamper()->parseTimestamp();
    // The US value is the Shanghai value shifted by the zone difference, not the same instant.
    // Read as Shanghai time it therefore shows the eastern wall clock: 10:00 on 2 July less 12
    // hours is 22:00 on 1 July.
    EXPECT_EQ(july.timestamper()->currentUSSysTimestamp(),
              qzTimestamperTestShanghai("2024-07-01T22:00:00"));
    july.timestamper()->stopTimer();
}

using QZTimestamperSandboxTest = QZNetworkingSandboxTest;

TEST_F(QZTimestamperSandboxTest, SyncsWithTheServerAndAgainOnThe70thTick)
{
    QZVirtualTimeScope time;
    // With the server an hour ahead, a clock that had taken the machine's time would show up in
    // the comparisons below.
    server.appRoutes().setServerTimeOffset(3600 * 1000);
    const QString path = QLatin1String(SandboxAppRoutes::kSystemTimePath);
    QZClientConfig config;
    QZTimestamper &clock = *config.timestamper();

    clock.reqForSystemTime();
    // The answer comes through the event loop, so ticking is the sign that it has arrived and been
    // parsed.
    ASSERT_TRUE(waitFor([&] { return clock.isTicking(); }));
    EXPECT_EQ(server.requestCount(path), 1);
    EXPECT_TRUE(server.lastRequest(path).signatureValid);
    // Whole seconds of the server's clock, an hour ahead of the machine's.
    const qint64 serverNow = (time.now() + 3600 * 1000) / 1000 * 1000;
    EXPECT_EQ(clock.currentSysTimestamp(), QString::number(serverNow));

    time.advance(69 * 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestCount(path) >= 1; }, 20000));
    EXPECT_EQ(server.requestCount(path), 1);
    // The counter holds the ticks since the last request; at 69 the next one is still a tick away.
    EXPECT_EQ(clock.counter(), 69);
    EXPECT_EQ(clock.currentSysTimestamp(), QString::number(serverNow + 69 * 1000));

    // The offset changes before the second request, so its answer moves the clock an hour further
    // than ticking alone could.
    server.appRoutes().setServerTimeOffset(7200 * 1000);
    time.advance(1000);
    ASSERT_TRUE(waitFor([&] { return server.requestCount(path) == 2; }));
    // The counter starts again on the tick that sends the request, without waiting for the answer.
    EXPECT_EQ(clock.counter(), 0);
    // A counted request says nothing about its answer having been handled, hence the second wait.
    // Dividing and multiplying by 1000 drops the milliseconds, so 5678 becomes 5000.
    ASSERT_TRUE(waitFor([&] {
        return clock.currentSysTimestamp() ==
               QString::number((time.now() + 7200 * 1000) / 1000 * 1000);
    }));
    clock.stopTimer();
}

TEST_F(QZTimestamperSandboxTest, FallsBackToTheMachineClockWhenTheServerFails)
{
    struct Case
    {
        const char *name;
        SandboxHttpFault fault;
    };
    // Three ways to get no usable time: a failed HTTP status, a well-formed answer with an error
    // code, and a body that is not JSON.
    const Case cases[] = {
        {"server error", SandboxHttpFault::httpError(502)},
        {"error status without a time", SandboxHttpFault::answerCode(QStringLiteral("10001"))},
        {"garbled answer", SandboxHttpFault::notJson()},
    };
    const QString path = QLatin1String(SandboxAppRoutes::kSystemTimePath);
    for (const Case &c : cases) {
        QZVirtualTimeScope time;
        // The request counts below are per row, so the records of the row before have to go.
        server.clearRecords();
        server.appRoutes().setServerTimeOffset(3600 * 1000);
        server.setFault(path, c.fault);
        QZClientConfig config;
        QZTimestamper &clock = *config.timestamper();

        clock.reqForSystemTime();
        ASSERT_TRUE(waitFor([&] { return clock.isTicking(); })) << c.name;
        // sysTimestamp keeps the milliseconds of the time taken, while currentSysTimestamp shows
        // whole seconds.
        EXPECT_EQ(clock.sysTimestamp(), QString::number(time.now())) << c.name;
        EXPECT_EQ(clock.currentSysTimestamp(), QString::number(time.now() / 1000 * 1000)) << c.name;

        // Still ticking, and asking again on the 70th tick.
        time.advance(69 * 1000);
        EXPECT_EQ(clock.currentSysTimestamp(), QString::number(time.now() / 1000 * 1000)) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestCount(path) >= 1; }, 20000))
            << c.name;
        EXPECT_EQ(server.requestCount(path), 1) << c.name;
        // The fault goes before the 70th tick, so the retry succeeds and the clock jumps from the
        // machine's time to the server's, an hour ahead.
        server.clearFault(path);
        time.advance(1000);
        ASSERT_TRUE(waitFor([&] { return server.requestCount(path) == 2; })) << c.name;
        ASSERT_TRUE(waitFor([&] {
            return clock.currentSysTimestamp() ==
                   QString::number((time.now() + 3600 * 1000) / 1000 * 1000);
        })) << c.name;
        clock.stopTimer();
    }
}

// A server that stops answering once the clock knows its time: the market
// clock goes on from the server's offset instead of the machine's clock.
TEST_F(QZTimestamperSandboxTest, KeepsTheServersOffsetWhenTheServerGoesAway)
{
    QZVirtualTimeScope time;
    // The odd 1234 ms show that the offset is kept to the millisecond; one rounded to seconds
    // would fail the sysTimestamp comparison below.
    const qint64 offset = 5 * 3600 * 1000 + 1234;
    server.appRoutes().setServerTimeOffset(offset);
    const QString path = QLatin1String(SandboxAppRoutes::kSystemTimePath);
    QZClientConfig config;
    QZTimestamper &clock = *config.timestamper();
    clock.reqForSystemTime();
    ASSERT_TRUE(waitFor([&] { return clock.isTicking(); }));
    const QString synced = clock.sysTimestamp();

    server.setFault(path, SandboxHttpFault::httpError(503));
    time.advance(70 * 1000);
    ASSERT_TRUE(waitFor([&] { return server.requestCount(path) == 2; }));
    // The failed request leaves no other trace, so a changed text is the sign that the clock has
    // dealt with it.
    ASSERT_TRUE(waitFor([&] { return clock.sysTimestamp() != synced; }));
    EXPECT_EQ(clock.sysTimestamp(), QString::number(time.now() + offset));
    EXPECT_EQ(clock.currentSysTimestamp(), QString::number((time.now() + offset) / 1000 * 1000));
    time.advance(5000);
    EXPECT_EQ(clock.currentSysTimestamp(), QString::number((time.now() + offset) / 1000 * 1000));
    clock.stopTimer();
}

// The trading-day query, answered by a posted envelope.
class QZTimestamperTradingDayTest : public ::testing::Test
{
protected:
    struct Sent
    {
        int type;
        // True when the request's payload has no type URL, which means that no message was packed
        // into it.
        bool withoutPayload;
        QString requestID;
    };

    void SetUp() override
    {
        sockets = qzConnectedFakeManager();
        clock()->setSocketManager(sockets.get());
    }
    // Members are destroyed in reverse order, so the socket manager goes before the config that
    // owns the clock. Detaching it here keeps the clock from being left with a dangling pointer.
    void TearDown() override { clock()->setSocketManager(nullptr); }

    // The clock's requests on the quote connection since the last clearSent().
    QList<Sent> sent() const
    {
        QList<Sent> out;
        const auto requests = qzFakeSocket(*sockets, QZSocketManager::SocketKind::Quote).requests();
        for (qsizetype i = skipped; i < requests.size(); ++i) {
            const QString id = QString::fromStdString(requests.at(i)->requestid());
            // Other objects may send on the same connection; the request ID tells which of the
            // requests belong to this clock.
            if (CommonTools::judgeRequestID(id, config.timestamper()))
                out.append({int(requests.at(i)->requestmsgtype()),
                            requests.at(i)->payload().type_url().empty(), id});
        }
        return out;
    }
    // Moves the starting mark and leaves the fake's own list alone. Afterwards sent() counts from
    // zero again.
    void clearSent()
    {
        skipped = qzFakeSocket(*sockets, QZSocketManager::SocketKind::Quote).requests().size();
    }

    QZTimestamper *clock() { return config.timestamper(); }

    // Packs the three texts into a response envelope and posts it under the name ending in 10013,
    // the type number of the query. The callers read the flags right after this returns, so they
    // rely on the notification being delivered synchronously.
    static void postAnswer(const QString &requestID, qint32 code, const char *hk, const char *us,
                           const char *ashare)
    {
        HqPublicQueryTradeDateResponse answer;
        answer.mutable_data()->set_istradedatehk(hk);
        answer.mutable_data()->set_istradedateus(us);
        answer.mutable_data()->set_istradedateashare(ashare);
        auto response = std::make_shared<PBResponse>();
        response->set_requestid(requestID.toStdString());
        response->set_responsecode(code);
        response->set_requestmsgtype(HqPublicQueryTradeDateRequestMsgType);
        response->mutable_payload()->PackFrom(answer);
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QStringLiteral("KSocketHqPbNotifyNamPrefix_10013"),
            QZSocketPayloads::fromResponse(response));
    }

    QZClientConfig config;
    std::unique_ptr<QZSocketManager> sockets;
    qsizetype skipped = 0;
};

TEST_F(QZTimestamperTradingDayTest, LocalPushOneSendsTheQueryOnTheQuoteConnection)
{
    // No query is called here: the clock reacts to the notification by itself.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QStringLiteral("KSocketHqPbPushNotifyNamPrefix_1"));
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent().at(0).type, 10013);
    EXPECT_TRUE(sent().at(0).withoutPayload);
}

TEST_F(QZTimestamperTradingDayTest, AnswerTextsSetTheThreeFlags)
{
    struct Case
    {
        const char *hk;
        const char *us;
        const char *ashare;
        bool expectHK, expectUS, expectHS;
    };
    // Upper and lower case and leading blanks are accepted: "  t", "Y" and "9" count as true,
    // while "n", "F", "0" and empty text count as false. The config is shared by the rows, so the
    // second row also has to turn the HK flag off again.
    const Case cases[] = {
        {"1", "0", "", true, false, false},
        {"false", "true", "Y", false, true, true},
        {"  t", "yes", "9", true, true, true},
        {"n", "F", "0", false, false, false},
    };
    for (const Case &c : cases) {
        clearSent();
        clock()->queryTradingDay();
        ASSERT_EQ(sent().size(), 1);
        postAnswer(sent().at(0).requestID, 0, c.hk, c.us, c.ashare);
        EXPECT_EQ(config.isHKTradingDay(), c.expectHK) << c.hk;
        EXPECT_EQ(config.isUSTradingDay(), c.expectUS) << c.us;
        EXPECT_EQ(config.isHSTradingDay(), c.expectHS) << c.ashare;
    }
}

TEST_F(QZTimestamperTradingDayTest, AnswersForOthersOrWithACodeAreIgnored)
{
    clock()->queryTradingDay();
    ASSERT_EQ(sent().size(), 1);
    const QString mine = sent().at(0).requestID;
    int someoneElse = 0;
    // An ID made for another object's address: the answer is well formed and successful, but not
    // for this clock.
    postAnswer(CommonTools::generalRequestID(&someoneElse), 0, "1", "1", "1");
    postAnswer(mine, 10014, "1", "1", "1");
    EXPECT_FALSE(config.isHKTradingDay());
    EXPECT_FALSE(config.isUSTradingDay());
    EXPECT_FALSE(config.isHSTradingDay());
    // A refused query is over; the next one takes its answer.
    clock()->queryTradingDay();
    // Nothing was cleared in between, so the refused query is still at index 0 and the new one at
    // index 1.
    ASSERT_EQ(sent().size(), 2);
    postAnswer(sent().at(1).requestID, 0, "1", "1", "1");
    EXPECT_TRUE(config.isHKTradingDay());
}

} // namespace
