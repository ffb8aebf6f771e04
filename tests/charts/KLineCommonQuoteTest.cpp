/*
 * Checks how KLineCommon turns server answers and pushed updates into the quote record
 * QZStockInfoEntity. An answer passes through two steps: parseStockInfo copies its texts and puts
 * fallbacks where they are absent, then adjustStockInfoEntity works out figures such as change,
 * amplitude and market value. The push tests start from a record built that way and merge a
 * StatisticsNotify into it with parsePushStockInfo, which derives the figures again. The fixtures
 * share one server clock, set before each test and stopped after it, because records are stamped
 * with its time. The last test needs no clock: it compares the sandbox's warrant leverage with the
 * figure adjustStockInfoEntity gives.
 */
#include "charts/data/KLineCommon.h"

#include "ConnectionAndPushMessages.pb.h"
#include "WarrantMessages.pb.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxWarrants.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/records/QZStockInfoEntity.h"

#include <QSet>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Runs the server clock in virtual time from a known moment.
class KLineCommonQuoteTest : public ::testing::Test
{
protected:
    // Milliseconds, held as text: advancing the virtual time by 5000 makes the expected timestamp
    // 1704160805000.
    static constexpr const char *kServerNow = "1704160800000"; // 2024-01-02 10:00 Shanghai

    // GoogleTest builds the fixture, and with it m_time, before calling SetUp, so the clock is
    // already in virtual time when it is set here.
    void SetUp() override
    {
        QZTimestamper *clock = timestamper();
        clock->setSysTimestamp(kServerNow);
        clock->parseTimestamp();
    }
    // The clock belongs to the shared client config, not to the fixture, so it has to be stopped
    // by hand. TearDown runs before m_time is destroyed, so the timer stops while the virtual time
    // scope still exists.
    void TearDown() override { timestamper()->stopTimer(); }

    static QZTimestamper *timestamper()
    {
        return QZClientConfig::shareClientConfig()->timestamper();
    }

    // Sets just the code and the data type. Tests that call parseStockInfo on their own use it to
    // see the record before any figure is derived.
    static QZStockInfoEntity entityOf(const QString &code, const QString &dataType)
    {
        QZStockInfoEntity entity;
        entity.setStockcode(code);
        entity.setDataType(dataType);
        return entity;
    }

    // Runs the full path of a quote answer: parse first, then adjust, since the derived figures
    // are worked out from the parsed texts. The record takes its code from the answer itself, so
    // an answer without securityCode would start with an empty code.
    static QZStockInfoEntity parsed(const QString &dataType, const QVariantMap &answer)
    {
        QZStockInfoEntity entity = entityOf(answer.value("securityCode").toString(), dataType);
        KLineCommon::parseStockInfo(answer, &entity);
        KLineCommon::adjustStockInfoEntity(&entity);
        return entity;
    }

    // Must live as long as the test: the timestamp test moves it forward by hand to see the server
    // clock follow.
    QZVirtualTimeScope m_time;
};

