// The order history's logic: first query, paging from the grid's bottom, the
// refresh rule, the filter, stale answers and the date range.

#include "trade/history/QZHistoryOrderLogic.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Besides the full queries it keeps one line for each, made of request number, market and cursor:
// "22:K:0" is the first page of orders, "21:K:0" that of deals. As both kinds go into one list,
// their order can be checked as well.
class HistorySenderLog : public QZHistoryOrderSender
{
public:
    QList<QZHistoryQuery> orders;
    QList<QZHistoryQuery> deals;
    QStringList sent;
    void requestHistoryOrders(const QZHistoryQuery &q) override
    {
        orders << q;
        sent << "22:" + q.exchangeType + ":" + q.queryParamStr;
    }
    void requestHistoryDeals(const QZHistoryQuery &q) override
    {
        deals << q;
        sent << "21:" + q.exchangeType + ":" + q.queryParamStr;
    }
};

OrderVo historyRow(const QString &code, const QString &name, const QString &cursor)
{
    OrderVo row;
    row.set_stockcode(code.toStdString());
    row.set_stockname(name.toStdString());
    row.set_queryparamstr(cursor.toStdString());
    return row;
}

// Codes count up from 00700.HK, padded to five digits. Cursors are the prefix and the row's index,
// so 200 rows with "o" end at "o199", and the prefix tells which answer a cursor came from.
QList<OrderVo> historyRows(int count, const QString &prefix)
{
    QList<OrderVo> rows;
    for (int i = 0; i < count; ++i)
        rows << historyRow(QStringLiteral("%1").arg(700 + i, 5, 10, QLatin1Char('0')) + ".HK",
                           QStringLiteral("腾讯"), prefix + QString::number(i));
    return rows;
}

// Shanghai, Tuesday 2024-01-02 10:00.
const QDateTime kHistoryNow(QDate(2024, 1, 2), QTime(10, 0), QTimeZone("Asia/Shanghai"));

class QZHistoryOrderLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logic.setOnReload([this](QZHistoryOrderLogic::Grid g) {
            reloads << (g == QZHistoryOrderLogic::Grid::Orders ? "orders" : "deals");
        });
        // Sends the first two queries, so sender.orders.last() and sender.deals.last() are valid
        // from the first line of each test.
        logic.start(kHistoryNow);
    }
    // A first answer of both lists to what was asked last.
    void answerBoth(int orders, int deals)
    {
        // An answer is matched to its query, so each list is answered with the query last sent for
        // it; any older one would be dropped.
        logic.ordersAnswered(sender.orders.last(), historyRows(orders, "o"));
        logic.dealsAnswered(sender.deals.last(), historyRows(deals, "d"));
    }

    // The sender and the flag stand before the logic, which holds the address of the one and reads
    // the other through a function. They are thus built before it and destroyed after it.
    HistorySenderLog sender;
    bool signedIn = true;
    // The sign-in state is asked for through a function, not passed once, so a test can change
    // signedIn between two calls.
    QZHistoryOrderLogic logic{&sender, [this] { return signedIn; }, 0};
    QStringList reloads;
};

TEST_F(QZHistoryOrderLogicTest, FirstQuerySendsOrdersThenDealsWithTheDefaultRange)
{
    ASSERT_EQ(sender.sent, QStringList({"22:K:0", "21:K:0"}));
    // Market, cursor, page size, first and last day. The range is 30 days ending yesterday: from 2
    // January 2024 back to 3 December 2023, up to 1 January.
    const QZHistoryQuery expected{"K", "0", 200, "20231203", "20240101"};
    EXPECT_EQ(sender.orders[0], expected);
    EXPECT_EQ(sender.deals[0], expected);
    EXPECT_EQ(logic.dateRange().startField(), "2023/12/03");
    EXPECT_EQ(logic.dateRange().endField(), "2024/01/01");
}

