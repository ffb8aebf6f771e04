#include "charts/timeshare/QZChartPulseDot.h"
#include "uikit/views/QZImageView.h"

#include <QSet>
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The dot's opacity runs from 0.1 to 1.0 and back in steps of 0.05, so the
// chart beneath it repaints 36 times a cycle rather than at every frame of
// the animation.
TEST(QZChartPulseDotTest, TheOpacityPulsesInSteps)
{
    QWidget chart;
    qz::QZChartPulseDot dot;
    dot.create(&chart);
    dot.start();
    ASSERT_TRUE(dot.isRunning());
    auto *animation = chart.findChild<QVariantAnimation *>();
    ASSERT_NE(animation, nullptr);
    QSet<int> seen;
    double lowest = 2, highest = -1;
    for (int ms = 0; ms < animation->duration(); ++ms) {
        animation->setCurrentTime(ms);
        const double opacity = dot.view()->opacity();
        lowest = std::min(lowest, opacity);
        highest = std::max(highest, opacity);
        seen.insert(qRound(opacity * 1000));
    }
    EXPECT_DOUBLE_EQ(lowest, 0.1);
    EXPECT_DOUBLE_EQ(highest, 1.0);
    EXPECT_EQ(seen.size(), 19);
    for (const int step : seen)
        EXPECT_EQ(step % 50, 0) << step;
    dot.stop();
    EXPECT_FALSE(dot.isRunning());
    EXPECT_DOUBLE_EQ(dot.view()->opacity(), 1.0);
}

} // namespace
