// Pictures of a day K-line of sandbox-shaped bars with the cross-hair on a
// bar: the dashed lines, the date label, the value tag and the tips box, in
// both skins.

#include "charts/kline/QZKlineChart.h"
#include "common/QZPreferenceManager.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/QZScroller.h"

#include <QTest>

#include <cmath>

namespace {

class QZKlineCrossHairScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    void shoot(qint64 skinID, const QString &skinName)
    {
        applySkin(skinID);
        ChartTechModelsScope models;
        QZPreferenceManager::setPreferenceValue(true, "QZShowCrossCurveLine");
        struct Shot {
            const char *name;
            double pane; // where across the price pane the pointer stands
            double height;
        };
        for (const Shot &shot : {Shot{"left", 0.3, 0.45}, Shot{"right", 0.8, 0.7}}) {
            SCOPED_TRACE(shot.name);
            QZKlineChart chart(true, false);
            chart.resize(900, 460);
            chart.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
            // The sandbox's bars carry turnover and the float shares, as
            // the server's do; the shared test bars leave them out.
            KLineChartEntity entity = qz::test::sandboxDayChart(320);
            QList<KLineChartRecordEntity> bars = *entity.recordsOf<KLineChartRecordEntity>();
            for (KLineChartRecordEntity &bar : bars) {
                const double close = bar.price.toDouble();
                bar.amount = QString::number(std::llround(bar.volume.toDouble() * close));
                bar.floatShare = QStringLiteral("9500000");
            }
            entity.records = bars;
            chart.drawKLineChart(entity, false, true);
            for (int i = 0; i < 2; ++i)
                chart.expandKline();
            const qz::QZKlineChartModel &model = chart.model();
            const QRectF price = model.priceFrame();
            // On a bar's centre, at a height inside the pane.
            const qsizetype entry = qsizetype(double(model.pointArray().size()) * shot.pane);
            const double x = std::trunc(price.x() + model.pointArray()[entry].close.x()) - chart.contentOffset().x();
            const QPointF point(x, model.viewSize().height() - (price.y() + price.height() * shot.height));
            QEnterEvent enter(point, point, chart.mapToGlobal(point));
            QApplication::sendEvent(&chart, &enter);
            QMouseEvent move(QEvent::MouseMove, point, chart.viewport()->mapToGlobal(point), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(chart.viewport(), &move);
            // The overlay scroller fades when the view has been still a while.
            m_scheduler.advance(2 * QZScroller::kFadeOutDelayMs);
            QTest::qWait(QZScroller::kFadeOutMs + 150);
            EXPECT_TRUE(chart.grab().save(
                screenshotPath(QStringLiteral("kline-crosshair-%1-%2.png").arg(QLatin1String(shot.name), skinName))));
        }
    }
};

TEST_F(QZKlineCrossHairScreenshot, DayChartWithTheCrossHairAndItsTipsBoxInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
