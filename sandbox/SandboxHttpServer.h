#pragma once

#include "sandbox/SandboxHttpAnswer.h"
#include "sandbox/SandboxHttpFault.h"
#include "sandbox/SandboxHttpRequest.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class SandboxAppRoutes;

// The sandbox broker's HTTP API on loopback. One catch-all rule of the Qt
// HTTP server hands every request to a route table keyed by path, so paths
// can be added at any time. Signed routes check the client's HMAC-SHA1 with
// the sandbox's own key and answer a missing or wrong signature with
// respCode "10001". The configuration, server time and server list answers
// (SandboxAppRoutes) are installed from the start.
class SandboxHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Signing { Required, None };
    using Handler = std::function<SandboxHttpAnswer(const SandboxHttpRequest &request)>;

    // How many requests requests() keeps, newest last.
    static constexpr qsizetype kKeptRequests = 500;

    explicit SandboxHttpServer(QObject *parent = nullptr);
    ~SandboxHttpServer() override;

    // Port 0 asks the system for a free port; port() tells which one.
    bool listen(const QHostAddress &host = QHostAddress(QHostAddress::LocalHost), quint16 port = 0,
                QString *error = nullptr);
    void close();
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QHostAddress host() const { return m_host; }
    // "http://<host>:<port>", what the client's host settings name.
    QString baseUrl() const;

    QString signKey() const { return m_signKey; }
    void setSignKey(const QString &key) { m_signKey = key; }

    // Method Other accepts any method. A later route for the same path
    // replaces the earlier one.
    void addRoute(const QString &path, SandboxHttpRequest::Method method, Signing signing,
                  Handler handler);
    bool hasRoute(const QString &path) const { return m_routes.contains(path); }
    // A route for every path that starts with the prefix and has no route
    // of its own, the longest prefix first: pages named by an id the handler
    // reads back from the path.
    void addPrefixRoute(const QString &prefix, SandboxHttpRequest::Method method, Signing signing,
                        Handler handler);

    // Fault switches: the path answers the fault instead (see SandboxHttpFault).
    void setFault(const QString &path, const SandboxHttpFault &fault);
    void clearFault(const QString &path);
    void clearFaults();
    // The path's answers leave this much later on the shared scheduler (0 or
    // less: at once), as a slow server's would.
    void setAnswerDelay(const QString &path, qint64 delayMs);

    // What arrived, for assertions.
    int requestCount(const QString &path) const { return m_counts.value(path); }
    QList<SandboxHttpRequest> requests() const { return m_requests; }
    SandboxHttpRequest lastRequest(const QString &path) const;
    void clearRecords();

    SandboxAppRoutes &appRoutes() { return *m_appRoutes; }

    // Answers a request as the server would; the Qt server calls this.
    SandboxHttpAnswer dispatch(SandboxHttpRequest request);

Q_SIGNALS:
    void requestReceived(const QString &path);

private:
    struct Route
    {
        SandboxHttpRequest::Method method = SandboxHttpRequest::Method::Other;
        Signing signing = Signing::None;
        Handler handler;
    };

    const Route *routeFor(const QString &path) const;
    SandboxHttpRequest readRequest(const QHttpServerRequest &request) const;
    static SandboxHttpAnswer faultAnswer(const SandboxHttpFault &fault);

    std::unique_ptr<QHttpServer> m_server;
    QHostAddress m_host;
    quint16 m_port = 0;
    QString m_signKey;
    QHash<QString, Route> m_routes;
    QHash<QString, Route> m_prefixRoutes;
    QHash<QString, SandboxHttpFault> m_faults;
    QHash<QString, qint64> m_delays;
    QHash<QString, int> m_counts;
    QList<SandboxHttpRequest> m_requests;
    std::unique_ptr<SandboxAppRoutes> m_appRoutes;
};
