#pragma once

// A loopback sandbox broker in the benchmark's process with a quote session
// connected to it, for the benchmarks whose figures include encoding,
// deflating and framing the requests.

#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include <benchmark/benchmark.h>

// Starts the sandbox and connects the session; false, with the run marked
// skipped and why, when either fails.
inline bool startBenchSandboxQuotes(benchmark::State &state, qz::test::SandboxBrokerFixture &sandbox,
                                    qz::test::SandboxQuoteSession &session)
{
    QString error;
    if (!sandbox.start(&error, false)) {
        state.SkipWithError(qPrintable(QStringLiteral("the sandbox did not start: ") + error));
        return false;
    }
    if (!session.connect()) {
        state.SkipWithError("the quote connection to the sandbox did not come up");
        return false;
    }
    return true;
}
