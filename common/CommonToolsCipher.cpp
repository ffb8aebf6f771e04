#include "common/CommonTools.h"

#include "common/QZAccountProvider.h"
#include "common/QZAppSettings.h"
#include "common/QZCommonLog.h"
#include "common/QZKeychainStore.h"
#include "platform/QZUserDefaults.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>
#include <QUuid>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>

namespace {

const char *const kCommonToolsSignedOutFolder = "qzUser";
const char *const kCommonToolsImeiDefaultsKey = "QZForMacIMei";
const char *const kCommonToolsKeychainService = "com.keychainSecuties.data";
const char *const kCommonToolsKeychainAccount = "user";
const char *const kCommonToolsRsaKeySetting = "keys/rsaPublicKey";
const char *const kCommonToolsAesKeySetting = "keys/httpSignKey";

struct CommonToolsPkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CommonToolsPkeyCtxFree
{
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct CommonToolsCipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CommonToolsPkey = std::unique_ptr<EVP_PKEY, CommonToolsPkeyFree>;
using CommonToolsPkeyCtx = std::unique_ptr<EVP_PKEY_CTX, CommonToolsPkeyCtxFree>;
using CommonToolsCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CommonToolsCipherCtxFree>;

// The folder of a member is named by the account number the server sends;
// only a plain name may become a path segment.
bool commonToolsIsPlainFolderName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar ch : name) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() == 0)
            return false;
    }
    return true;
}

QString commonToolsMakePath(const QString &path)
{
    // A failure shows when a store opens its file; the path is the answer still.
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        qCWarning(lcCommon) << "cannot create folder" << path;
    return path;
}

