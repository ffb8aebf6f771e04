#pragma once

#include "sandbox/SandboxRecordFields.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QLockFile;
class QZDatabase;
class SandboxBroker;

// Where the sandbox keeps its members' state across restarts: one SQLite
// file (WAL, synchronous=FULL) in a data folder, a row of JSON per record,
// keyed by the kind of record (one per service) and a key within it. A
// service registers its kind with a snapshot of its records and calls
// touch() after it changes one; the touched kinds are written at the end of
// the batch that encloses the change (a request, a push round), in one
// transaction, before the answer goes out. Unchanged records are not
// written again. A broker without a store keeps everything in memory.
// A child of its broker; main thread only.
class SandboxStore : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kFileName = "sandbox.db";
    // Held in the data folder while a store is open there: one sandbox at a
    // time keeps a folder's state.
    static constexpr const char *kLockName = "sandbox.lock";
    // The answer to a request whose change could not be kept.
    static constexpr qint32 kCodeNotKept = 10500;
    static QString notKeptText() { return QStringLiteral("服务器暂时无法保存，请稍后重试"); }

    // Opens (or creates) the store in dir for the broker, before its start;
    // fresh discards what was kept. Null with a reason when the folder or the
    // file cannot be used, or another sandbox has the folder open; a file
    // that does not read as a store is refused, never replaced.
    static SandboxStore *open(SandboxBroker *broker, const QString &dir, bool fresh,
                              QString *error);
    static SandboxStore *of(const SandboxBroker *broker);
    // The folder used when none is named: the user's data location.
    static QString defaultDir();

    ~SandboxStore() override;

    QString filePath() const { return m_path; }

    using Records = QList<std::pair<QString, QJsonValue>>;
    // Whole: the snapshots of the kind (it may have several) hold every
    // record of it, so a key none holds is deleted. Changes: the snapshot
    // holds those changed since the last call, an undefined value deleting
    // its key.
    enum class Snapshot { Whole, Changes };
    using Snapshotter = std::function<Records()>;
    // The snapshot is taken while owner lives; a kind whose owner is gone is
    // left as it was kept.
    void addKind(const QString &kind, Snapshot mode, QObject *owner, Snapshotter snapshot);
    // A kind (added with addKind) written with every write of the others and
    // at close: a moment nothing else kept may be later than.
    void writeWithEveryWrite(const QString &kind);
    // The kind's records as kept at open, by key.
    Records records(const QString &kind) const;
    // A service's records held as one table by key: filled from what was
    // kept, and kept whole from then on while the owner lives.
    template <class T> void keep(const QString &kind, QObject *owner, QHash<QString, T> *table)
    {
        for (const auto &[key, value] : records(kind)) {
            if (!key.startsWith(QLatin1Char('#')))
                SandboxRecordFields::read(value, &(*table)[key]);
        }
        addKind(kind, Snapshot::Whole, owner, [table] {
            Records out;
            for (auto it = table->cbegin(); it != table->cend(); ++it)
                out.append({it.key(), SandboxRecordFields::value(it.value())});
            return out;
        });
    }

    // One more value of a kind kept with keep(), under a key of "#" and its
    // name, such as the kind's next id.
    template <class T>
    void keepValue(const QString &kind, const QString &name, QObject *owner, T *value)
    {
        const QString key = QLatin1Char('#') + name;
        for (const auto &[kept, json] : records(kind)) {
            if (kept == key)
                SandboxRecordFields::read(json, value);
        }
        addKind(kind, Snapshot::Whole, owner, [key, value] {
            return Records{{key, SandboxRecordFields::value(*value)}};
        });
    }

    // The kind changed; written at the end of the enclosing batch, or in
    // the next turn of the event loop when there is none (the caller may
    // still be changing it). No-op without a store.
    void touch(const QString &kind);
    // The same without making a string: a step's fills touch their kinds thousands of times.
    void touch(QLatin1StringView kind);
    static void touch(const SandboxBroker *broker, const QString &kind);
    // The same for a service that is a child of its broker.
    static void touchOf(const QObject *service, const QString &kind);

    // Holds the writes of touched kinds until it ends; nested batches end
    // with the outermost. finish() writes and tells whether that worked.
    class Batch
    {
    public:
        explicit Batch(SandboxStore *store);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        bool finish();

    private:
        SandboxStore *m_store = nullptr;
        bool m_finished = false;
    };

    // Writes every touched kind in one transaction; false (logged) when the
    // database refuses, in which case it is tried again at the next flush.
    bool flush();
    // The same with the kinds written at close: the broker's last write,
    // while its services and market still live. The store's own close
    // writes again only if its broker made none.
    bool flushAtClose();

    // Inside a batch, holds a write to a socket until the batch's changes
    // are kept (true); outside one, false: write at once.
    bool holdUntilKept(std::function<void()> write);

private:
    SandboxStore(SandboxBroker *broker, std::unique_ptr<QZDatabase> db, const QString &path);
    bool load(QString *error);
    bool write(const QString &kind, const QString &key, const QJsonValue &value);

    struct Kind
    {
        Snapshot mode = Snapshot::Whole;
        QList<std::pair<QPointer<QObject>, Snapshotter>> snapshots;
    };
    struct Change
    {
        QString kind;
        QString key;
        QJsonValue value; // undefined: deleted
    };
    // Released after the file is closed.
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QZDatabase> m_db;
    QString m_path;
    QHash<QString, Kind> m_kinds;
    void queueFlush();
    QList<QString> m_touched; // in touch order
    QList<QString> m_withEveryWrite;
    // What the file holds: kind -> key -> JSON text.
    QHash<QString, QHash<QString, QByteArray>> m_kept;
    QList<Change> m_retry;               // what a failed flush could not write
    QList<std::function<void()>> m_held; // socket writes waiting for the commit
    int m_depth = 0;
    bool m_flushQueued = false;
    bool m_closed = false; // the last write made
};
