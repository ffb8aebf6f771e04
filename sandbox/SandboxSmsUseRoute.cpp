#include "sandbox/SandboxSmsUseRoute.h"

#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSmsCodes.h"
#include "sandbox/SandboxSmsSendRoute.h"

void SandboxSmsUseRoute::attach(SandboxHttpServer *server, SandboxMembers *members)
{
    SandboxSmsSendRoute::attachCodesRoute(server, members, kPath, &answer);
}

SandboxHttpAnswer SandboxSmsUseRoute::answer(SandboxSmsCodes *codes,
                                             const SandboxHttpRequest &request)
{
    const QJsonObject buzz = request.buzzObject();
    const QString type = buzz.value(QStringLiteral("type")).toString();
    if (!SandboxSmsSendRoute::isKnownType(type))
        return SandboxHttpAnswer::error(QLatin1String(SandboxSmsSendRoute::kBadTypeCode),
                                        QStringLiteral("参数错误"));
    const std::optional<SandboxMember> member =
        codes ? codes->memberForPhone(buzz.value(QStringLiteral("countryCode")).toString(),
                                      buzz.value(QStringLiteral("mobile")).toString())
              : std::nullopt;
    if (!member)
        return SandboxHttpAnswer::error(QLatin1String(SandboxSmsSendRoute::kUnknownPhoneCode),
                                        QStringLiteral("该手机号码未注册"));
    if (!codes->takeCode(member->qzNo, type, buzz.value(QStringLiteral("code")).toString()))
        return SandboxHttpAnswer::error(QLatin1String(kWrongCodeCode),
                                        QStringLiteral("验证码错误或已失效"));
    return SandboxHttpAnswer::ok(
        QJsonObject{{QStringLiteral("token"), codes->issueToken(member->qzNo)}});
}
