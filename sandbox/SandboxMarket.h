#pragma once

#include "sandbox/SandboxQuote.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxWarrants.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

// The sandbox's market: a small built-in universe of Hong Kong, US and
// A-share securities, followed by a generated Hong Kong market of some 3,100
// securities (SandboxHKUniverse) and the A shares of 140 of its companies
// (SandboxAShareUniverse), and last the generated warrants and CBBCs
// (SandboxWarrants), priced from their underlyings at every step; the
// others' prices move by a seeded generator,
// one step at a time. The same seed and the same number of steps give the same prices;
// only the timestamps come from the clock.
//
// Each security walks at a daily volatility drawn for it at seeding (large
// caps 1-2 %, small caps and penny stocks 3-5 %, indexes 0.8-1.5 %), scaled
// to the step interval; moves smaller than a price step are carried until
// they make one. An index with known members (the Hong Kong and US indexes,
// the blocks, and 000300.SH of the largest A shares) follows their weighted
// change and trades their sums.
class SandboxMarket
{
public:
    static constexpr quint64 kDefaultSeed = 20240102;

    struct BookLevel
    {
        int level = 0;       // 1 is the best price
        qint64 price = 0;    // thousandths
        qint64 quantity = 0; // shares
        int orders = 0;
    };
    struct OrderBook
    {
        QList<BookLevel> bids; // best first
        QList<BookLevel> asks; // best first
    };
    // One place of a Hong Kong broker queue: a broker seat, or with type "S"
    // a separator before the next spread (item > 0) or an empty place (item 0).
    struct BrokerItem
    {
        int item = 0;
        QString type;
    };
    struct BrokerQueue
    {
        QList<BrokerItem> bids;
        QList<BrokerItem> asks;
    };

    explicit SandboxMarket(quint64 seed = kDefaultSeed);

    quint64 seed() const { return m_seed; }
    // Back to the opening state of the given seed.
    void reset(quint64 seed);

    // The day so far of a market at a seeding: the part of its trading day
    // traded (none before the open, all of it once closed) and that day.
    struct DaySoFar
    {
        double done = 0;
        QDate date;
        // Its opening trade is made: the clock stands at its open or later.
        bool opened = false;
    };
    // Moves each security that walks on its own from its open to a price
    // drawn for its market's day so far (days by the data type's first
    // digit), and those that follow others after them; the opens stay (a
    // day without one opens at the last price). A day not begun has no
    // open, high or low yet: 0; before its opening trade it stands at its
    // previous close (an index future at its evening's price). Drawn from the
    // seed, the code and the day alone: every process seeds the same prices.
    void seedDaySoFar(const std::array<DaySoFar, 4> &days);

    // A const copy (shared, not deep): a loop over it never detaches.
    const QList<SandboxSecurity> securities() const { return m_securities; }
    // The hand-written securities, first in securities().
    int builtInCount() const { return m_builtInCount; }
    // One of the hand-written securities, before the generated universe.
    bool isBuiltIn(const QString &code) const
    {
        const auto it = m_index.constFind(code);
        return it != m_index.constEnd() && *it < m_builtInCount;
    }
    const SandboxSecurity *security(const QString &securityCode) const;
    std::optional<SandboxQuote> quote(const QString &securityCode) const;
    // Every quote, in the order of securities().
    const QList<SandboxQuote> &quotes() const { return m_quotes; }

