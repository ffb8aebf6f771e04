#pragma once

#include <QString>

#include <functional>

class HqLevelListDataResponse;
class QObject;
class QZSocketManager;
class QZStockItem;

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

    // The level snapshot of a stock (request 69) on the owner's "levelData"
    // channel: a newer request supersedes a pending one, and the answer
    // reaches onAnswer only while `current` still names the stock it was
    // asked for, so an earlier stock's ladder never lands under a new one.
    void requestLevels(QObject *owner, const QZStockItem &stock, std::function<QString()> current,
                       std::function<void(const HqLevelListDataResponse &)> onAnswer) const;
};

} // namespace qz
