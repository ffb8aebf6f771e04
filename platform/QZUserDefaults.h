#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// Typed key-value settings that survive a restart. Values keep their types (a
// string "0" stays a string, a bool stays a bool; maps, lists, bytes and dates
// nest). A registration domain supplies values for keys that hold nothing.
//
// Changes are saved soon after they are made (on the next pass of the main
// event loop), on synchronize(), when the application quits and when the
// instance goes away. Saves replace the file atomically. Safe to use from any
// thread.
class QZUserDefaults
{
public:
    // The program's settings, in user-defaults.dat of AppConfigLocation.
    static QZUserDefaults *standardUserDefaults();
    static QString standardFilePath();

    explicit QZUserDefaults(const QString &filePath);
    ~QZUserDefaults();
    QZUserDefaults(const QZUserDefaults &) = delete;
    QZUserDefaults &operator=(const QZUserDefaults &) = delete;

    QString filePath() const;

    // The stored value, else the registered one, else an invalid QVariant.
    QVariant objectForKey(const QString &key) const;
    // An invalid value removes the key. A value the file cannot keep (a type
    // outside maps, lists, strings, numbers, bools, bytes and dates) is
    // refused: false, nothing changes.
    bool setObject(const QVariant &value, const QString &key);
    void removeObjectForKey(const QString &key);

    // Strings as stored; numbers as their text; otherwise a null string.
    QString stringForKey(const QString &key) const;
    // Bools and numbers (non-zero); strings "YES"/"true" or a non-zero number.
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    // Empty unless the value is of that kind.
    QVariantMap dictionaryForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QByteArray dataForKey(const QString &key) const;

    void setBool(bool value, const QString &key) { setObject(value, key); }
    void setInteger(qint64 value, const QString &key) { setObject(qlonglong(value), key); }
    void setDouble(double value, const QString &key) { setObject(value, key); }

    // Adds to the registration domain; never written to the file.
    void registerDefaults(const QVariantMap &registrationDictionary);
    // Registered values overlaid with stored ones.
    QVariantMap dictionaryRepresentation() const;

    // Writes pending changes now. False when the file could not be written
    // (the changes stay pending).
    bool synchronize();

    // Tests: forget everything (stored and registered) and read `filePath`.
    void resetToFile(const QString &filePath);

private:
    struct Private;
    std::shared_ptr<Private> d;
};
