// The shared row core of the small windows: snapshot merge, subscription,
// throttled push merge and cells.

#include "quote/floating/QZFloatingRowsLogic.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

// Runs the row logic with every service replaced by a lambda that records its call or returns a
// fixed answer, so no network or account is involved. A test loads rows from the watchlist, hands
// in a snapshot answer, then sends pushes and watches which rows are redrawn as virtual time
// moves. The rows must be loaded before an answer or push can find its row. The last two tests
// check how a row becomes text and tone, mostly on rows filled by hand.
class FloatingRowsTest : public ::testing::Test
{
protected:
    FloatingRowsTest() : rows(services()) {}

    // The lambdas capture this fixture and read its fields when called, so a test can change lv2
    // or the watchlist half way through.
    QZFloatingRowsLogic::Services services()
    {
        QZFloatingRowsLogic::Services s;
        s.requestSnapshot = [this](const QString &codes) { snapshots << codes; };
        s.subscribe = [this](const QZFloatingRowsLogic::Pairs &pairs) { subscribed = pairs; };
        s.cancel = [this](const QZFloatingRowsLogic::Pairs &pairs) { cancelled = pairs; };
        s.observePushes = [this](bool grey) { observedGrey = grey; };
        s.canReadLv2 = [this] { return lv2; };
        // With 0.0 the redraw interval comes out at 300 ms, as the throttle test measures it.
        s.pushFrequencyNum = [] { return 0.0; };
        s.isGreyMarketStock = [](const QString &code) { return code == QLatin1String("02222.HK"); };
        s.watchlist = [this] { return watchlist; };
        s.requestGroups = [this] { ++groupRequests; };
        return s;
    }
    // The previous close is 10.00 throughout, so changes are easy to check: 11.00 is up 1.000, or
    // 10.00%. Names are left out on purpose.
    void answerWith(const QList<QPair<const char *, const char *>> &prices)
    {
        HqQuerySimpleBySecurityCodesResponse answer;
        for (const auto &p : prices) {
            SimpleBysecurityCodesVO *r = answer.add_data();
            r->set_securitycode(p.first);
            r->set_datatype("10000");
            r->set_lastprice(p.second);
            r->set_precloseprice("10.00");
        }
        rows.snapshotAnswer(answer);
    }
    // Carries a code and a price only; the change has to be worked out from the row's previous
    // close.
    static StatisticsNotify push(const char *code, const char *price)
    {
        StatisticsNotify p;
        p.set_stockcode(code);
        p.set_lastprice(price);
        return p;
    }

    QZVirtualTimeScope time;
    QList<QZStockItem> watchlist{QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                                 QZStockItem::itemWithCode("02222.HK", "", "10000"),
                                 QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000")};
    QStringList snapshots;
    QZFloatingRowsLogic::Pairs subscribed, cancelled;
    // Stays empty until pushes are observed, which keeps "not called" apart from "called with
    // false".
    std::optional<bool> observedGrey;
    bool lv2 = true;
    int groupRequests = 0;
    // Declared last, because its constructor receives the lambdas over the fields above; those are
    // built before it and destroyed after it.
    QZFloatingRowsLogic rows;
};

TEST_F(FloatingRowsTest, WithoutRowsTheGroupsAreAskedThenTheRowsAreQuoted)
{
    // With nothing to quote yet, it asks for the groups and sends no snapshot request.
    rows.refreshAllStock();
    EXPECT_EQ(groupRequests, 1);
    EXPECT_TRUE(snapshots.isEmpty());
    rows.reloadZXData();
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.throttleCount(), 3);
    ASSERT_EQ(snapshots.size(), 1);
    // One request covers all the rows, in watchlist order, with code and type but no name.
    EXPECT_EQ(snapshots.last(), "[{\"securityCode\":\"00700.HK\",\"dataType\":\"10000\"},"
                                "{\"securityCode\":\"02222.HK\",\"dataType\":\"10000\"},"
                                "{\"securityCode\":\"00005.HK\",\"dataType\":\"10000\"}]");
}

