#include "sandbox/SandboxRsaKey.h"

#include "sandbox/SandboxLog.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

struct SandboxRsaPkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct SandboxRsaCtxFree
{
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct SandboxRsaBioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using SandboxRsaPkey = std::unique_ptr<EVP_PKEY, SandboxRsaPkeyFree>;
using SandboxRsaCtx = std::unique_ptr<EVP_PKEY_CTX, SandboxRsaCtxFree>;

SandboxRsaPkey sandboxRsaPrivateKey()
{
    QFile file(QStringLiteral(":/sandbox/sandbox-rsa-private.pem"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSandbox) << "the sandbox RSA key is missing";
        return {};
    }
    const QByteArray pem = file.readAll();
    std::unique_ptr<BIO, SandboxRsaBioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    // The file starts with a comment; PEM reading skips to the BEGIN line.
    SandboxRsaPkey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                           : nullptr);
    if (!key)
        qCWarning(lcSandbox) << "the sandbox RSA key cannot be read";
    return key;
}

// One PKCS#1 v1.5 operation of the key pair (decrypt, sign or encrypt,
// which share their shape) over input; null when it fails.
QByteArray sandboxRsaApply(int (*init)(EVP_PKEY_CTX *),
                           int (*apply)(EVP_PKEY_CTX *, unsigned char *, size_t *,
                                        const unsigned char *, size_t),
                           const QByteArray &input)
{
    const SandboxRsaPkey key = sandboxRsaPrivateKey();
    if (!key)
        return {};
    SandboxRsaCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    size_t length = 0;
    if (!ctx || init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        apply(ctx.get(), nullptr, &length, in, size_t(input.size())) != 1)
        return {};
    QByteArray output(qsizetype(length), Qt::Uninitialized);
    if (apply(ctx.get(), reinterpret_cast<unsigned char *>(output.data()), &length, in,
              size_t(input.size())) != 1)
        return {};
    output.resize(qsizetype(length));
    return output;
}

} // namespace

QByteArray SandboxRsaKey::decrypt(const QString &base64)
{
    const QByteArray cipher = QByteArray::fromBase64(base64.toLatin1());
    if (cipher.isEmpty())
        return {};
    const QByteArray plain = sandboxRsaApply(EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, cipher);
    // An empty plain text reads as a failure; the callers never expect one.
    return plain.isEmpty() ? QByteArray() : plain;
}

QString SandboxRsaKey::sealWithPrivateKey(const QByteArray &plain)
{
    // Without a digest the sign operation pads and raises the bytes as they
    // are, which is what the public key's verify-recover undoes.
    return QString::fromLatin1(
        sandboxRsaApply(EVP_PKEY_sign_init, EVP_PKEY_sign, plain).toBase64());
}

QString SandboxRsaKey::encrypt(const QByteArray &plain)
{
    return QString::fromLatin1(
        sandboxRsaApply(EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, plain).toBase64());
}
