#include "platform/QZDatabaseQueue.h"

#include "platform/QZPlatformLog.h"

#include <QMutexLocker>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {
// The queues the calling thread is inside of, innermost last.
thread_local std::vector<const QZDatabaseQueue *> tl_qzDatabaseQueuesEntered;

struct QZDatabaseQueueEntry
{
    explicit QZDatabaseQueueEntry(const QZDatabaseQueue *q) { tl_qzDatabaseQueuesEntered.push_back(q); }
    ~QZDatabaseQueueEntry() { tl_qzDatabaseQueuesEntered.pop_back(); }
    QZDatabaseQueueEntry(const QZDatabaseQueueEntry &) = delete;
    QZDatabaseQueueEntry &operator=(const QZDatabaseQueueEntry &) = delete;
};
} // namespace

QZDatabaseQueue::QZDatabaseQueue(const QString &path) : m_path(path), m_db(path)
{
    QMutexLocker lock(&m_mutex);
    if (!m_db.open())
        m_openError = m_db.lastErrorMessage();
}

QZDatabaseQueue::~QZDatabaseQueue()
{
    close();
}

bool QZDatabaseQueue::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_db.isOpen();
}

QString QZDatabaseQueue::openErrorMessage() const
{
    QMutexLocker lock(&m_mutex);
    return m_openError;
}

bool QZDatabaseQueue::isCurrent() const
{
    return std::find(tl_qzDatabaseQueuesEntered.cbegin(), tl_qzDatabaseQueuesEntered.cend(), this)
           != tl_qzDatabaseQueuesEntered.cend();
}

void QZDatabaseQueue::close()
{
    if (isCurrent()) {
        qCWarning(lcPlatform) << "database queue closed from inside its own block; refused";
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_db.close();
}

void QZDatabaseQueue::waitForTurn()
{
    QMutexLocker lock(&m_turnMutex);
    const quint64 ticket = m_nextTicket++;
    while (m_serving != ticket)
        m_turnChanged.wait(&m_turnMutex);
}

void QZDatabaseQueue::endTurn()
{
    QMutexLocker lock(&m_turnMutex);
    ++m_serving;
    m_turnChanged.wakeAll();
}

bool QZDatabaseQueue::inDatabase(const std::function<void(QZDatabase &db)> &fn)
{
    if (isCurrent()) {
        // The block that is running holds the connection; waiting for it here
        // would wait forever.
        qCWarning(lcPlatform) << "database queue re-entered from inside its own block; refused";
        m_db.setLastError(SQLITE_MISUSE,
                          QStringLiteral("the database queue was re-entered from inside itself"));
        return false;
    }
    waitForTurn();
    struct Turn
    {
        QZDatabaseQueue *queue;
        ~Turn() { queue->endTurn(); }
    } turn{this};
    QMutexLocker lock(&m_mutex);
    if (!m_db.isOpen()) {
        if (!m_db.open()) {
            m_openError = m_db.lastErrorMessage();
            return false;
        }
        m_openError.clear();
    }
    QZDatabaseQueueEntry entered(this);
    fn(m_db);
    if (m_db.isInTransaction()) {
        // A block must not leave the connection mid-transaction for the next one.
        qCWarning(lcPlatform) << "database block left a transaction open; rolled back";
        m_db.rollback();
    }
    return true;
}

bool QZDatabaseQueue::inTransaction(const std::function<bool(QZDatabase &db)> &fn)
{
    bool committed = false;
    const bool ran = inDatabase([&](QZDatabase &db) {
        if (!db.beginTransaction())
            return;
        const bool wantCommit = fn(db);
        if (!db.isInTransaction()) {
            db.setLastError(SQLITE_MISUSE,
                            QStringLiteral("the transaction was ended inside its block"));
            return;
        }
        if (wantCommit && db.commit()) {
            committed = true;
            return;
        }
        // Keep the reason (a failed commit) over the rollback's success.
        const int code = db.lastErrorCode();
        const QString message = db.lastErrorMessage();
        db.rollback();
        if (code != 0)
            db.setLastError(code, message);
    });
    return ran && committed;
}
