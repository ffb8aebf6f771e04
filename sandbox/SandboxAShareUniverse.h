#pragma once

#include "sandbox/SandboxSecurity.h"

#include <QList>
#include <QString>

// The A shares of the companies also listed in Hong Kong: 140 generated Main
// Board stocks have an A share on Shanghai or Shenzhen, named as the company
// and priced from the H share at a fixed exchange rate and a premium of its
// own. Fixed by the universe's seed, like the Hong Kong market.
namespace SandboxAShareUniverse {

constexpr int kPairCount = 140;
// Renminbi per Hong Kong dollar, for the premium of every pair.
constexpr double kCnyPerHkd = 0.92;

struct Pair
{
    QString hkSecurityCode;
    QString ashareSecurityCode;
};

// In pair order (the order of the H shares in the universe).
const QList<Pair> &pairs();
// The A shares of pairs(), in the same order.
const QList<SandboxSecurity> &generated();

} // namespace SandboxAShareUniverse
