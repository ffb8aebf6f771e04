#include "sandbox/SandboxStockDetail.h"

#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxPushBuilder.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

TEST(SandboxStockDetail, BasicDataCarriesTheTradingFlagsAndTheUnderlying)
{
    const SandboxMarket market;
    const auto tencent = SandboxStockDetail::basicWithFlags(market, "00700.HK");
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->data().emptyflag(), "Y");
    EXPECT_EQ(tencent->data().huflag(), "Y");
    EXPECT_EQ(tencent->data().casflag(), "Y");
    const auto alibaba = SandboxStockDetail::basicWithFlags(market, "09988.HK");
    EXPECT_EQ(alibaba->data().shenflag(), "N");
    EXPECT_EQ(SandboxStockDetail::basicWithFlags(market, "600519.SH")->data().hsgtflag(), "1");
    EXPECT_EQ(SandboxStockDetail::basicWithFlags(market, "18888.HK")->data().code(), "00700.HK");
    // An index and a US stock carry no Hong Kong flags.
    EXPECT_TRUE(SandboxStockDetail::basicWithFlags(market, "HSI.HK")->data().emptyflag().empty());
    EXPECT_TRUE(SandboxStockDetail::basicWithFlags(market, "AAPL")->data().huflag().empty());
    EXPECT_FALSE(SandboxStockDetail::basicWithFlags(market, "NOPE.HK"));
}

// A Hong Kong stock's page tells Connect eligibility (its 通 chip) exactly
// when the 港股通 list holds it: 00005 and most generated stocks of the list
// once read "N" and "N".
TEST(SandboxStockDetail, TheConnectFlagsAreThoseOfTheConnectList)
{
    const SandboxMarket market;
    int listed = 0;
    int unlisted = 0;
    int seen = 0;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.marketDigit() != 1 || s.dataType != QLatin1String("10000") || s.board.isEmpty())
            continue;
        // Every seventh stock of the board, the hand-written ones among them.
        if (seen++ % 7 != 0 && s.securityCode != QLatin1String("00005.HK"))
            continue;
        const auto basic = SandboxStockDetail::basicWithFlags(market, s.securityCode);
        ASSERT_TRUE(basic) << s.securityCode.toStdString();
        const bool flagged = basic->data().huflag() == "Y" || basic->data().shenflag() == "Y";
        EXPECT_EQ(flagged, s.hkConnect) << s.securityCode.toStdString();
        ++(s.hkConnect ? listed : unlisted);
    }
    EXPECT_GT(listed, 20);
    EXPECT_GT(unlisted, 20);
    EXPECT_EQ(SandboxStockDetail::basicWithFlags(market, "00005.HK")->data().huflag(), "Y");
}

// The page's header shows the snapshot's day until the first quote push,
// then the push's: both name the session the quotes are of, in one form.
TEST(SandboxStockDetail, TheSnapshotNamesTheSessionItsQuotesAreOfAsTheQuotePushDoes)
{
    SandboxMarket market;
    const QTimeZone hongKong("Asia/Hong_Kong");
    struct Case
    {
        const char *code;
        QDateTime at;
        const char *day;
    };
    const Case cases[] = {
        {"00700.HK", QDateTime(QDate(2026, 12, 31), QTime(10, 30, 10), hongKong), "20261231"},
        {"600519.SH", QDateTime(QDate(2026, 12, 31), QTime(10, 30, 10), hongKong), "20261231"},
        // New Year's Day: the quotes are the last session's.
        {"00700.HK", QDateTime(QDate(2027, 1, 1), QTime(10, 30), hongKong), "20261231"},
        {"AAPL", QDateTime(QDate(2027, 1, 1), QTime(22, 0), hongKong), "20261231"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.at.toString(Qt::ISODate).toStdString());
        const qint64 at = c.at.toMSecsSinceEpoch();
        market.setClock([at] { return at; });
        market.step();
        const auto snapshot =
            SandboxStockDetail::basicWithFlags(market, QString::fromLatin1(c.code), at);
        const std::optional<StatisticsNotify> push =
            SandboxPushBuilder::statistics(market, QString::fromLatin1(c.code));
        ASSERT_TRUE(snapshot && push);
        EXPECT_EQ(snapshot->data().tradingday(), c.day);
        EXPECT_EQ(snapshot->data().tradingday(), push->tradingday());
    }
}

