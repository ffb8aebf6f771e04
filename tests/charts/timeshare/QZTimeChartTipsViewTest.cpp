/*
 * Checks the tips box from its row texts and colours down to its geometry and painted pixels. The
 * market and stock type given at construction settle the titles and whether the turnover row
 * shows; updateData() then fills the model's rows from a minute and the previous close, and the
 * labels repeat the model's values. Several tests therefore compare view and model side by side.
 * Expected colours come from the same skin manager the fixture resets, so they hold for whichever
 * skin is applied.
 */
#include "tests/charts/timeshare/QZTimeChartTipsTestFixture.h"

#include "charts/timeshare/QZTimeChartTipsModel.h"
#include "charts/timeshare/QZTimeChartTipsView.h"
#include "uikit/QZLabel.h"

#include <QImage>

using qz::QZTimeChartTipsModel;

namespace {

using Row = QZTimeChartTipsModel::RowIndex;

} // namespace

class QZTimeChartTipsTest : public qz::test::TipsSkinFixture
{
};

// Index boxes drop the turnover row; a Hong Kong index (and its blocks) shows
// its turnover under the volume row's place.
TEST_F(QZTimeChartTipsTest, TitlesAndHiddenRowByMarketAndStockType)
{
    struct Case
    {
        const char *name;
        qint64 market;
        qint64 stock;
        const char16_t *row5Title;
        bool row6Shown;
    };
    const Case cases[] = {
        {"HK stock", 0, 0, u"成交量", true},       {"HK index", 0, 1, u"成交额", false},
        {"HK industry", 0, 6, u"成交额", false},   {"HK concept", 0, 7, u"成交额", false},
        {"HK index future", 0, 8, u"成交量", true}, {"US stock", 2, 0, u"成交量", true},
        {"US index", 2, 1, u"成交量", false},      {"A-share index", 1, 1, u"成交量", false},
        {"A-share stock", 1, 0, u"成交量", true},
    };
    // Titles of rows 0 to 4, which are the same for each market and stock type in the table.
    const char16_t *const others[] = {u"时间", u"价格", u"均价", u"涨跌额", u"涨跌幅"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZTimeChartTipsView view(c.market, c.stock);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(view.titleLabel(i)->text(), QString::fromUtf16(others[i]));
            EXPECT_FALSE(view.titleLabel(i)->isHidden());
        }
        EXPECT_EQ(view.titleLabel(Row::Volume)->text(), QString::fromUtf16(c.row5Title));
        // The row itself stays for an index; on a Hong Kong index it is just its title that
        // changes.
        EXPECT_FALSE(view.lblVolume()->isHidden());
        EXPECT_EQ(view.titleLabel(Row::TradeAmount)->text(), QStringLiteral("成交额"));
        // isHidden() tells whether the label itself was hidden. The view is never shown here, so
        // isVisible() would be false for the shown rows as well.
        EXPECT_EQ(!view.titleLabel(Row::TradeAmount)->isHidden(), c.row6Shown);
        EXPECT_EQ(!view.lblTradeAmount()->isHidden(), c.row6Shown);
        EXPECT_EQ(view.model().row(Row::TradeAmount).visible, c.row6Shown);
    }
}

