#pragma once

#include "sandbox/SandboxChannel.h"

#include <QString>

#include <memory>

class PBRequest;

// One request as a sandbox server received it, kept for tests to assert on.
struct SandboxRequestRecord
{
    SandboxChannel channel = SandboxChannel::Platform;
    quint64 connectionId = 0;  // SandboxConnection::id() of the receiving connection
    qint32 requestMsgType = 0; // field 1 of PBRequest
    QString requestId;
    QString sid;
    qint64 requestTime = 0;
    QString payloadType; // the message name the payload's type URL ends in; empty when none
    // Of requests 9 and 10 (PushsubscribeRequest / PushunsubscribeRequest).
    QString topicId;
    QString relatedParam;
    qint32 responseCode = -1; // the code answered, -1 while unanswered or never answered
    std::shared_ptr<const PBRequest> envelope;
};
