#pragma once

#include <utility>

namespace qz {

// What a lower floor asks of a higher one through functions the higher one
// installs at start-up (the session id, the signed-in account, the alert
// maker ...). One set per Owner for the whole process; install on the main
// thread before the first use.
template <typename Owner, typename Functions>
class InstallableHook
{
public:
    static void install(Functions functions) { storage() = std::move(functions); }
    // Back to nothing installed.
    static void reset() { storage() = Functions(); }

protected:
    static const Functions &installed() { return storage(); }

private:
    static Functions &storage()
    {
        static Functions functions;
        return functions;
    }
};

} // namespace qz
