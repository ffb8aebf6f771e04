/*
 * Steps a fresh sandbox market and reads its industry blocks two ways: as a short list of leading
 * US blocks and as pages for one market's data type. The expected member counts come from
 * SandboxUSAShareLists, so the answer is not checked against itself. Figures arrive as text and
 * are turned into numbers before neighbouring rows are compared.
 */
#include "sandbox/SandboxLeadBlocks.h"

#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "BlockFundFlowMessages.pb.h"

#include <gtest/gtest.h>

namespace {

TEST(SandboxLeadBlocksTest, LeadingUSBlocksCountTheirStocksAndMoveWithThem)
{
    SandboxMarket market;
    for (int i = 0; i < 60; ++i)
        market.step();
    const HqQueryBlockResponse answer = SandboxLeadBlocks::leadBlocks(market, 6);
    ASSERT_EQ(answer.data_size(), 6);
    for (int i = 0; i < answer.data_size(); ++i) {
        SCOPED_TRACE(i);
        const IndustryBlockListVO &b = answer.data(i);
        EXPECT_FALSE(b.industryname().empty());
        // In hundredths of a per cent, leading blocks first.
        EXPECT_EQ(QString::fromStdString(b.highandlowlimited()).toLongLong(),
                  QString::fromStdString(b.highandlowlimited()).toDouble());
        // Row 0 has no row above it. Equal neighbours pass; the texts are compared as numbers
        // because "90" would sort above "120" as text.
        if (i > 0) {
            EXPECT_GE(std::stoll(answer.data(i - 1).highandlowlimited()), std::stoll(b.highandlowlimited()));
        }
        const qsizetype members = SandboxUSAShareLists::constituents(QString::fromStdString(b.industrycode())).size();
        // A member left out of the three counts, or counted twice, moves the sum away from the
        // list's size.
        EXPECT_EQ(b.upcount() + b.avgcount() + b.downcount(), members);
        // Fatal, because conslist(0) is read below and must exist.
        ASSERT_GT(b.conslist_size(), 0);
        EXPECT_LE(b.conslist_size(), SandboxLeadBlocks::kConstituents);
        for (int k = 1; k < b.conslist_size(); ++k)
            EXPECT_GE(std::stod(b.conslist(k - 1).highandlowlimited()), std::stod(b.conslist(k).highandlowlimited()));
        EXPECT_EQ(b.conslist(0).datatype(), "20000");
        EXPECT_NE(b.conslist(0).highandlowlimited(), "-0.00");
    }
    EXPECT_EQ(SandboxLeadBlocks::leadBlocks(market, 2).data_size(), 2);
    // The serialized bytes stand for the whole answer, so a change in one field of one row is
    // enough.
    const std::string before = answer.SerializeAsString();
    for (int i = 0; i < 120; ++i)
        market.step();
    EXPECT_NE(SandboxLeadBlocks::leadBlocks(market, 6).SerializeAsString(), before);
}

TEST(SandboxLeadBlocksTest, IndustryListsOfEachMarketArePagedByChange)
{
    SandboxMarket market;
    for (int i = 0; i < 40; ++i)
        market.step();
    for (const char *type : {"10000", "20000"}) {
        SCOPED_TRACE(type);
        const HqPublicQueryIndustrListResponse page = SandboxLeadBlocks::industryPage(market, type, "DESC", 0, 50);
        ASSERT_GT(page.data_size(), 5);
        EXPECT_LE(page.data_size(), 50);
        for (int i = 0; i < page.data_size(); ++i) {
            const HqIndustryBlockVO &b = page.data(i);
            EXPECT_FALSE(b.industryname().empty());
            EXPECT_FALSE(b.name().empty()); // the leading stock
            EXPECT_EQ(b.datatype(), type);
            EXPECT_NE(b.highandlowlimited(), "-0.00");
            if (i > 0) {
                EXPECT_GE(std::stod(page.data(i - 1).highandlowlimited()), std::stod(b.highandlowlimited()));
            }
        }
        // The first 2 is a row offset counted from 0: as a page number it would start at row 4,
        // not at row 2.
        const HqPublicQueryIndustrListResponse second = SandboxLeadBlocks::industryPage(market, type, "DESC", 2, 2);
        ASSERT_EQ(second.data_size(), 2);
        EXPECT_EQ(second.data(0).industrycode(), page.data(2).industrycode());
    }
    EXPECT_EQ(SandboxLeadBlocks::industryPage(market, "30000", "DESC", 0, 50).data_size(), 0);
}

} // namespace
