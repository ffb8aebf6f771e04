#pragma once

namespace qz {

// Hands the signed-in member (UserModel::currentUser()) to the floors below
// the session: the connections' session id and sign-in state, and the common
// core's member number, sign-in names, device identifier and margin states.
class MemberProviders
{
public:
    static void install();
};

} // namespace qz
