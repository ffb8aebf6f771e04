/*
 * Drives the sandbox program as a child process and gathers what it prints in one text buffer.
 * Port 0 for each server lets the system choose free ports, so several tests can run at once.
 * Standard output reaches the buffer from each method that waits for the program or ends it, while
 * standard error joins it only in waitForExit and stop.
 */
#include "tests/support/SandboxProgramFixture.h"

#include <QTest>

namespace qz::test {

namespace {

constexpr int kSandboxProgramWaitMs = 10000;

} // namespace

bool SandboxProgramFixture::start(const QStringList &arguments)
{
    // A folder given beforehand is kept. Otherwise the temporary one is made once and remembered,
    // so a second start finds the same data.
    if (m_dataDir.isEmpty()) {
        m_ownDir = std::make_unique<QTemporaryDir>();
        if (!m_ownDir->isValid())
            return false;
        m_dataDir = m_ownDir->path();
    }
    m_process.setProgram(QStringLiteral(QZ_SANDBOX_BINARY));
    m_process.setArguments(QStringList{"--host", "127.0.0.1", "--http-port", "0", "--platform-port",
                                       "0", "--quote-port", "0", "--push-port", "0", "--data-dir",
                                       m_dataDir} +
                           arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    return m_process.waitForStarted(kSandboxProgramWaitMs);
}

QRegularExpressionMatch SandboxProgramFixture::waitForOutput(const QRegularExpression &pattern)
{
    QRegularExpressionMatch match;
    (void)QTest::qWaitFor(
        [&] {
            // The whole buffer is matched, not just the new piece, since a line can arrive split
            // over two reads. Text printed before the call can match too.
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
            match = pattern.match(m_output);
            return match.hasMatch() || m_process.state() == QProcess::NotRunning;
        },
        kSandboxProgramWaitMs);
    return match;
}

void SandboxProgramFixture::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // QProcess::kill sends SIGKILL to the program's own PID.
    m_process.kill();
    m_process.waitForFinished(kSandboxProgramWaitMs);
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
}

int SandboxProgramFixture::waitForExit()
{
    if (m_process.state() != QProcess::NotRunning &&
        !m_process.waitForFinished(kSandboxProgramWaitMs))
        return -1;
    m_output += QString::fromUtf8(m_process.readAllStandardOutput()) +
                QString::fromUtf8(m_process.readAllStandardError());
    // QProcess counts an end by signal as a crash, which gives -1, the same value as a program
    // still running after the wait.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void SandboxProgramFixture::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_output += QString::fromUtf8(m_process.readAllStandardOutput())
                + QString::fromUtf8(m_process.readAllStandardError());
}

} // namespace qz::test
