#include "sandbox/SandboxWebRoutes.h"

#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpFault.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMemberService.h"
#include "sandbox/SandboxMembers.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString sandboxWebNewTicket()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          bytes.size() / int(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

QString sandboxWebPageTitle(const QString &key)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("about"), QStringLiteral("关于我们")},
        {QStringLiteral("companyProfile"), QStringLiteral("公司资料")},
        {QStringLiteral("disclaimer"), QStringLiteral("免责声明")},
        {QStringLiteral("feedback"), QStringLiteral("意见反馈")},
        {QStringLiteral("chargeNotify"), QStringLiteral("存入资金")},
        {QStringLiteral("getMoney"), QStringLiteral("提取资金")},
        {QStringLiteral("help"), QStringLiteral("帮助中心")},
        {QStringLiteral("modifyLoginPwd"), QStringLiteral("修改登录密码")},
        {QStringLiteral("modifyTradePwd"), QStringLiteral("重置交易密码")},
        {QStringLiteral("findLoginPwd"), QStringLiteral("找回登录密码")},
        {QStringLiteral("registerAccount"), QStringLiteral("注册账户")},
    };
    return titles.value(key, QStringLiteral("沙盒页面"));
}

QString sandboxWebHtml(const QString &title, const QString &who)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + title +
           QStringLiteral("</title><style>body{font-family:sans-serif;margin:24px;color:#333}"
                          "h1{font-size:20px;color:#116cd6}p{font-size:14px}</style></head><body><h1>") +
           title + QStringLiteral("</h1>") + who +
           QStringLiteral("<p>沙盒经纪商提供的演示页面。</p></body></html>");
}

} // namespace

SandboxWebRoutes::SandboxWebRoutes(SandboxHttpServer *server) : QObject(server), m_server(server) {}

SandboxWebRoutes *SandboxWebRoutes::of(const SandboxHttpServer *server)
{
    return server ? server->findChild<SandboxWebRoutes *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

SandboxWebRoutes *SandboxWebRoutes::attach(SandboxHttpServer *server, SandboxMembers *members)
{
    if (!server)
        return nullptr;
    SandboxWebRoutes *routes = of(server);
    if (!routes)
        routes = new SandboxWebRoutes(server);
    routes->m_members = members;

    const QPointer<SandboxWebRoutes> held(routes);
    using Method = SandboxHttpRequest::Method;
    using Signing = SandboxHttpServer::Signing;
    server->addRoute(QLatin1String(kExLoginPath), Method::Post, Signing::Required,
                     [held](const SandboxHttpRequest &request) {
                         return held ? held->handOff(request)
                                     : SandboxHttpAnswer::plain(404, "text/plain", "gone");
                     });
    // One route per page the configuration names; the base address does not
    // matter for the paths.
    const QJsonObject urls = server->appRoutes()
                                 .configuration(server->baseUrl())
                                 .value(QStringLiteral("urls"))
                                 .toObject();
    for (auto it = urls.constBegin(); it != urls.constEnd(); ++it) {
        const QString path = QUrl(it.value().toString()).path();
        if (!path.startsWith(QLatin1String(kPagePrefix)))
            continue;
        server->addRoute(path, Method::Get, Signing::None, [held](const SandboxHttpRequest &request) {
            return held ? held->page(request) : SandboxHttpAnswer::plain(404, "text/plain", "gone");
        });
    }
    const QHash<QString, QString> &site = sitePages();
    for (auto it = site.constBegin(); it != site.constEnd(); ++it) {
        server->addRoute(it.key(), Method::Get, Signing::None,
                         [title = it.value()](const SandboxHttpRequest &) { return sitePage(title); });
    }
    return routes;
}

QString SandboxWebRoutes::pageKeyForTarget(const QString &target)
{
    static const QHash<QString, QString> pages{
        {QStringLiteral("11001"), QStringLiteral("modifyLoginPwd")},
        {QStringLiteral("11003"), QStringLiteral("modifyTradePwd")},
        {QStringLiteral("12001"), QStringLiteral("chargeNotify")},
        {QStringLiteral("12002"), QStringLiteral("getMoney")},
        {QStringLiteral("21001"), QStringLiteral("feedback")},
    };
    return pages.value(target);
}

void SandboxWebRoutes::setHandOffFault(SandboxHttpServer *server, bool on)
{
    if (!server)
        return;
    if (on)
        server->setFault(QLatin1String(kExLoginPath), SandboxHttpFault::httpError(kFaultStatus));
    else
        server->clearFault(QLatin1String(kExLoginPath));
}

SandboxHttpAnswer SandboxWebRoutes::handOff(const SandboxHttpRequest &request)
{
    const QString sid = SandboxMemberService::sessionId(request, m_server->signKey());
    const std::optional<SandboxMember> member =
        m_members ? m_members->memberForSession(sid) : std::nullopt;
    if (!member)
        return SandboxHttpAnswer::error(QLatin1String(SandboxMemberService::kSessionTimeOutCode),
                                        QStringLiteral("会话超时，请重新登录"));
    const QString key = pageKeyForTarget(request.buzzObject().value(QStringLiteral("target")).toString());
    if (key.isNull())
        return SandboxHttpAnswer::error(QLatin1String(kUnknownTargetCode),
                                        QStringLiteral("参数错误"));

    const QString ticket = sandboxWebNewTicket();
    m_tickets.insert(ticket, member->name);
    ++m_issued;
    QUrl url(m_server->baseUrl() + QLatin1String(kPagePrefix) + key);
    url.setQuery(QUrlQuery{{QStringLiteral("ticket"), ticket}});
    qCInfo(lcSandbox, "web hand-off to %s", qPrintable(key));
    return SandboxHttpAnswer::ok(QJsonObject{{QStringLiteral("url"), url.toString()}});
}

SandboxHttpAnswer SandboxWebRoutes::page(const SandboxHttpRequest &request)
{
    const QString key = request.path.mid(int(qstrlen(kPagePrefix)));
    const QString title = sandboxWebPageTitle(key);
    // A ticket opens the signed-in view once.
    const QString member = m_tickets.take(request.field(QStringLiteral("ticket")));
    const QString who = member.isEmpty() ? QString()
                                         : QStringLiteral("<p id=\"member\">已登录：") +
                                               member.toHtmlEscaped() + QStringLiteral("</p>");
    return SandboxHttpAnswer::plain(200, "text/html; charset=utf-8", sandboxWebHtml(title, who).toUtf8());
}

SandboxHttpAnswer SandboxWebRoutes::sitePage(const QString &title)
{
    return SandboxHttpAnswer::plain(200, "text/html; charset=utf-8",
                                    sandboxWebHtml(title, QString()).toUtf8());
}

const QHash<QString, QString> &SandboxWebRoutes::sitePages()
{
    static const QHash<QString, QString> pages{
        {QStringLiteral("/chargeNotify/collectBankInfo"), QStringLiteral("存入资金")},
        {QStringLiteral("/getMoney/index"), QStringLiteral("提取资金")},
        {QStringLiteral("/login-pwd/upd/index"), QStringLiteral("修改登录密码")},
        {QStringLiteral("/feedback/index"), QStringLiteral("意见反馈")},
        {QStringLiteral("/pages/help/index.jsp"), QStringLiteral("帮助中心")},
        {QStringLiteral("/pages/about.jsp"), QStringLiteral("关于我们")},
    };
    return pages;
}
