#include "tests/support/QZTestEnvironment.h"

#include <QtGlobal>

#include <unistd.h>

namespace {
// Chromium will not start as root with its sandbox on; the program itself is
// never run as root, so only the tests switch it off, and only then.
const auto *const webEnvironment = qz::test::StartUpEnvironment::add([] {
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
});
} // namespace
