// The positions logic: profit and loss, re-pricing, increments, lock, marks'
// tips and the trade menu's notifications.

#include "trade/positions/QZPositionsLogic.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZNotificationCenter.h"
#include "session/records/QZStockItem.h"
#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Stands in for the network: each request becomes one text in a single list, "24:" with the
// exchange for holdings and "74:" with the codes for quotes. A test can thus check the kind, the
// content and the order of what was sent.
class PositionsSenderLog : public QZPositionsSender
{
public:
    QStringList sent;
    void requestHoldings(const QString &exchange) override { sent << "24:" + exchange; }
    void requestQuotes(const QString &codes) override { sent << "74:" + codes; }
    void endChannels() override { sent << "end"; }
};

// Leaves the server's profit and loss and its rate unset. Tests that need the exact cost or the
// server's own figures must set them on the result.
HoldsVo positionsHolding(const char *code, const char *amount, const char *cost, const char *last,
                const char *value)
{
    HoldsVo hold;
    hold.set_stockcode(code);
    hold.set_stockname("腾讯控股");
    hold.set_currentamount(amount);
    hold.set_enableamount(amount);
    hold.set_costprice(cost);
    hold.set_lastprice(last);
    hold.set_marketvalue(value);
    return hold;
}

// The defaults describe a plain quote: in real time, trading normally, with no residual value, so
// that it gives the row no marks.
SimpleBysecurityCodesVO positionsQuote(const char *code, const char *last, const char *realTime = "1",
                                const char *status = "0", const char *residual = "")
{
    SimpleBysecurityCodesVO quote;
    quote.set_securitycode(code);
    quote.set_lastprice(last);
    quote.set_isrealtime(realTime);
    quote.set_status(status);
    quote.set_residualvalue(residual);
    return quote;
}

class QZPositionsLogicTest : public ::testing::Test
{
protected:
    QZPositionsLogicTest()
    {
        // The logic asks through this function each time, so a test can sign in or out halfway by
        // changing the member.
        logic.setSignedIn([this] { return signedIn; });
        logic.setOnTradeLock([this] { ++locks; });
        // The data types in this table go into the quote requests for the same codes.
        logic.setCodeTable({{"00700.HK", "10000"}, {"09988.HK", "10000"}});
    }

    bool signedIn = true;
    int locks = 0;
    // Declared before the logic, which holds a pointer to it: members are built in this order and
    // destroyed in reverse, so the sender outlives the logic.
    PositionsSenderLog sender;
    QZPositionsLogic logic{&sender};
};

TEST_F(QZPositionsLogicTest, ProfitAndLossCells)
{
    using Tint = QZPositionsLogic::Tint;
    struct Case
    {
        const char *name;
        const char *income;
        const char *rate;
        QZPositionsLogic::Cell amount;
        QZPositionsLogic::Cell ratio;
    };
    // The amount is rounded to three decimals and grouped, and loses its plus sign: "+1234.5678"
    // becomes "1,234.568". The rate keeps its sign. A flat row still shows an amount, "0.000", but
    // "--" for the rate.
    const QList<Case> cases = {
        {"gain", "+1234.5678", "+12.5%", {"1,234.568", Tint::Rise}, {"+12.500%", Tint::Rise}},
        {"loss", "-1234.5678", "-3.25%", {"-1,234.568", Tint::Fall}, {"-3.250%", Tint::Fall}},
        {"flat", "0", "0", {"0.000", Tint::Stop}, {"--", Tint::Stop}},
    };
    logic.setMarkType(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HoldsVo hold = positionsHolding("00700.HK", "100", "350", "350", "35000");
        hold.set_incomebalance(c.income);
        hold.set_marketvaluerate(c.rate);
        QZPositionsLogic fresh(&sender);
        fresh.setSignedIn([] { return true; });
        fresh.holdingsAnswered("K", {hold});
        // Before the first quote answer.
        EXPECT_EQ(fresh.cell(0, "yingKuiAmount").text, "--");
        EXPECT_EQ(fresh.cell(0, "YingKuiScale").text, "--");
        // A quote of another security: the row keeps the answer's figures.
        fresh.quotesAnswered({positionsQuote("09988.HK", "80")});
        EXPECT_EQ(fresh.cell(0, "yingKuiAmount"), c.amount);
        EXPECT_EQ(fresh.cell(0, "YingKuiScale"), c.ratio);
    }
}

