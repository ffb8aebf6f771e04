// The application object of a target that makes widgets (offscreen unless a
// platform is named). Compiled into each such target, as QZFuzzInit.cpp.

#include "tests/fuzz/QZFuzzSupport.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qz::fuzz::makeApplication<QApplication>();
    return 0;
}
