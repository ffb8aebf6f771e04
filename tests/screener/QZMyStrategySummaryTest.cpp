// The saved plan card's summary and badge: a pure function of the plan's
// conditions and the block and issuer lists.

#include "screener/QZMyStrategySummary.h"

#include "common/CommonTools.h"

#include <gtest/gtest.h>

namespace {

using qz::QZMyStrategySummary;

// BK1001 stands in both industry lists under different names, 银行 for Hong Kong and 软件 for the US.
// A summary that looked in the wrong market's list would therefore show the wrong word.
QVariantMap summaryTestBoards()
{
    const auto block = [](const char *code, const char *name) {
        return QVariantMap{{QStringLiteral("securityCode"), QString::fromUtf8(code)},
                           {QStringLiteral("industryName"), QString::fromUtf8(name)}};
    };
    return {{QStringLiteral("HKIndustryBlockList"), QVariantList{block("BK1001", "银行"), block("BK1002", "地产")}},
            {QStringLiteral("HKConceptBlockList"), QVariantList{block("BK2001", "新能源")}},
            {QStringLiteral("USIndustryBlockList"), QVariantList{block("BK1001", "软件")}},
            {QStringLiteral("USConceptBlockList"), QVariantList{}}};
}

QVariantList summaryTestIssuers()
{
    return {QVariantMap{{QStringLiteral("code"), QStringLiteral("SG")}, {QStringLiteral("shortName"), QStringLiteral("法兴")}},
            QVariantMap{{QStringLiteral("code"), QStringLiteral("UB")}, {QStringLiteral("shortName"), QStringLiteral("瑞银")}}};
}

// Parses the conditions with the same kind of input a card has, so text that is not a JSON object
// can be tested as well; it comes out as an empty summary.
QString summaryOf(const char *pickType, const char *json)
{
    return QZMyStrategySummary::summary(QString::fromLatin1(pickType),
                                        CommonTools::dictionaryWithJsonString(QString::fromUtf8(json)),
                                        summaryTestBoards(), summaryTestIssuers());
}

struct SummaryCase
{
    const char *pickType;
    const char *json;
    const char *expected;
};

} // namespace

// The kind decides which keys count: peTTM means nothing to a warrant plan, and kind "4" knows no
// keys. Choices must match exactly, so "6" is read and "06" is not, though the number 7 works for
// DQR. Unknown block codes are skipped, and if none is left the label stands alone, as in "概念:".
// ALL next to a named issuer gives way to that issuer.
TEST(QZMyStrategySummaryTest, PlansReadAsTheirCardsShowThem)
{
    const SummaryCase cases[] = {
        {"2", R"({"peTTM":["5",""]})", "市盈率:>=5.00"},
        {"2", R"({"volume":["","20"]})", "成交量(万):<=20.00"},
        {"2", R"({"dividendRatio":["1","3.456"]})", "股息率%:>=1.00、<=3.46"},
        {"2", R"({"turnOver":["",""]})", ""},
        {"2", R"({"listingDate":"6"})", "上市日期:过去一年"},
        {"2", R"({"listingDate":"06"})", ""},
        {"2", R"({"downnday":["3",""]})", "连跌天数:>=3.00"},
        {"3", R"({"indexCode":"DJI","exchangeCode":"2"})", "交易所:纽交所,指数:道琼斯"},
        {"3", R"({"exchangeCode":"9","indexCode":"GSPC"})", "指数:标普500"},
        {"2", R"({"lastPrice":["abc","1.115"]})", "最新价:>=0.00、<=1.12"},
        {"2", R"({"lastPrice":[" 2.5x",""]})", "最新价:>=2.50"},
        // The fixed order of the key table, whatever the text's order.
        {"2", R"({"roe":["10",""],"peTTM":["","30"],"industryCode":["BK1002","BK9999","BK1001"]})",
         "行业:地产、银行,市盈率:<=30.00,净资产收益率%:>=10.00"},
        {"2", R"({"conceptCode":["BK9999"]})", "概念:"},
        {"2", R"({"industryCode":[],"peTTM":"5","roe":[5,""]})", ""},
        {"3", R"({"industryCode":["BK1001"]})", "行业:软件"},
        {"1", R"({"YJ":["1",""],"ZG":"00700","ZGNAME":"腾讯控股"})", "正股:腾讯控股,溢价%:>=1.00"},
        {"1", R"({"FXR":["ALL"]})", "发行人:全部"},
        {"1", R"({"FXR":["ALL","UB"]})", "发行人:瑞银"},
        {"1", R"({"DQR":7,"SSRQ":"2"})", "到期日:12个月以上,上市日:今天上市"},
        {"1", R"({"DQR":8,"SSRQ":0})", ""},
        {"1", R"({"HGBL":["1",""]})", "换股比率:>=1.00"},
        {"1", R"({"ZG":"00700"})", ""},
        {"1", R"({"peTTM":["5",""]})", ""},
        {"2", R"({"ZXJ":["5",""]})", ""},
        {"2", "not json", ""},
        {"2", R"(["peTTM"])", ""},
        {"4", R"({"peTTM":["5",""]})", ""},
    };
    // The loop goes on after a mismatch and prints the JSON of the failing case, so one run shows
    // every wrong row.
    for (const SummaryCase &c : cases)
        EXPECT_EQ(summaryOf(c.pickType, c.json), QString::fromUtf8(c.expected)) << c.json;
}

