#pragma once

#include "sandbox/SandboxHttpAnswer.h"

class SandboxHttpServer;
class SandboxMembers;
class SandboxSmsCodes;
struct SandboxHttpRequest;

// "/member/device/bind" (signed; "token", "countryCode", "mobile",
// "deviceNo", "deviceType", "deviceName"): a live token of the phone's member
// is used up and "deviceNo" joins the member's bound devices. A wrong token,
// a missing device number or the refusal switch of SandboxSmsCodes get a
// refusal in Chinese.
class SandboxDeviceBindRoute
{
public:
    SandboxDeviceBindRoute() = delete;

    static constexpr const char *kPath = "/member/device/bind";
    static constexpr const char *kBadTokenCode = "20203";
    static constexpr const char *kRefusedCode = "20204";

    static void attach(SandboxHttpServer *server, SandboxMembers *members);
    static SandboxHttpAnswer answer(SandboxSmsCodes *codes, const SandboxHttpRequest &request);
};
