#pragma once

class SandboxBroker;

namespace panel_test {

// The broker whose server list the program's socket manager is given; null
// while no test runs one.
SandboxBroker *&currentSandboxBroker();

} // namespace panel_test