QString commonToolsUtf8OrNull(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QString();
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

// The machine's own identifier, never sent as it stands: an identifier
// derived from it for this application only, shaped as a UUID. A machine
// without one gets a random identifier, which the keychain then keeps.
QString commonToolsPlatformDeviceIdentifier()
{
    const QByteArray machineId = QSysInfo::machineUniqueId();
    if (machineId.isEmpty())
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QByteArray application = (QCoreApplication::organizationName() + QLatin1Char('/') +
                                    QCoreApplication::applicationName())
                                       .toUtf8();
    QByteArray digest =
        QMessageAuthenticationCode::hash(application, machineId, QCryptographicHash::Sha256)
            .left(16);
    digest[6] = char((digest[6] & 0x0F) | 0x40);
    digest[8] = char((digest[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(digest).toString(QUuid::WithoutBraces).toUpper();
}

QString commonToolsKeychainDeviceIdentifier()
{
    const QString stored = qz::AccountProvider::imei();
    if (stored.size() >= 2)
        return stored;

    const QString service = QLatin1String(kCommonToolsKeychainService);
    const QString account = QLatin1String(kCommonToolsKeychainAccount);
    QString identifier = QZKeychainStore::readPassword(service, account);
    if (identifier.isEmpty()) {
        const QString platformIdentifier = commonToolsPlatformDeviceIdentifier();
        if (QZKeychainStore::writePassword(service, account, platformIdentifier))
            identifier = QZKeychainStore::readPassword(service, account);
        // Neither a failed store nor a failed read-back may leave the device
        // without an identifier.
        if (identifier.isEmpty())
            identifier = platformIdentifier;
    }
    qz::AccountProvider::setImei(identifier);
    return identifier;
}

struct CommonToolsMacCandidate
{
    QByteArray bytes;
    bool physical = false;
};

// Six bytes of an "AA:BB:CC:DD:EE:FF" hardware address, or empty.
QByteArray commonToolsMacBytes(const QString &hardwareAddress)
{
    const QByteArray bytes = QByteArray::fromHex(hardwareAddress.toLatin1());
    return bytes.size() == 6 ? bytes : QByteArray();
}

CommonToolsPkey commonToolsRsaPublicKey()
{
    const QByteArray der = QByteArray::fromBase64(
        QZAppSettings::value(QLatin1String(kCommonToolsRsaKeySetting)).toLatin1());
    if (der.isEmpty()) {
        qCWarning(lcCommon) << "no RSA public key in the settings";
        return nullptr;
    }
    const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
    CommonToolsPkey key(d2i_PUBKEY(nullptr, &cursor, long(der.size())));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        qCWarning(lcCommon) << "the RSA public key in the settings cannot be read";
        return nullptr;
    }
    return key;
}

// One public-key operation with PKCS#1 v1.5 padding; null on failure.
using CommonToolsRsaInit = int (*)(EVP_PKEY_CTX *);
using CommonToolsRsaRun = int (*)(EVP_PKEY_CTX *, unsigned char *, size_t *, const unsigned char *,
                                  size_t);
QByteArray commonToolsRsaRun(CommonToolsRsaInit init, CommonToolsRsaRun run,
                             const QByteArray &input)
{
    const CommonToolsPkey key = commonToolsRsaPublicKey();
    if (!key)
        return QByteArray();
    CommonToolsPkeyCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    size_t length = 0;
    if (!ctx || init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        run(ctx.get(), nullptr, &length, in, size_t(input.size())) != 1)
        return QByteArray();
    QByteArray output(qsizetype(length), Qt::Uninitialized);
    if (run(ctx.get(), reinterpret_cast<unsigned char *>(output.data()), &length, in,
            size_t(input.size())) != 1)
        return QByteArray();
    output.truncate(qsizetype(length));
    if (output.isNull())
        output = QByteArray("");
    return output;
}

// The key text, then zero bytes to 32.
QByteArray commonToolsAesKey()
{
    QByteArray key = QZAppSettings::value(QLatin1String(kCommonToolsAesKeySetting)).toUtf8();
    if (key.isEmpty()) {
        qCWarning(lcCommon) << "no cipher key in the settings";
        return QByteArray();
    }
    key = key.left(32);
    key.append(QByteArray(32 - key.size(), '\0'));
    return key;
}

// AES-256 in ECB mode with PKCS#7 padding; null on failure.
QByteArray commonToolsAesRun(const QByteArray &input, bool encrypt)
{
    const QByteArray key = commonToolsAesKey();
    if (key.isEmpty())
        return QByteArray();
    CommonToolsCipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char *>(key.constData()), nullptr,
                                  encrypt ? 1 : 0) != 1)
        return QByteArray();
    QByteArray output(input.size() + 32, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written,
                         reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out + written, &finalWritten) != 1)
        return QByteArray();
    output.truncate(written + finalWritten);
    if (output.isNull())
        output = QByteArray("");
    return output;
}

} // namespace

// ---- Folders --------------------------------------------------------------------

