// The chart panel's tests run with the member session and the indicators'
// codec installed, and the program's socket manager finds the server list of
// whichever sandbox broker a test runs (none: no servers), as start-up would
// point it at the broker's.

#include "tests/charts/panel/PanelSandboxBroker.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/QZTestEnvironment.h"

#include "charts/params/QZTechInfoPreferences.h"
#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxBroker.h"
#include "session/member/QZMemberProviders.h"

namespace panel_test {

SandboxBroker *&currentSandboxBroker()
{
    static SandboxBroker *broker = nullptr;
    return broker;
}

namespace {

const auto *const kPanelEnvironment = qz::test::StartUpEnvironment::add([] {
    qz::MemberProviders::install();
    qz::TechInfoPreferences::install();
    QZSocketManager::setDefaultServerListSource([] {
        return std::make_shared<qz::test::BrokerServerListSource>([]() -> QJsonObject {
            SandboxBroker *broker = currentSandboxBroker();
            return broker ? broker->serverList() : QJsonObject();
        });
    });
});

} // namespace

} // namespace panel_test
