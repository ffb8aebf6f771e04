/*
 * Mirrors a SQLite table of JSON texts in memory and writes only what differs from that mirror.
 * Opening takes the folder lock, checks the file and fills m_kept; services then register
 * snapshots and report changes by kind. A flush runs the snapshots of the touched kinds, compares
 * their records with m_kept, commits the differences and only then brings m_kept up to date. What
 * fails to commit waits in m_retry for the next flush. Batches count their nesting in m_depth, and
 * the outermost one flushes before it releases the held writes; outside a batch a queued call
 * flushes.
 */
#include "sandbox/SandboxStore.h"

#include "platform/QZDatabase.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Stored in the meta table of a new file. Nothing converts between formats, so after a change of
// this number load() refuses the files written before it.
constexpr int kStoreFormat = 1;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit as well, or its owner could not reach the files inside.
constexpr QFileDevice::Permissions kOwnerDir =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// One JSON value as text; a lone scalar is wrapped so QJsonDocument takes it.
QByteArray storeText(const QJsonValue &value)
{
    // Qt keeps an object's keys sorted and Compact adds no spacing, so equal values give equal
    // bytes; flush() relies on that when it compares texts. The number 5 becomes [5], and a null
    // becomes [null], which is a kept record and not a deletion.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
}

// Undoes storeText: only an array of exactly one element is taken, so [5] gives 5, while 5, [] and
// [1,2] give nullopt.
std::optional<QJsonValue> storeValue(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() ||
        document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

// The file with its WAL and shared-memory companions.
QStringList storeFiles(const QString &path)
{
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

} // namespace

// Qt derives this folder from the application's name, so that has to be set before the call. An
// empty result is refused by open().
QString SandboxStore::defaultDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

SandboxStore *SandboxStore::open(SandboxBroker *broker, const QString &dir, bool fresh,
                                 QString *error)
{
    // Returns a null pointer so that each refusal below can store its reason and leave in one
    // statement; error itself may be null.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return nullptr;
    };
    if (!broker)
        return fail(QStringLiteral("no broker"));
    if (dir.isEmpty())
        return fail(QStringLiteral("no data folder"));
    // Only the owner reads the members' state: a folder made here is the
    // owner's alone (one named that exists keeps its mode), and so is the file.
    if (!QFileInfo::exists(dir)) {
        if (!QDir().mkpath(dir))
            return fail(QStringLiteral("cannot make the data folder %1").arg(dir));
        QFile::setPermissions(dir, kOwnerDir);
    }
    // Two sandboxes on one folder would write over each other's members,
    // and --fresh would discard a running one's file: the second is refused.
    // A lock left by a process that is gone is taken over.
    auto lock = std::make_unique<QLockFile>(QDir(dir).absoluteFilePath(QLatin1String(kLockName)));
    // Zero turns off expiry by age. The lock is held as long as the store is open, which may be
    // far longer than QLockFile's default of 30 seconds, and a running sandbox must not lose it. A
    // holder that has died is still recognised by its process id.
    lock->setStaleLockTime(0);
    if (!lock->tryLock()) {
        qint64 pid = 0;
        QString host;
        QString app;
        // LockFailedError means that somebody else holds the lock; other errors, such as a folder
        // that cannot be written, get the general text below.
        if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &app))
            return fail(QStringLiteral("the data folder %1 is in use by another sandbox "
                                       "(process %2): stop it, or name another folder")
                            .arg(dir)
                            .arg(pid));
        return fail(QStringLiteral("cannot lock the data folder %1").arg(dir));
    }
    const QString path = QDir(dir).absoluteFilePath(QLatin1String(kFileName));
    // Comes after the lock, so a running sandbox's files are not removed. The companions go too:
    // SQLite could take a WAL left behind for part of the new database.
    if (fresh) {
        for (const QString &file : storeFiles(path)) {
            if (QFile::exists(file) && !QFile::remove(file))
                return fail(QStringLiteral("cannot discard %1").arg(file));
        }
    }
    // Made owner-only before SQLite opens it; its WAL takes the same mode.
    if (!QFile::exists(path)) {
        // Leaves an empty file, which SQLite accepts as a new database.
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot create %1: %2").arg(path, created.errorString()));
    }
    // Done at each open, so a file that already existed is brought to this mode too.
    QFile::setPermissions(path, kOwnerFile);

    auto db = std::make_unique<QZDatabase>(path, QZDatabase::Locking::OneThread);
    if (!db->open())
        return fail(QStringLiteral("cannot open %1: %2").arg(path, db->lastErrorMessage()));
    auto *store = new SandboxStore(broker, std::move(db), path);
    // Handed over before load(), so that deleting the store after a failed load also releases the
    // lock.
    store->m_lock = std::move(lock);
    QString reason;
    if (!store->load(&reason)) {
        // No kind is registered or touched at this point, so the destructor's flush finds nothing
        // to write.
        delete store;
        return fail(
            QStringLiteral("%1 does not read as the sandbox's data (%2); it is left as it is: "
                           "move it aside, or start with --fresh to discard it")
                .arg(path, reason));
    }
    return store;
}

