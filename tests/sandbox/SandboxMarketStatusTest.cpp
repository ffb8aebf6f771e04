// The index lists and trade status the sandbox's quote server answers, and
// its market clock.

#include "sandbox/SandboxMarketStatus.h"

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <gtest/gtest.h>

namespace {

using Clock = SandboxMarketClock;

// The wall time is read in the zone given: 10:00 on the 2nd is 02:00 UTC for Asia/Hong_Kong but
// 15:00 UTC for America/New_York.
qint64 sandboxStatusMSecs(const char *zone, int day, int hour, int minute)
{
    // January 2024: the 2nd is a Tuesday, the 6th a Saturday.
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute), QTimeZone(zone)).toMSecsSinceEpoch();
}

TEST(SandboxMarketClock, TellsEachMarketsPhaseInItsOwnZone)
{
    struct Case
    {
        Clock::Market market;
        const char *zone;
        int day, hour, minute;
        Clock::Phase phase;
    };
    // The cases sit on the edges of the phases. A boundary minute belongs to the phase it starts:
    // 11:30 is already the A-share lunch and 15:00 already its close, while 14:59 still trades and
    // 9:29 in New York is still before the open. Noon on Saturday the 6th is closed although the
    // hour alone would trade.
    const Case cases[] = {
        {Clock::Market::HongKong, "Asia/Hong_Kong", 2, 9, 0, Clock::Phase::BeforeOpen},
        {Clock::Market::HongKong, "Asia/Hong_Kong", 2, 10, 0, Clock::Phase::Trading},
        {Clock::Market::HongKong, "Asia/Hong_Kong", 2, 12, 30, Clock::Phase::LunchBreak},
        {Clock::Market::HongKong, "Asia/Hong_Kong", 2, 16, 0, Clock::Phase::Closed},
        {Clock::Market::AShare, "Asia/Shanghai", 2, 11, 30, Clock::Phase::LunchBreak},
        {Clock::Market::AShare, "Asia/Shanghai", 2, 14, 59, Clock::Phase::Trading},
        {Clock::Market::AShare, "Asia/Shanghai", 2, 15, 0, Clock::Phase::Closed},
        {Clock::Market::US, "America/New_York", 2, 12, 0, Clock::Phase::Trading},
        {Clock::Market::US, "America/New_York", 2, 9, 29, Clock::Phase::BeforeOpen},
        {Clock::Market::US, "America/New_York", 6, 12, 0, Clock::Phase::Closed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Clock::phaseAt(c.market, sandboxStatusMSecs(c.zone, c.day, c.hour, c.minute)),
                  c.phase)
            << c.zone << " " << c.hour << ":" << c.minute;
    EXPECT_EQ(Clock::description(Clock::Phase::LunchBreak), QStringLiteral("午间休市"));
}

TEST(SandboxMarketClock, FollowsThePlatformClockUntilPinned)
{
    // Virtual time stands still until it is advanced, so the two readings compared on the next
    // lines are of the same instant.
    QZVirtualTimeScope time;
    Clock clock;
    EXPECT_EQ(clock.currentMSecsSinceEpoch(), time.now());
    EXPECT_EQ(clock.phase(Clock::Market::HongKong), Clock::Phase::Trading);
    // Pinned, the clock ignores the second that the platform time advances next. The pin holds an
    // instant and not a phase, so every market is judged by it: 12:10 in Hong Kong is 23:10 of the
    // previous day in New York, which is why the US reads closed below.
    clock.setPinnedMSecsSinceEpoch(sandboxStatusMSecs("Asia/Hong_Kong", 2, 12, 10));
    time.advance(1000);
    EXPECT_EQ(clock.phase(Clock::Market::HongKong), Clock::Phase::LunchBreak);
    const HqPublicQuerySimpleResponse answer = SandboxMarketStatus::tradeStatus(clock);
    EXPECT_EQ(answer.data().tradestatushk().code(), "4");
    EXPECT_EQ(QString::fromStdString(answer.data().tradestatushk().description()),
              QStringLiteral("午间休市"));
    EXPECT_EQ(QString::fromStdString(answer.data().tradestatusus().description()),
              QStringLiteral("已收盘"));
    // Without a pin the clock follows the platform again, including the second that passed
    // meanwhile.
    clock.setPinnedMSecsSinceEpoch(std::nullopt);
    EXPECT_EQ(clock.currentMSecsSinceEpoch(), time.now());
}

TEST(SandboxMarketStatus, AnswersThreeIndexesPerMarketFollowingTheMarket)
{
    SandboxMarket market;
    HqIndexSimpleDataListResponse first = SandboxMarketStatus::indexLists(market);
    ASSERT_EQ(first.hklist_size(), 3);
    ASSERT_EQ(first.asharelist_size(), 3);
    ASSERT_EQ(first.uslist_size(), 3);
    EXPECT_EQ(first.hklist(0).securitycode(), "HSI.HK");
    // The third Hong Kong row is the index future, known by its own data type. The premium checks
    // below read it by this place.
    EXPECT_EQ(first.hklist(2).datatype(), SandboxMarketStatus::kIndexFutureDataType);
    EXPECT_EQ(first.hklist(0).lastprice(),
              SandboxMarket::priceText(market.quote("HSI.HK")->last, 2).toStdString());
    bool premium = false;
    bool discount = false;
    bool moved = false;
    // The premium changes sign only now and then, so the flags gather over many steps and are
    // judged after the loop.
    for (int i = 0; i < 600; ++i) {
        market.step();
        const HqIndexSimpleDataListResponse answer = SandboxMarketStatus::indexLists(market);
        // The sign runs against the name: a negative value is a premium, with the future above the
        // index. An index at 17000.00 with a value of -12 has its future at 17012.00, which is the
        // subtraction checked below; the half point allows for the value being whole points.
        const int value = std::stoi(answer.hklist(2).premiumordiscount());
        premium |= value < 0;
        discount |= value > 0;
        moved |= answer.uslist(0).lastprice() != first.uslist(0).lastprice();
        // The future stands the premium above the index, in whole points.
        EXPECT_NEAR(std::stod(answer.hklist(2).lastprice()),
                    std::stod(answer.hklist(0).lastprice()) - value, 0.5);
        EXPECT_LE(std::abs(value), 61);
    }
    EXPECT_TRUE(premium);
    EXPECT_TRUE(discount);
    EXPECT_TRUE(moved);
}

// Without apiVersion the lists also name the index tiles' third indexes,
// by code; the Hong Kong list stays the three the older page takes by place.
TEST(SandboxMarketStatus, TheUnversionedAnswerAlsoListsChiNextAndQQQ)
{
    SandboxMarket market;
    market.step();
    const HqIndexSimpleDataListResponse answer = SandboxMarketStatus::legacyIndexLists(market);
    // Generic over the list type, so the same lambda reads the rows of all three markets. The
    // comparison that follows covers the order as well as the codes.
    const auto codes = [](const auto &list) {
        QStringList out;
        for (const HqIndexSimpleDataVO &row : list)
            out.append(QString::fromStdString(row.securitycode()));
        return out;
    };
    EXPECT_EQ(codes(answer.hklist()), (QStringList{"HSI.HK", "HSCEI.HK", "HSCCI.HK"}));
    // The added index comes last, so the first three rows keep their places for a reader that goes
    // by position.
    EXPECT_EQ(codes(answer.asharelist()), (QStringList{"000001.SH", "399001.SZ", "000300.SH", "399006.SZ"}));
    EXPECT_EQ(codes(answer.uslist()), (QStringList{"IXIC", "DJI", "GSPC", "QQQ"}));
    // The row is held against the market's own quote for the code, so a row filled with another
    // index's price would fail.
    const std::optional<SandboxQuote> chinext = market.quote(QStringLiteral("399006.SZ"));
    ASSERT_TRUE(chinext);
    EXPECT_EQ(chinext->dataType, QStringLiteral("30001"));
    EXPECT_EQ(answer.asharelist(3).lastprice(), SandboxMarket::priceText(chinext->last, 2).toStdString());
    EXPECT_EQ(answer.uslist(3).lastprice(), SandboxMarket::priceText(market.quote("QQQ")->last, 2).toStdString());
    // The status bar's answer keeps three apiece.
    const HqIndexSimpleDataListResponse versioned = SandboxMarketStatus::indexLists(market);
    // The longer lists belong to the other answer only; this one must not grow with them.
    EXPECT_EQ(versioned.asharelist_size(), 3);
    EXPECT_EQ(versioned.uslist_size(), 3);
}

// Every index the status bar and the index lists name is a security of its
// own: a snapshot (31), minutes (67) and day bars (34), as its page asks.
TEST(SandboxMarketStatus, EveryIndexNamedHasASnapshotMinutesAndBars)
{
    SandboxMarket market;
    market.step();
    QStringList codes = SandboxHKIndexes::indexCodes() + SandboxUSAShareLists::usIndexCodes();
    // The two answers are temporaries held by the braced list, which lives until the loop ends, so
    // the pointers to their lists taken inside stay valid.
    for (const HqIndexSimpleDataListResponse &answer :
         {SandboxMarketStatus::indexLists(market), SandboxMarketStatus::legacyIndexLists(market)}) {
        for (const auto *list : {&answer.hklist(), &answer.asharelist(), &answer.uslist()})
            for (const HqIndexSimpleDataVO &row : *list)
                codes.append(QString::fromStdString(row.securitycode()));
    }
    // Both answers name the same main indexes, and each code needs to be checked just once.
    codes.removeDuplicates();
    // Guards the loop below: if the lists came back short, it would pass without having looked at
    // this index.
    ASSERT_TRUE(codes.contains("000300.SH"));
    // One instant serves all markets. It is 21:00 of the previous evening in New York, so the US
    // indexes have to give minutes outside their own trading hours too.
    const qint64 now = sandboxStatusMSecs("Asia/Hong_Kong", 2, 10, 0);
    for (const QString &code : std::as_const(codes)) {
        SCOPED_TRACE(code.toStdString());
        const std::optional<HqQueryBasicResponse> snapshot =
            SandboxTimeShare::basicQuote(market, code);
        // Fatal here and below, because each answer is optional and is dereferenced right after.
        ASSERT_TRUE(snapshot);
        EXPECT_FALSE(snapshot->data().name().empty());
        EXPECT_GT(std::stod(snapshot->data().lastprice()), 0);
        const std::optional<HqMinuteLineDataResponse> minutes =
            SandboxTimeShare::minutes(market, code, now, false);
        ASSERT_TRUE(minutes);
        EXPECT_GT(minutes->data_size(), 0);
        const std::optional<HqHistoryQueryKlineResponse> bars =
            SandboxChartHistory::kline(market, code, 2, 0, 0, 5, now);
        ASSERT_TRUE(bars);
        EXPECT_EQ(bars->data_size(), 5);
    }
}

// The 沪深300 row is 000300.SH's own quote, an index of the largest shares of
// both A-share exchanges that moves with them, not another index's change.
TEST(SandboxMarketStatus, TheCsi300RowCarriesItsOwnIndexsChange)
{
    SandboxMarket market;
    const QString code = QStringLiteral("000300.SH");
    const QList<std::pair<QString, double>> members = market.indexWeights(code);
    ASSERT_EQ(members.size(), 300);
    QStringList memberCodes;
    for (const auto &[member, weight] : members)
        memberCodes.append(member);
    // The members are looked at by suffix, so a list drawn from one exchange alone fails one of
    // these two checks.
    EXPECT_TRUE(std::any_of(memberCodes.begin(), memberCodes.end(),
                            [](const QString &c) { return c.endsWith(".SH"); }));
    EXPECT_TRUE(std::any_of(memberCodes.begin(), memberCodes.end(),
                            [](const QString &c) { return c.endsWith(".SZ"); }));
    EXPECT_TRUE(memberCodes.contains("600519.SH"));
    // Lists compare element by element, so the constituents have to come in the order of the index
    // weights as well.
    EXPECT_EQ(SandboxIndexStockLists::constituents(market, code), memberCodes);

    // Two indexes can show the same rounded change in one step, so a single differing step among
    // the 300 is asked for.
    bool differs = false;
    for (int i = 0; i < 300; ++i) {
        market.step();
        const HqIndexSimpleDataListResponse answer = SandboxMarketStatus::indexLists(market);
        ASSERT_EQ(answer.asharelist_size(), 3);
        // Row 2 is the index under test and row 1, compared further down, is the Shenzhen
        // component index.
        const HqIndexSimpleDataVO &row = answer.asharelist(2);
        ASSERT_EQ(row.securitycode(), "000300.SH");
        EXPECT_EQ(QString::fromStdString(row.name()), QStringLiteral("沪深300"));
        const std::optional<SandboxQuote> index = market.quote(code);
        ASSERT_TRUE(index);
        EXPECT_EQ(row.datatype(), "30001");
        EXPECT_EQ(row.lastprice(), SandboxMarket::priceText(index->last, 2).toStdString()) << i;
        // The change is taken from the exact integer prices and formatted afterwards. Subtracting
        // two texts already cut to two digits could be a hundredth off.
        EXPECT_EQ(row.highandlow(),
                  SandboxMarket::priceText(index->last - index->preClose, 2).toStdString())
            << i;
        differs |= row.highandlowlimited() != answer.asharelist(1).highandlowlimited();
    }
    EXPECT_TRUE(differs) << "not the Shenzhen component index's change";
}

} // namespace
