/*
 * Serves settings from one process-wide cache that is filled on the first read. Files are layered
 * from the built-in defaults up to the user's file, and later values replace earlier ones. The
 * setters and reload just mark the cache stale, so the next read does the file work.
 */
#include "common/QZAppSettings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

namespace {

struct QZAppSettingsState
{
    // Guards the fields below; hold it for every access to them.
    QMutex lock;
    bool loaded = false;
    QString userFile;
    QString testDefaultsFile;
    QHash<QString, QString> values;
};

QZAppSettingsState &settingsState()
{
    static QZAppSettingsState state;
    return state;
}

void loadInto(QHash<QString, QString> &values, const QString &path)
{
    // A missing file is normal and adds nothing, leaving the earlier layers in force.
    if (!QFile::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    for (const QString &key : ini.allKeys()) {
        // An unquoted value with commas reads as a list; keep it as written.
        const QVariant value = ini.value(key);
        values.insert(key, value.typeId() == QMetaType::QStringList
                               ? value.toStringList().join(QLatin1Char(','))
                               : value.toString());
    }
}

} // namespace

QString QZAppSettings::userFilePath()
{
    QZAppSettingsState &s = settingsState();
    QMutexLocker locker(&s.lock);
    if (!s.userFile.isEmpty())
        return s.userFile;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath("settings.ini");
}

QString QZAppSettings::value(const QString &key, const QString &fallback)
{
    // Must run before the lock is taken: userFilePath locks the same non-recursive mutex and would
    // deadlock.
    const QString userFile = userFilePath();
    QZAppSettingsState &s = settingsState();
    QMutexLocker locker(&s.lock);
    if (!s.loaded) {
        // Without clearing, a key deleted from a file would survive a reload.
        s.values.clear();
        loadInto(s.values, ":/default-settings.ini");
        if (!s.testDefaultsFile.isEmpty())
            loadInto(s.values, s.testDefaultsFile);
        loadInto(s.values, userFile);
        s.loaded = true;
    }
    auto it = s.values.constFind(key);
    // The fallback covers absent keys only; a key present with an empty value returns that empty
    // value.
    return it == s.values.constEnd() ? fallback : it.value();
}

void QZAppSettings::setUserFilePathForTesting(const QString &path)
{
    QZAppSettingsState &s = settingsState();
    QMutexLocker locker(&s.lock);
    s.userFile = path;
    s.loaded = false;
}

void QZAppSettings::setTestDefaultsFilePath(const QString &path)
{
    QZAppSettingsState &s = settingsState();
    QMutexLocker locker(&s.lock);
    s.testDefaultsFile = path;
    s.loaded = false;
}

void QZAppSettings::reload()
{
    QZAppSettingsState &s = settingsState();
    QMutexLocker locker(&s.lock);
    s.loaded = false;
}