// The helpers disagree on what counts as missing. For isValueNull the placeholder "--" is missing
// and the text "null" is a value; for _assignValue it is the other way round, "null" gives way to
// the old text and "--" replaces it. Swapping one helper for the other would change results.
TEST_F(KLineCommonQuoteTest, NullAssignAndFallbackRules)
{
    EXPECT_TRUE(KLineCommon::isValueNull(QVariant()));
    // A value that is not text counts as null, even a plain number.
    EXPECT_TRUE(KLineCommon::isValueNull(QVariant(12)));
    EXPECT_TRUE(KLineCommon::isValueNull(QVariant(QString(""))));
    EXPECT_TRUE(KLineCommon::isValueNull(QVariant(QString("--"))));
    EXPECT_FALSE(KLineCommon::isValueNull(QVariant(QString("null"))));
    EXPECT_FALSE(KLineCommon::isValueNull(QVariant(QString("0"))));

    const struct
    {
        QString value;
        QString old;
        QString result;
    } assigns[] = {
        {"3.5", "3.0", "3.5"},     {"", "3.0", "3.0"},  {"null", "3.0", "3.0"},
        {QString(), "3.0", "3.0"}, {"--", "3.0", "--"}, {"", QString(), QString()},
    };
    for (const auto &a : assigns) {
        const QString result = KLineCommon::_assignValue(a.value, a.old);
        EXPECT_EQ(result, a.result) << a.value.toStdString();
        // Qt compares a null QString equal to an empty one, so the comparison above cannot tell
        // them apart. The last row depends on this check: an empty value over a null old text must
        // give null back.
        EXPECT_EQ(result.isNull(), a.result.isNull());
    }

    const QVariantMap d = {{"text", "12.5"}, {"empty", ""}, {"number", 12.5}};
    EXPECT_EQ(KLineCommon::_getValueFrom(d, "text", "0"), QString("12.5"));
    EXPECT_EQ(KLineCommon::_getValueFrom(d, "empty", "0"), QString("0"));
    // A number is not read as text here: 12.5 stored as a double gives the fallback, while "12.5"
    // stored as text is returned.
    EXPECT_EQ(KLineCommon::_getValueFrom(d, "number", "0"), QString("0"));
    EXPECT_EQ(KLineCommon::_getValueFrom(d, "missing", ""), QString(""));
    // With no third argument the fallback is "--"; a caller that wants an empty text has to pass
    // it, as the line above does.
    EXPECT_EQ(KLineCommon::_getValueFrom(d, "missing"), QString("--"));
    EXPECT_EQ(KLineCommon::_getValueFrom({}, "text", "0"), QString("0"));
}

// An empty map is treated like no answer, so not even the fallbacks are written and a held price
// of 300.0 survives. A list is not unwrapped either, though its one item is a usable map.
TEST_F(KLineCommonQuoteTest, AnswerThatIsNoDictionaryChangesNothing)
{
    QZStockInfoEntity entity = entityOf("00700.HK", "10000");
    entity.price = "300.0";
    // Comparing the whole dictionary catches a change to a field that no line here names.
    const QVariantMap before = entity.dictionaryValue();
    for (const QVariant &answer : {QVariant(), QVariant(QVariantMap()), QVariant(QString("x")),
                                   QVariant(QVariantList{QVariantMap{{"lastPrice", "1"}}})})
        KLineCommon::parseStockInfo(answer, &entity);
    EXPECT_EQ(entity.dictionaryValue(), before);
    // A null record must be tolerated; the check is simply that the call returns.
    KLineCommon::parseStockInfo(QVariantMap{{"lastPrice", "1"}}, nullptr);
}

// Change is price less previous close, 12.5 - 12.0 = 0.500 with three decimals; the percentage is
// 0.5 / 12.0 = 4.17%. Amplitude divides by the previous close too, not by the low.
TEST_F(KLineCommonQuoteTest, HongKongChangeAndPercent)
{
    const QZStockInfoEntity entity = parsed("10000", {{"securityCode", "00005.HK"},
                                                      {"name", "汇丰控股"},
                                                      {"lastPrice", "12.5"},
                                                      {"preClosePrice", "12.0"},
                                                      {"highPrice", "12.8"},
                                                      {"lowPrice", "11.9"}});
    EXPECT_EQ(entity.stockcode(), QString("00005.HK"));
    EXPECT_EQ(entity.stockname, QString("汇丰控股"));
    EXPECT_EQ(entity.zd, QString("0.500"));
    EXPECT_EQ(entity.zdf, QString("4.17%"));
    // (12.8 - 11.9) / 12.0
    EXPECT_EQ(entity.zf, QString("7.50%"));
    // Both numbers follow from the data type: "10000" gives market 0 and type 0, and "10003" in a
    // later test gives market 0 and type 3.
    EXPECT_EQ(entity.marketType, 0);
    EXPECT_EQ(entity.stockType, 0);
}