TEST_F(QZHistoryOrderLogicTest, MarketsAndSignInDecideWhatIsSent)
{
    struct MarketCase
    {
        int market;
        bool signedIn;
        QStringList sent;
    };
    // Market 0 asks as "K" and market 2 as "P"; 1 and 3 have no history query, and without sign-in
    // nothing goes out. The first case sends although the queries of SetUp were for "K" already,
    // so setting the same market again is not skipped.
    const MarketCase cases[] = {
        {0, true, {"22:K:0", "21:K:0"}},
        {2, true, {"22:P:0", "21:P:0"}},
        {1, true, {}},
        {3, true, {}},
        {0, false, {}},
    };
    for (const MarketCase &c : cases) {
        sender.sent.clear();
        signedIn = c.signedIn;
        logic.setMarkType(c.market);
        EXPECT_EQ(sender.sent, c.sent) << c.market << " " << c.signedIn;
    }
}

TEST_F(QZHistoryOrderLogicTest, OnlyAFullPagePagesOncePerArrivalAtTheBottom)
{
    // The orders get a full page of 200, the deals a short one of 37, so the two grids must behave
    // differently at their bottom.
    answerBoth(200, 37);
    EXPECT_EQ(logic.tempBackDataNum(), 200);
    EXPECT_EQ(logic.tempBackDataNum1(), 37);
    EXPECT_EQ(logic.hisEntrustQueryStr(), "o199");
    sender.sent.clear();
    using Grid = QZHistoryOrderLogic::Grid;
    // Deal grid at its bottom: 37 rows ended its paging.
    logic.scrollDidEnd(Grid::Deals, 500, 900, 400);
    EXPECT_TRUE(sender.sent.isEmpty());
    logic.scrollDidEnd(Grid::Deals, 300, 900, 400); // back above the bottom
    // Order grid at its bottom (and past it): one page with the last cursor.
    logic.scrollDidEnd(Grid::Orders, 4400, 4800, 400);
    // Offset 4410 and a view of 400 reach 4810, past the content height of 4800. That is still the
    // same stay at the bottom as the call before, so no second page is asked for.
    logic.scrollDidEnd(Grid::Orders, 4410, 4800, 400);
    EXPECT_EQ(sender.sent, QStringList({"22:K:o199"}));
    EXPECT_EQ(sender.orders.last().startDate, "20231203");
    // Asking for a page marks the list as paged, which holds back a refresh until the grid is at
    // its top again. The entry at index 2 is untouched: the state is kept apart by index.
    EXPECT_TRUE(logic.flags(0).isNotRefresh);
    EXPECT_TRUE(logic.flags(0).isTop);
    EXPECT_FALSE(logic.flags(0).isRefresh);
    EXPECT_FALSE(logic.flags(2).isNotRefresh);
    // The page is added; an empty page after it ends paging, keeping the cursor.
    logic.ordersAnswered(sender.orders.last(), historyRows(200, "p"));
    EXPECT_EQ(logic.entrustList().size(), 400);
    EXPECT_EQ(logic.hisEntrustQueryStr(), "p199");
    // 100 + 400 is well above 9600, so this call leaves the bottom. Without it the next one would
    // not count as a new arrival.
    logic.scrollDidEnd(Grid::Orders, 100, 9600, 400);
    logic.scrollDidEnd(Grid::Orders, 9200, 9600, 400);
    // An empty page has no last row to take a cursor from, so "p199" stays, while the count drops
    // to 0 and thereby ends the paging.
    logic.ordersAnswered(sender.orders.last(), {});
    EXPECT_EQ(logic.tempBackDataNum(), 0);
    EXPECT_EQ(logic.hisEntrustQueryStr(), "p199");
    EXPECT_EQ(logic.entrustList().size(), 400);
    sender.sent.clear();
    // Up and down once more: it is a fresh arrival at the bottom, but the last page was not full,
    // so nothing is sent.
    logic.scrollDidEnd(Grid::Orders, 100, 9600, 400);
    logic.scrollDidEnd(Grid::Orders, 9200, 9600, 400);
    EXPECT_TRUE(sender.sent.isEmpty());
}

