/*
 * Queues functions under a mutex and runs them in order on the executor's thread, from a posted
 * event or a direct drain.
 */
#include "protocol/QZMainSerialExecutor.h"

#include <QMutexLocker>

QZMainSerialExecutor::QZMainSerialExecutor(QObject *parent) : QObject(parent) {}

void QZMainSerialExecutor::async(std::function<void()> fn)
{
    if (!fn)
        return;
    bool post = false;
    {
        QMutexLocker lock(&m_mutex);
        m_items.push_back(std::move(fn));
        // Three quick calls post one event, whose drain runs all three.
        post = !m_posted;
        m_posted = true;
    }
    if (post) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                {
                    QMutexLocker lock(&m_mutex);
                    // Cleared before draining, so that work queued from here on posts an event of
                    // its own.
                    m_posted = false;
                }
                drain();
            },
            Qt::QueuedConnection);
    }
}

void QZMainSerialExecutor::drain()
{
    for (;;) {
        std::function<void()> fn;
        {
            QMutexLocker lock(&m_mutex);
            if (m_items.empty())
                return;
            fn = std::move(m_items.front());
            m_items.pop_front();
        }
        // Runs unlocked, so an item may call async itself.
        fn();
    }
}

bool QZMainSerialExecutor::isIdle() const
{
    QMutexLocker lock(&m_mutex);
    return m_items.empty();
}
