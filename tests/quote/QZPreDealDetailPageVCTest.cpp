// The full tick page against the sandbox broker: its pulls and load-more
// per market, the statistics beside a Hong Kong grid and the highlight of a
// selected price, index pages, the Level-2 switch, and answers of a stock
// no longer shown.

#include "quote/QZPreDealDetailPageVC.h"

#include "tests/quote/TicksTestSupport.h"

#include "protocol/Request.h"
#include "quote/ticks/QZDealsStatisticsVC.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/views/QZAlertRowColorTbView.h"

#include <QTest>

namespace {

using namespace tickstest;
using Model = qz::QZPreDealDetailPageModel;

class QZPreDealDetailPageVCTest : public TicksSandboxFixture
{
protected:
    void SetUp() override
    {
        TicksSandboxFixture::SetUp();
        // The clock is set before the page exists, so its first pull already meets a tape with
        // most of a day on it; the load-more test needs at least 1000 trades.
        pinMarketLateInTheDay("Asia/Hong_Kong", 15, 30);
        page = std::make_unique<QZPreDealDetailPageVC>(services());
        page->view()->resize(1060, 620);
    }
    void TearDown() override
    {
        // The page was built on the fixture's services, so it has to go before the base class
        // takes the sandbox down.
        page.reset();
        TicksSandboxFixture::TearDown();
    }

    // As the main window opens it: the market, the stock, then the window.
    void open(const QZStockItem &stock, qint64 markType)
    {
        page->setMarkType(markType);
        page->setStockItem(stock);
        page->view()->show();
        // A failed ASSERT in a helper leaves the helper, not the test that called it; the test
        // body goes on after open().
        ASSERT_TRUE(page->lifetime().isShown());
        settle();
    }

    // Until every request of the page and its statistics is answered.
    void settle()
    {
        // The page and its statistics pane send requests under separate owners, so both counts
        // must be zero at the same moment. If nothing was asked, this returns at once and proves
        // nothing about a request that starts later.
        ASSERT_TRUE(waitFor([&] {
            return qz::Request::pendingCount(page->lifetime().owner()) == 0 &&
                   qz::Request::pendingCount(page->dealsStatisticsVC()->lifetime().owner()) == 0;
        }));
    }

    void scrollToEnd()
    {
        // Height minus the visible part is the largest offset, where the oldest ticks are in view
        // and the page asks for older ones.
        page->scrollViewDidScroll(page->model().contentHeight() - Model::kVisibleHeight);
    }

    QStringList numbers(int from, int count)
    {
        QStringList list;
        for (int i = from; i < from + count; ++i)
            list << page->model().dataArray().at(i).tradeNumber;
        return list;
    }

