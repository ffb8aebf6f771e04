#pragma once

#include "quote/orderbook/QZOrderBookServices.h"

#include <functional>

class HqBrokerListDataResponse;
class QZTradeBrokers;

namespace qz {

// What the broker queues and the broker monitor ask of the rest of the
// program: the order books' services and the one store of the broker name
// lists. Empty members fall back to the program's own.
struct QZBrokerQueueServices : QZOrderBookServices
{
    // The shared lists of the reference data; read each time they are
    // needed, so a late answer to 80 or 10042 is taken at once.
    std::function<const QZTradeBrokers *()> tradeBrokers;
    // Asks the quote server for both lists again.
    std::function<void()> requestGetDealBrokers;

    QZBrokerQueueServices resolved() const;

    // The broker queue of a stock (request 75) on the owner's "brokerQueue"
    // channel: only the answer to the latest request arrives, and only while
    // `current` still names the stock it was asked for.
    void requestQueue(QObject *owner, const QString &securityCode, std::function<QString()> current,
                      std::function<void(const HqBrokerListDataResponse &)> onAnswer) const;
};

} // namespace qz
