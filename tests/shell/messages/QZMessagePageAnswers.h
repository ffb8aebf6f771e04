#pragma once

// The message pages a fake platform connection was asked for, and their
// answers as the platform server would post them.

#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/protocol/QZSocketTestFakes.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <memory>

inline QList<std::shared_ptr<const PBRequest>> qzMessagePagesAsked(QZSocketManager &sockets)
{
    return qzFakeSocket(sockets, QZSocketManager::SocketKind::Platform)
        .requests(MsgRecordListRequestMsgType);
}

// Answers page request `index` in sending order; -1 answers the latest.
inline void qzAnswerMessagePage(QZSocketManager &sockets, qsizetype index,
                                const MsgRecordListResponse &page, int code = 0)
{
    const auto asked = qzMessagePagesAsked(sockets);
    auto response = std::make_shared<PBResponse>();
    response->set_requestid(asked.at(index < 0 ? asked.size() - 1 : index)->requestid());
    response->set_requestmsgtype(MsgRecordListRequestMsgType);
    response->set_responsecode(code);
    response->mutable_payload()->PackFrom(page);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::ptAnswer(MsgRecordListRequestMsgType),
        QZSocketPayloads::fromResponse(response));
}