TEST_F(QZTimeChartTipsTest, ValueRowsByMarket)
{
    struct Case
    {
        const char *name;
        qint64 market;
        qint64 stock;
        TimeChartRecordEntity record;
        double yClose;
        // One text per row, in row order. The loop below runs to RowCount, so a new row needs a
        // larger array and another text in each case.
        const char *values[7];
    };
    // Volumes and turnovers keep four significant figures, in 万 (10,000) or 亿 (100,000,000) once
    // large: 468125 gives 46.81万, 10 gives 10.00. The change is price less close, so 0.5123
    // against 0.5 gives 0.0123, and 0.0123 / 0.5 gives 2.46%. The Hong Kong index's row 5 still
    // shows the record's volume, though its title reads turnover.
    const Case cases[] = {
        // A US stock under 1.0: four decimals of change; no turnover shows "--".
        {"US penny stock", 2, 0, minute("10:31", "0.5123", "0.5050", "12345", "0"), 0.5,
         {"10:31", "0.5123", "0.5050", "0.0123", "2.46%", "1.235万", "--"}},
        {"US stock", 2, 0, minute("15:59", "187.25", "186.9", "2500", "468125"), 188.0,
         {"15:59", "187.25", "186.90", "-0.75", "-0.40%", "2500", "46.81万"}},
        // A Hong Kong stock keeps a zero turnover as a number.
        {"HK stock", 0, 0, minute("09:45", "12.34", "12.2", "0", "0"), 12.0,
         {"09:45", "12.340", "12.200", "0.340", "2.83%", "0.0000", "0.0000"}},
        {"HK stock from 100000", 0, 0, minute("14:00", "123456.7", "123400", "10", "1234567"), 123000.0,
         {"14:00", "123456.7", "123400.0", "456.7", "0.37%", "10.00", "123.5万"}},
        {"HK index", 0, 1, minute("11:00", "25000", "25050", "123456789", "0"), 25100.0,
         {"11:00", "25000.00", "25050.00", "-100.00", "-0.40%", "1.235亿", "0.0000"}},
        // A-share volumes are in lots.
        {"A-share stock", 1, 0, minute("13:01", "10.5", "10.25", "1234", "1295700"), 10.0,
         {"13:01", "10.50", "10.25", "0.50", "5.00%", "1234手", "129.6万"}},
        // No previous close: the percentage is not a number and shows as zero.
        {"no previous close", 0, 0, minute("09:30", "5.5", "5.5", "100", "550"), 0.0,
         {"09:30", "5.500", "5.500", "5.500", "0.00%", "100.0", "550.0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZTimeChartTipsView view(c.market, c.stock);
        view.updateData(c.record, c.yClose);
        for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i) {
            // The model is checked against the table and the label against the model, so a failure
            // tells wrong formatting from a label that was not refreshed.
            EXPECT_EQ(view.model().row(i).value, QString::fromUtf8(c.values[i])) << "row " << i;
            EXPECT_EQ(view.valueLabel(i)->text(), view.model().row(i).value) << "row " << i;
        }
    }
}

TEST_F(QZTimeChartTipsTest, ChangeDecimalsByPrice)
{
    struct Case
    {
        double price;
        qint64 market;
        bool index;
        int decimals;
    };
    // Both bounds are tested at the edge: 1.0 already has two decimals on a US stock, and 100000
    // already has one. Below 100000 a Hong Kong stock has three, while an A-share and an index
    // have two, even at 0.5.
    const Case cases[] = {
        {0.99, 2, false, 4}, {1.0, 2, false, 2}, {0.5, 0, false, 3}, {99999.0, 0, false, 3},
        {100000.0, 0, false, 1}, {100000.0, 2, false, 1}, {0.5, 1, false, 2}, {0.5, 2, true, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZTimeChartTipsModel::changeDecimals(c.price, c.market, c.index), c.decimals)
            << c.price << " market " << c.market << " index " << c.index;
}

// The price, average and change rows take the rise, fall or unchanged colour
// against the previous close; the others stay in the main text colour.
TEST_F(QZTimeChartTipsTest, ValueColoursAgainstPreviousClose)
{
    QZTimeChartTipsView view(0, 0);
    const QColor rise = skinColor("kTheme_main_rise");
    const QColor fall = skinColor("kTheme_main_fall");
    const QColor stop = skinColor("kTheme_main_stop");
    const QColor main = skinColor("kTheme_t_main");
    // With equal colours the checks below could not tell a rise from a fall.
    ASSERT_NE(rise, fall);

    view.updateData(minute("10:00", "10.2", "9.9", "100", "1000"), 10.0);
    // Price 10.2 is above the close of 10 and average 9.9 below it, so rows 1 and 2 differ. The
    // change rows 3 and 4 follow the price, not the average.
    const QColor expected[] = {main, rise, fall, rise, rise, main, main};
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i)
        EXPECT_EQ(view.valueLabel(i)->textColor(), expected[i]) << "row " << i;

    view.updateData(minute("10:01", "10", "10", "100", "1000"), 10.0);
    for (int i : {1, 2, 3, 4})
        EXPECT_EQ(view.valueLabel(i)->textColor(), stop) << "row " << i;

    // Green rises after the switch: the next update follows it.
    QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(true);
    view.updateData(minute("10:02", "9.8", "9.8", "100", "1000"), 10.0);
    EXPECT_EQ(view.lblPrice()->textColor(), skinColor("kTheme_main_fall"));
    // The colour saved at the top is a copy from before the switch, so a view that kept its old
    // colours would fail here.
    EXPECT_NE(view.lblPrice()->textColor(), fall);
}

TEST_F(QZTimeChartTipsTest, EmptyUntilTheFirstUpdate)
{
    QZTimeChartTipsView view(0, 0);
    EXPECT_FALSE(view.model().hasData());
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i)
        EXPECT_TRUE(view.valueLabel(i)->text().isEmpty()) << "row " << i;
    // Price and close are equal, yet this counts as data: hasData() depends on an update having
    // come, not on a change in price.
    view.updateData(minute("09:30", "1", "1", "1", "1"), 1.0);
    EXPECT_TRUE(view.model().hasData());
}

