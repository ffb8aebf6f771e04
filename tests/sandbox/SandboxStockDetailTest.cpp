#include "sandbox/SandboxStockDetail.h"

#include "sandbox/SandboxMarket.h"

#include "BasicReferenceDataMessages.pb.h"
#include "TradingMessages.pb.h"

#include <gtest/gtest.h>

TEST(SandboxStockDetail, BasicDataCarriesTheTradingFlagsAndTheUnderlying)
{
    const SandboxMarket market;
    const auto tencent = SandboxStockDetail::basicWithFlags(market, "00700.HK");
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->data().emptyflag(), "Y");
    EXPECT_EQ(tencent->data().huflag(), "Y");
    EXPECT_EQ(tencent->data().casflag(), "Y");
    const auto alibaba = SandboxStockDetail::basicWithFlags(market, "09988.HK");
    EXPECT_EQ(alibaba->data().shenflag(), "N");
    EXPECT_EQ(SandboxStockDetail::basicWithFlags(market, "600519.SH")->data().hsgtflag(), "1");
    EXPECT_EQ(SandboxStockDetail::basicWithFlags(market, "18888.HK")->data().code(), "00700.HK");
    // An index and a US stock carry no Hong Kong flags.
    EXPECT_TRUE(SandboxStockDetail::basicWithFlags(market, "HSI.HK")->data().emptyflag().empty());
    EXPECT_TRUE(SandboxStockDetail::basicWithFlags(market, "AAPL")->data().huflag().empty());
    EXPECT_FALSE(SandboxStockDetail::basicWithFlags(market, "NOPE.HK"));
}

TEST(SandboxStockDetail, BuySellCountsAddUpToTheVolume)
{
    const SandboxMarket market;
    const auto basic = SandboxStockDetail::basicWithFlags(market, "00700.HK");
    const auto pull = SandboxStockDetail::pullData(market, "00700.HK");
    ASSERT_TRUE(pull);
    EXPECT_EQ(pull->data().securitycode(), "00700.HK");
    EXPECT_EQ(std::stoll(pull->data().buycount()) + std::stoll(pull->data().sellcount()),
              std::stoll(basic->data().volume()));
    EXPECT_EQ(pull->data().entrustratio().back(), '%');
}

TEST(SandboxStockDetail, StatusFromAJsonListWithOneSuspendedSecurity)
{
    const SandboxMarket market;
    const auto answer = SandboxStockDetail::status(
        market, R"([{"securityCode":"01299.HK","dataType":"10000"},{"securityCode":"00700.HK","dataType":"10000"}])");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->data_size(), 2);
    EXPECT_EQ(answer->data(0).status(), "1");
    EXPECT_EQ(answer->data(0).securitycode(), "01299.HK");
    EXPECT_EQ(answer->data(1).status(), "0");
    EXPECT_FALSE(SandboxStockDetail::status(market, "not json"));
}

TEST(SandboxStockDetail, MarginForOrdinaryStocksOnly)
{
    const SandboxMarket market;
    const auto tencent = SandboxStockDetail::marginRatio(market, "00700.HK");
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->marginratio().supportflag(), "1");
    EXPECT_EQ(tencent->marginratio().marginratio(), "50");
    EXPECT_EQ(SandboxStockDetail::marginRatio(market, "18888.HK")->marginratio().supportflag(), "0");
    EXPECT_FALSE(SandboxStockDetail::marginRatio(market, "NOPE"));
}
