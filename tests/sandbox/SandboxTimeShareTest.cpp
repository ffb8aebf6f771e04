// The quote server's minutes of one security's day (request 67).

#include "sandbox/SandboxTimeShare.h"
#include "platform/QZVirtualTime.h"
#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using Day = SandboxTimeShare::Day;

// 2024-01-02 is a Tuesday, the 6th a Saturday.
qint64 at(const char *zone, int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute), QTimeZone(zone)).toMSecsSinceEpoch();
}

qint64 hk(int day, int hour, int minute) { return at("Asia/Hong_Kong", day, hour, minute); }

// Hong Kong's half day of 2024.
qint64 christmasEve(int hour, int minute)
{
    return QDateTime(QDate(2024, 12, 24), QTime(hour, minute), QTimeZone("Asia/Hong_Kong"))
        .toMSecsSinceEpoch();
}

TEST(SandboxTimeShare, SlotsOfEachKindOfDay)
{
    EXPECT_EQ(SandboxTimeShare::slotCount(Day::HongKong), 331);
    EXPECT_EQ(SandboxTimeShare::slotCount(Day::AShare), 241);
    EXPECT_EQ(SandboxTimeShare::slotCount(Day::US), 390);
    EXPECT_EQ(SandboxTimeShare::slotCount(Day::IndexFuture), 840);
    EXPECT_EQ(SandboxTimeShare::slotCount(Day::GreyMarket), 135);

    struct Case
    {
        Day day;
        int slot;
        int minute; // from the trading day's midnight
    };
    const Case cases[] = {
        {Day::HongKong, 0, 9 * 60 + 30},
        {Day::HongKong, 150, 12 * 60},
        {Day::HongKong, 151, 13 * 60 + 1},
        {Day::HongKong, 330, 16 * 60},
        {Day::AShare, 120, 11 * 60 + 30},
        {Day::AShare, 121, 13 * 60 + 1},
        {Day::AShare, 240, 15 * 60},
        {Day::US, 0, 9 * 60 + 31},
        {Day::US, 389, 16 * 60},
        {Day::IndexFuture, 0, -(6 * 60 + 44)},
        {Day::IndexFuture, 464, 60},
        {Day::IndexFuture, 465, 9 * 60 + 16},
        {Day::IndexFuture, 630, 13 * 60 + 1},
        {Day::IndexFuture, 839, 16 * 60 + 30},
        {Day::GreyMarket, 0, 16 * 60 + 16},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SandboxTimeShare::slotMinute(c.day, c.slot, "1"), c.minute)
            << int(c.day) << " " << c.slot;
    EXPECT_EQ(SandboxTimeShare::slotMinute(Day::GreyMarket, 0, "2"), 14 * 60 + 16);
}

