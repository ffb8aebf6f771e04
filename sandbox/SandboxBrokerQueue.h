#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HqBrokerListDataResponse;
class HqPublicQueryBrokerResponse;
class SandboxBroker;
class SandboxMarket;

// The quote servers' broker queues: the snapshot of a Hong Kong security
// (request 75) with names from the broker lists, the topic "16" pushes (24
// for a grey-market security, 7 otherwise), and the broker monitor's query
// (10051): the Hong Kong securities in whose bid and offer queues a seat
// stands. Request 75 and topic "16" of a Hong Kong security that is not grey
// market are refused to a member without the Level-2 right.
class SandboxBrokerQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kTradingBrokerRequest = 75;
    static constexpr qint32 kBrokerListResponse = 51;
    static constexpr qint32 kQueryBrokerRequest = 10051;
    static constexpr qint32 kQueryBrokerResponse = 115;
    static constexpr qint32 kBrokerQueuePush = 7;
    static constexpr qint32 kBrokerQueuePreIpoPush = 24;

    // Answers on the broker's servers; called again after each start.
    static SandboxBrokerQueue *install(SandboxBroker *broker);

    // Both sides, one row per seat with its level counted from 1.
    static HqBrokerListDataResponse snapshot(const SandboxMarket &market, const QString &securityCode, bool preIpo);
    // Where the seat queues, best level first, at most `limit` stocks a side
    // (the request's level; 0 for no limit); the date is the server's time
    // of the answer.
    static HqPublicQueryBrokerResponse seatQueues(const SandboxMarket &market, const QString &seat, qint64 msecsSinceEpoch,
                                                  int limit = 0);

private:
    explicit SandboxBrokerQueue(SandboxBroker *broker);
    void installHandlers();
    bool isGreyMarket(const QString &securityCode) const;
    bool isServed(const QString &sessionId, const QString &securityCode) const;

    QPointer<SandboxBroker> m_broker;
};
