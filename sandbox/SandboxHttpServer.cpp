#include "sandbox/SandboxHttpServer.h"

#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpSignature.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxReportRoute.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxVolumeForecastRoute.h"

#include "platform/QZScheduler.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QUrl>

SandboxHttpServer::SandboxHttpServer(QObject *parent)
    : QObject(parent), m_server(std::make_unique<QHttpServer>()),
      m_signKey(SandboxHttpSignature::configuredSignKey())
{
    // Every path reaches the route table, which can grow after listening.
    m_server->route(QStringLiteral("/<arg>"), [this](const QUrl &,
                                                     const QHttpServerRequest &request,
                                                     QHttpServerResponder &&responder) {
        const SandboxHttpRequest read = readRequest(request);
        // What a route changed is kept before the answer says so.
        SandboxStore::Batch batch(SandboxStore::of(qobject_cast<SandboxBroker *>(this->parent())));
        SandboxHttpAnswer answer = dispatch(read);
        if (!batch.finish())
            answer = SandboxHttpAnswer::error(QString::number(SandboxStore::kCodeNotKept),
                                              SandboxStore::notKeptText());
        auto pending = std::make_shared<QHttpServerResponder>(std::move(responder));
        const auto respond = [pending, answer] {
            pending->write(answer.body, answer.contentType,
                           static_cast<QHttpServerResponder::StatusCode>(answer.status));
        };
        const qint64 delay = m_delays.value(read.path);
        if (delay > 0)
            QZScheduler::shared()->after(delay, this, respond);
        else
            respond();
    });
    m_appRoutes = std::make_unique<SandboxAppRoutes>(this);
    SandboxReportRoute::install(this);
    SandboxVolumeForecastRoute::install(this);
}

SandboxHttpServer::~SandboxHttpServer() = default;

bool SandboxHttpServer::listen(const QHostAddress &host, quint16 port, QString *error)
{
    close();
    const quint16 bound = m_server->listen(host, port);
    if (bound == 0) {
        if (error) {
            *error =
                QStringLiteral("http server cannot listen on %1:%2").arg(host.toString()).arg(port);
        }
        return false;
    }
    m_host = host;
    m_port = bound;
    qCInfo(lcSandbox, "http listening on %s:%u", qPrintable(m_host.toString()), m_port);
    return true;
}

void SandboxHttpServer::close()
{
    for (QTcpServer *server : m_server->servers())
        server->close();
    m_port = 0;
}

QString SandboxHttpServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_host.toString());
    url.setPort(m_port);
    return url.toString();
}

void SandboxHttpServer::addRoute(const QString &path, SandboxHttpRequest::Method method,
                                 Signing signing, Handler handler)
{
    m_routes.insert(path, Route{method, signing, std::move(handler)});
}

void SandboxHttpServer::addPrefixRoute(const QString &prefix, SandboxHttpRequest::Method method,
                                       Signing signing, Handler handler)
{
    m_prefixRoutes.insert(prefix, Route{method, signing, std::move(handler)});
}

const SandboxHttpServer::Route *SandboxHttpServer::routeFor(const QString &path) const
{
    if (const auto exact = m_routes.constFind(path); exact != m_routes.constEnd())
        return &exact.value();
    const Route *found = nullptr;
    qsizetype longest = -1;
    for (auto it = m_prefixRoutes.cbegin(); it != m_prefixRoutes.cend(); ++it) {
        if (it.key().size() > longest && path.startsWith(it.key())) {
            found = &it.value();
            longest = it.key().size();
        }
    }
    return found;
}

void SandboxHttpServer::setFault(const QString &path, const SandboxHttpFault &fault)
{
    m_faults.insert(path, fault);
}

void SandboxHttpServer::clearFault(const QString &path)
{
    m_faults.remove(path);
}

void SandboxHttpServer::clearFaults()
{
    m_faults.clear();
}

void SandboxHttpServer::setAnswerDelay(const QString &path, qint64 delayMs)
{
    if (delayMs > 0)
        m_delays.insert(path, delayMs);
    else
        m_delays.remove(path);
}

SandboxHttpRequest SandboxHttpServer::lastRequest(const QString &path) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return SandboxHttpRequest();
}

void SandboxHttpServer::clearRecords()
{
    m_counts.clear();
    m_requests.clear();
}

SandboxHttpRequest SandboxHttpServer::readRequest(const QHttpServerRequest &request) const
{
    SandboxHttpRequest read;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        read.method = SandboxHttpRequest::Method::Get;
        break;
    case QHttpServerRequest::Method::Post:
        read.method = SandboxHttpRequest::Method::Post;
        break;
    default:
        read.method = SandboxHttpRequest::Method::Other;
        break;
    }
    read.path = request.url().path();
    for (const auto &header : request.headers())
        read.headers.insert(header.first.toLower(), header.second);
    read.body = request.body();
    read.remoteAddress = request.remoteAddress();
    // Raw text: a decoded query would have turned "+" of the signature into
    // a space already.
    read.fields =
        SandboxHttpRequest::parseForm(read.method == SandboxHttpRequest::Method::Post
                                          ? read.body
                                          : request.url().query(QUrl::FullyEncoded).toUtf8());
    return read;
}

SandboxHttpAnswer SandboxHttpServer::faultAnswer(const SandboxHttpFault &fault)
{
    switch (fault.kind) {
    case SandboxHttpFault::Kind::RespCode:
        return SandboxHttpAnswer::error(fault.respCode, fault.respMsg);
    case SandboxHttpFault::Kind::HttpError:
        return SandboxHttpAnswer::plain(fault.httpStatus, "text/plain", "sandbox fault");
    case SandboxHttpFault::Kind::NotJson:
        return SandboxHttpAnswer::plain(200, "application/json", "{\"ro\": not json");
    }
    return SandboxHttpAnswer::plain(500, "text/plain", "sandbox fault");
}

SandboxHttpAnswer SandboxHttpServer::dispatch(SandboxHttpRequest request)
{
    const Route *route = routeFor(request.path);
    if (route && route->signing == Signing::Required)
        request.signatureValid = SandboxHttpSignature::verify(request.fields, m_signKey);

    m_counts[request.path] += 1;
    m_requests.append(request);
    if (m_requests.size() > kKeptRequests)
        m_requests.removeFirst();
    Q_EMIT requestReceived(request.path);

    if (const auto fault = m_faults.constFind(request.path); fault != m_faults.constEnd())
        return faultAnswer(*fault);
    if (!route)
        return SandboxHttpAnswer::plain(404, "text/plain", "no such path");
    if (route->method != SandboxHttpRequest::Method::Other && route->method != request.method)
        return SandboxHttpAnswer::plain(405, "text/plain", "method not allowed");
    if (route->signing == Signing::Required && !request.signatureValid) {
        qCInfo(lcSandbox, "http %s: signature refused", qPrintable(request.path));
        return SandboxHttpAnswer::error(QLatin1String(SandboxHttpAnswer::kBadSignatureCode),
                                        QStringLiteral("签名校验失败"));
    }
    return route->handler(request);
}
