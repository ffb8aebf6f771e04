// Every test of the trade screens runs with the providers start-up installs.

#include "shell/QZCompositionRoot.h"
#include "tests/support/QZTestEnvironment.h"

namespace {

const auto *const kTradeEnvironment =
    qz::test::StartUpEnvironment::add([] { qz::CompositionRoot::installProviders(); });

} // namespace
