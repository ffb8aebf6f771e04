/*
 * Checks CommonTools against real OpenSSL keys, real folders and a file that takes the keychain's
 * place. The cipher tests make an RSA key pair, pass its public half to the code through a
 * settings file, and play the private key's holder themselves. The folder and identity tests steer
 * the code through the installed test member, the user defaults and the fallback file. All of
 * these outlive a single test, so the fixtures clear or restore them, and a new test that changes
 * one must do the same.
 */
#include "common/CommonTools.h"

#include "common/QZAppSettings.h"
#include "common/QZKeychainStore.h"
#include "platform/QZUserDefaults.h"
#include "tests/support/QZTestMember.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// OpenSSL objects have to be released by their own free functions, not by delete. The unique_ptr
// aliases below carry these deleters, so an early return or a failed assertion frees them too.
struct CipherTestPkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CipherTestCtxFree
{
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using CipherTestPkey = std::unique_ptr<EVP_PKEY, CipherTestPkeyFree>;
using CipherTestCtx = std::unique_ptr<EVP_PKEY_CTX, CipherTestCtxFree>;

// Keys made for the run, handed to the code through a settings file.
class CommonToolsCipherTest : public ::testing::Test
{
protected:
    // One key pair serves the whole suite. Its 1024 bits fix the numbers used below: blocks of 128
    // bytes, 172 Base64 characters for one block, and at most 117 bytes of text. Another key size
    // would change them all.
    static void SetUpTestSuite()
    {
        s_key.reset(EVP_RSA_gen(1024));
        ASSERT_TRUE(s_key);
        // Starting from null makes i2d_PUBKEY allocate the buffer, which then has to be released
        // with OPENSSL_free. The Base64 text is a copy, so it outlives that buffer.
        unsigned char *der = nullptr;
        const int length = i2d_PUBKEY(s_key.get(), &der);
        ASSERT_GT(length, 0);
        s_publicLine = QByteArray(reinterpret_cast<const char *>(der), length).toBase64();
        OPENSSL_free(der);
    }
    static void TearDownTestSuite() { s_key.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The AES key text has 24 characters; with the 8 zero bytes named further down it fills
        // the 32 bytes of AES-256.
        writeSettings(s_publicLine, "0123456789abcdefghijklmn");
    }
    // The settings path is shared by the whole process. Left in place, it would point later tests
    // at a file that goes away with this test's folder.
    void TearDown() override { QZAppSettings::setUserFilePathForTesting(QString()); }

    void writeSettings(const QByteArray &rsaLine, const QByteArray &aesKey)
    {
        // A fresh name each time: the settings reader caches files by name.
        const QString path = dir.filePath(QStringLiteral("settings-%1.ini").arg(++writes));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The section and the name together form the keys that are looked up, such as
        // keys/rsaPublicKey.
        file.write("[keys]\nrsaPublicKey=" + rsaLine + "\nhttpSignKey=" + aesKey + "\n");
        // Closing writes out what is still buffered, so the file is complete before the settings
        // are pointed at it.
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
    }

    // One private-key operation with PKCS#1 v1.5 padding; null on failure.
    using CipherTestInit = int (*)(EVP_PKEY_CTX *);
    using CipherTestRun = int (*)(EVP_PKEY_CTX *, unsigned char *, size_t *, const unsigned char *,
                                  size_t);
    // Decrypting and signing have the same call signature in OpenSSL, so one routine takes the
    // init and run functions as arguments and serves both.
    static QByteArray privateRun(CipherTestInit init, CipherTestRun run, const QByteArray &input)
    {
        CipherTestCtx ctx(EVP_PKEY_CTX_new(s_key.get(), nullptr));
        size_t length = 0;
        const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
        // The padding can only be set on a context that has been initialised, hence the order. The
        // run with a null output writes nothing and only reports how large the buffer must be.
        // OpenSSL signals success with exactly 1 and errors with 0 or a negative number, so the
        // test is against 1.
        if (init(ctx.get()) != 1 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
            run(ctx.get(), nullptr, &length, in, size_t(input.size())) != 1)
            return QByteArray();
        QByteArray output(qsizetype(length), '\0');
        if (run(ctx.get(), reinterpret_cast<unsigned char *>(output.data()), &length, in,
                size_t(input.size())) != 1)
            return QByteArray();
        // The first call gives an upper bound, the second sets the true length. Decrypting the 9
        // bytes of "Passw0rd!" gets a buffer for a whole block and keeps 9.
        output.truncate(qsizetype(length));
        return output;
    }
    static QByteArray privateDecrypt(const QByteArray &cipher)
    {
        return privateRun(EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, cipher);
    }
    // What the private key's holder sends: PKCS#1 block type 1 over the bytes.
    static QByteArray privateSign(const QByteArray &data)
    {
        // No digest is set on the context, so OpenSSL pads the bytes as they are, without a hash
        // or a digest header. That is why the public key can bring the text itself back.
        return privateRun(EVP_PKEY_sign_init, EVP_PKEY_sign, data);
    }