QString CommonTools::applicationSupportPath()
{
    return commonToolsMakePath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString CommonTools::userAppSupportPath()
{
    QString folder = qz::AccountProvider::qzNo();
    if (!commonToolsIsPlainFolderName(folder)) {
        if (!folder.isEmpty())
            qCWarning(lcCommon) << "member number is not a plain folder name; using"
                                << kCommonToolsSignedOutFolder;
        folder = QLatin1String(kCommonToolsSignedOutFolder);
    }
    const QString path = QDir(applicationSupportPath()).filePath(QStringLiteral("Users/") + folder);
    return commonToolsMakePath(path);
}

// ---- Device identity ------------------------------------------------------------

QString CommonTools::imeiString()
{
    // The identifier is a sign-in credential: it lives in the keychain store
    // only. A value an earlier version left in the user defaults is what the
    // server knows this computer by, so it moves into the keychain as it is.
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    const QString key = QLatin1String(kCommonToolsImeiDefaultsKey);
    const QString legacy = defaults->stringForKey(key);
    if (legacy.isEmpty())
        return commonToolsKeychainDeviceIdentifier();

    const QString service = QLatin1String(kCommonToolsKeychainService);
    const QString account = QLatin1String(kCommonToolsKeychainAccount);
    if (QZKeychainStore::readPassword(service, account) != legacy &&
        (!QZKeychainStore::writePassword(service, account, legacy) ||
         QZKeychainStore::readPassword(service, account) != legacy)) {
        // Kept where it is until the keychain takes it, so it is never lost.
        qCWarning(lcCommon) << "cannot move the device identifier into the keychain";
        return legacy;
    }
    defaults->removeObjectForKey(key);
    defaults->synchronize();
    qz::AccountProvider::setImei(legacy);
    return legacy;
}

QString CommonTools::currentEnthernetMACAddress()
{
    // The built-in controller is the primary interface: a physical Ethernet or
    // Wi-Fi device, the one listed first; virtual ones only when there is none.
    std::optional<CommonToolsMacCandidate> chosen;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        if (iface.type() != QNetworkInterface::Ethernet && iface.type() != QNetworkInterface::Wifi)
            continue;
        const QByteArray bytes = commonToolsMacBytes(iface.hardwareAddress());
        if (bytes.isEmpty() || bytes == QByteArray(6, '\0'))
            continue;
        const bool physical = QFileInfo::exists(QStringLiteral("/sys/class/net/") + iface.name() +
                                                QStringLiteral("/device"));
        if (!chosen || (physical && !chosen->physical))
            chosen = CommonToolsMacCandidate{bytes, physical};
    }
    if (!chosen) {
        qCWarning(lcCommon, "GetMACAddress returned 0x%08x", 5u);
        return QString();
    }
    QString text = QString::asprintf("%02x", unsigned(quint8(chosen->bytes.at(0))));
    for (int i = 1; i < 6; ++i)
        text += QString::asprintf(":%02x", unsigned(quint8(chosen->bytes.at(i))));
    qCDebug(lcCommon) << "This system's Ethernet MAC address is" << text;
    return text;
}

QString CommonTools::deviceModelNumber()
{
    QFile file(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("");
    const QString model = QString::fromUtf8(file.read(256)).trimmed();
    return model.isNull() ? QStringLiteral("") : model;
}

// ---- Ciphers --------------------------------------------------------------------

QString CommonTools::rsaEncryptWithPubKey(const QString &text)
{
    // More than 117 bytes do not fit one block: the run fails.
    const QByteArray cipher =
        commonToolsRsaRun(EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, text.toUtf8());
    if (cipher.isEmpty())
        return QString();
    return QString::fromLatin1(cipher.toBase64());
}

QString CommonTools::rsaDecryptWithPrivateKey(const QString &base64)
{
    const QByteArray signature = QByteArray::fromBase64(base64.toLatin1());
    if (signature.isEmpty())
        return QString();
    const QByteArray plain =
        commonToolsRsaRun(EVP_PKEY_verify_recover_init, EVP_PKEY_verify_recover, signature);
    if (plain.isNull())
        return QString();
    return commonToolsUtf8OrNull(plain);
}

QString CommonTools::AES256ParmEncryptWithString(const QString &text)
{
    const QByteArray cipher = commonToolsAesRun(text.toUtf8(), true);
    if (cipher.isEmpty())
        return QString();
    const QByteArray base64 = cipher.toBase64();
    QString lines;
    for (qsizetype at = 0; at < base64.size(); at += 64) {
        if (at > 0)
            lines += QLatin1String("\r\n");
        lines += QString::fromLatin1(base64.mid(at, 64));
    }
    return lines;
}

QString CommonTools::AES256ParmDecryptWithString(const QString &base64)
{
    if (base64.isEmpty())
        return QString();
    // Characters outside the alphabet, the line breaks among them, are skipped.
    const QByteArray cipher = QByteArray::fromBase64(base64.toLatin1());
    if (cipher.isEmpty())
        return QString();
    const QByteArray plain = commonToolsAesRun(cipher, false);
    if (plain.isNull())
        return QString();
    return commonToolsUtf8OrNull(plain);
}
