#pragma once

#include <QString>

#include <functional>
#include <memory>

// A named queue that runs its work one item at a time, in order, on a thread
// of its own. sync() waits for the item (and everything queued before it); a
// sync() from inside the queue runs inline instead of waiting on itself.
// Destroying the queue runs what is still queued, then stops the thread; do not
// destroy a queue from one of its own items.
class QZSerialQueue
{
public:
    explicit QZSerialQueue(const QString &name);
    ~QZSerialQueue();
    QZSerialQueue(const QZSerialQueue &) = delete;
    QZSerialQueue &operator=(const QZSerialQueue &) = delete;

    QString name() const;

    void async(std::function<void()> fn);
    void sync(const std::function<void()> &fn);

    // Whether the calling code runs as an item of this queue.
    bool isCurrent() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
