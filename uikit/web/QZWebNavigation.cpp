#include "uikit/web/QZWebNavigation.h"

#include "common/CommonTools.h"

#include <QDesktopServices>

namespace qz {

bool QZWebNavigation::isAllowedAddress(const QUrl &url)
{
    return CommonTools::isWebUrl(url);
}

QZWebNavigation::Navigation QZWebNavigation::navigationFor(const QUrl &url, bool isMainFrame, const QString &browserHost)
{
    // Frames inside a page may show "about:blank" and inline data; what the
    // window itself shows is always a web address.
    if (!isMainFrame && (url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("data")))
        return Navigation::Load;
    if (!isAllowedAddress(url))
        return Navigation::Refuse;
    // The parsed host, never the text: an address that merely carries the
    // host in its path or query stays in the window.
    if (isMainFrame && !browserHost.isEmpty() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        url.host().compare(browserHost, Qt::CaseInsensitive) == 0)
        return Navigation::OpenInBrowser;
    return Navigation::Load;
}

bool QZWebNavigation::allow(const QUrl &url, bool isMainFrame, const QString &browserHost, const BrowserOpener &opener)
{
    switch (navigationFor(url, isMainFrame, browserHost)) {
    case Navigation::Refuse:
        return false;
    case Navigation::OpenInBrowser:
        if (opener)
            opener(url);
        else
            QDesktopServices::openUrl(url);
        return false;
    case Navigation::Load:
        break;
    }
    return true;
}

} // namespace qz
