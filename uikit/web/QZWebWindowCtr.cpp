#include "uikit/web/QZWebWindowCtr.h"

#include "common/CommonTools.h"
#include "uikit/web/QZWebEngineStart.h"
#include "uikit/web/QZWebPage.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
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
    if (const QString problem = qz::QZWebEngineStart::prepare(); !problem.isEmpty()) {
        layout->addWidget(qz::QZWebEngineStart::makeProblemView(problem, m_window));
        return;
    }
    m_webView = new QWebEngineView(m_window);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setPage(new qz::QZWebPage(m_webView));
    layout->addWidget(m_webView);
}

QZWebWindowCtr::~QZWebWindowCtr()
{
    delete m_window.data();
}

bool QZWebWindowCtr::setConnectUrl(const QString &address)
{
    const QUrl url = CommonTools::webAddress(address);
    if (url.isEmpty()) {
        qCWarning(lcWebWindow) << "not a web address, not loaded";
        return false;
    }
    if (!m_webView)
        return false;
    m_webView->load(url);
    return true;
}
