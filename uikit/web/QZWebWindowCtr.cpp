/*
 * Builds a window that holds either one web view or, when the engine cannot start, a label with
 * the reason. That choice is made once, in the constructor; setConnectUrl then loads checked
 * addresses into the view.
 */
#include "uikit/web/QZWebWindowCtr.h"

#include "common/CommonTools.h"
#include "uikit/web/QZWebEngineModule.h"
#include "uikit/web/QZWebEngineStart.h"
#include "uikit/web/QZWebEngineViews.h"
#include "uikit/web/QZWebNavigation.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {
Q_LOGGING_CATEGORY(lcWebWindow, "qz.web")
constexpr int kWebWindowWidth = 960;
constexpr int kWebWindowHeight = 640;
} // namespace

QZWebWindowCtr::QZWebWindowCtr(bool wkWebView, QObject *parent)
    : QObject(parent), m_window(new QWidget), m_isWK(wkWebView)
{
    m_window->setObjectName(QStringLiteral("QZWebWindowCtr"));
    m_window->resize(kWebWindowWidth, kWebWindowHeight);
    // Pinned to the four edges of the window, so it follows every resize.
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // prepare has to come first: loaded never loads by itself, and an empty problem means it has
    // views to give.
    if (const QString problem = qz::QZWebEngineStart::prepare(); !problem.isEmpty()) {
        layout->addWidget(qz::QZWebEngineStart::makeProblemView(problem, m_window));
        return;
    }
    m_content = qz::QZWebEngineModule::loaded()->makeView(m_window, [](const QUrl &url, bool isMainFrame) {
        // With no browser host named, a navigation loads here or is refused; none goes to the
        // browser.
        return qz::QZWebNavigation::allow(url, isMainFrame, QString(), {});
    });
    m_webView = m_content->widget();
    m_webView->setObjectName(QStringLiteral("webView"));
    layout->addWidget(m_webView);
}

QZWebWindowCtr::~QZWebWindowCtr()
{
    // Made without a parent widget, so it is deleted here, along with the view or label inside it.
    delete m_window.data();
}

bool QZWebWindowCtr::setConnectUrl(const QString &address)
{
    const QUrl url = CommonTools::webAddress(address);
    if (url.isEmpty()) {
        qCWarning(lcWebWindow) << "not a web address, not loaded";
        return false;
    }
    if (!m_content)
        return false;
    m_content->load(url);
    return true;
}