namespace {

// The page shows 外盘 and 内盘 as sent: in the units of the volume beside them.
qint64 sandboxDetailTestCount(const std::string &text)
{
    return std::llround(SandboxHKBoards::sortNumber(QString::fromStdString(text)));
}

// Two decimals of 万 on each side.
constexpr qint64 kSandboxDetailTestUnitSlack = 2 * 50;

} // namespace

TEST(SandboxStockDetail, BuySellCountsAddUpToTheVolume)
{
    const SandboxMarket market;
    const auto basic = SandboxStockDetail::basicWithFlags(market, "00700.HK");
    const auto pull = SandboxStockDetail::pullData(market, "00700.HK");
    ASSERT_TRUE(pull);
    EXPECT_EQ(pull->data().securitycode(), "00700.HK");
    EXPECT_NEAR(sandboxDetailTestCount(pull->data().buycount()) +
                    sandboxDetailTestCount(pull->data().sellcount()),
                std::stoll(basic->data().volume()), kSandboxDetailTestUnitSlack);
    EXPECT_EQ(pull->data().entrustratio().back(), '%');
    for (const std::string &side : {pull->data().buycount(), pull->data().sellcount()}) {
        SCOPED_TRACE(side);
        const QString text = QString::fromStdString(side);
        if (sandboxDetailTestCount(side) >= 10000)
            EXPECT_TRUE(text.endsWith(QStringLiteral("万")) || text.endsWith(QStringLiteral("亿")));
        else
            EXPECT_FALSE(text.contains(QLatin1Char('.')));
    }
}

// On a security with a tape, 外盘 and 内盘 are its active buys and sells:
// they only grow through the day, and never add up to more than its volume.
TEST(SandboxStockDetail, ActiveBuysAndSellsOnlyGrowWithTheTape)
{
    SandboxMarket market;
    const qint64 morning = QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong"))
                               .toMSecsSinceEpoch();
    SandboxDayTape tape(market, morning);
    for (const char *code : {"00700.HK", "00005.HK"}) {
        SCOPED_TRACE(code);
        qint64 buyBefore = 0;
        qint64 sellBefore = 0;
        for (int i = 0; i < 30; ++i) {
            const qint64 now = morning + (i + 1) * 1000;
            market.step();
            tape.recordStep(market, now);
            const auto pull = SandboxStockDetail::pullData(market, code, now, &tape);
            const auto basic = SandboxStockDetail::basicWithFlags(market, code, now, &tape);
            ASSERT_TRUE(pull && basic);
            EXPECT_EQ(basic->data().buycount(), pull->data().buycount());
            const qint64 buy = sandboxDetailTestCount(pull->data().buycount());
            const qint64 sell = sandboxDetailTestCount(pull->data().sellcount());
            // Each text is rounded to two decimals of 万.
            EXPECT_GE(buy, buyBefore - kSandboxDetailTestUnitSlack) << i;
            EXPECT_GE(sell, sellBefore - kSandboxDetailTestUnitSlack) << i;
            EXPECT_LE(buy + sell, std::stoll(basic->data().volume()) + kSandboxDetailTestUnitSlack);
            buyBefore = std::max(buyBefore, buy);
            sellBefore = std::max(sellBefore, sell);
        }
        const std::optional<SandboxDayTotals> day = tape.totals(QString::fromLatin1(code));
        ASSERT_TRUE(day);
        EXPECT_GT(day->activeBuy, 0);
        EXPECT_GT(day->activeSell, 0);
        EXPECT_EQ(sandboxDetailTestCount(SandboxHKBoards::volumeText(double(day->activeBuy)).toStdString()),
                  buyBefore);
    }
}

