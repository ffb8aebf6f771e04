/*
 * Checks a record of quote texts whose setters do more than store. Setting the code asks the
 * shared grey-market list, setting the data type decodes market and stock type and decides which
 * benchmark is handed out, and the two status setters write a description. Some getters fall back
 * to a second field when their own text is empty. Filling from a dictionary first translates
 * certain key names to field names and then has the same effects as the setters.
 */
#include "session/records/QZStockInfoEntity.h"

#include "session/config/QZClientConfig.h"
#include "session/records/QZStockItem.h"

#include <gtest/gtest.h>

namespace {

// The grey-market list lives in the shared configuration; each test leaves it
// as it found it.
class QZStockInfoEntityTest : public ::testing::Test
{
protected:
    // The configuration is one shared object that outlives a test, so a list left behind would
    // change isPreIpo in later ones.
    void SetUp() override { m_savedPreIpo = QZClientConfig::shareClientConfig()->preIpoList(); }
    void TearDown() override { QZClientConfig::shareClientConfig()->setPreIpoList(m_savedPreIpo); }

    static void setPreIpoList(const QStringList &codes)
    {
        QZClientConfig::shareClientConfig()->setPreIpoList(codes);
    }

private:
    QStringList m_savedPreIpo;
};

TEST_F(QZStockInfoEntityTest, DefaultsAreEmptyQuoteTextsAndZeroLots)
{
    const QZStockInfoEntity entity;
    const QStringList emptyText =
        QStringLiteral("avgCount upCount downCount zdf5 zdf20 stockname price open yClose high "
                       "low zd zdf zf tradingAmount tradingCount hsl syl totalValue time "
                       "relativeRatio entrustRatio highest52 lowest52 highest lowest ltsz "
                       "statusDescription preClosingPrice currentVolume currentTurnOver "
                       "codeShowed")
            .split(QLatin1Char(' '));
    for (const QString &key : emptyText) {
        const QVariant value = entity.valueForKey(key);
        EXPECT_EQ(value.toString(), QString("")) << key.toStdString();
        // In Qt an empty QString equals a null one, so the comparison above would accept both;
        // this check is what separates these fields from the null group further down.
        EXPECT_FALSE(value.toString().isNull()) << key.toStdString();
    }
    for (const char *key : {"perCount", "upStaying", "fallStaying"})
        EXPECT_EQ(entity.valueForKey(key).toString(), QString("0")) << key;
    // These texts start null, not empty. tradeStatusDescr is among them and becomes an empty text
    // once a code has been set, even a null one.
    for (const char *key :
         {"dataType", "indexCode", "code", "Exchange", "timestamp", "avgPrice", "premium",
          "leverage", "Delta", "tradeStatusCode", "tradeStatusDescr", "casFlag", "EPS", "PB"})
        EXPECT_TRUE(entity.valueForKey(key).toString().isNull()) << key;
    // The empty code falls back to the unset index code.
    EXPECT_TRUE(entity.stockcode().isNull());
    EXPECT_EQ(entity.marketType, 0);
    EXPECT_EQ(entity.stockType, 0);
    EXPECT_EQ(entity.status(), 0);
    EXPECT_EQ(entity.klineFqType, 0);
    EXPECT_FALSE(entity.isPreIpo());
    EXPECT_FALSE(entity.isSTStock);
    EXPECT_FALSE(entity.industryIndexItem);
    EXPECT_FALSE(entity.relatedStockItem);
}

TEST_F(QZStockInfoEntityTest, CodeShowedIsTheCodeBeforeItsFirstPoint)
{
    // The cut is at the first point and keeps the letter case. BRK.B loses its B, so the shown
    // text is not unique and cannot replace the code as a key.
    const std::pair<QString, QString> cases[] = {
        {"HSI.HK", "HSI"},       {"GSPC", "GSPC"},  {"BRK.B", "BRK"},
        {"000001.SH", "000001"}, {"hsi.hk", "hsi"}, {"", ""},
    };
    for (const auto &[code, shown] : cases) {
        QZStockInfoEntity entity;
        entity.setStockcode(code);
        EXPECT_EQ(entity.stockcode(), code);
        EXPECT_EQ(entity.codeShowed(), shown) << code.toStdString();
    }
}

TEST_F(QZStockInfoEntityTest, GettersFallBackWhenTheStoredTextIsEmpty)
{
    QZStockInfoEntity entity;
    // indexCode stands in while the code is empty; once 00700.HK is set, that is what the getter
    // returns, although indexCode still has a value.
    entity.indexCode = "HSI.HK";
    EXPECT_EQ(entity.stockcode(), QString("HSI.HK"));
    entity.setStockcode("00700.HK");
    EXPECT_EQ(entity.stockcode(), QString("00700.HK"));

    entity.preClosingPrice = "3.200";
    EXPECT_EQ(entity.yClose(), QString("3.200"));
    entity.setYClose("3.300");
    EXPECT_EQ(entity.yClose(), QString("3.300"));
    EXPECT_EQ(entity.valueForKey("yClose").toString(), QString("3.300"));
}

TEST_F(QZStockInfoEntityTest, GreyMarketListIsAskedOnlyWhenTheCodeChanges)
{
    // The list has to be in place before the code is set, because the answer is taken inside
    // setStockcode and kept as a flag.
    setPreIpoList({"02010.HK"});
    QZStockInfoEntity entity;
    entity.setStockcode("02010.HK");
    EXPECT_TRUE(entity.isPreIpo());

    // The same code again does not ask: the flag stays as first answered.
    setPreIpoList({});
    entity.setStockcode("02010.HK");
    EXPECT_TRUE(entity.isPreIpo());

    entity.setStockcode("00700.HK");
    EXPECT_FALSE(entity.isPreIpo());
    setPreIpoList({"00700.HK"});
    // Clearing the code first makes the next set a change; 00700.HK set over itself would keep the
    // old false.
    entity.setStockcode(QString());
    EXPECT_FALSE(entity.isPreIpo());
    entity.setStockcode("00700.HK");
    EXPECT_TRUE(entity.isPreIpo());
}

TEST_F(QZStockInfoEntityTest, StatusSettersWriteTheirTexts)
{
    const std::pair<qint64, QString> statuses[] = {
        {1, "停牌"}, {2, "暂停交易"}, {3, "恢复交易"}, {4, "退市"}, {5, "已回收"}, {0, ""}, {6, ""},
    };
    for (const auto &[status, text] : statuses) {
        QZStockInfoEntity entity;
        entity.setStatus(status);
        EXPECT_EQ(entity.statusDescription, text) << status;
    }

    // Codes 2 and 6 share one text, and 10 and 14 have none, so the text cannot be turned back
    // into a code.
    const std::pair<QString, QString> tradeStatuses[] = {
        {"1", "未开盘"},
        {"2", "竞价中"},
        {"3", "交易中"},
        {"4", "午间休市"},
        {"5", "已收盘"},
        {"6", "竞价中"},
        {"7", "暗盘交易中"},
        {"8", "等待暗盘开盘"},
        {"9", "暗盘已收盘"},
        {"10", ""},
        {"11", "白市交易中"},
        {"12", "夜市交易中"},
        {"13", "开市前议价"},
        {"14", ""},
        {"", ""},
        {QString(), ""},
    };
    for (const auto &[code, text] : tradeStatuses) {
        QZStockInfoEntity entity;
        entity.setTradeStatusCode(code);
        EXPECT_EQ(entity.tradeStatusCode(), code);
        EXPECT_EQ(entity.tradeStatusDescr, text) << code.toStdString();
        // The null code writes an empty text over the null default, so the setter has to run its
        // mapping even when the code does not change.
        EXPECT_FALSE(entity.tradeStatusDescr.isNull());
    }

    // By key, as a dictionary brings them.
    QZStockInfoEntity entity;
    // The text "4" is converted to the integer 4 and has the effect of setStatus, so the
    // description follows; a plain write to the stored number would leave it unset.
    entity.setValue(QString("4"), "status");
    entity.setValue(QString("5"), "tradeStatusCode");
    EXPECT_EQ(entity.statusDescription, QString("退市"));
    EXPECT_EQ(entity.tradeStatusDescr, QString("已收盘"));
}

TEST_F(QZStockInfoEntityTest, DataTypeDecodesTheMarketAndPicksTheBenchmark)
{
    struct Case
    {
        QString dataType;
        QString code;
        qint64 market;
        qint64 stockType;
        QString benchmark;
        QString benchmarkName;
        QString benchmarkType;
    };
    // The market follows the data type, while for 30000 the benchmark also depends on the code: a
    // .SH ending, in either letter case, gives 000001.SH and the .SZ code gives 399001.SZ. The
    // unknown type gives market 3 and stock type -1 and shares that second benchmark.
    const Case cases[] = {
        {"10000", "00700.HK", 0, 0, "HSI.HK", "恒生指数", "10001"},
        {"20000", "AAPL", 2, 0, "GSPC", "标普500", "20001"},
        {"30000", "600000.SH", 1, 0, "000001.SH", "上证指数", "30001"},
        {"30000", "600000.sh", 1, 0, "000001.SH", "上证指数", "30001"},
        {"30000", "000002.SZ", 1, 0, "399001.SZ", "深证成指", "30001"},
        {"99999", "XYZ", 3, -1, "399001.SZ", "深证成指", "30001"},
    };
    for (const Case &c : cases) {
        QZStockInfoEntity entity;
        // Code and data type are both set before the benchmark is read, since the item is kept
        // from then until the data type changes.
        entity.setStockcode(c.code);
        entity.setDataType(c.dataType);
        EXPECT_EQ(entity.marketType, c.market) << c.code.toStdString();
        EXPECT_EQ(entity.stockType, c.stockType) << c.code.toStdString();
        const std::shared_ptr<QZStockItem> item = entity.marketIndexItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->securityCode(), c.benchmark) << c.code.toStdString();
        EXPECT_EQ(item->name(), c.benchmarkName);
        EXPECT_EQ(item->dataType(), c.benchmarkType);
    }
}

