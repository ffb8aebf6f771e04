#include "session/codetable/QZCodeTableFiles.h"

#include "common/CommonTools.h"

#include <QDir>
#include <QMutex>

namespace {

struct QZCodeTableFilesOverrides
{
    QMutex mutex;
    QString folder;
    QString bundle;
};

QZCodeTableFilesOverrides &qzCodeTableFilesOverrides()
{
    static QZCodeTableFilesOverrides overrides;
    return overrides;
}

} // namespace

QString QZCodeTableFiles::folder()
{
    QZCodeTableFilesOverrides &o = qzCodeTableFilesOverrides();
    {
        QMutexLocker lock(&o.mutex);
        if (!o.folder.isEmpty()) {
            QDir().mkpath(o.folder);
            return o.folder;
        }
    }
    return CommonTools::applicationSupportPath();
}

QString QZCodeTableFiles::jsonFilePath()
{
    return QDir(folder()).filePath(QLatin1String(kFileName));
}

QString QZCodeTableFiles::tempJsonFilePath()
{
    return QDir(folder()).filePath(QLatin1String(kTempPrefix) + QLatin1String(kFileName));
}

QString QZCodeTableFiles::databasePath()
{
    return QDir(folder()).filePath(QLatin1String(kDatabaseName));
}

QString QZCodeTableFiles::bundleResourcePath()
{
    QZCodeTableFilesOverrides &o = qzCodeTableFilesOverrides();
    QMutexLocker lock(&o.mutex);
    return o.bundle.isEmpty() ? QStringLiteral(":/CDefaultNetworkingFile.json") : o.bundle;
}

void QZCodeTableFiles::setFolderForTesting(const QString &folder)
{
    QZCodeTableFilesOverrides &o = qzCodeTableFilesOverrides();
    QMutexLocker lock(&o.mutex);
    o.folder = folder;
}

void QZCodeTableFiles::setBundleResourcePathForTesting(const QString &path)
{
    QZCodeTableFilesOverrides &o = qzCodeTableFilesOverrides();
    QMutexLocker lock(&o.mutex);
    o.bundle = path;
}
