#pragma once

#include "sandbox/SandboxMarket.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class SandboxBroker;
class SandboxMarket;
class SandboxMarketClock;
struct SandboxSecurity;

// One trade of the sandbox's day. Prices in thousandths, as in the market.
struct SandboxTrade
{
    qint64 number = 0;   // 1, 2, ... per security and day
    qint64 msecs = 0;    // ms since 1970
    qint64 price = 0;    // thousandths
    qint64 quantity = 0; // shares (an index's: its members' shares)
    double amount = 0;   // currency; an index's is its members', not quantity x level
    QChar side = QLatin1Char('O'); // "A" active buy, "V" active sell, "O" neutral
};

// One minute of a security's day folded from its trades. A trade at
// hh:mm:ss belongs to the minute that ends after it (10:14:40 to 10:15);
// in Hong Kong and A-shares the opening trade, at the open, has the open's
// minute of its own. New York's day runs 09:31 ... 16:00, its opening trade
// in 09:31.
struct SandboxMinute
{
    int minuteOfDay = 0; // from the trading day's midnight: 9 * 60 + 31 is 09:31
    qint64 msecs = 0;    // that minute's start, ms since 1970
    qint64 price = 0;    // the minute's last price (carried over an empty minute)
    qint64 high = 0;     // its trades' extremes; the price over an empty minute
    qint64 low = 0;
    double average = 0;  // the day's average price so far, thousandths
    qint64 volume = 0;
    double amount = 0;   // currency
    qint64 sumVolume = 0;
    double sumAmount = 0;
};

// The day's totals of a security, as the quote pushes carry them.
struct SandboxDayTotals
{
    qint64 open = 0;
    qint64 high = 0;
    qint64 low = 0;
    qint64 last = 0;
    qint64 volume = 0;
    double amount = 0;
    qint64 trades = 0;
    // 外盘 and 内盘: the shares traded on an uptick and on a downtick, a
    // trade at the last price taking the last move's side (the opening trade
    // has none). Only a tape with its trades counts them.
    qint64 activeBuy = 0;
    qint64 activeSell = 0;
};

// The record of today's trading of the built-in securities: the trades from
// the open to the moment the tape starts, seeded (the same seed, clock and
// opening prices give the same trades) and ending on the market's price,
// then one trade per market step while the security's market trades. The
// minutes, the quote pushes' day totals and the tick pushes all come from
// here, so they agree. The generated US securities have a tape too, with
// fewer seeded trades: their day's totals are summed at seeding and their
// trades made from the same seed on first ask. The US indexes and blocks
// that follow their members trade their members' minutes. The generated Hong
// Kong and A-share universe is taped from the first ask of its day on
// (keep), until then its ticks are its intraday minutes'
// (SandboxTicks::dayTrades).
class SandboxDayTape : public QObject
{
    Q_OBJECT

public:
    // The broker's tape, made (and seeded by its market clock) on first call.
    static SandboxDayTape *install(SandboxBroker *broker);
    static SandboxDayTape *of(const SandboxBroker *broker);

    // A tape of its own over a market, seeded at the given moment.
    SandboxDayTape(const SandboxMarket &market, qint64 msecsSinceEpoch, QObject *parent = nullptr);

    // The market's prices of the day so far at the given moment, drawn from
    // its opens (SandboxMarket::seedDaySoFar), for a tape seeded after.
    static void seedMarket(SandboxMarket &market, qint64 msecsSinceEpoch);
    // Drops everything and seeds the day so far at the given moment.
    void reseed(const SandboxMarket &market, qint64 msecsSinceEpoch);
    // Hands each taped security's day so far to the market's counters, so
    // that what the market answers (the lists) and what the tape answers
    // (the security's page, the charts) tell one day; the steps after add to
    // both alike. A security without a tape gets the day so far at the
    // market's pace (meanDay), an index that follows its members their sums.
    void carryInto(SandboxMarket &market) const;
    // Appends the market's last move of each taped security whose market
    // trades at the moment; a new trading day starts an empty tape.
    void recordStep(const SandboxMarket &market, qint64 msecsSinceEpoch);
    // The moment the market's next step is taken at, given the clock's: one
    // interval after the step before, so that a restart makes the day's
    // moments again as they were; a step a whole interval late (the first,
    // one after a missed period) or early (a test's push) starts a new run
    // at the clock's moment. Only `kept` (a clock the store keeps) notes runs.
    qint64 nextStepAt(const SandboxMarket &market, qint64 msecsSinceEpoch, bool kept);
    // The market of the data type's first digit rolled to a new trading day:
    // its securities' tapes start that day empty.
    void startDay(int marketDigit, const QDate &date);
    // How busy that day is for each generated security of the market, drawn
    // for it and the day (also for one whose tape was kept when it was
    // asked): the pace its steps trade at.
    void drawActivities(SandboxMarket &market, int marketDigit, const QDate &date) const;
    // A security without a tape is taped from here on: its day so far as
    // the given trades, oldest first, then the market's steps. What its day
    // was first said to be (a generated security's drawn minutes) and what
    // it traded since, its pushed ticks among them, answer the same when
    // asked again. A record of what was said, made by the const readers.
    void keep(const QString &securityCode, int marketDigit, bool isIndex, const QDate &date,
              const QList<SandboxTrade> &trades) const;

    bool hasTape(const QString &securityCode) const
    {
        return m_days.contains(securityCode) || m_seeded.contains(securityCode);
    }
    // Whether the security's trades are made already: a generated US
    // security's seeded day makes them on the first ask.
    bool hasTrades(const QString &securityCode) const { return m_days.contains(securityCode); }
    // The trading day the security's tape is of.
    QDate tradeDate(const QString &securityCode) const;

