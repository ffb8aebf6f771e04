#include "sandbox/SandboxMarket.h"

#include "platform/QZClock.h"
#include "sandbox/SandboxAShareUniverse.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxHKUniverse.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace {

struct SandboxMarketListing
{
    const char *code;
    const char *name;
    const char *englishName;
    const char *dataType;
    const char *exchange;
    int lotSize;
    qint64 previousClose; // thousandths
    int decimals;
    qint64 totalShares;
    const char *underlying;
};

// The built-in universe, in the order every step moves it.
constexpr std::array<SandboxMarketListing, 20> kSandboxMarketListings = {{
    {"00700.HK", "腾讯控股", "TENCENT", "10000", "SEHK", 100, 300200, 3, 9500000000, ""},
    {"09988.HK", "阿里巴巴-W", "BABA-W", "10000", "SEHK", 100, 72500, 3, 20000000000, ""},
    {"00005.HK", "汇丰控股", "HSBC HOLDINGS", "10000", "SEHK", 400, 60050, 3, 19000000000, ""},
    {"01299.HK", "友邦保险", "AIA", "10000", "SEHK", 200, 66800, 3, 11500000000, ""},
    {"18888.HK", "腾讯沙盒购A", "TENCENT SBX CALL A", "10003", "SEHK", 5000, 150, 3, 0, "00700.HK"},
    {"55555.HK", "腾讯沙盒牛B", "TENCENT SBX BULL B", "10004", "SEHK", 10000, 85, 3, 0, "00700.HK"},
    {"HSI.HK", "恒生指数", "Hang Seng Index", "10001", "SEHK", 1, 17047390, 2, 0, ""},
    {"HSCEI.HK", "国企指数", "HS China Enterprises", "10001", "SEHK", 1, 5760120, 2, 0, ""},
    {"AAPL", "苹果", "Apple Inc.", "20000", "NASDAQ", 1, 185640, 2, 15550000000, ""},
    {"TSLA", "特斯拉", "Tesla, Inc.", "20000", "NASDAQ", 1, 248480, 2, 3180000000, ""},
    {"MSFT", "微软", "Microsoft Corporation", "20000", "NASDAQ", 1, 376040, 2, 7430000000, ""},
    {"QQQ", "纳指100ETF", "Nasdaq-100 Tracker ETF", "20000", "NASDAQ", 1, 409520, 2, 0, ""},
    {"IXIC", "纳斯达克综合指数", "NASDAQ Composite", "20001", "NASDAQ", 1, 15011350, 2, 0, ""},
    {"DJI", "道琼斯工业平均指数", "Dow Jones Industrial Average", "20001", "NYSE", 1, 37689540, 2,
     0, ""},
    {"GSPC", "标普500指数", "S&P 500", "20001", "NYSE", 1, 4769830, 2, 0, ""},
    {"600519.SH", "贵州茅台", "Kweichow Moutai", "30000", "SSE", 100, 1726000, 2, 1256000000, ""},
    {"601318.SH", "中国平安", "Ping An Insurance", "30000", "SSE", 100, 40500, 2, 18210000000, ""},
    {"000001.SZ", "平安银行", "Ping An Bank", "30000", "SZSE", 100, 9390, 2, 19410000000, ""},
    {"000001.SH", "上证指数", "SSE Composite", "30001", "SSE", 1, 2974930, 2, 0, ""},
    {"399001.SZ", "深证成指", "SZSE Component", "30001", "SZSE", 1, 9524690, 2, 0, ""},
}};

// Seats the Hong Kong broker queues are filled from.
constexpr std::array<int, 12> kSandboxMarketBrokerSeats = {1799, 2299, 3436, 4088, 5338, 6996,
                                                           7389, 8578, 9056, 1456, 2850, 6387};

