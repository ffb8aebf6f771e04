// Pictures for people, on sandbox data in both skins: a warrant's intraday
// chart with the market index and its underlying superimposed, their chips
// on the tool-bar strip; and the interval statistics pop-up over a marked
// day-K span.

#include "tests/charts/panel/PanelExtentDrag.h"
#include "tests/charts/panel/PanelSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineStatisticsVC.h"
#include "charts/panel/QZDragMaskView.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/QZPreferenceManager.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace panel_test {

namespace {

// Builds a fresh panel for each picture and lets it go afterwards, so no chart or pop-up carries
// over from one to the next. openPanel sets skin, preferences and stock; the two shoot methods
// then wait for their data, since a picture taken earlier would show empty lines or a "--"
// turnover. The superimposed picture is grabbed from the panel itself, the statistics one from the
// screen, because its pop-up is a separate window.
class SuperimposeScreenshot : public qz::test::ScreenshotFixture<PanelSandboxFixture>
{
protected:
    void openPanel(qint64 skinID, const QString &code, const QString &dataType)
    {
        applySkin(skinID);
        QCursor::setPos(1910, 1070);
        // Kind 0 is the volume pane, so day K gets a single pane below it. Both values are written
        // again for every panel because the day-K click stores its own chart type.
        QZPreferenceManager::setPreferenceValue(QVariantList{0}, QStringLiteral("QZKLineTechIdxTypes"));
        QZPreferenceManager::setPreferenceValue(0, QStringLiteral("QZStockMainChartType"));
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->resize(1200, 700);
        panel->move(20, 20);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->kineTimechartViewWillAppear();
        panel->setStockItem(QZStockItem::itemWithCode(code, QString(), dataType));
        panel->reloadData();
    }

    void shootSuperimposed(qint64 skinID, const QString &skinName)
    {
        openPanel(skinID, QStringLiteral("18888.HK"), QStringLiteral("10003"));
        // Option 3 lays the underlying over the warrant, and relatedStockItem names it. The option
        // is not used until the entity has brought that item.
        ASSERT_TRUE(waitFor([&] { return bool(panel->model().entity() && panel->model().entity()->relatedStockItem); }));
        panel->_handleStockSuperimpose(1);
        panel->_handleStockSuperimpose(3);
        QZTimeChart *intraday = panel->timeChartView();
        ASSERT_TRUE(intraday);
        ASSERT_EQ(intraday->arrSuperimpose().size(), 2);
        // Three sets of minutes arrive separately: the index's, the underlying's and the warrant's
        // own. A null object or one without records keeps the wait going.
        ASSERT_TRUE(waitFor([&] {
            for (const auto &o : intraday->arrSuperimpose())
                if (!o || o->chartEntity.recordCount() == 0)
                    return false;
            const KLineChartEntity *e = intraday->timeChartEntity();
            return e && e->recordCount() > 0;
        }));
        ASSERT_TRUE(panel->klineToolBar());
        ASSERT_EQ(panel->klineToolBar()->arrFsSuperimposeTips().size(), 2);
        QTest::qWait(100);
        EXPECT_TRUE(panel->grab().save(screenshotPath(QStringLiteral("chart-panel-superimposed-%1.png").arg(skinName))));
        panel->_handleStockSuperimpose(4);
        panel->kineTimechartViewWillDisappear();
        panel.reset();
    }

    void shootStatistics(qint64 skinID, const QString &skinName)
    {
        openPanel(skinID, QStringLiteral("00700.HK"), QStringLiteral("10000"));
        QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return chartBars() == 400; }));
        // The offsets count from the first visible bar and both ends belong to the span, so 30 to
        // 52 marks 23 bars.
        ASSERT_TRUE(dragStatisticsOverBars(*panel, 30, 52));
        KLineStatisticsVC *pop = panel->statisticsView();
        ASSERT_TRUE(pop->isShown());
        ASSERT_TRUE(waitFor([&] { return pop->lblTurnOver()->text() != QStringLiteral("--"); }));
        QZAlertWindow *window = pop->myWinCtr();
        // Puts the pop-up right of and above the middle, clear of part of the marked span. With
        // the panel's 1200 by 700 area at (20, 20), the centre is (619, 369) and the pop-up goes
        // to (739, 209).
        window->move(panel->geometry().center() + QPoint(120, -160));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(150);
        const QRect area = panel->frameGeometry().united(window->frameGeometry());
        const QPixmap screen =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(screen.save(screenshotPath(QStringLiteral("chart-panel-interval-statistics-%1.png").arg(skinName))));
        pop->closeStatisticsView();
        panel->kineTimechartViewWillDisappear();
        panel.reset();
    }
};

TEST_F(SuperimposeScreenshot, SuperimposedIntradayAndIntervalStatisticsInEachSkin)
{
    shootSuperimposed(0, QStringLiteral("white"));
    shootStatistics(0, QStringLiteral("white"));
    shootSuperimposed(1, QStringLiteral("dark"));
    shootStatistics(1, QStringLiteral("dark"));
}

} // namespace

} // namespace panel_test
