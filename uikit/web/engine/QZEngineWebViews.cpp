/*
 * Builds web views behind the QZWebContent interface, so callers can load an address without
 * handling Qt WebEngine types. Each view gets its own page carrying the caller's navigation
 * policy, while clearing member data and the existence check go straight to the shared profile.
 */
#include "uikit/web/engine/QZEngineWebViews.h"

#include "uikit/web/engine/QZWebPage.h"
#include "uikit/web/engine/QZWebProfile.h"

#include <QWebEngineView>

namespace qz {

namespace {
class QZEngineWebView final : public QWebEngineView, public QZWebContent
{
public:
    QZEngineWebView(QWidget *parent, QZWebEngineViews::Policy policy) : QWebEngineView(parent)
    {
        setPage(new QZWebPage(std::move(policy), this));
    }
    QWidget *widget() override { return this; }
    void load(const QUrl &url) override { QWebEngineView::load(url); }
};
} // namespace

QZEngineWebViews *QZEngineWebViews::instance()
{
    // Made on the first call and kept until the process ends, so the returned pointer must not be
    // deleted.
    static QZEngineWebViews views;
    return &views;
}

QZWebContent *QZEngineWebViews::makeView(QWidget *parent, Policy policy)
{
    return new QZEngineWebView(parent, std::move(policy));
}

void QZEngineWebViews::clearMemberData()
{
    QZWebProfile::clearMemberData();
}

bool QZEngineWebViews::profileExists() const
{
    return QZWebProfile::exists();
}

} // namespace qz