    // One move of every security, in universe order.
    void step();
    // The same step with only the given security moving, as it moves in
    // step(): its walk draws on its own stream and its market's shared
    // factor, so a past of one security is quick to make. An unknown code and
    // a security that follows others take a whole step.
    void stepOnly(const QString &securityCode);
    qint64 stepCount() const { return m_steps; }
    // The steps in which the market of the data type's first digit traded:
    // its books and broker queues are drawn from these, so a closed
    // market's stand still.
    qint64 stepCount(int marketDigit) const;
    // Whether the market of the data type's first digit (1 Hong Kong, 2 US,
    // 3 A-shares) trades: a closed market's securities keep their prices
    // through the steps. Every market trades unless told.
    void setTrading(int marketDigit, bool trading);
    bool isTrading(int marketDigit) const;
    // Where the quotes' timestamps come from: the platform clock until set
    // (a broker sets its market clock).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // That clock's reading, in milliseconds since 1970.
    qint64 now() const;
    // A new trading day of the market of the data type's first digit: its
    // securities stand at their last price with no open, high, low, volume
    // or turnover (all 0) until they trade, and their speeds count from
    // there. Given the session that ended (the trading day before the new
    // one), their day as it stood is kept as that session and their last
    // price becomes the previous close; without it (a clock moved on over
    // days it never traded) the previous close stays the one the price
    // history ends on. So does a session the market never had (its clock was
    // switched before the day was seeded or traded). Nothing is drawn, so
    // the prices that follow stay the same.
    void rollDay(int marketDigit, const QDate &finishedDay = QDate());
    // A session the market finished: the security's quote at its roll, its
    // open, high and low taken in by the close.
    struct Session
    {
        QDate day;
        SandboxQuote quote;
    };
    // The sessions finished since seeding, oldest first (the first one's
    // previous close is the security's seeded one).
    QList<Session> sessions(const QString &securityCode) const;
    // The drawn minutes of a security's day as they were answered, so that a
    // minute once past answers the same when asked again: the intraday
    // answers fill it (and the index future's pushed steps, once answered),
    // a reset, a seeding or a day's roll starts it afresh.
    // Kept beside the quotes it was drawn to; a record of what was said, not
    // of the market's state, so the const market keeps it.
    struct AnsweredMinutes
    {
        QDate day;
        qint64 open = 0;
        QList<qint64> prices; // thousandths, from the day's first minute
        QList<qint64> volumes;
    };
    AnsweredMinutes &answeredMinutes(const QString &securityCode) const
    {
        return m_answeredMinutes[securityCode];
    }
    const QHash<QString, AnsweredMinutes> &allAnsweredMinutes() const { return m_answeredMinutes; }
    // The time one step stands for (the push interval), 1 s by default.
    void setStepInterval(qint64 intervalMs);
    qint64 stepInterval() const { return m_stepIntervalMs; }
    // The security's drawn daily volatility, as a fraction of its price.
    double dailyVolatility(const QString &securityCode) const;
    // The members of an index the market follows and their weights (summing
    // to 1), in universe order; empty for a walking index or a stock.
    QList<std::pair<QString, double>> indexWeights(const QString &securityCode) const;
    // What one step of the security trades on average: shares (an index:
    // its members' shares) and currency.
    struct StepSize
    {
        double volume = 0;
        double amount = 0;
    };
    StepSize stepSize(const QString &securityCode) const;
    // A company's reference figures, drawn once from the seed: earnings and
    // net assets per share in thousandths, shares in issue and the float.
    struct Fundamentals
    {
        double earningsPerShare = 0;
        double netAssetsPerShare = 0;
        qint64 totalShares = 0;
        qint64 floatShares = 0;
        // The per-share figures as a quote sends them, to three places, so a
        // ratio worked from them is the one a client works from the quote.
        double earningsPerShareAsSent() const { return std::round(earningsPerShare) / 1000.0; }
        double netAssetsPerShareAsSent() const { return std::round(netAssetsPerShare) / 1000.0; }
    };
    // Stocks and funds with shares in issue only.
    std::optional<Fundamentals> fundamentals(const QString &securityCode) const;
    // A volume as a turnover rate in percent: over the float, or over the
    // shares in issue of a security without company figures; nullopt for
    // one without shares (an index, a warrant).
    std::optional<double> turnoverRate(const QString &securityCode, qint64 volume) const;
    // Length of a market's trading day in ms (Hong Kong 5.5 h, A-shares 4 h,
    // US 6.5 h).
    static qint64 tradingDayMSecs(int marketDigit);

    // The day so far as a record of the day's trades has it: the security's
    // volume, turnover, high and low become the record's. The price stays,
    // so the lists show the day the security's own page shows. An index that
    // follows its members keeps the difference above their sums; carry its
    // members first.
    void carryDay(const QString &securityCode, qint64 high, qint64 low, qint64 volume, double turnover);
    // How busy the security's day is beside its usual one (1): its steps
    // trade that many times their usual lots, as its day so far did.
    void setActivity(const QString &securityCode, double activity);
    double activity(const QString &securityCode) const;

    // The change of the last price over the past `minutes` of steps, in
    // percent (a market's "speed"): against the price at the newest minute
    // mark that far back, or the opening price while the run is younger.
    // 0 for an unknown code.
    double speedPercent(const QString &securityCode, int minutes = 5) const;

    // Depth derived from the current price; quantities are seeded by the
    // step, so they change as the market moves.
    std::optional<OrderBook> orderBook(const QString &securityCode, int levels = 10) const;
    // Hong Kong securities only (nullopt elsewhere).
    std::optional<BrokerQueue> brokerQueue(const QString &securityCode) const
    {
        return brokerQueueAhead(securityCode, 0);
    }
    // The queue as it will stand the given number of steps on: drawn from
    // the step count alone, so nothing has to move to know it.
    std::optional<BrokerQueue> brokerQueueAhead(const QString &securityCode, qint64 steps) const;

