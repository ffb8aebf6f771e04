#include "sandbox/SandboxHttpSignature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

QString SandboxHttpSignature::defaultSignKey()
{
    return QStringLiteral("4IrFcpyKAh2OdfVQrTuTxUj2");
}

QString SandboxHttpSignature::configuredSignKey()
{
    const QString fromEnvironment = qEnvironmentVariable(kSignKeyEnvironment);
    return fromEnvironment.isEmpty() ? defaultSignKey() : fromEnvironment;
}

QString SandboxHttpSignature::hmacSha1Base64(const QByteArray &message, const QByteArray &key)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const unsigned char *result = HMAC(EVP_sha1(), key.constData(), int(key.size()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       size_t(message.size()), digest, &length);
    if (!result || length != 20)
        return QString();
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest), int(length)).toBase64());
}

QString SandboxHttpSignature::signingText(const QString &base, const QString &buzz,
                                          const QString &format)
{
    return QStringLiteral("base=") + base + QStringLiteral("&buzz=") + buzz +
           QStringLiteral("&format=") + format;
}

bool SandboxHttpSignature::hasSignedFields(const QMap<QString, QString> &fields)
{
    for (const char *name : {"base", "buzz", "format", "sign"}) {
        if (fields.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

bool SandboxHttpSignature::verify(const QMap<QString, QString> &fields, const QString &key)
{
    const auto base = fields.constFind(QStringLiteral("base"));
    const auto buzz = fields.constFind(QStringLiteral("buzz"));
    const auto format = fields.constFind(QStringLiteral("format"));
    const auto sign = fields.constFind(QStringLiteral("sign"));
    if (base == fields.constEnd() || buzz == fields.constEnd() || format == fields.constEnd() ||
        sign == fields.constEnd())
        return false;
    const QByteArray expected =
        hmacSha1Base64(signingText(*base, *buzz, *format).toUtf8(), key.toUtf8()).toLatin1();
    const QByteArray received = sign->toUtf8();
    if (expected.isEmpty() || expected.size() != received.size())
        return false;
    return CRYPTO_memcmp(expected.constData(), received.constData(), size_t(expected.size())) == 0;
}
