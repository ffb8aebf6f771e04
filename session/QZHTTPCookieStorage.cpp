#include "session/QZHTTPCookieStorage.h"

QZHTTPCookieStorage::QZHTTPCookieStorage(QObject *parent) : QNetworkCookieJar(parent)
{}
