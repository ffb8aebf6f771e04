#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace qz {

// One web view of the engine module: the widget is the view itself, owned by
// the parent it was made in.
class QZWebContent
{
public:
    virtual ~QZWebContent() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
};

// What the engine module offers the kit. Only the module links Qt WebEngine,
// so the program maps the engine when the first web window opens.
class QZWebEngineViews
{
public:
    // Whether a navigation of the page (or of a frame in it) may load in the
    // view; the kit opens what goes to the browser itself.
    using Policy = std::function<bool(const QUrl &url, bool isMainFrame)>;

    virtual ~QZWebEngineViews() = default;
    // A view on the shared profile; links asking for a new window load in it.
    virtual QZWebContent *makeView(QWidget *parent, Policy policy) = 0;
    // Wipes the shared profile's cookies and cache; makes no profile.
    virtual void clearMemberData() = 0;
    virtual bool profileExists() const = 0;
};

} // namespace qz

// The module's one exported function, looked up by this name.
#define QZ_WEB_ENGINE_ENTRY "qz_web_engine_views"
extern "C" {
using QZWebEngineEntry = qz::QZWebEngineViews *(*)();
}
