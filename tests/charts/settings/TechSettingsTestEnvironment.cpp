// The indicator settings' tests run with the member session and the
// indicators' codec installed, as start-up does.

#include "tests/support/QZTestEnvironment.h"

#include "charts/params/QZTechInfoPreferences.h"
#include "session/member/QZMemberProviders.h"

namespace {

const auto *const kTechSettingsEnvironment = qz::test::StartUpEnvironment::add([] {
    qz::MemberProviders::install();
    qz::TechInfoPreferences::install();
});

} // namespace
