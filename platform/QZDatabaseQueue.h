#pragma once

#include "platform/QZDatabase.h"

#include <QMutex>
#include <QWaitCondition>
#include <QString>

#include <functional>

// One SQLite connection shared by any number of threads: each block runs
// alone, on the caller's thread, and the caller waits its turn. Turns are
// taken in the order they were asked for, so a thread that runs block after
// block never keeps another waiting longer than one block. A block that
// calls back into the same queue (directly or through another queue) is
// refused rather than left to deadlock.
class QZDatabaseQueue
{
public:
    // Opens (creating when missing) the file; see isOpen().
    explicit QZDatabaseQueue(const QString &path);
    ~QZDatabaseQueue();
    QZDatabaseQueue(const QZDatabaseQueue &) = delete;
    QZDatabaseQueue &operator=(const QZDatabaseQueue &) = delete;

    QString path() const { return m_path; }
    bool isOpen() const;
    // Why the last open failed; empty after a successful open.
    QString openErrorMessage() const;
    // Later blocks open the file again.
    void close();

    // Runs fn with the connection. False, without running fn, when the file
    // cannot be opened or the queue is re-entered from inside one of its blocks.
    bool inDatabase(const std::function<void(QZDatabase &db)> &fn);

    // Runs fn inside a transaction: committed when fn returns true, rolled back
    // when it returns false or the commit fails. True only when committed.
    bool inTransaction(const std::function<bool(QZDatabase &db)> &fn);

    // Whether the calling thread is inside a block of this queue.
    bool isCurrent() const;

private:
    // The first-come, first-served turns of inDatabase.
    void waitForTurn();
    void endTurn();

    QString m_path;
    QMutex m_turnMutex;
    QWaitCondition m_turnChanged;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
    mutable QMutex m_mutex;
    QZDatabase m_db;
    QString m_openError;
};
