/*
 * Steps or seeds a simulated market by hand, then reads whole pages of rankings and distributions
 * from it and checks how the rows relate. Neighbouring rows are compared with each other, so the
 * order is proven without fixing any stock's figure. The figures travel as text and are parsed
 * with std::stod or std::stoi, which throw on empty text and so fail the test. A fund flow comes
 * from the day tape when a tape is passed and holds the stock, and from the market alone
 * otherwise.
 */
#include "sandbox/SandboxHotTiles.h"

#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxIndexDistribution.h"
#include "sandbox/SandboxMarket.h"

#include "BlockFundFlowMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(SandboxHotTilesTest, FundFlowRankingsAreOrderedAndMoveWithTheMarket)
{
    SandboxMarket market;
    for (int i = 0; i < 40; ++i)
        market.step();
    for (const int digit : {1, 2, 3}) {
        SCOPED_TRACE(digit);
        // Both pages are read with no step between them, so they show the two ends of one and the
        // same ranking.
        const HqPublicQueryFundFlowListResponse in = SandboxHotTiles::fundFlowPage(market, digit, "DESC", 0, 10);
        const HqPublicQueryFundFlowListResponse out = SandboxHotTiles::fundFlowPage(market, digit, "ASC", 0, 10);
        ASSERT_EQ(in.data_size(), 10);
        ASSERT_EQ(out.data_size(), 10);
        for (int i = 1; i < 10; ++i) {
            EXPECT_GE(std::stod(in.data(i - 1).fundflow()), std::stod(in.data(i).fundflow()));
            EXPECT_LE(std::stod(out.data(i - 1).fundflow()), std::stod(out.data(i).fundflow()));
        }
        // The order alone would also hold if each flow had the same sign; the top must be an
        // inflow and the bottom an outflow.
        EXPECT_GT(std::stod(in.data(0).fundflow()), 0);
        EXPECT_LT(std::stod(out.data(0).fundflow()), 0);
        EXPECT_FALSE(in.data(0).lastprice().empty());
        EXPECT_EQ(in.data(0).datatype(), std::to_string(digit) + "0000");
    }
    // The serialised bytes cover the whole page, so a change in any row's order, price or flow
    // makes it differ after the 120 steps.
    const std::string before = SandboxHotTiles::fundFlowPage(market, 1, "DESC", 0, 10).SerializeAsString();
    for (int i = 0; i < 120; ++i)
        market.step();
    EXPECT_NE(SandboxHotTiles::fundFlowPage(market, 1, "DESC", 0, 10).SerializeAsString(), before);
    EXPECT_EQ(SandboxHotTiles::marketOf("40000"), 0);
    EXPECT_EQ(SandboxHotTiles::marketOf("30007"), 3);
}