TEST_F(QZStockInfoEntityTest, BenchmarkIsKeptUntilTheDataTypeChanges)
{
    QZStockInfoEntity entity;
    entity.setDataType("10000");
    // This pointer holds the old item through the whole test, so a later item cannot reuse its
    // address and comparing pointers really compares objects.
    const std::shared_ptr<QZStockItem> first = entity.marketIndexItem();
    EXPECT_EQ(entity.marketIndexItem(), first);
    entity.setDataType("10000");
    EXPECT_EQ(entity.marketIndexItem(), first);

    entity.setDataType("20000");
    const std::shared_ptr<QZStockItem> us = entity.marketIndexItem();
    EXPECT_NE(us, first);
    EXPECT_EQ(us->securityCode(), QString("GSPC"));
}

TEST_F(QZStockInfoEntityTest, EntityWithSotckTakesNameCodeAndDataType)
{
    setPreIpoList({"02010.HK"});
    // The flag checked below shows that the code took the path of its setter, which asked the list
    // set just above.
    const QZStockInfoEntity entity = QZStockInfoEntity::entityWithSotck(
        QZStockItem::itemWithCode("02010.HK", "暗盘新股", "10000"));
    EXPECT_EQ(entity.stockname, QString("暗盘新股"));
    EXPECT_EQ(entity.stockcode(), QString("02010.HK"));
    EXPECT_EQ(entity.codeShowed(), QString("02010"));
    EXPECT_EQ(entity.dataType(), QString("10000"));
    EXPECT_EQ(entity.marketType, 0);
    EXPECT_TRUE(entity.isPreIpo());
}

