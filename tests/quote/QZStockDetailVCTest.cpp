// The stock module's detail page as it stands in until the page lands: its
// view holds the chart panel of the security it was last handed, forwards
// the main window's hot keys to it and shows and hides it with the module.

#include "quote/detail/QZStockDetailVC.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "uikit/QZLabel.h"

#include <gtest/gtest.h>

TEST_F(QZSetterFixture, StockDetailStandInHoldsTheChartPanelOfTheStockLastHanded)
{
    QZStockDetailVC detail(
        QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    QWidget *view = detail.view();
    ASSERT_EQ(view->objectName(), QStringLiteral("stockDetailView"));
    KlineTimeChartSwitchView *panel = detail.klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), view);
    EXPECT_EQ(panel->model().stockCode(), QStringLiteral("HSI.HK"));
    EXPECT_EQ(panel->lblCode()->text(), QStringLiteral("HSI.HK"));

    detail.refreshDataWithStock(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    EXPECT_EQ(panel->model().stockCode(), QStringLiteral("00700.HK"));
    // None refreshes the stock shown.
    detail.refreshDataWithStock(std::nullopt);
    EXPECT_EQ(detail.stockItem().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(panel->model().stockCode(), QStringLiteral("00700.HK"));

    // F5 from the time-share tab opens day K, and back.
    const qint64 opened = panel->model().chartViewType();
    detail.hotKeysForF5();
    EXPECT_EQ(panel->model().chartViewType(), opened < 2 ? 2 : 0);

    detail.lifetime().appear();
    EXPECT_TRUE(panel->lifetime().isShown());
    detail.lifetime().disappear();
    EXPECT_FALSE(panel->lifetime().isShown());
}