// Stops after parseStockInfo on purpose: adjustStockInfoEntity would replace some of these
// fallbacks with derived texts. The fallback differs by field, "0", an empty text or "--", so a
// field moved to another group changes what is held for a missing value.
TEST_F(KLineCommonQuoteTest, MissingValuesTakeEachFieldsFallback)
{
    QZStockInfoEntity entity = entityOf("00700.HK", "10000");
    KLineCommon::parseStockInfo(QVariantMap{{"securityCode", "00700.HK"}}, &entity);
    const std::pair<QString, const char *> fallbacks[] = {
        {"0", "price zd zdf open yClose high low tradingAmount tradingCount hsl zf syl "
              "totalValue time perCount entrustRatio highest52 lowest52 highest lowest"},
        {"", "relativeRatio premiumOrDiscount casFlag huFlag emptyFlag shenFlag hsgtFlag "
             "residualValue code"},
        {"--", "PB Exchange ltsz EPS NAVPS totalStockIssue stockIssue avgPrice BuyVol SellVol "
               "Delta warrantIdentify underStckPrice exchangeRate streetGoodRatio "
               "impliedVolatili recoveryPrice breakevenPoint leverageRatio lTradeDate"},
    };
    // Each row holds one fallback text and the field names that take it, separated by single
    // spaces; a double space would yield an empty key.
    for (const auto &[text, keys] : fallbacks) {
        for (const QString &key : QString::fromLatin1(keys).split(QLatin1Char(' ')))
            EXPECT_EQ(entity.valueForKey(key).toString(), text) << key.toStdString();
    }
    // Copied as they come: absent stays unset.
    for (const char *key : {"high20", "low20", "zdf5", "strikePrice", "premium", "dueDate",
                            "leverage", "stockname", "spreadLevel", "tradeStatusCode"})
        EXPECT_TRUE(entity.valueForKey(key).toString().isNull()) << key;
    EXPECT_EQ(entity.status(), 0);
    EXPECT_FALSE(entity.isSTStock);
}

// Starts from a record with neither code nor data type, so both have to come from the answer.
// Nothing is adjusted here, which is why the percentage is the answer's own highAndLowLimited with
// a percent sign added.
TEST_F(KLineCommonQuoteTest, AnswerKeysAndTheirConversions)
{
    QZStockInfoEntity entity = entityOf("", "");
    KLineCommon::parseStockInfo(QVariantMap{{"securityCode", "17001.HK"},
                                            {"type", "10003"},
                                            {"lotSize", 500},
                                            {"securityStatus", "1"},
                                            {"tradeStatus", "3"},
                                            {"dueDate", "2025-06-30"},
                                            {"inCount", "100"},
                                            {"outCount", "200"},
                                            {"marketType", "MAIN"},
                                            {"highAndLowLimited", "1.25"}},
                                &entity);
    EXPECT_EQ(entity.dataType(), QString("10003"));
    // With no data type of its own the snapshot goes by the answer's.
    EXPECT_EQ(entity.marketType, 0);
    EXPECT_EQ(entity.stockType, 3);
    // The lot size arrives as the number 500 and still becomes text, unlike a number read through
    // _getValueFrom, which would give the fallback.
    EXPECT_EQ(entity.perCount, QString("500"));
    EXPECT_EQ(entity.statusDescription, QString("停牌"));
    EXPECT_EQ(entity.tradeStatusDescr, QString("交易中"));
    // The answer's dashes become dots.
    EXPECT_EQ(entity.dueDate, QString("2025.06.30"));
    EXPECT_EQ(entity.zdf, QString("1.25%"));
    // The sell and buy counts win over the in and out counts, even absent.
    EXPECT_EQ(entity.BuyVol, QString("--"));
    EXPECT_EQ(entity.SellVol, QString("--"));
    // Exchange takes marketType just as long as the answer has no exchange; the second answer
    // below carries both, and exchange wins.
    EXPECT_EQ(entity.Exchange, QString("MAIN"));

    KLineCommon::parseStockInfo(
        QVariantMap{
            {"exchange", "NASDAQ"}, {"marketType", "MAIN"}, {"sellCount", "7"}, {"buyCount", "9"}},
        &entity);
    EXPECT_EQ(entity.Exchange, QString("NASDAQ"));
    // The counts cross over: sellCount 7 lands in BuyVol and buyCount 9 in SellVol.
    EXPECT_EQ(entity.BuyVol, QString("7"));
    EXPECT_EQ(entity.SellVol, QString("9"));
}

