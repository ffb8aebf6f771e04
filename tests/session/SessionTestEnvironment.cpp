// The session's tests run with the signed-in member handed to the floors
// below, as start-up does.

#include "session/member/QZMemberProviders.h"
#include "tests/support/QZTestEnvironment.h"

namespace {

const auto *const kSessionEnvironment =
    qz::test::StartUpEnvironment::add([] { qz::MemberProviders::install(); });

} // namespace
