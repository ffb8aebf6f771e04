/*
 * Keeps settings in two maps, stored values and registered fallbacks, and writes only the stored
 * ones to a file. The typed getters read through objectForKey() and convert what they find. A
 * change marks the stored map dirty and queues a save on the application's event loop. save()
 * copies the map under the mutex and writes the copy after releasing it, so readers do not wait
 * for the disk. Where both mutexes are held, saveMutex is taken first; the reverse order could
 * deadlock.
 */
#include "platform/QZUserDefaults.h"

#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "platform/QZPlatformLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

// Held by shared_ptr so that the queued save and the quit handler can keep weak references and do
// nothing once the object is gone.
struct QZUserDefaults::Private : std::enable_shared_from_this<QZUserDefaults::Private>
{
    mutable QMutex mutex; // values, registered, path, dirty
    QMutex saveMutex;     // keeps saves in the order of their snapshots
    QString path;
    QVariantMap values;
    QVariantMap registered;
    bool dirty = false;
    // True from the posting of a save until it starts to run; guarded by mutex as well.
    bool saveQueued = false;
    QMetaObject::Connection quitConnection;

    // Leaves values empty when the file is missing, cannot be opened or does not hold a map.
    // Called with the mutex held, except in the constructor, where no other thread can reach the
    // object yet.
    void load()
    {
        values.clear();
        dirty = false;
        QFile file(path);
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcPlatform) << "cannot read user defaults" << path << file.errorString();
            return;
        }
        bool ok = false;
        const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithData(file.readAll(), &ok);
        file.close();
        if (ok && root.typeId() == QMetaType::QVariantMap) {
            values = root.toMap();
            return;
        }
        // Keep the unreadable file aside rather than overwrite it on the next save.
        const QString aside = path + QStringLiteral(".corrupt");
        // QFile::rename() does not overwrite an existing file, so an earlier copy has to go first;
        // just the latest one is kept.
        QFile::remove(aside);
        QFile::rename(path, aside);
        qCWarning(lcPlatform) << "user defaults file is unreadable; moved to" << aside;
    }

    // Coalesces saves into one on the next pass of the main event loop.
    // Called with the mutex held.
    void queueSave()
    {
        // Ten changes made before the event loop turns post one call and cause one write.
        if (saveQueued)
            return;
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return; // saved by synchronize() or the destructor
        saveQueued = true;
        std::weak_ptr<Private> weak = weak_from_this();
        QMetaObject::invokeMethod(
            app,
            [weak] {
                if (auto p = weak.lock()) {
                    {
                        // Lowered before save() takes its snapshot, so a change made during the
                        // write can post another save. The inner scope ends first because save()
                        // locks this mutex itself.
                        QMutexLocker lock(&p->mutex);
                        p->saveQueued = false;
                    }
                    p->save();
                }
            },
            Qt::QueuedConnection);
    }

    bool save()
    {
        // Held from the snapshot to the end of the write, so an older snapshot cannot land on top
        // of a newer one.
        QMutexLocker saveLock(&saveMutex);
        QVariantMap snapshot;
        QString target;
        {
            QMutexLocker lock(&mutex);
            if (!dirty)
                return true;
            snapshot = values;
            target = path;
            // Cleared together with the snapshot: a change made while the file is being written
            // sets it again and is not lost.
            dirty = false;
        }
        if (QZKeyedArchiver::archiveRootObject(snapshot, target))
            return true;
        // A failed write makes the changes pending again. Nothing is queued here; the next save,
        // whatever starts it, writes them.
        QMutexLocker lock(&mutex);
        if (path == target)
            dirty = true;
        return false;
    }
};

QZUserDefaults *QZUserDefaults::standardUserDefaults()
{
    // Never destroyed: settings may be read during teardown. Pending changes
    // are saved when the application quits.
    static QZUserDefaults *const defaults = new QZUserDefaults(standardFilePath());
    return defaults;
}

QString QZUserDefaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/user-defaults.dat");
}

QZUserDefaults::QZUserDefaults(const QString &filePath) : d(std::make_shared<Private>())
{
    d->path = filePath;
    d->load();
    if (QCoreApplication *app = QCoreApplication::instance()) {
        std::weak_ptr<Private> weak = d;
        d->quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, [weak] {
            if (auto p = weak.lock())
                p->save();
        });
    }
}

