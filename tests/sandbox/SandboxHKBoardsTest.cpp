/*
 * Exercises the Hong Kong boards on a market that each test builds for itself: membership, display
 * texts, sorting and paging, the watchlist's details and index constituents.
 * SandboxHKBoards::record turns one security into a message of texts, and sortNumber reads such
 * texts back into numbers so that rows can be compared. Tests that match a record against the
 * market, a page or an order book do so with no step in between, since a step may change the
 * quotes. One test starts child processes to compare texts drawn from a code.
 */
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxHKUniverse.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxStockDetail.h"
#include "tests/sandbox/SandboxChildPrint.h"

#include "BasicReferenceDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Board = SandboxHKBoards::Board;

// Hidden inside the tests whose loop variable is also called code.
QString code(const HqDetailBySecurityCodesVO &vo) { return QString::fromStdString(vo.securitycode()); }

TEST(SandboxHKBoardsTest, UniverseFollowsTheHandWrittenOneWithTheFiveBoards)
{
    const SandboxMarket market;
    const QList<SandboxSecurity> all = market.securities();
    ASSERT_GT(all.size(), 3000);
    // Positions count here as well as content: places 0 and 19 are fixed, so inserting a security
    // ahead of either breaks these checks.
    EXPECT_EQ(all.at(0).securityCode, "00700.HK");
    EXPECT_EQ(all.at(19).securityCode, "399001.SZ");
    QSet<QString> codes;
    for (const SandboxSecurity &s : all)
        codes.insert(s.securityCode);
    EXPECT_EQ(codes.size(), all.size()) << "codes are unique";

    const int main = int(SandboxHKBoards::members(market, Board::Main).size());
    const int gem = int(SandboxHKBoards::members(market, Board::Gem).size());
    const int etf = int(SandboxHKBoards::members(market, Board::Etf).size());
    const int connect = int(SandboxHKBoards::members(market, Board::Connect).size());
    EXPECT_EQ(main, SandboxHKUniverse::kMainBoardCount + 4); // with the four hand-written stocks
    EXPECT_EQ(gem, SandboxHKUniverse::kGemCount);
    EXPECT_EQ(etf, SandboxHKUniverse::kEtfCount);
    // A size from 490 to 610 passes.
    EXPECT_NEAR(connect, 550, 60);
    // Connect is left out of the sum: the three other boards already make up the whole, and adding
    // its roughly 550 members would break the equality.
    EXPECT_EQ(SandboxHKBoards::members(market, Board::All).size(), main + gem + etf);
    int delayed = 0;
    for (const SandboxSecurity *s : SandboxHKBoards::members(market, Board::All)) {
        delayed += s->realTime ? 0 : 1;
        EXPECT_FALSE(s->name.isEmpty());
        // Ten characters fit a date with a four-digit year, two-digit month and day, and two
        // separators.
        EXPECT_EQ(s->listingDate.size(), 10) << qPrintable(s->securityCode);
        EXPECT_GT(s->lotSize, 0);
        if (s->board == QLatin1String("etf")) {
            EXPECT_EQ(s->dataType, "10002");
        }
    }
    // From 1 to 19 delayed securities, so both states of realTime occur on the boards.
    EXPECT_GT(delayed, 0);
    EXPECT_LT(delayed, 20);
}

TEST(SandboxHKBoardsTest, RecordTextsAreDisplayTexts)
{
    SandboxMarket market;
    for (int i = 0; i < 30; ++i)
        market.step();
    const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, *market.security("00700.HK"));
    EXPECT_EQ(vo.name(), "腾讯控股");
    // The part after the point: "512.400" gives "400", three digits. value(1) yields an empty
    // string when there is no point, so such a price fails the check instead of reading out of
    // range.
    EXPECT_EQ(QString::fromStdString(vo.lastprice()).split('.').value(1).size(), 3);
    EXPECT_TRUE(QString::fromStdString(vo.totalmarketcap()).endsWith(QStringLiteral("亿")));
    EXPECT_TRUE(QString::fromStdString(vo.totshr()).endsWith(QStringLiteral("亿")));
    EXPECT_FALSE(vo.listingdate().empty());
    EXPECT_EQ(vo.isrealtime(), "1");
}

