#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

// The real scheduler on QTimer: these spin the event loop until a condition
// holds (or give up after a generous bound), they assert no durations.
namespace {

bool qzSchedulerTestSpinUntil(const std::function<bool()> &done, int boundMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void qzSchedulerTestSpinFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(RealScheduler, OneShotFiresOnceOnTheMainThreadAndBecomesInvalid)
{
    int count = 0;
    QThread *ranOn = nullptr;
    auto t = QZScheduler::shared()->scheduleTimer(5, false, [&] {
        ++count;
        ranOn = QThread::currentThread();
    });
    ASSERT_TRUE(qzSchedulerTestSpinUntil([&] { return count == 1; }));
    qzSchedulerTestSpinFor(50);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_FALSE(t->isValid());
}

TEST(RealScheduler, RepeatsUntilInvalidated)
{
    int count = 0;
    std::shared_ptr<QZScheduledTimer> t;
    t = QZScheduler::shared()->scheduleTimer(2, true, [&] {
        if (++count == 3)
            t->invalidate();
    });
    ASSERT_TRUE(qzSchedulerTestSpinUntil([&] { return count >= 3; }));
    qzSchedulerTestSpinFor(30);
    EXPECT_EQ(count, 3);
}

TEST(RealScheduler, PauseHoldsAndResumeFires)
{
    int count = 0;
    auto t = QZScheduler::shared()->scheduleTimer(10, true, [&] { ++count; });
    t->setFireDate(QZScheduledTimer::kDistantFuture);
    qzSchedulerTestSpinFor(60);
    EXPECT_EQ(count, 0);
    t->setFireDate(QZClock::shared()->currentMSecsSinceEpoch());
    EXPECT_TRUE(qzSchedulerTestSpinUntil([&] { return count >= 1; }));
    t->invalidate();
}

TEST(RealScheduler, DroppedHandleStillFiresAndScheduleFromAWorkerThreadWorks)
{
    std::atomic<int> count{0};
    QThread *ranOn = nullptr;
    QThread *worker = QThread::create([&] {
        QZScheduler::shared()->scheduleTimer(1, false, [&] {
            ranOn = QThread::currentThread();
            ++count;
        });
    });
    worker->start();
    worker->wait();
    delete worker;
    ASSERT_TRUE(qzSchedulerTestSpinUntil([&] { return count == 1; }));
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(RealScheduler, AfterWithDestroyedContextDoesNothing)
{
    int calls = 0;
    auto *ctx = new QObject;
    QZScheduler::shared()->after(1, ctx, [&] { ++calls; });
    delete ctx;
    bool marker = false;
    QZScheduler::shared()->after(5, nullptr, [&] { marker = true; });
    ASSERT_TRUE(qzSchedulerTestSpinUntil([&] { return marker; }));
    EXPECT_EQ(calls, 0);
}

TEST(SystemClock, IsTheDefault)
{
    EXPECT_NE(dynamic_cast<QZSystemClock *>(QZClock::shared()), nullptr);
    const qint64 a = QZClock::shared()->currentMSecsSinceEpoch();
    EXPECT_LE(std::abs(a - QDateTime::currentMSecsSinceEpoch()), 1000);
}

} // namespace
