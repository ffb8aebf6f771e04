/*
 * Checks how a market code string is turned into a market number and a stock type, and which stock
 * types count as an index. Codes are matched as exact text, and a code that is not in the table
 * gives market 3 and type -1.
 */
#include "common/text/QZMarketText.h"

#include <gtest/gtest.h>

namespace {

TEST(QZMarketTextTest, DecodingTable)
{
    struct Case
    {
        const char *code;
        qint64 market;
        qint64 stockType;
    };
    // The digits cannot be used directly: 10002 gives type 4, 10004 type 2 and 10009 type 8, while
    // codes starting with 2 give market 2 and those starting with 3 give market 1.
    const Case cases[] = {
        {"10000", 0, 0},
        {"10001", 0, 1},
        {"10002", 0, 4},
        {"10003", 0, 3},
        {"10004", 0, 2},
        {"10005", 0, 5},
        {"10006", 0, 6},
        {"10007", 0, 7},
        {"10009", 0, 8},
        {"20000", 2, 0},
        {"20001", 2, 1},
        {"20002", 2, 4},
        {"20006", 2, 6},
        {"20007", 2, 7},
        {"30000", 1, 0},
        {"30001", 1, 1},
        {"30006", 1, 6},
        {"30007", 1, 7},
        // Outside the table: no trimming, no numeric reading.
        {"10008", 3, -1},
        {"20003", 3, -1},
        {"20004", 3, -1},
        {"20005", 3, -1},
        {"30002", 3, -1},
        {"30003", 3, -1},
        {"30004", 3, -1},
        {"30005", 3, -1},
        {" 10000", 3, -1},
        {"10000 ", 3, -1},
        {"010000", 3, -1},
        {"1000", 3, -1},
        {"abc", 3, -1},
    };
    for (const Case &c : cases) {
        // 99 is in no row, so an output left unwritten would fail the check.
        qint64 market = 99;
        qint64 stockType = 99;
        qz::QZMarketText::judgeMarket(&market, &stockType, QString::fromLatin1(c.code));
        EXPECT_EQ(market, c.market) << c.code;
        EXPECT_EQ(stockType, c.stockType) << c.code;
    }
}

TEST(QZMarketTextTest, EmptyCodeKeepsStockTypeAndNullOutputsAreAccepted)
{
    for (const QString &empty : {QString(), QString("")}) {
        qint64 market = 0;
        qint64 stockType = 5;
        qz::QZMarketText::judgeMarket(&market, &stockType, empty);
        EXPECT_EQ(market, 3);
        // An empty code sets only the market; an unknown code would have set the type to -1.
        EXPECT_EQ(stockType, 5);
    }
    qint64 market = 99;
    qz::QZMarketText::judgeMarket(&market, nullptr, "20001");
    EXPECT_EQ(market, 2);
    qint64 stockType = 99;
    qz::QZMarketText::judgeMarket(nullptr, &stockType, "10003");
    EXPECT_EQ(stockType, 3);
    // Nothing to compare: the call only has to return.
    qz::QZMarketText::judgeMarket(nullptr, nullptr, "10003");
}

TEST(QZMarketTextTest, IndexTypes)
{
    // The range goes past both ends of the types in the table and includes -1, the type of an
    // unknown code.
    for (qint64 t = -2; t <= 9; ++t)
        EXPECT_EQ(qz::QZMarketText::isIndexType(t), t == 1 || t == 6 || t == 7) << t;
}

} // namespace
