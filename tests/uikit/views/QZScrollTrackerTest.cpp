/*
 * Checks how changes of a scroll origin become begin, scroll, end and load-more reports, and how
 * the scroller knob is sized. The tracker tests run on virtual time, so the half second of quiet
 * that ends a scroll passes only when a test advances the clock. Callbacks merely count, and the
 * tests compare the counters after each step.
 */
#include "uikit/views/QZScrollTracker.h"

#include "platform/QZVirtualTime.h"
#include "uikit/views/QZScrollerKnob.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TrackerCounts
{
    int begins = 0;
    int scrolls = 0;
    int ends = 0;
    int reloads = 0;
};

class QZScrollTrackerTest : public ::testing::Test
{
protected:
    // The order of these members matters: the clock and the counters must exist before the tracker
    // that uses them, and they are destroyed after it.
    QZVirtualTimeScope time;
    TrackerCounts counts;
    std::unique_ptr<qz::QZScrollTracker> tracker = makeTracker();

    std::unique_ptr<qz::QZScrollTracker> makeTracker()
    {
        // The callbacks are matched by position: begin, scroll, end, load more.
        return std::make_unique<qz::QZScrollTracker>(qz::QZScrollTracker::Callbacks{
            [this] { ++counts.begins; },
            [this] { ++counts.scrolls; },
            [this] { ++counts.ends; },
            [this] { ++counts.reloads; },
        });
    }

    void moveTo(double y, double documentHeight = 1000, double viewHeight = 300)
    {
        tracker->originDidChange(QPointF(0, y), documentHeight, viewHeight);
    }
};

TEST_F(QZScrollTrackerTest, OneFlickBeginsOnceAndEndsHalfASecondAfterTheLastMove)
{
    for (int step = 1; step <= 6; ++step) {
        moveTo(step * 20);
        EXPECT_TRUE(tracker->isScrolling());
        time.scheduler().advance(16);
    }
    EXPECT_EQ(counts.begins, 1);
    EXPECT_EQ(counts.scrolls, 6);
    EXPECT_EQ(counts.ends, 0);

    // The last move was 16 ms ago.
    time.scheduler().advance(483);
    // 16 + 483 = 499 ms have passed since the last move; the next millisecond makes the 500 that
    // end the scroll.
    EXPECT_EQ(counts.ends, 0);
    EXPECT_TRUE(tracker->isScrolling());
    time.scheduler().advance(1);
    EXPECT_EQ(counts.ends, 1);
    EXPECT_FALSE(tracker->isScrolling());
    // Six moves leave no timer behind, so each move must put the pending end off and not add
    // another one.
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);

    // Quiet again: the next move is a new scroll.
    moveTo(200);
    EXPECT_EQ(counts.begins, 2);
    time.scheduler().advance(500);
    EXPECT_EQ(counts.ends, 2);
}

TEST_F(QZScrollTrackerTest, StateFlipsAfterTheBeginAndEndReports)
{
    // Both start at the opposite of what is expected, so a callback that never runs fails the
    // test.
    bool scrollingAtBegin = true;
    bool scrollingAtEnd = false;
    // The scroll callback is left empty although the move below reaches it, so the tracker has to
    // pass over callbacks that are not set.
    tracker->setCallbacks({[&] { scrollingAtBegin = tracker->isScrolling(); }, {},
                           [&] { scrollingAtEnd = tracker->isScrolling(); }, {}});
    moveTo(10);
    time.scheduler().advance(500);
    EXPECT_FALSE(scrollingAtBegin);
    EXPECT_TRUE(scrollingAtEnd);
    EXPECT_FALSE(tracker->isScrolling());
}

struct ReloadCase
{
    double documentHeight;
    double viewHeight;
    double fromY;
    double toY;
    bool reloads;
};

class QZScrollTrackerReloadTest : public QZScrollTrackerTest, public ::testing::WithParamInterface<ReloadCase>
{
};