SandboxStore *SandboxStore::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxStore *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

SandboxStore::SandboxStore(SandboxBroker *broker, std::unique_ptr<QZDatabase> db,
                           const QString &path)
    : QObject(broker), m_db(std::move(db)), m_path(path)
{}

SandboxStore::~SandboxStore()
{
    // Closed by its broker, whose market may be gone by now: only what was
    // touched since.
    if (m_closed)
        flush();
    else
        flushAtClose();
}

bool SandboxStore::flushAtClose()
{
    if (!m_db || !m_db->isOpen())
        return false;
    m_closed = true;
    // These kinds are added even if nothing else was touched, unlike in an ordinary flush, which
    // takes them only along with another change.
    for (const QString &kind : std::as_const(m_withEveryWrite)) {
        if (!m_touched.contains(kind))
            m_touched.append(kind);
    }
    return flush();
}

// Prepares the connection, verifies the file and fills m_kept. The order matters: the integrity
// check comes before any table is read, and the format before the records. Needs a non-null error,
// which it sets on each failure.
bool SandboxStore::load(QString *error)
{
    const auto failed = [this, error](const QString &what) {
        *error = QStringLiteral("%1: %2").arg(what, m_db->lastErrorMessage());
        return false;
    };
    // A killed process loses nothing the WAL holds; FULL also syncs it at
    // each commit, so an acknowledged change survives the machine too.
    QZResultSet mode = m_db->executeQuery(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!mode.ok())
        return failed(QStringLiteral("journal mode"));
    if (!m_db->executeUpdate(QStringLiteral("PRAGMA synchronous=FULL")))
        return failed(QStringLiteral("synchronous"));
    QZResultSet check = m_db->executeQuery(QStringLiteral("PRAGMA quick_check"));
    if (!check.ok() || !check.next() ||
        check.stringForColumn(QStringLiteral("quick_check")) != "ok")
        return failed(QStringLiteral("integrity check"));
    if (!m_db->executeUpdate(
            QStringLiteral("CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY, "
                           "value TEXT NOT NULL)")) ||
        !m_db->executeUpdate(
            QStringLiteral("CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, "
                           "key TEXT NOT NULL, value TEXT NOT NULL, "
                           "PRIMARY KEY (kind, key)) WITHOUT ROWID")))
        return failed(QStringLiteral("tables"));
    QZResultSet format = m_db->executeQuery(QStringLiteral("SELECT value FROM meta WHERE name = ?"),
                                            {QStringLiteral("format")});
    if (!format.ok())
        return failed(QStringLiteral("format"));
    // A file without a format row is treated as new and gets one. With kStoreFormat at 1, a kept
    // "2" is refused, and so is text that is not a number.
    if (format.next()) {
        bool ok = false;
        const int kept = format.stringForColumn(QStringLiteral("value")).toInt(&ok);
        if (!ok || kept != kStoreFormat) {
            *error = QStringLiteral("format %1, this sandbox reads %2")
                         .arg(format.stringForColumn(QStringLiteral("value")))
                         .arg(kStoreFormat);
            return false;
        }
    } else if (!m_db->executeUpdate(QStringLiteral("INSERT INTO meta (name, value) VALUES (?, ?)"),
                                    {QStringLiteral("format"), QString::number(kStoreFormat)})) {
        return failed(QStringLiteral("format"));
    }
    QZResultSet rows = m_db->executeQuery(QStringLiteral("SELECT kind, key, value FROM records"));
    if (!rows.ok())
        return failed(QStringLiteral("records"));
    while (rows.next()) {
        const QString kind = rows.stringForColumn(QStringLiteral("kind"));
        const QString key = rows.stringForColumn(QStringLiteral("key"));
        const QByteArray text = rows.stringForColumn(QStringLiteral("value")).toUtf8();
        // Checked for every row here, so that one unreadable record refuses the whole file instead
        // of surfacing later as an empty value in records().
        if (!storeValue(text)) {
            *error = QStringLiteral("record %1/%2 is not JSON").arg(kind, key);
            return false;
        }
        m_kept[kind].insert(key, text);
    }
    return true;
}

