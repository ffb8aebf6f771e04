#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a clean QCoreApplication::quit(): the handler
// only writes a byte to a socket pair, the event loop does the rest.
class QZUnixSignalQuit : public QObject
{
    Q_OBJECT
public:
    static void install();

Q_SIGNALS:
    void aboutToQuit(int signalNumber);

private:
    explicit QZUnixSignalQuit(QObject *parent);
    void handleSignal();
    QSocketNotifier *m_notifier = nullptr;
};
