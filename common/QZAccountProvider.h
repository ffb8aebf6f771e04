#pragma once

#include "platform/QZInstallableHook.h"

#include <QString>

#include <functional>

namespace qz {

struct AccountFunctions
{
    std::function<QString()> qzNo;
    std::function<QString()> phoneNum;
    std::function<QString()> email;
    std::function<QString()> imei;
    std::function<void(const QString &)> setImei;
    std::function<QString()> hkMarginStatus;
    std::function<QString()> usMarginStatus;
};

// The signed-in member as the common core needs it: the member number that
// names the member's folder, the sign-in names that key the preferences, the
// device identifier kept on the member record and the margin states. Start-up
// installs the member session's answers; until then every value is empty.
class AccountProvider : public InstallableHook<AccountProvider, AccountFunctions>
{
public:
    static QString qzNo();
    static QString phoneNum();
    static QString email();
    static QString imei();
    static void setImei(const QString &imei);
    static QString hkMarginStatus();
    static QString usMarginStatus();
};

} // namespace qz
