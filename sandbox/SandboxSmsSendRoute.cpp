#include "sandbox/SandboxSmsSendRoute.h"

#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSmsCodes.h"

#include <QPointer>

void SandboxSmsSendRoute::attach(SandboxHttpServer *server, SandboxMembers *members)
{
    attachCodesRoute(server, members, kPath, &answer);
}

void SandboxSmsSendRoute::attachCodesRoute(SandboxHttpServer *server, SandboxMembers *members,
                                           const char *path, CodesAnswer answer)
{
    if (!server)
        return;
    const QPointer<SandboxMembers> held(members);
    server->addRoute(QLatin1String(path), SandboxHttpRequest::Method::Post,
                     SandboxHttpServer::Signing::Required,
                     [held, answer](const SandboxHttpRequest &request) {
                         return answer(SandboxSmsCodes::of(held.data()), request);
                     });
}

bool SandboxSmsSendRoute::isKnownType(const QString &type)
{
    return type == QLatin1String("16") || type == QLatin1String("17") ||
           type == QLatin1String("20");
}

SandboxHttpAnswer SandboxSmsSendRoute::answer(SandboxSmsCodes *codes,
                                              const SandboxHttpRequest &request)
{
    const QJsonObject buzz = request.buzzObject();
    const QString type = buzz.value(QStringLiteral("type")).toString();
    if (!isKnownType(type))
        return SandboxHttpAnswer::error(QLatin1String(kBadTypeCode), QStringLiteral("参数错误"));
    const std::optional<SandboxMember> member =
        codes ? codes->memberForPhone(buzz.value(QStringLiteral("countryCode")).toString(),
                                      buzz.value(QStringLiteral("mobile")).toString())
              : std::nullopt;
    if (!member)
        return SandboxHttpAnswer::error(QLatin1String(kUnknownPhoneCode),
                                        QStringLiteral("该手机号码未注册"));
    const QString code = codes->issueCode(member->qzNo, type);
    // The sandbox has no phone: the log is where the member reads the code.
    qCInfo(lcSandbox).noquote() << "SMS code for" << member->qzNo << "type" << type << ":"
                                << code;
    return SandboxHttpAnswer::ok();
}