TEST(SandboxTimeShare, TheDaySoFarByTheMarketClock)
{
    struct Case
    {
        const char *name;
        Day day;
        qint64 now;
        QString grey;
        int slots;
    };
    const Case cases[] = {
        {"HK before the open", Day::HongKong, hk(2, 9, 0), "1", 0},
        // The open's own minute and the minute under way, named by its end.
        {"HK opening minute", Day::HongKong, hk(2, 9, 30), "1", 2},
        {"HK 10:00", Day::HongKong, hk(2, 10, 0), "1", 32},
        {"HK lunch", Day::HongKong, hk(2, 12, 30), "1", 151},
        {"HK 13:00", Day::HongKong, hk(2, 13, 0), "1", 152},
        {"HK 13:01", Day::HongKong, hk(2, 13, 1), "1", 153},
        {"HK after the close", Day::HongKong, hk(2, 17, 0), "1", 331},
        {"HK Saturday: Friday in full", Day::HongKong, hk(6, 10, 0), "1", 331},
        {"A-shares lunch", Day::AShare, at("Asia/Shanghai", 2, 12, 0), "1", 121},
        {"A-shares close", Day::AShare, at("Asia/Shanghai", 2, 15, 0), "1", 241},
        {"US noon", Day::US, at("America/New_York", 2, 12, 0), "1", 151},
        {"US close", Day::US, at("America/New_York", 2, 16, 0), "1", 390},
        {"US after midnight: the last session in full", Day::US, at("America/New_York", 3, 0, 10),
         "1", 390},
        {"US Monday 03:59: Friday in full", Day::US, at("America/New_York", 8, 3, 59), "1", 390},
        {"US pre-market 04:00: the new day", Day::US, at("America/New_York", 3, 4, 0), "1", 0},
        {"future 17:15", Day::IndexFuture, hk(2, 17, 15), "1", 1},
        {"future 23:59", Day::IndexFuture, hk(2, 23, 59), "1", 405},
        {"future 05:00", Day::IndexFuture, hk(3, 5, 0), "1", 465},
        {"future Tuesday 00:30, in its evening", Day::IndexFuture, hk(9, 0, 30), "1", 436},
        // Monday's evening was Friday's: it is over by Monday's midnight.
        {"future Monday 00:30, its evening over", Day::IndexFuture, hk(8, 0, 30), "1", 465},
        {"future 10:15", Day::IndexFuture, hk(3, 10, 15), "1", 526},
        {"future 12:30", Day::IndexFuture, hk(3, 12, 30), "1", 630},
        {"future 16:45", Day::IndexFuture, hk(3, 16, 45), "1", 840},
        // Christmas Eve closes at noon: the future's evening and morning, no
        // afternoon (it was drawn to 16:30 beside its tape's last tick at noon).
        {"future Christmas Eve 10:15", Day::IndexFuture, christmasEve(10, 15), "1", 526},
        {"future Christmas Eve 13:30", Day::IndexFuture, christmasEve(13, 30), "1", 630},
        {"future Christmas Eve 16:45", Day::IndexFuture, christmasEve(16, 45), "1", 630},
        {"HK Christmas Eve 16:45", Day::HongKong, christmasEve(16, 45), "1", 151},
        {"grey market 17:00", Day::GreyMarket, hk(2, 17, 0), "1", 46},
        {"early grey market 15:00", Day::GreyMarket, hk(2, 15, 0), "2", 46},
        {"grey market before", Day::GreyMarket, hk(2, 15, 0), "1", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SandboxTimeShare::slotsSoFar(c.day, c.now, c.grey), c.slots) << c.name;
        // Begun without counting: the first slot is under way.
        if (c.grey == QLatin1String("1")) {
            EXPECT_EQ(SandboxTimeShare::begun(c.day, c.now), c.slots > 0) << c.name;
        }
    }
}

TEST(SandboxTimeShare, MinutesAgreeWithTheQuote)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 60; ++i)
        market.step();
    struct Case
    {
        const char *code;
        qint64 now;
        int slots;
        const char *first;
        const char *last;
    };
    const Case cases[] = {
        {"00700.HK", hk(2, 17, 0), 331, "0930", "1600"},
        {"600519.SH", at("Asia/Shanghai", 2, 16, 0), 241, "0930", "1500"},
        {"AAPL", at("America/New_York", 2, 17, 0), 390, "0931", "1600"},
        {"HSI.HK", hk(2, 11, 0), 92, "0930", "1101"},
        // Once the grey market's code: its page drew the grey market's
        // evening against a close of 12.000.
        {"02888.HK", hk(2, 17, 0), 331, "0930", "1600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const auto answer = SandboxTimeShare::minutes(market, c.code, c.now, false);
        ASSERT_TRUE(answer);
        const SandboxQuote quote = *market.quote(c.code);
        const SandboxSecurity &security = *market.security(c.code);
        ASSERT_EQ(answer->data_size(), c.slots);
        EXPECT_EQ(answer->precloseprice(),
                  SandboxMarket::priceText(quote.preClose, security.decimals).toStdString());
        EXPECT_EQ(answer->data(0).klinedatetime(), c.first);
        EXPECT_EQ(answer->data(c.slots - 1).klinedatetime(), c.last);
        EXPECT_EQ(answer->data(c.slots - 1).price(),
                  SandboxMarket::priceText(quote.last, security.decimals).toStdString());
        EXPECT_EQ(answer->scale_size(), 0);
        qint64 volume = 0;
        const double high = std::stod(SandboxMarket::priceText(quote.high, 3).toStdString());
        const double low = std::stod(SandboxMarket::priceText(quote.low, 3).toStdString());
        for (const HqMinuteLineDataVO &row : answer->data()) {
            volume += std::stoll(row.volume());
            EXPECT_GE(std::stoll(row.volume()), 0);
            EXPECT_EQ(std::stoll(row.volume()) % security.lotSize, 0) << row.klinedatetime();
            EXPECT_LE(std::stod(row.price()), high + 1e-9);
            EXPECT_GE(std::stod(row.price()), low - 1e-9);
        }
        EXPECT_EQ(volume, quote.volume);
        // A walk, not noise: a minute moves little against the day's range.
        double moves = 0;
        for (int i = 1; i < answer->data_size(); ++i)
            moves += std::abs(std::stod(answer->data(i).price()) - std::stod(answer->data(i - 1).price()));
        if (high > low) {
            EXPECT_LT(moves / (answer->data_size() - 1), (high - low) / 10) << moves;
        }
        // Volume is spread over the day, not left to the last minute.
        EXPECT_LT(std::stoll(answer->data(c.slots - 1).volume()), quote.volume / 20);
        // Timestamps follow the slots, a minute apart in the morning.
        EXPECT_EQ(std::stoll(answer->data(1).timestamp()) - std::stoll(answer->data(0).timestamp()),
                  60000);
    }
    EXPECT_FALSE(SandboxTimeShare::minutes(market, "NOPE.HK", hk(2, 17, 0), false));
}

