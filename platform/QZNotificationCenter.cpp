#include "platform/QZNotificationCenter.h"

#include "platform/QZPlatformLog.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <vector>

struct QZNotificationCenter::Private
{
    struct Entry
    {
        QObject *observer = nullptr;
        QString name;
        QVariant object;
        QZNotificationCenter::Callback callback;
        // Cleared on removal, so a post working from a snapshot skips it.
        std::atomic<bool> registered{true};
    };

    mutable QMutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
    QHash<QObject *, QMetaObject::Connection> destroyedConnections;

    // Caller holds the mutex. Drops the observer's destroyed hook once it has
    // no registrations left.
    void forgetObserverIfUnused(QObject *observer)
    {
        for (const auto &e : entries)
            if (e->observer == observer)
                return;
        const auto it = destroyedConnections.find(observer);
        if (it != destroyedConnections.end()) {
            QObject::disconnect(it.value());
            destroyedConnections.erase(it);
        }
    }

    // Caller holds the mutex.
    template <typename Pred>
    void removeWhere(QObject *observer, Pred pred)
    {
        for (auto it = entries.begin(); it != entries.end();) {
            if ((*it)->observer == observer && pred(**it)) {
                (*it)->registered = false;
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        forgetObserverIfUnused(observer);
    }
};

QZNotificationCenter *QZNotificationCenter::defaultCenter()
{
    static QZNotificationCenter center;
    return &center;
}

QZNotificationCenter::QZNotificationCenter() : d(std::make_unique<Private>()) {}

QZNotificationCenter::~QZNotificationCenter()
{
    QMutexLocker lock(&d->mutex);
    for (const auto &c : std::as_const(d->destroyedConnections))
        QObject::disconnect(c);
    for (const auto &e : d->entries)
        e->registered = false;
}

void QZNotificationCenter::addObserver(QObject *observer, const QString &name,
                                       const QVariant &object, Callback callback)
{
    if (!observer || !callback) {
        qCWarning(lcPlatform) << "addObserver without an observer or a callback for" << name;
        return;
    }
    auto entry = std::make_shared<Private::Entry>();
    entry->observer = observer;
    entry->name = name;
    entry->object = object;
    entry->callback = std::move(callback);

    QMutexLocker lock(&d->mutex);
    d->entries.push_back(std::move(entry));
    if (!d->destroyedConnections.contains(observer)) {
        // Direct and without a context: destroyed() may come from any thread,
        // and the observer is half gone by then, so only its address is used.
        Private *priv = d.get();
        d->destroyedConnections.insert(
            observer, QObject::connect(observer, &QObject::destroyed, [priv, observer] {
                QMutexLocker inner(&priv->mutex);
                priv->removeWhere(observer, [](const Private::Entry &) { return true; });
            }));
    }
}

void QZNotificationCenter::removeObserver(QObject *observer, const QString &name,
                                          const QVariant &object)
{
    if (!observer)
        return;
    QMutexLocker lock(&d->mutex);
    d->removeWhere(observer, [&](const Private::Entry &e) {
        return (name.isEmpty() || e.name == name) && (!object.isValid() || e.object == object);
    });
}

void QZNotificationCenter::removeObserver(QObject *observer)
{
    if (!observer)
        return;
    QMutexLocker lock(&d->mutex);
    d->removeWhere(observer, [](const Private::Entry &) { return true; });
}

void QZNotificationCenter::post(const QString &name, const QVariant &object,
                                const QVariantMap &userInfo)
{
    std::vector<std::shared_ptr<Private::Entry>> targets;
    {
        QMutexLocker lock(&d->mutex);
        for (const auto &e : d->entries) {
            if (!e->name.isEmpty() && e->name != name)
                continue;
            if (e->object.isValid() && !(e->object == object))
                continue;
            targets.push_back(e);
        }
    }
    const QZNotification note{name, object, userInfo};
    // Callbacks run outside the lock and may add or remove registrations;
    // an entry removed meanwhile is skipped, the others still get the post.
    for (const auto &e : targets) {
        if (e->registered)
            e->callback(note);
    }
}

int QZNotificationCenter::observationCount(QObject *observer, const QString &name) const
{
    QMutexLocker lock(&d->mutex);
    int n = 0;
    for (const auto &e : d->entries)
        if (e->observer == observer && (name.isEmpty() || e->name == name))
            ++n;
    return n;
}
