/*
 * Checks that qz::QZRememberedPassword seals a text into a "v2:" string and opens it again only
 * while that string is unchanged and the key that sealed it is still stored. The fixture sends
 * QZKeychainStore to its fallback file and removes that file around each test, so a test starts
 * without a key. The first seal makes the key, and later calls find it there. The tests look at
 * the sealed bytes and at the stored key separately, then damage one or the other and see what
 * open answers.
 */
#include "common/QZRememberedPassword.h"

#include "common/CommonTools.h"
#include "common/QZKeychainStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The install's key in the 0600 fallback file, fresh for every test.
class QZRememberedPasswordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before any key access: seal, open and storedKey then share one file that a
        // test can delete, overwrite or block.
        QZKeychainStore::setForceFileFallbackForTesting(true);
        QFile::remove(QZKeychainStore::fallbackFilePath());
    }
    void TearDown() override
    {
        // SealingFailsEmptyWhenTheKeyCannotBeKept leaves a folder at this path, which
        // QFile::remove cannot delete. removeRecursively handles that case and does nothing when
        // the path holds a plain file, which the next call removes.
        QDir(QZKeychainStore::fallbackFilePath()).removeRecursively();
        QFile::remove(QZKeychainStore::fallbackFilePath());
    }

    // Drops the three characters of "v2:" and decodes the rest. The nonce is at bytes 0 to 11, the
    // cipher text starts at 12 and the tag is the last 16 bytes.
    static QByteArray sealedBytes(const QString &stored)
    {
        return QByteArray::fromBase64(stored.mid(3).toLatin1());
    }
    // Null while no key is stored, which the tests use to tell whether a call has made one.
    static QString storedKey()
    {
        return QZKeychainStore::readPassword(qz::QZRememberedPassword::keychainService(),
                                             qz::QZRememberedPassword::keychainAccount());
    }
};

TEST_F(QZRememberedPasswordTest, RoundTripsAnyText)
{
    // The third text holds two characters of three UTF-8 bytes each, so its 20 characters are 24
    // bytes and its sealed form 12 + 24 + 16 = 52. The empty text still gives 28 bytes.
    for (const QString &plain : {QStringLiteral(""), QStringLiteral("abc12345"),
                                 QStringLiteral("密码 with spaces & =+/"),
                                 QString(300, QLatin1Char('x'))}) {
        SCOPED_TRACE(plain.toStdString());
        const QString stored = qz::QZRememberedPassword::seal(plain);
        ASSERT_TRUE(stored.startsWith(QLatin1String("v2:")));
        // 12 bytes of nonce, the cipher text as long as the text, 16 of tag.
        EXPECT_EQ(sealedBytes(stored).size(), 12 + plain.toUtf8().size() + 16);
        // Each string contains the empty string, so for the empty text the check looks for a
        // control character that base64 never produces.
        EXPECT_FALSE(stored.contains(plain.isEmpty() ? QStringLiteral("\x01") : plain));
        const std::optional<QString> opened = qz::QZRememberedPassword::open(stored);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plain);
    }
}

TEST_F(QZRememberedPasswordTest, EverySealTakesAFreshNonce)
{
    const QString first = qz::QZRememberedPassword::seal(QStringLiteral("same"));
    const QString second = qz::QZRememberedPassword::seal(QStringLiteral("same"));
    EXPECT_NE(first, second);
    // Comparing the first 12 bytes shows that the nonce itself differs, not just something after
    // it.
    EXPECT_NE(sealedBytes(first).left(12), sealedBytes(second).left(12));
}

TEST_F(QZRememberedPasswordTest, KeyIsMadeOnceAndKeptInTheUsersOwnFile)
{
    EXPECT_TRUE(storedKey().isNull());
    const QString stored = qz::QZRememberedPassword::seal(QStringLiteral("pw"));
    const QString key = storedKey();
    // The store holds text, so the 32 key bytes are kept as base64.
    EXPECT_EQ(QByteArray::fromBase64(key.toLatin1()).size(), 32);
    // A second seal has to reuse the key; a new one would leave the first sealed text unopenable,
    // which the last check of this test would show.
    qz::QZRememberedPassword::seal(QStringLiteral("other"));
    EXPECT_EQ(storedKey(), key);

    const QFileInfo file(QZKeychainStore::fallbackFilePath());
    ASSERT_TRUE(file.exists());
    // Only the group and other bits are masked in, so the owner's own permissions do not affect
    // the result.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                    QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(qz::QZRememberedPassword::open(stored), QStringLiteral("pw"));
}

