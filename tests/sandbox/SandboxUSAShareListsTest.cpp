/*
 * Checks the generated US and A-share lists against a fresh sandbox market: how many members each
 * list has, how ETFs are filtered, how cheap prices are shown, how blocks are ordered and what the
 * block lists answer. Each test builds its own SandboxMarket and hands it to the static queries of
 * SandboxUSAShareLists, so no state passes between tests through a market. Expected sizes come
 * mostly from the count constants of SandboxUSAShareLists, so a change to the generated data has
 * to keep those constants in step. The later tests ask for the same blocks through
 * SandboxReferenceData and SandboxHKSections and expect the same sizes there.
 */
#include "sandbox/SandboxUSAShareLists.h"
#include "sandbox/SandboxWarrants.h"

#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxReferenceData.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using UsList = SandboxUSAShareLists::UsList;

TEST(SandboxUSAShareListsTest, TheUniverseKeepsTheBuiltInSecuritiesFirstAndAddsBothMarkets)
{
    const SandboxMarket market;
    const QList<SandboxSecurity> all = market.securities();
    EXPECT_EQ(all.first().securityCode, "00700.HK");
    EXPECT_EQ(all.at(8).securityCode, "AAPL");
    const QList<SandboxSecurity> &generated = SandboxUSAShareLists::generated();
    // Appended after everything that was there, in their own order, right
    // before the generated warrants.
    const QString firstWarrant = SandboxWarrants::securities().first().securityCode;
    // Finds where the warrants start by code rather than by a fixed index, so the test still holds
    // when securities are added before them.
    const auto warrantAt = std::find_if(all.cbegin(), all.cend(),
                                        [&firstWarrant](const SandboxSecurity &s) { return s.securityCode == firstWarrant; });
    ASSERT_NE(warrantAt, all.cend());
    const qsizetype end = warrantAt - all.cbegin();
    // With G generated securities they must fill the positions end - G to end - 1, so checking
    // both ends pins the place of the whole run.
    EXPECT_EQ(all.mid(end - generated.size()).first().securityCode, generated.first().securityCode);
    EXPECT_EQ(all.at(end - 1).securityCode, generated.last().securityCode);
    QSet<QString> codes;
    for (const SandboxSecurity &s : all)
        codes.insert(s.securityCode);
    // The set drops duplicates, so its size equals the list's only when no code occurs twice.
    EXPECT_EQ(codes.size(), all.size()) << "codes are unique";

    EXPECT_EQ(SandboxUSAShareLists::usMembers(market, UsList::Nyse).size(), SandboxUSAShareLists::kNyseCount);
    EXPECT_EQ(SandboxUSAShareLists::usMembers(market, UsList::Amex).size(), SandboxUSAShareLists::kAmexCount);
    // The hand-written AAPL, TSLA and MSFT trade on Nasdaq too.
    EXPECT_EQ(SandboxUSAShareLists::usMembers(market, UsList::Nasdaq).size(), SandboxUSAShareLists::kNasdaqCount + 3);
    EXPECT_EQ(SandboxUSAShareLists::usMembers(market, UsList::ChinaConcept).size(),
              SandboxUSAShareLists::kChinaConceptCount);
    EXPECT_EQ(SandboxUSAShareLists::etfMembers(market, "", "0").size(), SandboxUSAShareLists::kEtfCount + 1);
    EXPECT_EQ(SandboxUSAShareLists::constituents("DJI").size(), 30);
    EXPECT_EQ(SandboxUSAShareLists::constituents("GSPC").size(), 500);
    EXPECT_GT(SandboxUSAShareLists::constituents("IXIC").size(), 1600);

    // The lambda dereferences the optional without a check, so it may only be given list types
    // that are known. The unknown "11" is asked for directly below instead.
    const auto board = [&](const char *listType) { return SandboxUSAShareLists::aShareMembers(market, listType)->size(); };
    // The Shanghai and Shenzhen constants are lower limits, while the two lists after them must
    // match their constants exactly.
    EXPECT_GE(board("7"), SandboxUSAShareLists::kShanghaiCount);
    EXPECT_GE(board("8"), SandboxUSAShareLists::kShenzhenCount);
    EXPECT_EQ(board("10"), SandboxUSAShareLists::kSmeCount);
    EXPECT_EQ(board("9"), SandboxUSAShareLists::kChiNextCount);
    // List "6" is the four boards together, so its size must be their sum. A stock missing from
    // its board, or counted on two, would break the equality.
    EXPECT_EQ(board("6"), board("7") + board("8") + board("9") + board("10"));
    EXPECT_FALSE(SandboxUSAShareLists::aShareMembers(market, "11").has_value());
}

