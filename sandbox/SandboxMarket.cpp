#include "sandbox/SandboxMarket.h"

#include "platform/QZClock.h"
#include "sandbox/SandboxAShareUniverse.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxHKUniverse.h"
#include "sandbox/SandboxWarrants.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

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
constexpr std::array<SandboxMarketListing, 21> kSandboxMarketListings = {{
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
    // The Hang Seng Index future of the month, in whole points, on the index.
    {"HSIF.HK", "恒指期货", "HSI Futures", "10009", "HKFE", 1, 17047000, 0, 0, ""},
}};

// Listed after the generated universe and the warrants, so every security
// before keeps its place and with it its moves.
constexpr std::array<SandboxMarketListing, 2> kSandboxMarketLateListings = {{
    {"399006.SZ", "创业板指", "ChiNext Index", "30001", "SZSE", 1, 1839270, 2, 0, ""},
    // Follows the A shares of both exchanges.
    {"000300.SH", "沪深300", "CSI 300 Index", "30001", "SSE", 1, 3913450, 2, 0, ""},
}};

// The index of Shanghai's and Shenzhen's largest shares together.
constexpr const char *kSandboxMarketAShareWideIndex = "000300.SH";
constexpr int kSandboxMarketAShareWideMembers = 300;

// The codes of the largest A shares of both exchanges by market value, in
// universe order.
QStringList sandboxMarketLargestAShares(const QList<SandboxSecurity> &securities, int count)
{
    const auto value = [](const SandboxSecurity &s) {
        return double(s.totalShares) * double(s.previousClose);
    };
    QList<double> values;
    for (const SandboxSecurity &s : securities)
        if (s.marketDigit() == 3 && !s.isIndex() && s.totalShares > 0)
            values.append(value(s));
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end(), std::greater<double>());
    const double least = values.at(std::min<qsizetype>(count, values.size()) - 1);
    QStringList codes;
    for (const SandboxSecurity &s : securities)
        if (codes.size() < count && s.marketDigit() == 3 && !s.isIndex() && s.totalShares > 0 &&
            value(s) >= least)
            codes.append(s.securityCode);
    return codes;
}

SandboxSecurity sandboxMarketSecurity(const SandboxMarketListing &l)
{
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
    return s;
}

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

// The index the index future tracks, and how far it may stand from it, in
// points.
constexpr const char *kSandboxMarketFutureIndex = "HSI.HK";
constexpr double kSandboxMarketFutureBasis = 60.0;

// How much of a security's move its market shares.
constexpr double kSandboxMarketCorrelation = 0.6;

// A near-normal draw of mean 0 and deviation 1 from one random word: the sum
// of four uniform 16-bit parts, cheap and never beyond 3.5 deviations.
double sandboxMarketNormal(quint64 r)
{
    const quint64 sum = (r & 0xFFFF) + ((r >> 16) & 0xFFFF) + ((r >> 32) & 0xFFFF) + (r >> 48);
    return (double(sum) / 65535.0 - 2.0) * 1.7320508075688772;
}

// The A-share limits of +-10 % on a price grid.
qint64 sandboxMarketLimitUp(qint64 preClose, qint64 step)
{
    return preClose * 11 / 10 / step * step;
}

qint64 sandboxMarketLimitDown(qint64 preClose, qint64 step)
{
    const qint64 down = (preClose * 9 + 9) / 10;
    return (down + step - 1) / step * step;
}

// A drawn price onto the security's grid: at least a step, inside its
// limits, and back onto the grid of the band it landed in.
qint64 sandboxMarketOnGrid(const SandboxSecurity &s, qint64 preClose, double price)
{
    const qint64 step = SandboxMarket::gridStep(s, preClose);
    qint64 onGrid = std::max(step, std::llround(price / double(step)) * step);
    if (SandboxMarket::hasPriceLimit(s))
        onGrid = std::clamp(onGrid, sandboxMarketLimitDown(preClose, step),
                            sandboxMarketLimitUp(preClose, step));
    const qint64 landed = SandboxMarket::gridStep(s, onGrid);
    return std::max(landed, onGrid / landed * landed);
}

// The walk turns back once a price has run this far from the previous close.
constexpr qint64 kSandboxMarketPullBackPercent = 6;

// Where the walk turns back: the pull-back band around the previous close,
// or the open where it opened beyond it.
std::pair<double, double> sandboxMarketBand(double open, qint64 preClose)
{
    const double band = double(preClose * kSandboxMarketPullBackPercent) / 100.0;
    return {std::min(open, double(preClose) - band), std::max(open, double(preClose) + band)};
}

// A price drawn for the day so far, turned back where the walk would have
// turned.
double sandboxMarketTurnedBack(double open, double price, qint64 preClose)
{
    const auto [lower, upper] = sandboxMarketBand(open, preClose);
    for (int i = 0; i < 8 && (price > upper || price < lower); ++i)
        price = price > upper ? 2.0 * upper - price : 2.0 * lower - price;
    return std::clamp(price, lower, upper);
}

// How far above its higher end a walk from 0 to `end` with the given spread
// (the standard deviation of its end) ran: the maximum of a Brownian bridge,
// drawn by inverting its distribution, P(max >= m) = exp(-2 m (m - end) / spread^2).
// The same with -end and the result negated is how far below it ran.
double sandboxMarketBridgeMaximum(double end, double spread, quint64 r)
{
    const double u = (double(r >> 11) + 1.0) / 9007199254740992.0; // (0, 1]
    return (end + std::sqrt(end * end - 2.0 * spread * spread * std::log(u))) / 2.0;
}

