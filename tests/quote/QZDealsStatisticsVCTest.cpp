// The deal statistics tables as the user meets them: the full table's
// header sorts, selection and share cells, and the compact block's rows,
// bars and rights.

#include "quote/ticks/QZDealsStatisticsVC.h"
#include "quote/ticks/QZSimpleDealsStatisticsVC.h"

#include "tests/quote/TicksTestSupport.h"

#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZMarketFiledView.h"

#include <QTest>

namespace {

using namespace tickstest;

// The rows keep the order they are given in, so the sorting seen in the tests is the tables' own
// work. An empty average price leaves the average row out.
HqTradeStaticsResponse statistics(std::initializer_list<std::tuple<const char *, const char *, const char *>> rows,
                                  const char *avgPrice = "")
{
    HqTradeStaticsResponse a;
    for (const auto &[price, volume, rate] : rows) {
        HqTradeStaticsVO *vo = a.add_data();
        vo->set_price(price);
        vo->set_volume(volume);
        vo->set_rate(rate);
    }
    a.set_avgprice(avgPrice);
    a.set_precloseprice("10.00");
    return a;
}

class QZDealsStatisticsVCTest : public TicksSandboxFixture
{
};

TEST_F(QZDealsStatisticsVCTest, HeaderClicksSortAndTheAverageRowKeepsItsDashes)
{
    QZDealsStatisticsVC table(services());
    table.resize(207, 300);
    // The answer is handed straight to the callback, so no request is made and nothing has to be
    // waited for.
    table.pbTradeStaticsCallback(statistics({{"10.00", "3000", "30"}, {"9.98", "1000", "10"}, {"10.05", "6000", "60"}},
                                            "10.02"));
    QZAlertRowColorTbView *view = table.tableView();
    ASSERT_EQ(view->numberOfRows(), 4);
    // Reads what a text cell shows. A missing cell or one of another kind, such as a share bar,
    // gives an empty text instead of a crash.
    auto text = [&](int column, int row) {
        auto *cell = qobject_cast<QZMarketFiledView *>(view->viewAtColumn(column, row, true));
        return cell ? cell->marketText()->text() : QString();
    };
    EXPECT_EQ(text(0, 1), QStringLiteral("10.02"));
    EXPECT_EQ(text(1, 1), QStringLiteral("均价"));
    // In its place by price the average row fills the share column with 20 em dashes; pinned on
    // top it has 16, as checked after the header click.
    EXPECT_EQ(text(2, 1), QString(20, QChar(0x2014)));
    EXPECT_EQ(text(1, 0), QStringLiteral("6.0K"));
    auto *bar = qobject_cast<QZDealsStatisticsScaleCell *>(view->viewAtColumn(2, 0, true));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->topScaleViewWidth(), 72);
    EXPECT_EQ(bar->scaleNumText(), QStringLiteral("60.00%"));
    // Row 2 is 10.00, since the average took row 1. Its share of 30 against the largest of 60
    // fills half of the 72.
    bar = qobject_cast<QZDealsStatisticsScaleCell *>(view->viewAtColumn(2, 2, true));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->topScaleViewWidth(), 36);

    QWidget *header = table.findChild<QWidget *>(QStringLiteral("dealsStatisticsHeader"));
    ASSERT_TRUE(header);
    const QRectF vol = view->rectOfColumn(1);
    // The header is a widget of its own, while the column's rectangle comes from the table view.
    // The horizontal position is used as it is, but the rectangle's top is taken off.
    QTest::mouseClick(header, Qt::LeftButton, {}, vol.center().toPoint() - QPoint(0, int(vol.top())) + QPoint(0, 5));
    EXPECT_EQ(text(0, 0), QStringLiteral("10.02"));
    EXPECT_EQ(text(2, 0), QString(16, QChar(0x2014)));
    EXPECT_EQ(text(0, 1), QStringLiteral("10.05"));
    // The clicked column takes priority 0 and the price column, which sorted the table until now,
    // goes to 1.
    EXPECT_EQ(table.headerCell(1).priority(), 0);
    EXPECT_EQ(table.headerCell(0).priority(), 1);
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(int(vol.center().x()), 5));
    // The second click turns the deals round, 9.98 coming before 10.05, but the average row does
    // not take part.
    EXPECT_EQ(text(0, 0), QStringLiteral("10.02"));
    EXPECT_EQ(text(0, 1), QStringLiteral("9.98"));
}

