// The deal statistics rows without a display: the average-price row, the
// header sorts, the share bars and the volume texts.

#include "quote/ticks/QZDealsStatisticsModel.h"

#include "ChartTickBrokerMessages.pb.h"

#include <gtest/gtest.h>

namespace {

using qz::QZDealsStatisticsModel;

// Builds an answer from price, volume and share texts, in the order the rows would arrive. An
// empty average price stands for an answer without one, and the previous close of 10.00 is what
// the price colours are measured against.
HqTradeStaticsResponse answer(std::initializer_list<std::tuple<const char *, const char *, const char *>> rows,
                              const char *avgPrice = "", const char *preClose = "10.00")
{
    HqTradeStaticsResponse a;
    for (const auto &[price, volume, rate] : rows) {
        // add_data() returns a pointer into the message, which keeps ownership; it must not be
        // deleted.
        HqTradeStaticsVO *vo = a.add_data();
        vo->set_price(price);
        vo->set_volume(volume);
        vo->set_rate(rate);
    }
    a.set_avgprice(avgPrice);
    a.set_precloseprice(preClose);
    return a;
}

QStringList prices(const QZDealsStatisticsModel &model)
{
    QStringList list;
    for (const qz::TradeStaticsRow &row : model.rows())
        list << row.price;
    return list;
}

// The rows are deliberately out of order and the average lies strictly between two of the prices,
// so every sort puts it in a place that can be told apart.
const HqTradeStaticsResponse kThree =
    answer({{"10.00", "3000", "30"}, {"9.98", "1000", "10"}, {"10.05", "6000", "60"}}, "10.02");

TEST(QZDealsStatisticsModelTest, TheAverageRowStandsByItsPriceWithTwentyDashes)
{
    QZDealsStatisticsModel model;
    model.setAnswer(kThree);
    // A fresh model sorts by price, highest first, and the average row is slotted in by its own
    // price: 10.02 falls between 10.05 and 10.00.
    EXPECT_EQ(prices(model), QStringList({"10.05", "10.02", "10.00", "9.98"}));
    EXPECT_TRUE(model.rows().at(1).isAverage());
    // The average row carries a caption where the others have a volume, so code that reads volumes
    // as numbers has to reckon with it.
    EXPECT_EQ(model.rows().at(1).volume, QStringLiteral("均价"));
    EXPECT_EQ(model.scaleCell(1), QZDealsStatisticsModel::ScaleCell::AverageByPrice);
    EXPECT_EQ(model.scaleCell(0), QZDealsStatisticsModel::ScaleCell::Bar);
    EXPECT_TRUE(model.sortByPrice());
    EXPECT_EQ(model.maxRate(), 60);
    // Against the previous close of 10.00, 10.05 is a rise, 10.00 is level and takes the plain
    // text colour, and 9.98 is a fall.
    EXPECT_STREQ(model.priceColorKey(0), "kTheme_main_rise");
    EXPECT_STREQ(model.priceColorKey(2), "kTheme_t_main");
    EXPECT_STREQ(model.priceColorKey(3), "kTheme_main_fall");

    model.setAnswer(answer({{"10.00", "3000", "30"}, {"9.98", "1000", "10"}}));
    EXPECT_EQ(prices(model), QStringList({"10.00", "9.98"}));
    // An average price without any deals makes no row of its own; the table stays empty.
    model.setAnswer(answer({}, "10.02"));
    EXPECT_EQ(model.count(), 0);
}

TEST(QZDealsStatisticsModelTest, VolumeAndShareSortsKeepTheAverageRowFirst)
{
    struct Case
    {
        const char *key;
        QStringList firstClick;
        QStringList secondClick;
    };
    // The first click sorts downwards and the second upwards. For price the first click therefore
    // leaves the initial order as it was, and the average row moves with its price; for the other
    // two keys it stays on top in both directions.
    const Case cases[] = {
        {"vol", {"10.02", "10.05", "10.00", "9.98"}, {"10.02", "9.98", "10.00", "10.05"}},
        {"scale", {"10.02", "10.05", "10.00", "9.98"}, {"10.02", "9.98", "10.00", "10.05"}},
        {"price", {"10.05", "10.02", "10.00", "9.98"}, {"9.98", "10.00", "10.02", "10.05"}},
    };
    for (const Case &c : cases) {
        // Each key starts from a fresh model, otherwise the direction left by the key before would
        // decide what the first click does.
        QZDealsStatisticsModel model;
        model.setAnswer(kThree);
        model.clickColumn(QLatin1String(c.key));
        EXPECT_EQ(prices(model), c.firstClick) << c.key;
        EXPECT_FALSE(model.sortAscending()) << c.key;
        model.clickColumn(QLatin1String(c.key));
        EXPECT_EQ(prices(model), c.secondClick) << c.key;
        EXPECT_TRUE(model.sortAscending()) << c.key;
        const bool byPrice = QLatin1String(c.key) == QLatin1String("price");
        EXPECT_EQ(model.sortByPrice(), byPrice);
        // After the second click on price the order is 9.98, 10.00, 10.02, 10.05, which puts the
        // average at 2. The cell kind follows the sort, telling an average placed by price from
        // one pinned on top.
        const int average = int(prices(model).indexOf(QStringLiteral("10.02")));
        EXPECT_EQ(average, byPrice ? 2 : 0);
        EXPECT_EQ(model.scaleCell(average), byPrice ? QZDealsStatisticsModel::ScaleCell::AverageByPrice
                                                    : QZDealsStatisticsModel::ScaleCell::AverageOnTop);
    }
    // Without an average row, the top row keeps its bar.
    QZDealsStatisticsModel model;
    model.setAnswer(answer({{"10.00", "3000", "30"}, {"9.98", "1000", "10"}}));
    model.clickColumn(QStringLiteral("vol"));
    EXPECT_EQ(prices(model), QStringList({"10.00", "9.98"}));
    EXPECT_EQ(model.scaleCell(0), QZDealsStatisticsModel::ScaleCell::Bar);
}

TEST(QZDealsStatisticsModelTest, BarsAreTheRowsPartOfTheLargestShare)
{
    QZDealsStatisticsModel model;
    model.setAnswer(answer({{"10.00", "4000", "40"}, {"9.99", "2000", "20"}, {"9.98", "1000", "0"}}));
    // The largest share fills the full 72 and the others take their part of it: 20 of 40 gives 36,
    // and a share of 0 gives no bar.
    EXPECT_EQ(model.scaleBarWidth(0), 72);
    EXPECT_EQ(model.scaleBarWidth(1), 36);
    EXPECT_EQ(model.scaleBarWidth(2), 0);

    // With all shares at zero there is no largest one to divide by; every bar is then drawn full,
    // while its text still reads 0.00%. The average at 9.995 adds a row without a bar, which the
    // loop passes over.
    model.setAnswer(answer({{"10.00", "0", "0"}, {"9.99", "0", "0"}}, "9.995"));
    for (int row = 0; row < model.count(); ++row)
        if (model.scaleCell(row) == QZDealsStatisticsModel::ScaleCell::Bar) {
            EXPECT_EQ(model.scaleBarWidth(row), 72) << row;
            EXPECT_EQ(QZDealsStatisticsModel::rateText(model.rows().at(row).rate), QStringLiteral("0.00%"));
        }
    // A zero whole or a negative part gives 0 rather than a division by zero or a negative ratio.
    EXPECT_EQ(QZDealsStatisticsModel::shareRatio(0, 0), 0);
    EXPECT_EQ(QZDealsStatisticsModel::shareRatio(-1, 4), 0);
    EXPECT_EQ(QZDealsStatisticsModel::shareRatio(1, 4), 0.25);
}

TEST(QZDealsStatisticsModelTest, VolumesTakeKAndMAboveTheirThousands)
{
    struct Case
    {
        const char *volume;
        const char *text;
    };
    // The limits are strict: 1000 stays as it is, while 1000.5 becomes 1.0K, and 1000000 is still
    // 1000.0K. Text that is no number is returned unchanged, so the average row's caption can pass
    // through the same formatting.
    for (const Case &c : {Case{"999.5", "999.5"}, Case{"1000", "1000"}, Case{"1000.5", "1.0K"}, Case{"1500", "1.5K"},
                          Case{"1000000", "1000.0K"}, Case{"2500000", "2.5M"}, Case{"均价", "均价"}, Case{"", ""}})
        EXPECT_EQ(QZDealsStatisticsModel::changeFormatWithString(QString::fromUtf8(c.volume)),
                  QString::fromUtf8(c.text))
            << c.volume;
    EXPECT_EQ(QZDealsStatisticsModel::rateText(QStringLiteral("12.5")), QStringLiteral("12.50%"));
}

TEST(QZDealsStatisticsModelTest, SelectingARowGivesItsPriceOnce)
{
    QZDealsStatisticsModel model;
    model.setAnswer(kThree);
    // select() gives a price only when the selection changes. Repeating row 2 gives nothing, the
    // average row counts like any other, and row 7, past the end, leaves row 1 selected.
    EXPECT_EQ(model.select(2), std::optional<QString>(QStringLiteral("10.00")));
    EXPECT_EQ(model.select(2), std::nullopt);
    EXPECT_EQ(model.select(1), std::optional<QString>(QStringLiteral("10.02")));
    EXPECT_EQ(model.select(7), std::nullopt);
    EXPECT_EQ(model.selectedRow(), 1);
    // A new answer clears the selection even when its rows are the same, so the same row could
    // then be picked again.
    model.setAnswer(kThree);
    EXPECT_EQ(model.selectedRow(), -1);
}

TEST(QZDealsStatisticsModelTest, TheCompactBlockOrdersBySharePrecedingTheLargest)
{
    QZDealsStatisticsModel model;
    // The compact order goes by share, 40, 20, 10, and not by price. An average price is in the
    // answer, yet no average row appears.
    model.setSimpleAnswer(answer({{"10.00", "1000", "10"}, {"10.01", "4000", "40"}, {"9.99", "2000", "20"}}, "10.0"));
    EXPECT_EQ(prices(model), QStringList({"10.01", "9.99", "10.00"}));
    EXPECT_EQ(model.maxRate(), 40);
}

} // namespace