// The day so far's range where its walk went on the way, not only where it
// started and stands: a day that ends where it opened still traded above
// and below. Drawn from `draw`, within the band the walk turns back at.
void sandboxMarketSeedRange(const SandboxSecurity &s, SandboxQuote &q, double dailyVolatility,
                            double done, quint64 draw)
{
    const double spread = double(q.open) * dailyVolatility * std::sqrt(std::clamp(done, 0.0, 1.0));
    const double end = double(q.last - q.open);
    const auto [lower, upper] = sandboxMarketBand(double(q.open), q.preClose);
    const double above =
        sandboxMarketBridgeMaximum(end, spread, sandboxMarketSplitMix(draw ^ 0x48494748ull));
    const double below =
        -sandboxMarketBridgeMaximum(-end, spread, sandboxMarketSplitMix(draw ^ 0x4C4F57ull));
    q.high =
        std::max({q.high, q.open, q.last,
                  sandboxMarketOnGrid(s, q.preClose, std::min(double(q.open) + above, upper))});
    q.low = std::min({q.low, q.open, q.last,
                      sandboxMarketOnGrid(s, q.preClose, std::max(double(q.open) + below, lower))});
}

// The last trade of a step onto the quote; the day's sums are the caller's.
void sandboxMarketTrade(SandboxQuote &quote, qint64 price, qint64 quantity, double amount)
{
    quote.lastSide = price > quote.last   ? QLatin1Char('A')
                     : price < quote.last ? QLatin1Char('V')
                                          : QLatin1Char('O');
    quote.last = price;
    // The day's first trade opens it.
    if (quote.open <= 0)
        quote.open = quote.high = quote.low = price;
    quote.high = std::max(quote.high, price);
    quote.low = std::min(quote.low, price);
    quote.lastQuantity = quantity;
    quote.lastAmount = amount;
}

} // namespace

SandboxMarket::SandboxMarket(quint64 seed)
{
    const auto list = [this](const SandboxSecurity &s) {
        m_index.insert(s.securityCode, int(m_securities.size()));
        m_securities.append(s);
    };
    for (const SandboxMarketListing &l : kSandboxMarketListings)
        list(sandboxMarketSecurity(l));
    m_builtInCount = int(m_securities.size());
    SandboxHKUniverse::classifyBuiltIn(m_securities);
    SandboxUSAShareLists::classifyBuiltIn(m_securities);
    // The blocks come after the markets they hold, and each market after the
    // ones before it, so the lists before them move as they always have.
    for (const QList<SandboxSecurity> *generated : {&SandboxHKUniverse::generated(), &SandboxHKIndexes::generated(),
                                                    &SandboxAShareUniverse::generated(), &SandboxHKBlocks::generated(),
                                                    &SandboxUSAShareLists::generated(), &SandboxWarrants::securities()}) {
        for (const SandboxSecurity &s : *generated)
            list(s);
    }
    for (const SandboxMarketListing &l : kSandboxMarketLateListings)
        list(sandboxMarketSecurity(l));
    reset(seed);
}

void SandboxMarket::reset(quint64 seed)
{
    m_seed = seed;
    m_state = sandboxMarketSplitMix(seed);
    m_steps = 0;
    m_marketSteps.fill(0);
    m_hadDay.fill(false);
    m_quotes.clear();
    m_sessions.clear();
    drawProfiles();
    const qint64 now = this->now();
    for (int i = 0; i < m_securities.size(); ++i) {
        const SandboxSecurity &s = m_securities.at(i);
        SandboxQuote q;
        q.securityCode = s.securityCode;
        q.dataType = s.dataType;
        q.preClose = s.previousClose;
        // The open gaps from the previous close by a fraction of a day's move.
        const quint64 draw = sandboxMarketSplitMix(seed ^ sandboxMarketCodeHash(s.securityCode) ^ 0x4F50454Eull);
        const double gap = sandboxMarketNormal(draw) * 0.3 * m_profiles.at(i).dailyVolatility;
        const qint64 open =
            sandboxMarketOnGrid(s, s.previousClose, double(s.previousClose) * (1.0 + gap));
        q.open = q.high = q.low = q.last = open;
        q.timestamp = now;
        m_quotes.append(q);
    }
    for (const int i : std::as_const(m_followers)) {
        SandboxQuote &q = m_quotes[i];
        q.open = q.high = q.low = q.last = q.preClose;
        follow(q, m_profiles[i], 0);
        q.open = q.high = q.low = q.last;
        q.volume = 0;
        q.turnover = 0;
        q.lastQuantity = 0;
        q.lastAmount = 0;
    }
    m_minuteMarks.clear();
    markMinute();
    m_answeredMinutes.clear();
}

