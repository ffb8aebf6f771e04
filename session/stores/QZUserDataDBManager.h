#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class QZDatabase;
class QZDatabaseQueue;

// The member's superimposed-chart choices, one row per security in
// "QZUserData.db" of the member folder: the securities drawn over its
// time-share and K-line charts, and whether each chart's coordinates are
// reversed. A list is a keyed archive of an array of dictionaries
// ("stockCode", "stockName", "dataType"); an empty or absent list is NULL.
//
// Used from the main thread; every statement runs on the file's database
// queue, so another thread waits its turn rather than racing it.
class QZUserDataDBManager
{
public:
    static constexpr const char *kTableName = "QZKlineTimeSuperImposeTable";
    static constexpr const char *kFileName = "QZUserData.db";

    // The manager of the run. Every call also runs loadDatabase, so the file
    // of the member signed in now is open after any call that succeeded.
    static QZUserDataDBManager *userDBManager();
    // "<member folder>/QZUserData.db"; creates the member folder when missing.
    static QString getDBPath();

    // Opens the member's file and brings its table up to date. A file open
    // for another member (signed in since) is closed first. A file that
    // cannot be opened leaves the manager unloaded; the next call tries again.
    void loadDatabase();
    // At sign-out: the next use opens the file of the member then signed in.
    void closeDataBase();
    // The file is open and usable.
    bool hasLoad() const;

    // Stores one security's choices. Without a row the whole row is written;
    // otherwise each list that is a non-empty array replaces its column (any
    // other value leaves the column as it is) and both flags are always set.
    // False when skipped (empty code, no file) or a statement failed.
    bool updateSuperImpose(const QString &code, const QVariant &timeChart,
                           const QVariant &fiveDayChart, const QVariant &klineChart,
                           bool timeReverse, bool klineReverse);
    // Writes the whole row in one transaction: a list that is not a non-empty
    // array becomes NULL.
    bool insertSuperImpose(const QString &code, const QVariant &timeChart,
                           const QVariant &fiveDayChart, const QVariant &klineChart,
                           bool timeReverse, bool klineReverse);
    // Reads one security's row into the out-values given (nullptr: not
    // asked). False, every out-value untouched, without a row. A NULL (or
    // unreadable) list leaves its out-value untouched; a flag reads true only
    // for a non-zero number.
    bool selecSuperImpose(const QString &code, QVariantList *timeChart, QVariantList *fiveDayChart,
                          QVariantList *klineChart, bool *timeReverse, bool *klineReverse);
    // Rows whose time-share (K-line) list is not NULL.
    qint64 selectTimeSuperimpose();
    qint64 selectKlineSuperimpose();

    // Clear the time-share or K-line list of that security, or of every row
    // for a null code (QString()). An empty text matches no row.
    bool deleteTimeSuperImpose(const QString &code);
    bool deleteKlineSuperImpose(const QString &code);
    // Deletes that security's row, or every row for a null code.
    bool deleteSuperImposeData(const QString &code);
    // A non-empty code whose row exists.
    bool isKlineTimeSuperImposeRecordExist(const QString &code);

    // The code database's converters: a dictionary becomes JSON, a list a
    // keyed archive, anything else none; and back.
    static std::optional<QByteArray> NSDictionaryOrArrayToNSData(const QVariant &object);
    static QVariantList NSDataToNSArray(const QByteArray &data);
    static QVariantMap NSDataToNSDictionary(const QByteArray &data);

    ~QZUserDataDBManager();
    QZUserDataDBManager(const QZUserDataDBManager &) = delete;
    QZUserDataDBManager &operator=(const QZUserDataDBManager &) = delete;

private:
    QZUserDataDBManager();

    // The open queue, or null when the file is not usable. Callers keep their
    // copy for the length of one operation, so a close meanwhile takes effect
    // when it ends.
    // Only an opened file is ever kept, so "loaded" is "a queue is held".
    std::shared_ptr<QZDatabaseQueue> queue() const;
    bool clearColumn(const char *column, const QString &code);
    qint64 countNotNull(const char *column);

    mutable QMutex m_mutex;
    std::shared_ptr<QZDatabaseQueue> m_db;
};
