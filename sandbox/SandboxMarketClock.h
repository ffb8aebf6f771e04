#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QZScheduledTimer;
class SandboxBroker;
class SandboxStore;

// The sandbox's time for market sessions. By default it runs at a moment
// when the Hong Kong and A-share markets trade: the platform clock when they
// trade now, else 10:00 in Hong Kong of the latest day both trade, moving on
// with the platform clock from there. It can follow the platform clock
// instead, run from a given moment, or be pinned by a test. Tells each
// market's trading phase in the market's own zone, by its trading calendar
// (a holiday closed all day, an early close closed from its hour). Every
// market time the sandbox sends (quotes, ticks, orders, deals, notices) is
// read from here; only timers, sessions and heartbeats keep to the platform
// clock.
//
// A market's trading day moves on at its midnight into its next trading day
// (a weekend or holiday stays on the day before); its quote day with it, but
// New York's at 04:00. rollDays(), which the
// broker calls before each market step and the clock itself whenever it is
// set, tells each move once through dayRolled, and the day's counters, tape
// and orders follow that one signal.
//
// A broker's clock made on a store keeps the trading-session clock's reading
// with every write of the store, every kKeepEveryMs besides and at its close,
// and starts again from it over a restart when it is later than a first
// start would be (the same session day, or past its midnight), so nothing
// kept is ahead of the clock and a killed sandbox's market time goes back by
// no more than that. A wall, pinned or runFrom clock keeps nothing.
class SandboxMarketClock : public QObject
{
    Q_OBJECT

public:
    enum class Market { HongKong, US, AShare };
    Q_ENUM(Market)
    // The phases, with the quote server's trade-status codes.
    enum class Phase { BeforeOpen = 1, Trading = 3, LunchBreak = 4, Closed = 5 };

    // The broker's clock, made on first call.
    static SandboxMarketClock *of(SandboxBroker *broker);

    enum class Mode { TradingSession, WallClock };

    // How often a quiet sandbox's clock writes its reading to the store.
    static constexpr qint64 kKeepEveryMs = 5000;

    explicit SandboxMarketClock(QObject *parent = nullptr);
    ~SandboxMarketClock() override;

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
    // The kept reading this clock went on from over a restart, if it did.
    std::optional<qint64> resumedFrom() const { return m_resumedFrom; }
    // The trading-session clock, neither pinned nor run from a moment: the
    // one a store keeps.
    bool runsTheSession() const
    {
        return m_mode == Mode::TradingSession && !m_pinned && !m_ranFrom;
    }
    // The trading session's default offset for a platform moment.
    static qint64 tradingSessionOffset(qint64 platformMSecsSinceEpoch);
    // Where a trading-session clock starts a Hong Kong day: 10:00 there.
    static qint64 sessionDayStart(const QDate &hongKongDay);
    // A market whose quote day moved from finished to day went from one
    // session into the next, not on over days.
    static bool intoNextSession(Market market, const QDate &finished, const QDate &day);

    Phase phase(Market market) const;
    static Phase phaseAt(Market market, qint64 msecsSinceEpoch);
    // "未开盘", "交易中", "午间休市", "已收盘".
    static QString description(Phase phase);

    // The market of a data type's first digit (2 US, 3 the A shares, else
    // Hong Kong) and of a trade account's exchange type ("P" US, else Hong
    // Kong); a market's digit.
    static Market marketOfDigit(int marketDigit);
    static Market marketOfExchange(const QString &exchangeType);
    // The market digit of a trade account's exchange type ("K" 1, "P" 2),
    // 0 for one the accounts do not trade on.
    static int digitOfExchange(const QString &exchangeType)
    {
        return exchangeType == QLatin1String("K") ? 1 : exchangeType == QLatin1String("P") ? 2 : 0;
    }
    static int digitOf(Market market)
    {
        return market == Market::HongKong ? 1 : market == Market::US ? 2 : 3;
    }
    // The zone a market tells its times in, and a moment on its wall clock.
    static const QTimeZone &zone(Market market);
    static QDateTime marketTime(Market market, qint64 msecsSinceEpoch);
    QDateTime now(Market market) const { return marketTime(market, currentMSecsSinceEpoch()); }
    // The trading day a moment belongs to: the market's date, on a weekend
    // or holiday the trading day before.
    static QDate tradingDay(Market market, qint64 msecsSinceEpoch);
    QDate tradingDay(Market market) const { return tradingDay(market, currentMSecsSinceEpoch()); }
    // The day a moment's quotes, tape and minutes tell: the trading day, but
    // in New York from midnight until the pre-market opens at 04:00 still
    // the last session, in full, as the quote servers keep it.
    static QDate quoteDay(Market market, qint64 msecsSinceEpoch);
    // Whether the quote day at the moment is a whole session gone by (a
    // weekend, a holiday, New York's small hours) rather than the day so far.
    static bool quoteDayInFull(Market market, qint64 msecsSinceEpoch);
    // The trading day an order placed at the moment is for: the market's
    // date until its close, after the close (and on a day it does not
    // trade) the next trading day.
    static QDate orderDay(Market market, qint64 msecsSinceEpoch);
    // Tells dayRolled for each market whose quote day is later than when
    // last asked. A clock set back rolls nothing.
    void rollDays();

Q_SIGNALS:
    // The clock was set, pinned or switched (after any day roll it made).
    void changed();
    // The market's trading day is now `day`: the day's counters start again.
    // `finished` is the quote day that ended.
    void dayRolled(SandboxMarketClock::Market market, const QDate &day, const QDate &finished);

private:
    void setAndRoll();
    // Goes on from the store's kept reading and keeps its own from now on.
    void keepIn(SandboxStore *store);
    std::optional<qint64> m_pinned;
    Mode m_mode = Mode::TradingSession;
    qint64 m_offsetMs = 0;
    bool m_ranFrom = false;
    std::optional<qint64> m_kept; // the reading the store holds
    std::optional<qint64> m_resumedFrom;
    std::shared_ptr<QZScheduledTimer> m_keepTimer;
    std::array<QDate, 3> m_days;  // by Market, the trading days last told
};