// The speed and the order ratio move with the market: the speed is the
// market's five-minute change and the order ratio the one the security's own
// page shows.
TEST(SandboxHKBoardsTest, SpeedAndOrderRatioFollowTheMarket)
{
    SandboxMarket market;
    const QStringList codes{QStringLiteral("00700.HK"), QStringLiteral("00005.HK"), QStringLiteral("AAPL"),
                            QStringLiteral("600519.SH")};
    QSet<QString> speeds;
    for (int i = 0; i < 400; ++i) {
        market.step();
        // Samples after every 50th step, at i = 49, 99 and so on to 399: eight rounds of four
        // codes, or 32 speeds.
        if (i % 50 != 49)
            continue;
        for (const QString &code : codes) {
            SCOPED_TRACE(code.toStdString());
            const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, *market.security(code));
            EXPECT_EQ(QString::fromStdString(vo.speed()),
                      SandboxHKBoards::fixedText(market.speedPercent(code), 2) + QLatin1Char('%'));
            // The page is drawn from the same market state as the record, so the two ratios must
            // agree as text, without a tolerance.
            const std::optional<HqPullBasicDataResponse> page = SandboxStockDetail::pullData(market, code);
            ASSERT_TRUE(page);
            EXPECT_EQ(vo.entrustratio(), page->data().entrustratio());
            speeds.insert(QString::fromStdString(vo.speed()));
        }
    }
    // Four codes whose speeds stood still would give at most four texts, so a fifth proves that at
    // least one speed moved.
    EXPECT_GT(speeds.size(), 4);
}

// A list row's best bid and ask, with their sizes, are its order book's
// first levels, as its page's order book shows them beside the watchlist:
// they were once a size drawn per code, and the index future, with a bid
// and an ask in its row, had no book. An index has no book.
TEST(SandboxHKBoardsTest, ARowsBestBidAndAskAreItsOrderBooks)
{
    SandboxMarket market;
    for (int i = 0; i < 5; ++i)
        market.step();
    for (const char *code : {"00700.HK", "600519.SH", "AAPL", "HSIF.HK"}) {
        SCOPED_TRACE(code);
        const SandboxSecurity *s = market.security(QLatin1String(code));
        ASSERT_NE(s, nullptr);
        const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, *s);
        // One level is enough, since a row shows just the best bid and ask.
        const std::optional<SandboxMarket::OrderBook> book = market.orderBook(s->securityCode, 1);
        ASSERT_TRUE(book);
        EXPECT_EQ(vo.bidprice(),
                  SandboxMarket::priceText(book->bids.first().price, s->decimals).toStdString());
        EXPECT_EQ(vo.askprice(),
                  SandboxMarket::priceText(book->asks.first().price, s->decimals).toStdString());
        // The row carries its sizes as text, so they are read back into numbers. The comparison
        // has no rounding allowance of its own: a size shortened with loss of digits would fail.
        EXPECT_DOUBLE_EQ(SandboxHKBoards::sortNumber(QString::fromStdString(vo.bidvol())),
                         double(book->bids.first().quantity));
        EXPECT_DOUBLE_EQ(SandboxHKBoards::sortNumber(QString::fromStdString(vo.askvol())),
                         double(book->asks.first().quantity));
    }
    // With no book to draw on, an index's row gives its last price as the bid.
    const SandboxSecurity *index = market.security(QStringLiteral("HSI.HK"));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(SandboxHKBoards::record(market, *index).bidprice(),
              SandboxMarket::priceText(market.quote(index->securityCode)->last, index->decimals)
                  .toStdString());
}