// A second call for the same kind adds its snapshot beside the first and replaces the mode, so all
// registrations of a kind should name the same mode. With Whole, their keys count together: a
// table holding "a" and a value under "#next" do not delete each other.
void SandboxStore::addKind(const QString &kind, Snapshot mode, QObject *owner, Snapshotter snapshot)
{
    Kind &held = m_kinds[kind];
    held.mode = mode;
    held.snapshots.append({QPointer<QObject>(owner), std::move(snapshot)});
}

void SandboxStore::writeWithEveryWrite(const QString &kind)
{
    if (!m_withEveryWrite.contains(kind))
        m_withEveryWrite.append(kind);
}

// Reads the m_kept mirror, so after a flush it includes what that flush wrote. An unknown kind
// gives an empty list. The sort is needed because QHash order can differ from run to run.
SandboxStore::Records SandboxStore::records(const QString &kind) const
{
    Records out;
    const QHash<QString, QByteArray> kept = m_kept.value(kind);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        out.append({it.key(), storeValue(it.value()).value_or(QJsonValue())});
    std::sort(out.begin(), out.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

void SandboxStore::touch(const QString &kind)
{
    if (!m_touched.contains(kind))
        m_touched.append(kind);
    queueFlush();
}

// Compares in place; a QString is made only for the first touch of a kind since the last flush.
void SandboxStore::touch(QLatin1StringView kind)
{
    if (std::none_of(m_touched.cbegin(), m_touched.cend(),
                     [kind](const QString &touched) { return touched == kind; }))
        m_touched.append(QString(kind));
    queueFlush();
}

void SandboxStore::queueFlush()
{
    // Inside a batch nothing is queued, because the outermost finish() flushes. The flag lets many
    // touches in one turn share a single queued call.
    if (m_depth > 0 || m_flushQueued)
        return;
    m_flushQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the flush, so a touch made while it runs can queue another one.
            m_flushQueued = false;
            flush();
        },
        Qt::QueuedConnection);
}

void SandboxStore::touch(const SandboxBroker *broker, const QString &kind)
{
    if (SandboxStore *store = of(broker))
        store->touch(kind);
}

// A parent that is not a broker casts to null, and the touch then does nothing.
void SandboxStore::touchOf(const QObject *service, const QString &kind)
{
    if (service)
        touch(qobject_cast<const SandboxBroker *>(service->parent()), kind);
}

bool SandboxStore::write(const QString &kind, const QString &key, const QJsonValue &value)
{
    // Undefined stands for deletion, as in Change. Called inside flush()'s transaction; m_kept is
    // left alone here, since the commit may still fail.
    if (value.isUndefined())
        return m_db->executeUpdate(QStringLiteral("DELETE FROM records WHERE kind = ? AND key = ?"),
                                   {kind, key});
    return m_db->executeUpdate(QStringLiteral("INSERT OR REPLACE INTO records (kind, key, value) "
                                              "VALUES (?, ?, ?)"),
                               {kind, key, QString::fromUtf8(storeText(value))});
}

