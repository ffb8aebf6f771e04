// Compiled into the test executables that open web windows: they link the
// web engine in and hand its views to the kit, as the program's module does
// when it loads.
#include "uikit/web/QZWebEngineModule.h"
#include "uikit/web/engine/QZEngineWebViews.h"

namespace {
const bool kWebEngineLinked = [] {
    qz::QZWebEngineModule::install(qz::QZEngineWebViews::instance());
    return true;
}();
} // namespace
