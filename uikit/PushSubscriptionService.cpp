#include "uikit/PushSubscriptionService.h"

#include "common/CommonTools.h"
#include "protocol/QZSocketManager.h"

namespace qz {

PushSubscriptionService::PushSubscriptionService(QZSocketManager *manager) : m_manager(manager) {}

QZSocketManager *PushSubscriptionService::manager() const
{
    return m_manager ? m_manager : QZSocketManager::shareSocketManager();
}

void PushSubscriptionService::subscribe(qint64 socketType, const QString &topicID,
                                        const QZSubscriptionBook::Pairs &pairs,
                                        const void *handler)
{
    manager()->subscribePbPushWithSocketType(socketType, topicID, pairs,
                                             CommonTools::generalRequestID(handler), handler);
}

void PushSubscriptionService::cancel(qint64 socketType, const QString &topicID,
                                     const QZSubscriptionBook::Pairs &pairs, const void *handler)
{
    manager()->cancelPbSubscribeWithSocketType(socketType, topicID, pairs,
                                               CommonTools::generalRequestID(handler), handler);
}

PushSubscriptionService *PushSubscriptionService::shared()
{
    // Lives for the whole run, like the socket manager it sends through.
    static PushSubscriptionService *const service = new PushSubscriptionService;
    return service;
}

} // namespace qz
