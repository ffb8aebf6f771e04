#pragma once

#include <QString>

namespace qz {

// Grey-market (pre-IPO) securities: those on the remote configuration's list.
class QZGreyMarketCodes
{
public:
    QZGreyMarketCodes() = delete;

    // The code is on the list; a null code never is. Reads the remote
    // configuration, so it runs on the main thread.
    static bool contains(const QString &code);
};

} // namespace qz