// 委比 follows the five best levels of the book as it changes, the snapshot
// 量比 is the day's volume a minute beside the usual day's minute. On Hong
// Kong's half day the market trades at its usual pace, so the ratio reads
// about 1 as on a whole day, not 0.45; and the generated stocks, New York's
// among them, are each as busy as their day draws, not all one ratio.
TEST(SandboxStockDetail, TheVolumeRatioReadsTheUsualPaceOnAHalfDayAndDiffersByStock)
{
    const QTimeZone hongKong("Asia/Hong_Kong");
    for (const QDateTime &at : {QDateTime(QDate(2026, 12, 31), QTime(10, 41), hongKong),
                                QDateTime(QDate(2026, 12, 29), QTime(14, 0), hongKong)}) {
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        const qint64 ms = at.toMSecsSinceEpoch();
        SandboxMarket market;
        market.setClock([ms] { return ms; });
        SandboxDayTape::seedMarket(market, ms);
        SandboxDayTape tape(market, ms);
        tape.carryInto(market);
        const auto ratio = [&](const QString &code) {
            return std::stod(
                SandboxStockDetail::relativeRatio(market, code, market.quote(code)->volume, ms));
        };
        for (const char *code : {"00700.HK", "00005.HK", "HSI.HK", "600519.SH"})
            EXPECT_NEAR(ratio(code), 1.0, 0.2) << code;

        std::set<std::string> shown;
        double low = 10, high = 0;
        int taken = 0;
        const QList<SandboxSecurity> securities = market.securities();
        for (int i = market.builtInCount(); i < securities.size() && taken < 60; ++i) {
            const SandboxSecurity &s = securities.at(i);
            if (s.isIndex() || !(s.securityCode.endsWith(".HK") || s.securityCode.endsWith(".SH")))
                continue;
            ++taken;
            const double r = ratio(s.securityCode);
            shown.insert(SandboxStockDetail::relativeRatio(
                market, s.securityCode, market.quote(s.securityCode)->volume, ms));
            low = std::min(low, r);
            high = std::max(high, r);
            EXPECT_GT(r, 0.3) << s.securityCode.toStdString();
            EXPECT_LT(r, 3.0) << s.securityCode.toStdString();
        }
        EXPECT_EQ(taken, 60);
        EXPECT_GT(shown.size(), 30u);
        EXPECT_LT(low, 0.7);
        EXPECT_GT(high, 1.5);

        // New York's last session, drawn in full at seeding: the same spread.
        std::set<std::string> us;
        double usLow = 10, usHigh = 0;
        taken = 0;
        for (int i = market.builtInCount(); i < securities.size() && taken < 60; ++i) {
            const SandboxSecurity &s = securities.at(i);
            if (s.isIndex() || s.marketDigit() != 2)
                continue;
            ++taken;
            const qint64 volume = tape.totals(s.securityCode).value_or(SandboxDayTotals{}).volume;
            const double r =
                std::stod(SandboxStockDetail::relativeRatio(market, s.securityCode, volume, ms));
            us.insert(SandboxStockDetail::relativeRatio(market, s.securityCode, volume, ms));
            usLow = std::min(usLow, r);
            usHigh = std::max(usHigh, r);
        }
        EXPECT_GT(us.size(), 30u);
        EXPECT_LT(usLow, 0.7);
        EXPECT_GT(usHigh, 1.5);
    }
}

// carries the pull's figures, and 量比 follows the day's volume.
TEST(SandboxStockDetail, OrderAndVolumeRatiosFollowTheBookAndTheVolume)
{
    SandboxMarket market;
    // A Tuesday morning in Hong Kong, in session.
    const qint64 now = QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong"))
                           .toMSecsSinceEpoch();
    std::set<std::string> ratios;
    std::set<std::string> volumeRatios;
    for (int i = 0; i < 40; ++i) {
        market.step();
        // A US book shows its best level only: its 委比 is of that level.
        for (const auto &[code, levels] :
             {std::pair{"00700.HK", 5}, std::pair{"00005.HK", 5}, std::pair{"AAPL", 1}}) {
            SCOPED_TRACE(code);
            const std::optional<SandboxMarket::OrderBook> book = market.orderBook(code, levels);
            ASSERT_TRUE(book);
            qint64 bids = 0, asks = 0;
            for (const auto &level : book->bids)
                bids += level.quantity;
            for (const auto &level : book->asks)
                asks += level.quantity;
            const std::string expected =
                QString::number(double(bids - asks) * 100.0 / double(bids + asks), 'f', 2)
                    .toStdString() +
                "%";
            const auto pull = SandboxStockDetail::pullData(market, code, now);
            const auto basic = SandboxStockDetail::basicWithFlags(market, code, now);
            ASSERT_TRUE(pull && basic);
            EXPECT_EQ(pull->data().entrustratio(), expected);
            EXPECT_EQ(basic->data().entrustratio(), expected);
            EXPECT_EQ(basic->data().buycount(), pull->data().buycount());
            EXPECT_NEAR(sandboxDetailTestCount(basic->data().buycount()) +
                            sandboxDetailTestCount(basic->data().sellcount()),
                        std::stoll(basic->data().volume()), kSandboxDetailTestUnitSlack);
            ratios.insert(expected);
            volumeRatios.insert(basic->data().relativeratio());
        }
    }
    EXPECT_GT(ratios.size(), 10);
    EXPECT_FALSE(volumeRatios.count("") && volumeRatios.size() == 1);
    // 量比: twice the volume at the same moment is twice the ratio.
    const double once =
        std::stod(SandboxStockDetail::orderFigures(market, "00700.HK", 1000000, now).relativeRatio);
    const double twice =
        std::stod(SandboxStockDetail::orderFigures(market, "00700.HK", 2000000, now).relativeRatio);
    EXPECT_GT(once, 0);
    EXPECT_NEAR(twice, 2 * once, 0.011);
    // The ratios alone are the figures' own.
    for (const char *code : {"00700.HK", "AAPL", "HSI.HK"}) {
        const SandboxStockDetail::OrderFigures figures =
            SandboxStockDetail::orderFigures(market, code, 1000000, now);
        EXPECT_EQ(SandboxStockDetail::entrustRatio(market, code), figures.entrustRatio) << code;
        EXPECT_EQ(SandboxStockDetail::relativeRatio(market, code, 1000000, now),
                  figures.relativeRatio)
            << code;
    }
    // An index has no book: no order ratio, no split.
    EXPECT_TRUE(
        SandboxStockDetail::basicWithFlags(market, "HSI.HK")->data().entrustratio().empty());
}