// The limit prices come from the previous close, not from the answer: 10% either way, or 5% when
// stFlag is "1". From 10.00 that gives 11.00 and 9.00, or 10.50 and 9.50, and the answer's upPrice
// of 99 is not used. An empty flag counts as not set.
TEST_F(KLineCommonQuoteTest, AShareLimitPricesVolumeInLotsAndTurnoverRate)
{
    struct Case
    {
        QString stFlag;
        QString up;
        QString down;
    };
    const Case cases[] = {{"0", "11.00", "9.00"}, {"1", "10.50", "9.50"}, {"", "11.00", "9.00"}};
    for (const Case &c : cases) {
        const QZStockInfoEntity entity = parsed("30000", {{"securityCode", "600000.SH"},
                                                          {"lastPrice", "10.50"},
                                                          {"preClosePrice", "10.00"},
                                                          {"volume", "12345"},
                                                          {"issueShr", "1000000"},
                                                          {"stFlag", c.stFlag},
                                                          {"upPrice", "99"},
                                                          {"floatMarketCap", "5"}});
        EXPECT_EQ(entity.upStaying, c.up) << c.stFlag.toStdString();
        EXPECT_EQ(entity.fallStaying, c.down);
        EXPECT_EQ(entity.isSTStock, c.stFlag == "1");
        // A lot is 100 shares and the remainder is dropped: 12345 shares are 123 lots.
        EXPECT_EQ(entity.tradingCount, QString("123"));
        // 123 lots are 12300 shares of 1000000.
        EXPECT_EQ(entity.hsl, QString("1.23%"));
        // Price times issueShr, 10.50 * 1000000, replaces the answer's floatMarketCap of 5.
        EXPECT_EQ(entity.ltsz, QString("10500000.00"));
        EXPECT_EQ(entity.peTTM, QString("--"));
    }
}

// Index figures depend on the market. A Hong Kong index shows its turnover as the volume, so the
// answer's volume of 1 is passed over, while a US index keeps its volume. Both divide the market
// value by 1000 and show one decimal: 2500000 reads 2500.0.
TEST_F(KLineCommonQuoteTest, IndexVolumeAndMarketValue)
{
    const QZStockInfoEntity hk = parsed("10001", {{"securityCode", "HSI.HK"},
                                                  {"turnOver", "98765432100"},
                                                  {"volume", "1"},
                                                  {"totalMarketCap", "2500000"},
                                                  {"lastPrice", "16500.1"}});
    EXPECT_EQ(hk.tradingCount, QString("98765432100"));
    EXPECT_EQ(hk.totalValue, QString("2500.0"));

    const QZStockInfoEntity us = parsed(
        "20001", {{"securityCode", "GSPC"}, {"volume", "42"}, {"totalMarketCap", "2500000"}});
    EXPECT_EQ(us.tradingCount, QString("42"));
    EXPECT_EQ(us.totalValue, QString("2500.0"));

    // A-share indexes keep the server's value.
    const QZStockInfoEntity sh =
        parsed("30001",
               {{"securityCode", "000001.SH"}, {"volume", "4200"}, {"totalMarketCap", "2500000"}});
    // The volume is still turned into lots for an A-share index: 4200 / 100 = 42.
    EXPECT_EQ(sh.tradingCount, QString("42"));
    EXPECT_EQ(sh.totalValue, QString("2500000"));
}

// The prices and market value worked out in single precision read a number
// past a float's range as 0: no "inf" limit price or market value.
TEST_F(KLineCommonQuoteTest, WorkedOutValuesOfNumbersPastSinglePrecisionAreZero)
{
    // A float ends near 3.4e38, so a previous close of 1e39 does not fit. It is read as 0, and
    // both limits worked out from it are 0.00.
    const QZStockInfoEntity sh =
        parsed("30000",
               {{"securityCode", "600000.SH"}, {"lastPrice", "10.50"}, {"preClosePrice", "1e39"}});
    EXPECT_EQ(sh.upStaying, QString("0.00"));
    EXPECT_EQ(sh.fallStaying, QString("0.00"));
    // The range applies below zero as well: -1e39 reads as 0, with no minus sign left in the text.
    const QZStockInfoEntity hk = parsed(
        "10001", {{"securityCode", "HSI.HK"}, {"totalMarketCap", "-1e39"}, {"lastPrice", "1e39"}});
    EXPECT_EQ(hk.totalValue, QString("0.0"));
}

