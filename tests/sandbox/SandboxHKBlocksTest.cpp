/*
 * Checks the Hong Kong industry and concept blocks: how many there are, their order, their codes,
 * their constituents and their copy in the reference data. The tests call SandboxHKBlocks
 * directly, with no broker running. The sizes 30 and 60 are expected both of the block list and of
 * the reference data, so a change to the list touches two tests.
 */
#include "sandbox/SandboxHKBlocks.h"

#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxReferenceData.h"

#include "BlockFundFlowMessages.pb.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(SandboxHKBlocksTest, IndustriesAndConceptsInPinyinOrderWithUniqueCodes)
{
    const struct
    {
        const char *type;
        qsizetype count;
    } cases[] = {{SandboxHKBlocks::kIndustryType, 30}, {SandboxHKBlocks::kConceptType, 60}};
    QSet<QString> codes;
    for (const auto &c : cases) {
        const auto list = SandboxHKBlocks::blocksOfType(c.type);
        EXPECT_EQ(list.size(), c.count) << c.type;
        // Starts empty for each type, and an empty string sorts before any other, so the first
        // block passes. Blocks with equal abbreviations may stand side by side.
        QString previous;
        for (const SandboxHKBlocks::Block &block : list) {
            EXPECT_LE(previous, block.cnSpellAbbr);
            previous = block.cnSpellAbbr;
            EXPECT_FALSE(block.industryName.isEmpty());
            EXPECT_TRUE(block.securityCode.endsWith(".HK"));
            codes.insert(block.securityCode);
        }
    }
    // 30 + 60: a code used by both types would make the set smaller.
    EXPECT_EQ(codes.size(), 90);
    // The codes the configuration always carried keep their names.
    for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocks()) {
        if (block.securityCode == "HKI001.HK") {
            EXPECT_EQ(block.industryName, "金融业");
        }
        if (block.securityCode == "HKC001.HK") {
            EXPECT_EQ(block.industryName, "互联网");
        }
    }
}

TEST(SandboxHKBlocksTest, ConstituentsComeFromTheUniverseAndDiffer)
{
    // The generated universe and the market's built-in stocks.
    QSet<QString> universe;
    for (const SandboxSecurity &s : SandboxMarket().securities())
        universe.insert(s.securityCode);
    const QStringList first = SandboxHKBlocks::members("HKI001.HK");
    const QStringList other = SandboxHKBlocks::members("HKC060.HK");
    EXPECT_GT(first.size(), 50);
    // Whole lists are compared, so two blocks may share constituents.
    EXPECT_NE(first, other);
    for (const QString &code : first + other)
        EXPECT_TRUE(universe.contains(code)) << code.toStdString();
    EXPECT_TRUE(SandboxHKBlocks::members("NOPE.HK").isEmpty());
}

TEST(SandboxHKBlocksTest, ReferenceDataCarriesTheHongKongBlocks)
{
    // Both start at zero, so a group that isn't found fails the counts below.
    qsizetype industries = 0, concepts = 0;
    for (const HqBlockInfoTempDataVO &group : SandboxReferenceData::blockGroups()) {
        if (group.datatype() == "10006")
            industries = group.data_size();
        if (group.datatype() == "10007")
            concepts = group.data_size();
    }
    EXPECT_EQ(industries, 30);
    EXPECT_EQ(concepts, 60);
}

} // namespace
