#pragma once

#include <QString>

namespace qz {

class QZWebEngineViews;

// Loads the web engine module (libqzwebengine.so, beside the executable) at
// the first web window instead of at start-up.
class QZWebEngineModule
{
public:
    QZWebEngineModule() = delete;

    // The module's views, loaded on first call; nullptr with the reason in
    // `problem` when it cannot be loaded.
    static QZWebEngineViews *load(QString *problem = nullptr);
    // The views when loaded or installed; never loads.
    static QZWebEngineViews *loaded();
    // A build that links the engine in (tests) hands its views here.
    static void install(QZWebEngineViews *views);
    // Sign-out: wipes the member's web data only when the engine runs.
    static void clearMemberData();
    // libqzwebengine.so beside the executable, or the one tests name.
    static QString filePath();
    // Tests name another file (empty: the usual one) and load afresh.
    static void setFilePathForTesting(const QString &path);
};

} // namespace qz
