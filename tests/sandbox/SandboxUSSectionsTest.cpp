/*
 * Checks the US side of the section queries: block lists sorted by their change, index members
 * fetched page by page, and quotes for a mixed list of codes. The first two steps are the same in
 * both tests: a virtual time scope is opened, then a market is built and stepped five times, after
 * which it stays still while it is queried. That stillness lets separate calls, such as the pages
 * of one list, be compared with each other. Expected sizes are taken from SandboxUSAShareLists,
 * the source of the members.
 */
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include "platform/QZVirtualTime.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The constituent columns' sort keys of the older US lists.
const char *const kUsSectionKeys[] = {
    "securityCode", "name",           "lastPrice",     "highAndLow",      "highAndLowLimited", "bidPrice",
    "askPrice",     "bidVol",         "askVol",        "volume",          "turnOver",          "openPrice",
    "preClosePrice", "highPrice",     "lowPrice",      "turnOverRatio",   "avgTurnoverRate",   "speed",
    "PE",           "PB",             "totShr",        "swing",           "relativeRatio",     "entrustRatio",
    "totalMarketCap", "ssrq",
};

TEST(SandboxUSSectionsTest, UsBlocksAndIndexesSortByTheirChange)
{
    // Declared before the market so that it is destroyed after it, and virtual time lasts as long
    // as the market does.
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 5; ++i)
        market.step();
    for (const char *type : {"20006", "20007"}) {
        SCOPED_TRACE(type);
        for (const char *order : {"DESC", "ASC"}) {
            const auto list = SandboxHKSections::blockList(market, type, "highAndLowLimited", order);
            ASSERT_EQ(list.data_size(), SandboxUSAShareLists::blocksOfType(type).size());
            // A floor on the size, since an empty or one-row list would pass the order check below
            // without comparing anything.
            ASSERT_GT(list.data_size(), 20);
            for (int i = 1; i < list.data_size(); ++i) {
                // The cell is display text, so it is turned into a number before it is compared.
                const float a = SandboxHKBoards::sortNumber(QString::fromStdString(list.data(i - 1).highandlowlimited()));
                const float b = SandboxHKBoards::sortNumber(QString::fromStdString(list.data(i).highandlowlimited()));
                if (QLatin1String(order) == QLatin1String("DESC"))
                    EXPECT_GE(a, b);
                else
                    EXPECT_LE(a, b);
                EXPECT_EQ(list.data(i).datatype(), type);
            }
        }
    }
    const auto indexes = SandboxHKSections::blockList(market, "20001", "securityCode", "ASC");
    QStringList codes;
    for (const auto &row : indexes.data())
        codes << QString::fromStdString(row.securitycode());
    EXPECT_TRUE(codes.contains("DJI"));
    EXPECT_TRUE(codes.contains("GSPC"));
}

TEST(SandboxUSSectionsTest, GspcPagesByEveryKeyAndDjiInOneAnswer)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 5; ++i)
        market.step();
    const qsizetype members = SandboxUSAShareLists::constituents("GSPC").size();
    ASSERT_EQ(members, 500);
    for (const char *key : kUsSectionKeys) {
        for (const char *order : {"DESC", "ASC"}) {
            SCOPED_TRACE(std::string(key) + " " + order);
            // Collects the codes of all pages. A code served twice is stored once, so a repeat
            // shows up as a set smaller than the member count.
            QSet<std::string> seen;
            // Offsets run 0, 100, 200, 300, 400, which makes five full pages for 500 members.
            // Every page is a new query, so members with equal sort values must fall in the same
            // order each time, or one could appear on two pages and another on none.
            for (qint64 offset = 0; offset < members; offset += 100) {
                const auto page = SandboxHKSections::relationPage(market, "GSPC", key, order, offset, 100);
                ASSERT_EQ(page.data_size(), 100);
                for (const auto &vo : page.data())
                    seen.insert(vo.securitycode());
            }
            EXPECT_EQ(seen.size(), size_t(members)) << "a page repeats or skips a member";
            // Offset 500 is one past the last member, index 499, and must give an empty page
            // rather than the last one again.
            EXPECT_EQ(SandboxHKSections::relationPage(market, "GSPC", key, order, members, 100).data_size(), 0);
        }
    }
    // "DJI": its 30 in one answer of at most 100.
    const auto dji = SandboxHKSections::relationPage(market, "DJI", "securityCode", "ASC", 0, 100);
    EXPECT_EQ(dji.data_size(), 30);
    // The quotes of US codes, blocks and stocks alike (66).
    const QString block = SandboxUSAShareLists::blocksOfType("20006").at(0).securityCode;
    HqDetailBySecurityCodesResponse quotes;
    // The request is a JSON array in which each code carries its own data type, so a stock and a
    // block can be asked for in one call. The checks below expect the quotes in the order asked.
    ASSERT_TRUE(SandboxHKBoards::details(
        market, QStringLiteral(R"([{"securityCode":"AAPL","dataType":"20000"},{"securityCode":"%1","dataType":"20006"}])").arg(block),
        &quotes));
    ASSERT_EQ(quotes.data_size(), 2);
    EXPECT_EQ(quotes.data(0).securitycode(), "AAPL");
    EXPECT_FALSE(quotes.data(0).name().empty());
    EXPECT_EQ(QString::fromStdString(quotes.data(1).securitycode()), block);
}

} // namespace
