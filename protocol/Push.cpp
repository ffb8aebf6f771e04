/*
 * Registers push handlers on the socket notification centre and unpacks their payloads. Both forms
 * of observe go through observeName; the typed one calls unpack when it meets a new payload.
 */
#include "protocol/Push.h"

#include "protocol/QZProtocolLog.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"

#include "PBEnvelope.pb.h"

namespace qz {
namespace {

quint64 g_pushUnpacks = 0;

} // namespace

void Push::observe(QObject *owner, NotifyMsgType notifyMsgType, std::function<void()> handler)
{
    // An empty handler registers nothing, so it does not take the owner's one place for this push.
    if (!handler)
        return;
    observeName(owner, notifyMsgType,
                [handler = std::move(handler)](const QZNotification &) { handler(); });
}

void Push::observeName(QObject *owner, NotifyMsgType notifyMsgType,
                       std::function<void(const QZNotification &)> callback)
{
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        owner, std::move(callback), QZSocketNotificationNames::push(int(notifyMsgType)));
}

quint64 Push::unpackCount()
{
    return g_pushUnpacks;
}

bool Push::unpack(const google::protobuf::Any &payload, google::protobuf::Message &message)
{
    ++g_pushUnpacks;
    // Fails on another type name and also on bytes that do not parse; both are logged alike.
    if (payload.UnpackTo(&message))
        return true;
    qCWarning(lcProtocol, "push payload %s is not a %s", payload.type_url().c_str(),
              message.GetTypeName().c_str());
    return false;
}

} // namespace qz
