#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace qz {

// Where a web page may go. Only web pages load: another scheme (a local file,
// script text, a program's handler) is refused.
//
// A window may name a browser host: a navigation of the page itself (or of a
// window it opens) to an https address on exactly that host goes to the
// default browser instead, and the page stays where it is.
class QZWebNavigation
{
public:
    QZWebNavigation() = delete;

    static bool isAllowedAddress(const QUrl &url);

    enum class Navigation { Load, OpenInBrowser, Refuse };
    static Navigation navigationFor(const QUrl &url, bool isMainFrame, const QString &browserHost);

    // Opens an address in the browser; QDesktopServices when empty.
    using BrowserOpener = std::function<bool(const QUrl &url)>;
    // The views' policy: navigationFor, with what goes to the browser opened
    // there. True: load it in the view.
    static bool allow(const QUrl &url, bool isMainFrame, const QString &browserHost, const BrowserOpener &opener);
};

} // namespace qz
