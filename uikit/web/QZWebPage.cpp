#include "uikit/web/QZWebPage.h"

#include "common/CommonTools.h"
#include "uikit/web/QZWebProfile.h"

namespace qz {

QZWebPage::QZWebPage(QObject *parent) : QWebEnginePage(QZWebProfile::shared(), parent) {}

bool QZWebPage::isAllowedAddress(const QUrl &url)
{
    return CommonTools::isWebUrl(url);
}

bool QZWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames inside a page may show "about:blank" and inline data; what the
    // window itself shows is always a web address.
    if (!isMainFrame && (url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("data")))
        return true;
    if (!isAllowedAddress(url))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *QZWebPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type)
    return this;
}

} // namespace qz