QZUserDefaults::~QZUserDefaults()
{
    // The connection has no receiver object whose destruction would end it, so it is cut by hand.
    QObject::disconnect(d->quitConnection);
    d->save();
}

QString QZUserDefaults::filePath() const
{
    QMutexLocker lock(&d->mutex);
    return d->path;
}

QVariant QZUserDefaults::objectForKey(const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    auto it = d->values.constFind(key);
    if (it != d->values.cend())
        return it.value();
    return d->registered.value(key);
}

bool QZUserDefaults::setObject(const QVariant &value, const QString &key)
{
    // Handled before the mutex is taken, since removeObjectForKey() locks it too and QMutex is not
    // recursive.
    if (!value.isValid()) {
        removeObjectForKey(key);
        return true;
    }
    if (!QZKeyedArchiver::isArchivable(value)) {
        qCWarning(lcPlatform) << "user defaults refuse a value of type" << value.metaType().name()
                              << "for" << key;
        return false;
    }
    QMutexLocker lock(&d->mutex);
    d->values.insert(key, value);
    d->dirty = true;
    d->queueSave();
    return true;
}

void QZUserDefaults::removeObjectForKey(const QString &key)
{
    QMutexLocker lock(&d->mutex);
    // An absent key causes no save. After a removal, a registered value for the key shows through
    // again.
    if (d->values.remove(key) == 0)
        return;
    d->dirty = true;
    d->queueSave();
}

namespace {

bool qzUserDefaultsIsFloating(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

// Bools are not numbers here: they read as "1"/"0" and as 1/0 where asked.
bool qzUserDefaultsIsNumber(int typeId)
{
    return typeId == QMetaType::Int || typeId == QMetaType::UInt
           || typeId == QMetaType::LongLong || typeId == QMetaType::ULongLong
           || qzUserDefaultsIsFloating(typeId);
}

} // namespace

QString QZUserDefaults::stringForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString || qzUserDefaultsIsNumber(v.typeId()))
        return v.toString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

bool QZUserDefaults::boolForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
               || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
               || s.toDouble() != 0.0;
    }
    return doubleForKey(key) != 0.0;
}

qint64 QZUserDefaults::integerForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // Whole numbers stay clear of double, which would turn 9007199254740993 into 9007199254740992.
    if (v.typeId() == QMetaType::Bool || (qzUserDefaultsIsNumber(v.typeId())
                                          && !qzUserDefaultsIsFloating(v.typeId())))
        return v.toLongLong();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    // The string "12.7" fails toLongLong() and arrives here, giving 12; a stored -3.9 gives -3.
    return qint64(doubleForKey(key)); // truncates, as C does
}

double QZUserDefaults::doubleForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::Bool || qzUserDefaultsIsNumber(v.typeId()))
        return v.toDouble();
    // Text that is not a number gives 0.0, the same as a missing key.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    return 0.0;
}

QVariantMap QZUserDefaults::dictionaryForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QVariantList QZUserDefaults::arrayForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // A QStringList has a type id of its own, so it is accepted by name and its strings become
    // QVariants.
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList
               ? v.toList()
               : QVariantList();
}

QByteArray QZUserDefaults::dataForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

void QZUserDefaults::registerDefaults(const QVariantMap &registrationDictionary)
{
    QMutexLocker lock(&d->mutex);
    // A later registration replaces equal keys and keeps the others. dirty stays as it was,
    // because this map is not saved.
    for (auto it = registrationDictionary.cbegin(); it != registrationDictionary.cend(); ++it)
        d->registered.insert(it.key(), it.value());
}

QVariantMap QZUserDefaults::dictionaryRepresentation() const
{
    QMutexLocker lock(&d->mutex);
    QVariantMap all = d->registered;
    // Stored values go in last and win: registered a=1, b=2 with stored b=3 gives a=1, b=3.
    for (auto it = d->values.cbegin(); it != d->values.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

bool QZUserDefaults::synchronize()
{
    return d->save();
}

void QZUserDefaults::resetToFile(const QString &filePath)
{
    // Waits for a running save, so the path changes only between saves. Unsaved changes are
    // dropped by load(). A save posted earlier may still run; it then writes to the new path, and
    // only if something has changed since.
    QMutexLocker saveLock(&d->saveMutex);
    QMutexLocker lock(&d->mutex);
    d->path = filePath;
    d->registered.clear();
    d->load();
}