// The type setters change the formatting only; the titles stay as created.
TEST_F(QZTimeChartTipsTest, TypeSettersChangeFormattingNotTitles)
{
    QZTimeChartTipsView view(0, 0);
    view.setMarketType(2);
    view.setStockType(1);
    view.updateData(minute("10:00", "0.5", "0.5", "100", "0"), 0.4);
    // Two decimals come from the index type: at 0.5 a Hong Kong stock would read 0.100 and a US
    // stock 0.1000.
    EXPECT_EQ(view.lblZdAmount()->text(), QStringLiteral("0.10"));
    EXPECT_EQ(view.titleLabel(Row::Volume)->text(), QStringLiteral("成交量"));
    // A view created as a US index would hide this row; one switched to it later keeps the row.
    EXPECT_FALSE(view.lblTradeAmount()->isHidden());
    // An index is not a US stock: its zero turnover is a number.
    EXPECT_EQ(view.lblTradeAmount()->text(), QStringLiteral("0.0000"));
}

TEST_F(QZTimeChartTipsTest, RowsStepDownFromTheTop)
{
    for (double height : {QZTimeChartTipsModel::kBoxHeight, QZTimeChartTipsModel::kIndexBoxHeight}) {
        SCOPED_TRACE(height);
        QZTimeChartTipsView view(0, 0);
        view.resize(120, int(height));
        // Qt holds back the resize event of a widget that is not shown, so the rows are laid out
        // for this size once the view is shown.
        view.show();
        for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i) {
            // Rows are 15 high and 19 apart. Values start at 44 and end 8 short of the right edge:
            // 120 - 44 - 8 = 68.
            EXPECT_EQ(view.titleLabel(i)->geometry(), QRect(8, 6 + 19 * i, 50, 15)) << "row " << i;
            EXPECT_EQ(view.valueLabel(i)->geometry(), QRect(44, 6 + 19 * i, 68, 15)) << "row " << i;
        }
        // Row 6 runs past the bottom of a short box; only index boxes are that
        // short, and they hide the row.
        EXPECT_EQ(view.titleLabel(6)->geometry().bottom() >= int(height), height < 140);
        // A wider box widens the values only.
        view.resize(200, int(height));
        // The same margins at the new width: 200 - 44 - 8 = 148.
        EXPECT_EQ(view.lblTime()->geometry(), QRect(44, 6, 148, 15));
        EXPECT_EQ(view.titleLabel(0)->geometry(), QRect(8, 6, 50, 15));
    }
}

TEST_F(QZTimeChartTipsTest, BoxSizes)
{
    // Six rows end at 6 + 19 x 5 + 15 = 116 and fit the index box; the seventh ends at 135 and
    // needs the taller one.
    EXPECT_EQ(QZTimeChartTipsModel::boxSize(true), QSizeF(120, 126));
    EXPECT_EQ(QZTimeChartTipsModel::boxSize(false), QSizeF(120, 146));
}

TEST_F(QZTimeChartTipsTest, PaintsTheSharedTipsLook)
{
    for (qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        applySkin(skinID);
        QZTimeChartTipsView view(0, 0);
        view.resize(120, 146);
        // Drawn over nothing, so the background's own alpha shows.
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, which Qt would otherwise paint
        // first and so hide the box's translucency.
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QColor border = skinColor("kTheme_f_main");
        // Halfway down the first and last columns, where the side borders run. rgb() leaves alpha
        // out of the comparison.
        EXPECT_EQ(image.pixelColor(0, 70).rgb(), border.rgb());
        EXPECT_EQ(image.pixelColor(119, 70).rgb(), border.rgb());
        // Inside the border and below the last row, which ends at 134, so no text touches this
        // pixel.
        const QColor inside = image.pixelColor(100, 140);
        EXPECT_NEAR(inside.alphaF(), 0.8, 0.01);
        const QColor background = skinColor("kTheme_kmain_bg");
        // Colours of a translucent pixel are rounded when alpha is multiplied in and divided out
        // again, hence the tolerance of 2.
        EXPECT_NEAR(inside.red(), background.red(), 2);
        EXPECT_NEAR(inside.green(), background.green(), 2);
        EXPECT_NEAR(inside.blue(), background.blue(), 2);
    }
}