TEST_F(QZHistoryOrderLogicTest, RefreshRuleStopsAndTheTopClearsTheHeldState)
{
    using Grid = QZHistoryOrderLogic::Grid;
    struct RefreshCase
    {
        const char *name;
        int orders, deals;
        bool paged, filtered, backAtTop, signedIn;
        bool sends;
    };
    // A refresh sends only when someone is signed in, no filter text is set, at least one list is
    // empty, and the orders were not paged or are back at the top. The last case has both lists
    // empty, so only the missing sign-in can stop it.
    const RefreshCase cases[] = {
        {"both lists hold rows", 200, 5, false, false, false, true, false},
        {"one list empty", 200, 0, false, false, false, true, true},
        {"paged and one list empty", 200, 0, true, false, false, true, false},
        {"paged, then back at the top", 200, 0, true, false, true, true, true},
        {"filter text set", 200, 0, false, true, false, true, false},
        {"not signed in", 0, 0, false, false, false, false, false},
    };
    for (const RefreshCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a log and a logic of its own, since the paged state and the filter would
        // otherwise reach into the next case.
        HistorySenderLog log;
        bool account = true;
        QZHistoryOrderLogic history(&log, [&account] { return account; }, 0);
        history.start(kHistoryNow);
        history.ordersAnswered(log.orders.last(), historyRows(c.orders, "o"));
        history.dealsAnswered(log.deals.last(), historyRows(c.deals, "d"));
        // The scroll asks for the next page and the answer adds 200 rows, so a paged case holds
        // 400 orders when it is refreshed.
        if (c.paged) {
            history.scrollDidEnd(Grid::Orders, 4400, 4800, 400);
            history.ordersAnswered(log.orders.last(), historyRows(200, "p"));
        }
        // Offset 0 is the top of the grid, which releases the hold set by paging.
        if (c.backAtTop)
            history.scrollDidEnd(Grid::Orders, 0, 9600, 400);
        if (c.filtered)
            history.setFilterText("7");
        // Changed only now: the first queries had to go out while signed in, or there would be
        // nothing to answer.
        account = c.signedIn;
        // Leaves out the queries of the set-up, so the log shows only what the refresh sent.
        log.sent.clear();
        history.refreshHistoryOrderListVC();
        EXPECT_EQ(!log.sent.isEmpty(), c.sends) << log.sent.join(",").toStdString();
        if (c.sends) {
            EXPECT_EQ(log.sent, QStringList({"22:K:0", "21:K:0"}));
            // The first pages replace the paged rows.
            history.ordersAnswered(log.orders.last(), historyRows(200, "n"));
            // In the case that paged and went back to the top, 400 rows were held before. A size
            // of 200 shows that the answer to cursor "0" replaces the rows, while an answer to a
            // later cursor adds to them.
            EXPECT_EQ(history.entrustList().size(), 200);
        }
    }
}

