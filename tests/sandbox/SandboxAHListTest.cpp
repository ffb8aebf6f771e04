/*
 * Checks that the sandbox gives the same A/H figures wherever they appear: in the paged list, the
 * detail box, the pushes, the basic data and the K-line. The tests build their own market, mostly
 * step it, and work the expected premium, conversion or turnover rate from its quotes and
 * fundamentals. The turnover tests also lay a day tape under the market, which has to be carried
 * in before the steps so that volumes hold the day so far. Side lists, such as industry peers and
 * index constituents, are checked for each market's codes.
 */
#include "sandbox/SandboxAHList.h"

#include "sandbox/SandboxAShareUniverse.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxCrossListings.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxTapePushes.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(SandboxAHListTest, EveryPairHasAnHShareAndAnAShareInTheUniverse)
{
    const SandboxMarket market;
    const auto &pairs = SandboxAShareUniverse::pairs();
    ASSERT_EQ(pairs.size(), SandboxAShareUniverse::kPairCount);
    QSet<QString> aCodes;
    for (const auto &pair : pairs) {
        const SandboxSecurity *h = market.security(pair.hkSecurityCode);
        const SandboxSecurity *a = market.security(pair.ashareSecurityCode);
        ASSERT_TRUE(h && a) << pair.hkSecurityCode.toStdString();
        EXPECT_EQ(h->dataType, "10000");
        EXPECT_EQ(a->dataType, "30000");
        EXPECT_EQ(a->name, h->name);
        EXPECT_TRUE(pair.ashareSecurityCode.endsWith(".SH") || pair.ashareSecurityCode.endsWith(".SZ"));
        aCodes.insert(pair.ashareSecurityCode);
    }
    // The set swallows repeats, so equal sizes mean that no A-share belongs to two pairs.
    EXPECT_EQ(aCodes.size(), pairs.size());
}

TEST(SandboxAHListTest, ARecordCarriesBothQuotesAndThePremiumAtTheFixedRate)
{
    SandboxMarket market;
    for (int i = 0; i < 20; ++i)
        market.step();
    // The row number is a place in the list's own pairs, so row 0 must match the first of them.
    const HqAhkListDataVO vo = SandboxAHList::record(market, 0);
    const auto &pair = SandboxAHList::pairs().first();
    EXPECT_EQ(QString::fromStdString(vo.hksecuritycode()), pair.hkSecurityCode);
    EXPECT_EQ(QString::fromStdString(vo.asharesecuritycode()), pair.ashareSecurityCode);
    EXPECT_EQ(vo.hkdatatype(), "10000");
    EXPECT_EQ(vo.asharedatatype(), "30000");
    const double h = QString::fromStdString(vo.hklastprice()).toDouble();
    const double a = QString::fromStdString(vo.asharelastprice()).toDouble();
    // The H price is turned into yuan before it is set against the A price. With a rate of 0.9,
    // for example, H at 50 and A at 60 give 45 / 60 - 1, a premium of -25 percent.
    const double premium = (h * SandboxAShareUniverse::kCnyPerHkd / a - 1.0) * 100.0;
    // The premium is sent as text, so the comparison leaves room for its rounding.
    EXPECT_NEAR(QString::fromStdString(vo.premiumlimited()).toDouble(), premium, 0.01);
    EXPECT_FALSE(vo.isrealtime().empty());
    EXPECT_FALSE(vo.totalmarketcap().empty());
}

TEST(SandboxAHListTest, PagesAreSortedByTheKeySentInItsOrder)
{
    SandboxMarket market;
    for (int i = 0; i < 20; ++i)
        market.step();
    // A limit of 0 means no limit: the whole list comes back.
    const auto byNum = SandboxAHList::page(market, QStringLiteral("num"), QStringLiteral("ASC"), 0, 0);
    ASSERT_EQ(byNum.data_size(), SandboxAHList::kRowCount);
    // The pair the pages of 00005 and 601318 show is a row of the list: it
    // once was not, and its pages converted at a rate of their own.
    EXPECT_EQ(byNum.data(0).hksecuritycode(), "00005.HK");
    EXPECT_EQ(byNum.data(0).asharesecuritycode(), "601318.SH");
    // The list puts the 00005 pair ahead of the universe's pairs, so the universe's first pair is
    // row 1 here, not row 0.
    EXPECT_EQ(QString::fromStdString(byNum.data(1).hksecuritycode()),
              SandboxAShareUniverse::pairs().first().hkSecurityCode);
    // With a limit of one, the universe's last pair can only come back if the sort runs before the
    // cut.
    const auto numDesc = SandboxAHList::page(market, QStringLiteral("num"), QStringLiteral("DESC"), 0, 1);
    EXPECT_EQ(QString::fromStdString(numDesc.data(0).hksecuritycode()), SandboxAShareUniverse::pairs().last().hkSecurityCode);
    const auto desc = SandboxAHList::page(market, QStringLiteral("premiumLimited"), QStringLiteral("DESC"), 0, 0);
    // Values are compared as numbers, since as text "9.50" would stand above "10.20". Equal
    // neighbours are allowed.
    for (int i = 1; i < desc.data_size(); ++i)
        EXPECT_GE(std::stod(desc.data(i - 1).premiumlimited()), std::stod(desc.data(i).premiumlimited()));
    const auto names = SandboxAHList::page(market, QStringLiteral("ashareSecurityCode"), QStringLiteral("ASC"), 0, 0);
    for (int i = 1; i < names.data_size(); ++i)
        EXPECT_LE(names.data(i - 1).asharesecuritycode(), names.data(i).asharesecuritycode());
    // Offset and limit cut the sorted list.
    const auto page = SandboxAHList::page(market, QStringLiteral("premiumLimited"), QStringLiteral("DESC"), 130, 50);
    // Fewer rows than the limit may be left after the offset; the page then holds just those,
    // without padding or an error.
    ASSERT_EQ(page.data_size(), SandboxAHList::kRowCount - 130);
    // The market has not stepped between the two calls, so row 130 of the full list must open this
    // page.
    EXPECT_EQ(page.data(0).hksecuritycode(), desc.data(130).hksecuritycode());
}

