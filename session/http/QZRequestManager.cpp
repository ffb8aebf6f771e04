#include "session/http/QZRequestManager.h"

#include "common/QZAppSettings.h"
#include "common/QZPreferenceManager.h"
#include "session/http/QZHTTPCookieStorage.h"
#include "common/QZKeyValueConversion.h"

#include <QCoreApplication>
#include <QNetworkCookie>

#include <algorithm>

namespace {

constexpr const char *kQZRequestManagerSidCookie = "QZWEB_SID";
constexpr const char *kQZRequestManagerColorCookie = "qz_h5_colorType";

QNetworkCookie qzRequestManagerCookie(const QString &domain, const char *name, const QString &value,
                                      bool httpOnly)
{
    QNetworkCookie cookie(QByteArray(name), value.toUtf8());
    cookie.setDomain(domain);
    cookie.setPath(QStringLiteral("/"));
    cookie.setHttpOnly(httpOnly);
    return cookie;
}

} // namespace

QZRequestManager *QZRequestManager::shareManager()
{
    // Never destroyed: clients may still hold the cookie store at exit.
    static QZRequestManager *const manager = new QZRequestManager;
    return manager;
}

QZRequestManager::QZRequestManager()
    : m_version(QStringLiteral("tkvm_") + QCoreApplication::applicationVersion()),
      m_contentTypes{QStringLiteral("text/plain"), QStringLiteral("text/json"),
                     QStringLiteral("application/json"), QStringLiteral("text/html"),
                     QStringLiteral("application/x-www-form-urlencoded;charset=UTF-8")},
      m_userAgent(QStringLiteral("[Mac][tkvm]")), m_cookieStorage(new QZHTTPCookieStorage(this))
{}

void QZRequestManager::setTimeoutInterval(double timeoutInterval)
{
    m_timeoutInterval = timeoutInterval;
    Q_EMIT timeoutIntervalChanged(timeoutInterval);
}

QString QZRequestManager::netWorkOKKey()
{
    return QStringLiteral("0000");
}

QString QZRequestManager::memberAPIHost()
{
    return QZAppSettings::value(QStringLiteral("http/serviceHost"));
}

QString QZRequestManager::quoteHTTPHost()
{
    return QZAppSettings::value(QStringLiteral("http/quoteHost"));
}

QString QZRequestManager::quantAPIHost()
{
    return QZAppSettings::value(QStringLiteral("http/quantHost"));
}

QString QZRequestManager::updateHost()
{
    return QZAppSettings::value(QStringLiteral("servers/serverListHost"));
}

// ---- Session cookies ------------------------------------------------------------------

QStringList QZRequestManager::cookieDomains()
{
    QStringList domains;
    const QStringList hosts = QZAppSettings::value(QStringLiteral("http/cookieDomains"))
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &host : hosts) {
        const QString trimmed = host.trimmed();
        if (trimmed.isEmpty())
            continue;
        domains.append(trimmed.startsWith(QLatin1Char('.')) ? trimmed : QLatin1Char('.') + trimmed);
    }
    return domains;
}

void QZRequestManager::domainHandleWithSid(const QString &sid)
{
    if (sid.isEmpty())
        return;
    clearHTTPCookie();
    for (const QString &domain : cookieDomains())
        setHTTPCookie(domain, QLatin1String(kQZRequestManagerSidCookie), sid);
}

void QZRequestManager::setHTTPCookie(const QString &domain, const QString &key,
                                     const QString &value)
{
    if (domain.isEmpty() || value.isEmpty() || key != QLatin1String(kQZRequestManagerSidCookie))
        return;
    const bool colorSure = QZKeyValueConversion::toBool(
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("ColorSureKey")));
    const QList<QNetworkCookie> fresh = {
        qzRequestManagerCookie(domain, kQZRequestManagerSidCookie, value, true),
        qzRequestManagerCookie(domain, kQZRequestManagerColorCookie,
                               colorSure ? QStringLiteral("1") : QStringLiteral("0"), false),
    };
    QZHTTPCookieStorage *storage = shareManager()->cookieStorage();
    QList<QNetworkCookie> cookies = storage->cookies();
    // A cookie of the same name, domain and path is replaced.
    cookies.removeIf([&fresh](const QNetworkCookie &old) {
        return std::any_of(fresh.cbegin(), fresh.cend(),
                           [&old](const QNetworkCookie &c) { return c.hasSameIdentifier(old); });
    });
    cookies.append(fresh);
    storage->setCookies(cookies);
}

void QZRequestManager::clearHTTPCookie()
{
    shareManager()->cookieStorage()->deleteAllCookies();
}
