/*
 * Drives weak timers on a virtual clock, so intervals of seconds pass without real waiting. A test
 * opens a QZVirtualTimeScope before it arms a timer, then moves the clock with advance(), which
 * runs what has come due, and checks what the action saw. The target-based tests lean on one rule:
 * the timer does not keep its target alive, and once the target is gone the action stops and the
 * timer becomes invalid. Callout and action are separate passes, so the target can vanish between
 * them.
 */
#include "common/HMWeakTimer.h"

#include "platform/QZScheduler.h"
#include "platform/QZVirtualTime.h"

#include <QObject>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A target and what its action saw.
struct HMWeakTimerTestRecorder
{
    QVariantList calls;
    // Milliseconds since the epoch, appended together with calls, so entry n of both lists belongs
    // to the same run.
    QList<qint64> times;
    // The closure keeps a bare pointer to this recorder, so the recorder must stay in place for as
    // long as the action can still run.
    HMWeakTimer::Selector selector()
    {
        return [this](const QVariant &userInfo) {
            calls.append(userInfo);
            times.append(QZClock::shared()->currentMSecsSinceEpoch());
        };
    }
};

} // namespace

TEST(HMWeakTimer, RepeatsWithUserInfoAfterTheCallout)
{
    QZVirtualTimeScope time;
    const qint64 start = time.now();
    QObject target;
    HMWeakTimerTestRecorder rec;
    auto timer = HMWeakTimer::scheduledTimerWithTimeInterval(1.0, &target, rec.selector(),
                                                             QVariant("tick"), true);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->repeats());
    EXPECT_EQ(timer->interval(), 1000);

    time.advance(999);
    EXPECT_TRUE(rec.calls.isEmpty());
    // The timer's callout and then, as a separate pass, the action.
    EXPECT_EQ(time.advance(1), 2);
    ASSERT_EQ(rec.calls.size(), 1);
    EXPECT_EQ(rec.calls.first(), QVariant("tick"));
    // One jump spans two intervals. The recorded times show the clock standing at each due moment,
    // 2000 and 3000, not at the end of the jump.
    time.advance(2000);
    EXPECT_EQ(rec.times, (QList<qint64>{start + 1000, start + 2000, start + 3000}));
    HMWeakTimer::invalidateTimer(timer);
    time.advance(5000);
    EXPECT_EQ(rec.calls.size(), 3);
    EXPECT_FALSE(timer->isValid());
}

TEST(HMWeakTimer, OneShotAndMissingUserInfo)
{
    QZVirtualTimeScope time;
    QObject target;
    HMWeakTimerTestRecorder rec;
    auto timer = HMWeakTimer::scheduledTimerWithTimeInterval(0.5, &target, rec.selector(),
                                                             QVariant(), false);
    // Room for twenty intervals of 0.5 s, so a timer that wrongly repeated would show up in the
    // count.
    time.advance(10000);
    ASSERT_EQ(rec.calls.size(), 1);
    EXPECT_FALSE(rec.calls.first().isValid());
    EXPECT_FALSE(timer->isValid());
}

