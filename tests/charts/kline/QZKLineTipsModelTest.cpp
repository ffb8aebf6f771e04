// The K-line tips box: its rows' texts, titles and colours for a bar, and
// the layout of the rows in the box.

#include "charts/kline/QZKLineTipsModel.h"
#include "charts/kline/QZKLineTipsView.h"
#include "uikit/QZLabel.h"

#include <gtest/gtest.h>

#include <cstring>

using qz::QZKLineTipsModel;

namespace {

KLineChartRecordEntity tipsBar(const char *price, const char *yClose, const char *volume = "1000",
                           const char *floatShare = "")
{
    KLineChartRecordEntity record;
    record.date = QStringLiteral("2023-05-04");
    record.price = QString::fromLatin1(price);
    record.yClose = QString::fromLatin1(yClose);
    // Open, high and low equal the close, so their rows match it until a test sets them apart.
    record.open = record.high = record.low = record.price;
    record.volume = QString::fromLatin1(volume);
    record.amount = QStringLiteral("123456");
    // Empty by default, which leaves the turnover rate without a base and its row at "--".
    record.floatShare = QString::fromLatin1(floatShare);
    return record;
}

struct ChangeCase
{
    const char *name;
    const char *price;
    const char *yClose;
    // As the case names below show, 0 is Hong Kong, 1 the A-share market and 2 the US.
    qint64 market;
    // 0 is a stock, 1 an index and 7 a block, which is treated as an index.
    qint64 stockType;
    const char *change;
    const char *percent;
};

// An empty class of its own ties these cases to their test; each case then runs and fails
// separately.
class TipsChange : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(TipsChange, ChangeDecimalsFollowTheCloseAndTheMarketAndAZeroBaseGivesZeroPercent)
{
    const ChangeCase &c = GetParam();
    QZKLineTipsModel model;
    model.update(tipsBar(c.price, c.yClose), c.market, c.stockType);
    // Close minus previous close: 3000 - 3010 gives -10.00.
    EXPECT_EQ(model.row(QZKLineTipsModel::ZdAmount).value, QString::fromLatin1(c.change));
    // The change over the previous close: -10 / 3010 gives -0.33%. A previous close of 0 cannot be
    // divided by and gives 0.00%.
    EXPECT_EQ(model.row(QZKLineTipsModel::ZdPercent).value, QString::fromLatin1(c.percent));
}

// The close picks the decimals, not the previous close: 100000 against 99000 already shows one.
// The index rule goes before the market's, as a Hong Kong block shows two decimals where a stock
// there shows three. Case names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, TipsChange,
    ::testing::Values(
        ChangeCase{"ZeroPreviousClose", "10.5", "0", 0, 0, "10.500", "0.00%"},
        ChangeCase{"FromHundredThousandOneDecimal", "100000", "99000", 0, 0, "1000.0", "1.01%"},
        ChangeCase{"IndexTwoDecimalsInAnyMarket", "3000", "3010", 2, 1, "-10.00", "-0.33%"},
        ChangeCase{"BlockIsAnIndex", "20.5", "20", 0, 7, "0.50", "2.50%"},
        ChangeCase{"AShareTwoDecimals", "10.5", "10", 1, 0, "0.50", "5.00%"},
        ChangeCase{"UsBelowOneFourDecimals", "0.5", "0.4", 2, 0, "0.1000", "25.00%"},
        ChangeCase{"UsFromOneTwoDecimals", "1.5", "1.25", 2, 0, "0.25", "20.00%"},
        ChangeCase{"HongKongThreeDecimals", "0.5", "0.55", 0, 0, "-0.050", "-9.09%"}),
    [](const auto &info) { return std::string(info.param.name); });

struct VolumeCase
{
    const char *name;
    qint64 market;
    qint64 stockType;
    const char *volume;
    const char *floatShare;
    // Titles and values hold Chinese characters, so they are UTF-16 literals; the rate is plain
    // ASCII.
    const char16_t *title;
    const char16_t *value;
    const char *rate;
};

class TipsVolume : public ::testing::TestWithParam<VolumeCase>
{
};

