#pragma once

#include <QWebEngineView>

namespace qz::test {

// A web window's view as the engine's own, for tests that read its page.
inline QWebEngineView *engineViewOf(QWidget *view)
{
    return qobject_cast<QWebEngineView *>(view);
}

} // namespace qz::test
