#pragma once

#include "protocol/IPItem.h"

#include <QList>
#include <QtGlobal>

#include <optional>

// The state the connection manager keeps for each of its three connections.
// The members stand for the per-connection names of the platform connection
// (`ptInited`, `ptInitTimes`, `ptBeatCount`, `ptHostList`, `currentPtIpIdx`,
// `ptConnectTimes`, `lastPtConectDate`, `ptIpObj`) and their quote and
// quote-push twins.
struct QZSocketChannelState
{
    // The initialisation answer carried code 0 (set by the shell).
    bool inited = false;
    // Timer ticks spent connected but not initialised.
    qint64 initTimes = 0;
    // Heartbeats sent since the last heartbeat answer.
    qint64 beatCount = 0;
    // Servers from the last server-list document; empty before the first.
    QList<IPItem> hostList;
    // Reconnection walk: index into hostList, attempts on that server and the
    // time of the last attempt (ms since 1970 on the shared clock).
    qint64 currentIpIdx = 0;
    qint64 connectTimes = 0;
    std::optional<qint64> lastConectDate;
    // Walks of the whole list that failed in a row since the connection was
    // last initialised, and when the next walk may start after the last one
    // failed (empty while walking).
    qint64 failedWalks = 0;
    std::optional<qint64> walkRestUntil;
    // When this run of failures started (the first attempt after a reset);
    // the lists are refetched every kServerListRefetchMs from it.
    std::optional<qint64> failingSince;
    // When the first byte of the frame still incomplete came.
    std::optional<qint64> partialFrameSince;
    // When the connection last delivered a whole frame (or came up).
    std::optional<qint64> lastFrameAt;
    // Set when the connection was cut for going unanswered: the moment it was
    // last heard from, which is when what it fed stopped; cleared when it
    // comes up again.
    std::optional<qint64> silentSince;
    // The server the connection dials.
    IPItem ipObj;
};
