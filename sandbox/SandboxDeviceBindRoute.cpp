/*
 * Binds a device to the member of a phone number. The device number and the refusal switch are
 * checked first, then the member is found by phone and the token taken, and the device is stored
 * only when the token belongs to that member. Each failed check returns its own refusal with the
 * member unchanged.
 */
#include "sandbox/SandboxDeviceBindRoute.h"

#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSmsCodes.h"
#include "sandbox/SandboxSmsSendRoute.h"

void SandboxDeviceBindRoute::attach(SandboxHttpServer *server, SandboxMembers *members)
{
    SandboxSmsSendRoute::attachCodesRoute(server, members, kPath, &answer);
}

SandboxHttpAnswer SandboxDeviceBindRoute::answer(SandboxSmsCodes *codes,
                                                 const SandboxHttpRequest &request)
{
    const QJsonObject buzz = request.buzzObject();
    const QString deviceNo = buzz.value(QStringLiteral("deviceNo")).toString();
    if (deviceNo.isEmpty())
        return SandboxHttpAnswer::error(QLatin1String(SandboxSmsSendRoute::kBadTypeCode),
                                        QStringLiteral("参数错误"));
    if (codes && codes->refusesBinding())
        return SandboxHttpAnswer::error(QLatin1String(kRefusedCode),
                                        QStringLiteral("设备绑定失败，请稍后重试"));
    const std::optional<SandboxMember> member =
        codes ? codes->memberForPhone(buzz.value(QStringLiteral("countryCode")).toString(),
                                      buzz.value(QStringLiteral("mobile")).toString())
              : std::nullopt;
    // Taken only once the phone has a member, so an earlier refusal leaves the token unspent.
    // Passing the check below also proves codes is not null.
    const std::optional<QString> owner =
        member ? codes->takeToken(buzz.value(QStringLiteral("token")).toString()) : std::nullopt;
    if (!member || !owner || *owner != member->qzNo)
        return SandboxHttpAnswer::error(QLatin1String(kBadTokenCode),
                                        QStringLiteral("验证已失效，请重新获取验证码"));
    // A copy, written back whole. Binding the same device again adds no second entry and still
    // answers ok.
    SandboxMember bound = *member;
    if (!bound.devices.contains(deviceNo))
        bound.devices.append(deviceNo);
    codes->members()->updateMember(bound);
    qCInfo(lcSandbox).noquote() << "device bound to" << bound.qzNo;
    return SandboxHttpAnswer::ok();
}
