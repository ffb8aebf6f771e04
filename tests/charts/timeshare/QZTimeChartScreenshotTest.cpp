// Pictures of the intraday chart: a full day of a Hong Kong stock, an A-share,
// a US stock and the Hong Kong index future from the sandbox, in each skin, on
// an ordinary Wednesday (the future's evening session then follows a trading day).

#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "sandbox/SandboxMarketClock.h"

#include <QCursor>
#include <QTest>
#include <QTimeZone>

namespace {

class QZTimeChartScreenshot : public qz::test::ScreenshotFixture<TimeChartSandboxFixture>
{
protected:
    // The picture loops end on skin 1, so skin 0 is applied again for whatever runs next.
    void TearDown() override
    {
        TimeChartSandboxFixture::TearDown();
        applySkin(0);
    }

    // The hour is wall-clock time in the given zone, chosen after the market's close so that the
    // day is full. An ASSERT in here returns from this helper only, not from the calling test, so
    // a test should not go on to use its result after the call.
    void shoot(const char *code, const char *dataType, const char *zone, int hour, const QString &name)
    {
        // Pinned before the request, so that the minutes are those of that day. For New York,
        // 17:00 on 18 December is 22:00 UTC, already the 19th in Hong Kong, hence the zone per
        // market.
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(
                QDateTime(QDate(2024, 12, 18), QTime(hour, 0), QTimeZone(zone)).toMSecsSinceEpoch());
        std::optional<Minutes> day = requestMinutes(QString::fromLatin1(code), QString::fromLatin1(dataType));
        ASSERT_TRUE(day.has_value());
        for (qint64 skinID : {0, 1}) {
            applySkin(skinID);
            // A new chart for each skin, made after the skin is applied, so nothing painted in the
            // other one carries over.
            QZTimeChart chart;
            chart.setGeometry(80, 80, 720, 380);
            chart.setUp();
            chart.setTradeDateStatus(day->tradeDateStatus);
            chart.drawTimeChart(day->entity, true, false);
            chart.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
            QTest::qWait(50);
            const QString file = QStringLiteral("timeshare-%1-%2.png").arg(name, skinID ? "dark" : "white");
            EXPECT_TRUE(chart.grab().save(screenshotPath(file)));
            chart.close();
        }
    }
};

TEST_F(QZTimeChartScreenshot, HongKongStock)
{
    shoot("00700.HK", "10000", "Asia/Hong_Kong", 17, QStringLiteral("hk"));
}

TEST_F(QZTimeChartScreenshot, AShare)
{
    shoot("600519.SH", "30000", "Asia/Shanghai", 16, QStringLiteral("ashare"));
}

TEST_F(QZTimeChartScreenshot, USStock)
{
    shoot("AAPL", "20000", "America/New_York", 17, QStringLiteral("us"));
}

TEST_F(QZTimeChartScreenshot, IndexFuture)
{
    shoot("HSIF.HK", "10009", "Asia/Hong_Kong", 17, QStringLiteral("index-future"));
}

// Does not go through shoot(), because the pointer has to move between showing the chart and
// grabbing it.
TEST_F(QZTimeChartScreenshot, HongKongCrossHair)
{
    SandboxMarketClock::of(&sandbox.broker)
        ->setPinnedMSecsSinceEpoch(
            QDateTime(QDate(2024, 1, 2), QTime(17, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    std::optional<Minutes> day = requestMinutes(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(day.has_value());
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        QZTimeChart chart;
        chart.setGeometry(80, 80, 720, 380);
        chart.setUp();
        chart.setTradeDateStatus(day->tradeDateStatus);
        chart.drawTimeChart(day->entity, true, false);
        chart.updateTipsLine(true);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        // An afternoon minute, a little above the day's middle price.
        const QRectF area = chart.model().priceFrame();
        // The model's y runs upwards from the chart's bottom and the widget's downwards, hence the
        // subtraction: the point lies 60% up the price area. Across, 0.62 of 331 minutes is about
        // minute 205, some 55 minutes after the 13:00 reopening.
        const QPoint at(qRound(area.x() + area.width() * 0.62), qRound(chart.height() - area.y() - area.height() * 0.6));
        QCursor::setPos(chart.mapToGlobal(at));
        // The chart is its own window, so the same point serves as a window position.
        QTest::mouseMove(chart.windowHandle(), at);
        QTest::qWait(50);
        // Without the tips view the picture would be saved with no cross-hair to look at.
        ASSERT_NE(chart.tipsView(), nullptr);
        const QString file = QStringLiteral("timeshare-hk-crosshair-%1.png").arg(skinID ? "dark" : "white");
        EXPECT_TRUE(chart.grab().save(screenshotPath(file)));
        chart.close();
    }
}

} // namespace