TEST_F(QZHistoryOrderLogicTest, FilterTestsOrdersAndDealsApart)
{
    const QList<OrderVo> rows = {
        historyRow("00700.HK", "腾讯控股", "1"), historyRow("09988.HK", "阿里巴巴", "2"),
        historyRow("AAPL", "Apple Café", "3"), historyRow("01700.HK", "华彩控股", "4"),
    };
    // Both lists get the same rows, so any difference in what is left comes from the filter rules
    // and not from the data.
    logic.ordersAnswered(sender.orders.last(), rows);
    logic.dealsAnswered(sender.deals.last(), rows);
    const auto codes = [](const QList<OrderVo> &list) {
        QStringList out;
        for (const OrderVo &r : list)
            out << QString::fromStdString(r.stockcode());
        return out;
    };
    struct FilterCase
    {
        QString text;
        QStringList orders;
        QStringList deals;
    };
    // For the code both lists accept the text anywhere in it. For the name the orders need it at
    // the beginning, while the deals take it anywhere. So "控股", which ends two of the names, finds
    // no order but two deals.
    const FilterCase cases[] = {
        {"007", {"00700.HK"}, {"00700.HK"}},      // code begins
        {"腾讯", {"00700.HK"}, {"00700.HK"}},      // name begins
        {"aapl", {"AAPL"}, {"AAPL"}},              // case ignored
        {"apple cafe", {"AAPL"}, {"AAPL"}},        // marks ignored
        {".hk", {"00700.HK", "09988.HK", "01700.HK"}, {"00700.HK", "09988.HK", "01700.HK"}},
        {"控股", {}, {"00700.HK", "01700.HK"}},    // deals also take a name's end
        {"巴", {}, {"09988.HK"}},                  // and a name that contains it
        {"700", {"00700.HK", "01700.HK"}, {"00700.HK", "01700.HK"}}, // code contains
        {"xyz", {}, {}},
    };
    for (const FilterCase &c : cases) {
        logic.setFilterText(c.text);
        EXPECT_EQ(codes(logic.entrustList()), c.orders) << c.text.toStdString();
        EXPECT_EQ(codes(logic.deliverList()), c.deals) << c.text.toStdString();
    }
    // Pages that arrive while a filter is set are filtered; clearing shows all.
    logic.setFilterText("AAPL");
    logic.scrollDidEnd(QZHistoryOrderLogic::Grid::Orders, 0, 100, 400);
    // The filter only hides rows: with the text gone, all four are back in each list without a new
    // answer.
    logic.setFilterText("");
    EXPECT_EQ(logic.entrustList().size(), 4);
    EXPECT_EQ(logic.deliverList().size(), 4);
}

TEST_F(QZHistoryOrderLogicTest, StaleAnswersAreDropped)
{
    // A copy, kept to play the late answer after the logic has moved on to another range.
    const QZHistoryQuery firstRange = sender.orders.last();
    // A new range: an answer to the range before is not shown.
    logic.didSelectDate(QDateTime(QDate(2023, 11, 1), QTime(0, 0), QTimeZone::utc()), "",
                        qz::HistoryDateRange::Start, kHistoryNow);
    EXPECT_EQ(sender.orders.last().startDate, "20231101");
    // This query began at 20231203 and the current one begins at 20231101, so they do not match.
    // Neither the rows nor the cursor are taken; a cursor from the old range would make the next
    // page start in the wrong place.
    logic.ordersAnswered(firstRange, historyRows(200, "old"));
    EXPECT_TRUE(logic.entrustList().isEmpty());
    EXPECT_EQ(logic.hisEntrustQueryStr(), "0");
    // A late answer for the Hong Kong market after a switch to the US.
    const QZHistoryQuery hk = sender.orders.last();
    logic.setMarkType(2);
    // Here the dates agree and only the market differs, "K" against "P", so the market has to be
    // part of the comparison.
    logic.ordersAnswered(hk, historyRows(3, "k"));
    EXPECT_TRUE(logic.entrustList().isEmpty());
    logic.ordersAnswered(sender.orders.last(), historyRows(3, "us"));
    EXPECT_EQ(logic.entrustList().size(), 3);
    // After the lock an answer adds nothing and keeps count and cursor.
    logic.setIsLock(false);
    logic.refreshHistoryOrderListVC();
    // This answer carries the latest query, so it is not dropped for being stale; it is the
    // setIsLock() call that keeps its rows out.
    logic.ordersAnswered(sender.orders.last(), historyRows(5, "late"));
    EXPECT_TRUE(logic.entrustList().isEmpty());
    // The 3 is left from the US answer; had the late rows been counted it would be 5.
    EXPECT_EQ(logic.tempBackDataNum(), 3);
}

