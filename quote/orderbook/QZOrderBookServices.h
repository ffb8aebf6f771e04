#pragma once

#include <QString>

#include <functional>

class QZSocketManager;

namespace qz {

class PushSubscriptionService;

// What the order books ask of the rest of the program; tests replace parts.
// Empty members fall back to the program's own: the socket manager and the
// subscription book, the member's Level-2 right, the configuration's
// grey-market list and the member's push frequency.
struct QZOrderBookServices
{
    QZSocketManager *sockets = nullptr;
    PushSubscriptionService *subscriptions = nullptr;
    std::function<bool()> canReadLv2;
    std::function<bool(const QString &code)> isGreyMarketStock;
    std::function<double()> pushFrequencyNum;

    // The same with every empty member filled in.
    QZOrderBookServices resolved() const;
};

} // namespace qz
