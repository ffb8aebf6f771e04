#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

// The one cookie store every HTTP client of the program shares, with the
// whole store open to the session-cookie operations.
class QZHTTPCookieStorage : public QNetworkCookieJar
{
    Q_OBJECT

public:
    explicit QZHTTPCookieStorage(QObject *parent = nullptr);

    QList<QNetworkCookie> cookies() const { return allCookies(); }
    void setCookies(const QList<QNetworkCookie> &cookies) { setAllCookies(cookies); }
    void deleteAllCookies() { setAllCookies({}); }
};
