#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;
class StatisticsNotify;
class TradeTickerNotify;

// The quote-push server's topics "11" and "14" from the day tape: each
// quote carries the day's totals of the tape (its cumulative volume is the
// sum of the trades' quantities) and the market clock's moment in ms; each
// tick is the trade the round appended, with its own quantity as volume. A
// US quote's current volume and turnover are the day's.
// Grey-market securities (on the pre-IPO list) are pushed as 20 and 21.
// Securities without a tape push the market's own quote and last move.
class SandboxTapePushes : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kQuotePush = 0;
    static constexpr qint32 kQuotePreIpoPush = 20;
    static constexpr qint32 kTickPush = 2;
    static constexpr qint32 kTickPreIpoPush = 21;

    // Pushes on the broker's quote-push server; called again after each start.
    static SandboxTapePushes *install(SandboxBroker *broker);

    static std::optional<StatisticsNotify> quote(const SandboxMarket &market, const SandboxDayTape *tape,
                                                 const QString &securityCode, qint64 msecsSinceEpoch);
    // nullopt when the round appended no trade, and for indexes.
    static std::optional<TradeTickerNotify> tick(const SandboxMarket &market, const SandboxDayTape &tape,
                                                 const QString &securityCode);

private:
    explicit SandboxTapePushes(SandboxBroker *broker);
    void installPushes();
    bool isGreyMarket(const QString &securityCode) const;

    QPointer<SandboxBroker> m_broker;
};
