/*
 * Checks how a pushed StatisticsNotify is merged into a held market row: which pushed texts
 * replace held ones, and how volume, turnover, price change, swing and market value are then
 * derived. Most tests are tables of small cases that build a row, push one message through
 * parsePushStockInfo and compare the stored text exactly, format included. A second, slower merge
 * written in the test serves as the reference for unusual texts. The last test goes one level up,
 * where QZMarketRowIndex finds the row for a push by its code.
 */
#include "session/records/QZMarketPushCommonTool.h"

#include "ConnectionAndPushMessages.pb.h"
#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "market/QZMarketListBlinkModel.h"
#include "common/QZKeyValueConversion.h"
#include "session/records/QZMarketRowIndex.h"
#include "session/records/QZMraketSocketModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The data type decides the market rules in the merge: in the cases below 10000 is a Hong Kong
// stock, 10001 an index, 20000 a US stock and 30000 an A-share.
QZMraketSocketModel qzPushTestRow(const QString &code, const QString &dataType)
{
    QZMraketSocketModel row;
    row.setSecurityCode(code);
    row.dataType = dataType;
    return row;
}

// The code is fixed to X, so a push has to carry X as well or the merge ignores it.
QZMraketSocketModel qzPushTestPricedRow(const QString &dataType, const QString &preClose,
                                        const QString &high, const QString &low)
{
    QZMraketSocketModel row = qzPushTestRow("X", dataType);
    row.preClosePrice = preClose;
    row.highPrice = high;
    row.lowPrice = low;
    return row;
}

// Fields that a test doesn't set read as empty strings, which the merge takes as not pushed, so
// the held value stays.
StatisticsNotify qzPushTestNotify(const char *code)
{
    StatisticsNotify push;
    push.set_stockcode(code);
    return push;
}

TEST(QZMarketPushCommonToolTest, TextTests)
{
    EXPECT_TRUE(QZMarketPushCommonTool::isValueNull(QVariant()));
    // A QVariant holding a number counts as null too: the test is for usable text, not for the
    // presence of a value.
    EXPECT_TRUE(QZMarketPushCommonTool::isValueNull(QVariant(3.5)));
    EXPECT_TRUE(QZMarketPushCommonTool::isValueNull(QString("")));
    EXPECT_TRUE(QZMarketPushCommonTool::isValueNull(QString("--")));
    // The two helpers differ on what is missing: isValueNull accepts the word null as a value but
    // rejects two dashes, while _assignValue falls back to the old value on the word null.
    EXPECT_FALSE(QZMarketPushCommonTool::isValueNull(QString("null")));

    EXPECT_TRUE(QZMarketPushCommonTool::includeChinese("1.2万"));
    EXPECT_TRUE(QZMarketPushCommonTool::includeChinese("3.4亿"));
    EXPECT_FALSE(QZMarketPushCommonTool::includeChinese("9800"));
    EXPECT_FALSE(QZMarketPushCommonTool::includeChinese(""));
    EXPECT_FALSE(QZMarketPushCommonTool::includeChinese(QString()));

    EXPECT_EQ(QZMarketPushCommonTool::_assignValue("null", "1"), QString("1"));
    EXPECT_EQ(QZMarketPushCommonTool::_assignValue("2", "1"), QString("2"));
}

TEST(QZMarketPushCommonToolTest, PushForAnotherCodeLeavesTheRowUntouched)
{
    QZMraketSocketModel row = qzPushTestRow("00700.HK", "10000");
    row.lastPrice = "300.0";
    // Comparing the whole dictionary catches a change in fields the test doesn't name, such as a
    // derived change or swing.
    const QVariantMap before = row.dictionaryValue();
    // Another stock, the right number without its market suffix, and no code at all: none of them
    // may match 00700.HK.
    for (const char *code : {"00005.HK", "00700", ""}) {
        StatisticsNotify push = qzPushTestNotify(code);
        push.set_lastprice("1.0");
        push.set_turnover("1");
        QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
    }
    // A null push is accepted and leaves the row as it was.
    QZMarketPushCommonTool::parsePushStockInfo(nullptr, &row);
    EXPECT_EQ(row.dictionaryValue(), before);
}

