/*
 * Derives a mainland share for some of the generated Hong Kong Main Board stocks. One pass over
 * that universe picks stocks by a hash of their code and fills two lists in step, so index i of
 * the pairs and index i of the share records are the same company. Both getters return references
 * into one object that is built on first use and then kept.
 */
#include "sandbox/SandboxAShareUniverse.h"

#include "sandbox/SandboxHKUniverse.h"
#include "sandbox/SandboxMarket.h"

#include <algorithm>

namespace {

constexpr quint64 kAShareSalt = 0x41485041495253ull;

struct AShareUniverse
{
    QList<SandboxAShareUniverse::Pair> pairs;
    QList<SandboxSecurity> shares;
};

AShareUniverse buildAShares()
{
    AShareUniverse out;
    for (const SandboxSecurity &h : SandboxHKUniverse::generated()) {
        if (out.pairs.size() >= SandboxAShareUniverse::kPairCount)
            break;
        if (h.board != QLatin1String("main"))
            continue;
        // One hash feeds each draw: its remainder by 17 keeps about one stock in 17, and higher
        // bits set the premium and the share count.
        const quint64 draw = SandboxHKUniverse::codeHash(h.securityCode, kAShareSalt);
        if (draw % 17 != 0)
            continue;
        const int n = int(out.pairs.size());
        SandboxSecurity a;
        // Two of three go to Shanghai: n = 0 and 1 give 601100.SH and 601101.SH, n = 2 gives
        // 000102.SZ.
        const bool shanghai = n % 3 != 2;
        a.securityCode = shanghai ? QStringLiteral("601%1.SH").arg(100 + n, 3, 10, QLatin1Char('0'))
                                  : QStringLiteral("000%1.SZ").arg(100 + n, 3, 10, QLatin1Char('0'));
        a.name = h.name;
        a.englishName = h.englishName;
        a.dataType = QStringLiteral("30000");
        a.exchange = shanghai ? QStringLiteral("SSE") : QStringLiteral("SZSE");
        a.lotSize = 100;
        a.decimals = 2;
        // A shares mostly trade above their H shares: 0.9 to 2.6 times.
        const double premium = 0.9 + double((draw >> 8) % 170) / 100.0;
        const qint64 price = qint64(double(h.previousClose) * SandboxAShareUniverse::kCnyPerHkd * premium);
        const qint64 step = SandboxMarket::priceStep(3, price);
        // Rounds down to a whole price step but keeps at least one step, so a very cheap share is
        // not priced at zero.
        a.previousClose = std::max(step, price / step * step);
        a.totalShares = h.totalShares * (2 + qint64((draw >> 20) % 4));
        a.listingDate = h.listingDate;
        out.pairs.append({h.securityCode, a.securityCode});
        out.shares.append(a);
    }
    return out;
}

const AShareUniverse &aShareUniverse()
{
    static const AShareUniverse universe = buildAShares();
    return universe;
}

} // namespace

const QList<SandboxAShareUniverse::Pair> &SandboxAShareUniverse::pairs() { return aShareUniverse().pairs; }

const QList<SandboxSecurity> &SandboxAShareUniverse::generated() { return aShareUniverse().shares; }
