#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class SandboxBroker;

// The sandbox's time for market sessions: the platform clock unless a test
// pins it. Tells each market's trading phase in the market's own zone.
class SandboxMarketClock : public QObject
{
    Q_OBJECT

public:
    enum class Market { HongKong, US, AShare };
    // The phases, with the quote server's trade-status codes.
    enum class Phase { BeforeOpen = 1, Trading = 3, LunchBreak = 4, Closed = 5 };

    // The broker's clock, made on first call.
    static SandboxMarketClock *of(SandboxBroker *broker);

    explicit SandboxMarketClock(QObject *parent = nullptr);

    qint64 currentMSecsSinceEpoch() const;
    // Pins the clock; nullopt follows the platform clock again.
    void setPinnedMSecsSinceEpoch(std::optional<qint64> msecs) { m_pinned = msecs; }

    Phase phase(Market market) const;
    static Phase phaseAt(Market market, qint64 msecsSinceEpoch);
    // "未开盘", "交易中", "午间休市", "已收盘".
    static QString description(Phase phase);

private:
    std::optional<qint64> m_pinned;
};