TEST(SandboxAHListTest, SideListsReachEveryMarket)
{
    const SandboxMarket market;
    // Industry peers share the market, the data type and the industry.
    const auto peers = SandboxIndexStockLists::industryPeers(market, QStringLiteral("600519.SH"));
    ASSERT_FALSE(peers.isEmpty());
    // The industry is read from the same board record that the peers are checked against below, so
    // both sides use one source.
    const std::string industry = SandboxHKBoards::record(market, *market.security("600519.SH")).industryname();
    for (const SandboxSecurity *s : peers) {
        EXPECT_EQ(s->dataType, "30000");
        EXPECT_EQ(SandboxHKBoards::record(market, *s).industryname(), industry);
    }
    // HSI.HK is an index and has no industry peers; the answer is an empty list.
    EXPECT_TRUE(SandboxIndexStockLists::industryPeers(market, QStringLiteral("HSI.HK")).isEmpty());
    // Index constituents in the US and A-share markets.
    const QStringList shanghai = SandboxIndexStockLists::constituents(market, QStringLiteral("000001.SH"));
    EXPECT_TRUE(shanghai.contains("600519.SH"));
    for (const QString &code : shanghai)
        EXPECT_TRUE(code.endsWith(".SH")) << code.toStdString();
    EXPECT_TRUE(SandboxIndexStockLists::constituents(market, QStringLiteral("DJI")).contains("AAPL"));
    EXPECT_FALSE(SandboxIndexStockLists::constituents(market, QStringLiteral("HSI.HK")).isEmpty());
    // A stock is no index, so it has no constituents.
    EXPECT_TRUE(SandboxIndexStockLists::constituents(market, QStringLiteral("00700.HK")).isEmpty());
}

// The A/H box of a detail page names the same counterpart the A+H list shows,
// from either side, with the conversion at the pair's own rate.
TEST(SandboxAHListTest, EveryPairsAHDetailNamesItsCounterpartFromEitherSide)
{
    SandboxMarket market;
    for (int i = 0; i < 5; ++i)
        market.step();
    // These are the list's own pairs, so the 00005 and 601318 pair is covered too, which the
    // universe's pairs would not promise.
    for (const auto &pair : SandboxAHList::pairs()) {
        SCOPED_TRACE(pair.hkSecurityCode.toStdString());
        const auto fromH = SandboxCrossListings::ahDetail(market, pair.hkSecurityCode);
        const auto fromA = SandboxCrossListings::ahDetail(market, pair.ashareSecurityCode);
        // Both answers are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(fromH && fromA);
        EXPECT_EQ(QString::fromStdString(fromH->data().securitycode()), pair.ashareSecurityCode);
        EXPECT_EQ(fromH->data().datatype(), "30000");
        EXPECT_EQ(QString::fromStdString(fromA->data().securitycode()), pair.hkSecurityCode);
        EXPECT_EQ(fromA->data().datatype(), "10000");
        const double a = QString::fromStdString(fromH->data().lastprice()).toDouble();
        const double converted = QString::fromStdString(fromH->data().exchangeprice()).toDouble();
        // Seen from the H side, the A price is converted to Hong Kong dollars by dividing: at a
        // rate of 0.9, 45 yuan make 50 dollars. The tolerance is just over half a thousandth, the
        // most that rounding to three decimals can shift a price.
        EXPECT_NEAR(converted, a / SandboxAShareUniverse::kCnyPerHkd, 0.0006);
    }
    // A Hong Kong stock of no pair is answered without a counterpart.
    const auto none = SandboxCrossListings::ahDetail(market, QStringLiteral("00700.HK"));
    // An answer must still come; only its counterpart is empty.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->data().securitycode().empty());
}

