// The order history against the sandbox's platform server: the first query,
// paging a long history by its cursors, a range change dropping the answers
// of the range before, a locked session changing nothing.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "sandbox/SandboxTradeHistory.h"
#include "trade/history/QZHistoryOrderLogic.h"
#include "trade/history/QZHistoryOrderRequests.h"

#include <QSet>

namespace {

class QZHistoryOrderSandboxTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A fatal failure in the base SetUp only returns from that method. Without this check the
        // lines below would go on with a session that may not have been set up.
        if (HasFatalFailure())
            return;
        login->unlock(QLatin1String(kFull));
        UserModel::currentUser()->setHasLoginStockAccount(true);
        // The link has two directions: the logic sends through requests, and requests hands the
        // answers back to the logic. Both must be in place before a test calls start().
        requests.setSockets(manager.get());
        requests.setLogic(&logic);
    }
    void TearDown() override
    {
        // Cut before the session is taken down, so that an answer arriving meanwhile is not passed
        // on. It also matters for the members: logic is declared last and so destroyed first, and
        // requests would be left with its address.
        requests.setLogic(nullptr);
        QZTradeSandboxSession::TearDown();
    }
    // The picked day as midnight UTC, the form in which a calendar choice reaches the logic.
    static QDateTime historyPick(int y, int m, int d)
    {
        return QDateTime(QDate(y, m, d), QTime(0, 0), QTimeZone::utc());
    }

    QZHistoryOrderRequests requests;
    QZHistoryOrderLogic logic{&requests, [] { return UserModel::currentUser()->hasLoginStockAccount(); }, 0};
};

TEST_F(QZHistoryOrderSandboxTest, FirstQueryAsksBothListsWithTheDefaultRange)
{
    logic.start(QZClock::shared()->now());
    // 22 is the number of the order query and 21 that of the deals. Both must have gone out before
    // last() can read them.
    ASSERT_TRUE(waitFor([&] { return sent(22) == 1 && sent(21) == 1; }));
    const auto asked = last<StockQueryHistoryEntrustListRequest>(22);
    EXPECT_EQ(asked.exchangetype(), "K");
    EXPECT_EQ(asked.queryparamstr(), "0");
    EXPECT_EQ(asked.querycount(), 200);
    EXPECT_EQ(asked.startdate(), logic.prevTime().toStdString());
    EXPECT_EQ(asked.enddate(), logic.nextTime().toStdString());
    const auto dealsAsked = last<StockQueryHistoryDeliverListRequest>(21);
    EXPECT_EQ(dealsAsked.startdate(), asked.startdate());
    ASSERT_TRUE(waitFor([&] { return !logic.entrustArray().isEmpty() && !logic.deliverArray().isEmpty(); }));
    for (const OrderVo &row : logic.entrustList()) {
        // The sandbox's cursors begin with the row's day as yyyyMMdd. In that form comparing text
        // is the same as comparing dates: "20231231" sorts before "20240101".
        const QString day = QString::fromStdString(row.queryparamstr()).left(8);
        EXPECT_GE(day, logic.prevTime());
        EXPECT_LE(day, logic.nextTime());
    }
}

TEST_F(QZHistoryOrderSandboxTest, LongHistoryPagesByCursorUntilAShortPage)
{
    logic.start(QZClock::shared()->now());
    // No limit on the span: years back.
    logic.didSelectDate(historyPick(2015, 1, 5), "", qz::HistoryDateRange::Start, QZClock::shared()->now());
    // Waits for a full first page of the long range; an answer to the default range no longer
    // matches the current query and is not counted.
    ASSERT_TRUE(waitFor([&] { return logic.tempBackDataNum() == 200; }));
    // The limit of ten pages ends the loop even if full pages keep coming; the check for a short
    // page after it would then fail instead of the test running on.
    for (int page = 0; page < 10 && logic.tempBackDataNum() == 200; ++page) {
        const int before = int(logic.entrustArray().size());
        const int asked = sent(22);
        const QString cursor = logic.hisEntrustQueryStr();
        // First away from the bottom, then onto it, since only a new arrival asks for a page. The
        // heights are made up: 9200 + 400 reaches 9600, whatever number of rows is held.
        logic.scrollDidEnd(QZHistoryOrderLogic::Grid::Orders, 100, 9600, 400);
        logic.scrollDidEnd(QZHistoryOrderLogic::Grid::Orders, 9200, 9600, 400);
        ASSERT_TRUE(waitFor([&] { return sent(22) == asked + 1; }));
        EXPECT_EQ(last<StockQueryHistoryEntrustListRequest>(22).queryparamstr(), cursor.toStdString());
        // The second condition is for a history whose length is a multiple of 200: its last page
        // is empty and the list does not grow.
        ASSERT_TRUE(waitFor([&] { return logic.entrustArray().size() > before || logic.tempBackDataNum() == 0; }));
    }
    EXPECT_LT(logic.tempBackDataNum(), 200);
    EXPECT_GT(logic.entrustArray().size(), 200);
    QSet<std::string> cursors;
    // Every page went on from the one before: no row twice.
    for (const OrderVo &row : logic.entrustArray())
        cursors.insert(row.queryparamstr());
    // A set keeps equal cursors once, so a row delivered by two pages would make it smaller than
    // the list.
    EXPECT_EQ(cursors.size(), logic.entrustArray().size());
}

TEST_F(QZHistoryOrderSandboxTest, AnswersOfTheRangeBeforeAreDropped)
{
    logic.start(QZClock::shared()->now());
    // A new range before the first answers come.
    logic.didSelectDate(QZClock::shared()->now(), "month", qz::HistoryDateRange::None, QZClock::shared()->now());
    ASSERT_TRUE(waitFor([&] { return sent(22) == 2 && sent(21) == 2; }));
    // Gives the answers to both queries time to arrive, so that rows of the first range would be
    // seen if they were let in.
    settle();
    for (const OrderVo &row : logic.entrustArray()) {
        const QString day = QString::fromStdString(row.queryparamstr()).left(8);
        EXPECT_GE(day, logic.prevTime());
        EXPECT_LE(day, logic.nextTime());
    }
    EXPECT_EQ(logic.prevTime().right(2), "01");
}

TEST_F(QZHistoryOrderSandboxTest, RefusedAnswerChangesNothing)
{
    logic.start(QZClock::shared()->now());
    ASSERT_TRUE(waitFor([&] { return !logic.entrustArray().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return !logic.deliverArray().isEmpty(); }));
    const qsizetype shown = logic.entrustArray().size();
    // Locks the session through the login only; the logic is not told and goes on as before.
    login->lock(QLatin1String(kFull));
    logic.refreshHistoryOrderListVC(); // both lists hold rows: nothing
    settle();
    EXPECT_EQ(sent(22), 1);
    logic.setIsLock(true); // empties the shown rows
    logic.refreshHistoryOrderListVC();
    // With the rows emptied the refresh rule lets the query through, and it reaches the locked
    // session.
    ASSERT_TRUE(waitFor([&] { return sent(22) == 2; }));
    settle();
    // The size taken before the lock still holds after the second query, so its answer neither
    // added rows nor removed them.
    EXPECT_EQ(logic.entrustArray().size(), shown);
}

} // namespace