    QTemporaryDir dir;
    int writes = 0;
    static inline CipherTestPkey s_key;
    static inline QByteArray s_publicLine;
};

TEST_F(CommonToolsCipherTest, RsaEncryptsForThePrivateKeyWithFreshPadding)
{
    for (const QString &text :
         {QStringLiteral("Passw0rd!"), QStringLiteral("密码123"), QStringLiteral("")}) {
        const QString first = CommonTools::rsaEncryptWithPubKey(text);
        const QString second = CommonTools::rsaEncryptWithPubKey(text);
        // One block of 128 bytes makes 43 Base64 groups of 4, so 172 characters, whatever the
        // length of the text; the empty text fills a block as well.
        ASSERT_EQ(first.size(), 172) << text.toStdString();
        EXPECT_FALSE(first.contains(QLatin1Char('\n')));
        // The padding of an encrypted block is random, so the same text must never give the same
        // cipher twice, yet both have to decrypt to it.
        EXPECT_NE(first, second);
        EXPECT_EQ(privateDecrypt(QByteArray::fromBase64(first.toLatin1())), text.toUtf8());
        EXPECT_EQ(privateDecrypt(QByteArray::fromBase64(second.toLatin1())), text.toUtf8());
    }
}

TEST_F(CommonToolsCipherTest, RsaRefusesTextsLongerThanOneBlock)
{
    // PKCS#1 v1.5 padding takes at least 11 of the 128 bytes, which leaves 117. The limit counts
    // UTF-8 bytes, not characters, and a longer text is refused, not split or cut.
    EXPECT_EQ(CommonTools::rsaEncryptWithPubKey(QString(117, QLatin1Char('a'))).size(), 172);
    EXPECT_TRUE(CommonTools::rsaEncryptWithPubKey(QString(118, QLatin1Char('a'))).isNull());
    // 40 Chinese characters are 120 UTF-8 bytes.
    EXPECT_TRUE(CommonTools::rsaEncryptWithPubKey(QString(40, QChar(0x5168))).isNull());
}

TEST_F(CommonToolsCipherTest, RsaRecoversWhatThePrivateKeySigned)
{
    const QByteArray message = QStringLiteral("交易密码 ok").toUtf8();
    const QByteArray signature = privateSign(message);
    ASSERT_EQ(signature.size(), 128);
    EXPECT_EQ(CommonTools::rsaDecryptWithPrivateKey(QString::fromLatin1(signature.toBase64())),
              QStringLiteral("交易密码 ok"));

    QByteArray tampered = signature;
    // One flipped bit scrambles the whole recovered block, so the padding no longer fits and the
    // result is null, not a slightly wrong text.
    tampered[5] = char(tampered[5] ^ 0x01);
    EXPECT_TRUE(
        CommonTools::rsaDecryptWithPrivateKey(QString::fromLatin1(tampered.toBase64())).isNull());
    // What was encrypted for the private key is not something it signed.
    EXPECT_TRUE(
        CommonTools::rsaDecryptWithPrivateKey(CommonTools::rsaEncryptWithPubKey("x")).isNull());
    // A null text and one without a single Base64 character both have to end in null.
    EXPECT_TRUE(CommonTools::rsaDecryptWithPrivateKey(QString()).isNull());
    EXPECT_TRUE(CommonTools::rsaDecryptWithPrivateKey(QStringLiteral("!!!")).isNull());

    // Recovered bytes that are not UTF-8 are no text.
    const QByteArray binary = privateSign(QByteArray("\xff\xfe\x00\x01", 4));
    EXPECT_TRUE(
        CommonTools::rsaDecryptWithPrivateKey(QString::fromLatin1(binary.toBase64())).isNull());
}

TEST_F(CommonToolsCipherTest, RsaWithoutAUsableKeyGivesNull)
{
    // No key at all, a text that is not a key, and a real key cut off after 100 of its characters.
    for (const QByteArray &line :
         {QByteArray(), QByteArray("bm90IGEga2V5"), s_publicLine.left(100)}) {
        writeSettings(line, "0123456789abcdefghijklmn");
        EXPECT_TRUE(CommonTools::rsaEncryptWithPubKey(QStringLiteral("x")).isNull());
        // The signature is made with the key in memory, which the settings do not touch. The input
        // is therefore good, and only the unusable public key can cause the null.
        EXPECT_TRUE(
            CommonTools::rsaDecryptWithPrivateKey(QString::fromLatin1(privateSign("x").toBase64()))
                .isNull());
    }
}

TEST_F(CommonToolsCipherTest, AesMatchesKnownAnswers)
{
    // openssl enc -aes-256-ecb -K <the key text, then 8 zero bytes>
    EXPECT_EQ(CommonTools::AES256ParmEncryptWithString(QStringLiteral("")).toStdString(),
              "O7U5MljnSjxtt4Pihdm+EQ==");
    EXPECT_EQ(CommonTools::AES256ParmEncryptWithString(QStringLiteral("hello 你好")).toStdString(),
              "tb51if17i+QiE1329RLnHg==");
    // A line of 64 characters holds 48 bytes, which is three cipher blocks. In ECB mode equal
    // plain blocks give equal cipher blocks, so the first 96 of the 100 letters make two identical
    // lines. The last 4 letters and 12 bytes of padding make the short third line, with no line
    // break after it.
    const std::string block = "Fw0csL2xESlwkr9+yaz+aRcNHLC9sREpcJK/fsms/mkXDRywvbERKXCSv37JrP5p";
    EXPECT_EQ(
        CommonTools::AES256ParmEncryptWithString(QString(100, QLatin1Char('x'))).toStdString(),
        block + "\r\n" + block + "\r\nBLqXJDZzkVIy6AMSbTMkhg==");
}

TEST_F(CommonToolsCipherTest, AesRoundTrips)
{
    // The text of exactly 16 bytes needs a whole extra block of padding. The 500 characters are
    // 1500 bytes in UTF-8 and spread the cipher over many lines, so the line breaks have to be
    // undone when decrypting.
    for (const QString &text :
         {QStringLiteral(""), QStringLiteral("a"), QStringLiteral("1234567890abcdef"),
          QStringLiteral("记住的密码 with spaces"), QString(500, QChar(0x5BC6))}) {
        const QString cipher = CommonTools::AES256ParmEncryptWithString(text);
        ASSERT_FALSE(cipher.isNull());
        for (const QString &line : cipher.split(QStringLiteral("\r\n")))
            EXPECT_LE(line.size(), 64);
        const QString plain = CommonTools::AES256ParmDecryptWithString(cipher);
        // Qt treats a null and an empty QString as equal, so the comparison alone would let a
        // failed decryption of the empty text pass.
        EXPECT_FALSE(plain.isNull());
        EXPECT_EQ(plain, text);
    }
}

TEST_F(CommonToolsCipherTest, AesDecryptRefusesWhatItCannotRead)
{
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(QString()).isNull());
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(QStringLiteral("")).isNull());
    // Not a whole block, and a block whose padding is wrong.
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(QStringLiteral("AAAA")).isNull());
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA=="))
                    .isNull());

    // Another key cannot read it.
    const QString cipher = CommonTools::AES256ParmEncryptWithString(QStringLiteral("secret"));
    writeSettings(s_publicLine, "nmlkjihgfedcba9876543210");
    // Not a check for null: about once in 256 keys a wrong one leaves bytes that look like valid
    // padding, and the result is then some other text.
    EXPECT_NE(CommonTools::AES256ParmDecryptWithString(cipher), QStringLiteral("secret"));

    // No key, no cipher.
    writeSettings(s_publicLine, "");
    EXPECT_TRUE(CommonTools::AES256ParmEncryptWithString(QStringLiteral("secret")).isNull());
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(cipher).isNull());
}

