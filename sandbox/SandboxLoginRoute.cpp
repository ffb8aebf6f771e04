/*
 * Signs demo members in through one signed POST route. attach registers a handler that hands each
 * request to answer, which checks the fields, finds the member, compares the password, then checks
 * the device, and opens a session only when all of these pass. The test switches are stored on the
 * server, as an answer delay and a dynamic property, so they apply per server and can be changed
 * after attach.
 */
#include "sandbox/SandboxLoginRoute.h"

#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxRsaKey.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const char *const kSandboxLoginWithoutMember = "sandboxLoginWithoutMember";
// Long enough that no test or session outlives it.
constexpr qint64 kSandboxLoginNeverMs = qint64(365) * 24 * 3600 * 1000;

QString sandboxLoginToken()
{
    // The 24 bytes are filled as six 32-bit words and become 48 hex digits. The size must stay a
    // multiple of four, or the last bytes would be left uninitialised.
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

// One answer for an unknown account and a wrong password, so the client cannot tell which of the
// two failed.
SandboxHttpAnswer sandboxLoginRefused()
{
    return SandboxHttpAnswer::error(QLatin1String(SandboxLoginRoute::kBadAccountCode),
                                    QStringLiteral("账号或密码错误"));
}

} // namespace

void SandboxLoginRoute::attach(SandboxHttpServer *server, SandboxMembers *members)
{
    if (!server)
        return;
    // The handler stays with the server and may run after the members are gone; answer then
    // receives null and refuses. The switch is read on each request, not when the route is added.
    const QPointer<SandboxMembers> held(members);
    const QPointer<SandboxHttpServer> on(server);
    server->addRoute(QLatin1String(kLoginPath), SandboxHttpRequest::Method::Post,
                     SandboxHttpServer::Signing::Required,
                     [held, on](const SandboxHttpRequest &request) {
                         return answer(held.data(), request, answersWithoutMember(on.data()));
                     });
}

void SandboxLoginRoute::setNeverAnswer(SandboxHttpServer *server, bool on)
{
    if (server)
        server->setAnswerDelay(QLatin1String(kLoginPath), on ? kSandboxLoginNeverMs : 0);
}

void SandboxLoginRoute::setAnswerWithoutMember(SandboxHttpServer *server, bool on)
{
    if (server)
        server->setProperty(kSandboxLoginWithoutMember, on);
}

bool SandboxLoginRoute::answersWithoutMember(const SandboxHttpServer *server)
{
    // A property that was never set reads as false, so the member is included by default.
    return server && server->property(kSandboxLoginWithoutMember).toBool();
}

std::optional<SandboxMember> SandboxLoginRoute::findMember(const QList<SandboxMember> &members,
                                                           const QString &account,
                                                           const QString &countryCode)
{
    // Without this an empty account would match a member whose number or mobile is empty.
    if (account.isEmpty())
        return std::nullopt;
    static const QRegularExpression hongKongNumber(QStringLiteral("^[0-9]{8}$"));
    for (const SandboxMember &member : members) {
        // Without a country code only the member number, matched exactly, or the e-mail, matched
        // in any letter case, can name a member. A phone number sent without its code finds nobody
        // by phone.
        if (countryCode.isEmpty()) {
            if (member.qzNo == account
                || (!member.email.isEmpty()
                    && member.email.compare(account, Qt::CaseInsensitive) == 0))
                return member;
            continue;
        }
        // The stored code is brought to its wire form before the comparison, since the request
        // carries that form.
        if (SandboxMember::wireCountryCode(member.countryCode) != countryCode ||
            member.mobile != account)
            continue;
        // A Hong Kong account must be exactly eight digits, even when it equals the stored mobile.
        if (countryCode == QLatin1String("0852") && !hongKongNumber.match(account).hasMatch())
            continue;
        return member;
    }
    return std::nullopt;
}

SandboxHttpAnswer SandboxLoginRoute::answer(SandboxMembers *members,
                                            const SandboxHttpRequest &request, bool withoutMember)
{
    if (!members)
        return sandboxLoginRefused();
    const QJsonObject buzz = request.buzzObject();
    const QString account = buzz.value(QStringLiteral("account")).toString();
    const QString sealedPassword = buzz.value(QStringLiteral("password")).toString();
    const QString deviceNo = buzz.value(QStringLiteral("deviceNo")).toString();
    // Fields that are missing or not strings read as empty, so they are refused here as well.
    if (account.isEmpty() || sealedPassword.isEmpty() || deviceNo.isEmpty())
        return SandboxHttpAnswer::error(QLatin1String(kBadParametersCode),
                                        QStringLiteral("参数错误"));
    const std::optional<SandboxMember> member =
        findMember(members->members(), account, buzz.value(QStringLiteral("countryCode")).toString());
    const QByteArray password = SandboxRsaKey::decrypt(sealedPassword);
    // A member without a password can never sign in; otherwise an empty decrypted password would
    // match it. The comparison is made on UTF-8 bytes.
    if (!member || member->password.isEmpty() || password != member->password.toUtf8()) {
        qCInfo(lcSandbox, "sign-in refused: wrong account or password");
        return sandboxLoginRefused();
    }
    // Comes after the password check, so the request for verification and the sealed mobile number
    // go only to someone who knew the password. No session is opened on this path.
    if (!member->acceptsAnyDevice && !member->devices.contains(deviceNo)) {
        qCInfo(lcSandbox, "sign-in of %s from an unknown device: SMS verification asked",
               qUtf8Printable(member->qzNo));
        return SandboxHttpAnswer::json(QJsonObject{
            {QStringLiteral("ro"), SandboxHttpAnswer::ro(QLatin1String(kNewDeviceCode),
                                                         QStringLiteral("新设备登录，请验证"))},
            {QStringLiteral("mobile"), SandboxRsaKey::sealWithPrivateKey(member->mobile.toUtf8())},
            {QStringLiteral("countryCode"), SandboxMember::wireCountryCode(member->countryCode)},
        });
    }
    // The session id comes from the members object, which opens the session. The token is drawn
    // afresh for this answer and is not stored here.
    const QString sid = members->openSession(member->qzNo);
    QJsonObject payload{{QStringLiteral("sid"), sid}, {QStringLiteral("token"), sandboxLoginToken()}};
    if (!withoutMember)
        payload.insert(QStringLiteral("member"), member->memberObject());
    qCInfo(lcSandbox, "member %s signed in", qUtf8Printable(member->qzNo));
    return SandboxHttpAnswer::ok(payload);
}
