/*
 * Answers a client's start-up calls from three routes that are registered in the constructor and
 * read this object's state at each request. The configuration, the server list route and the two
 * socket address strings all draw on serverList(), so a client is told the same servers whichever
 * way it asks. Links are built on the address the request came in on, and overrides set later are
 * laid over the built-in configuration last.
 */
#include "sandbox/SandboxAppRoutes.h"

#include "platform/QZClock.h"
#include "sandbox/SandboxHttpServer.h"

#include <QJsonArray>
#include <QStringList>

namespace {

const char *const kSandboxAppRoutesUrlKeys[] = {
    "about",          "balanceSheet",       "cashFlow",
    "chargeNotify",   "companyProfile",     "comprehensiveIncome",
    "disclaimer",     "feedback",           "getMoney",
    "help",           "webCmsDetail",       "findLoginPwd",
    "modifyLoginPwd", "modifyTradePwd",     "registerAccount",
    "restoreCharge",  "accountTerminology",
};

} // namespace

SandboxAppRoutes::SandboxAppRoutes(SandboxHttpServer *server) : m_server(server)
{
    // The default patch announces no update. setPatch replaces this object whole, so a key it
    // leaves out is absent from the answer, except downloadUrl, which the route fills in.
    m_patch = QJsonObject{{QStringLiteral("update"), false},
                          {QStringLiteral("enforce"), false},
                          {QStringLiteral("title"), QString()},
                          {QStringLiteral("content"), QString()},
                          {QStringLiteral("version"), QString()}};

    using Method = SandboxHttpRequest::Method;
    using Signing = SandboxHttpServer::Signing;
    server->addRoute(QLatin1String(kConfigPath), Method::Post, Signing::Required,
                     [this](const SandboxHttpRequest &request) {
                         const QString base = baseUrlFor(request);
                         QJsonObject patch = m_patch;
                         // Works on a copy, because the link depends on the address this one
                         // client used; a downloadUrl set through setPatch is kept.
                         if (!patch.contains(QStringLiteral("downloadUrl")))
                             patch.insert(QStringLiteral("downloadUrl"),
                                          QString(base + QStringLiteral("/download/lanzhou")));
                         return SandboxHttpAnswer::ok(
                             QJsonObject{{QStringLiteral("config"), configuration(base)},
                                         {QStringLiteral("patch"), patch}});
                     });
    server->addRoute(QLatin1String(kSystemTimePath), Method::Get, Signing::Required,
                     [this](const SandboxHttpRequest &) {
                         // JSON numbers are doubles here, which hold milliseconds since the epoch
                         // exactly, as these stay far below 2^53.
                         return SandboxHttpAnswer::ok(QJsonObject{
                             {QStringLiteral("systemCurrentTime"), double(serverTime())}});
                     });
    server->addRoute(
        QLatin1String(kServerListPath), Method::Get, Signing::None,
        [this](const SandboxHttpRequest &) { return SandboxHttpAnswer::json(serverList()); });
}

void SandboxAppRoutes::setServerListProvider(std::function<QJsonObject()> provider)
{
    m_serverListProvider = std::move(provider);
}

QJsonObject SandboxAppRoutes::serverList() const
{
    if (m_serverListProvider)
        return m_serverListProvider();
    // The sections are present even when empty, so a reader finds the same shape with or without a
    // provider.
    const QJsonObject none{{QStringLiteral("bgp"), QJsonArray()}};
    return QJsonObject{{QStringLiteral("platform"), none},
                       {QStringLiteral("hq"), none},
                       {QStringLiteral("pcHqPush"), none}};
}

qint64 SandboxAppRoutes::serverTime() const
{
    // The offset is added to whichever clock is in use: with the clock at 1000 and an offset of
    // 250 the answer is 1250, and a negative offset makes the server run behind.
    return (m_clock ? m_clock() : QZClock::shared()->currentMSecsSinceEpoch()) + m_timeOffsetMs;
}