TEST_F(KLineCommonQuoteTest, StockMarketValueNeedsTotalShares)
{
    // Without total shares the server's market value stands.
    const QZStockInfoEntity without = parsed("10000", {{"securityCode", "00700.HK"},
                                                       {"lastPrice", "300.0"},
                                                       {"totalMarketCap", "2870000000000"}});
    EXPECT_EQ(without.totalValue, QString("2870000000000"));

    // Once totShr is there, the value is worked out as 300.0 * 1000 = 300000.00 and replaces the
    // server's figure, however far apart the two are.
    const QZStockInfoEntity with = parsed("10000", {{"securityCode", "00700.HK"},
                                                    {"lastPrice", "300.0"},
                                                    {"totalMarketCap", "2870000000000"},
                                                    {"totShr", "1000"}});
    EXPECT_EQ(with.totalValue, QString("300000.00"));
}

// Each row feeds one small answer through parse and adjust and looks at a single field, so a
// failure points to one rule. The rows give no security code; the loop adds it.
TEST_F(KLineCommonQuoteTest, DerivationRules)
{
    struct Case
    {
        const char *what;
        QVariantMap answer;
        const char *key;
        QString expected;
    };
    // A zero divisor gives a different text for each field: "--" for syl, "0.00" for PB, "0.000"
    // for avgPrice and "0.00%" for zdf and hsl. An untraded high leaves zf at the parser's plain
    // "0". The ordinary cases are simple quotients: 12.5 / 0.5 = 25.00 for earnings, 12.5 / 5 =
    // 2.50 for book value and 5000 / 400 = 12.500 for the average price.
    const Case cases[] = {
        {"an untraded high is not raised",
         {{"lastPrice", "12.5"}, {"preClosePrice", "12.0"}, {"highPrice", "0"}, {"lowPrice", "12"}},
         "high",
         "0"},
        {"and gives no amplitude",
         {{"lastPrice", "12.5"}, {"preClosePrice", "12.0"}, {"highPrice", "0"}, {"lowPrice", "12"}},
         "zf",
         "0"},
        {"the high follows the price",
         {{"lastPrice", "12.9"},
          {"preClosePrice", "12.0"},
          {"highPrice", "12.8"},
          {"lowPrice", "12"}},
         "high",
         "12.9"},
        {"the low follows the price",
         {{"lastPrice", "11.5"},
          {"preClosePrice", "12.0"},
          {"highPrice", "12.8"},
          {"lowPrice", "12"}},
         "low",
         "11.5"},
        {"a previous close of 0", {{"lastPrice", "12.5"}, {"preClosePrice", "0"}}, "zdf", "0.00%"},
        {"the 52-week high follows",
         {{"lastPrice", "12.5"}, {"high52", "12.1"}},
         "highest52",
         "12.5"},
        {"negative earnings", {{"lastPrice", "12.5"}, {"perProfit", "-0.5"}}, "syl", "--"},
        {"no earnings", {{"lastPrice", "12.5"}, {"perProfit", "0"}}, "syl", "--"},
        {"earnings", {{"lastPrice", "12.5"}, {"perProfit", "0.5"}}, "syl", "25.00"},
        {"book value", {{"lastPrice", "12.5"}, {"pernetAssets", "5"}}, "PB", "2.50"},
        {"no book value", {{"lastPrice", "12.5"}, {"pernetAssets", "0"}}, "PB", "0.00"},
        {"average price",
         {{"lastPrice", "12.5"}, {"volume", "400"}, {"turnOver", "5000"}},
         "avgPrice",
         "12.500"},
        {"no volume",
         {{"lastPrice", "12.5"}, {"volume", "0"}, {"turnOver", "5000"}},
         "avgPrice",
         "0.000"},
        {"no float shares",
         {{"lastPrice", "12.5"}, {"issueShr", "0"}, {"volume", "10"}},
         "hsl",
         "0.00%"},
    };
    for (const Case &c : cases) {
        // The table is const, so the code is inserted into a copy.
        QVariantMap answer = c.answer;
        answer.insert("securityCode", "00005.HK");
        const QZStockInfoEntity entity = parsed("10000", answer);
        EXPECT_EQ(entity.valueForKey(c.key).toString(), c.expected) << c.what;
    }
}

