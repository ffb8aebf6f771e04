#pragma once

#include <QString>

// Generic-password items by service and account. Uses the desktop's secret
// service through QtKeychain when one runs on the session bus, and otherwise a
// file readable only by the user (0600) in the application's data folder.
class QZKeychainStore
{
public:
    QZKeychainStore() = delete;

    // The stored text, or a null QString when there is none or it cannot be read.
    static QString readPassword(const QString &service, const QString &account);
    // Whether the text was stored.
    static bool writePassword(const QString &service, const QString &account,
                              const QString &secret);

    // Whether the secret service is used (decided once per run, unless forced).
    static bool usesSecretService();
    // Where the fallback file lives.
    static QString fallbackFilePath();

    // Tests keep off the desktop's keychain.
    static void setForceFileFallbackForTesting(bool force);
};
