#pragma once

#include "sandbox/SandboxHttpAnswer.h"

class SandboxHttpServer;
class SandboxMembers;
class SandboxSmsCodes;
struct SandboxHttpRequest;

// "/passport/sms/auth-code/use" (signed; "type", "countryCode", "mobile",
// "code"): a code that matches the one sent for the member and type is used
// up and answered with a one-time top-level "token"; any other gets a
// refusal in Chinese.
class SandboxSmsUseRoute
{
public:
    SandboxSmsUseRoute() = delete;

    static constexpr const char *kPath = "/passport/sms/auth-code/use";
    static constexpr const char *kWrongCodeCode = "20202";

    static void attach(SandboxHttpServer *server, SandboxMembers *members);
    static SandboxHttpAnswer answer(SandboxSmsCodes *codes, const SandboxHttpRequest &request);
};