// One warrant costs 0.25 and ten of them make a share, 2.5 in all. Gearing is 98 / 2.5 = 39.20,
// and a delta of 50, read as a percentage, halves it to the effective leverage of 19.60. A call
// breaks even at 100 + 2.5 = 102.50.
TEST_F(KLineCommonQuoteTest, WarrantGearingBreakEvenAndPremium)
{
    const QVariantMap base = {{"securityCode", "17001.HK"}, {"lastPrice", "0.25"},
                              {"exchangeRate", "10"},       {"strikePrice", "100"},
                              {"stockPrice", "98"},         {"delta", "50"}};
    QVariantMap call = base;
    call.insert("warrantType", "DC");
    const QZStockInfoEntity dc = parsed("10003", call);
    EXPECT_EQ(dc.leverageRatio, QString("39.20"));
    EXPECT_EQ(dc.leverage, QString("19.60"));
    EXPECT_EQ(dc.breakevenPoint, QString("102.50"));
    // (102.5 - 98) / 98 is 4.592% and reads 4.60%; the put's (98 - 97.5) / 98 is 0.510% and reads
    // 0.52%. Both expected texts are rounded up, so rounding to the nearest would fail here.
    EXPECT_EQ(dc.premium, QString("4.60%"));

    // A put breaks even below the strike.
    QVariantMap put = base;
    put.insert("warrantType", "DP");
    const QZStockInfoEntity dp = parsed("10004", put);
    EXPECT_EQ(dp.breakevenPoint, QString("97.50"));
    EXPECT_EQ(dp.premium, QString("0.52%"));

    // No underlying price and no price: zeros, never an infinite text.
    const QZStockInfoEntity empty =
        parsed("10003", {{"securityCode", "17001.HK"}, {"warrantType", "BU"}});
    EXPECT_EQ(empty.leverageRatio, QString("0.00"));
    EXPECT_EQ(empty.premium, QString("0.00%"));

    // Other kinds keep the answer's texts.
    QVariantMap stock = call;
    // The map still carries the call's warrantType, so it is the data type "10000" that turns the
    // warrant figures off and lets the answer's 8.8 stand.
    stock.insert("leverageRatio", "8.8");
    EXPECT_EQ(parsed("10000", stock).leverageRatio, QString("8.8"));
}

// One moment for every market: a US quote's time reads in New York's zone
// where it is shown (the live charts), not moved by the US offset here.
TEST_F(KLineCommonQuoteTest, TimestampIsTheServerClockForEveryMarket)
{
    // Five seconds of virtual time; neither answer below brings a timestamp, so both records show
    // the clock's new value.
    m_time.advance(5000);
    const QZStockInfoEntity hk = parsed("10000", {{"securityCode", "00700.HK"}});
    EXPECT_EQ(hk.timestamp, QString("1704160805000"));
    const QZStockInfoEntity us = parsed("20000", {{"securityCode", "AAPL"}});
    EXPECT_EQ(us.timestamp, QString("1704160805000"));
}

// Starts each test with a complete quote already held, since a push brings just the fields that
// changed and is merged into what is there.
class KLineCommonQuotePushTest : public KLineCommonQuoteTest
{
protected:
    void SetUp() override
    {
        // The clock has to be set first, because parsing the quote below stamps it with the server
        // time.
        KLineCommonQuoteTest::SetUp();
        m_entity = parsed("10000", {{"securityCode", "00700.HK"},
                                    {"lastPrice", "300.0"},
                                    {"preClosePrice", "290.0"},
                                    {"highPrice", "301.0"},
                                    {"lowPrice", "289.0"},
                                    {"volume", "1000"},
                                    {"turnOver", "300000"},
                                    {"tradingDay", "20240102"}});
    }

    // Gives a push with nothing but its code. Fields a test does not set read as empty texts,
    // which the merge has to take as no change.
    static StatisticsNotify push(const char *code)
    {
        StatisticsNotify notify;
        notify.set_stockcode(code);
        return notify;
    }