// A day's drawn minutes reach its high and its low within a walk: a side the
// walk barely went to was stretched to its extreme on its own, and at 10:30
// the index future's minutes fell 85 points to the low at 10:14 and were
// back the next minute. Over a day's moments, the index future and generated stocks: no
// minute leaves its neighbours by five price steps or more and over half the
// day's range, and the minutes still reach the high and the low.
TEST(SandboxTimeShare, DrawnMinutesReachTheDaysExtremesWithoutAOneMinuteSwing)
{
    const QTimeZone hongKong("Asia/Hong_Kong");
    const auto price = [](const HqMinuteLineDataVO &row) {
        return std::llround(std::stod(row.price()) * 1000.0);
    };
    int drawn = 0;
    for (const QTime time : {QTime(10, 10), QTime(10, 50), QTime(11, 10), QTime(11, 50),
                             QTime(14, 10), QTime(15, 30)}) {
        SCOPED_TRACE(time.toString().toStdString());
        const qint64 now = QDateTime(QDate(2026, 12, 31), time, hongKong).toMSecsSinceEpoch();
        SandboxMarket market;
        market.setClock([now] { return now; });
        SandboxDayTape::seedMarket(market, now);
        QStringList codes{QString::fromLatin1(SandboxMarketStatus::kIndexFutureCode)};
        for (qsizetype i = market.builtInCount();
             i < market.securities().size() && codes.size() < 25; ++i)
            if (market.securities().at(i).dataType == QLatin1String("10000"))
                codes << market.securities().at(i).securityCode;
        for (const QString &code : std::as_const(codes)) {
            SCOPED_TRACE(code.toStdString());
            const auto answer = SandboxTimeShare::minutes(market, code, now, false);
            ASSERT_TRUE(answer);
            const SandboxQuote q = *market.quote(code);
            if (q.high - q.low < 10 * SandboxMarket::priceStep(1, q.last))
                continue;
            const qint64 step = SandboxMarket::priceStep(1, q.last);
            qint64 highest = price(answer->data(0));
            qint64 lowest = highest;
            for (int i = 1; i < answer->data_size(); ++i) {
                const qint64 at = price(answer->data(i));
                highest = std::max(highest, at);
                lowest = std::min(lowest, at);
                if (i + 1 == answer->data_size())
                    break;
                const qint64 before = at - price(answer->data(i - 1));
                const qint64 after = price(answer->data(i + 1)) - at;
                const qint64 swing =
                    before * after < 0 ? std::min(std::abs(before), std::abs(after)) : 0;
                EXPECT_FALSE(swing >= 5 * step && 2 * swing > q.high - q.low)
                    << answer->data(i).klinedatetime() << ": " << swing << " of " << q.high - q.low;
            }
            EXPECT_EQ(highest, q.high);
            EXPECT_EQ(lowest, q.low);
            ++drawn;
        }
    }
    EXPECT_GE(drawn, 50);
}

