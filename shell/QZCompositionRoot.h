#pragma once

#include <QObject>
#include <QPointer>

class QZDiagnosticsStarter;
class QZSocketInitHandler;
class QZSocketManager;

namespace qz {

// The one place that starts the program. It installs the providers and hooks
// through which the lower floors reach the upper ones, then builds the shared
// services bottom up. app/main.cpp makes the application object and calls it;
// the end-to-end test starts it against the sandbox broker.
class CompositionRoot : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // The connection manager; the program's shared one when null.
        QZSocketManager *sockets = nullptr;
        // Switches diagnostics on and schedules the report upload.
        bool diagnostics = true;
    };

    explicit CompositionRoot(QObject *parent = nullptr);
    explicit CompositionRoot(Options options, QObject *parent = nullptr);
    ~CompositionRoot() override;

    // The providers and hooks alone (member session, indicator codec, alert
    // presenter, server-list source, main-window alert).
    // Safe to call again.
    static void installProviders();

    // installProviders(), then the services in order: preference defaults,
    // remote configuration with its server clock, reference data and the
    // member, all on the one connection manager, the connections'
    // initialisation handler and diagnostics.
    void start();
    // Fetches the server lists, then connects the three connections.
    void connectServers();

    QZSocketManager *sockets() const;
    QZSocketInitHandler *socketInitHandler() const;

private:
    Options m_options;
    bool m_started = false;
    QPointer<QZSocketInitHandler> m_initHandler;
    QPointer<QZDiagnosticsStarter> m_diagnostics;
};

} // namespace qz
