#include "market/QZMarketTool.h"

#include <gtest/gtest.h>

namespace {

TEST(QZMarketToolTest, MenuItemIsDisabledWhenSomePairMatchesOnKeyAndTag)
{
    using M = QZMarketCompareModel;
    const struct
    {
        const char *what;
        QList<M> pairs;
        bool enabled;
    } cases[] = {
        {"no pairs", {}, true},
        {"the column already shows the key",
         {M::modelWithValue1("turnOver", "turnOver", 3, 3)},
         false},
        {"same key, another item", {M::modelWithValue1("turnOver", "turnOver", 3, 4)}, true},
        {"same item, another column", {M::modelWithValue1("volume", "turnOver", 3, 3)}, true},
        {"one pair of several",
         {M::modelWithValue1("lastPrice", "highAndLow", 1, 1),
          M::modelWithValue1("lastPrice", "lastPrice", 2, 2),
          M::modelWithValue1("lastPrice", "turnOver", 3, 2)},
         false},
        {"keys compare as text", {M::modelWithValue1("LastPrice", "lastPrice", 2, 2)}, true},
        {"a missing key never matches", {M::modelWithValue1(QString(), "", 2, 2)}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZMarketTool::getTrueOrFalseWithModelArr(c.pairs), c.enabled) << c.what;
}

TEST(QZMarketToolTest, CompareModelKeepsItsFourValuesInOrder)
{
    const QZMarketCompareModel model =
        QZMarketCompareModel::modelWithValue1("ssrq", "listingDate", 7, 9);
    EXPECT_EQ(model.value1, QString("ssrq"));
    EXPECT_EQ(model.value1_compare, QString("listingDate"));
    EXPECT_EQ(model.value2, 7);
    EXPECT_EQ(model.value2_compare, 9);
}

} // namespace
