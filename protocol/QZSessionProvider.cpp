/*
 * Forwards to the installed functions, answering an empty id or false when one is unset.
 */
#include "protocol/QZSessionProvider.h"

namespace qz {

QString SessionProvider::sid()
{
    return installed().sid ? installed().sid() : QString();
}

bool SessionProvider::hasLogin()
{
    return installed().hasLogin && installed().hasLogin();
}

} // namespace qz
