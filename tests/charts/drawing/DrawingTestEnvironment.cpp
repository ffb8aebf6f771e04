// The drawing tools' tests run with the member session installed into the
// floors below, as start-up does.

#include "session/member/QZMemberProviders.h"
#include "tests/support/QZTestEnvironment.h"

namespace {

const auto *const kDrawingEnvironment = qz::test::StartUpEnvironment::add([] { qz::MemberProviders::install(); });

} // namespace