TEST(SandboxUSAShareListsTest, EtfFiltersByCategorySubCategoryAndRegion)
{
    const SandboxMarket market;
    // The last argument says what the code before it is matched against: "1" the category, "2" a
    // sub-category or a region.
    const auto category = SandboxUSAShareLists::etfMembers(market, "300", "1");
    ASSERT_FALSE(category.isEmpty());
    for (const SandboxSecurity *s : category)
        EXPECT_EQ(s->etfCategory, "300");
    const QString sub = category.first()->etfSubCategory;
    for (const SandboxSecurity *s : SandboxUSAShareLists::etfMembers(market, sub, "2"))
        EXPECT_EQ(s->etfSubCategory, sub);
    const auto regional = SandboxUSAShareLists::etfMembers(market, "200", "1");
    ASSERT_FALSE(regional.isEmpty());
    const QString region = regional.first()->etfRegion;
    // toInt() gives 0 for text that is not a number, so a missing region code fails this lower
    // limit too.
    EXPECT_GE(region.toInt(), 201);
    EXPECT_LE(region.toInt(), 259);
    EXPECT_FALSE(SandboxUSAShareLists::etfMembers(market, region, "2").isEmpty());
}

TEST(SandboxUSAShareListsTest, PricesUnderADollarShowFourDecimalsAndSomeQuotesAreDelayed)
{
    const SandboxMarket market;
    int cheap = 0;
    int delayed = 0;
    for (const SandboxSecurity *s : SandboxUSAShareLists::usMembers(market, UsList::All)) {
        const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, *s);
        const QString last = QString::fromStdString(vo.lastprice());
        // The one dollar limit is written as 1000, so previousClose counts thousandths: 850 means
        // 0.85.
        if (s->previousClose < 1000) {
            ++cheap;
            // Counts the characters after the point: "0.8512" has 6, its point is at index 1, and
            // 6 - 1 - 1 = 4.
            EXPECT_EQ(last.size() - last.indexOf('.') - 1, 4) << last.toStdString();
        }
        // The comparison is made first and adds 1 for a delayed quote and 0 for the rest.
        delayed += vo.isrealtime() == "0";
    }
    // Without this minimum the decimals check above could pass by never meeting a cheap stock.
    EXPECT_GT(cheap, 20);
    EXPECT_GT(delayed, 2);
}

TEST(SandboxUSAShareListsTest, BlocksAreListedInPinyinOrderAndFollowTheirStocks)
{
    SandboxMarket market;
    for (const char *type : {"20006", "20007", "30006", "30007"}) {
        const auto blocks = SandboxUSAShareLists::blocksOfType(type);
        EXPECT_GE(blocks.size(), 30) << type;
        // Compares neighbours from the second block on. Equal abbreviations are allowed, so the
        // order among them is left open.
        for (int i = 1; i < blocks.size(); ++i)
            EXPECT_LE(blocks.at(i - 1).cnSpellAbbr, blocks.at(i).cnSpellAbbr);
        for (const auto &b : blocks)
            EXPECT_FALSE(SandboxUSAShareLists::constituents(b.securityCode).isEmpty()) << b.securityCode.toStdString();
    }
    const QString block = SandboxUSAShareLists::blocksOfType("30006").first().securityCode;
    EXPECT_FALSE(market.indexWeights(block).isEmpty());
    EXPECT_EQ(market.indexWeights("DJI").size(), 30) << "the US indexes follow their members";

    bool groupFound = false;
    // The flag matters because the size is compared only inside the loop: with no "20006" group
    // the comparison would never run.
    for (const HqBlockInfoTempDataVO &group : SandboxReferenceData::blockGroups()) {
        if (group.datatype() != "20006")
            continue;
        groupFound = true;
        EXPECT_EQ(group.data_size(), SandboxUSAShareLists::blocksOfType("20006").size());
    }
    EXPECT_TRUE(groupFound);
}

TEST(SandboxUSAShareListsTest, BlockListsAndConstituentsAnswerByDataType)
{
    SandboxMarket market;
    market.step();
    const HqPublicQueryBlockListResponse indexes = SandboxHKSections::blockList(market, "20001", "securityCode", "ASC");
    QStringList names;
    for (const auto &row : indexes.data())
        names.append(QString::fromStdString(row.name()));
    // Rows come by code, DJI, GSPC, IXIC, so this is the order of the codes and not of the names
    // shown.
    EXPECT_EQ(names, (QStringList{"道琼斯", "标普500", "纳斯达克"}));
    const auto concepts = SandboxHKSections::blockList(market, "30007", "highAndLowLimited", "DESC");
    ASSERT_EQ(concepts.data_size(), SandboxUSAShareLists::blocksOfType("30007").size());
    // The column is text, so both sides go through sortNumber: compared as text, "9.5" would rank
    // above "10.2".
    for (int i = 1; i < concepts.data_size(); ++i)
        EXPECT_GE(SandboxHKBoards::sortNumber(QString::fromStdString(concepts.data(i - 1).highandlowlimited())),
                  SandboxHKBoards::sortNumber(QString::fromStdString(concepts.data(i).highandlowlimited())));
    EXPECT_EQ(SandboxHKSections::constituents("GSPC").size(), 500);
}

} // namespace
