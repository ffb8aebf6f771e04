/*
 * Keeps one sender for the whole program in a function-local static, so it is constructed on first
 * use even if installed during static initialisation; setSender fills it and send calls it.
 */
#include "session/config/QZQuoteRequestHook.h"

namespace {

QZQuoteRequestHook::Sender &qzQuoteRequestHookSender()
{
    static QZQuoteRequestHook::Sender sender;
    return sender;
}

} // namespace

void QZQuoteRequestHook::setSender(Sender sender)
{
    qzQuoteRequestHookSender() = std::move(sender);
}

bool QZQuoteRequestHook::hasSender()
{
    return bool(qzQuoteRequestHookSender());
}

bool QZQuoteRequestHook::send(int requestMsgType, const google::protobuf::Message *payload,
                              const QString &requestID)
{
    // A copy: the sender may replace itself while sending.
    const Sender sender = qzQuoteRequestHookSender();
    // Calling an empty std::function would throw.
    if (!sender)
        return false;
    sender(requestMsgType, payload, requestID);
    return true;
}