    // Oldest first in every list.
    QList<SandboxTrade> trades(const QString &securityCode) const;
    QList<SandboxTrade> latestTrades(const QString &securityCode, int count) const;
    // Up to count trades just before the given trade number, or before the
    // given moment, for paging back through the day.
    QList<SandboxTrade> tradesBeforeNumber(const QString &securityCode, qint64 number, int count) const;
    QList<SandboxTrade> tradesBeforeTime(const QString &securityCode, qint64 msecsSinceEpoch, int count) const;
    std::optional<SandboxTrade> lastTrade(const QString &securityCode) const;
    // The same pages of any day's trades (oldest first).
    static QList<SandboxTrade> latest(const QList<SandboxTrade> &trades, int count);
    static QList<SandboxTrade> beforeNumber(const QList<SandboxTrade> &trades, qint64 number,
                                            int count);
    static QList<SandboxTrade> beforeTime(const QList<SandboxTrade> &trades, qint64 msecsSinceEpoch,
                                          int count);
    // The trade the latest recordStep appended for the security, if any.
    std::optional<SandboxTrade> tradeOfLastStep(const QString &securityCode) const;
    std::optional<SandboxDayTotals> totals(const QString &securityCode) const;

    // Every minute from the open to the last trade's minute (none before the
    // first trade).
    QList<SandboxMinute> minutes(const QString &securityCode) const;
    // What a whole day of the security trades on average (shares and
    // currency): a day of the market's steps and, where the tape seeds the
    // security's day, its block trades of a stock or fund.
    static SandboxMarket::StepSize meanDay(const SandboxMarket &market,
                                           const SandboxSecurity &security);
    // How busy a generated security's day is beside its usual one: 0.4 to
    // 2.5 times, as often below as above, drawn from the seed, the code and
    // the day, so every process and every restart draws the same.
    static double activity(quint64 seed, const QString &code, const QDate &day);
    // The minute a trade at the moment belongs to, from the trading day's
    // midnight in the security's market.
    static int minuteOf(const SandboxSecurity &security, qint64 msecsSinceEpoch);

Q_SIGNALS:
    // A trade was appended by recordStep.
    void traded(const QString &securityCode, const SandboxTrade &trade);
    // The tape was seeded again.
    void reseeded();

private:
    // Steps one interval apart from the first one's moment on.
    struct StepRun
    {
        qint64 firstStep = 0;
        qint64 firstAt = 0;
    };
    // What a restart on the same session needs to make the day again: the
    // moment the tape was seeded at (before the market's first step), the
    // steps recorded since, up to `until`, and their moments.
    struct Replay
    {
        qint64 seededAt = 0;
        qint64 steps = 0;
        qint64 until = 0;
        qint64 interval = 0;
        QList<StepRun> runs; // oldest first; a replay kept without: one from the seeding
    };
    // The kept replay the broker's restart can go on with, if any.
    static std::optional<Replay> keptReplay(SandboxBroker *broker);
    // Before a restart's seeding at the given moment: the sessions its
    // markets finished since the day's start, rolled into their new days.
    static void rollSessionsSinceDayStart(SandboxMarket &market, const SandboxMarketClock &clock,
                                          qint64 seededAt);
    // The market's steps again at the moments of their runs (as the push
    // timer took them), each market rolled into its new day where a step's
    // moment passes into it (New York's at 04:00 there) as the clock rolled it.
    void replay(SandboxMarket &market, const Replay &replay);
    // Keeps the replay, and the minutes the market has answered so far,
    // with every write of the store.
    void keepIn(SandboxBroker *broker);
    // The minutes answered before the restart stand as they were said.
    static void restoreAnsweredMinutes(SandboxBroker *broker);

    struct Day
    {
        QDate date;
        int marketDigit = 0;
        bool isIndex = false;
        QList<SandboxTrade> trades;
        SandboxDayTotals totals;
        qint64 lastStep = 0; // the recordStep that appended the last trade
        QChar lean = QLatin1Char('O'); // the side of the last move
    };
    // A generated US security's seeded day before its trades are asked for.
    struct Seeded
    {
        QDate date;
        SandboxDayTotals totals;
        qint64 from = 0; // the moment its day is made to: the seeding, or the open of a new day
    };
    // Up to count of the trades just before the first the predicate leaves
    // out: trades go in order of number and time, so the ones before form a
    // prefix.
    static QList<SandboxTrade> before(const QList<SandboxTrade> &trades, int count,
                                      const std::function<bool(const SandboxTrade &)> &isBefore);
    static void append(Day &day, const SandboxTrade &trade);
    static Day seedDay(const SandboxMarket &market, const SandboxSecurity &security, qint64 msecsSinceEpoch);
    // The generated US securities' seeded totals and their indexes' and
    // blocks' days, from their members' minutes.
    void seedUs(const SandboxMarket &market, qint64 msecsSinceEpoch);
    // The security's day, a generated one's made on first ask: its seeded
    // trades, then the market's moves since the seeding as trades of their
    // own, so that its totals stay the market's.
    const Day *dayOf(const QString &securityCode) const;
    // An untaped security's day so far at the market's pace.
    // done: the part of its market's day traded at the seeding.
    void carryPace(SandboxMarket &market, const SandboxSecurity &security, double done) const;

    // Made lazily by the const readers.
    mutable QHash<QString, Day> m_days;
    mutable QHash<QString, Seeded> m_seeded;
    const SandboxMarket *m_market = nullptr; // the market the tape was seeded from
    qint64 m_seededAt = 0; // the moment the day so far was seeded at
    qint64 m_seededAtStep = 0; // the market's steps when it was
    QList<StepRun> m_runs;     // the steps' moments since the seeding
    qint64 m_lastStepAt = 0; // the moment of the latest recordStep
    qint64 m_steps = 0;
};
