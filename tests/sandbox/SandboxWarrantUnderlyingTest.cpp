// The quote server's underlying of a Hong Kong warrant or CBBC (request 65).

#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxWarrantUnderlying.h"

#include "WarrantMessages.pb.h"

#include <gtest/gtest.h>

TEST(SandboxWarrantUnderlying, WarrantsAndCBBCsNameTheirUnderlying)
{
    const SandboxMarket market;
    for (const char *code : {"18888.HK", "55555.HK"}) {
        const auto answer = SandboxWarrantUnderlying::underlying(market, QString::fromLatin1(code));
        ASSERT_TRUE(answer) << code;
        EXPECT_EQ(answer->data().securitycode(), "00700.HK");
        EXPECT_EQ(answer->data().datatype(), "10000");
        EXPECT_FALSE(answer->data().name().empty());
    }
    // A stock has no underlying, and an unknown code is no security.
    EXPECT_FALSE(SandboxWarrantUnderlying::underlying(market, QStringLiteral("00700.HK")));
    EXPECT_FALSE(SandboxWarrantUnderlying::underlying(market, QStringLiteral("99999.HK")));
}
