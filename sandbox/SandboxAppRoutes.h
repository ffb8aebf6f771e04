#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

class SandboxHttpServer;
struct SandboxHttpRequest;

// The sandbox's answers to the start-up calls: the remote configuration
// (pointing at the sandbox itself), the server time and the server list
// document of the three TCP servers.
class SandboxAppRoutes
{
public:
    static constexpr const char *kConfigPath = "/app/config/info/main";
    static constexpr const char *kSystemTimePath = "/app/config/systemCurrentTime";
    static constexpr const char *kServerListPath = "/pc_all_ip_list.json";
    // Where the configuration says the code table is; served elsewhere.
    static constexpr const char *kCodeTablePath = "/stock/CDefaultNetworkingFile.json";
    // Raised when the rows the sandbox publishes change, so a client that
    // kept the old table downloads the new one.
    static constexpr const char *kDefaultCodeTableVersion = "3";

    // Installs the three routes on the server, which outlives this object.
    explicit SandboxAppRoutes(SandboxHttpServer *server);

    // The server list document, asked for at each request. Without a
    // provider the document lists no servers.
    void setServerListProvider(std::function<QJsonObject()> provider);
    QJsonObject serverList() const;

    // The sandbox's clock (the platform clock until set).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // The server clock runs this far ahead of the sandbox's clock.
    void setServerTimeOffset(qint64 offsetMs) { m_timeOffsetMs = offsetMs; }
    qint64 serverTimeOffset() const { return m_timeOffsetMs; }
    qint64 serverTime() const;

    // Replaces one top-level key of the "config" object (an undefined value
    // removes it), and the "patch" object.
    void setConfigValue(const QString &key, const QJsonValue &value);
    void setPatch(const QJsonObject &patch) { m_patch = patch; }

    // The "config" object as answered for a client that reached the
    // sandbox at baseUrl ("http://host:port").
    QJsonObject configuration(const QString &baseUrl) const;
    // "ip:port|text" of each server of one section, joined by ";".
    static QString socketAddressList(const QJsonObject &section);

private:
    QString baseUrlFor(const SandboxHttpRequest &request) const;

    SandboxHttpServer *m_server;
    std::function<QJsonObject()> m_serverListProvider;
    std::function<qint64()> m_clock;
    qint64 m_timeOffsetMs = 0;
    QJsonObject m_configOverrides;
    QJsonObject m_patch;
};
