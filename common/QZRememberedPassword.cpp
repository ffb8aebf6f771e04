/*
 * Seals a password into printable text with AES-256-GCM from OpenSSL and opens it again. seal
 * fetches the install's key, making it on first use, and packs nonce, ciphertext and tag into one
 * Base64 text; open takes the same layout apart and gives the text only if the tag matches. Both
 * share the key entry in the keychain store, so a text opens only while the key that sealed it is
 * still there. Failures come back as an empty string from seal and as no value from open.
 */
#include "common/QZRememberedPassword.h"

#include "common/QZCommonLog.h"
#include "common/QZKeychainStore.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// These sizes are part of the stored form: open cuts the bytes by them, and a stored key of
// another length is refused. Changing one makes earlier texts unreadable.
constexpr int kRememberedKeySize = 32;
constexpr int kRememberedNonceSize = 12;
constexpr int kRememberedTagSize = 16;
const char *const kRememberedPrefix = "v2:";
// Service and account together locate the key. Under other names the existing key would not be
// found and texts sealed with it would no longer open.
const char *const kRememberedKeyService = "com.qz.rememberedPassword";
const char *const kRememberedKeyAccount = "installKey";

// Lets unique_ptr free the context on each early return.
struct RememberedCipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using RememberedCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, RememberedCipherCtxFree>;

// An empty result means failure, so the uninitialised buffer is not handed out when RAND_bytes
// fails.
QByteArray rememberedRandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        return QByteArray();
    return bytes;
}

QByteArray rememberedStoredKey()
{
    const QString text = QZKeychainStore::readPassword(
        qz::QZRememberedPassword::keychainService(), qz::QZRememberedPassword::keychainAccount());
    if (text.isEmpty())
        return QByteArray();
    // This decoding skips invalid characters instead of failing, so the length check is what turns
    // away a damaged entry.
    const QByteArray key = QByteArray::fromBase64(text.toLatin1());
    return key.size() == kRememberedKeySize ? key : QByteArray();
}

// The install's key, made and stored on first use when asked to.
QByteArray rememberedKey(bool create)
{
    // open passes false and so never writes to the keychain store. With true, a missing or
    // malformed entry is replaced by a new key, and texts sealed under the former one stay closed.
    QByteArray key = rememberedStoredKey();
    if (!key.isEmpty() || !create)
        return key;
    const QByteArray fresh = rememberedRandomBytes(kRememberedKeySize);
    if (fresh.isEmpty())
        return QByteArray();
    if (!QZKeychainStore::writePassword(qz::QZRememberedPassword::keychainService(),
                                        qz::QZRememberedPassword::keychainAccount(),
                                        QString::fromLatin1(fresh.toBase64()))) {
        qCWarning(lcCommon) << "cannot keep the remembered-password key";
        return QByteArray();
    }
    // Only a key that reads back can open what it seals.
    key = rememberedStoredKey();
    return key == fresh ? key : QByteArray();
}

// The pointer is good only while the array lives and is not modified.
const unsigned char *rememberedBytes(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

} // namespace

namespace qz {

QString QZRememberedPassword::keychainService()
{
    return QLatin1String(kRememberedKeyService);
}

QString QZRememberedPassword::keychainAccount()
{
    return QLatin1String(kRememberedKeyAccount);
}

QString QZRememberedPassword::seal(const QString &plain)
{
    const QByteArray key = rememberedKey(true);
    // Drawn anew for each call, because GCM must not use a nonce twice under one key. The same
    // password therefore seals to a different text each time.
    const QByteArray nonce = rememberedRandomBytes(kRememberedNonceSize);
    if (key.isEmpty() || nonce.isEmpty())
        return QString();
    const QByteArray input = plain.toUtf8();
    RememberedCipherCtx ctx(EVP_CIPHER_CTX_new());
    // GCM ciphertext is as long as its input; the extra 16 bytes take the tag.
    QByteArray cipher(input.size() + kRememberedTagSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(cipher.data());
    int written = 0;
    int finalWritten = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce handed over.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kRememberedNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, rememberedBytes(key),
                           rememberedBytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out, &written, rememberedBytes(input), int(input.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out + written, &finalWritten) != 1)
        return QString();
    const int length = written + finalWritten;
    // The tag exists only after the final step, and goes directly behind the ciphertext.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kRememberedTagSize,
                            out + length) != 1)
        return QString();
    cipher.truncate(length + kRememberedTagSize);
    // A 6-byte password gives 12 + 6 + 16 = 34 bytes, which is 48 Base64 characters, or 51 with
    // the prefix.
    return QLatin1String(kRememberedPrefix) + QString::fromLatin1(QByteArray(nonce + cipher).toBase64());
}

std::optional<QString> QZRememberedPassword::open(const QString &stored)
{
    const QLatin1String prefix(kRememberedPrefix);
    if (!stored.startsWith(prefix))
        return std::nullopt;
    const QByteArray base64 = stored.mid(prefix.size()).toLatin1();
    // Strict decoding: a stray character refuses the whole text instead of being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 28 bytes is allowed: that is a sealed empty password.
    if (!decoded || decoded.decoded.size() < kRememberedNonceSize + kRememberedTagSize)
        return std::nullopt;
    const QByteArray key = rememberedKey(false);
    if (key.isEmpty())
        return std::nullopt;
    const QByteArray &bytes = decoded.decoded;
    const QByteArray nonce = bytes.left(kRememberedNonceSize);
    const QByteArray tag = bytes.right(kRememberedTagSize);
    const QByteArray cipher =
        bytes.mid(kRememberedNonceSize, bytes.size() - kRememberedNonceSize - kRememberedTagSize);
    RememberedCipherCtx ctx(EVP_CIPHER_CTX_new());
    QByteArray plain(cipher.size() + kRememberedTagSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    int finalWritten = 0;
    // The tag must be set before the final step, which compares it. Until that step succeeds the
    // bytes in plain are unverified, so a failure returns none of them.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kRememberedNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, rememberedBytes(key),
                           rememberedBytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &written, rememberedBytes(cipher), int(cipher.size())) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kRememberedTagSize,
                            const_cast<char *>(tag.constData())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + written, &finalWritten) != 1)
        return std::nullopt;
    plain.truncate(written + finalWritten);
    QString text = QString::fromUtf8(plain);
    // An opened empty password is a non-null empty string, distinct from the missing value that
    // reports failure.
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

} // namespace qz
