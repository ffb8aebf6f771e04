#pragma once

#include "sandbox/SandboxHttpAnswer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class SandboxHttpServer;
class SandboxMembers;
struct SandboxHttpRequest;

// The member web pages of the sandbox:
// - "/passport/pc/exlogin" (signed POST, buzz "target" and "agentId"): for an
//   open session {"url": the "/h5/..." page of the target with a one-time
//   "ticket"}; a closed session gets respCode "10007", an unknown target
//   "10400";
// - "/h5/<key>" for every page the configuration's "urls" name: a small HTML
//   page, showing the member when it carries a ticket not used before;
// - the broker web site's own pages that the client opens when it has no
//   configured address (deposit, withdrawal, login password, feedback, help,
//   about): a small HTML page each.
class SandboxWebRoutes : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kExLoginPath = "/passport/pc/exlogin";
    static constexpr const char *kPagePrefix = "/h5/";
    static constexpr const char *kUnknownTargetCode = "10400";
    // HTTP status of the hand-off while its fault switch is on: the page
    // service cannot be reached.
    static constexpr int kFaultStatus = 503;

    // Installs the routes on the server (again after each start); the
    // routes' state lives as long as the server.
    static SandboxWebRoutes *attach(SandboxHttpServer *server, SandboxMembers *members);
    static SandboxWebRoutes *of(const SandboxHttpServer *server);

    // The "urls" key of the page a hand-off target opens; null for an
    // unknown target.
    static QString pageKeyForTarget(const QString &target);
    // The hand-off fails at the HTTP level while switched on.
    static void setHandOffFault(SandboxHttpServer *server, bool on);

    SandboxHttpAnswer handOff(const SandboxHttpRequest &request);
    SandboxHttpAnswer page(const SandboxHttpRequest &request);
    // The web site's page at the path, by its title.
    static SandboxHttpAnswer sitePage(const QString &title);
    // Path -> title of the web site's pages.
    static const QHash<QString, QString> &sitePages();
    int ticketsIssued() const { return m_issued; }

private:
    explicit SandboxWebRoutes(SandboxHttpServer *server);

    QPointer<SandboxMembers> m_members;
    SandboxHttpServer *m_server;
    // Ticket -> member name, until the page is opened once.
    QHash<QString, QString> m_tickets;
    int m_issued = 0;
};
