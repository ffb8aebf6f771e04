#pragma once

#include "platform/QZNotificationCenter.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

// Sits in front of the default notification centre and keeps at most one
// registration per observer and notification name, so screens that register
// again each time they appear still get every answer once.
class QZSocketNotifyCenter : public QObject
{
    Q_OBJECT

public:
    using Selector = std::function<void(const QZNotification &)>;

    // The one instance for the whole run.
    static QZSocketNotifyCenter *defaultCenter();

    // Registers unless the observer already is for that name; the first
    // registration wins. A missing observer, selector or name does nothing.
    void addObserver(QObject *observer, Selector selector, const QString &name,
                     const QVariant &object = QVariant());
    void removeObserver(QObject *observer, const QString &name,
                        const QVariant &object = QVariant());
    // Every registration of the observer.
    void removeObserver(QObject *observer);
    // Synchronous, on the calling thread.
    void postNotificationName(const QString &name, const QVariant &object = QVariant());

    // Registration key (observer address text followed by the name) -> name.
    QHash<QString, QString> dicSockNotyNam() const;
    void setDicSockNotyNam(const QHash<QString, QString> &dictionary);

private:
    QZSocketNotifyCenter();

    // Caller holds the mutex.
    void removeKeysOfObserverLocked(const QObject *observer);
    void rebuildNamesOfObserverLocked();

    mutable QMutex m_mutex;
    QHash<QString, QString> m_dicSockNotyNam;
    // Observer -> the names of its keys, so that removing an observer touches
    // only its own keys.
    QHash<const QObject *, QSet<QString>> m_namesOfObserver;
    // Observers whose destruction is watched.
    QSet<const QObject *> m_watched;
};
