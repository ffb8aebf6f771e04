// The shared condition rules: input, timer, count, records, refill, reset.

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionKeyTables.h"
#include "screener/conditions/QZConditionPageLogic.h"

#include "platform/QZVirtualTime.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using qz::QZConditionKeyTables;
using qz::QZConditionPageLogic;

namespace {

QVariantMap conditionBlock(const char *name, const char *code)
{
    return {{QStringLiteral("industryName"), QString::fromUtf8(name)},
            {QStringLiteral("securityCode"), QString::fromUtf8(code)}};
}

class QZConditionPageLogicTest : public ::testing::Test
{
protected:
    QZConditionPageLogicTest()
    {
        fundamental.setBlockLists({conditionBlock("银行", "BK1001"), conditionBlock("地产", "BK1002"),
                                   conditionBlock("科技", "BK1003")},
                                  {conditionBlock("5G", "BK2001"), conditionBlock("新能源", "BK2002")});
        fundamental.setCountBlock([this] { ++fundamentalCounts; });
        technical.setCountBlock([this] { ++technicalCounts; });
    }

    // Types the keys one by one at the end of the field, as a member would.
    QString typeKeys(QZConditionPageLogic &logic, int row, const QString &keys)
    {
        for (const QChar key : keys)
            logic.rangeEdited(row, false, logic.fromText(row) + key);
        return logic.fromText(row);
    }

    int fundamentalRow(const char *key) const { return fundamental.rangeIndexOfKey(QString::fromLatin1(key)); }
    int technicalRow(const char *key) const { return technical.rangeIndexOfKey(QString::fromLatin1(key)); }