// At a moment of the session every pair has traded the day so far, and its
// turnover rates are the day's volume over the float.
TEST(SandboxAHListTest, TurnoverRatesAreTheDaysVolumeOverTheFloat)
{
    SandboxMarket market;
    const qint64 morning = QDateTime(QDate(2024, 1, 10), QTime(10, 15), QTimeZone("Asia/Hong_Kong"))
                               .toMSecsSinceEpoch();
    const SandboxDayTape tape(market, morning);
    // The tape's day up to 10:15 goes into the market first and the steps then trade on top of it.
    // Without this the volumes would hold the steps alone.
    tape.carryInto(market);
    for (int i = 0; i < 5; ++i)
        market.step();
    // Works the expected rate as text with two decimals, so it can be compared exactly with the
    // answer: 1,500,000 shares traded of a float of 100,000,000 give "1.50". The checks inside are
    // EXPECTs because an ASSERT cannot be used in a function that returns a value.
    const auto rate = [&market](const QString &code) {
        const SandboxSecurity *s = market.security(code);
        const SandboxMarket::Fundamentals f = market.fundamentals(code).value();
        EXPECT_GT(f.floatShares, 0);
        EXPECT_LE(f.floatShares, s->totalShares);
        return QString::number(double(market.quote(code)->volume) * 100.0 / double(f.floatShares),
                               'f', 2)
            .toStdString();
    };
    const auto &pairs = SandboxAHList::pairs();
    for (int i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(pairs[i].hkSecurityCode.toStdString());
        const HqAhkListDataVO vo = SandboxAHList::record(market, i);
        EXPECT_EQ(vo.hkturnoverratio(), rate(pairs[i].hkSecurityCode));
        EXPECT_EQ(vo.ashareturnoverratio(), rate(pairs[i].ashareSecurityCode));
        // Both have traded; a quiet day of a large float may still read 0.00.
        EXPECT_GT(market.quote(pairs[i].hkSecurityCode)->volume, 0);
        EXPECT_GT(market.quote(pairs[i].ashareSecurityCode)->volume, 0);
    }
}

// Every answer that carries a turnover rate works it from the float: the
// quote pushes, the list rows, the basic data, and the K-line's float that
// the client divides a bar's volume by.
TEST(SandboxAHListTest, EveryAnswerWorksItsTurnoverRateFromTheFloat)
{
    SandboxMarket market;
    const qint64 morning = QDateTime(QDate(2024, 1, 10), QTime(10, 15), QTimeZone("Asia/Hong_Kong"))
                               .toMSecsSinceEpoch();
    SandboxDayTape tape(market, morning);
    tape.carryInto(market);
    market.step();
    // The tape does not follow the market by itself: the step is recorded after it is made, one
    // second on. The calls below that take a time are asked at that same moment, so market and
    // tape agree on what has traded.
    tape.recordStep(market, morning + 1000);
    for (const char *code : {"00700.HK", "AAPL", "600519.SH", "00045.HK"}) {
        SCOPED_TRACE(code);
        const QString c = QString::fromLatin1(code);
        const SandboxMarket::Fundamentals f = market.fundamentals(c).value();
        const qint64 volume = market.quote(c)->volume;
        // Takes the volume as an argument because the answers below count from two sources, the
        // market's quote and the tape.
        const auto rate = [&](qint64 v) {
            return QString::number(double(v) * 100.0 / double(f.floatShares), 'f', 2);
        };
        EXPECT_GT(rate(volume).toDouble(), 0);
        EXPECT_EQ(
            QString::fromStdString(SandboxPushBuilder::statistics(market, c)->turnoverratio()),
            rate(volume));
        const std::optional<SandboxDayTotals> totals = tape.totals(c);
        // The tape's total comes first, and the market's volume stands in where the tape holds
        // none for the code. The quote push and the basic data are handed the tape and follow this
        // figure; the statistics push and the board row see only the market.
        const qint64 taped = totals ? totals->volume : volume;
        EXPECT_EQ(QString::fromStdString(
                      SandboxTapePushes::quote(market, &tape, c, morning + 1000)->turnoverratio()),
                  rate(taped));
        // Board rows and the basic data carry a percent sign, while the two pushes send the bare
        // number.
        EXPECT_EQ(QString::fromStdString(
                      SandboxHKBoards::record(market, *market.security(c)).turnoverratio()),
                  rate(volume) + u'%');
        const auto basic = SandboxStockDetail::basicWithFlags(market, c, morning + 1000, &tape);
        ASSERT_TRUE(basic);
        EXPECT_EQ(QString::fromStdString(basic->data().turnoverratio()), rate(taped) + u'%');
        // Type 2 asks for day bars, and offset 0 with a limit of 1 for the newest alone.
        const auto kline = SandboxChartHistory::kline(market, c, 2, 0, 0, 1, morning + 1000, &tape);
        ASSERT_TRUE(kline);
        ASSERT_EQ(kline->data_size(), 1);
        // The float is sent as a plain share count, not shortened or rounded.
        EXPECT_EQ(kline->data(0).floatshare(), std::to_string(f.floatShares));
    }
    // An index has no float and no rate.
    EXPECT_TRUE(
        SandboxPushBuilder::statistics(market, QStringLiteral("HSI.HK"))->turnoverratio().empty());
}

} // namespace