TEST_F(QZDealsStatisticsVCTest, SelectingARowHandsItsPriceOnOnce)
{
    QZDealsStatisticsVC table(services());
    table.resize(207, 300);
    QStringList picked;
    table.setDidSelectRowBlock([&](const QString &price) { picked << price; });
    table.pbTradeStaticsCallback(statistics({{"10.00", "3000", "30"}, {"9.98", "1000", "10"}}, "9.99"));
    // The rows are 10.00, 9.99 and 9.98, so row 1 is the average and its price is handed on like a
    // deal's. The repeated selection is silent, which leaves two prices for three calls.
    table.selectRow(1);
    table.selectRow(1);
    table.selectRow(0);
    EXPECT_EQ(picked, QStringList({"9.99", "10.00"}));
    // An answer without deals empties the table rather than leaving the previous rows in place.
    table.pbTradeStaticsCallback(statistics({}));
    EXPECT_EQ(table.tableView()->numberOfRows(), 0);
}

TEST_F(QZDealsStatisticsVCTest, TheCompactBlockFillsItsRowsLargestShareFirst)
{
    QZSimpleDealsStatisticsVC block(services());
    block.resize(178, 176);
    block.reqTradeStatics(kTencent, 8);
    // The sandbox's own answer has to be in before the made-up one is set, or it could arrive
    // later and replace the rows under test.
    ASSERT_TRUE(waitFor([&] { return qz::Request::pendingCount(block.lifetime().owner()) == 0; }));
    block.pbStaticsCallback(statistics({{"10.00", "1000", "10"}, {"10.01", "4000", "40"}, {"9.99", "1500", "12.5"}}));
    QZAlertRowColorTbView *view = block.tableView();
    // The row count is the one asked for, 8, and not the number of deals; rows beyond the answer
    // exist but hide their texts.
    ASSERT_EQ(view->numberOfRows(), 8);
    QStringList shown;
    int blank = 0;
    for (int row = 0; row < 8; ++row) {
        auto *cell = qobject_cast<QZSimpleDealsStaticsCell *>(view->viewAtColumn(0, row, true));
        ASSERT_TRUE(cell) << row;
        if (cell->isTxtHidden())
            ++blank;
        else
            shown << cell->priceText();
    }
    EXPECT_EQ(shown, QStringList({"10.01", "9.99", "10.00"}));
    EXPECT_EQ(blank, 5);
    auto *first = qobject_cast<QZSimpleDealsStaticsCell *>(view->viewAtColumn(0, 0, true));
    auto *quarter = qobject_cast<QZSimpleDealsStaticsCell *>(view->viewAtColumn(0, 2, true));
    // A full bar is 67 here. Row 2 has a share of 10 against the largest of 40, and a quarter of
    // 67 is 16.75, which is not rounded to a whole pixel.
    EXPECT_EQ(first->barCovered(), 67);
    EXPECT_DOUBLE_EQ(quarter->barCovered(), 16.75);
    EXPECT_EQ(qobject_cast<QZSimpleDealsStaticsCell *>(view->viewAtColumn(0, 1, true))->volText(),
              QStringLiteral("1.5K"));
    EXPECT_EQ(qobject_cast<QZSimpleDealsStaticsCell *>(view->viewAtColumn(0, 1, true))->rateText(),
              QStringLiteral("12.50%"));
    EXPECT_EQ(first->priceColor(), QStringLiteral("kTheme_main_rise"));
}

TEST_F(QZDealsStatisticsVCTest, TheCompactBlockAsksWithoutLevel2OnlyForTheGreyMarket)
{
    lv2 = false;
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-3");
    const QZStockItem grey01299 = QZStockItem::itemWithCode("01299.HK", "友邦保险", "10000");
    // The stock has to be known as grey market on both sides, in the broker's reference data and
    // in the fixture's own set.
    SandboxReferenceData::of(&sandbox.broker)->setPreIpoList({grey01299.securityCode()});
    grey << grey01299.securityCode();
    QZSimpleDealsStatisticsVC block(services());
    block.resize(178, 176);
    block.reqTradeStatics(kTencent, 8);
    // Without the Level-2 right the call for an ordinary stock ends before anything is sent, so
    // nothing is pending right after it.
    EXPECT_EQ(qz::Request::pendingCount(block.lifetime().owner()), 0);
    block.reqTradeStatics(grey01299, 8);
    ASSERT_TRUE(waitFor([&] { return block.model().count() > 0; }));
    // The count covers both calls so far, and only the grey market stock's request reached the
    // broker.
    EXPECT_EQ(asked(10001), 1);
    // The right withdrawn while shown empties an ordinary stock's block.
    block.lifetime().appear();
    lv2 = true;
    block.reqTradeStatics(kTencent, 8);
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-1");
    block.refreshTradeStatics();
    ASSERT_TRUE(waitFor([&] { return block.model().count() > 0; }));
    lv2 = false;
    // The right is already false when the switch is posted, so a block that looks it up on the
    // notice finds it gone. The rows are checked straight away, without waiting: the emptying
    // happens within this call.
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_EQ(block.model().count(), 0);
}

} // namespace