TEST_P(QZScrollTrackerReloadTest, AsksForMoreOnlyOnADownwardStepNearTheEnd)
{
    const ReloadCase c = GetParam();
    moveTo(c.fromY, c.documentHeight, c.viewHeight);
    // The first move only sets the starting point. It may itself ask for more, as a start at 700
    // does, so the counter is cleared before the step under test.
    counts.reloads = 0;
    moveTo(c.toY, c.documentHeight, c.viewHeight);
    EXPECT_EQ(counts.reloads, c.reloads ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, QZScrollTrackerReloadTest,
    ::testing::Values(
        // 1000 in 300: the threshold is 400, so more is asked past y = 300.
        ReloadCase{1000, 300, 200, 300, false}, ReloadCase{1000, 300, 300, 301, true},
        ReloadCase{1000, 300, 0, 700, true},
        // 200 high: the threshold is 150; with a 40-pt view that is past y = 10.
        ReloadCase{200, 40, 0, 10, false}, ReloadCase{200, 40, 10, 11, true},
        // Upward steps never ask, however near the end.
        ReloadCase{1000, 300, 700, 650, false}, ReloadCase{200, 40, 100, 50, false},
        // No step at all.
        ReloadCase{1000, 300, 600, 600, false}));

TEST_F(QZScrollTrackerTest, EveryQualifyingStepAsksAgain)
{
    moveTo(400);
    moveTo(450);
    moveTo(500);
    // The tracker does not remember that it has asked already; whoever loads more must cope with
    // repeated requests.
    EXPECT_EQ(counts.reloads, 3);
}

TEST_F(QZScrollTrackerTest, ASidewaysMoveScrollsButNeitherStoresNorAsks)
{
    moveTo(350);
    counts = {};
    // The height is the same as before, so this is no downward step even though 350 is past the
    // limit of 300. The stored origin keeps its old x of 0.
    tracker->originDidChange(QPointF(40, 350), 1000, 300);
    EXPECT_EQ(counts.scrolls, 1);
    EXPECT_EQ(counts.reloads, 0);
    EXPECT_EQ(tracker->lastOrigin(), QPointF(0, 350));
}

TEST_F(QZScrollTrackerTest, DisabledTrackerReportsNothingAndArmsNoTimer)
{
    tracker->setEnabled(false);
    moveTo(500);
    time.scheduler().advance(1000);
    EXPECT_EQ(counts.begins + counts.scrolls + counts.ends + counts.reloads, 0);
    EXPECT_FALSE(tracker->isScrolling());
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST_F(QZScrollTrackerTest, APendingEndDiesWithTheTracker)
{
    moveTo(50);
    // The end is still pending here. The counters outlive the tracker, so a late call would be
    // seen.
    tracker.reset();
    time.scheduler().advance(1000);
    EXPECT_EQ(counts.ends, 0);
}

struct KnobCase
{
    QRectF part;
    double verticalWidth;
    QRectF knob;
};

TEST(QZScrollerKnobTest, KnobIsCentredAcrossTheScrollerAtItsThickness)
{
    // The knob keeps the length of its part and is centred across it: (15 - 9) / 2 = 3, and for a
    // chosen thickness of 5, (15 - 5) / 2 = 5. A thickness of 0 stands for the default of 9.
    const KnobCase cases[] = {
        // Horizontal: always 9 high, whatever the vertical thickness.
        {QRectF(20, 0, 80, 15), 0, QRectF(20, 3, 80, 9)},
        {QRectF(20, 10, 80, 15), 6, QRectF(20, 13, 80, 9)},
        // Vertical: 9 wide by default, else the chosen thickness.
        {QRectF(0, 30, 15, 120), 0, QRectF(3, 30, 9, 120)},
        {QRectF(0, 30, 15, 120), 5, QRectF(5, 30, 5, 120)},
    };
    for (const KnobCase &c : cases) {
        EXPECT_EQ(qz::QZScrollerKnob::knobRect(c.part, c.verticalWidth), c.knob) << c.part.width();
    }
    // The radius is half the thickness, so the ends are round: 9 / 2 = 4.5 by default and 6 / 2 =
    // 3.
    EXPECT_DOUBLE_EQ(qz::QZScrollerKnob::cornerRadius(0), 4.5);
    EXPECT_DOUBLE_EQ(qz::QZScrollerKnob::cornerRadius(6), 3);
}

} // namespace
