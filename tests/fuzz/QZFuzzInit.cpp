// The application object of a target that needs no widgets. Compiled into
// each such target: libFuzzer only looks the entry up weakly, so from a
// library it would never be linked.

#include "tests/fuzz/QZFuzzSupport.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qz::fuzz::makeApplication<QCoreApplication>();
    return 0;
}