    // The minimum price step at a price, in thousandths: the Hong Kong
    // exchange's spread table, 0.01 elsewhere (0.0001 under 1 US dollar,
    // rounded up to the thousandths grid).
    static qint64 priceStep(int marketDigit, qint64 price);
    // The step from a price to the next price up on the grid.
    static qint64 stepUp(int marketDigit, qint64 price);
    // The grid a security's price moves on: an index's 0.01, an index
    // future's whole point, else priceStep.
    static qint64 gridStep(const SandboxSecurity &security, qint64 price);
    // The Hong Kong index future (data type "10009").
    static bool isFuture(const SandboxSecurity &security);
    // What a trade of the quantity at the price (in thousandths) is worth:
    // an index future's contract is worth 50 dollars a point.
    static double tradeValue(const SandboxSecurity &security, qint64 quantity, double price);
    static double futureContractsValue(qint64 contracts, double price);
    // A price in thousandths as decimal text with the given digits.
    static QString priceText(qint64 price, int decimals);
    // A tick's quantity as the servers write it for the screens: whole below
    // 100,000, above with a K, M, B or T suffix and at most two decimals
    // ("580K", "1.01M"), so a CBBC's million-share trade fits its column.
    // The tick's volume field keeps the whole number.
    static QString tickQuantityText(qint64 quantity);
    // The seeded mixing the market draws with, and a hash of a code that is
    // the same in every process, for generators that must agree with it.
    static quint64 mix(quint64 x);
    static quint64 codeHash(const QString &code);
    // Daily price limits of A-shares (+-10%), none elsewhere.
    static bool hasPriceLimit(const SandboxSecurity &security);

private:
    struct Profile
    {
        double dailyVolatility = 0;
        double carry = 0;        // thousandths drawn but not yet a whole price step
        qint64 meanLots = 1;     // lots a step trades on average
        double activity = 1;     // the day's lots beside the usual ones
        double dayTurnover = 0;  // a walking index's turnover of a day
        double averagePrice = 0; // a walking index's volume per turnover
        QList<std::pair<int, double>> members;
        // What a member-following index's counters stand above its members'
        // sums: the day a record of its trades handed it.
        qint64 carriedVolume = 0;
        double carriedTurnover = 0;
        int underlying = -1;     // an index future's index
        int warrantOf = -1;      // a generated warrant's or CBBC's underlying
        const SandboxWarrants::Terms *warrant = nullptr;
        qint64 pricedAt = -1;    // the underlying price the warrant's price was worked out at
        qint64 pricedValue = 0;
        // A day seeded before its open stands at the previous close until its
        // first trade, which opens it here.
        qint64 pendingOpen = 0;
        int market = 0;          // first digit of the data type
        bool index = false;
        bool limited = false;    // A-share price limits
        double stepSigma = 0;    // a step's volatility, as a fraction of the price
        Fundamentals fundamentals;
    };
    quint64 nextRandom();
    // A step's lots, from a draw.
    static qint64 stepLots(quint64 draw, const Profile &profile);
    void drawFactors();
    quint64 generatedDraw(int i) const;
    void drawProfiles();
    void moveSecurity(const SandboxSecurity &security, SandboxQuote &quote, Profile &profile, quint64 r);
    // An index after its members, an index future after its index.
    void follow(SandboxQuote &quote, Profile &profile, quint64 r);
    void followMembers(SandboxQuote &quote, const Profile &profile);
    // A generated warrant or CBBC at its underlying's price.
    void followUnderlying(SandboxQuote &quote, Profile &profile, quint64 r);
    // A value in [0, bound) fixed by the seed, the step and the given key.
    quint64 derivedAt(const QString &securityCode, quint64 key, quint64 bound, qint64 steps) const;
    // One more step of each market that trades.
    void countMarketSteps();
    // Every minute of steps: the last prices then, for the speeds.
    void markMinute();
    void markMinuteIfDue();
    qint64 stepsPerMinute() const;

    quint64 m_seed = kDefaultSeed;
    quint64 m_state = 0;
    qint64 m_steps = 0;
    QList<SandboxSecurity> m_securities;
    int m_builtInCount = 0; // the hand-written universe before the generated Hong Kong one
    QHash<QString, int> m_index;
    QList<SandboxQuote> m_quotes;
    QList<QList<Session>> m_sessions; // by quote, made on the first roll
    QList<Profile> m_profiles;
    QList<int> m_followers; // indexes and futures that follow others, moved after them
    qint64 m_stepIntervalMs = 1000;
    std::function<qint64()> m_clock;
    std::array<double, 4> m_factors{}; // this step's common move of each market
    std::array<bool, 4> m_trading{true, true, true, true};
    std::array<qint64, 4> m_marketSteps{}; // by market digit, the steps it traded in
    // By market digit, whether the market had its day: it traded in it, or
    // the day so far was seeded. A market made and not yet seeded had none.
    std::array<bool, 4> m_hadDay{};
    struct MinuteMark
    {
        qint64 step = 0;
        QList<qint64> lasts; // in the order of securities()
    };
    static constexpr int kMinuteMarks = 16;
    std::deque<MinuteMark> m_minuteMarks; // oldest first
    mutable QHash<QString, AnsweredMinutes> m_answeredMinutes;
};