void SandboxMarket::seedDaySoFar(const std::array<DaySoFar, 4> &days)
{
    for (size_t digit = 0; digit < days.size() && digit < m_hadDay.size(); ++digit)
        m_hadDay[digit] = m_hadDay[digit] || days[digit].date.isValid();
    // The open a day seeded before it already holds.
    const auto dayOpen = [](const SandboxQuote &q, const Profile &p) {
        return q.open > 0 ? q.open : p.pendingOpen > 0 ? p.pendingOpen : q.last;
    };
    // No trade yet: the price is the previous close, no change until it trades.
    const auto standBeforeOpen = [](SandboxQuote &q, Profile &p) {
        p.pendingOpen = q.last > 0 ? q.last : 0;
        q.last = q.preClose;
        q.lastSide = QLatin1Char('O');
        q.open = q.high = q.low = 0;
    };
    for (int i = 0; i < m_securities.size(); ++i) {
        Profile &p = m_profiles[i];
        if (!p.members.isEmpty() || p.underlying >= 0 || p.warrantOf >= 0)
            continue;
        const SandboxSecurity &s = m_securities.at(i);
        const DaySoFar &day = days[size_t(std::clamp(p.market, 0, int(days.size()) - 1))];
        SandboxQuote &q = m_quotes[i];
        const qint64 open = dayOpen(q, p);
        p.pendingOpen = 0;
        // A day's move grows with the square root of the time traded.
        const quint64 draw =
            sandboxMarketSplitMix(m_seed ^ sandboxMarketCodeHash(s.securityCode) ^
                                  (quint64(day.date.toJulianDay()) << 24) ^ 0x4E4F57ull);
        const double move = sandboxMarketNormal(draw) * p.dailyVolatility *
                            std::sqrt(std::clamp(day.done, 0.0, 1.0));
        const double drawn =
            sandboxMarketTurnedBack(double(open), double(open) * (1.0 + move), q.preClose);
        const qint64 last = sandboxMarketOnGrid(s, q.preClose, drawn);
        q.lastSide = last > open   ? QLatin1Char('A')
                     : last < open ? QLatin1Char('V')
                                   : QLatin1Char('O');
        q.last = last;
        if (day.done > 0) {
            q.open = open;
            q.high = std::max(open, last);
            q.low = std::min(open, last);
            sandboxMarketSeedRange(s, q, p.dailyVolatility, day.done, draw);
        } else {
            q.open = q.high = q.low = 0;
        }
    }
    for (const int i : std::as_const(m_followers)) {
        SandboxQuote &q = m_quotes[i];
        Profile &p = m_profiles[i];
        const qint64 open = dayOpen(q, p);
        q.open = q.high = q.low = q.last = open;
        follow(q, p, 0); // which lets the drawn open go
        q.lastQuantity = 0;
        q.lastAmount = 0;
        const DaySoFar &day = days[size_t(std::clamp(p.market, 0, int(days.size()) - 1))];
        if (day.done <= 0) {
            q.open = q.high = q.low = 0;
            continue;
        }
        // An index went up and down with its members on the way as well.
        const SandboxSecurity &s = m_securities.at(i);
        sandboxMarketSeedRange(
            s, q, m_profiles.at(i).dailyVolatility, day.done,
            sandboxMarketSplitMix(m_seed ^ sandboxMarketCodeHash(s.securityCode) ^
                                  (quint64(day.date.toJulianDay()) << 24) ^ 0x52414E47ull));
    }
    // Last, so the followers are drawn after their members' opens. An index
    // future keeps the price its evening traded at.
    for (int i = 0; i < m_securities.size(); ++i) {
        Profile &p = m_profiles[i];
        const DaySoFar &day = days[size_t(std::clamp(p.market, 0, int(days.size()) - 1))];
        if (!isFuture(m_securities.at(i)) && day.date.isValid() && day.done <= 0 && !day.opened)
            standBeforeOpen(m_quotes[i], p);
    }
    // The speeds count from the seeded prices, not from the open.
    m_minuteMarks.clear();
    markMinute();
    m_answeredMinutes.clear();
}

