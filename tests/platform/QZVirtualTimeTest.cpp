#include "platform/QZVirtualTime.h"

#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

class VirtualTimeTest : public ::testing::Test
{
protected:
    QZVirtualTimeScope time;
    std::vector<qint64> firedAt; // offsets from the start

    qint64 start = time.now();
    qint64 offset() const { return time.now() - start; }
    std::function<void()> record()
    {
        return [this] { firedAt.push_back(offset()); };
    }
};

TEST_F(VirtualTimeTest, ScopeInstallsAndRestoresSharedClockAndScheduler)
{
    QZClock *outerClock = QZClock::shared();
    QZScheduler *outerScheduler = QZScheduler::shared();
    {
        QZVirtualTimeScope inner(0, QTimeZone::utc());
        EXPECT_EQ(QZClock::shared(), &inner.clock());
        EXPECT_EQ(QZScheduler::shared(), &inner.scheduler());
        EXPECT_EQ(QZClock::shared()->currentMSecsSinceEpoch(), 0);
        EXPECT_EQ(QZClock::shared()->timeZone(), QTimeZone::utc());
    }
    EXPECT_EQ(QZClock::shared(), outerClock);
    EXPECT_EQ(QZScheduler::shared(), outerScheduler);
}

TEST_F(VirtualTimeTest, DefaultClockIsATradingMorningInShanghai)
{
    const QDateTime now = QZClock::shared()->now();
    EXPECT_EQ(now.timeZone().id(), QByteArray("Asia/Shanghai"));
    EXPECT_EQ(now.toString("yyyy-MM-dd HH:mm"), "2024-01-02 10:00");
}

TEST_F(VirtualTimeTest, OneShotAndRepeatingFireOnTimeAcrossFiveMinutes)
{
    auto repeating = QZScheduler::shared()->scheduleTimer(1000, true, record());
    QZScheduler::shared()->scheduleTimer(2500, false, record()); // handle dropped: still fires

    EXPECT_EQ(time.advance(999), 0);
    EXPECT_EQ(time.advance(300000 - 999), 301);
    ASSERT_EQ(firedAt.size(), 301u);
    EXPECT_EQ(firedAt[0], 1000);
    EXPECT_EQ(firedAt[1], 2000);
    EXPECT_EQ(firedAt[2], 2500);
    EXPECT_EQ(firedAt[3], 3000);
    EXPECT_EQ(firedAt.back(), 300000);
    EXPECT_EQ(offset(), 300000);
    EXPECT_TRUE(repeating->isValid());
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 1);
}

TEST_F(VirtualTimeTest, EqualFireDatesFireInArmingOrder)
{
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        QZScheduler::shared()->scheduleTimer(100, false, [&order, i] { order.push_back(i); });
    time.advance(100);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(VirtualTimeTest, PauseAndResumeMoveTheFireDate)
{
    auto t = QZScheduler::shared()->scheduleTimer(1000, true, record());
    time.advance(1500);
    t->setFireDate(QZScheduledTimer::kDistantFuture); // pause
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
    time.advance(10000);
    EXPECT_EQ(firedAt, std::vector<qint64>{1000});

    t->setFireDate(time.now()); // resume now: due at once
    time.advance(0);
    EXPECT_EQ(firedAt, (std::vector<qint64>{1000, 11500}));
    time.advance(1000); // the period restarts from the resume
    EXPECT_EQ(firedAt.back(), 12500);

    t->setFireDate(QZScheduledTimer::kDistantFuture);
    t->setFireDate(time.now() + 4000); // resume after four seconds
    time.advance(3999);
    EXPECT_EQ(firedAt.size(), 3u);
    time.advance(1);
    EXPECT_EQ(firedAt.back(), 16500);
}

TEST_F(VirtualTimeTest, InvalidateStopsAndReleasesTheCallback)
{
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    auto t = QZScheduler::shared()->scheduleTimer(100, true, [captured] { ++*captured; });
    captured.reset();
    time.advance(250);
    EXPECT_EQ(*watch.lock(), 2);
    t->invalidate();
    EXPECT_FALSE(t->isValid());
    EXPECT_TRUE(watch.expired());
    time.advance(1000);
    t->setFireDate(time.now()); // no effect once invalid
    EXPECT_EQ(time.advance(1000), 0);
}

TEST_F(VirtualTimeTest, TimerInvalidatingItselfInItsCallback)
{
    std::shared_ptr<QZScheduledTimer> t;
    int count = 0;
    t = QZScheduler::shared()->scheduleTimer(10, true, [&] {
        if (++count == 3)
            t->invalidate();
    });
    time.advance(1000);
    EXPECT_EQ(count, 3);
}

TEST_F(VirtualTimeTest, OneShotIsInvalidAfterFiring)
{
    auto t = QZScheduler::shared()->scheduleTimer(10, false, [] {});
    EXPECT_TRUE(t->isValid());
    time.advance(10);
    EXPECT_FALSE(t->isValid());
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST_F(VirtualTimeTest, TimersArmedWhileAdvancingFireInsideTheWindow)
{
    QZScheduler::shared()->scheduleTimer(100, false, [this] {
        firedAt.push_back(offset());
        QZScheduler::shared()->scheduleTimer(50, false, [this] {
            firedAt.push_back(offset());
            QZScheduler::shared()->scheduleTimer(0, false, record());
            QZScheduler::shared()->scheduleTimer(1000, false, record()); // beyond the window
        });
    });
    time.advance(200);
    EXPECT_EQ(firedAt, (std::vector<qint64>{100, 150, 150}));
    EXPECT_EQ(offset(), 200);
    time.advance(950);
    EXPECT_EQ(firedAt.back(), 1150);
}

TEST_F(VirtualTimeTest, AfterSkipsADestroyedContext)
{
    int calls = 0;
    auto *context = new QObject;
    QObject alive;
    QZScheduler::shared()->after(100, context, [&] { ++calls; });
    QZScheduler::shared()->after(100, &alive, [&] { calls += 10; });
    QZScheduler::shared()->after(100, nullptr, [&] { calls += 100; });
    delete context;
    time.advance(100);
    EXPECT_EQ(calls, 110);
}

TEST_F(VirtualTimeTest, AdvanceToAndNextFireDate)
{
    EXPECT_EQ(time.scheduler().nextFireDate(), QZScheduledTimer::kDistantFuture);
    QZScheduler::shared()->scheduleTimer(500, false, record());
    EXPECT_EQ(time.scheduler().nextFireDate(), start + 500);
    EXPECT_EQ(time.scheduler().advanceTo(start + 2000), 1);
    EXPECT_EQ(offset(), 2000);
    // Going backwards fires nothing and does not move the clock back.
    EXPECT_EQ(time.scheduler().advanceTo(start), 0);
    EXPECT_EQ(offset(), 2000);
}

TEST_F(VirtualTimeTest, HandleOutlivingTheSchedulerIsInert)
{
    std::shared_ptr<QZScheduledTimer> t;
    {
        QZVirtualClock clock;
        QZVirtualScheduler scheduler(&clock);
        t = scheduler.scheduleTimer(100, true, [] {});
    }
    EXPECT_FALSE(t->isValid());
    t->setFireDate(0);
    t->invalidate();
}

} // namespace
