#pragma once

#include "sandbox/SandboxHttpAnswer.h"
#include "sandbox/SandboxMembers.h"

#include <QList>
#include <QString>

#include <optional>

class SandboxHttpServer;
struct SandboxHttpRequest;

// "/passport/login" of the member service (signed). The password arrives
// RSA-encrypted under the client's public key; the account names a demo
// member by mainland phone ("countryCode" "0086"), Hong Kong phone ("0852",
// eight digits), member number or e-mail (no "countryCode"). A bound device
// (or a member that accepts any) gets "0000" with a fresh "sid", "token" and
// "member"; an unknown device gets "20222" with the member's number sealed
// under the private key as "mobile", and "countryCode".
class SandboxLoginRoute
{
public:
    SandboxLoginRoute() = delete;

    static constexpr const char *kLoginPath = "/passport/login";
    static constexpr const char *kNewDeviceCode = "20222";
    static constexpr const char *kBadAccountCode = "20001";
    static constexpr const char *kBadParametersCode = "10400";

    static void attach(SandboxHttpServer *server, SandboxMembers *members);

    // Test switches. Never answering leaves the request waiting until the
    // client gives up; "without member" answers "0000" with no "member".
    static void setNeverAnswer(SandboxHttpServer *server, bool on);
    static void setAnswerWithoutMember(SandboxHttpServer *server, bool on);
    static bool answersWithoutMember(const SandboxHttpServer *server);

    static SandboxHttpAnswer answer(SandboxMembers *members, const SandboxHttpRequest &request,
                                    bool withoutMember);
    // The member the account names for the country code (empty: member
    // number or e-mail).
    static std::optional<SandboxMember> findMember(const QList<SandboxMember> &members,
                                                   const QString &account,
                                                   const QString &countryCode);
};
