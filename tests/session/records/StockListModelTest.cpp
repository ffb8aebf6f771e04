/*
 * Compares how two records fill themselves from keyed values. Both derive a shown code when
 * securityCode is set, but they cut different suffixes, so each case runs the same code through
 * both. A second test pins how null, numeric and unknown entries are stored.
 */
#include "session/codetable/QZStockListModel.h"
#include "session/records/StockListModel.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct StockListModelShownCase
{
    const char *code;
    const char *stockListModel;   // StockListModel's rule
    const char *qzStockListModel; // QZStockListModel's rule: ".HK" only
};

void PrintTo(const StockListModelShownCase &c, std::ostream *os)
{
    *os << '"' << c.code << '"';
}

class StockListModelShownTest : public ::testing::TestWithParam<StockListModelShownCase>
{
};

TEST_P(StockListModelShownTest, EachRecordCutsItsOwnSuffixesAndKeepsTheCase)
{
    const StockListModelShownCase c = GetParam();
    StockListModel row;
    row.setValue(QString::fromUtf8(c.code), "securityCode");
    EXPECT_EQ(row.securityCode(), QString::fromUtf8(c.code));
    EXPECT_EQ(row.codeShowed(), QString::fromUtf8(c.stockListModel));
    QZStockListModel status;
    status.setValue(QString::fromUtf8(c.code), "securityCode");
    EXPECT_EQ(status.codeShowed(), QString::fromUtf8(c.qzStockListModel));
}

// StockListModel cuts .HK in either case but .SH and .SZ in capitals only, so "000001.sh" stays
// whole. QZStockListModel leaves "00700.hk" as it is. Neither changes the case of what remains, as
// "aapl" shows.
INSTANTIATE_TEST_SUITE_P(
    Codes, StockListModelShownTest,
    ::testing::Values(StockListModelShownCase{"00700.HK", "00700", "00700"},
                      StockListModelShownCase{"00700.hk", "00700", "00700.hk"},
                      StockListModelShownCase{"000001.SH", "000001", "000001.SH"},
                      StockListModelShownCase{"000001.sh", "000001.sh", "000001.sh"},
                      StockListModelShownCase{"399001.SZ", "399001", "399001.SZ"},
                      StockListModelShownCase{"aapl", "aapl", "aapl"}));

TEST(StockListModelTest, NullsBecomeEmptyTextAndUnknownKeysAreIgnored)
{
    StockListModel row;
    // A null pointer value and an invalid QVariant both end as empty text, and the number 12.5
    // becomes "12.5". The codeShowed entry is dropped because that value is derived and cannot be
    // set by key.
    row.setValuesForKeysWithDictionary({{"name", QVariant::fromValue(nullptr)},
                                        {"lastPrice", 12.5},
                                        {"turnOver", "1.2亿"},
                                        {"highAndLowLimitedOrTurnOver", QVariant()},
                                        {"noSuchField", "x"},
                                        {"codeShowed", "ignored"}});
    EXPECT_EQ(row.name, "");
    // EXPECT_EQ treats a null and an empty QString as equal, so this line is what proves that the
    // name was really stored.
    EXPECT_FALSE(row.name.isNull());
    EXPECT_EQ(row.lastPrice, "12.5");
    EXPECT_EQ(row.turnOver, "1.2亿");
    EXPECT_EQ(row.highAndLowLimitedOrTurnOver, "");
    EXPECT_EQ(row.codeShowed(), QString());
    EXPECT_FALSE(row.setValue("x", "noSuchField"));

    QZStockListModel status;
    status.setValuesForKeysWithDictionary({{"statusDescr", QVariant::fromValue(nullptr)},
                                           {"status", 1},
                                           {"securityCode", QVariant::fromValue(nullptr)}});
    // A null code must leave both the code and its shown form empty, while the number 1 is stored
    // as text.
    EXPECT_EQ(status.statusDescr, "");
    EXPECT_EQ(status.status, "1");
    EXPECT_EQ(status.securityCode(), "");
    EXPECT_EQ(status.codeShowed(), "");
}

} // namespace
