#pragma once

#include "platform/QZInstallableHook.h"

#include <QString>

#include <functional>

namespace qz {

struct SessionFunctions
{
    std::function<QString()> sid;
    std::function<bool()> hasLogin;
};

// What the connections need of the signed-in member: the session id every
// frame carries and whether anyone is signed in. Start-up installs the member
// session's answers; until then no one is signed in and the id is empty.
class SessionProvider : public InstallableHook<SessionProvider, SessionFunctions>
{
public:
    static QString sid();
    static bool hasLogin();
};

} // namespace qz