TEST(QZMarketPushCommonToolTest, VolumeRules)
{
    struct Case
    {
        QString dataType;
        const char *pushed;
        QString stored;
    };
    // Lots come from integer division, so 12345 shares give 123 lots and 99 shares give 0. A
    // volume that reads as zero doesn't replace the held one, whereas a negative one does.
    const Case cases[] = {
        {"30000", "12345", "123"}, // A-shares are kept in lots of 100
        {"30000", "99", "old"},    // 0 lots: the old volume stays
        {"10000", "0", "old"},     {"10000", "", "old"},  {"10000", "null", "old"},
        {"10000", "5600", "5600"}, {"20000", "-5", "-5"},
    };
    for (const Case &c : cases) {
        QZMraketSocketModel row = qzPushTestRow("X", c.dataType);
        row.volume = "old";
        StatisticsNotify push = qzPushTestNotify("X");
        push.set_volume(c.pushed);
        QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
        EXPECT_EQ(row.volume, c.stored) << c.dataType.toStdString() << " " << c.pushed;
    }
}

TEST(QZMarketPushCommonToolTest, TurnoverIsWrittenWithFourSignificantFigures)
{
    struct Case
    {
        QString held;
        const char *pushed;
        QString stored;
    };
    // A text that already holds 万 or 亿 is kept as it is; other texts are read as an integer and
    // formatted. So 1234.56 loses its fraction before rounding and gives 1234, and a held 98000 is
    // reformatted to 9.800万 even when nothing is pushed. With nothing held or pushed the result is
    // 0.0000.
    const Case cases[] = {
        {QString(), "", "0.0000"},  {"", "123456789", "1.235亿"},  {"", "56789", "5.679万"},
        {"", "999", "999.0"},       {"", "1234.56", "1234"},       {"1.2万", "", "1.2万"},
        {"1.2万", "null", "1.2万"}, {"1.2万", "20000", "2.000万"}, {"98000", "", "9.800万"},
        // Decimal ties round up.
        {"", "12345", "1.235万"},   {"", "10005", "1.001万"},      {"", "123450000", "1.235亿"},
    };
    for (const Case &c : cases) {
        QZMraketSocketModel row = qzPushTestRow("00700.HK", "10000");
        row.turnOver = c.held;
        StatisticsNotify push = qzPushTestNotify("00700.HK");
        push.set_turnover(c.pushed);
        QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
        EXPECT_EQ(row.turnOver, c.stored) << c.pushed;
    }
}