TEST_F(QZPositionsLogicTest, FiguresInDoublePrecisionFromTheTexts)
{
    struct Case
    {
        const char *name;
        const char *amount, *cost, *last;
        const char *income, *ratio;
    };
    // For the large holding, (388.2 - 350.6) * 200000 = 7,520,000 and 37.6 / 350.6 = 10.724%.
    // Single precision has steps of about 0.00003 near 388, which 200,000 shares turn into about
    // 6, enough to change the figure. With cost 0 the amount is still 5 * 100, but there is
    // nothing to divide by, so the ratio is "--".
    const QList<Case> cases = {
        {"large holding", "200000", "350.6", "388.2", "7,520,000.000", "+10.724%"},
        {"loss", "1000", "10.5", "9.25", "-1,250.000", "-11.905%"},
        {"cost 0", "100", "0", "5", "500.000", "--"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZPositionsLogic fresh(&sender);
        fresh.setCodeTable({{"00700.HK", "10000"}});
        // The holding starts at its cost price, so the whole profit or loss comes from the quote
        // that follows.
        fresh.holdingsAnswered("K", {positionsHolding("00700.HK", c.amount, c.cost, c.cost, "0")});
        fresh.quotesAnswered({positionsQuote("00700.HK", c.last)});
        EXPECT_EQ(fresh.cell(0, "yingKuiAmount").text, c.income);
        EXPECT_EQ(fresh.cell(0, "YingKuiScale").text, c.ratio);
    }
    // The texts before the cells format them: six decimals and an explicit plus sign. An unchanged
    // price gives a bare "0", which the ratio cell turns into "--".
    EXPECT_EQ(QZPositionsLogic::incomeText("388.2", 350.6, "200000"), "+7520000.000000");
    EXPECT_EQ(QZPositionsLogic::ratioText("9", 10), "-10.000000%");
    EXPECT_EQ(QZPositionsLogic::ratioText("10", 10), "0");
}

TEST_F(QZPositionsLogicTest, ProfitAndLossComeFromTheExactCostNotTheRoundedCostPrice)
{
    // 1,100 shares bought for 350,140.00 in all: the cost price reads 318.309
    // (318.30909...), the server's market value and profit and loss at 320.00
    // carry the exact cost.
    struct Case
    {
        const char *last;
        const char *income, *ratio;
    };
    // The exact cost is the market value less the profit and loss, 352,000 - 1,860 = 350,140. At
    // 301.00 the shares are worth 331,100, so the loss is 19,040 and the ratio -19,040 / 350,140 =
    // -5.438%. At 318.309 they are worth 350,139.90: the loss is 0.10, and the ratio keeps its
    // minus sign though it rounds to zero.
    const QList<Case> cases = {
        {"301.00", "-19,040.000", "-5.438%"},
        {"320.00", "1,860.000", "+0.531%"},
        {"350.00", "34,860.000", "+9.956%"},
        {"318.309", "-0.100", "-0.000%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        QZPositionsLogic fresh(&sender);
        fresh.setCodeTable({{"00700.HK", "10000"}});
        HoldsVo hold = positionsHolding("00700.HK", "1100", "318.309", "320.00", "352000.00");
        hold.set_incomebalance("1860.00");
        fresh.holdingsAnswered("K", {hold});
        fresh.quotesAnswered({positionsQuote("00700.HK", c.last)});
        EXPECT_EQ(fresh.cell(0, "yingKuiAmount").text, c.income);
        EXPECT_EQ(fresh.cell(0, "YingKuiScale").text, c.ratio);
        // A holdings answer again keeps the quoted price and the exact cost.
        fresh.holdingsAnswered("K", {hold});
        EXPECT_EQ(fresh.cell(0, "yingKuiAmount").text, c.income);
    }
    // Without the server's profit and loss the cost price is all there is.
    QZPositionsLogic plain(&sender);
    plain.setCodeTable({{"00700.HK", "10000"}});
    plain.holdingsAnswered(
        "K", {positionsHolding("00700.HK", "1100", "318.309", "320.00", "352000.00")});
    plain.quotesAnswered({positionsQuote("00700.HK", "301.00")});
    // (301 - 318.309) * 1100 = -19,039.90, ten cents away from the exact -19,040.00 above.
    EXPECT_EQ(plain.cell(0, "yingKuiAmount").text, "-19,039.900");
}

TEST_F(QZPositionsLogicTest, RepricingAdjustsMarketValueAndPostsTheHongKongIncrement)
{
    for (int market : {0, 2}) {
        SCOPED_TRACE(market);
        QList<double> increments;
        QZPositionsLogic fresh(&sender);
        // Signed out, setMarkType() sends no request of its own. Answers handed in directly are
        // still taken.
        fresh.setSignedIn([] { return false; });
        fresh.setMarkType(market);
        fresh.setCodeTable({{"00700.HK", "10000"}});
        QObject::connect(&fresh, &QZPositionsLogic::incrementalChanges,
                         [&](double change) { increments << change; });
        const QString exchange = market == 0 ? "K" : "P";
        // The amount counts in whole shares: 1.5 * 1000 = 1,500 is added to the market value. With
        // the fraction of 1000.9 kept it would be 1,501.35.
        fresh.holdingsAnswered(exchange, {positionsHolding("00700.HK", "1000.9", "300", "350", "350000.00")});
        fresh.quotesAnswered({positionsQuote("00700.HK", "351.5")});
        EXPECT_EQ(fresh.rows()[0].marketValue, "351500.00");
        // Market 2 re-prices its rows just the same, but posts no increment.
        EXPECT_EQ(increments, market == 0 ? QList<double>{1500.0} : QList<double>{});
    }
}

TEST_F(QZPositionsLogicTest, RefetchedHoldingKeepsItsQuotedPrice)
{
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "100", "300", "350", "35000")});
    // A holdings answer asks for the quotes of its rows by itself, with the data type taken from
    // the code table.
    EXPECT_EQ(sender.sent.last(), R"(74:[{"securityCode":"00700.HK","dataType":"10000"}])");
    logic.quotesAnswered({positionsQuote("00700.HK", "360", "0", "1")});
    // The same answer again, still at 350: the row must keep the price, the real-time flag and the
    // status of the quote, and so the profit of (360 - 300) * 100 = 6,000.
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "100", "300", "350", "35000")});
    const QZPositionModel &row = logic.rows()[0];
    EXPECT_EQ(row.lastPrice, "360");
    EXPECT_EQ(row.isRealTime, "0");
    EXPECT_EQ(row.status, "1");
    EXPECT_EQ(logic.cell(0, "yingKuiAmount").text, "6,000.000");

    // An empty answer empties the rows and asks no quotes.
    sender.sent.clear();
    logic.holdingsAnswered("K", {});
    EXPECT_TRUE(logic.rows().isEmpty());
    EXPECT_TRUE(sender.sent.isEmpty());
}

