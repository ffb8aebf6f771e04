#include "session/QZRequestManager.h"

#include "common/QZAppSettings.h"
#include "session/QZHTTPCookieStorage.h"

#include <QCoreApplication>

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
