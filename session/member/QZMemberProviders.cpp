/*
 * Connects the session and account providers to the current member through small getters, and one
 * setter for the device identifier.
 */
#include "session/member/QZMemberProviders.h"

#include "common/QZAccountProvider.h"
#include "protocol/QZSessionProvider.h"
#include "session/member/UserModel.h"

namespace qz {

void MemberProviders::install()
{
    // The lambdas capture nothing and ask for the current user on each call, so no user pointer is
    // kept from the time of installation.
    SessionProvider::install({
        [] { return UserModel::currentUser()->sid(); },
        [] { return UserModel::currentUser()->hasLogin(); },
    });
    // Entries are matched by position, so their order has to follow the provider's own
    // declaration.
    AccountProvider::install({
        [] { return UserModel::currentUser()->qzNo(); },
        [] { return UserModel::currentUser()->phoneNum(); },
        [] { return UserModel::currentUser()->email(); },
        [] { return UserModel::currentUser()->imei(); },
        [](const QString &imei) { UserModel::currentUser()->setImei(imei); },
        [] { return UserModel::currentUser()->hkMarginStatus(); },
        [] { return UserModel::currentUser()->usMarginStatus(); },
    });
}

} // namespace qz
