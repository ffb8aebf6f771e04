#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QZAppDelegate;
class QZMainWindowCtr;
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

    // installProviders(), then the services in order: user-defaults and
    // preference defaults, remote configuration with its server clock,
    // reference data and the member, all on the one connection manager, and
    // the main window's controller, which answers the connections'
    // initialisation.
    void start();
    // start(), then the application delegate, whose start-up runs at the
    // event loop's first turn and whose quit sequence runs when the
    // application is about to quit.
    void launch();
    // Fetches the server lists, then connects the three connections.
    void connectServers();

    QZSocketManager *sockets() const;
    QZAppDelegate *appDelegate() const;
    QZMainWindowCtr *mainWindowCtr() const;

private:
    Options m_options;
    bool m_started = false;
    QPointer<QZMainWindowCtr> m_mainWindowCtr;
    QPointer<QZAppDelegate> m_delegate;
};

} // namespace qz
