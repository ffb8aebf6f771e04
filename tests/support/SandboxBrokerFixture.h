#pragma once

#include "sandbox/SandboxBroker.h"

#include <QString>
#include <QTemporaryDir>

namespace qz::test {

// The sandbox broker of a test: its TCP servers (and the HTTP API) on
// ephemeral 127.0.0.1 ports, stopped when the fixture goes, whatever the
// test did.
class SandboxBrokerFixture
{
public:
    SandboxBrokerFixture() = default;
    ~SandboxBrokerFixture() { stop(); }
    SandboxBrokerFixture(const SandboxBrokerFixture &) = delete;
    SandboxBrokerFixture &operator=(const SandboxBrokerFixture &) = delete;

    // False, with the reason, when a port could not be taken.
    bool start(QString *error = nullptr, bool withHttp = true);
    // Stops the broker and puts the client's settings back if they were
    // pointed here.
    void stop();

    // Points the client's settings (a settings file of the fixture's own) at
    // the broker's server list, so the program's own server-list source finds
    // it; with everyHost, the HTTP services and web pages too, as the whole
    // program reads them. False when the file cannot be written or the broker
    // has no HTTP API.
    bool pointClientSettingsHere(bool everyHost = false);

    // The HTTP API's base address (serving the server list), empty without
    // it.
    QString baseUrl() const;

    SandboxBroker broker;

private:
    QTemporaryDir m_settingsDir;
    bool m_settingsPointed = false;
};

} // namespace qz::test
