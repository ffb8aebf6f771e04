#pragma once

#include <QString>
#include <QVariant>

// The client's settings: service addresses and keys. Built-in values come from
// the compiled-in default-settings.ini; a settings.ini in the user's
// configuration folder overrides any key.
class QZAppSettings
{
public:
    // Keys are "section/name", as in the ini file.
    static QString value(const QString &key, const QString &fallback = QString());

    // Where the user's override file lives.
    static QString userFilePath();

    // Tests point the override file elsewhere and drop the cached values.
    static void setUserFilePathForTesting(const QString &path);
    // A test run's own defaults, read over the built-in ones and under any
    // override file (so no test reaches the built-in fixed ports).
    static void setTestDefaultsFilePath(const QString &path);
    static void reload();
};