TEST_F(QZPositionsLogicTest, LockCodesAndLockGate)
{
    struct Case
    {
        qint32 code;
        int locks;
    };
    // Two of these refusal codes lock trading; 20001 is a refusal that leaves it open.
    for (const Case &c : QList<Case>{{20003, 1}, {20027, 1}, {20001, 0}}) {
        SCOPED_TRACE(c.code);
        locks = 0;
        logic.holdingsRefused(c.code);
        EXPECT_EQ(locks, c.locks);
    }
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "100", "300", "350", "35000")});
    // The holdings answer has just asked for quotes; without clearing, that request would stand
    // before "end" in the list.
    sender.sent.clear();
    // Locking ends the channels and empties the rows, which is why the re-pricing below finds no
    // codes to ask for.
    logic.setIsLock(true);
    EXPECT_EQ(sender.sent, QStringList{"end"});
    EXPECT_TRUE(logic.rows().isEmpty());
    // Re-pricing after the lock has nothing to send.
    logic.refreshAccountsListHqDate();
    EXPECT_EQ(sender.sent, QStringList{"end"});

    // Neither a refresh nor a change of market may ask for holdings while signed out. The list
    // still holding just "end" shows that both stayed silent.
    signedIn = false;
    logic.refreshAccountsListView(true);
    logic.setMarkType(0);
    EXPECT_EQ(sender.sent, QStringList{"end"});
    signedIn = true;
    // The lock flag has not been lowered in between, yet the refresh asks again: this request
    // depends on being signed in.
    logic.refreshAccountsListView(true);
    EXPECT_EQ(sender.sent.last(), "24:K");
    // A US answer after a switch back to Hong Kong.
    logic.holdingsAnswered("P", {positionsHolding("AAPL", "1", "1", "1", "1")});
    EXPECT_TRUE(logic.rows().isEmpty());
}

