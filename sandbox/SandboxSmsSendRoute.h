#pragma once

#include "sandbox/SandboxHttpAnswer.h"

class SandboxHttpServer;
class SandboxMembers;
class SandboxSmsCodes;
struct SandboxHttpRequest;

// "/passport/sms/auth-code/send" (signed; "type" "16", "17" or "20",
// "countryCode", "mobile"): records a fresh code for the member of the phone
// and type and prints it in the sandbox's log. An unknown phone or type gets
// a refusal in Chinese.
class SandboxSmsSendRoute
{
public:
    SandboxSmsSendRoute() = delete;

    static constexpr const char *kPath = "/passport/sms/auth-code/send";
    static constexpr const char *kUnknownPhoneCode = "20201";
    static constexpr const char *kBadTypeCode = "10400";

    static void attach(SandboxHttpServer *server, SandboxMembers *members);
    static SandboxHttpAnswer answer(SandboxSmsCodes *codes, const SandboxHttpRequest &request);
    static bool isKnownType(const QString &type);

    // A signed POST route at path, answered from the members' codes (looked
    // up at each request): the send, use and device-bind routes.
    using CodesAnswer = SandboxHttpAnswer (*)(SandboxSmsCodes *codes,
                                              const SandboxHttpRequest &request);
    static void attachCodesRoute(SandboxHttpServer *server, SandboxMembers *members,
                                 const char *path, CodesAnswer answer);
};
