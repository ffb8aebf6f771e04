#pragma once

#include "protocol/QZSocketManager.h"

#include <QObject>

#include <functional>
#include <memory>

namespace qz::test {

class SandboxBrokerFixture;

// A socket manager of the test's own, connected to the sandbox's quote
// server and initialised, as the program's is after start-up. Tests that ask
// the quote server through the typed request path pass manager() in the
// request's options.
class SandboxQuoteSession
{
public:
    explicit SandboxQuoteSession(SandboxBrokerFixture &sandbox) : m_sandbox(sandbox) {}
    ~SandboxQuoteSession() { disconnect(); }
    SandboxQuoteSession(const SandboxQuoteSession &) = delete;
    SandboxQuoteSession &operator=(const SandboxQuoteSession &) = delete;

    // False when the server list or the initialisation did not arrive in time.
    bool connect();
    // Cuts the connections and lets their last events run.
    void disconnect();

    QZSocketManager *manager() const { return m_manager.get(); }

    // Runs the event loop until pred holds, for at most twenty seconds (the
    // sanitizer build answers slowly).
    static bool waitFor(const std::function<bool()> &pred);

private:
    SandboxBrokerFixture &m_sandbox;
    QObject m_owner;
    std::unique_ptr<QZSocketManager> m_manager;
};

} // namespace qz::test