TEST_F(FloatingRowsTest, TheAnswerKeepsNamesAndSubscribesOnlyWithLevel2)
{
    rows.reloadZXData();
    // The right is asked for at each answer, so the same rows are not subscribed now but are after
    // the next one.
    lv2 = false;
    answerWith({{"00700.HK", "11.00"}});
    EXPECT_EQ(rows.rows().at(0).name(), "腾讯控股");
    EXPECT_EQ(rows.rows().at(0).lastprice(), "11.00");
    EXPECT_TRUE(subscribed.isEmpty());
    lv2 = true;
    answerWith({{"00700.HK", "11.00"}, {"02222.HK", "9.00"}});
    // All three rows are subscribed, though this answer held only two of them.
    EXPECT_EQ(subscribed.size(), 3);
    // True because 02222.HK, the grey market stock, is among the rows.
    EXPECT_EQ(observedGrey, true);
    rows.cancelSubscribeOptionalListInfo();
    EXPECT_EQ(cancelled.size(), 3);
    EXPECT_TRUE(rows.subscribeData().isEmpty());
}

TEST_F(FloatingRowsTest, PushesMergeAtOnceAndRedrawAtMostOncePerInterval)
{
    rows.reloadZXData();
    answerWith({{"00700.HK", "10.00"}, {"02222.HK", "10.00"}, {"00005.HK", "10.00"}});
    QList<qsizetype> redrawn;
    // Notes the row of each redraw, in order.
    rows.setView({.reloadCells = [&](qsizetype row) { redrawn << row; }});
    rows.applyPush(push("00700.HK", "11.00"));
    EXPECT_EQ(redrawn, QList<qsizetype>{0});
    EXPECT_EQ(rows.rows().at(0).highandlowlimited(), "10.00%");
    EXPECT_EQ(rows.rows().at(0).highandlow(), "1.000");
    time.advance(100);
    // Inside the interval the data changes at once but the drawing waits; two pushes end in one
    // redraw that shows the later price.
    rows.applyPush(push("00700.HK", "11.50"));
    rows.applyPush(push("00700.HK", "12.00"));
    EXPECT_EQ(rows.rows().at(0).lastprice(), "12.00");
    EXPECT_EQ(redrawn.size(), 1);
    // 100 ms have gone since the first redraw: 199 more make 299 and nothing happens, the next one
    // makes 300 and the row is drawn.
    time.advance(199);
    EXPECT_EQ(redrawn.size(), 1);
    time.advance(1);
    EXPECT_EQ(redrawn, (QList<qsizetype>{0, 0}));
    // Same price as subscribed, no price, or a stranger: nothing.
    rows.applyPush(push("00005.HK", "10.00"));
    rows.applyPush(push("00005.HK", ""));
    rows.applyPush(push("09999.HK", "1.00"));
    time.advance(1000);
    EXPECT_EQ(redrawn.size(), 2);
}

TEST_F(FloatingRowsTest, ARemovedRowTakesItsThrottleWithIt)
{
    rows.reloadZXData();
    answerWith({{"00700.HK", "10.00"}, {"02222.HK", "10.00"}, {"00005.HK", "10.00"}});
    QList<qsizetype> redrawn;
    rows.setView({.reloadCells = [&](qsizetype row) { redrawn << row; }});
    rows.applyPush(push("00005.HK", "11.00"));
    time.advance(10);
    // The first push drew row 2 at once, so this one is still waiting when a row above it is
    // removed.
    rows.applyPush(push("00005.HK", "12.00")); // waits for its interval
    // Returns the index the row had; the stock below it moves up from 2 to 1.
    EXPECT_EQ(rows.removeStock("02222.HK"), 1);
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.throttleCount(), 2);
    // The waiting throttle moved up with its row, so its redraw is not lost.
    EXPECT_TRUE(rows.throttle(1).isDelaying());
    time.advance(1000);
    // The pending redraw finds its row where it stands now.
    EXPECT_EQ(redrawn, (QList<qsizetype>{2, 1}));
    // A code that is not in the list gives -1.
    EXPECT_EQ(rows.removeStock("09999.HK"), -1);
}