TEST_F(QZPositionsLogicTest, MarkTips)
{
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "1", "1", "1", "1")});
    struct Case
    {
        const char *realTime, *status, *residual;
        QString areaA, areaB;
    };
    // The tips fill the areas from the first one on: the delay tip comes first, then the status
    // tip, which moves up to the first area when the quote is in real time. For status "5" the
    // residual value is written with five decimals, "0.012" as 0.01200, but a plain "0" stays as
    // it is.
    const QList<Case> cases = {
        {"1", "0", "", "", ""},
        {"1", "1", "", "已停牌", ""},
        {"0", "1", "", "延时15分钟行情", "已停牌"},
        {"1", "5", "0.012", "已收回,剩余价值为0.01200", ""},
        {"0", "5", "0", "延时15分钟行情", "已收回,剩余价值为0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1/%2").arg(c.realTime, c.status).toStdString());
        // The same row is quoted again for each case, so this also shows that a new quote replaces
        // the marks of the one before.
        logic.quotesAnswered({positionsQuote("00700.HK", "1", c.realTime, c.status, c.residual)});
        EXPECT_EQ(logic.markTip(0, 0), c.areaA);
        EXPECT_EQ(logic.markTip(0, 1), c.areaB);
    }
}

TEST_F(QZPositionsLogicTest, MenuNotificationsInOrderWithTheirDelays)
{
    // Must exist before an action starts its delay, so that the delay runs on the virtual clock
    // and time.advance() decides when it ends.
    QZVirtualTimeScope time;
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "1", "1", "1", "1"),
                                 positionsHolding("09988.HK", "1", "1", "1", "1")});
    QObject observer;
    QStringList posted;
    // The two notifications name the side differently: one carries "dire", the other "direction"
    // and, for whole positions, "isTradeAll". The entry's "dire" or "dir" shows which key was
    // present; 0 is buy and 1 is sell.
    for (const char *name : {"PositionListKey", "HKchiCangInfoKey"})
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, name, QVariant(), [&posted](const QZNotification &n) {
                const UserTradeModel row = n.userInfo.value("model").value<UserTradeModel>();
                QString entry = n.name + ":" + row.stockCode();
                if (n.userInfo.contains("dire"))
                    entry += ":dire" + n.userInfo.value("dire").toString();
                else
                    entry += ":dir" + n.userInfo.value("direction").toString()
                             + (n.userInfo.value("isTradeAll").toBool() ? ":all" : "");
                posted << entry;
            });
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QStringList now;
        QStringList later;
    };
    // Plain buy and sell post both notifications at once. The two "all" actions post the second
    // one later, and they differ in the row they use, so the selection is moved in between to tell
    // them apart. Row 5 does not exist among two rows, and nothing is posted, neither now nor
    // later.
    const QList<Case> cases = {
        {"buy", [&] { logic.buyAction(); },
         {"PositionListKey:00700.HK:dire0", "HKchiCangInfoKey:00700.HK:dir0"}, {}},
        {"sell", [&] { logic.sellAction(); },
         {"PositionListKey:00700.HK:dire1", "HKchiCangInfoKey:00700.HK:dir1"}, {}},
        // The row taken before the delay.
        {"all buy", [&] { logic.allBuyAction(); logic.setSelectRow(1); },
         {"PositionListKey:00700.HK:dire0"}, {"HKchiCangInfoKey:00700.HK:dir0:all"}},
        // The row selected when the delay ends.
        {"all sell", [&] { logic.allSellAction(); logic.setSelectRow(1); },
         {"PositionListKey:00700.HK:dire1"}, {"HKchiCangInfoKey:09988.HK:dir1:all"}},
        {"no row", [&] { logic.setSelectRow(5); logic.buyAction(); logic.allSellAction(); }, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        // The cases before may have moved the selection, and the actions work on the selected row.
        logic.setSelectRow(0);
        c.act();
        EXPECT_EQ(posted, c.now);
        // The delay is 100 ms: at 99 nothing more may have come, and one more millisecond brings
        // the second notification.
        time.advance(99);
        EXPECT_EQ(posted, c.now);
        time.advance(1);
        EXPECT_EQ(posted, c.now + c.later);
    }
}