TEST(QZMarketPushCommonToolTest, PricesChangeAndSwingByMarket)
{
    struct Case
    {
        const char *what;
        QString dataType;
        QString preClose;
        QString high;
        QString low;
        const char *last;
        QString highAndLow;
        QString highAndLowLimited;
        QString swing;
    };
    // Change is last minus previous close, the percentage is change over previous close, and swing
    // is high minus low over previous close. For Hong Kong: 3.5 - 3.0 = 0.500, 0.5 / 3.0 = 16.67%
    // and (3.6 - 2.9) / 3.0 = 23.33%. The number of decimals in the change depends on market and
    // price size. A zero previous close gives 0.00% instead of a division, and a missing high
    // leaves the swing alone.
    const Case cases[] = {
        {"Hong Kong", "10000", "3.000", "3.600", "2.900", "3.500", "0.500", "16.67%", "23.33%"},
        {"US below 1", "20000", "0.4", "0.6", "0.4", "0.5", "0.1000", "25.00%", "50.00%"},
        {"US from 1", "20000", "1.5", "2", "1", "2", "0.50", "33.33%", "66.67%"},
        {"A-shares", "30000", "10", "11", "9", "10.5", "0.50", "5.00%", "20.00%"},
        {"index", "10001", "16000", "16700", "15900", "16400", "400.00", "2.50%", "5.00%"},
        {"from 100000", "10000", "100000", "120000", "90000", "110000", "10000.0", "10.00%",
         "30.00%"},
        {"no previous close", "10000", "0", "3.6", "2.9", "3.5", "3.500", "0.00%", "0.00%"},
        {"no high", "10000", "3.000", "", "2.900", "3.500", "0.500", "16.67%", "old"},
    };
    for (const Case &c : cases) {
        QZMraketSocketModel row = qzPushTestPricedRow(c.dataType, c.preClose, c.high, c.low);
        // A marker that no calculation can produce, so a swing that was skipped can be told from
        // one that was computed.
        row.swing = "old";
        StatisticsNotify push = qzPushTestNotify("X");
        push.set_lastprice(c.last);
        QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
        EXPECT_EQ(row.lastPrice, QString(c.last)) << c.what;
        EXPECT_EQ(row.highAndLow, c.highAndLow) << c.what;
        EXPECT_EQ(row.highAndLowLimited, c.highAndLowLimited) << c.what;
        EXPECT_EQ(row.swing, c.swing) << c.what;
    }
}

TEST(QZMarketPushCommonToolTest, HighAndLowWidenWithTheLastPriceUnlessUntraded)
{
    QZMraketSocketModel row = qzPushTestPricedRow("10000", "3.0", "3.2", "3.1");
    StatisticsNotify push = qzPushTestNotify("X");
    push.set_lastprice("3.5");
    QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
    EXPECT_EQ(row.highPrice, QString("3.5"));
    EXPECT_EQ(row.lowPrice, QString("3.1"));
    // (3.5 - 3.1) / 3.0, from the bounds as they were.
    EXPECT_EQ(row.swing, QString("13.33%"));

    push.set_lastprice("2.8");
    QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
    EXPECT_EQ(row.lowPrice, QString("2.8"));

    // A high and low of 0 stand for no trade yet. If 2.8 were allowed to widen them, the high
    // would become 2.8 while the low stayed at 0, and the swing would be far too large.
    QZMraketSocketModel untraded = qzPushTestPricedRow("10000", "3.0", "0", "0");
    QZMarketPushCommonTool::parsePushStockInfo(&push, &untraded);
    EXPECT_EQ(untraded.highPrice, QString("0"));
    EXPECT_EQ(untraded.lowPrice, QString("0"));
}

TEST(QZMarketPushCommonToolTest, NullLastPriceKeepsTheOldOneAndStillDerives)
{
    QZMraketSocketModel row = qzPushTestPricedRow("10000", "3.000", "3.300", "3.000");
    row.lastPrice = "3.300";
    StatisticsNotify push = qzPushTestNotify("X");
    // The word null keeps the held 3.300, but the derived fields are still worked out from it:
    // 3.300 - 3.000 = 0.300, which is 10.00% of 3.000.
    push.set_lastprice("null");
    QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
    EXPECT_EQ(row.lastPrice, QString("3.300"));
    EXPECT_EQ(row.highAndLow, QString("0.300"));
    EXPECT_EQ(row.highAndLowLimited, QString("10.00%"));
}

