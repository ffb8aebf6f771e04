/*
 * Tests a password store through its file fallback instead of the system's secret service. The
 * fixture turns the fallback on and deletes the file before and after each test, so each test
 * starts without stored items. The store is reached through static calls, which makes that file
 * and the fallback switch the state the tests share.
 */
#include "common/QZKeychainStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class QZKeychainStoreFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before any other call to the store, so that the tests work on the file and
        // leave the user's real secret service alone.
        QZKeychainStore::setForceFileFallbackForTesting(true);
        QFile::remove(QZKeychainStore::fallbackFilePath());
    }
    void TearDown() override { QFile::remove(QZKeychainStore::fallbackFilePath()); }

    // Gives only the permission bits, without the file type. A failed stat returns 0, so a missing
    // file fails the comparison with 0600.
    static mode_t fileMode()
    {
        struct stat info;
        if (::stat(QFile::encodeName(QZKeychainStore::fallbackFilePath()).constData(), &info) != 0)
            return 0;
        return info.st_mode & 0777;
    }
};

TEST_F(QZKeychainStoreFileTest, FileLivesInTheDataFolderReadableByTheUserOnly)
{
    EXPECT_FALSE(QZKeychainStore::usesSecretService());
    EXPECT_TRUE(QZKeychainStore::fallbackFilePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/"));

    ASSERT_TRUE(QZKeychainStore::writePassword("svc", "user", "one"));
    EXPECT_EQ(fileMode(), mode_t(0600));

    // A file that someone widened is narrowed again by the next write.
    ASSERT_TRUE(QFile::setPermissions(QZKeychainStore::fallbackFilePath(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(QZKeychainStore::writePassword("svc", "user", "two"));
    EXPECT_EQ(fileMode(), mode_t(0600));
}

TEST_F(QZKeychainStoreFileTest, ItemsAreKeptPerServiceAndAccount)
{
    EXPECT_TRUE(QZKeychainStore::readPassword("svc", "user").isNull());

    ASSERT_TRUE(QZKeychainStore::writePassword("svc", "user", "设备-1"));
    ASSERT_TRUE(QZKeychainStore::writePassword("svc", "other", "b"));
    ASSERT_TRUE(QZKeychainStore::writePassword("svc2", "user", "c"));
    EXPECT_EQ(QZKeychainStore::readPassword("svc", "user"), QStringLiteral("设备-1"));
    EXPECT_EQ(QZKeychainStore::readPassword("svc", "other"), QStringLiteral("b"));
    EXPECT_EQ(QZKeychainStore::readPassword("svc2", "user"), QStringLiteral("c"));

    // Writing an existing pair again replaces its password and must leave the other account of the
    // same service untouched.
    ASSERT_TRUE(QZKeychainStore::writePassword("svc", "user", "replaced"));
    EXPECT_EQ(QZKeychainStore::readPassword("svc", "user"), QStringLiteral("replaced"));
    EXPECT_EQ(QZKeychainStore::readPassword("svc", "other"), QStringLiteral("b"));
}

TEST_F(QZKeychainStoreFileTest, DamagedFileReadsAsEmptyAndIsRewritten)
{
    QFile file(QZKeychainStore::fallbackFilePath());
    // This test writes the file itself, before the store has written anything, so the folder may
    // not exist yet.
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    EXPECT_TRUE(QZKeychainStore::readPassword("svc", "user").isNull());
    ASSERT_TRUE(QZKeychainStore::writePassword("svc", "user", "fresh"));
    EXPECT_EQ(QZKeychainStore::readPassword("svc", "user"), QStringLiteral("fresh"));
}

} // namespace
