/*
 * Carries a signal from its handler to the event loop through a socket pair: the handler writes
 * the signal number to one end, and a notifier on the other end wakes handleSignal(), which
 * announces the number and quits.
 */
#include "platform/QZUnixSignalQuit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

extern "C" void qzWriteSignalByte(int signo)
{
    const char byte = static_cast<char>(signo);
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[0], &byte, 1);
}
} // namespace

QZUnixSignalQuit::QZUnixSignalQuit(QObject *parent) : QObject(parent)
{
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QZUnixSignalQuit::handleSignal);
}

void QZUnixSignalQuit::install()
{
    // A descriptor of 0 or more means the pair exists already, so a second call changes nothing.
    if (g_signalPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    // Created after the pair, whose read end the constructor uses, and before the handlers, so the
    // first byte has a reader.
    new QZUnixSignalQuit(QCoreApplication::instance());
    struct sigaction sa = {};
    sa.sa_handler = qzWriteSignalByte;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}

void QZUnixSignalQuit::handleSignal()
{
    char byte = 0;
    if (::read(g_signalPipe[1], &byte, 1) == 1)
        Q_EMIT aboutToQuit(byte);
    QCoreApplication::quit();
}