bool SandboxStore::flush()
{
    if (m_touched.isEmpty() && m_retry.isEmpty())
        return true;
    // The records that differ from the file, after those a failed flush
    // left; applied to m_kept once committed.
    QList<Change> changes = std::exchange(m_retry, {});
    const QList<QString> touched = std::exchange(m_touched, {});
    const auto collect = [this, &changes](const QString &kind) {
        const auto found = m_kinds.constFind(kind);
        // One owner gone is enough to skip the kind: in Whole mode its records would be missing
        // from the snapshots and would be deleted as if removed.
        if (found == m_kinds.constEnd() ||
            std::any_of(found->snapshots.cbegin(), found->snapshots.cend(),
                        [](const auto &held) { return held.first.isNull(); }))
            return;
        const QHash<QString, QByteArray> &kept = m_kept[kind];
        QSet<QString> seen;
        for (const auto &[owner, snapshot] : found->snapshots) {
            for (const auto &[key, value] : snapshot()) {
                seen.insert(key);
                const auto was = kept.constFind(key);
                // With [5] kept, a snapshot value of 5 adds nothing and 6 adds a write. An
                // undefined value adds a deletion only if the key is kept.
                if (value.isUndefined() ? was != kept.constEnd()
                                        : was == kept.constEnd() || *was != storeText(value))
                    changes.append({kind, key, value});
            }
        }
        // In Changes mode a key that is absent from the snapshot is merely unchanged, so only
        // Whole may delete it.
        if (found->mode == Snapshot::Whole) {
            for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
                if (!seen.contains(it.key()))
                    changes.append({kind, it.key(), QJsonValue(QJsonValue::Undefined)});
            }
        }
    };
    for (const QString &kind : touched)
        collect(kind);
    if (changes.isEmpty())
        return true;
    // Only along with a write: a flush that changes nothing stays without a commit.
    for (const QString &kind : std::as_const(m_withEveryWrite)) {
        if (!touched.contains(kind))
            collect(kind);
    }
    // The first failure stops the loop and skips the commit, so either all the changes reach the
    // file or none do.
    bool ok = m_db->beginTransaction();
    for (qsizetype i = 0; ok && i < changes.size(); ++i)
        ok = write(changes.at(i).kind, changes.at(i).key, changes.at(i).value);
    ok = ok && m_db->commit();
    if (!ok) {
        qCCritical(lcSandbox).noquote()
            << "cannot keep the members' state in" << m_path << ":" << m_db->lastErrorMessage();
        // The failure may have been in beginning the transaction, which leaves nothing to roll
        // back.
        if (m_db->isInTransaction())
            m_db->rollback();
        // Tried again at the next flush, newer changes after them.
        m_retry = changes;
        return false;
    }
    // Only after the commit: had m_kept changed earlier, a failed write would look kept to the
    // next comparison. Applied in list order, so for a repeated key the last change stands, as in
    // the file.
    for (const Change &change : std::as_const(changes)) {
        if (change.value.isUndefined())
            m_kept[change.kind].remove(change.key);
        else
            m_kept[change.kind].insert(change.key, storeText(change.value));
    }
    return true;
}

SandboxStore::Batch::Batch(SandboxStore *store) : m_store(store)
{
    if (m_store)
        ++m_store->m_depth;
}

SandboxStore::Batch::~Batch()
{
    finish();
}

// Only the outermost batch writes: with two open, the inner finish() takes m_depth from 2 to 1 and
// returns true without saying anything about the file. The destructor calls this again, which
// m_finished turns into a no-op. The store has to outlive the batch.
bool SandboxStore::Batch::finish()
{
    if (!m_store || m_finished)
        return true;
    m_finished = true;
    if (--m_store->m_depth > 0)
        return true;
    const bool kept = m_store->flush();
    // Runs after the flush, in the order the writes were held. m_depth is 0 by now, so a write
    // that asks to be held again is told to go at once.
    for (const std::function<void()> &write : std::exchange(m_store->m_held, {}))
        write();
    return kept;
}

bool SandboxStore::holdUntilKept(std::function<void()> write)
{
    // On false the function passed in is dropped without being called, so the caller has to do the
    // write itself.
    if (m_depth == 0)
        return false;
    m_held.append(std::move(write));
    return true;
}
