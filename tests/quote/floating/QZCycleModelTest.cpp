// The ticker's steps, slide, hover and pause in virtual time.

#include "quote/floating/QZCycleModel.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

// Drives the ticker's model alone, with no widgets, by moving a virtual clock and counting the
// calls it makes back. Each step starts a slide, and only at the slide's end is the owner told and
// the index moved, so the tests stop one millisecond before each of these moments and then on it.
QZMraketSocketModel cycleModelEntry(const QString &code)
{
    QZMraketSocketModel entry;
    entry.setSecurityCode(code);
    entry.name = code;
    entry.dataType = QStringLiteral("10000");
    return entry;
}

class CycleModelTest : public ::testing::Test
{
protected:
    QZVirtualTimeScope time;
    QZCycleModel cycle;
    int rolls = 0;
    int slides = 0;
    QList<bool> hovers;

    void SetUp() override
    {
        // The three callbacks only count or collect, so a test can tell a slide that began from a
        // roll that finished.
        cycle.refreshBlock = [this] { ++rolls; };
        cycle.slideStarted = [this] { ++slides; };
        cycle.mouseBlock = [this](bool hovered) { hovers << hovered; };
        cycle.setDataArrM({cycleModelEntry("A"), cycleModelEntry("B"), cycleModelEntry("C")});
    }
};

TEST_F(CycleModelTest, EveryFourSecondsTheNextEntrySlidesInForAFifthOfASecond)
{
    EXPECT_EQ(cycle.currentIndex(), 0);
    EXPECT_EQ(cycle.firstEntry().securityCode(), "A");
    EXPECT_EQ(cycle.secondEntry().securityCode(), "B");
    cycle.setupTimer();
    time.advance(QZCycleModel::kStepMs - 1);
    EXPECT_EQ(slides, 0);
    time.advance(1);
    EXPECT_EQ(slides, 1);
    EXPECT_TRUE(cycle.isSliding());
    // The owner is told before the index moves, while the old entry is known.
    time.advance(QZCycleModel::kSlideMs - 1);
    EXPECT_EQ(rolls, 0);
    EXPECT_EQ(cycle.currentIndex(), 0);
    time.advance(1);
    EXPECT_EQ(rolls, 1);
    EXPECT_FALSE(cycle.isSliding());
    EXPECT_EQ(cycle.firstEntry().securityCode(), "B");
    // Steps are timed from step to step, not from the end of a slide, so two step lengths bring
    // two whole rolls: B to C, then round the end to A.
    time.advance(QZCycleModel::kStepMs * 2);
    EXPECT_EQ(cycle.firstEntry().securityCode(), "A");
    EXPECT_EQ(cycle.secondEntry().securityCode(), "B");
}

TEST_F(CycleModelTest, HoveringPausesAndLeavingResumesFourSecondsLater)
{
    cycle.setupTimer();
    // This part of the step is lost by hovering: after leaving, a full step has to pass again.
    time.advance(2000);
    cycle.mouseEntered();
    time.advance(60000);
    EXPECT_EQ(slides, 0);
    cycle.mouseExited();
    time.advance(QZCycleModel::kStepMs - 1);
    EXPECT_EQ(slides, 0);
    time.advance(1);
    EXPECT_EQ(slides, 1);
    EXPECT_EQ(hovers, (QList<bool>{true, false}));

    // The owner's pause: hovering neither stops nor resumes anything.
    cycle.setPauseTimerManual(true);
    cycle.pauseTimer();
    cycle.mouseEntered();
    cycle.mouseExited();
    time.advance(60000);
    EXPECT_EQ(slides, 1);
}

TEST_F(CycleModelTest, ACleanedTickerShowsNothingAndANewTimerRollsAgain)
{
    cycle.setupTimer();
    cycle.cleanData();
    EXPECT_FALSE(cycle.hasTimer());
    // No entry is current at -1, so a double click has nothing to open and reports false.
    EXPECT_EQ(cycle.currentIndex(), -1);
    EXPECT_FALSE(cycle.currentEntry());
    EXPECT_FALSE(cycle.doubleClicked());
    time.advance(60000);
    EXPECT_EQ(slides, 0);
    cycle.setupTimer();
    time.advance(QZCycleModel::kStepMs);
    EXPECT_EQ(slides, 1);

    // One entry: each roll shows it again.
    cycle.setDataArrM({cycleModelEntry("Z")});
    time.advance(QZCycleModel::kStepMs);
    EXPECT_EQ(cycle.firstEntry().securityCode(), "Z");
    EXPECT_EQ(cycle.secondEntry().securityCode(), "Z");
    // A list shortened under the index starts again at 0.
    cycle.setCurrentIndex(7);
    cycle.reload();
    EXPECT_EQ(cycle.currentIndex(), 0);
}

} // namespace
