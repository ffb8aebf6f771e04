#pragma once

#include <QtGlobal>

#include <optional>

// Fault switches of one sandbox server, for tests. The defaults are a healthy
// server.
struct SandboxFaults
{
    bool answerInit = true;                // false: request 5 goes unanswered
    qint64 initDelayMs = 0;                // answer request 5 this much later (scheduler time)
    qint32 initResponseCode = 0;           // code carried by every answer to request 5
    bool answerHeartbeats = true;          // false: heartbeats go unanswered
    std::optional<qint32> nextRequestCode; // one shot: code for the next request other than 5
    std::optional<qint32> silentRequest;   // requests of this number are never answered
    // Requests of this number received while set are answered holdMs later
    // (scheduler time), so an older answer can arrive after a newer one.
    std::optional<qint32> heldRequest;
    qint64 holdMs = 0;
};