TEST_F(QZPositionsLogicTest, SearchPriceOpensTheStockPageOnceTheCodeTableIsThere)
{
    QStringList opened;
    // The handler is global and refers to a local list, so it has to be removed before this test
    // returns.
    QZMainWindowHook::setSwithToModuleHandler([&opened](qint64 module, const QZStockItem *stock) {
        opened << QStringLiteral("%1:%2:%3").arg(module).arg(stock->securityCode(), stock->dataType());
    });
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "1", "1", "1", "1"),
                                 positionsHolding("01299.HK", "1", "1", "1", "1")});
    struct Case
    {
        int row;
        QList<QZPositionsLogic::CodeRow> table;
        QStringList opened;
    };
    // With an empty table nothing opens, even for a valid row. Once the table has entries, a code
    // missing from it still opens, with an empty data type, as "01299.HK" shows. A row that does
    // not exist opens nothing.
    const QList<Case> cases = {
        {0, {}, {}},
        {0, {{"00700.HK", "10000"}}, {"1:00700.HK:10000"}},
        {1, {{"00700.HK", "10000"}}, {"1:01299.HK:"}},
        {5, {{"00700.HK", "10000"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        opened.clear();
        logic.setCodeTable(c.table);
        logic.setSelectRow(c.row);
        logic.searchPriceAction();
        EXPECT_EQ(opened, c.opened);
    }
    // Left in place, the handler would write to a list that no longer exists the next time a stock
    // page is opened.
    QZMainWindowHook::setSwithToModuleHandler(nullptr);
}

TEST_F(QZPositionsLogicTest, Level2SwitchRepricesHongKongRowsAndMovesThePrompt)
{
    struct Case
    {
        int market;
        bool signedIn;
        bool reprices;
        bool prompt;
    };
    for (const Case &c : {Case{0, true, true, true}, Case{0, false, false, true}, Case{2, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "market " << c.market << " signed in " << c.signedIn);
        PositionsSenderLog log;
        QZPositionsLogic fresh(&log);
        // Signed in while the row is set up; the case's own value is applied just before the
        // switch, so it affects the switch alone.
        bool signedInNow = true;
        fresh.setSignedIn([&] { return signedInNow; });
        fresh.setMarkType(c.market);
        fresh.setCodeTable({{"00700.HK", "10000"}});
        fresh.holdingsAnswered(c.market == 0 ? "K" : "P",
                               {positionsHolding("00700.HK", "100", "300", "350", "35000")});
        int prompts = 0;
        QObject::connect(&fresh, &QZPositionsLogic::level2PromptChanged, [&] { ++prompts; });
        signedInNow = c.signedIn;
        // Setting up the holdings has already asked for quotes; that request must not count as the
        // switch's.
        log.sent.clear();
        fresh.lev2SwitchAction();
        EXPECT_EQ(log.sent, c.reprices ? QStringList{R"(74:[{"securityCode":"00700.HK","dataType":"10000"}])"}
                                       : QStringList{});
        // The prompt follows the switch in the Hong Kong market even when signed out, although
        // re-pricing needs the sign-in. Market 2 does neither.
        EXPECT_EQ(prompts, c.prompt ? 1 : 0);
    }
    // Shown only in the Hong Kong market, only without the right.
    EXPECT_TRUE(QZPositionsLogic::showsLevel2Prompt(0, false));
    EXPECT_FALSE(QZPositionsLogic::showsLevel2Prompt(0, true));
    EXPECT_FALSE(QZPositionsLogic::showsLevel2Prompt(2, false));
}

// A holding answered again stands at the answer's price: the next quote
// moves its market value, and the fund summary, only from there, though the
// row keeps showing the quoted price it had before.
TEST_F(QZPositionsLogicTest, AFreshHoldingsAnswerIsMovedOnlyFromItsOwnPrice)
{
    QList<double> increments;
    logic.setMarkType(0);
    QObject::connect(&logic, &QZPositionsLogic::incrementalChanges,
                     [&](double change) { increments << change; });
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "100", "300", "350", "35000.00")});
    logic.quotesAnswered({positionsQuote("00700.HK", "352")});
    // (352 - 350) * 100 = 200 on top of 35,000.
    EXPECT_EQ(logic.rows()[0].marketValue, "35200.00");
    // The server's next answer already holds the move to 355.
    logic.holdingsAnswered("K", {positionsHolding("00700.HK", "100", "300", "355", "35500.00")});
    // The displayed price and the price behind the market value now differ: the row shows 352,
    // while 35,500 belongs to 355.
    EXPECT_EQ(logic.rows()[0].lastPrice, "352");
    logic.quotesAnswered({positionsQuote("00700.HK", "356")});
    EXPECT_EQ(logic.rows()[0].marketValue, "35600.00");
    // From 355 to 356 is 1 * 100. Moving from the displayed 352 instead would add 400, counting
    // again the rise that the server's answer already holds.
    EXPECT_EQ(increments, (QList<double>{200.0, 100.0}));
    // Quotes after that move it from the last quote.
    logic.quotesAnswered({positionsQuote("00700.HK", "355")});
    EXPECT_EQ(logic.rows()[0].marketValue, "35500.00");
    // The quote of 356 is the new starting point, so going back to 355 takes 100 off.
    EXPECT_EQ(increments.last(), -100.0);
}

} // namespace
