#include "session/http/QZHTTPCookieStorage.h"

QZHTTPCookieStorage::QZHTTPCookieStorage(QObject *parent) : QNetworkCookieJar(parent)
{}
