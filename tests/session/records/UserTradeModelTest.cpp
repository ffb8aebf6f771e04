/*
 * Tests the trade row and the holding row, two records filled by key from loosely typed
 * dictionaries. Values are stored as text whatever type they arrive in, unknown keys are skipped,
 * and the shown code follows the stock code however that is set. The trade row also carries the
 * fund summary fields, so one test covers those keys.
 */
#include "session/records/UserTradeModel.h"
#include "session/records/QZPositionModel.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

TEST(UserTradeModelTest, CodeShowedIsTheCodeBeforeItsFirstDot)
{
    struct Case
    {
        QString code;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("00700.HK"), QStringLiteral("00700")},
        {QStringLiteral("AAPL"), QStringLiteral("AAPL")},
        {QStringLiteral("BRK.B.US"), QStringLiteral("BRK")},
        {QStringLiteral(".HK"), QStringLiteral("")},
        {QStringLiteral(""), QStringLiteral("")},
    };
    // The cut is at the first dot whatever follows it, so "BRK.B.US" gives "BRK", and ".HK" gives
    // an empty text because nothing stands before the dot. Both records must agree on this rule.
    for (const Case &c : cases) {
        const UserTradeModel row = UserTradeModel::itemWithCode(c.code, QStringLiteral("腾讯控股"));
        EXPECT_EQ(row.stockCode(), c.code);
        EXPECT_EQ(row.codeShowed(), c.shown) << c.code.toStdString();
        EXPECT_EQ(row.stockName, QStringLiteral("腾讯控股"));

        QZPositionModel position;
        position.setStockCode(c.code);
        EXPECT_EQ(position.codeShowed(), c.shown) << c.code.toStdString();
    }
}

TEST(UserTradeModelTest, NullAndAbsentValuesAreStoredAsEmptyText)
{
    UserTradeModel row;
    // Parsing real JSON gives the value types the row has to cope with: a null, whole and
    // fractional numbers, and text. The numbers must come out without padding, 2000 as "2000" and
    // 12.5 as "12.5".
    const QVariantMap order =
        QJsonDocument::fromJson(
            R"({"entrustPrice": null, "entrustAmount": 2000, "businessPrice": 12.5,
                                      "canBeCanceled": "1", "statusDesc": "已报"})")
            .toVariant()
            .toMap();
    row.setValuesForKeysWithDictionary(order);
    EXPECT_FALSE(row.entrustPrice.isNull());
    EXPECT_EQ(row.entrustPrice, QStringLiteral(""));
    EXPECT_EQ(row.entrustAmount, QStringLiteral("2000"));
    EXPECT_EQ(row.businessPrice, QStringLiteral("12.5"));
    EXPECT_EQ(row.canBeCanceled, QStringLiteral("1"));
    EXPECT_EQ(row.statusDesc, QStringLiteral("已报"));

    row.errorMsg = QStringLiteral("old");
    // An invalid value still counts as a successful set: it replaces the old text with an empty
    // one, and true reports that the key is known.
    EXPECT_TRUE(row.setValue(QVariant(), "errorMsg"));
    EXPECT_EQ(row.errorMsg, QStringLiteral(""));
    EXPECT_FALSE(row.errorMsg.isNull());

    // Fields nobody set stay unset.
    EXPECT_TRUE(row.entrustId.isNull());
}

TEST(UserTradeModelTest, UnknownKeysLeaveTheRowUnchanged)
{
    UserTradeModel row =
        UserTradeModel::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
    row.entrustId = QStringLiteral("E1");
    // Comparing the whole dictionary before and after catches a stray write to any field it lists,
    // not just to the ones named below.
    const QVariantMap before = row.dictionaryValue();
    // Keys are case-sensitive, so "EntrustId" does not reach entrustId. codeShowed can be read by
    // key but not written, which keeps it from drifting away from stockCode.
    row.setValuesForKeysWithDictionary({{QStringLiteral("exchangeType"), QStringLiteral("K")},
                                        {QStringLiteral("EntrustId"), QStringLiteral("E2")},
                                        {QStringLiteral("codeShowed"), QStringLiteral("99999")}});
    EXPECT_EQ(row.dictionaryValue(), before);
}

TEST(UserTradeModelTest, StockCodeSetByKeyKeepsCodeShowedInStep)
{
    UserTradeModel row;
    row.setValuesForKeysWithDictionary({{QStringLiteral("stockCode"), QStringLiteral("09988.HK")},
                                        {QStringLiteral("stockName"), QStringLiteral("阿里巴巴-W")},
                                        {QStringLiteral("enableAmount"), 100}});
    EXPECT_EQ(row.codeShowed(), QStringLiteral("09988"));
    EXPECT_EQ(row.valueForKey("codeShowed").toString(), QStringLiteral("09988"));
    EXPECT_EQ(row.enableAmount, QStringLiteral("100"));

    // Clearing the code by key must clear the shown code too, or the row would go on showing
    // 09988.
    row.setValue(QVariant::fromValue(nullptr), "stockCode");
    EXPECT_EQ(row.stockCode(), QStringLiteral(""));
    EXPECT_EQ(row.codeShowed(), QStringLiteral(""));
}

TEST(UserTradeModelTest, FundSummaryFieldsAreKeyed)
{
    UserTradeModel summary;
    const QStringList fundKeys = {"assetBalance",  "cashOnHold",   "enableBalance",
                                  "frozenBalance", "fetchBalance", "holdsBalance",
                                  "creditLine",    "creditValue",  "spentRatio",
                                  "accountStatus", "marketValue",  "incomeBalance"};
    for (const QString &key : fundKeys)
        EXPECT_TRUE(summary.setValue(QString(key + u"-value"), key)) << key.toStdString();
    // Reading back starts only after every key is written. If two keys shared one field, the later
    // write would replace the earlier value and this loop would notice.
    for (const QString &key : fundKeys)
        EXPECT_EQ(summary.valueForKey(key).toString(), QString(key + u"-value"));
}

TEST(QZPositionModelTest, NewHoldingIsRealTimeAndIgnoresUnknownKeys)
{
    QZPositionModel position;
    // The flag is "1" before anything is set, and it is text like the other fields.
    EXPECT_EQ(position.isRealTime, QStringLiteral("1"));
    position.setValuesForKeysWithDictionary(
        {{QStringLiteral("stockCode"), QStringLiteral("00005.HK")},
         {QStringLiteral("dataType"), QStringLiteral("10000")},
         {QStringLiteral("costPrice"), 61.35},
         {QStringLiteral("entrustId"), QStringLiteral("E1")}});
    EXPECT_EQ(position.codeShowed(), QStringLiteral("00005"));
    EXPECT_EQ(position.dataType, QStringLiteral("10000"));
    EXPECT_EQ(position.costPrice, QStringLiteral("61.35"));
    // entrustId is a field of the trade row, so the holding must not know the key although the
    // dictionary above carried it.
    EXPECT_FALSE(QZPositionModel::hasKey(u"entrustId"));
}

} // namespace