TEST(CommonToolsBuiltInKeysTest, SandboxKeysAreUsable)
{
    // An empty path takes away any test file, so these are the values the settings give without
    // one.
    QZAppSettings::setUserFilePathForTesting(QString());
    const QString line = QZAppSettings::value(QStringLiteral("keys/rsaPublicKey"));
    // 216 characters are the 162 bytes of an encoded 1024-bit public key, which agrees with the
    // 172 characters of cipher expected next.
    EXPECT_EQ(line.size(), 216);
    EXPECT_EQ(CommonTools::rsaEncryptWithPubKey(QStringLiteral("pw")).size(), 172);
    EXPECT_EQ(QZAppSettings::value(QStringLiteral("keys/httpSignKey")).size(), 24);
    EXPECT_EQ(
        CommonTools::AES256ParmDecryptWithString(CommonTools::AES256ParmEncryptWithString("pw")),
        QStringLiteral("pw"));
}

// ---- Folders ----------------------------------------------------------------------

class CommonToolsFolderTest : public ::testing::Test
{
protected:
    // The installed member is one object shared by all tests, so the number is kept and put back
    // even when a test fails half-way.
    void SetUp() override { saved = qz::test::TestMember::installed().qzNo; }
    void TearDown() override { qz::test::TestMember::installed().qzNo = saved; }
    QString saved;
};

