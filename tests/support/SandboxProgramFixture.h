#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace qz::test {

// The sandbox broker's own program, on ephemeral 127.0.0.1 ports, for the
// tests of what the program itself prints and serves. It keeps its members'
// state in a temporary folder of the fixture's own (or the one given), never
// in the user's. Stopped (terminated, then killed) when the fixture goes,
// whatever the test did.
class SandboxProgramFixture
{
public:
    SandboxProgramFixture() = default;
    ~SandboxProgramFixture() { stop(); }
    SandboxProgramFixture(const SandboxProgramFixture &) = delete;
    SandboxProgramFixture &operator=(const SandboxProgramFixture &) = delete;

    // Before start: the data folder to use instead of a temporary one.
    void setDataDir(const QString &dir) { m_dataDir = dir; }
    QString dataDir() const { return m_dataDir; }
    // Starts the program with the arguments added to the ports and folder.
    bool start(const QStringList &arguments = {});
    // SIGKILL, as a crash: nothing of the program's own shutdown runs.
    void kill();
    qint64 processId() const { return m_process.processId(); }
    // The exit code once it ended by itself; -1 while it runs.
    int waitForExit();
    // Reads the program's output until a line matches (or it ends, or 10 s
    // pass); the match, empty when none.
    QRegularExpressionMatch waitForOutput(const QRegularExpression &pattern);
    void stop();

    // Everything it printed so far, both channels once stopped.
    const QString &output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
    std::unique_ptr<QTemporaryDir> m_ownDir;
    QString m_dataDir;
};

} // namespace qz::test
