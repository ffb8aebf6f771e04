// The chart panel end to end: its charts fill from the sandbox's answers,
// a stock picked in the panel re-asks only for the shown chart, and a style
// switch brings the other chart up to date.

#include "tests/trade/chartpanel/QZTradeChartsSandbox.h"

#include "sandbox/SandboxChannel.h"

namespace {

TEST_F(QZTradeChartsSandbox, TheShownChartFillsAndFollowsTheStockAndTheStyle)
{
    qz::test::CardStoreMemory memory;
    *memory.value = QVariantList{qz::test::cardTestEntry({}), qz::test::cardTestEntry({}),
                                 qz::test::cardTestEntry({qz::test::cardTestPanel("QZTradeChartsVC", {5, 5, 420, 300}),
                                                          qz::test::cardTestPanel("QZTradeChartsVC", {430, 5, 420, 300},
                                                                                  0, 1)})};
    QZAddTradeCardVC card(2, nullptr, memory.store());
    card.resize(900, 400);
    card.show();
    card.lifetime().appear();
    const QList<QZTradeChartsVC *> charts = chartsOf(card);
    ASSERT_EQ(charts.size(), 2);
    connectCharts(card);
    ASSERT_TRUE(waitFor([&] { return hasData(charts[0]) && hasData(charts[1]); }));
    EXPECT_EQ(charts[0]->shownChart(), charts[0]->fsView());
    EXPECT_EQ(charts[1]->shownChart(), charts[1]->dayView());
    EXPECT_EQ(charts[1]->dayView()->model().entity().recordCount(), 400);

    // Another stock: only the day K-line of the second panel asks.
    const qsizetype dayAsks = sandbox.broker.requests(SandboxChannel::Quote, 34).size();
    charts[1]->setStockItem(QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"));
    ASSERT_TRUE(waitFor([&] {
        return charts[1]->dayView()->model().stockItem().securityCode() == QLatin1String("00005.HK") &&
               charts[1]->dayView()->model().entity().recordCount() == 400;
    }));
    EXPECT_GT(sandbox.broker.requests(SandboxChannel::Quote, 34).size(), dayAsks);
    EXPECT_EQ(charts[1]->fsView()->model().stockItem().securityCode(), "00700.HK");
    // The card saved the stock for the next start.
    EXPECT_EQ(memory.control(2).value(1).toList().value(2).toMap().value("code"), QVariant("00005.HK"));

    // Switched to the time-share chart, it catches up with the stock.
    charts[1]->InitializeStyleTypeKline(0);
    ASSERT_TRUE(waitFor([&] {
        return charts[1]->fsView()->model().stockItem().securityCode() == QLatin1String("00005.HK") &&
               charts[1]->fsView()->model().entity().recordCount() > 0;
    }));
    EXPECT_EQ(memory.control(2).value(1).toList().value(4).toLongLong(), 0);
    card.lifetime().disappear();
}

} // namespace
