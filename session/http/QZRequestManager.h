#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QZHTTPCookieStorage;

// Settings of the HTTP client: version header, accepted answer types,
// time-out and user agent, the shared cookie store, and the service hosts.
// One instance for the whole run, made on first use on the main thread.
class QZRequestManager : public QObject
{
    Q_OBJECT

public:
    static QZRequestManager *shareManager();

    // "tkvm_" and the application's short version.
    const QString &version() const { return m_version; }
    void setVersion(const QString &version) { m_version = version; }
    const QSet<QString> &contentTypes() const { return m_contentTypes; }
    void setContentTypes(const QSet<QString> &contentTypes) { m_contentTypes = contentTypes; }
    // Seconds; 40.0 by default.
    double timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(double timeoutInterval);
    bool enableDebugSwitch() const { return m_enableDebugSwitch; }
    void setEnableDebugSwitch(bool enableDebugSwitch) { m_enableDebugSwitch = enableDebugSwitch; }
    const QString &userAgent() const { return m_userAgent; }
    void setUserAgent(const QString &userAgent) { m_userAgent = userAgent; }

    // The respCode of success, "0000".
    static QString netWorkOKKey();

    // Shared by every client; owned by the manager.
    QZHTTPCookieStorage *cookieStorage() const { return m_cookieStorage; }

    // ---- Session cookies (the member API's web pages read them) ----------------
    // The cookie domains of the settings ("http/cookieDomains", comma
    // separated), each with a leading dot.
    static QStringList cookieDomains();
    // Replaces every cookie by "QZWEB_SID" and "qz_h5_colorType" on each
    // cookie domain. An empty sid does nothing.
    static void domainHandleWithSid(const QString &sid);
    // Stores the two session cookies of one domain; only for key "QZWEB_SID"
    // and a non-empty domain and value.
    static void setHTTPCookie(const QString &domain, const QString &key, const QString &value);
    // Deletes every cookie of the shared store.
    static void clearHTTPCookie();

    // Service hosts from the settings, each with its scheme ("http://..." or
    // "https://..."). The quant host already ends in "/api".
    static QString memberAPIHost();
    static QString quoteHTTPHost();
    static QString quantAPIHost();
    static QString updateHost();

Q_SIGNALS:
    void timeoutIntervalChanged(double timeoutInterval);

private:
    QZRequestManager();

    QString m_version;
    QSet<QString> m_contentTypes;
    double m_timeoutInterval = 40.0;
    bool m_enableDebugSwitch = true;
    QString m_userAgent;
    QZHTTPCookieStorage *m_cookieStorage;
};
