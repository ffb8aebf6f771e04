#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HqLevelListDataResponse;
class OrderBookFullNotify;
class PBRequest;
class SandboxBroker;
class SandboxMarket;
struct SandboxSecurity;

// The quote servers' order book: the level snapshot (request 69) and the
// topic "17" pushes, ten levels a side for Hong Kong, five for A-shares and
// one for US securities. A grey-market security (on the pre-IPO list) is
// pushed as 22, any other as 9. A Hong Kong security that is not grey
// market is refused, snapshot and subscription, to a session whose member
// lacks the Level-2 right.
class SandboxOrderBook : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kTenLevelRequest = 69;
    static constexpr qint32 kLevelListResponse = 40;
    static constexpr qint32 kOrderBookPush = 9;
    static constexpr qint32 kOrderBookPreIpoPush = 22;
    static constexpr qint32 kCodeNoLevel2 = 10403;

    // Answers on the broker's servers; called again after each start.
    static SandboxOrderBook *install(SandboxBroker *broker);

    // Levels a side by market.
    static int levelsFor(const SandboxSecurity &security);
    static HqLevelListDataResponse snapshot(const SandboxMarket &market, const QString &securityCode);
    bool isGreyMarket(const QString &securityCode) const;
    // Whether the session's member may see the security's order book.
    bool isServed(const QString &sessionId, const QString &securityCode) const;

private:
    explicit SandboxOrderBook(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
