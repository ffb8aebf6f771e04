/*
 * Runs queued functions in order on one worker thread. async() appends under the mutex and wakes
 * the worker, which takes items from the front. sync() is built on async() and blocks until its
 * own item has run. A thread-local pointer names the queue a thread serves, which is how sync()
 * notices a call from inside.
 */
#include "platform/QZSerialQueue.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {
thread_local const QZSerialQueue *tl_qzSerialQueueCurrent = nullptr;
} // namespace

struct QZSerialQueue::Private
{
    QString name;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> items;
    bool stopping = false;
    std::unique_ptr<QThread> thread;

    void run(const QZSerialQueue *queue)
    {
        tl_qzSerialQueueCurrent = queue;
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !items.empty(); });
                if (items.empty())
                    return; // stopping, and nothing left to run
                fn = std::move(items.front());
                items.pop_front();
            }
            // Runs with the mutex released, so an item may itself call async() on this queue.
            fn();
        }
    }
};

QZSerialQueue::QZSerialQueue(const QString &name) : d(std::make_unique<Private>())
{
    d->name = name;
    d->thread.reset(QThread::create([this] { d->run(this); }));
    d->thread->setObjectName(name);
    d->thread->start();
}

QZSerialQueue::~QZSerialQueue()
{
    {
        // Set under the mutex, so the worker cannot miss the change between testing its condition
        // and going to sleep.
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->thread->wait();
}

QString QZSerialQueue::name() const
{
    return d->name;
}

void QZSerialQueue::async(std::function<void()> fn)
{
    if (!fn)
        return;
    {
        std::lock_guard lock(d->mutex);
        d->items.push_back(std::move(fn));
    }
    d->wake.notify_one();
}

void QZSerialQueue::sync(const std::function<void()> &fn)
{
    if (!fn)
        return;
    if (isCurrent()) {
        fn();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneWake;
    bool done = false;
    async([&] {
        fn();
        // Notifying under the lock keeps the waiter from returning, and so destroying doneWake on
        // its stack, before notify_one() has finished.
        std::lock_guard lock(doneMutex);
        done = true;
        doneWake.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneWake.wait(lock, [&] { return done; });
}

bool QZSerialQueue::isCurrent() const
{
    return tl_qzSerialQueueCurrent == this;
}
