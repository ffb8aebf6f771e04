/*
 * Checks when, where and in what order work runs when it is posted to the main thread or to a
 * serial queue. Main-thread work runs only once the test turns the Qt event loop, so these tests
 * pump it themselves or move a virtual clock. The queue tests use an empty sync as a barrier: when
 * it returns, everything queued before it has run and its results can be read.
 */
#include "platform/QZDispatch.h"
#include "platform/QZSerialQueue.h"
#include "platform/QZVirtualTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Turns the event loop until the condition holds or five seconds pass. The condition is evaluated
// once more at the end, so the result tells success from timeout. Call it on the main thread,
// whose events it has to deliver.
bool qzDispatchTestSpinUntil(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(Dispatch, MainAsyncRunsLaterOnTheMainThreadInOrder)
{
    std::vector<int> order;
    QZDispatch::mainAsync([&] { order.push_back(1); });
    QZDispatch::mainAsync([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty()); // never inline
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Dispatch, MainAsyncFromAWorkerLandsOnTheMainThread)
{
    // The pointer is both the result and the signal that the work is done, hence atomic: the test
    // polls it until it is no longer null.
    std::atomic<QThread *> ranOn{nullptr};
    QZDispatch::globalAsync([&] {
        EXPECT_FALSE(QZDispatch::isMainThread());
        QZDispatch::mainAsync([&] { ranOn = QThread::currentThread(); });
    });
    ASSERT_TRUE(qzDispatchTestSpinUntil([&] { return ranOn.load() != nullptr; }));
    EXPECT_EQ(ranOn.load(), QCoreApplication::instance()->thread());
    EXPECT_TRUE(QZDispatch::isMainThread());
}

TEST(Dispatch, MainAsyncWithContextIsDroppedWhenTheContextIsGone)
{
    int calls = 0;
    auto *ctx = new QObject;
    QZDispatch::mainAsync(ctx, [&] { ++calls; });
    delete ctx;
    QObject alive;
    // The second call shows that the loop did deliver work: the total is 10, where a call for the
    // deleted context would make it 11.
    QZDispatch::mainAsync(&alive, [&] { calls += 10; });
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 10);
}

TEST(Dispatch, MainAfterFollowsVirtualTime)
{
    QZVirtualTimeScope time;
    std::vector<int> fired;
    QObject ctx;
    QZDispatch::mainAfter(300000, &ctx, [&] { fired.push_back(300); });
    QZDispatch::mainAfter(1000, &ctx, [&] { fired.push_back(1); });
    // The later timer is set first, so firing order must follow due time. At 299999 only the 1000
    // one is due; one more step reaches 300000.
    time.advance(299999);
    EXPECT_EQ(fired, std::vector<int>{1});
    time.advance(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 300}));
}

TEST(SerialQueue, AsyncRunsInOrderOneAtATimeOffTheCallingThread)
{
    QZSerialQueue queue("com.tovekan.test.serial");
    EXPECT_EQ(queue.name(), "com.tovekan.test.serial");
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onCaller{false};
    QThread *caller = QThread::currentThread();
    for (int i = 0; i < 200; ++i) {
        queue.async([&, i] {
            // Two items running at once would bring the count to 2.
            if (++running > 1)
                overlapped = true;
            if (QThread::currentThread() == caller)
                onCaller = true;
            order.push_back(i); // no lock: the queue is the lock
            --running;
        });
    }
    queue.sync([] {});
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[size_t(i)], i);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onCaller);
}

TEST(SerialQueue, SyncWaitsForEarlierItemsAndIsCurrentTellsQueuesApart)
{
    QZSerialQueue a("a"), b("b");
    std::vector<std::string> log;
    std::mutex m;
    auto note = [&](const std::string &s) {
        std::lock_guard lock(m);
        log.push_back(s);
    };
    EXPECT_FALSE(a.isCurrent());
    a.async([&] {
        QThread::msleep(20); // the sync below must still wait for this
        note("async");
    });
    // Each flag starts at the opposite of its expected value, so a block that never ran fails the
    // checks.
    bool inA = false, bInA = true, inB = false, aInB = true;
    a.sync([&] {
        note("sync");
        inA = a.isCurrent();
        bInA = b.isCurrent();
        // Here an item of a waits for an item of b. Inside it only b counts as current, although a
        // is still busy.
        b.sync([&] {
            inB = b.isCurrent();
            aInB = a.isCurrent();
        });
    });
    EXPECT_EQ(log, (std::vector<std::string>{"async", "sync"}));
    EXPECT_TRUE(inA);
    EXPECT_FALSE(bInA);
    EXPECT_TRUE(inB);
    EXPECT_FALSE(aInB);
}

TEST(SerialQueue, SyncFromInsideTheSameQueueRunsInline)
{
    QZSerialQueue q("q");
    std::vector<int> order;
    q.sync([&] {
        order.push_back(1);
        // Queued behind the running item, this would wait for itself forever. Run inline, it puts
        // 2 between 1 and 3.
        q.sync([&] { order.push_back(2); });
        order.push_back(3);
    });
    std::atomic<bool> done{false};
    q.async([&] {
        // The same holds inside an item started by async, not only inside a sync.
        q.sync([&] { order.push_back(4); });
        done = true;
    });
    q.sync([] {});
    EXPECT_TRUE(done);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(SerialQueue, DestructionRunsWhatIsStillQueued)
{
    // Declared outside the block because the queue's destructor still runs items that write to it.
    std::atomic<int> ran{0};
    {
        QZSerialQueue q("drain");
        for (int i = 0; i < 50; ++i)
            q.async([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 50);
}

TEST(SerialQueue, ManyThreadsSyncConcurrently)
{
    QZSerialQueue q("shared");
    // A plain int on purpose: 8 threads times 200 gives 1600 only if no two increments overlap.
    int counter = 0; // guarded by the queue
    std::vector<QThread *> threads;
    for (int t = 0; t < 8; ++t)
        threads.push_back(QThread::create([&] {
            for (int i = 0; i < 200; ++i)
                q.sync([&] { ++counter; });
        }));
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        // A QThread must have finished before it is deleted.
        t->wait();
        delete t;
    }
    EXPECT_EQ(counter, 1600);
}

} // namespace