TEST(QZMarketPushCommonToolTest, MarketValueFromTotalShares)
{
    struct Case
    {
        const char *what;
        QString dataType;
        QString last;
        QString totShr;
        QString stored;
    };
    // Market value is last price times total shares, 3.5 * 1000 = 3500.00. It replaces the held
    // value for a stock with known shares, even when the last price is missing and the product is
    // 0.00. An index, or a row without usable share data, keeps the value it held.
    const Case cases[] = {
        {"stock", "10000", "3.5", "1000", "3500.00"},
        {"no last price", "10000", "--", "1000", "0.00"},
        {"index", "10001", "16500", "1000", "server"},
        {"no total shares", "10000", "3.5", "", "server"},
        {"total shares unknown", "10000", "3.5", "--", "server"},
    };
    for (const Case &c : cases) {
        QZMraketSocketModel row = qzPushTestRow("X", c.dataType);
        row.lastPrice = c.last;
        row.preClosePrice = "3.0";
        row.highAndLow = "change";
        row.totShr = c.totShr;
        row.totalMarketCap = "server";
        QZMarketPushCommonTool::adjustStockInfoEntity(&row);
        EXPECT_EQ(row.totalMarketCap, c.stored) << c.what;
        // Without a last price the change isn't derived again, so the held text survives although
        // the market value was rewritten.
        if (c.last == "--") {
            EXPECT_EQ(row.highAndLow, QString("change")) << c.what;
        }
    }
    // A null row is accepted and does nothing.
    QZMarketPushCommonTool::adjustStockInfoEntity(nullptr);
}

TEST(QZMarketPushCommonToolTest, OtherFieldsMerge)
{
    QZMraketSocketModel row = qzPushTestRow("X", "10000");
    row.relativeRatio = "1.1";
    row.openPrice = "3.0";
    StatisticsNotify push = qzPushTestNotify("X");
    push.set_quantityrelativeratio("1.3");
    push.set_open("");
    push.set_high("3.6");
    push.set_low("2.9");
    // The ratio and market value are pushed, yet the merge doesn't take them over. The row has no
    // total shares either, so no market value is derived and both fields stay null.
    push.set_pe("99");
    push.set_totalmarketcap("99");
    QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
    EXPECT_EQ(row.relativeRatio, QString("1.3"));
    EXPECT_EQ(row.openPrice, QString("3.0"));
    EXPECT_EQ(row.highPrice, QString("3.6"));
    EXPECT_EQ(row.lowPrice, QString("2.9"));
    EXPECT_TRUE(row.pe.isNull());
    EXPECT_TRUE(row.totalMarketCap.isNull());
}

// The merge as it reads every pushed field through a QString: the readings the
// merge must keep, however it gets to them.
void qzPushTestMergeThroughTexts(const StatisticsNotify &push, QZMraketSocketModel &row)
{
    using Tool = QZMarketPushCommonTool;
    // An empty code merges nothing, even into a row whose own code is empty; the equality test
    // alone would let that pair through.
    const QString code = QString::fromStdString(push.stockcode());
    if (code.isEmpty() || code != row.securityCode())
        return;
    // Starting values for judgeMarket to overwrite. Since 3 isn't the market that counts in lots,
    // a data type that left it unchanged would keep its volume undivided.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, row.dataType);
    QString volume = QString::fromStdString(push.volume());
    // This has to come before the zero test below, so that less than one lot counts as no volume.
    // An empty or unreadable text becomes 0 here and is dropped there as well.
    if (market == 1)
        volume = QString::number(QZKeyValueConversion::int64FromText(volume) / 100);
    row.lastPrice = Tool::_assignValue(QString::fromStdString(push.lastprice()), row.lastPrice);
    // The number is read just for this test; what gets stored is the text itself, so leading
    // spaces or an exponent survive in the row.
    if (QZKeyValueConversion::doubleFromText(volume) != 0)
        row.volume = Tool::_assignValue(volume, row.volume);
    row.turnOver = Tool::_assignValue(QString::fromStdString(push.turnover()), row.turnOver);
    // A text with 万 or 亿 is already formatted. Reading it as an integer again would stop at the
    // decimal point and turn 1.2万 into 1.000.
    if (!Tool::includeChinese(row.turnOver))
        row.turnOver = KLineCommon::fourSignificantFigures(
            double(QZKeyValueConversion::int64FromText(row.turnOver)));
    row.relativeRatio =
        Tool::_assignValue(QString::fromStdString(push.quantityrelativeratio()), row.relativeRatio);
    row.highPrice = Tool::_assignValue(QString::fromStdString(push.high()), row.highPrice);
    row.lowPrice = Tool::_assignValue(QString::fromStdString(push.low()), row.lowPrice);
    row.openPrice = Tool::_assignValue(QString::fromStdString(push.open()), row.openPrice);
    // Last, because change, swing and market value are derived from the merged last price, high
    // and low.
    Tool::adjustStockInfoEntity(&row);
}

