// The K-line chart's tests run with the providers and hooks start-up installs.

#include "shell/QZCompositionRoot.h"
#include "tests/support/QZTestEnvironment.h"

namespace {

const auto *const kKlineEnvironment =
    qz::test::StartUpEnvironment::add([] { qz::CompositionRoot::installProviders(); });

} // namespace
