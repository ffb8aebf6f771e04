/*
 * Plays the server for the alert tests. The code under test sends through a fake manager, and a
 * test looks the requests up by type. It then posts a response carrying the chosen request's id,
 * so that with several in flight the answer belongs to one of them.
 */
#pragma once

#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/protocol/QZSocketTestFakes.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

// The platform requests of a number a fake manager sent, and an answer to
// one of them (the last when index is negative) as the connection posts it.
inline QList<std::shared_ptr<const PBRequest>> qzAlertsSent(QZSocketManager &sockets, int type)
{
    return qzFakeSocket(sockets, QZSocketManager::SocketKind::Platform).requests(type);
}

inline void qzAlertsAnswer(QZSocketManager &sockets, int type, int index, qint32 code,
                           const google::protobuf::Message &payload, const char *message = "")
{
    const auto requests = qzAlertsSent(sockets, type);
    // Has to come before the index is worked out: with no requests, -1 would give at = -1, which
    // passes the upper bound check below and reads outside the list.
    if (requests.isEmpty())
        return;
    const qsizetype at = index < 0 ? requests.size() - 1 : index;
    // An index past the end posts nothing and reports nothing, so the calling test has to check
    // the count itself.
    if (at >= requests.size())
        return;
    auto response = std::make_shared<PBResponse>();
    response->set_requestid(requests.at(at)->requestid());
    response->set_responsecode(code);
    response->set_responsemsg(message);
    response->set_requestmsgtype(RequestMsgType(type));
    response->mutable_payload()->PackFrom(payload);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::ptAnswer(type),
                                                                QZSocketPayloads::fromResponse(response));
}

// Code and success are separate so that a test can refuse with code 0 and success false.
inline void qzAlertsAnswerBool(QZSocketManager &sockets, int type, int index, qint32 code, bool success,
                               const char *message = "")
{
    CommonBoolResponse ok;
    ok.set_success(success);
    qzAlertsAnswer(sockets, type, index, code, ok, message);
}
