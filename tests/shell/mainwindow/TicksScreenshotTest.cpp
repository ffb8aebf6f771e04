// Pictures of the ticks panel and the full tick page on both skins, live
// from the sandbox: a Hong Kong panel with the deal statistics strip, an
// A-share panel with large trades, and the Hong Kong full page with a
// statistics row selected.

#include "tests/shell/mainwindow/TicksLiveTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"

#include "quote/ticks/QZDealsStatisticsVC.h"
#include "quote/ticks/QZSimpleDealsStatisticsVC.h"
#include "trade/QZTradModOrdeWindow.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/FloatingWindow.h"

#include <QTest>

namespace {

using namespace tickstest;

class TicksScreenshotTest : public qz::test::ScreenshotFixture<TicksLiveFixture>
{
protected:
    void save(QWidget &widget, const QString &name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(screenshotPath(name)));
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        applySkin(skinID);
        openMainWindow();
        showPanel(0, kTencent, QSize(724, 224));
        for (int round = 0; round < 3; ++round)
            liveRound();
        ASSERT_TRUE(waitFor([&] { return panel->simpleDealsStaticVC()->model().count() > 0; }));
        save(*panel, QStringLiteral("ticks-panel-hk-%1.png").arg(suffix));

        QTest::mouseClick(panel->zoomBtn(), Qt::LeftButton);
        ASSERT_TRUE(page);
        ASSERT_TRUE(waitFor([&] { return pageSettled() && page->model().dataArray().size() == 500; }));
        QZDealsStatisticsVC *statistics = page->dealsStatisticsVC();
        const QString price = page->model().dataArray().last().price;
        for (int row = 0; row < statistics->model().count(); ++row)
            if (statistics->model().rows().at(row).price == price) {
                statistics->selectRow(row);
                // The chosen row away from the table's edge.
                statistics->tableView()->scrollRowToVisible(std::min(row + 6, statistics->model().count() - 1));
            }
        save(*ctr->modOrderWindow()->window(), QStringLiteral("ticks-page-hk-%1.png").arg(suffix));

        showPanel(1, kMoutai, QSize(540, 224));
        save(*panel, QStringLiteral("ticks-panel-ashare-%1.png").arg(suffix));
        QTest::mouseClick(panel->zoomBtn(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return pageSettled() && page->stockItem().securityCode() == kMoutai.securityCode()
                                         && !page->model().dataArray().isEmpty(); }));
        save(*ctr->modOrderWindow()->window(), QStringLiteral("ticks-page-ashare-%1.png").arg(suffix));
        panel.reset();
        ctr.reset();
        page = nullptr;
    }
};

TEST_F(TicksScreenshotTest, TicksWhiteSkin)
{
    shoot(0, QStringLiteral("white"));
}

TEST_F(TicksScreenshotTest, TicksDarkSkin)
{
    shoot(1, QStringLiteral("dark"));
}

} // namespace