TEST_F(CommonToolsFolderTest, ApplicationSupportIsTheDataFolder)
{
    const QString path = CommonTools::applicationSupportPath();
    EXPECT_EQ(path, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Asking for the path has to create the folder as well; a caller can write there without
    // making it first.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(CommonToolsFolderTest, MemberFolderTakesOnlyPlainNames)
{
    const QString users = QDir(CommonTools::applicationSupportPath()).filePath("Users");
    // A name that is refused falls back to qzUser as a whole; it is not cleaned up, so "a/b" does
    // not become "ab". A dot within a name is fine, but not in front.
    const struct
    {
        QString qzNo;
        QString folder;
    } cases[] = {
        {QString(), "qzUser"},
        {QStringLiteral(""), "qzUser"},
        {QStringLiteral("80012345"), "80012345"},
        {QStringLiteral("会员01"), "会员01"},
        {QStringLiteral("a.b"), "a.b"},
        // What the server sends must not leave the Users folder or hide in it.
        {QStringLiteral("../../evil"), "qzUser"},
        {QStringLiteral("a/b"), "qzUser"},
        {QStringLiteral("a\\b"), "qzUser"},
        {QStringLiteral("/etc"), "qzUser"},
        {QStringLiteral("."), "qzUser"},
        {QStringLiteral(".."), "qzUser"},
        {QStringLiteral(".hidden"), "qzUser"},
        {QString::fromUtf16(u"ab\0cd", 5), "qzUser"},
    };
    for (const auto &c : cases) {
        // The number changes with each round within one process, so the folder has to be worked
        // out anew on every call and not remembered from the first.
        qz::test::TestMember::installed().qzNo = c.qzNo;
        const QString path = CommonTools::userAppSupportPath();
        EXPECT_EQ(path, QDir(users).filePath(c.folder)) << c.qzNo.toStdString();
        EXPECT_TRUE(QFileInfo(path).isDir()) << path.toStdString();
    }
}

// ---- Device identity --------------------------------------------------------------

class CommonToolsDeviceIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sends the store to a file, so the tests neither read nor change the real keychain of the
        // computer.
        QZKeychainStore::setForceFileFallbackForTesting(true);
        QFile::remove(QZKeychainStore::fallbackFilePath());
        QZUserDefaults::standardUserDefaults()->removeObjectForKey("QZForMacIMei");
        savedImei = qz::test::TestMember::installed().imei;
        // An identifier can come from three places: the store, the defaults and the member in
        // memory. All three start empty, so each test decides which of them has a value.
        qz::test::TestMember::installed().imei = QString();
    }
    void TearDown() override
    {
        QZUserDefaults::standardUserDefaults()->removeObjectForKey("QZForMacIMei");
        // Writes the removal out, so that the entry does not turn up again in a later run.
        QZUserDefaults::standardUserDefaults()->synchronize();
        QFile::remove(QZKeychainStore::fallbackFilePath());
        qz::test::TestMember::installed().imei = savedImei;
    }
    QString savedImei;
};

TEST_F(CommonToolsDeviceIdentityTest, MadeOnceAndKeptInTheKeychainOnly)
{
    const QString id = CommonTools::imeiString();
    // A UUID in capitals without braces, in groups of 8, 4, 4, 4 and 12 digits.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    EXPECT_FALSE(QZUserDefaults::standardUserDefaults()->objectForKey("QZForMacIMei").isValid());
    EXPECT_EQ(QZKeychainStore::readPassword("com.keychainSecuties.data", "user"), id);
    EXPECT_EQ(qz::test::TestMember::installed().imei, id);
    // The second call has to find the first identifier again and must not make another.
    EXPECT_EQ(CommonTools::imeiString(), id);
}

