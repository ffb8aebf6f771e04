#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>

namespace qz::test {

// The sandbox broker's own program, on ephemeral 127.0.0.1 ports, for the
// tests of what the program itself prints and serves. Stopped (terminated,
// then killed) when the fixture goes, whatever the test did.
class SandboxProgramFixture
{
public:
    SandboxProgramFixture() = default;
    ~SandboxProgramFixture() { stop(); }
    SandboxProgramFixture(const SandboxProgramFixture &) = delete;
    SandboxProgramFixture &operator=(const SandboxProgramFixture &) = delete;

    bool start();
    // Reads the program's output until a line matches (or it ends, or 10 s
    // pass); the match, empty when none.
    QRegularExpressionMatch waitForOutput(const QRegularExpression &pattern);
    void stop();

    // Everything it printed so far, both channels once stopped.
    const QString &output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace qz::test
