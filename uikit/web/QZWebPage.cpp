#include "uikit/web/QZWebPage.h"

#include "common/CommonTools.h"
#include "uikit/web/QZWebProfile.h"

#include <QDesktopServices>

namespace qz {

QZWebPage::QZWebPage(QObject *parent) : QWebEnginePage(QZWebProfile::shared(), parent) {}

bool QZWebPage::isAllowedAddress(const QUrl &url)
{
    return CommonTools::isWebUrl(url);
}

QZWebPage::Navigation QZWebPage::navigationFor(const QUrl &url, bool isMainFrame, const QString &browserHost)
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

bool QZWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    switch (navigationFor(url, isMainFrame, m_browserHost)) {
    case Navigation::Refuse:
        return false;
    case Navigation::OpenInBrowser:
        if (m_browserOpener)
            m_browserOpener(url);
        else
            QDesktopServices::openUrl(url);
        return false;
    case Navigation::Load:
        break;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *QZWebPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type)
    return this;
}

} // namespace qz
