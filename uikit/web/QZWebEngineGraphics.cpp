#include "uikit/web/QZWebEngineGraphics.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own setter of the context Qt WebEngine shares (exported by Qt GUI).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace qz {

namespace {

QOpenGLContext *&standIn()
{
    static QOpenGLContext *context = nullptr;
    return context;
}

QOpenGLContext *&madeContext()
{
    static QOpenGLContext *context = nullptr;
    return context;
}

void deleteMadeContext()
{
    delete madeContext();
    madeContext() = nullptr;
}

} // namespace

void QZWebEngineGraphics::deferSharedContext()
{
    if (QCoreApplication::instance() || QOpenGLContext::globalShareContext())
        return;
    // Qt WebEngine leaves a shared context that is already set alone.
    standIn() = new QOpenGLContext;
    qt_gl_set_global_share_context(standIn());
}

void QZWebEngineGraphics::makeSharedContext()
{
    if (!isDeferred())
        return;
    // What Qt WebEngine does at start-up: a context on the default format,
    // set even when the platform cannot create it.
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    madeContext() = context;
    qAddPostRoutine(deleteMadeContext);
    delete standIn();
    standIn() = nullptr;
}

bool QZWebEngineGraphics::isDeferred()
{
    return standIn() != nullptr;
}

} // namespace qz