TEST(QZHistoryDateRangeTest, PicksKeepTheRangeValid)
{
    using Range = qz::HistoryDateRange;
    const QTimeZone newYork("America/New_York");
    // Monday 2024-01-15, 10:00 in New York.
    const QDateTime monday(QDate(2024, 1, 15), QTime(10, 0), newYork);
    // A picked day is given as midnight UTC. For 10 January that is 19:00 on the 9th in New York,
    // so the day must be read in UTC and not in the zone of now.
    const auto utcDay = [](int y, int m, int d) {
        return QDateTime(QDate(y, m, d), QTime(0, 0), QTimeZone::utc());
    };
    struct PickCase
    {
        const char *name;
        QDateTime now;
        QDate start, end; // before the pick
        QDateTime pick;
        QString identifier;
        Range::Calendar calendar;
        QString startField, endField;
    };
    // Later days are cut to today, 15 January, not to yesterday where the default range ends. When
    // a pick crosses the other end, that end is moved to the picked day, so start is at most end.
    // Weeks begin on Monday: on Sunday the 21st, "week" gives the 15th to the 21st. "month" runs
    // from the 1st up to today, so on the 1st it is a single day.
    const PickCase cases[] = {
        {"a New York pick is the picked day", monday, {2024, 1, 1}, {2024, 1, 14},
         utcDay(2024, 1, 10), "", Range::Start, "2024/01/10", "2024/01/14"},
        {"tomorrow becomes today", monday, {2024, 1, 1}, {2024, 1, 14}, utcDay(2024, 1, 16), "",
         Range::End, "2024/01/01", "2024/01/15"},
        {"a start after the end moves the end", monday, {2024, 1, 1}, {2024, 1, 5},
         utcDay(2024, 1, 9), "", Range::Start, "2024/01/09", "2024/01/09"},
        {"an end before the start moves the start", monday, {2024, 1, 8}, {2024, 1, 12},
         utcDay(2024, 1, 3), "", Range::End, "2024/01/03", "2024/01/03"},
        {"this week on a Monday", monday, {2024, 1, 1}, {2024, 1, 5}, monday, "week", Range::None,
         "2024/01/15", "2024/01/15"},
        {"this week on a Sunday", monday.addDays(6), {2024, 1, 1}, {2024, 1, 5}, monday.addDays(6),
         "week", Range::None, "2024/01/15", "2024/01/21"},
        {"this month on the 1st", QDateTime(QDate(2024, 2, 1), QTime(9, 0), newYork),
         {2024, 1, 1}, {2024, 1, 5}, {}, "month", Range::None, "2024/02/01", "2024/02/01"},
        {"no limit on the span", monday, {2024, 1, 1}, {2024, 1, 14}, utcDay(2009, 3, 2), "",
         Range::Start, "2009/03/02", "2024/01/14"},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.name);
        Range range;
        range.setDays(c.start, c.end);
        // A case that gives no pick uses its own now; the "month" case does so.
        range.choose(c.pick.isValid() ? c.pick : c.now, c.identifier, c.calendar, c.now);
        EXPECT_EQ(range.startField(), c.startField);
        EXPECT_EQ(range.endField(), c.endField);
        // The value used in queries is the field without its slashes: "2024/01/10" becomes
        // "20240110".
        EXPECT_EQ(range.prevTime(), QString(c.startField).remove('/'));
    }
}

TEST(QZHistoryDateRangeTest, EveryChoiceStartsANewQuery)
{
    HistorySenderLog log;
    QZHistoryOrderLogic history(&log, [] { return true; }, 0);
    history.start(kHistoryNow);
    // Takes away the two queries sent by start(), so that four remain for the two choices below.
    log.sent.clear();
    history.didSelectDate(kHistoryNow, "month", qz::HistoryDateRange::None, kHistoryNow);
    // The same choice again gives the same range, and both lists are still asked anew.
    history.didSelectDate(kHistoryNow, "month", qz::HistoryDateRange::None, kHistoryNow);
    EXPECT_EQ(log.sent, QStringList({"22:K:0", "21:K:0", "22:K:0", "21:K:0"}));
    EXPECT_EQ(log.orders.last().startDate, "20240101");
    // "month" includes today, 2 January, unlike the default range, which ends the day before.
    EXPECT_EQ(log.orders.last().endDate, "20240102");
}

} // namespace
