// The pre-market / after-hours chart widget under QTest input: the
// cross-hair's start, minute and end calls, the double-click switch, the
// labels' places, the range call and the dot.

#include "charts/timeshare/QZBeforeAfterTimeChart.h"

#include "tests/charts/timeshare/TimeChartTestData.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZImageView.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace ba_widget {

// Keeps the cross-hair's calls in order in one list, so a test can check both their number and
// which came last. Range reports go to max and min instead and do not disturb that list. Both
// start at -1, so a range that was never reported fails the check that max is above min.
struct RecordingHost : QZBeforeAfterTimeChartProtocol
{
    std::vector<std::string> calls;
    QString lastDate;
    QString lastYClose;
    double max = -1;
    double min = -1;

    void timeChart(QZBeforeAfterTimeChart *, double currentMaxPrice, double currentMinPrice) override
    {
        max = currentMaxPrice;
        min = currentMinPrice;
    }
    void timeChartBeginLongPressed(QZBeforeAfterTimeChart *) override { calls.push_back("begin"); }
    void timeChart(QZBeforeAfterTimeChart *, const TimeChartRecordEntity &record, const QString &yClose) override
    {
        calls.push_back("minute");
        lastDate = record.date;
        lastYClose = yClose;
    }
    void timeChartEndLongPressed(QZBeforeAfterTimeChart *) override { calls.push_back("end"); }
    int count(const char *name) const { return int(std::count(calls.begin(), calls.end(), name)); }
};

// Shows a chart of 120 pre-market minutes in a window of 350 by 200 and sends it mouse moves. The
// tests give places in the chart's own measure, with y growing upwards, and at() turns them into
// widget points.
class QZBeforeAfterTimeChartWidget : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // The delegate is set before the first drawing, since the range test relies on the report
        // which that drawing makes.
        chart.setDelegate(&host);
        chart.resize(350, 200);
        // "-1" is the pre-market period with 330 slots. The 120 minutes drawn below leave the
        // right part of the price area empty, and the tests use that space.
        chart.setPType(QStringLiteral("-1"));
        chart.setVolumeHeight(76);
        chart.setUp();
        chart.drawTimeChart(qz::test::timeChartEntity(QStringLiteral("AAPL"), 2, 0, QStringLiteral("10"),
                                                      qz::test::swingingPrices(120, 10, 0.2),
                                                      qz::test::swingingVolumes(120)),
                            true, true);
        chart.show();
        // The moves are sent to windowHandle(), which is null until the native window has been
        // made, so the tests wait for the window to be on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }

    // A point of the chart's own measure in the widget's.
    QPoint at(double x, double y) const
    {
        // The flip needs the current height of the chart: at height 200, y 5 lands at 195, close
        // to the bottom edge of the widget.
        return QZFlipGeometry::toQt(QPointF(x, y), chart.height(), false).toPoint();
    }
    void move(const QPoint &p) { QTest::mouseMove(chart.windowHandle(), p); }
    QPoint inPrice(double x) const
    {
        // x counts from the left edge of the price area. The height is fixed at the middle, so x
        // alone decides which minute is meant.
        const QRectF pf = chart.model().priceFrame();
        return at(pf.x() + x, pf.y() + pf.height() / 2);
    }

    RecordingHost host;
    QZBeforeAfterTimeChart chart;
};

TEST_F(QZBeforeAfterTimeChartWidget, EveryReloadReportsTheRange)
{
    // No drawing happens in the test itself; these values come from the one in SetUp().
    EXPECT_DOUBLE_EQ(host.max, chart.model().maxValue());
    EXPECT_DOUBLE_EQ(host.min, chart.model().minValue());
    EXPECT_GT(host.max, host.min);
}

TEST_F(QZBeforeAfterTimeChartWidget, FollowingReportsTheMinuteAndLeavingUpdatesOnceMoreThenEnds)
{
    move(inPrice(50.5));
    // One begin call is required for the whole stay, while the number of minute calls for a single
    // move is left open.
    ASSERT_EQ(host.count("begin"), 1);
    EXPECT_GE(host.count("minute"), 1);
    EXPECT_EQ(host.lastYClose, QStringLiteral("10"));
    // The labels exist while the cross-hair is on and the getter gives null after it has gone,
    // hence the ASSERT before they are used.
    ASSERT_NE(chart.moveLineHorizonLLab(), nullptr);
    EXPECT_TRUE(chart.moveLineHorizonLLab()->isVisible());
    EXPECT_TRUE(chart.moveLineHorizonRLab()->isVisible());
    EXPECT_EQ(chart.movelineDateLab()->text(), host.lastDate);

    // Right of the last minute: the last one is chosen.
    move(inPrice(300));
    // Offset 300 is far beyond the 120 minutes drawn, so the choice is held at the last record
    // instead of running past the list.
    EXPECT_EQ(host.lastDate, chart.timeChartEntity()->recordsOf<TimeChartRecordEntity>()->last().date);

    // Into the volume area: a volume on the left, no right label.
    const QRectF vf = chart.model().volumeFrame();
    move(at(vf.x() + 30, vf.y() + vf.height() / 2));
    EXPECT_FALSE(chart.moveLineHorizonRLab()->isVisible());
    // The left label changes from a price to a volume here; 万 is the unit of ten thousand.
    EXPECT_TRUE(chart.moveLineHorizonLLab()->text().contains(QStringLiteral("万")));

    // Out through the time strip: one more minute report, then the end.
    const int minutes = host.count("minute");
    move(at(vf.x() + 30, 5));
    EXPECT_EQ(host.count("minute"), minutes + 1);
    EXPECT_EQ(host.calls.back(), "end");
    EXPECT_EQ(chart.moveLineHorizonLLab(), nullptr);
    EXPECT_FALSE(chart.crossLinesShown());
    // Nothing more while outside.
    move(at(vf.x() + 40, 5));
    EXPECT_EQ(host.count("end"), 1);
}

