#include "platform/QZNotificationCenter.h"

#include "platform/QZPlatformLog.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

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
        // Registration order across all names, so the observers of every
        // name and those of one name are delivered in the order they came.
        quint64 sequence = 0;
        // Cleared on removal, so a post working from a snapshot skips it.
        std::atomic<bool> registered{true};
    };
    using EntryPtr = std::shared_ptr<Entry>;
    using List = std::vector<EntryPtr>;
    // Lists are never changed once shared: a change swaps in a new list, so a
    // post holds its snapshot with one reference and no copy.
    using SharedList = std::shared_ptr<const List>;

    struct Observer
    {
        QMetaObject::Connection destroyed;
        List entries; // in registration order
    };

    mutable QMutex mutex;
    QHash<QString, SharedList> byName;
    SharedList anyName; // registrations with an empty name
    QHash<QObject *, Observer> observers;
    quint64 nextSequence = 0;

    // Caller holds the mutex.
    SharedList &listFor(const QString &name) { return name.isEmpty() ? anyName : byName[name]; }

    // Caller holds the mutex.
    void append(const EntryPtr &entry)
    {
        SharedList &list = listFor(entry->name);
        auto grown = std::make_shared<List>();
        grown->reserve((list ? list->size() : 0) + 1);
        if (list)
            *grown = *list;
        grown->push_back(entry);
        list = std::move(grown);
    }

    // Caller holds the mutex. Rebuilds the list of the name without its
    // unregistered entries; a name left without observers is forgotten.
    void dropUnregistered(const QString &name)
    {
        SharedList &list = listFor(name);
        if (!list)
            return;
        auto kept = std::make_shared<List>();
        kept->reserve(list->size());
        for (const EntryPtr &e : *list)
            if (e->registered)
                kept->push_back(e);
        if (!kept->empty())
            list = std::move(kept);
        else if (name.isEmpty())
            anyName.reset();
        else
            byName.remove(name);
    }

    // Caller holds the mutex. Drops the observer's destroyed hook once it has
    // no registrations left.
    template <typename Pred> void removeWhere(QObject *observer, Pred pred)
    {
        const auto found = observers.find(observer);
        if (found == observers.end())
            return;
        List &entries = found->entries;
        QSet<QString> touched;
        for (auto it = entries.begin(); it != entries.end();) {
            if (pred(**it)) {
                (*it)->registered = false;
                touched.insert((*it)->name);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        for (const QString &name : std::as_const(touched))
            dropUnregistered(name);
        if (entries.empty()) {
            QObject::disconnect(found->destroyed);
            observers.erase(found);
        }
    }
};

QZNotificationCenter *QZNotificationCenter::defaultCenter()
{
    static QZNotificationCenter center;
    return &center;
}

QZNotificationCenter::QZNotificationCenter() : d(std::make_unique<Private>())
{}

QZNotificationCenter::~QZNotificationCenter()
{
    QMutexLocker lock(&d->mutex);
    for (const auto &o : std::as_const(d->observers)) {
        QObject::disconnect(o.destroyed);
        for (const auto &e : o.entries)
            e->registered = false;
    }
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
    entry->sequence = d->nextSequence++;
    d->append(entry);
    Private::Observer &registrations = d->observers[observer];
    if (registrations.entries.empty()) {
        // Direct and without a context: destroyed() may come from any thread,
        // and the observer is half gone by then, so only its address is used.
        Private *priv = d.get();
        registrations.destroyed = QObject::connect(observer, &QObject::destroyed, [priv, observer] {
            QMutexLocker inner(&priv->mutex);
            priv->removeWhere(observer, [](const Private::Entry &) { return true; });
        });
    }
    registrations.entries.push_back(std::move(entry));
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
    Private::SharedList named;
    Private::SharedList any;
    {
        QMutexLocker lock(&d->mutex);
        if (!name.isEmpty()) {
            const auto it = d->byName.constFind(name);
            if (it != d->byName.constEnd())
                named = it.value();
        }
        any = d->anyName;
    }
    if (!named && !any)
        return;

    static const Private::List none;
    const Private::List &a = named ? *named : none;
    const Private::List &b = any ? *any : none;
    const QZNotification note{name, object, userInfo};
    // Callbacks run outside the lock and may add or remove registrations:
    // the snapshots do not change, an entry removed meanwhile is skipped and
    // the others still get the post. The two lists merge by registration.
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        const bool fromNamed = j >= b.size() || (i < a.size() && a[i]->sequence < b[j]->sequence);
        const Private::Entry &e = fromNamed ? *a[i++] : *b[j++];
        if (!e.registered)
            continue;
        if (e.object.isValid() && !(e.object == object))
            continue;
        e.callback(note);
    }
}

int QZNotificationCenter::observationCount(QObject *observer, const QString &name) const
{
    QMutexLocker lock(&d->mutex);
    const auto found = d->observers.constFind(observer);
    if (found == d->observers.constEnd())
        return 0;
    if (name.isEmpty())
        return int(found->entries.size());
    int n = 0;
    for (const auto &e : found->entries)
        if (e->name == name)
            ++n;
    return n;
}