void SandboxMarket::drawProfiles()
{
    m_profiles.clear();
    m_followers.clear();
    m_profiles.reserve(m_securities.size());
    const auto between = [](quint64 draw, double low, double high) {
        return low + (high - low) * double(draw % 1000001) / 1000000.0;
    };
    for (const SandboxSecurity &s : std::as_const(m_securities)) {
        const quint64 draw = sandboxMarketSplitMix(m_seed ^ sandboxMarketCodeHash(s.securityCode) ^ 0x564F4Cull);
        const quint64 more = sandboxMarketSplitMix(draw);
        Profile p;
        p.market = s.marketDigit();
        p.index = s.isIndex();
        p.limited = hasPriceLimit(s);
        const double capital = double(s.totalShares) * double(s.previousClose) / 1000.0;
        const bool derivative = s.dataType == QLatin1String("10003") || s.dataType == QLatin1String("10004");
        if (s.isIndex())
            p.dailyVolatility = between(draw, 0.008, 0.015);
        else if (derivative)
            p.dailyVolatility = between(draw, 0.05, 0.08);
        else if (s.totalShares == 0 || s.dataType == QLatin1String("10002"))
            p.dailyVolatility = between(draw, 0.008, 0.015); // funds
        else if (s.previousClose < 1000 || capital < 5e9)
            p.dailyVolatility = between(draw, 0.03, 0.05);
        else if (capital >= 1e11)
            p.dailyVolatility = between(draw, 0.01, 0.02);
        else
            p.dailyVolatility = between(draw, 0.02, 0.03);
        // A day trades 0.03 % to 0.25 % of the shares in issue.
        const double stepsPerDay = double(tradingDayMSecs(s.marketDigit())) / double(std::max<qint64>(1, m_stepIntervalMs));
        if (s.totalShares > 0 && s.lotSize > 0) {
            const double dayShares = double(s.totalShares) * between(more, 0.0003, 0.0025);
            p.meanLots = std::max<qint64>(1, qint64(dayShares / stepsPerDay / double(s.lotSize)));
        } else {
            p.meanLots = 10;
        }
        if (s.totalShares > 0 && !derivative && !s.isIndex()) {
            // P/E of 5 to 40 (one in ten makes a loss), P/B of 0.5 to 6, and
            // 30 % to 100 % of the shares in free float.
            const quint64 book = sandboxMarketSplitMix(more);
            const double pe = between(book, 5.0, 40.0);
            const bool loss = (book >> 40) % 10 == 0;
            p.fundamentals.earningsPerShare = double(s.previousClose) / pe * (loss ? -0.3 : 1.0);
            p.fundamentals.netAssetsPerShare = double(s.previousClose) / between(book >> 20, 0.5, 6.0);
            p.fundamentals.totalShares = s.totalShares;
            p.fundamentals.floatShares =
                s.marketDigit() == 2 ? s.totalShares : qint64(double(s.totalShares) * between(book >> 8, 0.3, 1.0));
        }
        p.stepSigma = p.dailyVolatility
                      * std::sqrt(double(m_stepIntervalMs) / double(tradingDayMSecs(p.market)));
        if (s.isIndex()) {
            // A walking index trades the size of its market.
            switch (s.marketDigit()) {
            case 1: p.dayTurnover = between(more, 3e10, 8e10); p.averagePrice = 8; break;
            case 2: p.dayTurnover = between(more, 1e11, 3e11); p.averagePrice = 45; break;
            default: p.dayTurnover = between(more, 3e11, 5e11); p.averagePrice = 12; break;
            }
        }
        m_profiles.append(p);
    }
    for (int i = 0; i < m_securities.size(); ++i) {
        const SandboxSecurity &s = m_securities.at(i);
        if (isFuture(s)) {
            // Tracks its index (moved before it, in the same pass) with a
            // basis of its own.
            m_profiles[i].underlying = int(m_index.value(QLatin1String(kSandboxMarketFutureIndex), -1));
            m_profiles[i].meanLots = 10;
            if (m_profiles[i].underlying >= 0)
                m_followers.append(i);
            continue;
        }
        if (i >= m_builtInCount && !s.underlying.isEmpty()) {
            // A generated warrant or CBBC: priced from its underlying, after it.
            m_profiles[i].warrantOf = int(m_index.value(s.underlying, -1));
            m_profiles[i].warrant = SandboxWarrants::terms(s.securityCode);
            if (m_profiles[i].warrant)
                m_profiles[i].meanLots = m_profiles[i].warrant->dailyLots;
            if (m_profiles[i].warrantOf >= 0)
                m_followers.append(i);
            continue;
        }
        if (!s.isIndex())
            continue;
        // The A-share indexes walk, but for the one of the largest A shares;
        // the US indexes and every block follow their stocks.
        QStringList codes;
        if (s.marketDigit() == 1) {
            codes = SandboxHKIndexes::constituents(s.securityCode);
            if (codes.isEmpty())
                codes = SandboxHKBlocks::members(s.securityCode);
        } else if (s.securityCode == QLatin1String(kSandboxMarketAShareWideIndex)) {
            codes = sandboxMarketLargestAShares(m_securities, kSandboxMarketAShareWideMembers);
        } else if (s.marketDigit() == 2 || !s.dataType.endsWith(QLatin1String("0001"))) {
            codes = SandboxUSAShareLists::constituents(s.securityCode);
        }
        QList<std::pair<int, double>> members;
        double total = 0;
        for (const QString &code : std::as_const(codes)) {
            const auto it = m_index.constFind(code);
            if (it == m_index.constEnd() || m_securities.at(*it).isIndex())
                continue;
            const SandboxSecurity &member = m_securities.at(*it);
            const double weight = double(member.totalShares) * double(member.previousClose);
            if (weight <= 0)
                continue;
            members.append({*it, weight});
            total += weight;
        }
        if (members.isEmpty())
            continue;
        for (auto &member : members)
            member.second /= total;
        m_profiles[i].members = members;
        m_followers.append(i);
    }
    // An index future after the index it tracks, the warrants after both.
    const auto rank = [this](int i) {
        return m_profiles.at(i).warrantOf >= 0 ? 2 : m_profiles.at(i).underlying >= 0 ? 1 : 0;
    };
    std::stable_sort(m_followers.begin(), m_followers.end(), [rank](int a, int b) { return rank(a) < rank(b); });
}

const SandboxSecurity *SandboxMarket::security(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    return it == m_index.constEnd() ? nullptr : &m_securities.at(*it);
}