// An answer ends on the minute under way, named by the minute that ends it
// as the charts name the pushes that follow: the index future's and the grey
// market's minutes were named by their start, and a drawn day's newest
// minute was the one just ended, holding the last price, so a page showed a
// minute of the pushes after it that was gone when the page was opened again.
TEST(SandboxTimeShare, TheNewestMinuteIsTheOneUnderWayNamedByItsEnd)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    market.step();
    struct Case
    {
        const char *name;
        const char *code;
        qint64 now;
        QString grey;
        const char *last;
    };
    const qint64 half = 30 * 1000;
    const Case cases[] = {
        {"HK after the open", "00700.HK", hk(2, 9, 30) + 10 * 1000, "1", "0931"},
        {"HK morning", "00700.HK", hk(2, 10, 15) + half, "1", "1016"},
        {"HK afternoon's first minute", "00700.HK", hk(2, 13, 0) + half, "1", "1301"},
        {"A-shares morning", "600519.SH", at("Asia/Shanghai", 2, 10, 15) + half, "1", "1016"},
        {"US morning", "AAPL", at("America/New_York", 2, 10, 15) + half, "1", "1016"},
        {"future evening", SandboxMarketStatus::kIndexFutureCode, hk(2, 20, 0) + half, "1", "2001"},
        {"future morning", SandboxMarketStatus::kIndexFutureCode, hk(3, 9, 15) + 10 * 1000, "1",
         "0916"},
        {"future afternoon", SandboxMarketStatus::kIndexFutureCode, hk(3, 13, 0) + half, "1",
         "1301"},
        {"grey market", SandboxTimeShare::kGreyMarketCode, hk(2, 17, 0) + half, "1", "1701"},
        {"early grey market", SandboxTimeShare::kGreyMarketCode, hk(2, 15, 0) + half, "2", "1501"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = SandboxTimeShare::minutes(market, c.code, c.now, false, c.grey);
        ASSERT_TRUE(answer);
        ASSERT_GT(answer->data_size(), 0);
        EXPECT_EQ(answer->data(answer->data_size() - 1).klinedatetime(), c.last);
    }
}

TEST(SandboxTimeShare, IndexFutureFromTheEveningBeforeWithScaleMarks)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    market.step();
    const auto answer =
        SandboxTimeShare::minutes(market, SandboxMarketStatus::kIndexFutureCode, hk(3, 17, 0), true);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->data_size(), 840);
    // Named by their end, as the charts name a push's minute.
    EXPECT_EQ(answer->data(0).klinedatetime(), "1716");
    EXPECT_EQ(answer->data(839).klinedatetime(), "1630");
    // The first minute is on the evening before.
    EXPECT_EQ(std::stoll(answer->data(0).timestamp()), hk(2, 17, 16));
    ASSERT_GE(answer->scale_size(), 4);
    EXPECT_EQ(answer->scale(0).date(), "20240102");
    EXPECT_EQ(answer->scale(0).time(), "1715");
    EXPECT_EQ(answer->scale(3).date(), "20240103");
    EXPECT_EQ(answer->scale(3).time(), "0000");
    // The day ends on the market's future, in whole points near its index.
    const SandboxQuote hsi = *market.quote("HSI.HK");
    const SandboxQuote future = *market.quote(SandboxMarketStatus::kIndexFutureCode);
    EXPECT_EQ(answer->data(839).price(), SandboxMarket::priceText(future.last, 0).toStdString());
    // Its tape is the stocks': from 16:01 its minutes stand at its last
    // price, untraded (they once wandered, with volume, beside no ticks).
    EXPECT_EQ(answer->data(809).klinedatetime(), "1600");
    for (int i = 810; i < 840; ++i) {
        EXPECT_EQ(answer->data(i).price(), answer->data(839).price()) << i;
        EXPECT_EQ(answer->data(i).volume(), "0") << i;
    }
    EXPECT_EQ(future.last % 1000, 0);
    EXPECT_LE(std::abs(SandboxMarketStatus::premiumOrDiscount(hsi, future)), 61);

    const auto plain =
        SandboxTimeShare::minutes(market, SandboxMarketStatus::kIndexFutureCode, hk(3, 17, 0), false);
    EXPECT_EQ(plain->scale_size(), 0);

    // Monday 8 January's evening is held on Friday the 5th, its trading day
    // before, to 01:00 on the Saturday: it once stood on the Sunday.
    const auto monday = SandboxTimeShare::minutes(market, SandboxMarketStatus::kIndexFutureCode,
                                                  hk(8, 17, 0), true);
    ASSERT_TRUE(monday);
    ASSERT_EQ(monday->data_size(), 840);
    EXPECT_EQ(std::stoll(monday->data(0).timestamp()), hk(5, 17, 16));
    EXPECT_EQ(std::stoll(monday->data(464).timestamp()), hk(6, 1, 0));
    EXPECT_EQ(std::stoll(monday->data(465).timestamp()), hk(8, 9, 16));
    ASSERT_GE(monday->scale_size(), 5);
    EXPECT_EQ(monday->scale(0).date(), "20240105");
    EXPECT_EQ(monday->scale(3).date(), "20240106");
    EXPECT_EQ(monday->scale(4).date(), "20240108");
}

