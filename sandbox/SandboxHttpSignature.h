#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The sandbox's own check of the client's signed fields. It recomputes the
// Base64 HMAC-SHA1 over "base=<base>&buzz=<buzz>&format=<format>" from the
// fields as received, with its own copy of the signing key.
class SandboxHttpSignature
{
public:
    SandboxHttpSignature() = delete;

    // Environment variable that replaces the built-in key.
    static constexpr const char *kSignKeyEnvironment = "LANZHOU_SANDBOX_HTTP_SIGN_KEY";

    // The sandbox deployment's key; the client's built-in settings carry the
    // same value.
    static QString defaultSignKey();
    // The key from the environment, else the default.
    static QString configuredSignKey();

    // Standard Base64 (with padding) of HMAC-SHA1 over the bytes; null when
    // the digest cannot be computed.
    static QString hmacSha1Base64(const QByteArray &message, const QByteArray &key);

    static QString signingText(const QString &base, const QString &buzz, const QString &format);

    // True when base, buzz, format and sign are all present and the sign
    // matches (compared in constant time).
    static bool verify(const QMap<QString, QString> &fields, const QString &key);
    // Whether any of the four signed fields is present.
    static bool hasSignedFields(const QMap<QString, QString> &fields);
};
