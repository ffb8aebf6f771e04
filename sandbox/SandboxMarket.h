#pragma once

#include "sandbox/SandboxQuote.h"
#include "sandbox/SandboxSecurity.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The sandbox's market: a small built-in universe of Hong Kong, US and
// A-share securities, followed by a generated Hong Kong market of some 3,100
// securities (SandboxHKUniverse) and the A shares of 140 of its companies
// (SandboxAShareUniverse), whose prices move by a seeded generator,
// one step at a time. The same seed and the same number of steps give the same prices;
// only the timestamps come from the clock.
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

    QList<SandboxSecurity> securities() const { return m_securities; }
    // The hand-written securities, first in securities().
    int builtInCount() const { return m_builtInCount; }
    const SandboxSecurity *security(const QString &securityCode) const;
    std::optional<SandboxQuote> quote(const QString &securityCode) const;

    // One move of every security, in universe order.
    void step();
    qint64 stepCount() const { return m_steps; }

    // Depth derived from the current price; quantities are seeded by the
    // step, so they change as the market moves.
    std::optional<OrderBook> orderBook(const QString &securityCode, int levels = 10) const;
    // Hong Kong securities only (nullopt elsewhere).
    std::optional<BrokerQueue> brokerQueue(const QString &securityCode) const;

    // The minimum price step at a price, in thousandths: the Hong Kong
    // exchange's spread table, 0.01 elsewhere (0.0001 under 1 US dollar,
    // rounded up to the thousandths grid).
    static qint64 priceStep(int marketDigit, qint64 price);
    // A price in thousandths as decimal text with the given digits.
    static QString priceText(qint64 price, int decimals);
    // The seeded mixing the market draws with, and a hash of a code that is
    // the same in every process, for generators that must agree with it.
    static quint64 mix(quint64 x);
    static quint64 codeHash(const QString &code);
    // Daily price limits of A-shares (+-10%), none elsewhere.
    static bool hasPriceLimit(const SandboxSecurity &security);

private:
    quint64 nextRandom();
    void moveSecurity(const SandboxSecurity &security, SandboxQuote &quote, quint64 r);
    // A value in [0, bound) fixed by the seed, the step and the given key.
    quint64 derived(const QString &securityCode, quint64 key, quint64 bound) const;

    quint64 m_seed = kDefaultSeed;
    quint64 m_state = 0;
    qint64 m_steps = 0;
    QList<SandboxSecurity> m_securities;
    int m_builtInCount = 0; // the hand-written universe before the generated Hong Kong one
    QHash<QString, int> m_index;
    QList<SandboxQuote> m_quotes;
};
