#pragma once

#include <QByteArray>
#include <QString>

// The sandbox's half of the client's RSA key pair (resources/
// sandbox-rsa-private.pem, compiled in): it reads what the client encrypted
// with the public key and seals what the client opens with it.
class SandboxRsaKey
{
public:
    SandboxRsaKey() = delete;

    // The plain bytes of a Base64 PKCS#1 v1.5 ciphertext; null when it does
    // not decrypt.
    static QByteArray decrypt(const QString &base64);
    // Base64 of the bytes under the private key (PKCS#1 v1.5 type 1), which
    // the public key recovers; empty when the key cannot be read.
    static QString sealWithPrivateKey(const QByteArray &plain);
    // Base64 of the bytes under the public key, as the client sends a
    // password; for tests that play the client. Empty when the key cannot
    // be read.
    static QString encrypt(const QByteArray &plain);
};
