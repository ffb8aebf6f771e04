// Every test of the shell runs with the providers and hooks start-up installs.

#include "shell/QZCompositionRoot.h"
#include "tests/support/QZTestEnvironment.h"

namespace {

const auto *const kShellEnvironment =
    qz::test::StartUpEnvironment::add([] { qz::CompositionRoot::installProviders(); });

} // namespace
