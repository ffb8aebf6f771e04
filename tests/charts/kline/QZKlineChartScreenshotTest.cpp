// Pictures of a day K-line of sandbox-shaped bars: each bar style on the
// linear axis with the MA overlay, and the logarithmic axis with percent
// tags, in both skins.

#include "charts/kline/QZKlineChart.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/QZScroller.h"

#include <QTest>

namespace {

class QZKlineChartScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    void shoot(qint64 skinID, const QString &skinName)
    {
        applySkin(skinID);
        ChartTechModelsScope models;
        struct Shot {
            const char *name;
            qint64 kDrawType, coordsType, scaleTagsType;
        };
        const Shot shots[] = {
            {"hollow", 0, 0, 0},
            {"solid", 1, 0, 0},
            {"ohlc", 2, 0, 0},
            {"close-line", 3, 0, 0},
            {"log-percent", 0, 1, 2},
        };
        for (const Shot &shot : shots) {
            SCOPED_TRACE(shot.name);
            QZKlineChart chart(true, false);
            chart.resize(900, 460);
            chart.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
            chart.setKDrawType(shot.kDrawType);
            chart.setCoordsType(shot.coordsType);
            chart.setScaleTagsType(shot.scaleTagsType);
            chart.drawKLineChart(qz::test::sandboxDayChart(320), false, true);
            // A closer zoom for the bar styles, so the bodies read.
            if (shot.coordsType == 0)
                for (int i = 0; i < 2; ++i)
                    chart.expandKline();
            // The overlay scroller fades when the view has been still a while.
            m_scheduler.advance(2 * QZScroller::kFadeOutDelayMs);
            QTest::qWait(QZScroller::kFadeOutMs + 150);
            EXPECT_TRUE(chart.grab().save(
                screenshotPath(QStringLiteral("kline-day-%1-%2.png").arg(QLatin1String(shot.name), skinName))));
        }
    }
};

TEST_F(QZKlineChartScreenshot, DayChartInEachBarStyleAndTheLogAxisInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