TEST_P(TipsVolume, VolumeTitleUnitAndTurnoverRate)
{
    const VolumeCase &c = GetParam();
    QZKLineTipsModel model;
    // Close and previous close are the same fixed price, as the rows checked here turn on volume,
    // float shares, market and type.
    model.update(tipsBar("10", "10", c.volume, c.floatShare), c.market, c.stockType);
    EXPECT_EQ(model.row(QZKLineTipsModel::Volume).title, QString::fromUtf16(c.title));
    EXPECT_EQ(model.row(QZKLineTipsModel::Volume).value, QString::fromUtf16(c.value));
    EXPECT_EQ(model.row(QZKLineTipsModel::TurnoverRate).value, QString::fromLatin1(c.rate));
    // This title is the same in each case, also for the Hong Kong index, whose volume row then
    // bears it as well.
    EXPECT_EQ(model.row(QZKLineTipsModel::TradeAmount).title, QStringLiteral("成交额"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TipsVolume,
    ::testing::Values(
        VolumeCase{"HongKongStock", 0, 0, "1000", "100000", u"成交量", u"1000", "1.00%"},
        VolumeCase{"HongKongIndexCarriesTurnover", 0, 1, "123456", "", u"成交额", u"12.35万", "--"},
        VolumeCase{"UsIndexKeepsVolume", 2, 1, "1000", "", u"成交量", u"1000", "--"},
        VolumeCase{"AShareIndexKeepsVolumeInLots", 1, 1, "1000", "", u"成交量", u"1000手", "--"},
        // A-share volumes are lots of 100 shares.
        VolumeCase{"AShareLotsTimesHundred", 1, 0, "1000", "1000000", u"成交量", u"1000手", "10.00%"},
        VolumeCase{"UsNoUnit", 2, 0, "25000", "1000000", u"成交量", u"2.500万", "2.50%"},
        VolumeCase{"ZeroFloatShare", 0, 0, "1000", "0", u"成交量", u"1000", "--"},
        VolumeCase{"MissingFloatShare", 0, 0, "1000", "", u"成交量", u"1000", "--"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KLineTipsModel, PricesAgainstThePreviousCloseTakeTheRiseFallAndUnchangedColours)
{
    KLineChartRecordEntity record = tipsBar("10", "10");
    record.open = QStringLiteral("10.2");
    record.high = QStringLiteral("10.5");
    record.low = QStringLiteral("9.8");
    QZKLineTipsModel model;
    model.update(record, 0, 0);
    // The model gives theme keys, not colours, so no skin matters here. The strings are compared
    // by content and not by address.
    EXPECT_STREQ(model.row(QZKLineTipsModel::Open).colorKey, "kTheme_main_rise");
    EXPECT_STREQ(model.row(QZKLineTipsModel::High).colorKey, "kTheme_main_rise");
    EXPECT_STREQ(model.row(QZKLineTipsModel::Low).colorKey, "kTheme_main_fall");
    // The close equals the previous close of 10, and both change rows take their colour from that
    // same comparison.
    for (int row : {QZKLineTipsModel::Close, QZKLineTipsModel::ZdAmount, QZKLineTipsModel::ZdPercent})
        EXPECT_STREQ(model.row(row).colorKey, "kTheme_main_stop") << row;
    // These rows are no prices, so they keep the plain text colour whatever the close does.
    for (int row : {QZKLineTipsModel::Time, QZKLineTipsModel::Volume, QZKLineTipsModel::TradeAmount,
                    QZKLineTipsModel::TurnoverRate})
        EXPECT_STREQ(model.row(row).colorKey, "kTheme_t_main") << row;
    // The record's "10.2" is written out with the three decimals of a Hong Kong stock.
    EXPECT_EQ(model.row(QZKLineTipsModel::Open).value, QStringLiteral("10.200"));
    EXPECT_EQ(model.row(QZKLineTipsModel::Time).value, QStringLiteral("2023-05-04"));

    // A falling close colours the close and both change rows alike.
    model.update(tipsBar("9.5", "10"), 0, 0);
    // The same model is updated a second time, so the unchanged colours of the first bar must be
    // replaced.
    for (int row : {QZKLineTipsModel::Close, QZKLineTipsModel::ZdAmount, QZKLineTipsModel::ZdPercent})
        EXPECT_STREQ(model.row(row).colorKey, "kTheme_main_fall") << row;
}

TEST(KLineTipsModel, RowsStepDownBySeventeenAndAnIndexBoxCutsOffTheLastTwo)
{
    const QSizeF box = QZKLineTipsModel::boxSize(false);
    // The model measures y upwards from the bottom: the time row at 161 with height 15 ends at
    // 176, 6 below the top of the 182-high box.
    EXPECT_EQ(box, QSizeF(130, 182));
    EXPECT_EQ(QZKLineTipsModel::boxSize(true), QSizeF(130, 144));
    EXPECT_EQ(QZKLineTipsModel::titleFrame(QZKLineTipsModel::Time, box), QRectF(6, 161, 118, 15));
    // Starts at 1 because row 0, the time, has one frame across the whole width instead of a title
    // and a value. Row 1 lies at 161 - 17 = 144, and row 9 at 161 - 153 = 8, still inside the full
    // box.
    for (int row = 1; row < QZKLineTipsModel::RowCount; ++row) {
        const QRectF title = QZKLineTipsModel::titleFrame(row, box);
        const QRectF value = QZKLineTipsModel::valueFrame(row, box);
        EXPECT_EQ(title, QRectF(6, 161 - 17 * row, 40, 15)) << row;
        // Values span x 47 to 124 beside their title.
        EXPECT_EQ(value, QRectF(47, title.y(), 77, 15)) << row;
    }
    // The 144-high index box: rows up to 7 lie inside, 8 and 9 below the edge.
    const QSizeF index = QZKLineTipsModel::boxSize(true);
    // The index box is 38 lower and its rows hang from the top in the same way: the time row moves
    // to 123, row 7 to 123 - 119 = 4 and row 8 to 123 - 136 = -13.
    EXPECT_GE(QZKLineTipsModel::valueFrame(QZKLineTipsModel::Volume, index).y(), 0);
    for (int row : {QZKLineTipsModel::TradeAmount, QZKLineTipsModel::TurnoverRate})
        EXPECT_LT(QZKLineTipsModel::valueFrame(row, index).center().y(), 0) << row;
}

TEST(KLineTipsView, UpdateRewritesTheLabelsAndTheVolumeTitle)
{
    QZKLineTipsView view;
    view.resize(130, 144);
    view.show(); // a hidden view lays out when it shows
    // The placeholder stands until the first bar is given.
    EXPECT_EQ(view.lblTime()->text(), QStringLiteral("----/--/-- --"));
    // The time row has no title label, so callers must expect null for row 0.
    EXPECT_EQ(view.titleLabel(0), nullptr);
    view.updateData(tipsBar("20000", "19900", "5000"), 0, 1);
    EXPECT_EQ(view.marketType(), 0);
    EXPECT_EQ(view.stockType(), 1);
    EXPECT_EQ(view.lblTime()->text(), QStringLiteral("2023-05-04"));
    // The type passed on is an index, hence two decimals; a Hong Kong stock would show three.
    EXPECT_EQ(view.valueLabel(QZKLineTipsModel::ZdAmount)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(view.titleLabel(QZKLineTipsModel::Volume)->text(), QStringLiteral("成交额"));
    // Compared with the model's own colour and not with a fixed one, so the check holds in
    // whichever skin is active.
    EXPECT_EQ(view.valueLabel(QZKLineTipsModel::Close)->textColor(),
              view.model().valueColor(QZKLineTipsModel::Close));
    // Rows 8 and 9 lie below the bottom of the index box (widget y down).
    EXPECT_GT(view.valueLabel(QZKLineTipsModel::TradeAmount)->geometry().center().y(), 144);
    EXPECT_LT(view.valueLabel(QZKLineTipsModel::Volume)->geometry().bottom(), 144);

    // The same box for a US index keeps the volume title.
    view.updateData(tipsBar("20000", "19900", "5000"), 2, 1);
    EXPECT_EQ(view.titleLabel(QZKLineTipsModel::Volume)->text(), QStringLiteral("成交量"));

    // A layout at the same size moves nothing.
    QZLabel *open = view.valueLabel(QZKLineTipsModel::Open);
    // Moved away by hand as a mark: a new layout would put the label back in its frame, so finding
    // it still at 0, 0 shows that none ran.
    open->move(0, 0);
    view.resize(130, 144);
    EXPECT_EQ(open->pos(), QPoint(0, 0));
}

} // namespace
