#pragma once

#include "common/QZAccountProvider.h"
#include "protocol/QZSessionProvider.h"

#include <QString>

namespace qz::test {

// The signed-in member for tests of the floors below the session: plain fields
// behind the session and account providers. `installed()` (re)installs them
// and hands out the one instance; a test sets what it needs and `clear()`s it
// after.
struct TestMember
{
    QString sid;
    bool timedOut = false;
    QString qzNo;
    QString phoneNum;
    QString email;
    QString imei;
    QString hkMarginStatus;
    QString usMarginStatus;

    void clear() { *this = TestMember(); }

    static TestMember &installed()
    {
        static TestMember member;
        SessionProvider::install({
            [] { return member.sid; },
            [] { return !member.sid.isEmpty() && !member.timedOut; },
        });
        AccountProvider::install({
            [] { return member.qzNo; },
            [] { return member.phoneNum; },
            [] { return member.email; },
            [] { return member.imei; },
            [](const QString &imei) { member.imei = imei; },
            [] { return member.hkMarginStatus; },
            [] { return member.usMarginStatus; },
        });
        return member;
    }
};

} // namespace qz::test
