/*
 * Loads the engine library on demand and keeps one views pointer for the whole process. The static
 * methods share one function-local ModuleState: load fills it, install sets its views directly,
 * and loaded and clearMemberData only read it, so neither of them starts the engine.
 */
#include "uikit/web/QZWebEngineModule.h"

#include "uikit/web/QZWebEngineViews.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

namespace qz {

namespace {
Q_LOGGING_CATEGORY(lcWebModule, "qz.web")

struct ModuleState
{
    QZWebEngineViews *views = nullptr;
    bool tried = false;
    QString problem;
    QString pathForTesting;
};

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}
} // namespace

QString QZWebEngineModule::filePath()
{
    if (!moduleState().pathForTesting.isEmpty())
        return moduleState().pathForTesting;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libqzwebengine.so"));
}

QZWebEngineViews *QZWebEngineModule::load(QString *problem)
{
    ModuleState &state = moduleState();
    if (!state.views && !state.tried) {
        // Set before the attempt, so a failure sticks: later calls return nullptr with the stored
        // problem and do not try the file again.
        state.tried = true;
        // Never unloaded: pages and the profile live until the program ends.
        QLibrary library(filePath());
        library.setLoadHints(QLibrary::PreventUnloadHint);
        auto entry = library.load() ? reinterpret_cast<QZWebEngineEntry>(library.resolve(QZ_WEB_ENGINE_ENTRY)) : nullptr;
        if (entry)
            state.views = entry();
        if (!state.views) {
            qCWarning(lcWebModule).noquote() << "web engine module not loaded:" << library.errorString();
            state.problem = QStringLiteral("网页无法打开：找不到网页引擎模块 %1。").arg(filePath());
        }
    }
    if (problem)
        *problem = state.views ? QString() : state.problem;
    return state.views;
}

QZWebEngineViews *QZWebEngineModule::loaded()
{
    return moduleState().views;
}

void QZWebEngineModule::install(QZWebEngineViews *views)
{
    moduleState().views = views;
}

void QZWebEngineModule::setFilePathForTesting(const QString &path)
{
    // A whole new state also drops installed views and the tried mark, so the next load starts
    // over; a library already loaded stays mapped.
    moduleState() = ModuleState{.pathForTesting = path};
}

void QZWebEngineModule::clearMemberData()
{
    if (QZWebEngineViews *views = loaded())
        views->clearMemberData();
}

} // namespace qz