TEST(QZMarketPushCommonToolTest, OddPushedTextsReadAsBefore)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string pushed;
        QString hkVolume; // stored volume of a Hong Kong row holding "old"
        QString aVolume;  // stored volume of an A-share row holding "old"
        QString turnOver; // stored turnover of a row holding "1.2万"
    };
    // Volume is tested as a double but divided as an integer, which explains the differing
    // columns: 1.5e8 is kept for Hong Kong but reads as 1 share, so 0 lots, for an A-share.
    // Integer reading stops at the first character that doesn't fit, so 123456e2 gives 123456,
    // then 1234 lots or 12.35万. Too large a number is capped at 9223372036854775807. The s suffix
    // on the last case keeps the zero byte and the 3 behind it; reading stops there at 12.
    const Case cases[] = {
        {"", "old", "old", "1.2万"},
        {"null", "old", "old", "1.2万"},
        {"--", "old", "old", "0.0000"},
        {" ", "old", "old", "0.0000"},
        {"  5600", "  5600", "56", "5600"},
        {"\u00a05600", "\u00a05600", "56", "5600"}, // no-break space
        {"\u30005600", "\u30005600", "56", "5600"},
        {"1.5e8", "1.5e8", "old", "1.000"},
        {"123456e2", "123456e2", "1234", "12.35万"},
        {"0.5", "0.5", "old", "0.0000"},
        {"-5", "-5", "old", "-5.000"},
        {"abc", "old", "old", "0.0000"},
        {"99999999999999999999999", "99999999999999999999999", "92233720368547758",
         KLineCommon::fourSignificantFigures(9223372036854775807.0)},
        {"2.5\u4e07", "2.5\u4e07", "old", "2.5\u4e07"},
        {"\37712", "old", "old", "0.0000"},
        {"12\0003"s, QString::fromUtf8("12\0003", 4), "old", "12.00"},
    };
    for (const Case &c : cases) {
        for (const QString dataType : {"10000", "30000", "20000", "10001"}) {
            QZMraketSocketModel row = qzPushTestPricedRow(dataType, "3.000", "3.600", "2.900");
            row.lastPrice = "3.500";
            row.volume = "old";
            row.turnOver = "1.2万";
            row.relativeRatio = "1.1";
            row.openPrice = "3.0";
            row.totShr = "1000";
            StatisticsNotify push = qzPushTestNotify("X");
            push.set_volume(c.pushed);
            push.set_turnover(c.pushed);
            // The first pass puts the odd text in the price fields too; the second pushes a normal
            // price onto the row the first one left behind, so a bad stored text would carry over
            // and show.
            for (const std::string &price : {c.pushed, "3.7"s}) {
                push.set_lastprice(price);
                push.set_high(price);
                push.set_low(price);
                push.set_open(price);
                push.set_quantityrelativeratio(price);
                // Copied before either merge runs, so both start from the same held values.
                QZMraketSocketModel expected = row;
                qzPushTestMergeThroughTexts(push, expected);
                QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
                EXPECT_EQ(row.dictionaryValue(), expected.dictionaryValue())
                    << c.pushed << " " << dataType.toStdString() << " " << price;
            }
            // The fixed texts keep the check honest: if the merge and its reference changed
            // together, comparing them with each other would still pass. The other two data types
            // are compared with the reference alone.
            if (dataType == "10000") {
                EXPECT_EQ(row.volume, c.hkVolume) << c.pushed;
                EXPECT_EQ(row.turnOver, c.turnOver) << c.pushed;
            } else if (dataType == "30000") {
                EXPECT_EQ(row.volume, c.aVolume) << c.pushed;
            }
        }
    }
}

