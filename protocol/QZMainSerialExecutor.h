#pragma once

#include <QMutex>
#include <QObject>

#include <deque>
#include <functional>

// Runs work one item at a time, in the order it was queued, on the thread the
// executor lives on (the main thread). Queuing returns at once from any
// thread; drain() runs what is waiting now, for callers that need it done
// before they go on.
class QZMainSerialExecutor : public QObject
{
    Q_OBJECT

public:
    explicit QZMainSerialExecutor(QObject *parent = nullptr);

    void async(std::function<void()> fn);
    // On the executor's thread: runs every queued item, and those they queue.
    void drain();
    bool isIdle() const;

private:
    mutable QMutex m_mutex;
    std::deque<std::function<void()>> m_items;
    bool m_posted = false;
};