TEST(SandboxStockDetail, StatusFromAJsonListWithOneSuspendedSecurity)
{
    const SandboxMarket market;
    const auto answer = SandboxStockDetail::status(
        market, R"([{"securityCode":"01299.HK","dataType":"10000"},{"securityCode":"00700.HK","dataType":"10000"}])");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->data_size(), 2);
    EXPECT_EQ(answer->data(0).status(), "1");
    EXPECT_EQ(answer->data(0).securitycode(), "01299.HK");
    EXPECT_EQ(answer->data(1).status(), "0");
    EXPECT_FALSE(SandboxStockDetail::status(market, "not json"));
}

TEST(SandboxStockDetail, MarginForOrdinaryStocksOnly)
{
    const SandboxMarket market;
    const auto tencent = SandboxStockDetail::marginRatio(market, "00700.HK");
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->marginratio().supportflag(), "1");
    EXPECT_EQ(tencent->marginratio().marginratio(), "50");
    EXPECT_EQ(SandboxStockDetail::marginRatio(market, "18888.HK")->marginratio().supportflag(), "0");
    EXPECT_FALSE(SandboxStockDetail::marginRatio(market, "NOPE"));
}

// The pace holds after the seeding: each generated stock's steps trade as
// busily as its day so far did, so its 量比 does not drift back to one with
// everyone else's as the day goes on.
TEST(SandboxStockDetail, AGeneratedStocksStepsTradeAsBusilyAsItsDaySoFar)
{
    const qint64 ms = QDateTime(QDate(2026, 12, 29), QTime(10, 0), QTimeZone("Asia/Hong_Kong"))
                          .toMSecsSinceEpoch();
    SandboxMarket market;
    market.setClock([ms] { return ms; });
    SandboxDayTape::seedMarket(market, ms);
    SandboxDayTape tape(market, ms);
    tape.carryInto(market);
    for (int digit = 1; digit <= 3; ++digit)
        market.setTrading(digit, true);
    QHash<QString, qint64> before;
    for (const SandboxQuote &q : market.quotes())
        before.insert(q.securityCode, q.volume);
    constexpr int kSteps = 400;
    for (int i = 0; i < kSteps; ++i)
        market.step();
    double low = 10, high = 0;
    int taken = 0;
    const QList<SandboxSecurity> securities = market.securities();
    for (int i = market.builtInCount(); i < securities.size() && taken < 60; ++i) {
        const SandboxSecurity &s = securities.at(i);
        if (s.isIndex() || !s.securityCode.endsWith(".HK"))
            continue;
        ++taken;
        const double usual = market.stepSize(s.securityCode).volume * kSteps;
        const double pace =
            double(market.quote(s.securityCode)->volume - before.value(s.securityCode)) / usual;
        // The seeded day so far and the steps since, at one pace, but for a
        // step's least trade of one lot.
        const double seeded = double(before.value(s.securityCode)) /
                              (SandboxDayTape::meanDay(market, s).volume * 0.5 / 5.5);
        const double leastPace =
            double(std::max(s.lotSize, 1)) / market.stepSize(s.securityCode).volume;
        EXPECT_NEAR(pace / std::max(seeded, leastPace), 1.0, 0.3) << s.securityCode.toStdString();
        low = std::min(low, pace);
        high = std::max(high, pace);
    }
    EXPECT_EQ(taken, 60);
    EXPECT_LT(low, 0.7);
    EXPECT_GT(high, 1.5);
}