    QZVirtualTimeScope time;
    QZConditionPageLogic fundamental{QZConditionKeyTables::hkFundamentalRanges(), true};
    QZConditionPageLogic technical{QZConditionKeyTables::technicalRanges(), false};
    int fundamentalCounts = 0;
    int technicalCounts = 0;
};

TEST(QZConditionInputRuleTest, EveryEditIsCheckedAgainstTheWholeRule)
{
    struct Case
    {
        const char *before;
        const char *after;
        bool isSigned;
        const char *shown;
        bool accepted;
    };
    const Case cases[] = {
        {"12.3", "12.34", false, "12.34", true},
        {"12.34", "12.345", false, "12.34", false},      // a third decimal
        {"", "-", false, "", false},                     // no sign in an unsigned field
        {"", "-", true, "-", true},
        {"-", "-3", true, "-3", true},
        {"5", "5-", true, "5-", true},                   // the sign may stand anywhere
        {"5-", "5-3", true, "5-3", true},
        {"", ".", false, ".", true},
        {"1.", "1..", false, "1.", false},               // two points in a row
        {"-", "-.", true, "-", false},                   // a point right after the sign
        {"1.5", "1.5.", false, "1.5", false},
        {"1.5", ".1.5", false, "1.5", false},            // typed in front: undone, the 5 stays
        {"-1", "--1", true, "-1", false},
        {"12345678", "123456789", false, "12345678", false}, // a ninth digit
        {"1234567.", "1234567.1", false, "1234567.1", true}, // nine with a point
        {"-1234567.", "-1234567.1", true, "-1234567.1", true},
        {"-123456.1", "-123456.1x", true, "-123456.1", false},
        {"", "abc", false, "", false},                   // pasted letters
        {"12", "12abcdefghij", false, "12", false},      // pasted letters past the limit
        {"", "1 2", false, "", false},
        {"12", "1", false, "1", true},                   // deleting
        {"1.5", "15", false, "15", true},
        {"ab12", "ab1", false, "ab1", true},             // a broken saved text may be cut down
        {"ab12", "ab12x", false, "ab12", false},         // but not added to
    };
    for (const Case &c : cases) {
        const auto result = QZConditionPageLogic::applyInputRule(QString::fromUtf8(c.before),
                                                                 QString::fromUtf8(c.after), c.isSigned);
        EXPECT_EQ(result.text, QString::fromUtf8(c.shown)) << c.before << " -> " << c.after;
        EXPECT_EQ(result.accepted, c.accepted) << c.before << " -> " << c.after;
    }
}

TEST_F(QZConditionPageLogicTest, TypedKeysGiveTwoDecimalsAndOneCountAfterTheLastAcceptedKey)
{
    const int peTTM = fundamentalRow("peTTM");
    EXPECT_EQ(typeKeys(fundamental, peTTM, QStringLiteral("12.3")), QStringLiteral("12.3"));
    time.advance(150);
    EXPECT_EQ(fundamentalCounts, 0);
    EXPECT_EQ(typeKeys(fundamental, peTTM, QStringLiteral("4")), QStringLiteral("12.34"));
    time.advance(150); // 0.3 s after the first key, 0.15 s after the last accepted one
    EXPECT_EQ(fundamentalCounts, 0);
    EXPECT_EQ(typeKeys(fundamental, peTTM, QStringLiteral("5")), QStringLiteral("12.34"));
    time.advance(49);
    EXPECT_EQ(fundamentalCounts, 0);
    time.advance(1);
    EXPECT_EQ(fundamentalCounts, 1);
    EXPECT_FALSE(fundamental.hasPendingInputTimer());
    time.advance(1000);
    EXPECT_EQ(fundamentalCounts, 1);
    EXPECT_EQ(fundamental.conditionsCount(), 1);
}

TEST_F(QZConditionPageLogicTest, SignedAndUnsignedFieldsAndAnUndoneEditLeaveTheTimerAlone)
{
    EXPECT_EQ(typeKeys(fundamental, fundamentalRow("peTTM"), QStringLiteral("-")), QStringLiteral(""));
    EXPECT_FALSE(fundamental.hasPendingInputTimer());
    EXPECT_EQ(typeKeys(fundamental, fundamentalRow("roe"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_TRUE(fundamental.hasPendingInputTimer());
    EXPECT_EQ(fundamental.conditionsCount(), 1);
    // "saleNetProfitRatio" takes no sign; "speed" on the technical page does.
    EXPECT_EQ(typeKeys(fundamental, fundamentalRow("saleNetProfitRatio"), QStringLiteral("-3")), QStringLiteral("3"));
    EXPECT_EQ(typeKeys(technical, technicalRow("speed"), QStringLiteral("-3")), QStringLiteral("-3"));
    EXPECT_EQ(typeKeys(technical, technicalRow("lastPrice"), QStringLiteral("-3")), QStringLiteral("3"));

    // A ninth digit is cut back and does not push the pending timer back.
    const int volume = technicalRow("volume");
    typeKeys(technical, volume, QStringLiteral("12345678"));
    time.advance(150);
    EXPECT_EQ(typeKeys(technical, volume, QStringLiteral("9")), QStringLiteral("12345678"));
    time.advance(50);
    EXPECT_EQ(technicalCounts, 1);
}

TEST_F(QZConditionPageLogicTest, CountsEachSetChoiceAndEachRangeOnce)
{
    EXPECT_EQ(fundamental.conditionsCount(), 0);
    fundamental.setRangeText(0, false, QStringLiteral("1"));
    fundamental.setRangeText(0, true, QStringLiteral("2"));
    EXPECT_EQ(fundamental.conditionsCount(), 1);
    fundamental.setRangeText(1, true, QStringLiteral("2"));
    EXPECT_EQ(fundamental.conditionsCount(), 2);
    for (int row = 0; row < 15; ++row)
        fundamental.setRangeText(row, false, QStringLiteral("1"));
    fundamental.handleDropMenuString({QStringLiteral("银行")}, false, QStringLiteral("industry"));
    fundamental.handleDropMenuString({QStringLiteral("5G")}, false, QStringLiteral("concept"));
    fundamental.listingDateMenuClick(4);
    EXPECT_EQ(fundamental.conditionsCount(), 18);
    EXPECT_EQ(fundamentalCounts, 3); // each choice counts at once; setting text from code does not
    EXPECT_EQ(fundamental.listingDateLabel(), QStringLiteral("过去1月"));
}

TEST_F(QZConditionPageLogicTest, RangeRecordsCarryTheirUnitsAndTypedText)
{
    const QList<PickerConditionParam> hk = fundamental.assembleRequestParams();
    ASSERT_EQ(hk.size(), 15);
    for (int i = 0; i < hk.size(); ++i) {
        const auto &range = QZConditionKeyTables::hkFundamentalRanges()[size_t(i)];
        EXPECT_EQ(hk[i].key(), range.key.toStdString());
        EXPECT_EQ(hk[i].pickfieldtype(), "6");
        EXPECT_EQ(hk[i].minval(), "");
        EXPECT_EQ(hk[i].maxval(), "");
        EXPECT_EQ(hk[i].value_size(), 0);
        const bool inYi = range.key == QLatin1String("comShsVal") || range.key == QLatin1String("totalMarketCap");
        EXPECT_EQ(hk[i].unitval(), inYi ? "100000000" : "") << hk[i].key();
    }

    technical.setRangeText(technicalRow("volume"), false, QStringLiteral("5"));
    technical.setRangeText(technicalRow("lastPrice"), false, QStringLiteral("10"));
    const QList<PickerConditionParam> tech = technical.assembleRequestParams();
    ASSERT_EQ(tech.size(), 17);
    EXPECT_EQ(tech[0].key(), "lastPrice");
    EXPECT_EQ(tech[0].minval(), "10");
    EXPECT_EQ(tech[0].maxval(), "");
    for (const PickerConditionParam &record : tech) {
        const bool inWan = record.key() == "volume" || record.key() == "turnOver";
        EXPECT_EQ(record.unitval(), inWan ? "10000" : "") << record.key();
        EXPECT_EQ(record.pickfieldtype(), "6");
    }
    EXPECT_EQ(tech[3].key(), "volume");
    EXPECT_EQ(tech[3].minval(), "5");
    EXPECT_EQ(technical.conditionsCount(), 2);
}

TEST_F(QZConditionPageLogicTest, ListingDatePeriodsOnAPinnedClock)
{
    // The virtual clock stands at 2024-01-02 10:00 in Shanghai.
    struct Case
    {
        qint64 tag;
        const char *minVal;
        const char *maxVal;
    };
    const Case cases[] = {{1, "20240102", "20240102"}, {2, "20240101", "20240102"}, {3, "20231226", "20240102"},
                          {4, "20231203", "20240102"}, {5, "20231004", "20240102"}, {6, "20230102", "20240102"},
                          {7, "", "20230102"},         {8, "", "20190103"},         {9, "", "20140104"},
                          {10, "", "20040107"}};
    for (const Case &c : cases) {
        fundamental.listingDateMenuClick(c.tag);
        const QList<PickerConditionParam> records = fundamental.assembleRequestParams();
        ASSERT_EQ(records.size(), 16) << c.tag;
        const PickerConditionParam &record = records.first();
        EXPECT_EQ(record.key(), "listingDate");
        EXPECT_EQ(record.pickfieldtype(), "6");
        EXPECT_EQ(record.minval(), c.minVal) << c.tag;
        EXPECT_EQ(record.maxval(), c.maxVal) << c.tag;
        ASSERT_EQ(record.value_size(), 1);
        EXPECT_EQ(record.value(0), std::to_string(c.tag));
        EXPECT_EQ(record.unitval(), "");
    }
    fundamental.listingDateMenuClick(0);
    EXPECT_EQ(fundamental.assembleRequestParams().size(), 15);
}

TEST_F(QZConditionPageLogicTest, DropDownChoicesBecomeCodeRecords)
{
    // Every block ticked is no condition at all.
    fundamental.handleDropMenuString({QStringLiteral("科技"), QStringLiteral("地产"), QStringLiteral("银行")}, false,
                                     QStringLiteral("industry"));
    EXPECT_EQ(fundamental.industryLabel(), QStringLiteral("全部"));
    EXPECT_EQ(fundamental.assembleRequestParams().size(), 15);

    fundamental.handleDropMenuString({QStringLiteral("科技"), QStringLiteral("银行")}, false,
                                     QStringLiteral("industry"));
    EXPECT_EQ(fundamental.industryLabel(), QStringLiteral("科技,银行"));
    fundamental.handleDropMenuString({}, false, QStringLiteral("concept"));
    EXPECT_EQ(fundamental.conceptLabel(), QStringLiteral("全部"));
    const QList<PickerConditionParam> records = fundamental.assembleRequestParams();
    ASSERT_EQ(records.size(), 16);
    EXPECT_EQ(records[0].key(), "industryCode");
    EXPECT_EQ(records[0].pickfieldtype(), "2");
    ASSERT_EQ(records[0].value_size(), 2);
    EXPECT_EQ(records[0].value(0), "BK1003");
    EXPECT_EQ(records[0].value(1), "BK1001");

    fundamental.handleDropMenuString({QStringLiteral("5G")}, true, QStringLiteral("concept"));
    EXPECT_EQ(fundamental.conceptLabel(), QStringLiteral("全部"));
    EXPECT_EQ(fundamentalCounts, 4);
}

TEST_F(QZConditionPageLogicTest, RefillOfAPlanEmptiesWhatThePlanDoesNotName)
{
    for (int row = 0; row < 15; ++row) {
        fundamental.setRangeText(row, false, QStringLiteral("7"));
        fundamental.setRangeText(row, true, QStringLiteral("8"));
    }
    fundamental.handleDropMenuString({QStringLiteral("银行")}, false, QStringLiteral("industry"));
    fundamentalCounts = 0;
    QZMyStrategyPlanModel plan;
    plan.setPickIndexInfo(QStringLiteral(R"({"roe":["5",""],"listingDate":"3"})"));
    fundamental.configWithModel(plan);

    const int roe = fundamentalRow("roe");
    EXPECT_EQ(fundamental.fromText(roe), QStringLiteral("5"));
    EXPECT_EQ(fundamental.toText(roe), QStringLiteral(""));
    for (int row = 0; row < 15; ++row) {
        if (row == roe)
            continue;
        EXPECT_TRUE(fundamental.fromText(row).isEmpty() && fundamental.toText(row).isEmpty()) << row;
    }
    EXPECT_EQ(fundamental.listingDateLabel(), QStringLiteral("过去1周"));
    EXPECT_EQ(fundamental.listingDateIndex(), 3);
    EXPECT_EQ(fundamental.industryLabel(), QStringLiteral("全部"));
    EXPECT_EQ(fundamental.conditionsCount(), 2);
    EXPECT_EQ(fundamentalCounts, 0);
}

TEST_F(QZConditionPageLogicTest, RefillOfCodeSetsAndBrokenValues)
{
    struct Case
    {
        const char *json;
        const char *industry;
        const char *conceptText;
        const char *peTTMFrom;
        const char *peTTMTo;
        const char *listingLabel;
    };
    const Case cases[] = {
        {R"({"industryCode":[]})", "全部", "全部", "", "", "全部"},
        {R"({"industryCode":["BK1002","BK9999"],"conceptCode":["BK2002"]})", "地产", "新能源", "", "", "全部"},
        // Codes the lists no longer know: no choice, not an empty one.
        {R"({"industryCode":["BK9999"],"conceptCode":["BK8888","BK7777"]})", "全部", "全部", "", "", "全部"},
        {R"({"peTTM":"12"})", "全部", "全部", "", "", "全部"},
        {R"({"peTTM":["3"]})", "全部", "全部", "3", "", "全部"},
        {R"({"peTTM":[3,"4"]})", "全部", "全部", "", "4", "全部"},
        {R"({"listingDate":3})", "全部", "全部", "", "", "全部"},
        {R"({"listingDate":"11"})", "全部", "全部", "", "", "全部"},
        {R"({"listingDate":"10"})", "全部", "全部", "", "", "20年以前"},
        {"not json", "全部", "全部", "", "", "全部"},
    };
    for (const Case &c : cases) {
        fundamental.resetConditions();
        fundamental.handleDropMenuString({QStringLiteral("银行")}, false, QStringLiteral("industry"));
        fundamental.setRangeText(fundamentalRow("peTTM"), false, QStringLiteral("99"));
        fundamental.configWithPickIndexInfo(QString::fromUtf8(c.json));
        EXPECT_EQ(fundamental.industryLabel(), QString::fromUtf8(c.industry)) << c.json;
        EXPECT_EQ(fundamental.conceptLabel(), QString::fromUtf8(c.conceptText)) << c.json;
        EXPECT_EQ(fundamental.fromText(fundamentalRow("peTTM")), QString::fromUtf8(c.peTTMFrom)) << c.json;
        EXPECT_EQ(fundamental.toText(fundamentalRow("peTTM")), QString::fromUtf8(c.peTTMTo)) << c.json;
        EXPECT_EQ(fundamental.listingDateLabel(), QString::fromUtf8(c.listingLabel)) << c.json;
    }
    // A known code set yields its record; an unknown one yields none.
    fundamental.configWithPickIndexInfo(QStringLiteral(R"({"industryCode":["BK9999"]})"));
    EXPECT_EQ(fundamental.assembleRequestParams().size(), 15);
}

TEST_F(QZConditionPageLogicTest, TechnicalRefillIgnoresFundamentalKeys)
{
    technical.setRangeText(technicalRow("lastPrice"), false, QStringLiteral("10"));
    technical.setRangeText(technicalRow("upnday"), false, QStringLiteral("2"));
    technical.configWithPickIndexInfo(
        QStringLiteral(R"({"beta":["0.5","1.5"],"peTTM":["1","2"],"upnday":"3","downnday":["4",""]})"));
    EXPECT_EQ(technical.fromText(technicalRow("beta")), QStringLiteral("0.5"));
    EXPECT_EQ(technical.toText(technicalRow("beta")), QStringLiteral("1.5"));
    EXPECT_EQ(technical.fromText(technicalRow("upnday")), QStringLiteral(""));
    EXPECT_EQ(technical.fromText(technicalRow("downnday")), QStringLiteral("4"));
    EXPECT_EQ(technical.toText(technicalRow("downnday")), QStringLiteral(""));
    EXPECT_EQ(technical.fromText(technicalRow("lastPrice")), QStringLiteral("")); // not in the plan
    EXPECT_EQ(technical.rangeIndexOfKey(QStringLiteral("peTTM")), -1);
    EXPECT_EQ(technical.conditionsCount(), 2);
    EXPECT_EQ(technicalCounts, 0);
}

TEST_F(QZConditionPageLogicTest, ResetClearsEverythingAndCountsOnce)
{
    fundamental.handleDropMenuString({QStringLiteral("银行")}, false, QStringLiteral("industry"));
    fundamental.listingDateMenuClick(2);
    fundamental.setRangeText(3, true, QStringLiteral("1"));
    fundamentalCounts = 0;
    fundamental.resetConditions();
    EXPECT_EQ(fundamentalCounts, 1);
    EXPECT_EQ(fundamental.conditionsCount(), 0);
    EXPECT_EQ(fundamental.industryLabel(), QStringLiteral("全部"));
    EXPECT_EQ(fundamental.listingDateIndex(), 0);
    EXPECT_EQ(fundamental.assembleRequestParams().size(), 15);
}

} // namespace
