#pragma once

class QWebEngineProfile;

namespace qz {

// The one browsing profile every web window shares, so that signing out can
// wipe what the member's pages left behind in a single place.
// The kit makes the shared GL context before the first call.
class QZWebProfile {
public:
    // The one named profile of every web window; made on first call.
    static QWebEngineProfile *shared();
    // Sign-out: clears the profile's cookies and HTTP cache when the profile
    // exists; does not create it (start-up and sign-out never pay for WebEngine).
    static void clearMemberData();
    // Whether a web window has made the profile yet.
    static bool exists();
};

} // namespace qz