void SandboxAppRoutes::setConfigValue(const QString &key, const QJsonValue &value)
{
    // Removing drops the override only, so a built-in key returns to its default value instead of
    // vanishing from the configuration.
    if (value.isUndefined())
        m_configOverrides.remove(key);
    else
        m_configOverrides.insert(key, value);
}

QString SandboxAppRoutes::socketAddressList(const QJsonObject &section)
{
    // An entry with ip "h", port 9001 and text "A" becomes "h:9001|A". A section without a "bgp"
    // array gives an empty string.
    QStringList items;
    for (const QJsonValue &server : section.value(QStringLiteral("bgp")).toArray()) {
        const QJsonObject entry = server.toObject();
        const QJsonValue port = entry.value(QStringLiteral("port"));
        // The port may be a JSON string or a number, since a document from the provider can carry
        // either.
        const QString portText =
            port.isString() ? port.toString() : QString::number(port.toInteger());
        items.append(entry.value(QStringLiteral("ip")).toString() + QLatin1Char(':') + portText +
                     QLatin1Char('|') + entry.value(QStringLiteral("text")).toString());
    }
    return items.join(QLatin1Char(';'));
}

QJsonObject SandboxAppRoutes::configuration(const QString &baseUrl) const
{
    QJsonObject urls;
    for (const char *key : kSandboxAppRoutesUrlKeys)
        urls.insert(QLatin1String(key),
                    QString(baseUrl + QStringLiteral("/h5/") + QLatin1String(key)));

    const QJsonObject servers = serverList();
    QJsonObject config{
        {QStringLiteral("commons"),
         QJsonObject{{QStringLiteral("customerServicePhone"), QStringLiteral("400-000-0000")},
                     {QStringLiteral("hkCustomerServicePhone"), QStringLiteral("+852 0000 0000")}}},
        {QStringLiteral("urls"), urls},
        {QStringLiteral("orderPhone"), QStringLiteral("400-000-0001")},
        {QStringLiteral("oddLotEntrustPhone"), QStringLiteral("400-000-0002")},
        {QStringLiteral("tradePwdTip"), QStringLiteral("沙盒交易密码为六位数字")},
        {QStringLiteral("pcAshareHqSwitch"), 1},
        // 2: each member's white list says whether the stock picker shows.
        {QStringLiteral("pcStockPickerSwitch"), 2},
        {QStringLiteral("pcStockCondOrderSwitch"), 1},
        {QStringLiteral("stockDefinitionNewUrl"), QString(baseUrl + QLatin1String(kCodeTablePath))},
        {QStringLiteral("stockDefinitionVersion"), QLatin1String(kDefaultCodeTableVersion)},
        {QStringLiteral("holdingsRefreshInterval"), QStringLiteral("5")},
        {QStringLiteral("refreshRate"), 3},
        {QStringLiteral("qzSocketInterfaceAddress"),
         socketAddressList(servers.value(QStringLiteral("platform")).toObject())},
        {QStringLiteral("hqSocketInterfaceAddress"),
         socketAddressList(servers.value(QStringLiteral("hq")).toObject())},
    };
    // Overrides go in after the defaults, as insert replaces an existing key. They replace whole
    // top-level values: overriding "urls" drops each built-in link that the new object does not
    // repeat.
    for (auto it = m_configOverrides.constBegin(); it != m_configOverrides.constEnd(); ++it)
        config.insert(it.key(), it.value());
    return config;
}

QString SandboxAppRoutes::baseUrlFor(const SandboxHttpRequest &request) const
{
    // The address the client used, so the links work from where it stands.
    const QByteArray host = request.header("host");
    // A host holding a slash or an at sign could change the meaning of the links built from it, so
    // such a header, like a missing one, falls back to the server's own address.
    if (!host.isEmpty() && !host.contains('/') && !host.contains('@'))
        return QStringLiteral("http://") + QString::fromLatin1(host);
    return m_server->baseUrl();
}