quint64 sandboxMarketSplitMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// FNV-1a over the code: QHash is seeded per process, this is not.
quint64 sandboxMarketCodeHash(const QString &code)
{
    quint64 h = 0xCBF29CE484222325ull;
    for (const char c : code.toUtf8()) {
        h ^= quint8(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

} // namespace

SandboxMarket::SandboxMarket(quint64 seed)
{
    for (const SandboxMarketListing &l : kSandboxMarketListings) {
        SandboxSecurity s;
        s.securityCode = QString::fromUtf8(l.code);
        s.name = QString::fromUtf8(l.name);
        s.englishName = QString::fromUtf8(l.englishName);
        s.dataType = QString::fromUtf8(l.dataType);
        s.exchange = QString::fromUtf8(l.exchange);
        s.lotSize = l.lotSize;
        s.previousClose = l.previousClose;
        s.decimals = l.decimals;
        s.totalShares = l.totalShares;
        s.underlying = QString::fromUtf8(l.underlying);
        m_index.insert(s.securityCode, int(m_securities.size()));
        m_securities.append(s);
    }
    m_builtInCount = int(m_securities.size());
    SandboxHKUniverse::classifyBuiltIn(m_securities);
    // The blocks come last so the lists before them move as they always have.
    for (const QList<SandboxSecurity> *generated : {&SandboxHKUniverse::generated(), &SandboxHKIndexes::generated(),
                                                    &SandboxAShareUniverse::generated(), &SandboxHKBlocks::generated()}) {
        for (const SandboxSecurity &s : *generated) {
            m_index.insert(s.securityCode, int(m_securities.size()));
            m_securities.append(s);
        }
    }
    reset(seed);
}

void SandboxMarket::reset(quint64 seed)
{
    m_seed = seed;
    m_state = sandboxMarketSplitMix(seed);
    m_steps = 0;
    m_quotes.clear();
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    for (const SandboxSecurity &s : std::as_const(m_securities)) {
        SandboxQuote q;
        q.securityCode = s.securityCode;
        q.dataType = s.dataType;
        q.preClose = q.open = q.high = q.low = q.last = s.previousClose;
        q.timestamp = now;
        m_quotes.append(q);
    }
}

const SandboxSecurity *SandboxMarket::security(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    return it == m_index.constEnd() ? nullptr : &m_securities.at(*it);
}

std::optional<SandboxQuote> SandboxMarket::quote(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    if (it == m_index.constEnd())
        return std::nullopt;
    return m_quotes.at(*it);
}

quint64 SandboxMarket::nextRandom()
{
    // xorshift64*: small, fast and the same on every machine.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

quint64 SandboxMarket::derived(const QString &securityCode, quint64 key, quint64 bound) const
{
    const quint64 mixed = sandboxMarketSplitMix(m_seed ^ sandboxMarketCodeHash(securityCode) ^
                                                (quint64(m_steps) * 0x9E3779B97F4A7C15ull) ^
                                                (key * 0xD6E8FEB86659FD93ull));
    return bound == 0 ? 0 : mixed % bound;
}

void SandboxMarket::step()
{
    ++m_steps;
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    // The generated Hong Kong universe draws from a stream of its own, so the
    // built-in securities move as they always have.
    for (int i = 0; i < m_securities.size(); ++i) {
        const quint64 r = i < m_builtInCount ? nextRandom()
                                             : sandboxMarketSplitMix(m_seed ^ (quint64(m_steps) << 20) ^ quint64(i));
        moveSecurity(m_securities.at(i), m_quotes[i], r);
    }
    for (SandboxQuote &q : m_quotes) {
        q.timestamp = now;
        q.steps = m_steps;
    }
}

void SandboxMarket::moveSecurity(const SandboxSecurity &security, SandboxQuote &quote, quint64 r)
{
    const int market = security.marketDigit();
    int ticks = int(r % 7) - 3; // -3 .. 3
    // Pull back towards the previous close once the price has run 6% away.
    const qint64 drift = quote.last - quote.preClose;
    if ((drift * 100 > quote.preClose * 6 && ticks > 0) ||
        (drift * 100 < -quote.preClose * 6 && ticks < 0))
        ticks = -ticks;

    const qint64 step = security.isIndex() ? 10 : priceStep(market, quote.last);
    // Move by about 0.05% of the price per tick, never less than one step.
    const qint64 unit = std::max<qint64>(1, quote.last * 5 / 10000 / step) * step;
    qint64 price = quote.last + ticks * unit;
    // Back onto the grid of the band the price landed in.
    const qint64 landedStep = security.isIndex() ? 10 : priceStep(market, price);
    price = std::max(landedStep, price / landedStep * landedStep);
    if (hasPriceLimit(security)) {
        const qint64 up = quote.preClose * 11 / 10 / landedStep * landedStep;
        const qint64 down = (quote.preClose * 9 + 9) / 10;
        const qint64 downOnGrid = (down + landedStep - 1) / landedStep * landedStep;
        price = std::clamp(price, downOnGrid, up);
    }

    const qint64 lots = 1 + qint64((r >> 32) % 20);
    const qint64 quantity = security.isIndex() ? lots * 1000000 : lots * security.lotSize;
    quote.lastSide = price > quote.last   ? QLatin1Char('A')
                     : price < quote.last ? QLatin1Char('V')
                                          : QLatin1Char('O');
    quote.last = price;
    quote.high = std::max(quote.high, price);
    quote.low = std::min(quote.low, price);
    quote.lastQuantity = quantity;
    quote.volume += quantity;
    quote.turnover += double(quantity) * double(price) / 1000.0;
}

std::optional<SandboxMarket::OrderBook> SandboxMarket::orderBook(const QString &securityCode,
                                                                 int levels) const
{
    const SandboxSecurity *s = security(securityCode);
    if (!s || s->isIndex() || levels <= 0)
        return std::nullopt;
    const std::optional<SandboxQuote> q = quote(securityCode);
    const int market = s->marketDigit();
    OrderBook book;
    qint64 bid = q->last;
    qint64 ask = q->last + priceStep(market, q->last);
    for (int level = 1; level <= levels; ++level) {
        const quint64 key = quint64(level) * 4;
        if (bid > 0) {
            book.bids.append({level, bid, s->lotSize * qint64(1 + derived(securityCode, key, 80)),
                              int(1 + derived(securityCode, key + 1, 30))});
            bid -= priceStep(market, bid - 1);
        }
        book.asks.append({level, ask, s->lotSize * qint64(1 + derived(securityCode, key + 2, 80)),
                          int(1 + derived(securityCode, key + 3, 30))});
        ask += priceStep(market, ask);
    }
    return book;
}

std::optional<SandboxMarket::BrokerQueue>
SandboxMarket::brokerQueue(const QString &securityCode) const
{
    const SandboxSecurity *s = security(securityCode);
    if (!s || s->isIndex() || s->marketDigit() != 1)
        return std::nullopt;
    BrokerQueue queue;
    for (int side = 0; side < 2; ++side) {
        QList<BrokerItem> &items = side == 0 ? queue.bids : queue.asks;
        const QString type = side == 0 ? QStringLiteral("B") : QStringLiteral("A");
        for (int level = 1; level <= 4; ++level) {
            if (level > 1)
                items.append({level - 1, QStringLiteral("S")});
            const quint64 base = quint64(side * 100 + level * 10);
            const int brokers = int(1 + derived(securityCode, base, 3));
            for (int b = 0; b < brokers; ++b) {
                const quint64 pick =
                    derived(securityCode, base + 1 + quint64(b), kSandboxMarketBrokerSeats.size());
                items.append({kSandboxMarketBrokerSeats.at(pick), type});
            }
        }
    }
    return queue;
}

qint64 SandboxMarket::priceStep(int marketDigit, qint64 price)
{
    if (marketDigit == 2)
        return price >= 1000 ? 10 : 1;
    if (marketDigit != 1)
        return 10;
    // Each band includes its upper bound.
    static constexpr std::array<std::pair<qint64, qint64>, 11> bands = {{{250, 1},
                                                                         {500, 5},
                                                                         {10000, 10},
                                                                         {20000, 20},
                                                                         {100000, 50},
                                                                         {200000, 100},
                                                                         {500000, 200},
                                                                         {1000000, 500},
                                                                         {2000000, 1000},
                                                                         {5000000, 2000},
                                                                         {9995000, 5000}}};
    if (price <= 0)
        return 1;
    for (const auto &[upper, step] : bands) {
        if (price <= upper)
            return step;
    }
    return 5000;
}

QString SandboxMarket::priceText(qint64 price, int decimals)
{
    decimals = std::clamp(decimals, 0, 3);
    const bool negative = price < 0;
    const qint64 magnitude = negative ? -price : price;
    QString text = QString::number(magnitude / 1000);
    if (decimals > 0) {
        const QString fraction =
            QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
        text += QLatin1Char('.') + fraction.left(decimals);
    }
    return negative ? QLatin1Char('-') + text : text;
}

quint64 SandboxMarket::mix(quint64 x)
{
    return sandboxMarketSplitMix(x);
}

quint64 SandboxMarket::codeHash(const QString &code)
{
    return sandboxMarketCodeHash(code);
}

bool SandboxMarket::hasPriceLimit(const SandboxSecurity &security)
{
    return security.marketDigit() == 3 && !security.isIndex();
}
