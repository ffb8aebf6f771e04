#pragma once

#include "protocol/QZSubscriptionBook.h"

#include <QString>

class QZSocketManager;

namespace qz {

// Where a screen's push subscriptions go: the subscription book of the socket
// manager, which asks the server only for a security's first subscriber and
// withdraws it only when its last one leaves. Tests override the two calls to
// record them.
class PushSubscriptionService
{
public:
    // nullptr: the program's socket manager, looked up on first use.
    explicit PushSubscriptionService(QZSocketManager *manager = nullptr);
    virtual ~PushSubscriptionService() = default;
    PushSubscriptionService(const PushSubscriptionService &) = delete;
    PushSubscriptionService &operator=(const PushSubscriptionService &) = delete;

    // Socket type 0 is the quote-push connection, any other the platform one;
    // pairs are (security code, data-type code), none for topic "21"; handler
    // is the subscriber, the same for the subscription and its cancellation.
    virtual void subscribe(qint64 socketType, const QString &topicID,
                           const QZSubscriptionBook::Pairs &pairs, const void *handler);
    virtual void cancel(qint64 socketType, const QString &topicID,
                        const QZSubscriptionBook::Pairs &pairs, const void *handler);

    // The one that sends through the program's socket manager.
    static PushSubscriptionService *shared();

private:
    QZSocketManager *manager() const;

    QZSocketManager *m_manager;
};

} // namespace qz
