/*
 * Checks how a code table row stores its fields and derives values from them: the defaults of a
 * new row, the shown code, the fallback from code to security code, and filling from a dictionary.
 * Each test builds its own row and needs no files or shared state.
 */
#include "session/codetable/QZSearchStockData.h"

#include <gtest/gtest.h>

namespace {

TEST(QZSearchStockDataTest, NewRowIsASecurity)
{
    const QZSearchStockData row;
    EXPECT_EQ(row.searchType(), -1);
    EXPECT_EQ(row.type(), 0);
}

TEST(QZSearchStockDataTest, ShownCodeLooksAtTheUpperCasedCode)
{
    QZSearchStockData row;
    row.setCode("00700.HK");
    // The part from the dot on is dropped. A code without a dot, such as ixic below, is shown
    // whole in upper case, and code() keeps the text as it was set.
    EXPECT_EQ(row.codeShowed(), "00700");
    row.setCode("ixic");
    EXPECT_EQ(row.codeShowed(), "IXIC");
    row.setCode("000001.sh");
    EXPECT_EQ(row.codeShowed(), "000001");
    EXPECT_EQ(row.code(), "000001.sh");
}

TEST(QZSearchStockDataTest, EmptyOrAbsentCodeReadsSecurityCode)
{
    QZSearchStockData row;
    row.setSecurityCode("AAPL");
    EXPECT_EQ(row.code(), "AAPL");
    // This text is empty but not null, so both kinds of missing code must lead to the security
    // code. Once a real code is set it wins, although the security code is still there.
    row.setCode(QStringLiteral(""));
    EXPECT_EQ(row.code(), "AAPL");
    row.setCode("TSLA");
    EXPECT_EQ(row.code(), "TSLA");
}

TEST(QZSearchStockDataTest, NamesAndSpellingsAreUpperCasedOthersKept)
{
    QZSearchStockData row;
    // Numbers may come as numbers or as text: searchType is 2 and type is "7", read as 7. The
    // codeShowed entry has no effect, because the shown code still comes from code, and an unknown
    // key is passed over.
    row.setValuesForKeysWithDictionary({{"code", "aapl"},
                                        {"cnName", "苹果 公司"},
                                        {"enName", "Apple Inc."},
                                        {"ftName", "蘋果"},
                                        {"cnSpell", "pingguo"},
                                        {"cnSpellAbbr", "pg"},
                                        {"dataType", "20000"},
                                        {"secName", "sec"},
                                        {"name", "name"},
                                        {"exchangeType", "nasdaq"},
                                        {"searchType", 2},
                                        {"type", "7"},
                                        {"codeShowed", "ignored"},
                                        {"unknownKey", "ignored"}});
    EXPECT_EQ(row.code(), "aapl");
    EXPECT_EQ(row.codeShowed(), "AAPL");
    EXPECT_EQ(row.cnName(), "苹果 公司");
    EXPECT_EQ(row.enName(), "APPLE INC.");
    EXPECT_EQ(row.ftName(), "蘋果");
    EXPECT_EQ(row.cnSpell(), "PINGGUO");
    EXPECT_EQ(row.cnSpellAbbr(), "PG");
    EXPECT_EQ(row.dataType(), "20000");
    EXPECT_EQ(row.secName(), "sec");
    EXPECT_EQ(row.name(), "name");
    EXPECT_EQ(row.exchangeType(), "nasdaq");
    EXPECT_EQ(row.searchType(), 2);
    EXPECT_EQ(row.type(), 7);
}

} // namespace