// Christmas Eve 2024 closed at noon and held no evening session: the index
// future's day on Friday the 27th opens at 09:15. Its evening slots stand
// at the close before, untraded, and the day's volume is its day session's;
// they once traded an evening drawn on Boxing Day.
TEST(SandboxTimeShare, TheIndexFuturesDayAfterAHalfDayHasNoEvening)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 60; ++i)
        market.step();
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    const qint64 now = QDateTime(QDate(2024, 12, 27), QTime(10, 15), QTimeZone("Asia/Hong_Kong"))
                           .toMSecsSinceEpoch();
    const auto answer = SandboxTimeShare::minutes(market, code, now, false);
    ASSERT_TRUE(answer);
    const SandboxQuote quote = *market.quote(code);
    ASSERT_GT(answer->data_size(), SandboxTimeShare::kFutureEveningSlots + 1);
    qint64 evening = 0;
    qint64 total = 0;
    int offPreClose = 0;
    for (int i = 0; i < answer->data_size(); ++i) {
        const qint64 volume = std::stoll(answer->data(i).volume());
        total += volume;
        if (i < SandboxTimeShare::kFutureEveningSlots) {
            evening += volume;
            offPreClose += answer->data(i).price() !=
                           SandboxMarket::priceText(quote.preClose, 0).toStdString();
        }
    }
    EXPECT_EQ(evening, 0);
    EXPECT_EQ(offPreClose, 0);
    EXPECT_EQ(total, quote.volume);
    EXPECT_EQ(answer->data(SandboxTimeShare::kFutureEveningSlots).price(),
              SandboxMarket::priceText(quote.open, 0).toStdString());
    // The seeded day's opening trade carries its 09:15 to 09:30 alone.
    EXPECT_EQ(SandboxTimeShare::futureMinutesBeforeOpen(QDate(2024, 12, 27)), 15);
    EXPECT_EQ(SandboxTimeShare::futureMinutesBeforeOpen(QDate(2024, 12, 23)), 480);
    EXPECT_EQ(SandboxTimeShare::futureMinutesBeforeOpen(), 480);
}

TEST(SandboxTimeShare, GreyMarketSessions)
{
    SandboxMarket market;
    EXPECT_EQ(market.security(QLatin1String(SandboxTimeShare::kGreyMarketCode)), nullptr)
        << "the grey market's day would be a listed security's";
    const auto usual = SandboxTimeShare::minutes(market, SandboxTimeShare::kGreyMarketCode,
                                                 hk(2, 19, 0), false, "1");
    ASSERT_TRUE(usual);
    EXPECT_EQ(usual->data_size(), 135);
    EXPECT_EQ(usual->tradedatestatus(), "1");
    EXPECT_EQ(usual->data(0).klinedatetime(), "1616");
    EXPECT_EQ(usual->precloseprice(), "12.000");
    const auto early = SandboxTimeShare::minutes(market, SandboxTimeShare::kGreyMarketCode,
                                                 hk(2, 16, 0), false, "2");
    ASSERT_TRUE(early);
    EXPECT_EQ(early->data_size(), 106);
    EXPECT_EQ(early->tradedatestatus(), "2");
    EXPECT_EQ(early->data(0).klinedatetime(), "1416");
}

// Over the wire: an initialised quote connection asks for a day's minutes.
class SandboxTimeShareTcpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        QString error;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error))
            << error.toStdString();
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), broker.quotePort());
        ASSERT_TRUE(socket.waitForConnected(3000));
        QObject::connect(&socket, &QTcpSocket::readyRead,
                         [this] { frames.append(assembler.feed(socket.readAll())); });
        SocketInitRequest init;
        init.set_sellclient("8");
        init.set_sellchannel("600004");
        init.set_apptype(1);
        init.set_requirecompress("YES");
        ASSERT_NE(answer(request(5, &init)), nullptr);
    }

    QString request(qint32 number, const google::protobuf::Message *payload)
    {
        const QString id = QStringLiteral("0x7e57_%1").arg(++serial);
        socket.write(QZFrameCodec::encodeRequestFrame(number, payload, id, QStringLiteral("sid-1")).value());
        socket.flush();
        return id;
    }

    const PBResponse *answer(const QString &id)
    {
        const PBResponse *found = nullptr;
        // Callers check the answer; none found is nullptr.
        (void)QTest::qWaitFor(
            [&] {
                for (const QZDecodedFrame &f : frames)
                    if (f.response() && QString::fromStdString(f.response()->requestid()) == id)
                        found = f.response();
                return found != nullptr;
            },
            3000);
        return found;
    }

    QZVirtualTimeScope time;
    SandboxBroker broker;
    QTcpSocket socket;
    QZFrameAssembler assembler;
    QList<QZDecodedFrame> frames;
    int serial = 0;
};

