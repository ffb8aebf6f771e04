#pragma once

#include "protocol/Request.h"

#include <QString>

#include <functional>
#include <utility>

class QZSocketManager;

namespace qz {

// How the detail page's parts ask: each request on its own channel, for one
// security, and the answer handed on only while that security is still the
// one shown (`current` names it when the answer arrives).
template <class Answer, class Handler>
void detailRequest(QObject *owner, Request::Connection connection, RequestMsgType type,
                   const google::protobuf::Message &message, const QString &channel, const QString &code,
                   QZSocketManager *sockets, std::function<QString()> current, Handler onAnswer,
                   std::function<void(const RequestFailure &)> onFailure = {})
{
    Request::Options options;
    options.channel = channel;
    options.context = code;
    options.sockets = sockets;
    options.onFailure = std::move(onFailure);
    Request::send<Answer>(
        owner, connection, type, &message,
        [current = std::move(current), onAnswer = std::move(onAnswer)](const Answer &answer,
                                                                       const QVariant &asked) mutable {
            if (asked.toString() == current())
                onAnswer(answer);
        },
        std::move(options));
}

} // namespace qz
