/*
 * Puts a page on the shared profile and asks the policy before each navigation, in subframes as
 * well as the main frame.
 */
#include "uikit/web/engine/QZWebPage.h"

#include "uikit/web/engine/QZWebProfile.h"

namespace qz {

QZWebPage::QZWebPage(QZWebEngineViews::Policy policy, QObject *parent)
    : QWebEnginePage(QZWebProfile::shared(), parent), m_policy(std::move(policy))
{
}

bool QZWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // No policy refuses everything rather than loading anything.
    if (!m_policy || !m_policy(url, isMainFrame))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *QZWebPage::createWindow(WebWindowType type)
{
    // Returning this page sends the new window's address here, through the same policy.
    Q_UNUSED(type)
    return this;
}

} // namespace qz
