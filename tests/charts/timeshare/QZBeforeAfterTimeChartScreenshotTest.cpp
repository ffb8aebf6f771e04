// Pictures of the US pre-market / after-hours panel from the sandbox, with the
// cross-hair on, in each skin.

#include "charts/panel/QZBeforeAfterTimeChartVC.h"
#include "charts/panel/QZBeforeAfterTimeChartVCDelegate.h"
#include "charts/timeshare/QZBeforeAfterTimeChart.h"

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "sandbox/SandboxMarketClock.h"

#include <QCursor>
#include <QTest>
#include <QTimeZone>

namespace ba_shots {

// Counts the panel's calls to its owner whatever the no-data flag says, so shoot() can wait until
// an answer has been handled before it looks at the chart.
struct Answers : QZBeforeAfterTimeChartVCDelegate
{
    int count = 0;
    void beforeAfterTimeChartVc(QZBeforeAfterTimeChartVC *, bool) override { ++count; }
};

class QZBeforeAfterTimeChartScreenshot : public qz::test::ScreenshotFixture<TimeChartSandboxFixture>
{
protected:
    void TearDown() override
    {
        // shoot() leaves skin 1 applied after its loop, so the first skin is put back here.
        // TearDown also runs when an ASSERT has ended the test early.
        TimeChartSandboxFixture::TearDown();
        applySkin(0);
    }

    void shoot(int hour, int minute, const QString &name)
    {
        // The clock is pinned before the panel asks, because the hour decides which period is
        // answered. The time is New York wall time: 08:45 on this winter day is 13:45 UTC.
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(QDateTime(QDate(2024, 12, 18), QTime(hour, minute),
                                                 QTimeZone("America/New_York"))
                                           .toMSecsSinceEpoch());
        for (qint64 skinID : {0, 1}) {
            applySkin(skinID);
            // Declared before the panel and so destroyed after it, as the panel has it as its
            // delegate. A new one for each skin starts the count at 0 again.
            Answers answers;
            QZBeforeAfterTimeChartVC panel;
            panel.setDelegate(&answers);
            panel.reqHandle()->setSockets(quotes.manager());
            panel.setGeometry(80, 80, 360, 300);
            panel.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
            panel.lifetime().appear();
            panel.reqBeforeAfterTimeChartData(
                QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
            ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] { return answers.count > 0; }));
            QZBeforeAfterTimeChart *chart = panel.beforeAfterTimeChartView();
            // A minute well inside the period, a little above the middle price.
            const QRectF area = chart->model().priceFrame();
            // The chart's own measure runs upwards from the bottom edge, the widget's downwards
            // from the top. With a chart height of 200 and an area at y 100 that is 80 high, the
            // point is 200 - 100 - 48 = 52 from the top.
            const QPoint at(qRound(area.x() + area.width() * 0.4),
                            qRound(chart->height() - area.y() - area.height() * 0.6));
            const QPoint inPanel = chart->mapTo(&panel, at);
            // The real cursor goes to the same point as the synthetic move below, so the two do
            // not disagree about where the pointer is.
            QCursor::setPos(panel.mapToGlobal(inPanel));
            QTest::mouseMove(panel.windowHandle(), inPanel);
            // The dot's pulse at its brightest, half-way through its cycle.
            QTest::qWait(1450);
            EXPECT_TRUE(chart->crossLinesShown());
            EXPECT_TRUE(chart->isDotPulsing());
            // The name "premarket" with skin 1 gives prepost_premarket_dark.png.
            const QString file = QStringLiteral("prepost_%1_%2.png").arg(name, skinID ? "dark" : "white");
            EXPECT_TRUE(panel.grab().save(screenshotPath(file)));
            panel.lifetime().disappear();
            panel.close();
        }
    }
};

TEST_F(QZBeforeAfterTimeChartScreenshot, PreMarket)
{
    shoot(8, 45, QStringLiteral("premarket"));
}

TEST_F(QZBeforeAfterTimeChartScreenshot, AfterHours)
{
    shoot(19, 10, QStringLiteral("afterhours"));
}

} // namespace ba_shots
