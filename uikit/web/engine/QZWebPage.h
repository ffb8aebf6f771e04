#pragma once

#include "uikit/web/QZWebEngineViews.h"

#include <QWebEnginePage>

namespace qz {

// The page of every web view, on the shared profile. The kit's policy decides
// each navigation; a link that asks for a new window loads in the same view.
class QZWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit QZWebPage(QZWebEngineViews::Policy policy, QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QZWebEngineViews::Policy m_policy;
};

} // namespace qz