TEST(QZMarketPushCommonToolTest, CodesMatchAsTexts)
{
    struct Case
    {
        QString held;
        std::string pushed;
        bool merges;
    };
    // Matching is exact: letter case, a trailing space or a missing suffix each prevent a merge.
    // Codes outside ASCII have to match as well, with the pushed side in UTF-8 and the held side
    // in UTF-16.
    const Case cases[] = {
        {"00700.HK", "00700.HK", true},
        {"00700.HK", "00700.hk", false},
        {"00700.HK", "00700.HK ", false},
        {"00700.HK", "00700", false},
        {"证券A", "\u8bc1\u5238A", true},
        {"证券A", "\u8bc1\u5238B", false},
        {"", "", false},
    };
    for (const Case &c : cases) {
        QZMraketSocketModel row = qzPushTestRow(c.held, "10000");
        row.lastPrice = "1.0";
        StatisticsNotify push;
        push.set_stockcode(c.pushed);
        push.set_lastprice("2.0");
        QZMarketPushCommonTool::parsePushStockInfo(&push, &row);
        EXPECT_EQ(row.lastPrice, QString(c.merges ? "2.0" : "1.0")) << c.pushed;
    }
}

// A list finds a pushed row through its code index.
TEST(QZMarketRowIndexTest, PushFindsItsRowByCode)
{
    QList<QZMarketListBlinkModel> rows;
    for (const char *code : {"00700.HK", "00005.HK", "00700.HK", ""})
        rows.append(QZMarketListBlinkModel(qzPushTestRow(code, "10000")));
    QZMarketRowIndex index;
    index.rebuild(rows);
    // Four rows give two entries, because the repeated 00700.HK shares one and the empty code gets
    // none.
    EXPECT_EQ(index.count(), 2);
    EXPECT_EQ(index.rowOfCode("00700.HK"), 0); // the first row of a code
    EXPECT_EQ(index.rowOfCode("00005.HK"), 1);
    EXPECT_EQ(index.rowOfCode("00001.HK"), -1);
    EXPECT_EQ(index.rowOfCode(""), -1);

    StatisticsNotify push = qzPushTestNotify("00005.HK");
    push.set_lastprice("40.0");
    // mergePush returns the position of the row it changed, or -1 when nothing was merged.
    EXPECT_EQ(index.mergePush(push, rows), 1);
    EXPECT_EQ(rows[1].lastPrice, QString("40.0"));
    EXPECT_TRUE(rows[0].lastPrice.isNull());

    StatisticsNotify unlisted = qzPushTestNotify("00001.HK");
    unlisted.set_lastprice("1.0");
    EXPECT_EQ(index.mergePush(unlisted, rows), -1);

    // Rows sorted without a rebuild: the stale entry merges nothing.
    std::swap(rows[0], rows[1]);
    // The index still points to row 1 for 00005.HK, but that row now holds 00700.HK. The code
    // check in the merge stops the price from landing on the wrong stock, so the index has to be
    // rebuilt after each reordering before pushes arrive again.
    push.set_lastprice("41.0");
    EXPECT_EQ(index.mergePush(push, rows), -1);
    EXPECT_EQ(rows[0].lastPrice, QString("40.0"));
    index.rebuild(rows);
    EXPECT_EQ(index.mergePush(push, rows), 0);
    EXPECT_EQ(rows[0].lastPrice, QString("41.0"));

    // Rebuilding from an empty list drops the old entries; a leftover one would point past the end
    // of rows.
    rows.clear();
    index.rebuild(rows);
    EXPECT_EQ(index.mergePush(push, rows), -1);
}

} // namespace