TEST_F(FloatingRowsTest, CellsShowCodeNamePriceAndChange)
{
    SimpleBysecurityCodesVO row;
    using C = QZFloatingRowsLogic;
    // An empty row shows dashes, not blanks.
    EXPECT_EQ(C::cell(row, C::kCode).text, "--");
    EXPECT_EQ(C::cell(row, C::kPrice).text, "--");
    row.set_securitycode("00700.HK");
    row.set_name("腾讯控股");
    row.set_lastprice("11.00");
    row.set_precloseprice("10.00");
    row.set_highandlowlimited("1.5%");
    // The market ending is dropped for display.
    EXPECT_EQ(C::cell(row, C::kCode).text, "00700");
    EXPECT_EQ(C::cell(row, C::kName).tone, C::Tone::Name);
    EXPECT_EQ(C::cell(row, C::kPrice).tone, C::Tone::Rise);
    // The per cent is brought to two decimals and one sign: "1.5%" becomes "+1.50%", and "-0.8",
    // without its "%", becomes "-0.80%".
    EXPECT_EQ(C::cell(row, C::kChange).text, "+1.50%");
    row.set_highandlowlimited("-0.8");
    EXPECT_EQ(C::cell(row, C::kChange).text, "-0.80%");
    // The price still stands above its previous close, yet the change falls: this cell takes its
    // tone from its own figure.
    EXPECT_EQ(C::cell(row, C::kChange).tone, C::Tone::Fall);
    row.set_highandlowlimited("0.00%");
    EXPECT_EQ(C::cell(row, C::kChange).text, "0.00%");
    EXPECT_EQ(C::cell(row, C::kChange).tone, C::Tone::Flat);
}

// The list window's block: the price carries the change's arrow, a rise its
// "+", and all three take the change's tone (a push writes the change with
// three decimals).
TEST_F(FloatingRowsTest, TheQuoteBlockSignsTheChangeAndPointsThePriceItsWay)
{
    struct Case
    {
        const char *last, *change, *percent;
        const char *price, *changeText, *percentText;
        QZFloatingRowsLogic::Tone tone;
    };
    using T = QZFloatingRowsLogic::Tone;
    // The arrow follows the change, so without one the price stands bare even when the per cent
    // falls. The per cent "-0.00" looks flat, but the change of -0.050 still makes the block fall.
    const Case cases[] = {
        {"9.49", "0.100", "1.06%", "9.49↑", "+0.100", "+1.06%", T::Rise},
        {"405.54", "-3.980", "-0.97%", "405.54↓", "-3.980", "-0.97%", T::Fall},
        {"17047", "0.000", "0.00%", "17047", "0.000", "0.00%", T::Flat},
        // A change too small for the per cent, as the server writes it bare.
        {"1725.95", "-0.050", "-0.00", "1725.95↓", "-0.050", "-0.00%", T::Fall},
        {"9.49", "0.100", "1.06", "9.49↑", "+0.100", "+1.06%", T::Rise},
        // Before any change is known: the per cent alone tells the tone.
        {"0.083", "", "-2.35%", "0.083", "--", "-2.35%", T::Fall},
    };
    for (const Case &c : cases) {
        SimpleBysecurityCodesVO row;
        row.set_securitycode("000001.SZ");
        row.set_lastprice(c.last);
        // Far below most of the prices, so a tone taken from price against previous close would
        // come out as a rise for 405.54; the expected fall shows it comes from the change.
        row.set_precloseprice("1.00");
        row.set_highandlow(c.change);
        row.set_highandlowlimited(c.percent);
        const auto block = QZFloatingRowsLogic::quoteBlock(row);
        EXPECT_EQ(block.price, QString::fromUtf8(c.price)) << c.last;
        EXPECT_EQ(block.change, c.changeText) << c.last;
        EXPECT_EQ(block.percent, c.percentText) << c.last;
        EXPECT_EQ(block.tone, c.tone) << c.last;
    }
    // The push's own figures reach the block.
    rows.reloadZXData();
    answerWith({{"00700.HK", "10.00"}, {"02222.HK", "10.00"}, {"00005.HK", "10.00"}});
    // From 10.00 to 9.50 is -0.500, and a twentieth of the previous close, so -5.00%.
    rows.applyPush(push("00005.HK", "9.50"));
    const auto pushed = QZFloatingRowsLogic::quoteBlock(rows.rows().at(2));
    EXPECT_EQ(pushed.price, QString::fromUtf8("9.50↓"));
    EXPECT_EQ(pushed.change, "-0.500");
    EXPECT_EQ(pushed.percent, "-5.00%");
}

} // namespace
