#pragma once

#include "sandbox/SandboxBroker.h"

#include <QString>

namespace qz::test {

// The sandbox broker of a test: its TCP servers (and the HTTP API) on
// ephemeral 127.0.0.1 ports, stopped when the fixture goes, whatever the
// test did.
class SandboxBrokerFixture
{
public:
    SandboxBrokerFixture() = default;
    ~SandboxBrokerFixture() { broker.stop(); }
    SandboxBrokerFixture(const SandboxBrokerFixture &) = delete;
    SandboxBrokerFixture &operator=(const SandboxBrokerFixture &) = delete;

    // False, with the reason, when a port could not be taken.
    bool start(QString *error = nullptr, bool withHttp = true);
    void stop() { broker.stop(); }

    // The HTTP API's base address (serving the server list), empty without
    // it.
    QString baseUrl() const;

    SandboxBroker broker;
};

} // namespace qz::test
