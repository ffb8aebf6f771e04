// Whole-or-nothing writes: the file is the old one or the new one, a secret
// is the owner's alone, and what a killed write left is swept at the start.

#include "platform/QZAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray atomicFileRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList atomicFileEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Owner, group and others: Qt's "user" bits repeat the owner's for the
// process's own user.
QFileDevice::Permissions atomicFileModes(const QString &path)
{
    return QFile::permissions(path) & QFileDevice::Permissions(0x7077);
}

constexpr QFileDevice::Permissions kAtomicReadWriteAll =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
    QFileDevice::ReadOther;

TEST(QZAtomicFile, WritesReplaceWholeFilesWithTheirPermissionsAndLeaveNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/defaults.dat"));

    ASSERT_TRUE(qz::writeFileAtomically(path, "first"));
    EXPECT_EQ(atomicFileRead(path), "first");
    EXPECT_EQ(atomicFileModes(path), kAtomicReadWriteAll);

    // A replaced file keeps the permissions it had.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(qz::writeFileAtomically(path, "second, longer"));
    EXPECT_EQ(atomicFileRead(path), "second, longer");
    EXPECT_EQ(atomicFileModes(path), qz::kOwnerOnly);

    // A secret is the owner's even over a file everyone could read.
    const QString secret = dir.filePath(QStringLiteral("keychain.json"));
    ASSERT_TRUE(qz::writeFileAtomically(secret, "open"));
    ASSERT_TRUE(qz::writeFileAtomically(secret, "{\"k\":\"v\"}", qz::kOwnerOnly));
    EXPECT_EQ(atomicFileModes(secret), qz::kOwnerOnly);
    ASSERT_TRUE(qz::writeFileAtomically(secret, QByteArray()));
    EXPECT_EQ(atomicFileRead(secret), QByteArray());

    EXPECT_EQ(atomicFileEntries(dir.filePath(QStringLiteral("sub"))),
              QStringList{QStringLiteral("defaults.dat")});
    EXPECT_EQ(atomicFileEntries(dir.path()), QStringList{QStringLiteral("keychain.json")});
}

TEST(QZAtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    QTemporaryDir dir;
    // A folder where the file should be: the rename cannot replace it.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    QString error;
    EXPECT_FALSE(qz::writeFileAtomically(blocked, "bytes", std::nullopt, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(atomicFileEntries(dir.path()), QStringList());
}

TEST(QZAtomicFile, TheStartSweepsOnlyWhatAKilledWriteLeft)
{
    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("accounts/13800000001"));
    ASSERT_TRUE(QDir().mkpath(deep));
    const auto touch = [](const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    };
    const QStringList left = {dir.filePath(QStringLiteral("keychain.json.qzwrite-Ab3dE9")),
                              deep + QStringLiteral("/drawings.dat.qzwrite-zzzzzz")};
    const QStringList kept = {dir.filePath(QStringLiteral("keychain.json")),
                              dir.filePath(QStringLiteral("notes.qzwrite-abc")),
                              dir.filePath(QStringLiteral("a.qzwrite-abcdefg")),
                              deep + QStringLiteral("/drawings.dat")};
    for (const QString &path : left + kept)
        touch(path);

    EXPECT_EQ(qz::removeUnfinishedWrites(dir.path()), 2);
    for (const QString &path : left)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(qz::removeUnfinishedWrites(dir.filePath(QStringLiteral("none"))), 0);
}

} // namespace
