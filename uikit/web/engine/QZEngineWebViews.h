#pragma once

#include "uikit/web/QZWebEngineViews.h"

namespace qz {

// The engine module's views: QWebEngineView on the shared profile.
class QZEngineWebViews final : public QZWebEngineViews
{
public:
    static QZEngineWebViews *instance();

    QZWebContent *makeView(QWidget *parent, Policy policy) override;
    void clearMemberData() override;
    bool profileExists() const override;
};

} // namespace qz