TEST_F(SandboxTimeShareTcpTest, AnswersTheMinutesOfTheSecurityAsked)
{
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(hk(2, 12, 30));
    HqRealTimeQueryMinuteTimeRequest query;
    query.set_datatype("10000");
    query.set_securitycode("00700.HK");
    query.set_isneedscale("1");
    const PBResponse *response = answer(request(SandboxTimeShare::kMinuteRequest, &query));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->responsecode(), 0);
    EXPECT_EQ(int(response->responsemsgtype()), SandboxTimeShare::kMinuteResponse);
    HqMinuteLineDataResponse minutes;
    ASSERT_TRUE(response->payload().UnpackTo(&minutes));
    EXPECT_EQ(minutes.data_size(), 151); // the morning, at lunch
    EXPECT_GT(minutes.scale_size(), 0);

    query.set_securitycode("NOPE.HK");
    const PBResponse *unknown = answer(request(SandboxTimeShare::kMinuteRequest, &query));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->responsecode(), SandboxBroker::kCodeBadParameters);

    // The grey-market session follows the status the broker is given.
    SandboxTimeShare::install(&broker)->setGreyMarketTradeDateStatus("2");
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(hk(2, 17, 0));
    query.set_securitycode(SandboxTimeShare::kGreyMarketCode);
    const PBResponse *grey = answer(request(SandboxTimeShare::kMinuteRequest, &query));
    ASSERT_NE(grey, nullptr);
    HqMinuteLineDataResponse greyMinutes;
    ASSERT_TRUE(grey->payload().UnpackTo(&greyMinutes));
    EXPECT_EQ(greyMinutes.data_size(), 135);
    EXPECT_EQ(greyMinutes.tradedatestatus(), "2");
}

} // namespace

// Minutes asked again eight minutes on, the market not having moved: the
// minutes begun since wander as the kept ones did, to no extreme the kept
// minutes already reached. They swung to the day's high and low and back
// (the index future 76 points in a minute), and a generated stock's chart
// after a restart dipped to its low between two minutes at its high.
TEST(SandboxTimeShare, MinutesDrawnAfterKeptOnesDoNotSwingToTheExtremesTheseReached)
{
    const QTimeZone hongKong("Asia/Hong_Kong");
    qint64 now = QDateTime(QDate(2026, 12, 31), QTime(10, 0), hongKong).toMSecsSinceEpoch();
    SandboxMarket market;
    market.setClock([&now] { return now; });
    for (int i = 0; i < 1800; ++i) {
        now += 1000;
        market.step();
    }
    QStringList codes{QStringLiteral("HSIF.HK")};
    for (qsizetype i = market.builtInCount(); i < market.securities().size() && codes.size() < 8;
         ++i)
        if (market.securities().at(i).dataType == QLatin1String("10000"))
            codes << market.securities().at(i).securityCode;
    int checked = 0;
    for (const QString &code : std::as_const(codes)) {
        SCOPED_TRACE(code.toStdString());
        const auto first = SandboxTimeShare::minutes(market, code, now, false);
        const auto again = SandboxTimeShare::minutes(market, code, now + 8 * 60000, false);
        ASSERT_TRUE(first && again);
        ASSERT_EQ(again->data_size(), first->data_size() + 8);
        const SandboxQuote q = *market.quote(code);
        const auto price = [](const HqMinuteLineDataVO &row) {
            return std::llround(std::stod(row.price()) * 1000.0);
        };
        bool high = false;
        bool low = false;
        for (int i = 0; i + 1 < first->data_size(); ++i) {
            high = high || price(again->data(i)) >= q.high;
            low = low || price(again->data(i)) <= q.low;
        }
        for (int i = first->data_size() - 1; i + 1 < again->data_size(); ++i) {
            const qint64 at = price(again->data(i));
            if (high && q.last < q.high) {
                EXPECT_LT(at, q.high) << again->data(i).klinedatetime();
            }
            if (low && q.last > q.low) {
                EXPECT_GT(at, q.low) << again->data(i).klinedatetime();
            }
        }
        EXPECT_EQ(price(again->data(again->data_size() - 1)), q.last);
        checked += int(high && low && q.low < q.last && q.last < q.high);
    }
    EXPECT_GE(checked, 3) << "too few securities with both extremes behind them";
}
