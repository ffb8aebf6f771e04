/*
 * Fills a temporary in the target's own folder and renames it over the target, so a reader finds
 * the old content or the new, never a mix. The steps depend on their order: permissions, bytes,
 * flush, sync, rename. A failed step returns early and leaves the temporary to its destructor,
 * which a killed process never runs; removeUnfinishedWrites() finds those leftovers by the shared
 * suffix.
 */
#include "platform/QZAtomicFile.h"

#include "platform/QZPlatformLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace qz {

bool writeFileAtomically(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        qCWarning(lcPlatform).noquote() << "cannot write" << path << ":" << why;
        return false;
    };
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot make its folder"));
    const QFileDevice::Permissions wanted =
        permissions.value_or(target.exists() ? QFile::permissions(path)
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);

    // Made 0600 by QTemporaryFile; given the final permissions before any byte.
    QTemporaryFile temp(target.absoluteFilePath() + QLatin1String(kAtomicWriteSuffix) +
                        QStringLiteral("XXXXXX"));
    if (!temp.open())
        return fail(temp.errorString());
    if (!temp.setPermissions(wanted))
        return fail(QStringLiteral("cannot set its permissions"));
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return fail(temp.errorString());
    // Works on the descriptor, so Qt's buffer must be flushed before and the file still be open.
    // Without it, a power cut after the rename could leave a partial file under the real name.
    if (::fsync(temp.handle()) != 0)
        return fail(QStringLiteral("cannot flush it to the disk"));
    const QByteArray from = QFile::encodeName(temp.fileName());
    temp.close();
    // POSIX rename replaces the file in one step; QFile::rename would refuse
    // an existing one.
    if (std::rename(from.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) !=
        0)
        return fail(QStringLiteral("cannot rename the temporary over it"));
    // Switched off only after the rename, so the failures above still get their temporary removed.
    temp.setAutoRemove(false);
    return true;
}

// Must not run while a write below folder is under way, because its temporary matches too.
int removeUnfinishedWrites(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    // \Q and \E take the suffix literally, dot included: "a.json.qzwrite-Ab12Cd" matches,
    // "a.json.qzwrite-Ab12" does not.
    static const QRegularExpression unfinished(
        QStringLiteral("\\Q%1\\E[A-Za-z0-9]{6}$").arg(QLatin1String(kAtomicWriteSuffix)));
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (unfinished.match(it.fileName()).hasMatch() && QFile::remove(file))
            ++removed;
    }
    if (removed > 0)
        qCInfo(lcPlatform) << "removed" << removed << "unfinished writes from" << folder;
    return removed;
}

} // namespace qz