TEST_F(QZStockInfoEntityTest, DictionaryFillUsesTheRenamedKeys)
{
    const std::pair<QString, QString> renamed[] = {
        {"openPrice", "open"},
        {"turnOver", "tradingAmount"},
        {"high52", "highest52"},
        {"highAndLow", "zd"},
        {"lowPrice", "low"},
        {"low52", "lowest52"},
        {"tradingDay", "time"},
        {"highPrice", "high"},
        {"highAndLowLimited", "zdf"},
        {"lotSize", "perCount"},
        {"totalMarketCap", "totalValue"},
        {"securityCode", "stockcode"},
        {"volume", "tradingCount"},
        {"preClosePrice", "yClose"},
        {"swing", "zf"},
        {"PE", "syl"},
        {"turnOverRatio", "hsl"},
        {"name", "stockname"},
        {"lastPrice", "price"},
    };
    QVariantMap dictionary;
    // Each key gets its own text, v1 for openPrice up to v19 for lastPrice, so two fields swapped
    // in the renaming would be seen. Even perCount takes its v10 as plain text.
    int n = 0;
    for (const auto &[key, field] : renamed)
        dictionary.insert(key, QString("v%1").arg(++n));
    QZStockInfoEntity entity;
    entity.setValuesForKeysWithDictionary(dictionary);
    for (const auto &[key, field] : renamed)
        EXPECT_EQ(entity.valueForKey(field), dictionary.value(key)) << key.toStdString();
}

TEST_F(QZStockInfoEntityTest, DictionaryFillIgnoresUnknownKeysAndRenamedFieldNames)
{
    QZStockInfoEntity entity;
    entity.setValuesForKeysWithDictionary({{"lastPrice", "12.5"}, {"PE", "8.3"}});
    EXPECT_EQ(entity.price, QString("12.5"));
    EXPECT_EQ(entity.syl, QString("8.3"));

    // The whole record is compared afterwards, so a stray write to some other field would show
    // too.
    const QVariantMap before = entity.dictionaryValue();
    // "price" is filled only from "lastPrice"; "pe" and "bogus" name no field.
    entity.setValuesForKeysWithDictionary({{"price", "99"}, {"pe", "1"}, {"bogus", "x"}});
    EXPECT_EQ(entity.dictionaryValue(), before);

    // Fields under their own names are filled directly.
    entity.setValuesForKeysWithDictionary(
        {{"askPrice", "12.6"}, {"isRealTime", "1"}, {"dataType", "20000"}});
    EXPECT_EQ(entity.askPrice, QString("12.6"));
    EXPECT_EQ(entity.isRealTime, QString("1"));
    // No setter is called by name here: market 2 shows that a data type filled by key is decoded
    // as well.
    EXPECT_EQ(entity.marketType, 2);
}

} // namespace