    QZStockInfoEntity m_entity;
};

// A push is applied only when its code equals the record's. An empty code is no wildcard, and a
// null push is tolerated.
TEST_F(KLineCommonQuotePushTest, PushOfAnotherSecurityIsIgnored)
{
    const QVariantMap before = m_entity.dictionaryValue();
    StatisticsNotify other = push("00005.HK");
    other.set_lastprice("1.0");
    KLineCommon::parsePushStockInfo(&other, &m_entity);
    StatisticsNotify noCode = push("");
    noCode.set_lastprice("1.0");
    KLineCommon::parsePushStockInfo(&noCode, &m_entity);
    KLineCommon::parsePushStockInfo(nullptr, &m_entity);
    EXPECT_EQ(m_entity.dictionaryValue(), before);
}

// Pushed texts replace the held ones, and a field the push leaves out, such as the low of 289.0,
// stays. The push has its own timestamp, which is kept in place of the server clock.
TEST_F(KLineCommonQuotePushTest, PushMergesAndDerivesAgain)
{
    StatisticsNotify notify = push("00700.HK");
    notify.set_lastprice("305.0");
    notify.set_high("305.0");
    notify.set_volume("1500");
    notify.set_turnover("450000");
    notify.set_currentvolume("20");
    notify.set_stocklastprice("16000");
    notify.set_timestamp("1704160900000");
    notify.set_pe("99"); // not merged
    KLineCommon::parsePushStockInfo(&notify, &m_entity);
    EXPECT_EQ(m_entity.price, QString("305.0"));
    EXPECT_EQ(m_entity.high, QString("305.0"));
    EXPECT_EQ(m_entity.low, QString("289.0"));
    EXPECT_EQ(m_entity.tradingCount, QString("1500"));
    EXPECT_EQ(m_entity.tradingAmount, QString("450000"));
    EXPECT_EQ(m_entity.currentVolume, QString("20"));
    EXPECT_EQ(m_entity.underStckPrice, QString("16000"));
    EXPECT_EQ(m_entity.timestamp, QString("1704160900000"));
    // Still the trading day from the first answer; the pushed timestamp does not touch it.
    EXPECT_EQ(m_entity.time, QString("20240102"));
    // Derived from the new price and the held previous close: 305 - 290 = 15.000, and 15 / 290 =
    // 5.17%. The average uses the pushed totals, 450000 / 1500 = 300.000.
    EXPECT_EQ(m_entity.zd, QString("15.000"));
    EXPECT_EQ(m_entity.zdf, QString("5.17%"));
    EXPECT_EQ(m_entity.avgPrice, QString("300.000"));
    // The parser's fallback, since neither the answer nor the push gave earnings; the pushed pe of
    // 99 must not show up here.
    EXPECT_EQ(m_entity.syl, QString("0"));
}

// A pushed volume of "0" means no news, not an empty day, so the held 1000 stays. Both rounds use
// the same record, which works because the first must leave price and volume as they were.
TEST_F(KLineCommonQuotePushTest, EmptyNullAndZeroPushedValuesKeepTheHeldOnes)
{
    for (const char *last : {"", "null"}) {
        StatisticsNotify notify = push("00700.HK");
        notify.set_lastprice(last);
        notify.set_volume("0");
        KLineCommon::parsePushStockInfo(&notify, &m_entity);
        EXPECT_EQ(m_entity.price, QString("300.0")) << last;
        EXPECT_EQ(m_entity.tradingCount, QString("1000")) << last;
        // Without its own timestamp the push takes the server clock.
        EXPECT_EQ(m_entity.timestamp, timestamper()->currentSysTimestamp());
    }
}