TEST(HMWeakTimer, ReleasedTargetStopsTheTimerAndFreesTheTrampoline)
{
    QZVirtualTimeScope time;
    auto *target = new QObject;
    int calls = 0;
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    auto timer = HMWeakTimer::scheduledTimerWithTimeInterval(
        1.0, target, [&calls, sentinel](const QVariant &) { ++calls; }, QVariant(), true);
    // From here the action's capture is the only owner of the sentinel, so watch expires exactly
    // when the action is destroyed.
    sentinel.reset();

    time.advance(1000);
    EXPECT_EQ(calls, 1);
    // The timer holds nothing that keeps the target alive.
    QPointer<QObject> guard(target);
    delete target;
    EXPECT_TRUE(guard.isNull());

    time.advance(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
    // The action (and what it captured) went with the timer.
    EXPECT_TRUE(watch.expired());
}

TEST(HMWeakTimer, PauseResumeAndResumeAfter)
{
    QZVirtualTimeScope time;
    QObject target;
    HMWeakTimerTestRecorder rec;
    auto timer = HMWeakTimer::scheduledTimerWithTimeInterval(1.0, &target, rec.selector(),
                                                             QVariant(7), true);
    time.advance(1000);
    ASSERT_EQ(rec.calls.size(), 1);

    HMWeakTimer::pauseTimer(timer);
    EXPECT_EQ(timer->fireDate(), QZScheduledTimer::kDistantFuture);
    time.advance(60000);
    EXPECT_EQ(rec.calls.size(), 1);

    // Resume: the action comes on the next pass, then once per interval from there.
    const qint64 resumedAt = time.now();
    HMWeakTimer::resumeTimer(timer);
    // Advancing by zero runs what is due now without moving the clock, which proves that the
    // resumed timer fires at once.
    time.advance(0);
    EXPECT_EQ(rec.calls.size(), 2);
    time.advance(999);
    EXPECT_EQ(rec.calls.size(), 2);
    time.advance(1);
    EXPECT_EQ(rec.calls.size(), 3);
    EXPECT_EQ(rec.times.last(), resumedAt + 1000);

    // Paused, then resumed four seconds on, as the ticker does on mouse exit.
    HMWeakTimer::pauseTimer(timer);
    const qint64 exitAt = time.now();
    // The delay counts from now and replaces the old rhythm: without the pause the next run would
    // have come at exitAt + 1000.
    HMWeakTimer::resumeTimerAfterTimeInterval(4.0, timer);
    time.advance(3999);
    EXPECT_EQ(rec.calls.size(), 3);
    time.advance(1);
    ASSERT_EQ(rec.calls.size(), 4);
    EXPECT_EQ(rec.times.last(), exitAt + 4000);
    EXPECT_EQ(rec.calls.last(), QVariant(7));
}

TEST(HMWeakTimer, NullTimersAreIgnored)
{
    QZVirtualTimeScope time;
    const std::shared_ptr<QZScheduledTimer> none;
    HMWeakTimer::pauseTimer(none);
    HMWeakTimer::resumeTimer(none);
    HMWeakTimer::resumeTimerAfterTimeInterval(4.0, none);
    HMWeakTimer::invalidateTimer(none);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST(HMWeakTimer, BlockFormPassesUserInfoOrNothing)
{
    QZVirtualTimeScope time;
    QVariantList seen;
    auto withInfo = HMWeakTimer::scheduledTimerWithTimeInterval(
        1.0, [&seen](const QVariant &info) { seen.append(info); }, QVariant("info"), false);
    auto without = HMWeakTimer::scheduledTimerWithTimeInterval(
        2.0, [&seen](const QVariant &info) { seen.append(info); }, QVariant(), false);
    // Both one-shots are due by 2000 ms, in the order 1000 then 2000, so seen.at(1) is the one
    // without user info.
    time.advance(2000);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0), QVariant("info"));
    EXPECT_FALSE(seen.at(1).isValid());
}

TEST(HMWeakTimer, TargetGoneBeforeTheDelayedActionRuns)
{
    QZVirtualTimeScope time;
    auto *target = new QObject;
    int calls = 0;
    // Another timer due at the same moment, armed later, deletes the target
    // between the weak timer's callout and the delayed action.
    auto timer = HMWeakTimer::scheduledTimerWithTimeInterval(
        1.0, target, [&calls](const QVariant &) { ++calls; }, QVariant(), true);
    time.scheduler().scheduleTimer(1000, false, [&target] {
        delete target;
        target = nullptr;
    });
    // Three passes fall on this moment: the weak timer's callout, the deletion, then the delayed
    // action, which must notice that its target is gone.
    time.advance(1000);
    EXPECT_EQ(calls, 0);
    time.advance(1000);
    EXPECT_FALSE(timer->isValid());
}