    std::unique_ptr<QZPreDealDetailPageVC> page;
};

TEST_F(QZPreDealDetailPageVCTest, AHongKongPagePullsFiveHundredAndLoadsOlderAtTheEnd)
{
    open(kTencent, 0);
    // Message number 72 carries the Hong Kong trade request, and 73 its US counterpart further
    // down.
    const auto first = lastRequest<HqRealTimeQueryHqTradeDataHKRequest>(72);
    EXPECT_EQ(first.offset(), "-1");
    EXPECT_EQ(first.limit(), "500");
    const QList<SandboxTrade> all = tape().trades(kTencent.securityCode());
    ASSERT_GE(all.size(), 1000) << "the tape holds a day of trades";
    ASSERT_EQ(page->model().dataArray().size(), 500);
    // Offset -1 brought the newest end of the tape: the last tick held is the last trade made.
    EXPECT_EQ(page->model().dataArray().last().tradeNumber, QString::number(all.last().number));
    // 500 ticks in 4 columns are 125 rows of 20 units. The content view further down must have the
    // same height, or the scroll range would not match the list.
    EXPECT_EQ(page->model().contentHeight(), 2500);
    EXPECT_EQ(page->model().windowCount(), 120);
    EXPECT_TRUE(page->statisticsShown());
    EXPECT_GT(page->dealsStatisticsVC()->model().count(), 0);
    EXPECT_EQ(page->view()->findChild<QWidget *>(QStringLiteral("contentView"))->height(), 2500);

    // Taken after the page has settled, so the difference counts just the pulls caused by the
    // scroll.
    const int before = asked(72);
    scrollToEnd();
    settle();
    EXPECT_EQ(asked(72), before + 1);
    const auto more = lastRequest<HqRealTimeQueryHqTradeDataHKRequest>(72);
    // Index 500 is the tick that was first before the older page went in front of it, so the pull
    // continued from the oldest tick then held.
    EXPECT_EQ(QString::fromStdString(more.offset()), page->model().dataArray().at(500).tradeNumber);
    ASSERT_EQ(page->model().dataArray().size(), 1000);
    // Two full pulls cover the last 1000 trades of the tape, and the first of those is now in
    // front.
    EXPECT_EQ(page->model().dataArray().first().tradeNumber, QString::number(all.at(all.size() - 1000).number));
    // Oldest first across both pages.
    for (int i = 1; i < 1000; ++i)
        ASSERT_LT(page->model().dataArray().at(i - 1).tradeNumber.toLongLong(),
                  page->model().dataArray().at(i).tradeNumber.toLongLong());
}

TEST_F(QZPreDealDetailPageVCTest, AUSPageAsksForTheLatestThenPagesByTheOldestTick)
{
    // SetUp pinned the Hong Kong clock; a US page needs the New York day to be well under way as
    // well.
    pinMarketLateInTheDay("America/New_York", 15, 30);
    open(kApple, 2);
    const auto first = lastRequest<HqRealTimeQueryHqTradeDataUSRequest>(73);
    EXPECT_EQ(first.refresh(), "N");
    EXPECT_EQ(first.limit(), "500");
    // Without a tick to start from, the first pull sends this fixed time and trade number; the
    // next pull sends those of the oldest tick held.
    EXPECT_EQ(first.time(), "31170502155932233");
    EXPECT_EQ(first.tradenumber(), "10000000");
    EXPECT_FALSE(page->statisticsShown());
    EXPECT_EQ(asked(10001), 0);
    const QList<SandboxTrade> all = tape().trades(kApple.securityCode());
    ASSERT_EQ(page->model().dataArray().size(), std::min<qsizetype>(500, all.size()));
    ASSERT_GE(all.size(), 1000);
    // A copy, because after the load-more the first entry of the list is a different, older tick.
    const qz::TickRecord oldest = page->model().dataArray().first();
    EXPECT_EQ(page->model().windowCount(), 150);
    scrollToEnd();
    settle();
    const auto more = lastRequest<HqRealTimeQueryHqTradeDataUSRequest>(73);
    EXPECT_EQ(more.refresh(), "N");
    EXPECT_EQ(QString::fromStdString(more.time()), oldest.time);
    EXPECT_EQ(QString::fromStdString(more.tradenumber()), oldest.tradeNumber);
    EXPECT_EQ(page->model().dataArray().size(), 1000);
}

TEST_F(QZPreDealDetailPageVCTest, AnIndexPageAsksNothingAndShowsEmptyStatistics)
{
    open(kHangSeng, 0);
    // No request is pending on an index page, so settle() has returned immediately; the short wait
    // gives an unwanted request time to show up in the counts.
    QTest::qWait(30);
    EXPECT_EQ(asked(72), 0);
    EXPECT_EQ(asked(10001), 0);
    EXPECT_TRUE(page->model().dataArray().isEmpty());
    EXPECT_EQ(page->dealsStatisticsVC()->model().count(), 0);
    // The pane stays beside a Hong Kong grid even with no rows; for an index it is empty, not
    // hidden.
    EXPECT_TRUE(page->statisticsShown());
    open(kNasdaq, 2);
    QTest::qWait(30);
    EXPECT_EQ(asked(73), 0);
}

TEST_F(QZPreDealDetailPageVCTest, WithdrawingLevel2EmptiesAHongKongPageAndLeavesAUSPage)
{
    open(kTencent, 0);
    ASSERT_FALSE(page->model().dataArray().isEmpty());
    // The flag changes before the notice is posted, so a handler that reads it during the notice
    // meets the new value.
    lv2 = false;
    QZBMPSwitchHandle::postLev2Switch(false);
    // Checked without waiting: the list and the statistics are emptied while the notice is being
    // delivered.
    EXPECT_TRUE(page->model().dataArray().isEmpty());
    EXPECT_EQ(page->dealsStatisticsVC()->model().count(), 0);
    // Granted again: pulled again.
    lv2 = true;
    QZBMPSwitchHandle::postLev2Switch(true);
    settle();
    EXPECT_EQ(page->model().dataArray().size(), 500);

    pinMarketLateInTheDay("America/New_York", 15, 30);
    open(kApple, 2);
    const qsizetype held = page->model().dataArray().size();
    ASSERT_GT(held, 0);
    lv2 = false;
    QZBMPSwitchHandle::postLev2Switch(false);
    // The US ticks do not depend on this right, so the same notice must leave the list untouched.
    EXPECT_EQ(page->model().dataArray().size(), held);
}

TEST_F(QZPreDealDetailPageVCTest, AHongKongPageWithoutLevel2StaysEmpty)
{
    // Set before the page opens, so this covers the first pull being withheld, not a list being
    // emptied.
    lv2 = false;
    open(kTencent, 0);
    QTest::qWait(30);
    EXPECT_EQ(asked(72), 0);
    EXPECT_TRUE(page->model().dataArray().isEmpty());
}

TEST_F(QZPreDealDetailPageVCTest, SelectingAStatisticsRowHighlightsTheTicksAtItsPrice)
{
    open(kTencent, 0);
    QZDealsStatisticsVC *statistics = page->dealsStatisticsVC();
    ASSERT_GT(statistics->model().count(), 1);
    // A price the shown ticks hold.
    const QString price = page->model().dataArray().last().price;
    // If no row has the price, find_if returns the end and row equals the count, which the
    // assertion below catches before selectRow is called.
    const int row = int(std::find_if(statistics->model().rows().begin(), statistics->model().rows().end(),
                                     [&](const qz::TradeStaticsRow &r) { return r.price == price; }) -
                        statistics->model().rows().begin());
    ASSERT_LT(row, statistics->model().count());
    statistics->selectRow(row);
    EXPECT_TRUE(page->model().searchEqualPrice());
    EXPECT_EQ(page->model().equalPrice(), price);
    int lit = 0;
    int expected = 0;
    for (int i = page->model().windowStart(); i < page->model().windowStart() + page->model().windowCount(); ++i) {
        // Booleans add as 0 or 1. The expected count compares the price texts itself, and the
        // check for more than zero stops two empty counts from passing as a match.
        lit += page->model().isHighlighted(page->model().dataArray().at(i));
        expected += page->model().dataArray().at(i).price == price;
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(lit, expected);
    // Hiding the page turns the highlight off.
    page->view()->hide();
    EXPECT_FALSE(page->model().searchEqualPrice());
}

TEST_F(QZPreDealDetailPageVCTest, AnotherStocksLateAnswersNeverReachThePage)
{
    open(kTencent, 0);
    // A load-more of the first stock is on its way when the page changes.
    scrollToEnd();
    // The stock changes without settling first, so the older pull of the first stock is still
    // unanswered when the new stock's first pull goes out.
    page->setStockItem(kAlibaba);
    settle();
    // The size must come to exactly 500: a late page added in front would raise it, and the loop
    // below finds ticks of the other stock by their code.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model().dataArray().size() == 500; }, 20000))
        << page->model().dataArray().size();
    for (const qz::TickRecord &t : page->model().dataArray())
        ASSERT_EQ(t.securityCode, kAlibaba.securityCode());
    const QList<SandboxTrade> all = tape().trades(kAlibaba.securityCode());
    EXPECT_EQ(page->model().dataArray().last().tradeNumber, QString::number(all.last().number));
}

TEST_F(QZPreDealDetailPageVCTest, EveryAppearanceLoadsThePageAfresh)
{
    open(kTencent, 0);
    const int before = asked(72);
    page->view()->hide();
    // Showing the page again counts as a new appearance even though the stock is the same, and it
    // must cost one pull, not none or two.
    page->view()->show();
    settle();
    EXPECT_EQ(asked(72), before + 1);
    EXPECT_EQ(page->model().windowCount(), 120);
}

// The broker's re-query at Hong Kong's midnight: the new day's first pull
// and its statistics, not the day before's table beside an empty list.
TEST_F(QZPreDealDetailPageVCTest, TheNewDaysReQueryAsksTheStatisticsAgain)
{
    open(kTencent, 0);
    ASSERT_GT(page->dealsStatisticsVC()->model().count(), 0);
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    const QTimeZone hongKong("Asia/Hong_Kong");
    // The day after is taken from the trading calendar, so closed days are skipped, and it is
    // worked out before the clock moves.
    const QDate next = SandboxTradingCalendar::nextTradingDay(
        SandboxMarketClock::Market::HongKong,
        clock->tradingDay(SandboxMarketClock::Market::HongKong));
    // Five minutes past midnight, before any trade of the new day. The clock has to move before
    // the notice, or the pull would be answered with the old day's ticks.
    clock->setPinnedMSecsSinceEpoch(QDateTime(next, QTime(0, 5), hongKong).toMSecsSinceEpoch());
    const int pulls = asked(72);
    // Posted to the notification centre under the name of this push type, so the page takes it as
    // if the broker had sent it.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::push(ToQueryBasicMsgType), QVariant());
    settle();
    EXPECT_EQ(asked(72), pulls + 1);
    // An empty answer to a first pull replaces the old list; it must not be passed over as nothing
    // to do.
    EXPECT_TRUE(page->model().dataArray().isEmpty());
    EXPECT_EQ(page->dealsStatisticsVC()->model().count(), 0) << "the day before's statistics";
}

} // namespace
