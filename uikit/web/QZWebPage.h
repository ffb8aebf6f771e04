#pragma once

#include <QString>
#include <QWebEnginePage>

#include <functional>

namespace qz {

// The page of every web window, on the shared profile. Only web pages load:
// another scheme (a local file, script text, a program's handler) is refused,
// and a link that asks for a new window loads in the same view.
//
// A page may name a browser host: a navigation of the page itself (or of a
// window it opens) to an https address on exactly that host goes to the
// default browser instead, and the page stays where it is.
class QZWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit QZWebPage(QObject *parent = nullptr);

    static bool isAllowedAddress(const QUrl &url);

    enum class Navigation { Load, OpenInBrowser, Refuse };
    static Navigation navigationFor(const QUrl &url, bool isMainFrame, const QString &browserHost);

    // Empty: none.
    QString browserHost() const { return m_browserHost; }
    void setBrowserHost(const QString &host) { m_browserHost = host; }
    // Opens an address in the browser; QDesktopServices by default.
    using BrowserOpener = std::function<bool(const QUrl &url)>;
    void setBrowserOpener(BrowserOpener opener) { m_browserOpener = std::move(opener); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QString m_browserHost;
    BrowserOpener m_browserOpener;
};

} // namespace qz
