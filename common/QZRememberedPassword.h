#pragma once

#include <QString>

#include <optional>

namespace qz {

// The stored form of a remembered sign-in password: AES-256-GCM under a
// random key made once per install and kept in the keychain store, so the
// preferences file alone gives nothing away.
class QZRememberedPassword
{
public:
    QZRememberedPassword() = delete;

    // "v2:" + Base64(nonce | ciphertext | tag) under the install's key; empty
    // when sealing fails.
    static QString seal(const QString &plain);
    // The plain text, or none for any other form, a lost key or a forged text.
    static std::optional<QString> open(const QString &stored);

    // Where the key lives in the keychain store.
    static QString keychainService();
    static QString keychainAccount();
};

} // namespace qz
