/*
 * Derives every diagnostics path from one root, so moving the root moves them all. Nothing is
 * cached: each call works out the root again and makes the folders it needs, which brings back
 * folders deleted in between.
 */
#include "session/diagnostics/QZAnalysisPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {

// A function-local static is built on first use, so paths can be asked for even while other static
// objects are being set up.
QMutex &analysisPathMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &analysisPathRootOverride()
{
    static QString path;
    return path;
}

QString analysisPathChild(const QString &folder, const char *name)
{
    return QDir(folder).filePath(QLatin1String(name));
}

// A folder below the root, made when missing.
QString analysisPathFolder(const char *name)
{
    const QString path = analysisPathChild(QZAnalysisPath::rootPath(), name);
    QZAnalysisPath::createDirectory(path);
    return path;
}

} // namespace

QString QZAnalysisPath::rootPath()
{
    QString root;
    {
        // The lock covers just the copy of the override; the folder work below runs without it.
        QMutexLocker locker(&analysisPathMutex());
        root = analysisPathRootOverride();
    }
    if (root.isEmpty()) {
        root = analysisPathChild(QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                                 "QZAnalysis");
    }
    createDirectory(root);
    return root;
}

QString QZAnalysisPath::bakPath()
{
    return analysisPathFolder("bak");
}

QString QZAnalysisPath::tmpPath()
{
    return analysisPathFolder("tmp");
}

QString QZAnalysisPath::crashStorePath()
{
    return analysisPathFolder("pending");
}

QString QZAnalysisPath::logPath()
{
    return analysisPathChild(rootPath(), "analysis.log");
}

// Passing through tmpPath makes the folder, so the list can be written even after cleanUploadData
// removed it.
QString QZAnalysisPath::jsonPath()
{
    return analysisPathChild(tmpPath(), "analysis.json");
}

QString QZAnalysisPath::zipPath()
{
    return analysisPathChild(rootPath(), "qz-analysis.zip");
}

bool QZAnalysisPath::createDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path);
}

bool QZAnalysisPath::existLogFile()
{
    return QFileInfo::exists(logPath());
}

void QZAnalysisPath::deleteAllFile()
{
    // Taken first because zipPath calls rootPath, which would create the root again after its
    // removal.
    const QString zip = zipPath();
    QDir(rootPath()).removeRecursively();
    QFile::remove(zip);
}

void QZAnalysisPath::setRootPathForTesting(const QString &path)
{
    QMutexLocker locker(&analysisPathMutex());
    analysisPathRootOverride() = path;
}
