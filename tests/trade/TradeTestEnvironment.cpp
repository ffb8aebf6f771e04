// Every test of the trade screens runs with the member providers start-up
// installs, so the preferences and the keychain know the signed-in member,
// and with the compact watchlist the composition gives the trade cards.

#include "session/member/QZMemberProviders.h"
#include "tests/support/QZTradeWatchlistSupport.h"
#include "tests/support/QZTestEnvironment.h"

namespace {

const auto *const kTradeEnvironment = qz::test::StartUpEnvironment::add([] {
    qz::MemberProviders::install();
    qz::test::installTradeWatchlistPanel();
});

} // namespace