// Leading blanks are skipped and reading stops at the first character that cannot continue the
// number: "3e" has no exponent digits and gives 3, and a lone "-" gives 0.
TEST(QZMyStrategySummaryTest, BoundsAreReadAsSinglePrecisionLeadingNumbers)
{
    EXPECT_FLOAT_EQ(QZMyStrategySummary::leadingFloat(QStringLiteral("  -1.5e2abc")), -150.0f);
    EXPECT_FLOAT_EQ(QZMyStrategySummary::leadingFloat(QStringLiteral("3e")), 3.0f);
    EXPECT_FLOAT_EQ(QZMyStrategySummary::leadingFloat(QStringLiteral(".5")), 0.5f);
    EXPECT_FLOAT_EQ(QZMyStrategySummary::leadingFloat(QStringLiteral("-")), 0.0f);
    // Single precision decides the rounding. As a float 1.115 is stored slightly above its written
    // value and prints as 1.12; as a double it lies slightly below and would print as 1.11. The
    // null second bound adds no upper part.
    EXPECT_EQ(QZMyStrategySummary::formatStringWithMin(QStringLiteral("1.115"), QVariant()), QStringLiteral(">=1.12"));
    EXPECT_EQ(QZMyStrategySummary::formatStringWithMin(QString(), QStringLiteral("")), QString());
}

TEST(QZMyStrategySummaryTest, BadgesStackTheKindsTwoCharacters)
{
    EXPECT_EQ(QZMyStrategySummary::badgeText(QStringLiteral("1")), QStringLiteral("窝\n轮"));
    EXPECT_EQ(QZMyStrategySummary::badgeText(QStringLiteral("2")), QStringLiteral("港\n股"));
    EXPECT_EQ(QZMyStrategySummary::badgeText(QStringLiteral("3")), QStringLiteral("美\n股"));
    // An unknown kind gives an empty badge and, below, a null colour key, so a caller has to check
    // the key before using it.
    EXPECT_EQ(QZMyStrategySummary::badgeText(QStringLiteral("9")), QString());
    EXPECT_STREQ(QZMyStrategySummary::badgeColorKey(QStringLiteral("1")), "kTheme_StrategyCellBg_Warrant");
    EXPECT_EQ(QZMyStrategySummary::badgeColorKey(QStringLiteral("0")), nullptr);
}
