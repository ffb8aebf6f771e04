// The ticks panel live from the sandbox: the tape's trades pulled, the
// topic "14" pushes appended as the market moves, and the zoom button
// opening the full tick page through the main window, with the statistics
// beside it and older ticks loaded at the end.

#include "tests/shell/mainwindow/TicksLiveTestSupport.h"

#include "quote/ticks/QZDealsStatisticsVC.h"
#include "trade/QZTradModOrdeWindow.h"
#include "uikit/views/FloatingWindow.h"

#include <QTest>

namespace {

using namespace tickstest;
using Model = qz::QZPreDealDetailPageModel;

TEST_F(TicksLiveFixture, ThePanelFollowsTheTapeAndItsZoomOpensTheFullTickPage)
{
    openMainWindow();
    showPanel(0, kTencent, QSize(724, 224));
    const QList<SandboxTrade> pulled = tape().latestTrades(kTencent.securityCode(), 50);
    ASSERT_EQ(panel->model().dataArray().last().tradeNumber, QString::number(pulled.last().number));

    // Each round the market moves, the tape records it and the push shows it.
    for (int round = 0; round < 3; ++round) {
        liveRound();
        const std::optional<SandboxTrade> last = tape().lastTrade(kTencent.securityCode());
        ASSERT_TRUE(last);
        EXPECT_EQ(panel->model().dataArray().last().price,
                  SandboxMarket::priceText(last->price, 3)) << round;
    }
    EXPECT_EQ(panel->model().dataArray().size(), panel->model().capacity());

    QTest::mouseClick(panel->zoomBtn(), Qt::LeftButton);
    ASSERT_TRUE(page);
    ASSERT_TRUE(ctr->modOrderWindow());
    QWidget *window = ctr->modOrderWindow()->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(page->markType(), 0);
    ASSERT_TRUE(waitFor([&] { return pageSettled() && page->model().dataArray().size() == 500; }));
    EXPECT_TRUE(page->statisticsShown());
    EXPECT_GT(page->dealsStatisticsVC()->model().count(), 0);
    EXPECT_EQ(page->model().dataArray().last().price, panel->model().dataArray().last().price);

    // Scrolled to the end: the 500 before them.
    page->scrollViewDidScroll(page->model().contentHeight() - Model::kVisibleHeight);
    ASSERT_TRUE(waitFor([&] { return pageSettled() && page->model().dataArray().size() == 1000; }));
    const QList<SandboxTrade> day = tape().trades(kTencent.securityCode());
    EXPECT_EQ(page->model().dataArray().first().tradeNumber, QString::number(day.at(day.size() - 1000).number));

    // Another stock's zoom shows it in the same window.
    showPanel(1, kMoutai, QSize(540, 224));
    QTest::mouseClick(panel->zoomBtn(), Qt::LeftButton);
    EXPECT_EQ(page->markType(), 1);
    ASSERT_TRUE(waitFor([&] { return pageSettled() && page->stockItem().securityCode() == kMoutai.securityCode(); }));
    EXPECT_FALSE(page->statisticsShown());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("600519 贵州茅台"));
}

} // namespace