TEST_F(QZRememberedPasswordTest, OtherFormsOpenToNothing)
{
    // Supplies the payload for the "v1:" and leading-space forms below, which therefore differ
    // from an openable text in their prefix alone.
    const QString valid = qz::QZRememberedPassword::seal(QStringLiteral("pw"));
    const QString ecb = CommonTools::AES256ParmEncryptWithString(QStringLiteral("pw"));
    // The forms fail at different points: no prefix, a prefix with nothing after it, characters
    // outside base64, and "v2:AAAA", whose 3 bytes are fewer than the 28 that nonce and tag need.
    const QStringList others{QString(),
                             QStringLiteral(""),
                             QStringLiteral("pw"),
                             ecb,
                             QStringLiteral("v2:"),
                             QStringLiteral("v2:!!!not base64!!!"),
                             QStringLiteral("v2:AAAA"),
                             QString(QStringLiteral("v1:") + valid.mid(3)),
                             QString(QStringLiteral(" ") + valid)};
    for (const QString &stored : others) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(qz::QZRememberedPassword::open(stored).has_value());
    }
}

TEST_F(QZRememberedPasswordTest, ForgedTextsOpenToNothing)
{
    // Nine bytes of text give 12 + 9 + 16 = 37 sealed bytes, so the positions below are 0 in the
    // nonce, 12 at the start of the cipher text and 36 at the end of the tag.
    const QString stored = qz::QZRememberedPassword::seal(QStringLiteral("password1"));
    const QByteArray bytes = sealedBytes(stored);
    // A byte changed in the nonce, the cipher text and the tag; one cut off.
    for (qsizetype at : {qsizetype(0), qsizetype(12), bytes.size() - 1}) {
        SCOPED_TRACE(at);
        QByteArray forged = bytes;
        // Flipping a bit is certain to change the byte, whereas a fixed value could happen to
        // equal the old one. The copy is taken anew each round, so just one bit differs from the
        // valid text.
        forged[at] = char(forged[at] ^ 0x01);
        EXPECT_FALSE(qz::QZRememberedPassword::open(QStringLiteral("v2:") +
                                                    QString::fromLatin1(forged.toBase64()))
                         .has_value());
    }
    // The 36 bytes left are still more than nonce and tag need, so a bare minimum-length check
    // would not reject them.
    EXPECT_FALSE(qz::QZRememberedPassword::open(QStringLiteral("v2:") +
                                                QString::fromLatin1(bytes.chopped(1).toBase64()))
                     .has_value());
}

TEST_F(QZRememberedPasswordTest, LostOrReplacedKeyOpensNothing)
{
    const QString stored = qz::QZRememberedPassword::seal(QStringLiteral("pw"));
    QFile::remove(QZKeychainStore::fallbackFilePath());
    EXPECT_FALSE(qz::QZRememberedPassword::open(stored).has_value());
    // Opening makes no key; sealing makes a new one that cannot open the old text.
    EXPECT_TRUE(storedKey().isNull());
    const QString fresh = qz::QZRememberedPassword::seal(QStringLiteral("pw"));
    EXPECT_FALSE(qz::QZRememberedPassword::open(stored).has_value());
    EXPECT_EQ(qz::QZRememberedPassword::open(fresh), QStringLiteral("pw"));

    // Puts a key text in place that is too short: eight base64 characters carry at most six bytes,
    // not 32. Even the text sealed last must then stay closed.
    ASSERT_TRUE(QZKeychainStore::writePassword(qz::QZRememberedPassword::keychainService(),
                                               qz::QZRememberedPassword::keychainAccount(),
                                               QStringLiteral("c2hvcnQ=")));
    EXPECT_FALSE(qz::QZRememberedPassword::open(fresh).has_value());
}

TEST_F(QZRememberedPasswordTest, SealingFailsEmptyWhenTheKeyCannotBeKept)
{
    // A folder where the key file belongs keeps the file from being written. seal must then return
    // an empty string, since a text sealed with an unsaved key could never be opened again.
    ASSERT_TRUE(QDir().mkpath(QZKeychainStore::fallbackFilePath()));
    EXPECT_TRUE(qz::QZRememberedPassword::seal(QStringLiteral("pw")).isEmpty());
}

} // namespace