TEST_F(CommonToolsDeviceIdentityTest, KeychainValueIsKeptAndNeverCopiedToTheDefaults)
{
    ASSERT_TRUE(
        QZKeychainStore::writePassword("com.keychainSecuties.data", "user", "KEPT-DEVICE-ID"));
    EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("KEPT-DEVICE-ID"));
    // Emptying the member's copy makes the next call go back to the keychain, as after a restart.
    qz::test::TestMember::installed().imei = QString();
    EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("KEPT-DEVICE-ID"));
    EXPECT_FALSE(QZUserDefaults::standardUserDefaults()->objectForKey("QZForMacIMei").isValid());
}

// A computer the server already knows by an identifier in the defaults keeps
// it, whatever the keychain held before; the defaults lose it.
TEST_F(CommonToolsDeviceIdentityTest, ValueInTheDefaultsMovesIntoTheKeychain)
{
    // The keychain starts out empty, with another identifier, or with the same one; the value in
    // the defaults must win each time.
    for (const char *before : {"", "OTHER-ID", "STORED-ID"}) {
        SCOPED_TRACE(before);
        QFile::remove(QZKeychainStore::fallbackFilePath());
        if (*before) {
            ASSERT_TRUE(QZKeychainStore::writePassword("com.keychainSecuties.data", "user",
                                                       QString::fromLatin1(before)));
        }
        qz::test::TestMember::installed().imei = QString();
        QZUserDefaults::standardUserDefaults()->setObject(QStringLiteral("STORED-ID"),
                                                          "QZForMacIMei");

        EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("STORED-ID"));
        EXPECT_FALSE(
            QZUserDefaults::standardUserDefaults()->objectForKey("QZForMacIMei").isValid());
        EXPECT_EQ(QZKeychainStore::readPassword("com.keychainSecuties.data", "user"),
                  QStringLiteral("STORED-ID"));

        // The defaults are empty by now, so with the member's copy gone the identifier can only
        // come from the keychain.
        qz::test::TestMember::installed().imei = QString();
        EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("STORED-ID"));
    }
}

TEST_F(CommonToolsDeviceIdentityTest, ValueStaysInTheDefaultsWhileTheKeychainRefusesIt)
{
    // A folder where the fallback file belongs: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(QZKeychainStore::fallbackFilePath()));
    QZUserDefaults::standardUserDefaults()->setObject(QStringLiteral("STORED-ID"), "QZForMacIMei");
    // The defaults hold the only lasting copy while the keychain refuses the write, so removing it
    // there would lose the identifier.
    EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("STORED-ID"));
    EXPECT_EQ(QZUserDefaults::standardUserDefaults()->stringForKey("QZForMacIMei"),
              QStringLiteral("STORED-ID"));
    ASSERT_TRUE(QDir(QZKeychainStore::fallbackFilePath()).removeRecursively());

    // The member's copy is not cleared in between, so the call must look at the defaults even when
    // memory may already have the value; otherwise the move would never be made up for.
    EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("STORED-ID"));
    EXPECT_FALSE(QZUserDefaults::standardUserDefaults()->objectForKey("QZForMacIMei").isValid());
}

TEST_F(CommonToolsDeviceIdentityTest, EmptyValueInTheDefaultsIsIgnored)
{
    QZUserDefaults::standardUserDefaults()->setObject(QStringLiteral(""), "QZForMacIMei");
    // With only an empty text in the defaults the value in memory has to be returned, and it must
    // not be written into the defaults on the way.
    qz::test::TestMember::installed().imei = QStringLiteral("FROM-THIS-RUN");
    EXPECT_EQ(CommonTools::imeiString(), QStringLiteral("FROM-THIS-RUN"));
    EXPECT_NE(QZUserDefaults::standardUserDefaults()->stringForKey("QZForMacIMei"),
              QStringLiteral("FROM-THIS-RUN"));
}

TEST(CommonToolsMachineTest, MacAddressAndModelAreWellFormed)
{
    const QString mac = CommonTools::currentEnthernetMACAddress();
    // Null is accepted, as for a computer without a usable network card. When there is an address,
    // it must be six pairs of lower-case hex digits and not all zeros.
    if (!mac.isNull()) {
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{2}(:[0-9a-f]{2}){5}$").match(mac).hasMatch())
            << mac.toStdString();
        EXPECT_NE(mac, QStringLiteral("00:00:00:00:00:00"));
    }
    const QString model = CommonTools::deviceModelNumber();
    // The model may be empty but not null, and must carry no spaces or line ends around it.
    EXPECT_FALSE(model.isNull());
    EXPECT_EQ(model, model.trimmed());
}

} // namespace