// What a record draws from a code (its industry, bid volume, turnover and
// dividend ratios), one line a code.
QString sandboxBoardsDrawnFields()
{
    // A fresh market that is not stepped, so the texts don't depend on how far the prices have
    // moved.
    const SandboxMarket market;
    QStringList out;
    for (const char *code : {"00700.HK", "MSFT", "LVX", "600519.SH", "00005.HK"}) {
        // A code the market doesn't know adds no line. The caller notices by counting lines.
        const SandboxSecurity *s = market.security(QLatin1String(code));
        if (!s)
            continue;
        const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, *s);
        out << QString::fromStdString(vo.industryname() + " " + vo.bidvol() + " " +
                                      vo.avgturnoverrate() + " " + vo.dividendratio());
    }
    return out.join(QLatin1Char('\n'));
}

// Run by the test below in processes of their own: prints the drawn fields.
TEST(SandboxHKBoardsTest, DrawnFieldsChild)
{
    // In an ordinary run the variable is unset and this test skips itself.
    if (qEnvironmentVariable("QZ_BOARDS_DRAWN_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "run by ARecordsDrawnFieldsAreTheSameInEveryProcess";
    // The label and markers set the fields apart from the test runner's own output. The label, the
    // variable and this test's name must stay the same as the arguments given to sandboxChildPrint
    // below.
    std::printf("drawn<<%s>>\n", sandboxBoardsDrawnFields().toUtf8().constData());
}

// The same in every process: Qt's string hash takes a per-process seed, and a
// stock changed its industry (and with it its peers' ranking) at every restart.
TEST(SandboxHKBoardsTest, ARecordsDrawnFieldsAreTheSameInEveryProcess)
{
    const QString here = sandboxBoardsDrawnFields();
    // Five codes make five lines and so four line breaks; fewer means that a code was skipped, and
    // the comparison would cover less than it should.
    ASSERT_EQ(here.count(QLatin1Char('\n')), 4);
    // With this process that makes three, each with its own hash seed, so a draw that leans on the
    // seed is unlikely to agree in all of them by chance.
    for (int run = 0; run < 2; ++run) {
        const std::optional<QString> out =
            sandboxChildPrint(QStringLiteral("SandboxHKBoardsTest.DrawnFieldsChild"),
                              QStringLiteral("QZ_BOARDS_DRAWN_CHILD"), QStringLiteral("drawn"));
        ASSERT_TRUE(out) << "child " << run;
        EXPECT_EQ(*out, here) << "child " << run;
    }
}

TEST(SandboxHKBoardsTest, SortNumbersReadTheirUnits)
{
    EXPECT_DOUBLE_EQ(SandboxHKBoards::sortNumber(QStringLiteral("1.2亿")), 1.2e8);
    EXPECT_DOUBLE_EQ(SandboxHKBoards::sortNumber(QStringLiteral("9800万")), 9.8e7);
    // 万 is 1e4 and 亿 is 1e8, so 万亿 is 1e12. Reading the last character alone would give 1.1e8
    // here, so the double unit has to be told apart from a plain 亿.
    EXPECT_DOUBLE_EQ(SandboxHKBoards::sortNumber(QStringLiteral("1.1万亿")), 1.1e12);
    EXPECT_DOUBLE_EQ(SandboxHKBoards::sortNumber(QStringLiteral("-3.5%")), -3.5);
    EXPECT_DOUBLE_EQ(SandboxHKBoards::sortNumber(QStringLiteral("--")), 0);
}

// A value that rounds to zero prints as zero, without a sign; one that
// rounds away from it keeps its sign.
TEST(SandboxHKBoardsTest, NumbersThatRoundToZeroHaveNoSign)
{
    struct Case
    {
        double value;
        int digits;
        const char *text;
    };
    // At two digits the turning point lies between -0.004 and -0.005. Negative zero has a case of
    // its own because it is not less than zero, yet standard formatting prints its minus.
    const Case cases[] = {
        {-0.001, 2, "0.00"}, {-0.004, 2, "0.00"}, {-0.005, 2, "-0.01"}, {0, 2, "0.00"},
        {0.004, 2, "0.00"},  {-0.0, 2, "0.00"},   {-0.4, 0, "0"},       {-1.26, 1, "-1.3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SandboxHKBoards::fixedText(c.value, c.digits), QLatin1String(c.text))
            << c.value << " to " << c.digits;
    // The whole-number volumes go through the same rule.
    EXPECT_EQ(SandboxHKBoards::volumeText(-0.4), QStringLiteral("0"));
}

TEST(SandboxHKBoardsTest, PagesAreSortedInTheOrderSentAndHonourOffsetAndLimit)
{
    SandboxMarket market;
    for (int i = 0; i < 20; ++i)
        market.step();
    struct Case
    {
        const char *key;
        const char *order;
    };
    // The keys cover different kinds of text, dates among them, and both directions.
    for (const Case c : {Case{"turnOver", "DESC"}, Case{"totalMarketCap", "ASC"}, Case{"highAndLowLimited", "DESC"},
                         Case{"listingDate", "ASC"}, Case{"peTtm", "DESC"}}) {
        const auto answer = SandboxHKBoards::page(market, Board::Main, c.key, c.order, 0, 400);
        ASSERT_EQ(answer.data_size(), 400) << c.key;
        // The sort key is spelt peTtm but the message field peTTM; the other keys match their
        // fields. Reflection then reads whichever field was sorted by, so one loop serves every
        // key.
        const auto *field = HqDetailBySecurityCodesVO::descriptor()->FindFieldByName(
            QString::fromLatin1(c.key) == "peTtm" ? "peTTM" : c.key);
        ASSERT_NE(field, nullptr);
        const auto *r = HqDetailBySecurityCodesVO::GetReflection();
        const bool desc = QString::fromLatin1(c.order) == "DESC";
        // Checking neighbours is enough to prove the whole page sorted. Equal values pass in
        // either direction.
        for (int i = 1; i < answer.data_size(); ++i) {
            QString a = QString::fromStdString(r->GetString(answer.data(i - 1), field));
            QString b = QString::fromStdString(r->GetString(answer.data(i), field));
            const bool date = QString::fromLatin1(c.key) == "listingDate";
            // Without its slashes a date compares as a number: 2004/06/16 becomes 20040616. This
            // works because the year comes first and months and days have two digits. remove
            // changes the string in place, so a and b are not const.
            const double x = date ? a.remove('/').toDouble() : SandboxHKBoards::sortNumber(a);
            const double y = date ? b.remove('/').toDouble() : SandboxHKBoards::sortNumber(b);
            ASSERT_TRUE(desc ? x >= y : x <= y) << c.key << " " << i;
        }
    }
    const auto first = SandboxHKBoards::page(market, Board::Gem, "securityCode", "ASC", 0, 100);
    const auto second = SandboxHKBoards::page(market, Board::Gem, "securityCode", "ASC", 100, 100);
    const auto tail = SandboxHKBoards::page(market, Board::Gem, "securityCode", "ASC", 300, 100);
    ASSERT_EQ(first.data_size(), 100);
    EXPECT_EQ(code(first.data(0)), "08001.HK");
    EXPECT_EQ(code(second.data(0)), "08101.HK");
    // An offset of 300 leaves 50 rows, so the board holds 350, and the offset of 400 below lies
    // past its end. That gives an empty page, as does a limit of 0.
    EXPECT_EQ(tail.data_size(), 50);
    EXPECT_EQ(SandboxHKBoards::page(market, Board::Gem, "securityCode", "ASC", 400, 100).data_size(), 0);
    EXPECT_EQ(SandboxHKBoards::page(market, Board::Gem, "securityCode", "ASC", 0, 0).data_size(), 0);
    // Names are ordered as plain strings: QString compares UTF-16 code units, not the pinyin order
    // of a locale.
    const auto names = SandboxHKBoards::page(market, Board::Etf, "name", "DESC", 0, 150);
    for (int i = 1; i < names.data_size(); ++i)
        ASSERT_GE(QString::fromStdString(names.data(i - 1).name()), QString::fromStdString(names.data(i).name()));
}

} // namespace

namespace {

// The watchlist asks quotes of every market it holds in one request 66.
TEST(SandboxHKBoardsDetailsTest, DetailsAnswerEveryMarketInTheOrderAsked)
{
    const SandboxMarket market;
    HqDetailBySecurityCodesResponse answer;
    ASSERT_TRUE(SandboxHKBoards::details(
        market,
        QStringLiteral("[{\"securityCode\":\"AAPL\",\"dataType\":\"20000\"},{\"securityCode\":\"600519.SH\","
                       "\"dataType\":\"30000\"},{\"securityCode\":\"NOPE\",\"dataType\":\"10000\"},"
                       "{\"securityCode\":\"HSI.HK\",\"dataType\":\"10001\"},{\"securityCode\":\"IXIC\","
                       "\"dataType\":\"20001\"}]"),
        &answer));
    // Five codes were asked and four come back: the unknown one is dropped and the rest close up.
    // A row's place therefore need not match its place in the request, so rows have to be matched
    // by code.
    ASSERT_EQ(answer.data_size(), 4);
    const char *codes[] = {"AAPL", "600519.SH", "HSI.HK", "IXIC"};
    const char *types[] = {"20000", "30000", "10001", "20001"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(answer.data(i).securitycode(), codes[i]);
        EXPECT_EQ(answer.data(i).datatype(), types[i]);
        EXPECT_FALSE(answer.data(i).lastprice().empty()) << codes[i];
    }
    HqDetailBySecurityCodesResponse none;
    // An empty list is a valid request with no rows, while the bare object below is refused
    // because the codes must come in an array.
    EXPECT_TRUE(SandboxHKBoards::details(market, QStringLiteral("[]"), &none));
    EXPECT_EQ(none.data_size(), 0);
    EXPECT_FALSE(SandboxHKBoards::details(market, QStringLiteral("{\"securityCode\":\"AAPL\"}"), &none));
}

} // namespace

namespace {

TEST(SandboxHKBoardsTest, IndexConstituentsOfTheTwoHeadlineIndexesOnly)
{
    const SandboxMarket market;
    for (const char *index : {"HSI.HK", "HSCEI.HK"}) {
        const auto answer = SandboxHKBoards::indexConstituents(market, index, "securityCode", "ASC");
        ASSERT_TRUE(answer) << index;
        // The answer is asked for in ascending code order, so the index's own list is sorted the
        // same way before the two are compared row by row.
        QStringList expected = SandboxHKIndexes::constituents(index);
        expected.sort();
        // Stops the test on a mismatch, which keeps expected.at(i) in range below.
        ASSERT_EQ(answer->data_size(), expected.size()) << index;
        for (int i = 0; i < answer->data_size(); ++i)
            ASSERT_EQ(code(answer->data(i)), expected.at(i)) << index << i;
        // The records are the boards' own.
        const SandboxSecurity *first = market.security(expected.first());
        ASSERT_TRUE(first);
        // Comparing the serialized bytes covers every field at once, so a constituent's row can't
        // differ from its board row in a field that no other check names.
        EXPECT_EQ(answer->data(0).SerializeAsString(), SandboxHKBoards::record(market, *first).SerializeAsString());
    }
    // An index without a constituent list gives no answer at all, which a caller can tell from an
    // empty list.
    EXPECT_FALSE(SandboxHKBoards::indexConstituents(market, "HSCCI.HK", "securityCode", "ASC"));
    EXPECT_FALSE(SandboxHKBoards::indexConstituents(market, "", "securityCode", "ASC"));
    // Another order is taken as sent.
    const auto desc = SandboxHKBoards::indexConstituents(market, "HSI.HK", "securityCode", "DESC");
    ASSERT_TRUE(desc);
    // A strict comparison works because codes are unique.
    EXPECT_GT(code(desc->data(0)), code(desc->data(1)));
}

} // namespace
