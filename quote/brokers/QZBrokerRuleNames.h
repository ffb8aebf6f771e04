#pragma once

namespace qz {

// Where the highlight rules live and how their changes are told.
struct QZBrokerRuleNames
{
    static constexpr const char *kStyleKey = "QZBroMonitorStyleKey";
    // An earlier key of the same list, removed unread.
    static constexpr const char *kRetiredStyleKey = "QZBrokerMonitorStyleKey";
    static constexpr const char *kAlterNotification = "QZBrokerMonitorAlterSetKey";
};

} // namespace qz
