#pragma once

#include "sandbox/SandboxHttpAnswer.h"

#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxHttpServer;
class SandboxMembers;
struct SandboxHttpRequest;

// What the member service answers for the sandbox's demo members:
// - request 131 on the platform server, the white lists of the envelope's
//   session (MemberIsInWhiteListBatchResponse);
// - over HTTP, "/hqPermission/query" (signed: "HKPermission" and
//   "ASharePermission", "YES" or "NO"), "/member/fullInfo" ("member"),
//   "/hq/level2In" (signed, for the session's own "m_id": "data") and
//   "/passport/logout", which ends the session.
// An HTTP request names its session by the sid of its signed base fields or
// by the "QZWEB_SID" cookie. A session that is not open is answered like a
// timed-out one: code 10006 on the platform server, respCode "10007" over
// HTTP. The logout answers success either way, since the session is over.
class SandboxMemberService
{
public:
    SandboxMemberService() = delete;

    static constexpr int kWhiteListRequest = 131;
    static constexpr int kWhiteListResponse = 110;
    static constexpr const char *kHqPermissionPath = "/hqPermission/query";
    static constexpr const char *kFullInfoPath = "/member/fullInfo";
    static constexpr const char *kLevel2InPath = "/hq/level2In";
    static constexpr const char *kLogoutPath = "/passport/logout";
    static constexpr const char *kSessionTimeOutCode = "10007";
    static constexpr const char *kBadParametersCode = "10400";
    static constexpr const char *kSidCookie = "QZWEB_SID";

    // Request 131 on the broker's platform server.
    static void installRequests(SandboxBroker *broker, SandboxMembers *members);
    // The four routes on the server. Once members are gone every session
    // reads as unknown.
    static void attach(SandboxHttpServer *server, SandboxMembers *members);

    static void answerWhiteList(const SandboxMembers *members, const PBRequest &request,
                                PBResponse *response);
    static SandboxHttpAnswer answer(SandboxMembers *members, const SandboxHttpRequest &request,
                                    const QString &signKey);

    // The session a request names: the sid of its base fields when their
    // signature holds under signKey, else the "QZWEB_SID" cookie, else null.
    static QString sessionId(const SandboxHttpRequest &request, const QString &signKey);
    // One cookie of a "Cookie" header value ("a=1; b=2"), or null.
    static QString cookieValue(const QByteArray &cookieHeader, const QByteArray &name);
};
