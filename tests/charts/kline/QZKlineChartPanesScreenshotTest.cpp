// Pictures of a day K-line of sandbox-shaped bars with VOL, MACD and KDJ
// panes under the price pane, in both skins.

#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/QZScroller.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

class QZKlineChartPanesScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    void shoot(qint64 skinID, const QString &skinName)
    {
        applySkin(skinID);
        ChartTechModelsScope models;
        KLineChartEntity entity = qz::test::sandboxDayChart(320);
        entity.volCharts = QList<qint64>{0, 1, 2};
        for (qint64 kind : *entity.volCharts)
            KLineCommon::_calculateTechIndex(kind, &entity, true);
        QZKlineChart chart(true, true);
        chart.resize(1100, 720);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.drawKLineChart(entity, true, true);
        chart.expandKline();
        // The legends of the newest bar, wherever the screen's pointer is.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&chart, &leave);
        chart.drawKLineAtVisibleRect();
        m_scheduler.advance(2 * QZScroller::kFadeOutDelayMs);
        QTest::qWait(QZScroller::kFadeOutMs + 150);
        EXPECT_TRUE(chart.grab().save(screenshotPath(QStringLiteral("kline-day-panes-%1.png").arg(skinName))));

        // The cross-hair over the MACD pane: the panes' legends show the bar
        // under it and the value tag the MACD value at its height.
        const QWidget *macd = chart.volChartViews().at(1);
        const QPointF at(macd->geometry().x() + 700, macd->geometry().y() + 70);
        QEnterEvent enter(at, at, chart.mapToGlobal(at));
        QApplication::sendEvent(&chart, &enter);
        QMouseEvent move(QEvent::MouseMove, at, chart.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(chart.viewport(), &move);
        QTest::qWait(50);
        EXPECT_TRUE(
            chart.grab().save(screenshotPath(QStringLiteral("kline-day-panes-crosshair-%1.png").arg(skinName))));
    }
};

TEST_F(QZKlineChartPanesScreenshot, DayChartWithVolMacdAndKdjPanesInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
