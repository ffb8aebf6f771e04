/*
 * Exports the engine's views under a plain, unmangled C name.
 */
#include "uikit/web/engine/QZEngineWebViews.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT qz::QZWebEngineViews *qz_web_engine_views()
{
    return qz::QZEngineWebViews::instance();
}