QList<SandboxMarket::Session> SandboxMarket::sessions(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    return it == m_index.constEnd() || *it >= m_sessions.size() ? QList<Session>()
                                                                : m_sessions.at(*it);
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

quint64 SandboxMarket::derivedAt(const QString &securityCode, quint64 key, quint64 bound,
                                 qint64 steps) const
{
    const quint64 mixed = sandboxMarketSplitMix(m_seed ^ sandboxMarketCodeHash(securityCode) ^
                                                (quint64(steps) * 0x9E3779B97F4A7C15ull) ^
                                                (key * 0xD6E8FEB86659FD93ull));
    return bound == 0 ? 0 : mixed % bound;
}

void SandboxMarket::drawFactors()
{
    // One draw per market that every security of it shares in part, so a
    // market moves together and its indexes move as markets do.
    for (int market = 0; market < int(m_factors.size()); ++market)
        m_factors[size_t(market)] =
            sandboxMarketNormal(sandboxMarketSplitMix(m_seed ^ (quint64(m_steps) << 8) ^ quint64(market) ^ 0x46414354ull));
}

// The generated Hong Kong universe draws from a stream of its own, so the
// built-in securities' stream does not depend on the universe's size.
quint64 SandboxMarket::generatedDraw(int i) const
{
    return sandboxMarketSplitMix(m_seed ^ (quint64(m_steps) << 20) ^ quint64(i));
}

void SandboxMarket::countMarketSteps()
{
    for (size_t market = 0; market < m_marketSteps.size(); ++market)
        if (isTrading(int(market))) {
            ++m_marketSteps[market];
            m_hadDay[market] = true;
        }
}

qint64 SandboxMarket::stepCount(int marketDigit) const
{
    return marketDigit >= 0 && marketDigit < int(m_marketSteps.size())
               ? m_marketSteps[size_t(marketDigit)]
               : m_steps;
}

void SandboxMarket::step()
{
    ++m_steps;
    countMarketSteps();
    const qint64 now = this->now();
    drawFactors();
    // One detach check per step, not one per security.
    SandboxQuote *quotes = m_quotes.data();
    Profile *profiles = m_profiles.data();
    for (int i = 0; i < m_securities.size(); ++i) {
        const quint64 r = i < m_builtInCount ? nextRandom() : generatedDraw(i);
        const Profile &p = profiles[i];
        if (p.members.isEmpty() && p.underlying < 0 && p.warrantOf < 0 && isTrading(p.market))
            moveSecurity(m_securities.at(i), quotes[i], profiles[i], r);
    }
    for (const int i : std::as_const(m_followers))
        if (isTrading(profiles[i].market))
            follow(quotes[i], profiles[i], generatedDraw(i));
    for (int i = 0; i < m_quotes.size(); ++i) {
        quotes[i].timestamp = now;
        // A closed market's quotes keep the step they last moved in.
        if (isTrading(profiles[i].market))
            quotes[i].steps = m_steps;
    }
    markMinuteIfDue();
}

qint64 SandboxMarket::stepsPerMinute() const
{
    return std::max<qint64>(1, 60000 / std::max<qint64>(1, m_stepIntervalMs));
}

void SandboxMarket::markMinuteIfDue()
{
    if (m_steps % stepsPerMinute() == 0)
        markMinute();
}

void SandboxMarket::markMinute()
{
    MinuteMark mark{m_steps, {}};
    mark.lasts.reserve(m_quotes.size());
    for (const SandboxQuote &q : std::as_const(m_quotes))
        mark.lasts.append(q.last);
    m_minuteMarks.push_back(std::move(mark));
    while (m_minuteMarks.size() > size_t(kMinuteMarks))
        m_minuteMarks.pop_front();
}

void SandboxMarket::carryDay(const QString &securityCode, qint64 high, qint64 low, qint64 volume, double turnover)
{
    const auto it = m_index.constFind(securityCode);
    if (it == m_index.constEnd())
        return;
    SandboxQuote &q = m_quotes[*it];
    if (high > 0 && low > 0 && low <= high) {
        q.high = std::max(high, q.last);
        q.low = std::min(low, q.last);
    }
    Profile &p = m_profiles[*it];
    if (!p.members.isEmpty()) {
        qint64 sumVolume = 0;
        double sumTurnover = 0;
        for (const auto &[member, weight] : std::as_const(p.members)) {
            sumVolume += m_quotes.at(member).volume;
            sumTurnover += m_quotes.at(member).turnover;
        }
        p.carriedVolume = volume - sumVolume;
        p.carriedTurnover = turnover - sumTurnover;
    }
    q.volume = std::max<qint64>(0, volume);
    q.turnover = std::max(0.0, turnover);
}

qint64 SandboxMarket::stepLots(quint64 draw, const Profile &profile)
{
    // From 1 up, on average the usual mean (a lot more than meanLots, the
    // half lot of rounding) times how busy the day is.
    const qint64 spread = std::max<qint64>(
        1, std::llround(2.0 * (double(profile.meanLots) + 0.5) * profile.activity - 1.0));
    return 1 + qint64(draw % quint64(spread));
}

double SandboxMarket::activity(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    return it != m_index.constEnd() ? m_profiles.at(*it).activity : 1.0;
}

void SandboxMarket::setActivity(const QString &securityCode, double activity)
{
    if (const auto it = m_index.constFind(securityCode); it != m_index.constEnd())
        m_profiles[*it].activity = activity > 0 ? activity : 1.0;
}

double SandboxMarket::speedPercent(const QString &securityCode, int minutes) const
{
    const auto it = m_index.constFind(securityCode);
    if (it == m_index.constEnd() || m_minuteMarks.empty())
        return 0;
    const qint64 back = m_steps - qint64(std::max(0, minutes)) * stepsPerMinute();
    const MinuteMark *base = &m_minuteMarks.front();
    for (const MinuteMark &mark : m_minuteMarks) {
        if (mark.step > back)
            break;
        base = &mark;
    }
    const qint64 then = *it < base->lasts.size() ? base->lasts.at(*it) : 0;
    return then > 0 ? double(m_quotes.at(*it).last - then) * 100.0 / double(then) : 0;
}

void SandboxMarket::stepOnly(const QString &securityCode)
{
    const auto it = m_index.constFind(securityCode);
    const int i = it == m_index.constEnd() ? -1 : *it;
    if (i < 0 || !m_profiles.at(i).members.isEmpty() || m_profiles.at(i).underlying >= 0 || m_followers.contains(i)) {
        step();
        return;
    }
    ++m_steps;
    countMarketSteps();
    drawFactors();
    // The built-in stream is drawn as step() draws it, one value per built-in.
    quint64 r = 0;
    if (i < m_builtInCount) {
        for (int k = 0; k < m_builtInCount; ++k) {
            const quint64 drawn = nextRandom();
            if (k == i)
                r = drawn;
        }
    } else {
        for (int k = 0; k < m_builtInCount; ++k)
            nextRandom();
        r = generatedDraw(i);
    }
    SandboxQuote &quote = m_quotes[i];
    quote.timestamp = now();
    if (isTrading(m_profiles.at(i).market)) {
        moveSecurity(m_securities.at(i), quote, m_profiles[i], r);
        quote.steps = m_steps;
    }
    markMinuteIfDue();
}

qint64 SandboxMarket::now() const
{
    return m_clock ? m_clock() : QZClock::shared()->currentMSecsSinceEpoch();
}

void SandboxMarket::rollDay(int marketDigit, const QDate &endedDay)
{
    // A day the market never had is no session of it.
    const bool known = marketDigit >= 0 && marketDigit < int(m_hadDay.size());
    const QDate finishedDay =
        known && std::exchange(m_hadDay[size_t(marketDigit)], false) ? endedDay : QDate();
    if (finishedDay.isValid() && m_sessions.size() != m_quotes.size())
        m_sessions.resize(m_quotes.size());
    for (int i = 0; i < m_quotes.size(); ++i) {
        Profile &p = m_profiles[i];
        if (p.market != marketDigit)
            continue;
        SandboxQuote &q = m_quotes[i];
        // A rolled day opens where the day before closed.
        p.pendingOpen = 0;
        if (finishedDay.isValid() && q.last > 0) {
            QList<Session> &kept = m_sessions[i];
            // A clock set back and forward again finishes a day once.
            while (!kept.isEmpty() && kept.constLast().day >= finishedDay)
                kept.removeLast();
            Session session{finishedDay, q};
            SandboxQuote &day = session.quote;
            day.open = day.open > 0 ? day.open : day.last;
            day.high = std::max(day.high, day.last);
            day.low = day.low > 0 ? std::min(day.low, day.last) : day.last;
            kept.append(session);
        }
        // The day's close is the next day's previous close: no change until it trades.
        if (finishedDay.isValid())
            q.preClose = q.last;
        // No open, high or low until its first trade.
        q.open = q.high = q.low = 0;
        q.volume = 0;
        q.turnover = 0;
        q.lastQuantity = 0;
        q.lastAmount = 0;
        q.lastSide = QLatin1Char('O');
        p.carriedVolume = 0;
        p.carriedTurnover = 0;
        m_answeredMinutes.remove(q.securityCode);
        for (MinuteMark &mark : m_minuteMarks)
            if (i < mark.lasts.size())
                mark.lasts[i] = q.last;
    }
}

void SandboxMarket::setTrading(int marketDigit, bool trading)
{
    if (marketDigit >= 0 && marketDigit < int(m_trading.size()))
        m_trading[size_t(marketDigit)] = trading;
}

bool SandboxMarket::isTrading(int marketDigit) const
{
    return marketDigit < 0 || marketDigit >= int(m_trading.size()) || m_trading[size_t(marketDigit)];
}

void SandboxMarket::setStepInterval(qint64 intervalMs)
{
    if (intervalMs <= 0 || intervalMs == m_stepIntervalMs)
        return;
    m_stepIntervalMs = intervalMs;
    // The sizes of the trades depend on the steps a day has.
    const QList<Profile> before = m_profiles;
    drawProfiles();
    for (int i = 0; i < before.size() && i < m_profiles.size(); ++i) {
        m_profiles[i].carry = before.at(i).carry;
        m_profiles[i].carriedVolume = before.at(i).carriedVolume;
        m_profiles[i].carriedTurnover = before.at(i).carriedTurnover;
    }
    // A minute is another number of steps now.
    m_minuteMarks.clear();
    markMinute();
}

double SandboxMarket::dailyVolatility(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    return it == m_index.constEnd() ? 0.0 : m_profiles.at(*it).dailyVolatility;
}

QList<std::pair<QString, double>> SandboxMarket::indexWeights(const QString &securityCode) const
{
    QList<std::pair<QString, double>> out;
    const auto it = m_index.constFind(securityCode);
    if (it == m_index.constEnd())
        return out;
    for (const auto &[member, weight] : m_profiles.at(*it).members)
        out.append({m_securities.at(member).securityCode, weight});
    return out;
}

std::optional<SandboxMarket::Fundamentals> SandboxMarket::fundamentals(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    if (it == m_index.constEnd() || m_profiles.at(*it).fundamentals.totalShares <= 0)
        return std::nullopt;
    return m_profiles.at(*it).fundamentals;
}

std::optional<double> SandboxMarket::turnoverRate(const QString &securityCode, qint64 volume) const
{
    const auto it = m_index.constFind(securityCode);
    if (it == m_index.constEnd())
        return std::nullopt;
    const qint64 floatShares = m_profiles.at(*it).fundamentals.floatShares;
    const qint64 shares = floatShares > 0 ? floatShares : m_securities.at(*it).totalShares;
    if (shares <= 0)
        return std::nullopt;
    return double(volume) * 100.0 / double(shares);
}

SandboxMarket::StepSize SandboxMarket::stepSize(const QString &securityCode) const
{
    const auto it = m_index.constFind(securityCode);
    if (it == m_index.constEnd())
        return {};
    const SandboxSecurity &s = m_securities.at(*it);
    const Profile &p = m_profiles.at(*it);
    if (!p.members.isEmpty()) {
        StepSize sum;
        for (const auto &member : p.members) {
            const StepSize m = stepSize(m_securities.at(member.first).securityCode);
            sum.volume += m.volume;
            sum.amount += m.amount;
        }
        return sum;
    }
    if (s.isIndex()) {
        const double stepsPerDay = double(tradingDayMSecs(s.marketDigit())) / double(m_stepIntervalMs);
        return {p.dayTurnover / stepsPerDay / p.averagePrice, p.dayTurnover / stepsPerDay};
    }
    const double shares = (double(p.meanLots) + 0.5) * double(s.lotSize);
    return {shares, shares * double(s.previousClose) / 1000.0};
}

qint64 SandboxMarket::tradingDayMSecs(int marketDigit)
{
    switch (marketDigit) {
    case 1: return qint64(330) * 60000;
    case 3: return qint64(240) * 60000;
    default: return qint64(390) * 60000;
    }
}

void SandboxMarket::moveSecurity(const SandboxSecurity &security, SandboxQuote &quote, Profile &profile, quint64 r)
{
    // The day's first trade goes on from the open it was seeded to.
    if (profile.pendingOpen > 0 && quote.open <= 0)
        quote.last = profile.pendingOpen;
    profile.pendingOpen = 0;
    const int market = profile.market;
    const bool index = profile.index;
    const double sigma = double(quote.last) * profile.stepSigma;
    const double common = m_factors[size_t(std::clamp(market, 0, int(m_factors.size()) - 1))];
    double move = (kSandboxMarketCorrelation * common
                   + std::sqrt(1.0 - kSandboxMarketCorrelation * kSandboxMarketCorrelation) * sandboxMarketNormal(r))
                  * sigma;
    // Pull back towards the previous close once the price has run 6% away.
    const qint64 drift = quote.last - quote.preClose;
    const qint64 band = quote.preClose * kSandboxMarketPullBackPercent;
    if ((drift * 100 > band && move > 0) || (drift * 100 < -band && move < 0))
        move = -move;
    profile.carry += move;

    // Whole steps of the carry, the rest kept; never more than 1 % (or one
    // step) at once.
    const qint64 cap = std::max<qint64>(quote.last / 100, index ? 10 : priceStep(market, quote.last + 1));
    qint64 price = quote.last;
    if (index || market != 1) {
        const qint64 step = index ? 10 : priceStep(market, quote.last);
        const qint64 steps = std::clamp<qint64>(qint64(profile.carry / double(step)), -cap / step, cap / step);
        price += steps * step;
    } else {
        for (;;) {
            const qint64 up = priceStep(market, price + 1);
            const qint64 down = priceStep(market, price - 1);
            const double done = double(price - quote.last);
            if (profile.carry - done >= double(up) && price + up - quote.last <= cap)
                price += up;
            else if (profile.carry - done <= -double(down) && quote.last - (price - down) <= cap && price - down > 0)
                price -= down;
            else
                break;
        }
    }
    const qint64 landedStep = index ? 10 : priceStep(market, price);
    price = std::max(landedStep, price / landedStep * landedStep);
    if (profile.limited) {
        const qint64 limited = std::clamp(price, sandboxMarketLimitDown(quote.preClose, landedStep),
                                          sandboxMarketLimitUp(quote.preClose, landedStep));
        if (limited != price)
            profile.carry = 0;
        price = limited;
    }
    profile.carry -= double(price - quote.last);

    const quint64 sizeDraw = sandboxMarketSplitMix(r ^ 0x51554E54ull);
    qint64 quantity = 0;
    double amount = 0;
    if (index) {
        const double stepsPerDay = double(tradingDayMSecs(market)) / double(m_stepIntervalMs);
        amount = profile.dayTurnover / stepsPerDay * (0.5 + double(sizeDraw % 1001) / 1000.0);
        quantity = std::max<qint64>(1, qint64(amount / profile.averagePrice));
    } else {
        const qint64 lots = stepLots(sizeDraw, profile);
        quantity = lots * security.lotSize;
        amount = double(quantity) * double(price) / 1000.0;
    }
    sandboxMarketTrade(quote, price, quantity, amount);
    quote.volume += quantity;
    quote.turnover += amount;
}

void SandboxMarket::follow(SandboxQuote &quote, Profile &profile, quint64 r)
{
    // Its price follows its members' or underlying's anew.
    profile.pendingOpen = 0;
    if (profile.warrantOf >= 0) {
        followUnderlying(quote, profile, r);
        return;
    }
    if (profile.underlying < 0) {
        followMembers(quote, profile);
        return;
    }
    // The index in whole points and a basis that walks a point at a time,
    // never beyond kSandboxMarketFutureBasis points either way.
    const SandboxQuote &index = m_quotes.at(profile.underlying);
    if (r != 0) {
        const int move = int(r % 5) - 2; // -2 .. 2, a point on two draws in five
        const double basis = profile.carry + (move > 1 ? 1000.0 : move < -1 ? -1000.0 : 0.0);
        if (std::abs(basis) <= kSandboxMarketFutureBasis * 1000.0)
            profile.carry = basis;
    }
    const qint64 price = std::max<qint64>(1000, (index.last + 500) / 1000 * 1000 + qint64(profile.carry));
    const qint64 contracts = r == 0 ? 0 : stepLots(sandboxMarketSplitMix(r), profile);
    const double amount = futureContractsValue(contracts, price);
    sandboxMarketTrade(quote, price, contracts, amount);
    quote.volume += contracts;
    quote.turnover += amount;
}

void SandboxMarket::followUnderlying(SandboxQuote &quote, Profile &profile, quint64 r)
{
    const SandboxWarrants::Terms *terms = profile.warrant;
    if (!terms)
        return;
    // Worked out again only when the underlying has moved.
    const qint64 underlying = m_quotes.at(profile.warrantOf).last;
    if (underlying != profile.pricedAt) {
        profile.pricedValue =
            SandboxWarrants::priceAt(*terms, underlying, SandboxWarrants::yearsLeft(*terms), terms->callPrice);
        profile.pricedAt = underlying;
    }
    const qint64 price = profile.pricedValue;
    const qint64 quantity =
        r == 0 ? 0 : stepLots(sandboxMarketSplitMix(r), profile) * terms->lotSize;
    const double amount = double(quantity) * double(price) / 1000.0;
    sandboxMarketTrade(quote, price, quantity, amount);
    quote.volume += quantity;
    quote.turnover += amount;
}

void SandboxMarket::followMembers(SandboxQuote &quote, const Profile &profile)
{
    double change = 0;
    qint64 volume = 0;
    qint64 quantity = 0;
    double turnover = 0;
    double amount = 0;
    for (const auto &[member, weight] : profile.members) {
        const SandboxQuote &m = m_quotes.at(member);
        change += weight * (double(m.last) / double(m.preClose) - 1.0);
        volume += m.volume;
        turnover += m.turnover;
        quantity += m.lastQuantity;
        amount += m.lastAmount;
    }
    const qint64 price = std::max<qint64>(10, std::llround(double(quote.preClose) * (1.0 + change) / 10.0) * 10);
    sandboxMarketTrade(quote, price, quantity, amount);
    quote.volume = std::max<qint64>(0, volume + profile.carriedVolume);
    quote.turnover = std::max(0.0, turnover + profile.carriedTurnover);
}

std::optional<SandboxMarket::OrderBook> SandboxMarket::orderBook(const QString &securityCode,
                                                                 int levels) const
{
    const SandboxSecurity *s = security(securityCode);
    if (!s || s->isIndex() || levels <= 0)
        return std::nullopt;
    const std::optional<SandboxQuote> q = quote(securityCode);
    const int market = s->marketDigit();
    // Drawn from the market's own steps: a closed market's book stands still.
    const qint64 at = stepCount(market);
    const auto drawn = [&](quint64 key, quint64 bound) {
        return derivedAt(securityCode, key, bound, at);
    };
    // The index future's levels are a point apart, as it trades.
    const bool future = isFuture(*s);
    const auto below = [&](qint64 price) {
        return future ? gridStep(*s, price) : priceStep(market, price - 1);
    };
    const auto above = [&](qint64 price) {
        return future ? gridStep(*s, price) : stepUp(market, price);
    };
    OrderBook book;
    qint64 bid = q->last;
    qint64 ask = q->last + above(q->last);
    // Hong Kong's spread table starts at 0.01: no bid below it, as no order
    // below it is taken.
    const qint64 lowest = market == 1 ? 10 : 1;
    for (int level = 1; level <= levels; ++level) {
        const quint64 key = quint64(level) * 4;
        if (bid >= lowest) {
            book.bids.append(
                {level, bid, s->lotSize * qint64(1 + drawn(key, 80)), int(1 + drawn(key + 1, 30))});
            bid -= below(bid);
        }
        book.asks.append(
            {level, ask, s->lotSize * qint64(1 + drawn(key + 2, 80)), int(1 + drawn(key + 3, 30))});
        ask += above(ask);
    }
    return book;
}

std::optional<SandboxMarket::BrokerQueue>
SandboxMarket::brokerQueueAhead(const QString &securityCode, qint64 steps) const
{
    const SandboxSecurity *s = security(securityCode);
    if (!s || s->isIndex() || isFuture(*s) || s->marketDigit() != 1)
        return std::nullopt;
    const qint64 at = stepCount(1) + steps;
    BrokerQueue queue;
    for (int side = 0; side < 2; ++side) {
        QList<BrokerItem> &items = side == 0 ? queue.bids : queue.asks;
        const QString type = side == 0 ? QStringLiteral("B") : QStringLiteral("A");
        for (int level = 1; level <= 4; ++level) {
            if (level > 1)
                items.append({level - 1, QStringLiteral("S")});
            const quint64 base = quint64(side * 100 + level * 10);
            const int brokers = int(1 + derivedAt(securityCode, base, 3, at));
            for (int b = 0; b < brokers; ++b) {
                const quint64 pick = derivedAt(securityCode, base + 1 + quint64(b),
                                               kSandboxMarketBrokerSeats.size(), at);
                items.append({kSandboxMarketBrokerSeats.at(pick), type});
            }
        }
    }
    return queue;
}

bool SandboxMarket::isFuture(const SandboxSecurity &security)
{
    return security.dataType == QLatin1String("10009");
}

double SandboxMarket::tradeValue(const SandboxSecurity &security, qint64 quantity, double price)
{
    return isFuture(security) ? futureContractsValue(quantity, price)
                              : double(quantity) * price / 1000.0;
}

double SandboxMarket::futureContractsValue(qint64 contracts, double price)
{
    return double(contracts) * price / 1000.0 * 50.0;
}

qint64 SandboxMarket::gridStep(const SandboxSecurity &security, qint64 price)
{
    if (security.isIndex())
        return 10;
    if (isFuture(security))
        return 1000;
    return priceStep(security.marketDigit(), price);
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

qint64 SandboxMarket::stepUp(int marketDigit, qint64 price)
{
    // A Hong Kong band includes its upper bound, so the step above a bound
    // is the next band's.
    return priceStep(marketDigit, marketDigit == 1 ? price + 1 : price);
}

QString SandboxMarket::tickQuantityText(qint64 quantity)
{
    static constexpr struct
    {
        qint64 unit;
        char suffix;
    } kUnits[] = {{1'000'000'000'000, 'T'}, {1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};
    const qint64 magnitude = quantity < 0 ? -quantity : quantity;
    if (magnitude < 100'000)
        return QString::number(quantity);
    for (const auto &u : kUnits) {
        if (magnitude < u.unit)
            continue;
        // Hundredths of the unit, rounded down: a shown size is never more
        // than what traded.
        const qint64 hundredths = magnitude / (u.unit / 100);
        QString text = QString::number(hundredths / 100);
        if (const qint64 fraction = hundredths % 100; fraction != 0) {
            text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
        }
        return (quantity < 0 ? QStringLiteral("-") : QString()) + text + QLatin1Char(u.suffix);
    }
    return QString::number(quantity);
}

QString SandboxMarket::priceText(qint64 price, int decimals)
{
    // Prices are kept in thousandths: a fourth digit (US prices under a
    // dollar) is always 0.
    decimals = std::clamp(decimals, 0, 4);
    const bool negative = price < 0;
    const qint64 magnitude = negative ? -price : price;
    QString text = QString::number(magnitude / 1000);
    if (decimals > 0) {
        const QString fraction =
            QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
        text += QLatin1Char('.') + fraction.left(decimals) + (decimals > 3 ? QStringLiteral("0") : QString());
    }
    // A change below the shown digits is no fall: "-0.00" is written "0.00".
    const bool shownNonZero = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    });
    return negative && shownNonZero ? QLatin1Char('-') + text : text;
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