TEST_F(KLineCommonQuotePushTest, AShareVolumeIsPushedInShares)
{
    QZStockInfoEntity entity =
        parsed("30000", {{"securityCode", "600000.SH"}, {"lastPrice", "10.00"}, {"volume", "500"}});
    // The 500 shares of the answer are held as 5 lots. The test stops here if they are not, as the
    // later checks build on that unit.
    ASSERT_EQ(entity.tradingCount, QString("5"));
    StatisticsNotify notify = push("600000.SH");
    notify.set_volume("12345");
    KLineCommon::parsePushStockInfo(&notify, &entity);
    // The push is converted like the answer, 12345 / 100 = 123 lots, so both sources keep the
    // record in one unit.
    EXPECT_EQ(entity.tradingCount, QString("123"));
    // Fewer than 100 shares are 0 lots: the volume stays.
    notify.set_volume("99");
    KLineCommon::parsePushStockInfo(&notify, &entity);
    EXPECT_EQ(entity.tradingCount, QString("123"));
}

// A warrant's effective leverage is the one figure its detail page works out
// from the record's delta, price, ratio and underlying price: a put's is below
// zero, where the lists once showed its size (腾讯沙盒04沽J -8.38 on its page,
// 8.42 in the related list and the screener).
TEST(KLineCommonWarrantTest, TheSandboxsEffectiveLeverageIsThePagesSignedFigure)
{
    const SandboxMarket market;
    // The same day goes to the query and to each later record call, so the compared figures are
    // worked out for one date.
    const QDate day(2026, 12, 18);
    HqRealTimeQueryWarrantsRequest ask;
    ask.set_securitycode("00700.HK");
    ask.set_datatype("10000");
    // Asks for calls and puts and leaves out the other two kinds; the set of kinds checked after
    // the loop relies on this.
    ask.set_dc("1");
    ask.set_dp("1");
    ask.set_bu("0");
    ask.set_be("0");
    ask.set_datetype("1");
    ask.set_orderby("volume");
    ask.set_order("DESC");
    ask.set_limit("500");
    const auto answer = SandboxWarrants::query(market, ask, day);
    ASSERT_TRUE(answer);
    // Collects the kinds seen. Without the check at the end, an empty answer, or one with calls
    // alone, would pass the loop unnoticed.
    QSet<QString> kinds;
    for (const HqWarrantDataVO &vo : answer->data()) {
        const bool call = vo.warranttype() == "1";
        kinds.insert(QString::fromStdString(vo.warranttype()));
        // Builds the page's record by hand from the list entry's own texts, so both leverage
        // figures rest on the same inputs. The kind has to be translated: "1" in the list is "DC"
        // on the page, and what remains is taken as "DP".
        QZStockInfoEntity page;
        page.setDataType(QString::fromStdString(vo.datatype()));
        page.price = QString::fromStdString(vo.lastprice());
        page.exchangeRate = QString::fromStdString(vo.exchangerate());
        page.underStckPrice = QString::fromStdString(vo.relatedlastprice());
        page.strikePrice = QString::fromStdString(vo.strikeprice());
        page.Delta = QString::fromStdString(vo.delta());
        page.warrantIdentify = call ? QStringLiteral("DC") : QStringLiteral("DP");
        KLineCommon::adjustStockInfoEntity(&page);
        // Compared as text, so the sign and the number of decimals have to agree too.
        EXPECT_EQ(vo.leverage(), page.leverage.toStdString()) << vo.securitycode();
        const double leverage = std::stod(vo.leverage());
        // Zero is allowed on either side, as a tiny leverage can round to it.
        EXPECT_TRUE(call ? leverage >= 0 : leverage <= 0)
            << vo.securitycode() << " " << vo.leverage();
        // The refresh (71) and the detail answer carry the list's figure.
        const SandboxWarrants::Terms *terms =
            SandboxWarrants::terms(QString::fromStdString(vo.securitycode()));
        // Has to stop the test, because the pointer is dereferenced on the next line.
        ASSERT_NE(terms, nullptr);
        EXPECT_EQ(SandboxWarrants::record(market, *terms, day)->leverage(), vo.leverage());
    }
    EXPECT_EQ(kinds, (QSet<QString>{"1", "2"}));
    const SandboxWarrants::Terms *put = SandboxWarrants::terms(QStringLiteral("20183.HK"));
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->warrantType, 2);
    // Strictly below zero, where the loop also accepts 0: one known put proves that the sign
    // really appears.
    EXPECT_LT(std::stod(SandboxWarrants::record(market, *put, day)->leverage()), 0);
}

} // namespace
