// The rise/fall distribution's rows and bars.

#include "quote/detail/IdxFluctatedCell.h"
#include "quote/detail/IdxFluctatedModel.h"

#include "QuoteSnapshotMessages.pb.h"

#include <gtest/gtest.h>

namespace idx_fluctated_model_test {

using qz::IdxFluctatedModel;

TEST(IdxFluctatedModelTest, SharesAreEachBandsPartOfItsSide)
{
    // The counts add up to 25, so the first band's share is 12 / 25 = 0.48 and the last one's 1 /
    // 25 = 0.04, both written with two decimals.
    const QList<IdxFluctatedModel::Row> rows = IdxFluctatedModel::rows({"12", "6", "4", "2", "1"});
    ASSERT_EQ(rows.size(), 5);
    const QStringList labels{"0-3%", "3-5%", "5-7%", "7-10%", ">10%"};
    const QStringList counts{"12", "6", "4", "2", "1"};
    const QStringList shares{"0.48", "0.24", "0.16", "0.08", "0.04"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows.at(i), (QStringList{labels.at(i), counts.at(i), shares.at(i)})) << i;
    // A quarter.
    EXPECT_EQ(IdxFluctatedModel::rows({"1", "1", "1", "1", "0"}).at(0).at(2), "0.25");
}

TEST(IdxFluctatedModelTest, MissingAndNullCountsAreZeroAndAnEmptySideHasOnePointBars)
{
    EXPECT_EQ(IdxFluctatedModel::verifyString("null"), "0");
    EXPECT_EQ(IdxFluctatedModel::verifyString(""), "0");
    EXPECT_EQ(IdxFluctatedModel::verifyString("7"), "7");
    const auto rows = IdxFluctatedModel::rows({"null", "null", "null", "null", "null"});
    for (const auto &row : rows) {
        // A side without a single count must not divide by its zero total: the share is then a
        // bare "0", while an empty band of a side that does have counts reads "0.00". The bar
        // still gets a width of 1 out of 100.
        EXPECT_EQ(row.at(1), "0");
        EXPECT_EQ(row.at(2), "0");
        EXPECT_EQ(IdxFluctatedModel::barWidth(row, 100), 1);
    }
}

TEST(IdxFluctatedModelTest, EachSideTakesItsSharesWithinItself)
{
    HqDistributionIndexDataVO vo;
    vo.set_up0_3("12");
    vo.set_up3_5("6");
    vo.set_up5_7("4");
    vo.set_up7_10("2");
    vo.set_up10_("1");
    // The down side adds up to 2, so its first share is 1 / 2 = 0.50. If both sides shared one
    // total of 27, the first up share would drop from 0.48 to 0.44. The down bands left unset
    // count as zero.
    vo.set_down0_3("1");
    vo.set_down3_5("1");
    const auto up = IdxFluctatedModel::rows(IdxFluctatedModel::upCounts(vo));
    const auto down = IdxFluctatedModel::rows(IdxFluctatedModel::downCounts(vo));
    EXPECT_EQ(up.at(0).at(2), "0.48");
    EXPECT_EQ(down.at(0).at(2), "0.50");
    EXPECT_EQ(down.at(1).at(2), "0.50");
    EXPECT_EQ(down.at(2), (QStringList{"5-7%", "0", "0.00"}));
}

TEST(IdxFluctatedModelTest, TheBarSpansItsShareOfTheWayToTheCountLabel)
{
    IdxFluctatedCell cell;
    cell.setData({"0-3%", "12", "0.48"});
    const QRectF rect(0, 0, 126, 20);
    // The length a full bar may take, from its left edge to where the count label starts; a share
    // of 1 ends exactly at the label.
    const double span = IdxFluctatedCell::labelLeft(rect) - IdxFluctatedCell::barLeft(rect);
    EXPECT_DOUBLE_EQ(cell.barRect(rect).width(), 0.48 * span);
    EXPECT_EQ(cell.count(), "12");
    cell.setData({"1", "2"}); // too short: unchanged
    EXPECT_EQ(cell.count(), "12");
    cell.setData({">10%", "0", "1"});
    EXPECT_DOUBLE_EQ(cell.barRect(rect).right(), IdxFluctatedCell::labelLeft(rect));
}

} // namespace idx_fluctated_model_test
