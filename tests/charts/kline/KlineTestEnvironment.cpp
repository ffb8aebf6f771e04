// The K-line chart's tests run with the member session and the indicators'
// codec installed into the floors below, as start-up does.

#include "charts/params/QZTechInfoPreferences.h"
#include "session/member/QZMemberProviders.h"
#include "tests/support/QZTestEnvironment.h"

namespace {

const auto *const kKlineEnvironment = qz::test::StartUpEnvironment::add([] {
    qz::MemberProviders::install();
    qz::TechInfoPreferences::install();
});

} // namespace
