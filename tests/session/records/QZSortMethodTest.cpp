/*
 * Pins the order in which quote rows sort. A case names a column key, a direction and two texts;
 * rowWith puts each text into a fresh row and sortKey compares the two, giving -1 when the first
 * row goes first, 1 when the second does and 0 when they tie. The direction is already part of
 * that sign, so a caller sorts on the result as it is. The later tests use the comparison in a
 * real sort and cover the deal comparison and two predicates.
 */
#include "session/records/QZSortMethod.h"

#include "session/records/QZMraketSocketModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Fills one field and the data type and leaves the rest at their defaults. The ssrq column is
// stored as listingDate; PE is mapped to its field by the caller.
QZMraketSocketModel rowWith(const QString &key, const QString &value, const QString &dataType = QStringLiteral("10000"))
{
    QZMraketSocketModel row;
    row.dataType = dataType;
    if (key == QLatin1String("securityCode"))
        row.setSecurityCode(value);
    else
        row.setValue(value, key == QLatin1String("ssrq") ? u"listingDate" : QStringView(key));
    return row;
}

struct SortCase
{
    const char *what;
    QString key;
    bool ascend;
    QString first, second;
    int expected;
    QString firstType = QStringLiteral("10000");
    QString secondType = QStringLiteral("10000");
};

class QZSortMethodCases : public testing::TestWithParam<SortCase> {};

TEST_P(QZSortMethodCases, ComparesByTheColumnRule)
{
    const SortCase &c = GetParam();
    const QString field = c.key == QLatin1String("PE") ? QStringLiteral("pe") : c.key;
    const auto a = rowWith(field, c.first, c.firstType);
    const auto b = rowWith(field, c.second, c.secondType);
    EXPECT_EQ(QZSortMethod::sortKey(c.key, c.ascend, a, b), c.expected) << c.what;
}

const QString kEmpty;

// Amounts compare by value: 1.2亿 is 120,000,000 against 98,000,000 for 9800万. An empty last price
// goes last in both directions, so the direction does not turn it round, whereas an empty avgPrice
// counts 0 and goes before 1. Two blocks compare from the third character, 1200 against 0300; a
// block beside a stock uses the whole code, where the letters make BK1200 count 0, below 300. The
// last case ties because single precision rounds both numbers to 100,000,000.
INSTANTIATE_TEST_SUITE_P(Rules, QZSortMethodCases, testing::Values(
    SortCase{"1.2亿 above 9800万 descending", "turnOver", false, "1.2亿", "9800万", -1},
    SortCase{"1.2亿 after 9800万 ascending", "turnOver", true, "1.2亿", "9800万", 1},
    SortCase{"1.5K equals 1500", "bidVol", true, "1.5K", "1500", 0},
    SortCase{"2M above 3万", "askVol", false, "2M", "3万", -1},
    SortCase{"1.1万亿 above 9000亿", "totalMarketCap", false, "1.1万亿", "9000亿", -1},
    SortCase{"empty last price last ascending", "lastPrice", true, kEmpty, "5.2", 1},
    SortCase{"empty last price last descending", "lastPrice", false, kEmpty, "5.2", 1},
    SortCase{"empty last price last, either side", "lastPrice", false, "5.2", kEmpty, -1},
    SortCase{"-- counts 0 among the numbers", "lastPrice", true, "--", "0.5", -1},
    SortCase{"-- equals 0", "lastPrice", true, "--", "0", 0},
    SortCase{"percent text by its number", "highAndLowLimited", false, "12.5%", "-3.1%", -1},
    SortCase{"PE reads pe", "PE", true, "8.1", "12", -1},
    SortCase{"00700.HK as 700", "securityCode", true, "00700.HK", "01000.HK", -1},
    SortCase{"letters give 0", "securityCode", true, "ABC", "00001.HK", -1},
    SortCase{"blocks by the code from the third character", "securityCode", true, "BK1200", "AA0300", 1,
             "10006", "10007"},
    SortCase{"a block and a stock by the whole codes", "securityCode", true, "BK1200", "00300.HK", -1,
             "10006", "10000"},
    SortCase{"name by plain character order", "name", true, "Beta", "alpha", -1},
    SortCase{"name descending swaps", "name", false, "Beta", "alpha", 1},
    SortCase{"unknown key leaves rows equal", "noSuchColumn", true, "1", "2", 0},
    SortCase{"neighbouring listing dates in order", "ssrq", true, "2019/05/11", "2019/05/12", -1},
    SortCase{"listing dates by date", "ssrq", false, "2019/05/10", "2018/12/31", -1},
    SortCase{"a listing date without / counts 0", "ssrq", true, "20190510", "2018/12/31", -1},
    SortCase{"empty listing date last descending", "ssrq", false, kEmpty, "2018/12/31", 1},
    SortCase{"plain number has no sentinel", "avgPrice", true, kEmpty, "1", -1},
    SortCase{"single precision beyond seven digits", "lastPrice", true, "100000001", "100000002", 0}));

TEST(QZSortMethodTest, SortedListPutsMissingTurnoverLastBothWays)
{
    std::vector<QZMraketSocketModel> rows;
    for (const char *text : {"9800万", "", "1.2亿", "512"})
        rows.push_back(rowWith(QStringLiteral("turnOver"), QString::fromUtf8(text)));
    for (const bool ascend : {true, false}) {
        auto sorted = rows;
        // Testing for < 0 makes ties false, as a sort predicate requires; with <= two equal rows
        // would each claim to go first.
        std::stable_sort(sorted.begin(), sorted.end(), [ascend](const auto &a, const auto &b) {
            return QZSortMethod::sortKey(QStringLiteral("turnOver"), ascend, a, b) < 0;
        });
        // The empty row ends last both ways, so the descending list is not simply the ascending
        // one reversed.
        EXPECT_EQ(sorted.back().turnOver, QString()) << ascend;
        EXPECT_EQ(sorted.front().turnOver, ascend ? QStringLiteral("512") : QStringLiteral("1.2亿"));
    }
}

TEST(QZSortMethodTest, DealStatisticsCompareThePickedField)
{
    struct Deal
    {
        QString price, volume, rate;
    };
    const Deal a{"10.5", "300", "20%"};
    const Deal b{"10.4", "500", "30%"};
    EXPECT_EQ(QZSortMethod::dealsStaticsSortKey(QStringLiteral("price"), true, a, b), 1);
    EXPECT_EQ(QZSortMethod::dealsStaticsSortKey(QStringLiteral("vol"), true, a, b), -1);
    // A key that is neither price nor vol still compares: a is lower in volume and in rate, 20%
    // against 30%, so descending gives 1.
    EXPECT_EQ(QZSortMethod::dealsStaticsSortKey(QStringLiteral("other"), false, a, b), 1);
}

TEST(QZSortMethodTest, BlockTypesAndDigitTest)
{
    EXPECT_TRUE(QZSortMethod::isIndustryOrConceptBlockDataType(QStringLiteral("10006")));
    EXPECT_TRUE(QZSortMethod::isIndustryOrConceptBlockDataType(QStringLiteral("10007")));
    EXPECT_FALSE(QZSortMethod::isIndustryOrConceptBlockDataType(QStringLiteral("10001")));
    // An empty text passes, so a caller that needs a number must test for empty itself.
    EXPECT_TRUE(QZSortMethod::isAllNum(QString()));
    EXPECT_TRUE(QZSortMethod::isAllNum(QStringLiteral("0123")));
    EXPECT_FALSE(QZSortMethod::isAllNum(QStringLiteral("12.3")));
}

} // namespace
