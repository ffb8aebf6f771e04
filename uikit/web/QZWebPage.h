#pragma once

#include <QWebEnginePage>

namespace qz {

// The page of every web window, on the shared profile. Only web pages load:
// another scheme (a local file, script text, a program's handler) is refused,
// and a link that asks for a new window loads in the same view.
class QZWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit QZWebPage(QObject *parent = nullptr);

    static bool isAllowedAddress(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
};

} // namespace qz