// A stock whose day is taped ranks by the net its page's fund flow tells
// (the page once showed an outflow for the ranking's top inflow); one without
// a tape keeps the turnover's share.
TEST(SandboxHotTilesTest, ATapedStockRanksByTheNetItsPageTells)
{
    SandboxMarket market;
    const qint64 evening = QDateTime(QDate(2024, 1, 10), QTime(17, 0), QTimeZone("Asia/Hong_Kong"))
                               .toMSecsSinceEpoch();
    // The market is seeded for the very moment the tape is then built at. At 17:00 in Hong Kong
    // both the Hong Kong and the Shanghai sessions of that Wednesday are over.
    SandboxDayTape::seedMarket(market, evening);
    const SandboxDayTape tape(market, evening);
    for (const auto &[code, digit] :
         {std::pair{"00700.HK", 1}, std::pair{"00005.HK", 1}, std::pair{"600519.SH", 3}}) {
        SCOPED_TRACE(code);
        const QString c = QString::fromLatin1(code);
        ASSERT_TRUE(tape.hasTape(c));
        const double net = SandboxFundFlow::todaySplit(tape, c).net();
        ASSERT_NE(net, 0.0);
        // Exact equality of doubles is meant: the ranking has to take the page's own net, not a
        // figure close to it.
        EXPECT_EQ(SandboxHotTiles::fundFlowOf(market, c, &tape), net);
        // Without the tape argument the same stock gets another figure, which shows that the tape
        // makes the difference.
        EXPECT_NE(SandboxHotTiles::fundFlowOf(market, c), net);
        // In the whole ranking, at the place its net gives it.
        const HqPublicQueryFundFlowListResponse all =
            SandboxHotTiles::fundFlowPage(market, digit, "DESC", 0, 100000, &tape);
        // Guards the loop below, which would check nothing and still pass if the stock were absent
        // from the ranking.
        bool listed = false;
        for (int i = 0; i < all.data_size(); ++i) {
            if (all.data(i).securitycode() != c.toStdString())
                continue;
            listed = true;
            EXPECT_EQ(all.data(i).fundflow(), SandboxFundFlow::amountText(net).toStdString());
            // The first row has no row above it and the last none below, so each neighbour is
            // compared just where it exists.
            if (i > 0) {
                EXPECT_GE(std::stod(all.data(i - 1).fundflow()), net);
            }
            if (i + 1 < all.data_size()) {
                EXPECT_LE(std::stod(all.data(i + 1).fundflow()), net);
            }
        }
        EXPECT_TRUE(listed);
    }
    const HqPublicQueryFundFlowListResponse top =
        SandboxHotTiles::fundFlowPage(market, 1, "DESC", 0, 10, &tape);
    // Counts the rows really checked, so that a top ten made up of taped stocks alone can't pass
    // unnoticed.
    int untaped = 0;
    for (const HqFundFlowListVO &row : top.data()) {
        const QString code = QString::fromStdString(row.securitycode());
        if (tape.hasTape(code))
            continue;
        ++untaped;
        EXPECT_EQ(
            row.fundflow(),
            SandboxFundFlow::amountText(SandboxHotTiles::fundFlowOf(market, code)).toStdString());
    }
    EXPECT_GT(untaped, 0);
}

TEST(SandboxHotTilesTest, PopularBlocksCarryTheirLeadingStock)
{
    SandboxMarket market;
    for (int i = 0; i < 40; ++i)
        market.step();
    for (const char *type : {"10006", "10007", "20006", "20007", "30006", "30007"}) {
        SCOPED_TRACE(type);
        const HqPublicQueryBlockPopularResponse page = SandboxHotTiles::blockPage(market, type, "DESC", 0, 6);
        ASSERT_EQ(page.data_size(), 6);
        for (int i = 0; i < 6; ++i) {
            const HqBlockPopularDataVo &b = page.data(i);
            EXPECT_FALSE(b.industrycode().empty());
            EXPECT_FALSE(b.industryname().empty());
            EXPECT_FALSE(b.name().empty());
            EXPECT_FALSE(b.lastprice().empty());
            // Blocks rank by highandlowlimited, falling; equal neighbours are allowed.
            if (i > 0) {
                EXPECT_GE(std::stod(page.data(i - 1).highandlowlimited()), std::stod(b.highandlowlimited()));
            }
        }
    }
}

TEST(SandboxHotTilesTest, AWholeMarketDistributionCountsEveryStockOnce)
{
    SandboxMarket market;
    for (int i = 0; i < 40; ++i)
        market.step();
    for (const char *type : {"10000", "20000", "30000"}) {
        SCOPED_TRACE(type);
        const auto answer = SandboxIndexDistribution::marketDistribution(market, type);
        ASSERT_TRUE(answer.has_value());
        const HqDistributionIndexDataVO &d = answer->data();
        // The nine counters have to add up to the number of stocks, so one left out or counted
        // twice shifts the sum.
        const int total = std::stoi(d.up0_3()) + std::stoi(d.up3_5()) + std::stoi(d.up5_7()) + std::stoi(d.up7_()) +
                          std::stoi(d.down0_3()) + std::stoi(d.down3_5()) + std::stoi(d.down5_7()) + std::stoi(d.down7_()) +
                          std::stoi(d.avgcount());
        int stocks = 0;
        // Each comparison adds 0 or 1. The quote is tested before it is dereferenced, and a stock
        // without a positive previous close is left out of the expected count.
        for (const SandboxSecurity &s : market.securities())
            stocks += s.dataType == QLatin1String(type) && market.quote(s.securityCode) && market.quote(s.securityCode)->preClose > 0;
        EXPECT_EQ(total, stocks);
    }
    // A type that is not one of the whole markets gets no answer rather than an empty
    // distribution.
    EXPECT_FALSE(SandboxIndexDistribution::marketDistribution(market, "10001").has_value());
}

} // namespace
