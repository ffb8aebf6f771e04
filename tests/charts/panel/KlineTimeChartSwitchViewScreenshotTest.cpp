// Pictures of the chart panel on sandbox data in both skins: the intraday
// tab of 00700.HK, and day K with the MACD, KDJ and RSI panes and the minute
// menu open.

#include "tests/charts/panel/PanelSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZPreferenceManager.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace panel_test {

namespace {

// Takes one panel per skin through two pictures. The skin and the stored preferences go in first,
// then a panel is built and shown, and 00700.HK is opened for the intraday picture. The same panel
// is then clicked over to day K for the second picture, so that half relies on the first having
// run to its end.
class PanelScreenshot : public qz::test::ScreenshotFixture<PanelSandboxFixture>
{
protected:
    void shoot(qint64 skinID, const QString &skinName)
    {
        applySkin(skinID);
        // The pointer off the panel, so no cross-hair follows it.
        QCursor::setPos(1910, 1070);
        // Clicking the day-K tab below stores 2 under QZStockMainChartType, so without this reset
        // the second skin's run would not start from 0.
        QZPreferenceManager::setPreferenceValue(QVariantList{1, 2, 3}, QStringLiteral("QZKLineTechIdxTypes"));
        QZPreferenceManager::setPreferenceValue(0, QStringLiteral("QZStockMainChartType"));
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->resize(1400, 820);
        panel->move(20, 20);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->kineTimechartViewWillAppear();
        open(QStringLiteral("00700.HK"));
        ASSERT_TRUE(waitFor([&] {
            const KLineChartEntity *e = panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
            return e && e->recordCount() > 0;
        }));
        QTest::qWait(100);
        EXPECT_TRUE(panel->grab().save(screenshotPath(QStringLiteral("chart-panel-intraday-%1.png").arg(skinName))));

        QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
        // The wait is for exactly 400 bars, so a day-K answer of any other length fails here
        // before the picture is taken.
        ASSERT_TRUE(waitFor([&] { return chartBars() == 400; }));
        QTest::qWait(100);
        QTest::mouseClick(panel->btnFoldDown(), Qt::LeftButton);
        ASSERT_TRUE(panel->minutesKMenu());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->minutesKMenu()));
        QTest::qWait(150);
        // The menu is a window of its own, which panel->grab() would leave out. The picture is
        // therefore cut from the screen, over the smallest rectangle that holds both frames.
        const QRect area = panel->frameGeometry().united(panel->minutesKMenu()->frameGeometry());
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                             area.height());
        EXPECT_TRUE(screen.save(screenshotPath(QStringLiteral("chart-panel-dayk-minute-menu-%1.png").arg(skinName))));
        panel->minutesKMenu()->hide();
        panel->kineTimechartViewWillDisappear();
        panel.reset();
    }
};

TEST_F(PanelScreenshot, IntradayAndDayKWithThreePanesAndTheMinuteMenuInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    // A failed ASSERT returns from shoot alone, so the dark pictures are still tried after a
    // failure in the white ones.
    shoot(1, QStringLiteral("dark"));
}

} // namespace

} // namespace panel_test
