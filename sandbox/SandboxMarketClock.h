#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class SandboxBroker;

// The sandbox's time for market sessions. By default it runs at a moment
// when the Hong Kong and A-share markets trade: the platform clock when they
// trade now, else 10:00 in Hong Kong of the latest day both trade, moving on
// with the platform clock from there. It can follow the platform clock
// instead, run from a given moment, or be pinned by a test. Tells each
// market's trading phase in the market's own zone, by its trading calendar
// (a holiday closed all day, an early close closed from its hour).
class SandboxMarketClock : public QObject
{
    Q_OBJECT

public:
    enum class Market { HongKong, US, AShare };
    // The phases, with the quote server's trade-status codes.
    enum class Phase { BeforeOpen = 1, Trading = 3, LunchBreak = 4, Closed = 5 };

    // The broker's clock, made on first call.
    static SandboxMarketClock *of(SandboxBroker *broker);

    enum class Mode { TradingSession, WallClock };

    explicit SandboxMarketClock(QObject *parent = nullptr);

    qint64 currentMSecsSinceEpoch() const;
    // Pins the clock; nullopt lets it run again.
    void setPinnedMSecsSinceEpoch(std::optional<qint64> msecs);
    // From now on the clock reads the given moment plus the platform clock's
    // time since.
    void runFrom(qint64 msecsSinceEpoch);
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // How far the running clock is ahead of the platform clock.
    qint64 offset() const { return m_offsetMs; }
    // The trading session's default offset for a platform moment.
    static qint64 tradingSessionOffset(qint64 platformMSecsSinceEpoch);

    Phase phase(Market market) const;
    static Phase phaseAt(Market market, qint64 msecsSinceEpoch);
    // "未开盘", "交易中", "午间休市", "已收盘".
    static QString description(Phase phase);

Q_SIGNALS:
    // The clock was set, pinned or switched.
    void changed();

private:
    std::optional<qint64> m_pinned;
    Mode m_mode = Mode::TradingSession;
    qint64 m_offsetMs = 0;
};
