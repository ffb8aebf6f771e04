#include "uikit/web/engine/QZWebProfile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace qz {

namespace {
QPointer<QWebEngineProfile> &webProfileSlot()
{
    static QPointer<QWebEngineProfile> profile;
    return profile;
}
} // namespace

QWebEngineProfile *QZWebProfile::shared()
{
    QPointer<QWebEngineProfile> &profile = webProfileSlot();
    if (!profile) {
        // Named, so cookies live in one known store; owned by the application
        // so it outlives every page made on it.
        profile = new QWebEngineProfile(QStringLiteral("qzweb"), QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        // A page may not put files on the member's disk.
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
    }
    return profile;
}

void QZWebProfile::clearMemberData()
{
    QWebEngineProfile *profile = webProfileSlot();
    if (!profile)
        return;
    profile->cookieStore()->deleteAllCookies();
    profile->clearHttpCache();
}

bool QZWebProfile::exists()
{
    return !webProfileSlot().isNull();
}

} // namespace qz