TEST_F(QZBeforeAfterTimeChartWidget, DoubleClickSwitchesTheCrossHairOffAndOnWithoutAnEndCall)
{
    move(inPrice(40.5));
    ASSERT_TRUE(chart.crossLinesShown());
    // Switching off removes the labels at once, as leaving does, but the host gets no end call, so
    // it cannot take "end" as the sign that the labels are gone.
    QTest::mouseDClick(chart.windowHandle(), Qt::LeftButton, Qt::NoModifier, inPrice(40.5));
    EXPECT_FALSE(chart.showCrossLineFlag());
    EXPECT_FALSE(chart.crossLinesShown());
    EXPECT_EQ(chart.moveLineHorizonLLab(), nullptr);
    EXPECT_EQ(host.count("end"), 0);
    // Moves are not followed while off.
    const size_t calls = host.calls.size();
    move(inPrice(60.5));
    EXPECT_EQ(host.calls.size(), calls);

    QTest::mouseDClick(chart.windowHandle(), Qt::LeftButton, Qt::NoModifier, inPrice(60.5));
    EXPECT_TRUE(chart.showCrossLineFlag());
    EXPECT_TRUE(chart.crossLinesShown());
    ASSERT_NE(chart.movelineDateLab(), nullptr);
    EXPECT_TRUE(chart.movelineDateLab()->isVisible());
    // Switching on again resumes the same stay: the labels are back without a further move, and
    // begin is not reported a second time.
    EXPECT_EQ(host.count("begin"), 1);
}

TEST_F(QZBeforeAfterTimeChartWidget, TheDateLabelStaysInsideThePriceArea)
{
    const QRectF pf = chart.model().priceFrame();
    // The first two offsets lie near the left edge, where a label 50 wide centred on the minute
    // would stick out: at 0.5 it would start 24.5 left of the area. The third is the last of the
    // 120 minutes.
    for (double x : {0.5, 1.5, 119.5}) {
        SCOPED_TRACE(x);
        move(inPrice(x));
        ASSERT_NE(chart.movelineDateLab(), nullptr);
        const QRect date = chart.movelineDateLab()->geometry();
        EXPECT_GE(date.left(), qRound(pf.x()));
        // QRect::right() is the last pixel inside, not the edge: a label at 10 with width 50 has
        // right() 59 and ends at 60. The same holds for bottom() below, which puts the label flush
        // with the lower edge of the widget.
        EXPECT_LE(date.right() + 1, qRound(pf.x() + pf.width()));
        EXPECT_EQ(date.size(), QSize(50, 16));
        EXPECT_EQ(date.bottom() + 1, chart.height());
    }
}

TEST_F(QZBeforeAfterTimeChartWidget, TheDotPulsesOnTheLastMinuteAndGoesInTheFinalSlot)
{
    ASSERT_NE(chart.cycle(), nullptr);
    EXPECT_TRUE(chart.cycle()->isVisible());
    EXPECT_TRUE(chart.isDotPulsing());
    // 330 prices fill all the pre-market slots. With the last minute in the final slot there is
    // nothing more to wait for, so the dot is hidden and its pulse stops.
    chart.drawTimeChart(qz::test::timeChartEntity(QStringLiteral("AAPL"), 2, 0, QStringLiteral("10"),
                                                  qz::test::swingingPrices(330, 10, 0.2)),
                        true, true);
    EXPECT_FALSE(chart.cycle()->isVisible());
    EXPECT_FALSE(chart.isDotPulsing());
}

TEST_F(QZBeforeAfterTimeChartWidget, PaintsLineAndBarsInTheSkinsColours)
{
    QImage image(chart.size(), QImage::Format_ARGB32);
    chart.render(&image);
    const QColor background = chart.backgroundColor();
    // Something other than the background inside the price and volume areas.
    const QRect price = QZFlipGeometry::toQt(chart.model().priceFrame(), chart.height(), false).toRect();
    const QRect volume = QZFlipGeometry::toQt(chart.model().volumeFrame(), chart.height(), false).toRect();
    // Looks for one pixel that is not background. The scan leaves out the outermost rows and the
    // first column, so a line along those edges does not count, and it covers the 119 columns
    // after the first, at the left where the minutes begin.
    auto differs = [&](const QRect &r) {
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.left() + 120; ++x)
                if (image.pixelColor(x, y) != background)
                    return true;
        return false;
    };
    EXPECT_TRUE(differs(price));
    EXPECT_TRUE(differs(volume));
}

} // namespace ba_widget
