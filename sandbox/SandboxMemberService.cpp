/*
 * Answers white-list, permission, profile, Level 2 count and logout requests for the member whose
 * session the request names. installRequests and attach register handlers that hold the members
 * weakly and pass them to the static answerWhiteList and answer. The class keeps no state of its
 * own; sessions and counts are read and changed through SandboxMembers. For HTTP, sessionId turns
 * the request into a sid, memberForSession turns that into a member, and answer then picks the
 * reply by path, with logout handled ahead of the session check.
 */
#include "sandbox/SandboxMemberService.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxHttpSignature.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QPointer>

namespace {

QString sandboxMemberServiceYesNo(bool value)
{
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Shared reply for a sid that is missing, unknown or closed, so the client can't tell these cases
// apart.
SandboxHttpAnswer sandboxMemberServiceTimedOut()
{
    return SandboxHttpAnswer::error(QLatin1String(SandboxMemberService::kSessionTimeOutCode),
                                    QStringLiteral("会话超时，请重新登录"));
}

} // namespace

void SandboxMemberService::installRequests(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return;
    // The handler outlives this call, so it holds a weak pointer. After the members are destroyed
    // it passes null, which answerWhiteList reports as an expired session.
    const QPointer<SandboxMembers> held(members);
    broker->setRequestHandler(
        SandboxChannel::Platform, kWhiteListRequest,
        [held](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            answerWhiteList(held.data(), request, response);
        });
}

void SandboxMemberService::attach(SandboxHttpServer *server, SandboxMembers *members)
{
    if (!server)
        return;
    const QPointer<SandboxMembers> held(members);
    const QPointer<SandboxHttpServer> on(server);
    // One handler serves all four paths; answer looks at request.path. The key is fetched per
    // request and is a null string once the server is gone.
    const auto route = [held, on](const SandboxHttpRequest &request) {
        return answer(held.data(), request, on ? on->signKey() : QString());
    };
    using Method = SandboxHttpRequest::Method;
    using Signing = SandboxHttpServer::Signing;
    server->addRoute(QLatin1String(kHqPermissionPath), Method::Post, Signing::Required, route);
    server->addRoute(QLatin1String(kLevel2InPath), Method::Post, Signing::Required, route);
    // These two routes do not demand a signature, so the cookie alone can name the session.
    // sessionId still verifies signed fields when a request carries them.
    server->addRoute(QLatin1String(kFullInfoPath), Method::Post, Signing::None, route);
    server->addRoute(QLatin1String(kLogoutPath), Method::Post, Signing::None, route);
}

void SandboxMemberService::answerWhiteList(const SandboxMembers *members, const PBRequest &request,
                                           PBResponse *response)
{
    // When there is no member, the response already carries the expired-session error.
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(members, request, response);
    if (!member)
        return;
    MemberIsInWhiteListBatchRequest query;
    if (!request.payload().UnpackTo(&query)) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("参数错误");
        return;
    }
    MemberIsInWhiteListBatchResponse answer;
    // Results follow the order of the asked types, one for each entry, so a repeated type is
    // answered twice and an empty list gives an ok answer without results.
    for (const std::string &type : query.biztypes()) {
        BizAccessVo *access = answer.add_result();
        access->set_biztype(type);
        access->set_inwhitelist(member->inWhiteList(QString::fromStdString(type)) ? 1 : 0);
    }
    SandboxBroker::answerOk(response, kWhiteListResponse, answer);
}

SandboxHttpAnswer SandboxMemberService::answer(SandboxMembers *members,
                                               const SandboxHttpRequest &request,
                                               const QString &signKey)
{
    const QString sid = sessionId(request, signKey);
    const std::optional<SandboxMember> member =
        members ? members->memberForSession(sid) : std::nullopt;

    // Has to stand before the member check: logging out with a session that is already closed must
    // answer ok, not a timeout.
    if (request.path == QLatin1String(kLogoutPath)) {
        if (member) {
            // A member can only have come from a non-null members, so the pointer needs no test
            // here or further down.
            members->closeSession(sid);
            qCInfo(lcSandbox, "member session ended");
        }
        return SandboxHttpAnswer::ok();
    }
    if (!member)
        return sandboxMemberServiceTimedOut();

    if (request.path == QLatin1String(kHqPermissionPath)) {
        return SandboxHttpAnswer::ok(QJsonObject{
            {QStringLiteral("HKPermission"), sandboxMemberServiceYesNo(member->hkPermission)},
            {QStringLiteral("ASharePermission"),
             sandboxMemberServiceYesNo(member->aSharePermission)},
        });
    }
    if (request.path == QLatin1String(kFullInfoPath))
        return SandboxHttpAnswer::ok(
            QJsonObject{{QStringLiteral("member"), member->memberObject()}});
    if (request.path == QLatin1String(kLevel2InPath)) {
        // Only the session's own member may be counted.
        const QJsonValue named = request.buzzObject().value(QStringLiteral("m_id"));
        // The id is compared as text, so m_id must be a JSON string such as "80000001"; a JSON
        // number reads as empty and is rejected. Checking before recordLevel2In keeps a wrong id
        // from changing any count.
        if (named.toString() != QString::number(member->tid))
            return SandboxHttpAnswer::error(QLatin1String(kBadParametersCode),
                                            QStringLiteral("参数错误"));
        // The reply has the form {"data": {"m_id": "80000001", "count": n}}, with m_id echoed as
        // it was received.
        const int count = members->recordLevel2In(member->qzNo);
        return SandboxHttpAnswer::ok(
            QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("m_id"), named},
                                                             {QStringLiteral("count"), count}}}});
    }
    // Reached only with an open session and a path other than the four registered in attach.
    return SandboxHttpAnswer::plain(404, "text/plain", "no such path");
}

QString SandboxMemberService::sessionId(const SandboxHttpRequest &request, const QString &signKey)
{
    // A signature already marked valid is not computed again. Otherwise the fields are verified
    // here, which lets routes registered without signing use a signed sid as well.
    if (request.signatureValid || (SandboxHttpSignature::hasSignedFields(request.fields) &&
                                   SandboxHttpSignature::verify(request.fields, signKey))) {
        const QString sid = request.baseObject().value(QStringLiteral("sid")).toString();
        // Signed fields without a sid do not end the search; the cookie is tried next.
        if (!sid.isEmpty())
            return sid;
    }
    return cookieValue(request.header("cookie"), kSidCookie);
}

QString SandboxMemberService::cookieValue(const QByteArray &cookieHeader, const QByteArray &name)
{
    for (const QByteArray &piece : cookieHeader.split(';')) {
        const QByteArray pair = piece.trimmed();
        const qsizetype equals = pair.indexOf('=');
        // The position must be above 0, which skips pieces with no "=" or no name. Only the first
        // "=" splits, so "a=b=c" yields "b=c" for a, and the first cookie of a given name wins.
        if (equals > 0 && pair.left(equals).trimmed() == name)
            return QString::fromUtf8(pair.mid(equals + 1).trimmed());
    }
    return QString();
}
