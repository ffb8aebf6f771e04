#include "charts/timeshare/QZChartPulseDot.h"
#include "platform/QZVirtualTime.h"
#include "uikit/views/QZImageView.h"

#include <QList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The dot's opacity runs from 0.1 to 1.0 and back in steps of 0.15 over 3 s,
// one change a step, so the chart beneath it repaints 12 times a cycle
// rather than at every frame of an animation.
TEST(QZChartPulseDotTest, TheOpacityPulsesInStepsAndRepeats)
{
    QZVirtualTimeScope time;
    QWidget chart;
    qz::QZChartPulseDot dot;
    dot.create(&chart);
    dot.start();
    ASSERT_TRUE(dot.isRunning());
    QList<double> cycle;
    for (int step = 0; step < qz::QZChartPulseDot::kStepsPerCycle * 2; ++step) {
        cycle.append(dot.view()->opacity());
        EXPECT_EQ(time.advance(qz::QZChartPulseDot::kStepMs), 1) << step;
    }
    const QList<double> expected{0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 1.0, 0.85, 0.7, 0.55, 0.4, 0.25};
    ASSERT_EQ(cycle.size(), expected.size() * 2);
    for (qsizetype i = 0; i < cycle.size(); ++i)
        EXPECT_DOUBLE_EQ(cycle.at(i), expected.at(i % expected.size())) << i;
    // A cycle is still about 3 s.
    EXPECT_NEAR(double(qz::QZChartPulseDot::kStepMs * qz::QZChartPulseDot::kStepsPerCycle), 3000.0, 20.0);

    dot.stop();
    EXPECT_FALSE(dot.isRunning());
    EXPECT_DOUBLE_EQ(dot.view()->opacity(), 1.0);
    EXPECT_EQ(time.advance(10000), 0);
}

// Starting twice keeps one timer; a dot ended with its chart leaves none.
TEST(QZChartPulseDotTest, OneTimerWhileRunningAndNoneAfterTheDotEnds)
{
    QZVirtualTimeScope time;
    {
        auto chart = std::make_unique<QWidget>();
        qz::QZChartPulseDot dot;
        dot.create(chart.get());
        dot.start();
        dot.start();
        EXPECT_EQ(time.advance(qz::QZChartPulseDot::kStepMs), 1);
        chart.reset();
        EXPECT_EQ(time.advance(qz::QZChartPulseDot::kStepMs), 1);
    }
    EXPECT_EQ(time.advance(10000), 0);
}

// Held while its chart is not shown: the step timer wakes nobody up, and
// the pulse goes on where it stood once the chart is shown again.
TEST(QZChartPulseDotTest, ADotNotShownHoldsItsStepsWithoutATimer)
{
    QZVirtualTimeScope time;
    QWidget chart;
    qz::QZChartPulseDot dot;
    dot.create(&chart);
    dot.start();
    EXPECT_EQ(time.advance(qz::QZChartPulseDot::kStepMs), 1);
    const double held = dot.view()->opacity();
    dot.setShown(false);
    EXPECT_TRUE(dot.isRunning());
    EXPECT_EQ(time.advance(10000), 0);
    EXPECT_DOUBLE_EQ(dot.view()->opacity(), held);
    dot.setShown(true);
    EXPECT_EQ(time.advance(qz::QZChartPulseDot::kStepMs), 1);
    EXPECT_GT(dot.view()->opacity(), held);

    // Started while hidden, it steps only once shown; stopped while hidden,
    // showing it starts nothing.
    dot.stop();
    dot.setShown(false);
    dot.start();
    EXPECT_TRUE(dot.isRunning());
    EXPECT_EQ(time.advance(1000), 0);
    dot.stop();
    dot.setShown(true);
    EXPECT_FALSE(dot.isRunning());
    EXPECT_EQ(time.advance(1000), 0);
}

} // namespace
