// The ticks panel against the sandbox broker: what it asks and subscribes
// per market and right, how answers and pushes fill its grid (pushes under
// the throttle, in virtual time), the flash, the zoom and the click.

#include "quote/ticks/PerTradeVC.h"

#include "tests/quote/TicksTestSupport.h"

#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "quote/ticks/QZSimpleDealsStatisticsVC.h"
#include "session/member/QZBMPSwitchHandle.h"

#include <QTest>

namespace {

using namespace tickstest;

// Holds the panel under test and feeds it in three ways: stocks set through show or setItem,
// broker answers that arrive while waitFor runs, and pushes posted by hand. The results are read
// from the panel's model, its reload count and the recorded subscription events. Two kinds of time
// are in play: answers take real time, while the throttle and the flash follow m_scheduler, which
// a test advances.
class PerTradeVCTest : public TicksSandboxFixture
{
protected:
    void TearDown() override
    {
        // The panel was built on the base fixture's services(), so it has to go before the base
        // takes those down.
        panel.reset();
        TicksSandboxFixture::TearDown();
    }

    PerTradeVC *make(qint64 market, const QSize &size = QSize(540, 200), bool oneColumn = false)
    {
        // The new panel is built before reset deletes the old one, so both exist for a moment when
        // a test calls make again. The pointer returned is owned by the fixture and is good until
        // the panel is replaced or torn down.
        panel.reset(PerTradeVC::initWithMarketType(market, oneColumn, false, services()));
        panel->resize(size);
        // The size is set before appear, so the panel has its grid by the time it comes up.
        panel->lifetime().appear();
        return panel.get();
    }

    // Shows the stock and waits for its ticks.
    void show(const QZStockItem &stock)
    {
        // Taken before setItem, because the wait looks for a redraw beyond this count. The stock
        // must be new to the panel: for the one it already shows nothing is sent, and the wait
        // would run out.
        const int before = panel->reloadCount();
        panel->setItem(stock);
        // takeStockItem() stays empty until an answer has been taken, so this waits for the
        // answer, the redraw and the end of the panel's pending requests. A failed ASSERT leaves
        // this helper only; the calling test goes on.
        ASSERT_TRUE(waitFor([&] { return !panel->takeStockItem().securityCode().isEmpty() && panel->reloadCount() > before
                                         && pending() == 0; }))
            << stock.securityCode().toStdString();
    }

    // Requests are counted by owner, here the panel's lifetime, so those under another owner are
    // left out.
    int pending() { return qz::Request::pendingCount(panel->lifetime().owner()); }

    void push(const TradeTickerNotify &n, int number = TradeTickerMsgType) { postPush(number, n); }

    std::unique_ptr<PerTradeVC> panel;
};

TEST_F(PerTradeVCTest, AHongKongStockWithoutLevel2SendsNothingWhileAnIndexIsPulledAndSubscribed)
{
    lv2 = false;
    make(0);
    panel->setItem(kTencent);
    EXPECT_EQ(pending(), 0);
    // A count of zero right after setItem could miss a request sent later from the event loop, so
    // the loop runs for 30 ms before the broker's count is read.
    QTest::qWait(30);
    EXPECT_EQ(asked(72), 0);
    EXPECT_TRUE(panel->model().dataArray().isEmpty());
    EXPECT_TRUE(subscriptions->events.isEmpty());
    // Nor does the compact statistics block ask.
    EXPECT_EQ(asked(10001), 0);

    show(kHangSeng);
    EXPECT_EQ(asked(72), 1);
    EXPECT_EQ(subscriptions->events, QStringList({"sub 14 HSI.HK"}));
    const QList<SandboxTrade> trades = tape().latestTrades(kHangSeng.securityCode(), 24);
    // Market 0 at 540 points has 2 columns of 8, so at most 16 ticks are held, fewer if the tape
    // is shorter. The last trade number shows that the newest end was kept.
    ASSERT_EQ(panel->model().dataArray().size(), std::min<qsizetype>(16, trades.size()));
    EXPECT_EQ(panel->model().dataArray().last().tradeNumber, QString::number(trades.last().number));
}

TEST_F(PerTradeVCTest, PullsByMarketAndIndexFuturesUse10048)
{
    struct Case
    {
        QZStockItem stock;
        qint32 number;
        const char *limit;
    };
    const Case cases[] = {
        {kTencent, 72, "50"},
        {kMoutai, 10041, "100"},
        {kApple, 73, "50"},
        {kIndexFuture, 10048, "50"},
    };
    for (const Case &c : cases) {
        // The panel is made for market 0 in each case, so the stock set next has to be what
        // chooses the request.
        make(0);
        // The broker's count runs on through the loop, so each case measures its own increase.
        const int before = asked(c.number);
        panel->setItem(c.stock);
        ASSERT_TRUE(waitFor([&] { return asked(c.number) == before + 1; })) << c.number;
        // The requests come in three message types: 73 and 10041 have their own, while 72 and
        // 10048 share the Hong Kong one. Each has to be read back as the type it was sent as.
        if (c.number == 73) {
            const auto us = lastRequest<HqRealTimeQueryHqTradeDataUSRequest>(73);
            EXPECT_EQ(us.refresh(), "Y");
            EXPECT_EQ(us.limit(), c.limit);
            EXPECT_EQ(us.time(), "");
            EXPECT_EQ(us.tradenumber(), "");
        } else if (c.number == 10041) {
            const auto a = lastRequest<HqRealTimeQueryHqTradeDataAShareRequest>(c.number);
            EXPECT_EQ(a.securitycode(), c.stock.securityCode().toStdString());
            EXPECT_EQ(a.offset(), "-1");
            EXPECT_EQ(a.limit(), c.limit);
        } else {
            const auto hk = lastRequest<HqRealTimeQueryHqTradeDataHKRequest>(c.number);
            EXPECT_EQ(hk.securitycode(), c.stock.securityCode().toStdString());
            EXPECT_EQ(hk.offset(), "-1");
            EXPECT_EQ(hk.limit(), c.limit) << c.number;
        }
    }
    // Index futures' answers are taken under 10048 too.
    HqTradeDataResponse answer;
    answer.set_precloseprice("17000.00");
    // add_data returns a pointer into answer, which owns the entry.
    HqTradeDataVO *vo = answer.add_data();
    vo->set_time("10:00:00");
    vo->set_price("17001.00");
    // The panel is still the one from the last case, with the index future set. The answer is
    // handed over directly, without the broker, and taking it makes the future the panel's current
    // stock.
    panel->dataCallback(0, answer);
    EXPECT_EQ(panel->model().dataArray().size(), 1);
    EXPECT_EQ(panel->takeStockItem().securityCode(), kIndexFuture.securityCode());
}

TEST_F(PerTradeVCTest, TheSameStockAgainSendsNothing)
{
    make(0);
    show(kTencent);
    const int before = asked(72);
    panel->setItem(kTencent);
    // An item without a code is ignored too: no cancel appears among the events, so the shown
    // stock stays subscribed.
    panel->setItem(QZStockItem());
    EXPECT_EQ(pending(), 0);
    QTest::qWait(30);
    EXPECT_EQ(asked(72), before);
    EXPECT_EQ(subscriptions->events, QStringList({"sub 14 00700.HK"}));
}

TEST_F(PerTradeVCTest, AQuickChangeBetweenTwoStocksShowsOnlyTheLaterStocksTicks)
{
    make(0);
    panel->setItem(kTencent);
    // No event loop runs between the two calls, so the first stock's answer cannot have been
    // delivered when the second stock is set.
    panel->setItem(kAlibaba);
    ASSERT_TRUE(waitFor([&] { return !panel->takeStockItem().securityCode().isEmpty() && pending() == 0; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->model().dataArray().isEmpty(); }, 20000));
    for (const qz::TickRecord &t : panel->model().dataArray())
        EXPECT_EQ(t.securityCode, kAlibaba.securityCode());
    // The first stock leaves not even a cancel behind, because a stock is subscribed once its
    // answer is taken, and the first one's was not.
    EXPECT_EQ(subscriptions->events, QStringList({"sub 14 09988.HK"}));
    EXPECT_EQ(panel->simpleDealsStaticVC()->item().securityCode(), kAlibaba.securityCode());
}

TEST_F(PerTradeVCTest, PushesRedrawAtOnceThenOnceAnIntervalAfterTheFirst)
{
    // The redraws below come 0.4 s apart, twice this value. It is set before make so that the
    // panel has it from the start.
    pushFrequency = 0.2;
    make(0);
    show(kTencent);
    // Runs out the flash and any wait left over from the first answer, so the next push finds the
    // throttle idle and redraws at once.
    m_scheduler.advance(1000);
    const int start = panel->reloadCount();
    const qsizetype held = panel->model().dataArray().size();
    // The time is close to midnight so that the ticks already held are not newer, which would get
    // the push dropped.
    push(tickPush("00700.HK", "23:59:50"));
    EXPECT_EQ(panel->reloadCount(), start + 1);
    m_scheduler.advance(100);
    push(tickPush("00700.HK", "23:59:51"));
    m_scheduler.advance(100);
    push(tickPush("00700.HK", "23:59:52"));
    EXPECT_EQ(panel->reloadCount(), start + 1);
    // The model takes each push at once; only the redraw waits.
    EXPECT_EQ(panel->model().dataArray().last().time, QStringLiteral("23:59:52"));
    // The pushes came at 0, 100 and 200 ms. 200 + 199 = 399 ms is too early and 400 ms redraws, so
    // the later pushes do not restart the wait.
    m_scheduler.advance(199);
    EXPECT_EQ(panel->reloadCount(), start + 1) << "0.399 s after the first";
    m_scheduler.advance(1);
    EXPECT_EQ(panel->reloadCount(), start + 2) << "0.4 s after the first";
    // The grid was full: each push took the oldest tick's place.
    EXPECT_EQ(panel->model().dataArray().size(), held);

    // Earlier ticks and other stocks' ticks change nothing.
    m_scheduler.advance(1000);
    // The throttle is idle again, so a tick that was taken would redraw at once. The unchanged
    // count shows that both are refused, one for its time and the other for its stock.
    push(tickPush("00700.HK", "09:00:00"));
    push(tickPush("09988.HK", "23:59:59"));
    EXPECT_EQ(panel->reloadCount(), start + 2);
    EXPECT_EQ(panel->model().dataArray().last().time, QStringLiteral("23:59:52"));
}

TEST_F(PerTradeVCTest, TheNewestTickFlashesForAQuarterSecond)
{
    make(0);
    show(kTencent);
    EXPECT_TRUE(panel->isFlashing());
    // Waiting for the answer did not move the scheduler, so it still stands where the flash began:
    // 249 ms is inside the flash and 250 ends it.
    m_scheduler.advance(249);
    EXPECT_TRUE(panel->isFlashing());
    m_scheduler.advance(1);
    EXPECT_FALSE(panel->isFlashing());
}

TEST_F(PerTradeVCTest, ZoomAsksForTheFullTickPageWithTheMarketsLetter)
{
    QList<QVariantMap> posted;
    QObject observer;
    // The handler writes to posted by reference; posted is declared before observer and so
    // outlives it.
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("PreDealDetailPage"), QVariant(),
        [&](const QZNotification &n) { posted << n.object.toMap(); });
    make(0);
    panel->zoomInOnAction();
    EXPECT_TRUE(posted.isEmpty());
    for (const auto &[stock, letter] : {std::pair{kTencent, "K"}, std::pair{kMoutai, "S"}, std::pair{kApple, "P"}}) {
        // No answer is waited for before the click: the page opens with the item just set, not
        // with the one taken over by an answer.
        panel->setItem(stock);
        QTest::mouseClick(panel->zoomBtn(), Qt::LeftButton);
        ASSERT_FALSE(posted.isEmpty());
        EXPECT_EQ(posted.last().value("markType").toString(), QLatin1String(letter));
        EXPECT_EQ(posted.last().value("changeCode").toString(), QStringLiteral("0"));
        EXPECT_EQ(posted.last().value("item").value<QZStockItem>().securityCode(), stock.securityCode());
    }
    EXPECT_EQ(posted.size(), 3);
}

TEST_F(PerTradeVCTest, AClickOnTheTicksRunsTheBlock)
{
    make(1);
    int clicks = 0;
    panel->setPerVCBlock([&](PerTradeVC *p) {
        EXPECT_EQ(p, panel.get());
        ++clicks;
    });
    // The table is looked up by object name, so renaming it shows up here as a failure and not as
    // a compile error.
    QWidget *table = panel->findChild<QWidget *>(QStringLiteral("perTradeTableView"));
    ASSERT_TRUE(table);
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PerTradeVCTest, WithdrawingLevel2EmptiesAHongKongPanelAndGrantingItPullsAgain)
{
    make(0);
    show(kTencent);
    // Changed before the switch is posted, so whatever reads the right while the post is handled
    // finds the new value.
    lv2 = false;
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_TRUE(panel->model().dataArray().isEmpty());
    EXPECT_TRUE(panel->takeStockItem().securityCode().isEmpty());
    EXPECT_EQ(subscriptions->events, QStringList({"sub 14 00700.HK", "cancel 14 00700.HK"}));
    lv2 = true;
    const int before = asked(72);
    // No setItem follows: the panel has kept the stock it was asked for, although takeStockItem()
    // was empty, and pulls it as on a first showing, with a limit of 50.
    QZBMPSwitchHandle::postLev2Switch(true);
    ASSERT_TRUE(waitFor([&] { return asked(72) == before + 1 && pending() == 0; }));
    EXPECT_EQ(lastRequest<HqRealTimeQueryHqTradeDataHKRequest>(72).limit(), "50");
}

TEST_F(PerTradeVCTest, AReinitialisedQuoteConnectionPullsAgainWithoutSubscribingAgain)
{
    make(0);
    show(kTencent);
    const int before = asked(72);
    // The panel marks the pull this sets off with noticePull, which the answer clears again. Such
    // a pull asks for 100 ticks, not 50, and leaves the running subscription alone.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(ToQueryBasicMsgType),
                                                                QVariant());
    EXPECT_TRUE(panel->noticePull());
    ASSERT_TRUE(waitFor([&] { return asked(72) == before + 1 && pending() == 0; }));
    EXPECT_EQ(lastRequest<HqRealTimeQueryHqTradeDataHKRequest>(72).limit(), "100");
    EXPECT_FALSE(panel->noticePull());
    EXPECT_EQ(subscriptions->events, QStringList({"sub 14 00700.HK"}));
    EXPECT_FALSE(panel->model().dataArray().isEmpty());
}

// A stock whose first pull is lost (sent as the connection went down, as on
// a page rebuilt then): nothing is subscribed. The pull at the connection's
// initialisation then subscribes (the list once stood at that pull's ticks,
// looking live).
TEST_F(PerTradeVCTest, AStockWhoseFirstPullWasLostSubscribesWithThePullAtInitialisation)
{
    make(0);
    SandboxFaults lost;
    // The broker counts the request but does not answer it, so asked(72) reaches 1 while the panel
    // has not taken the stock over.
    lost.silentRequest = 72;
    sandbox.broker.setFaults(SandboxChannel::Quote, lost);
    panel->setItem(kTencent);
    ASSERT_TRUE(waitFor([&] { return asked(72) == 1; }));
    EXPECT_TRUE(panel->takeStockItem().securityCode().isEmpty());
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::push(ToQueryBasicMsgType), QVariant());
    // pending() == 0 also requires that the unanswered request no longer counts.
    ASSERT_TRUE(waitFor([&] { return !panel->model().dataArray().isEmpty() && pending() == 0; }));
    EXPECT_EQ(panel->takeStockItem().securityCode(), kTencent.securityCode());
    EXPECT_EQ(subscriptions->events, QStringList({"sub 14 00700.HK"}));
}

TEST_F(PerTradeVCTest, DisappearingCancelsAndAppearingPullsAgain)
{
    // An A-share panel came back unsubscribed: its list stood still while
    // the page around it moved on.
    struct Case
    {
        qint64 market;
        QZStockItem stock;
        qint32 number;
        const char *code;
    };
    const Case cases[] = {
        {2, kApple, 73, "AAPL"},
        {0, kTencent, 72, "00700.HK"},
        {1, kMoutai, 10041, "600519.SH"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        make(c.market);
        // Drops whatever replacing the previous panel recorded, so the exact comparison below
        // covers this case alone.
        subscriptions->events.clear();
        show(c.stock);
        panel->lifetime().disappear();
        EXPECT_EQ(subscriptions->events,
                  QStringList({QStringLiteral("sub 14 %1").arg(QLatin1String(c.code)),
                               QStringLiteral("cancel 14 %1").arg(QLatin1String(c.code))}));
        // Leaving empties the taken stock, so finding one again after appear proves that a new
        // answer was taken.
        EXPECT_TRUE(panel->takeStockItem().securityCode().isEmpty());
        const int before = asked(c.number);
        panel->lifetime().appear();
        ASSERT_TRUE(waitFor([&] { return !panel->takeStockItem().securityCode().isEmpty(); }));
        EXPECT_EQ(asked(c.number), before + 1);
        EXPECT_EQ(subscriptions->events.constLast(),
                  QStringLiteral("sub 14 %1").arg(QLatin1String(c.code)));
        ASSERT_FALSE(panel->model().dataArray().isEmpty());
    }
    // The last request of each number is the one sent on reappearing. For 73 and 72 the limit is
    // 100 now, against 50 on a first pull; 10041 asks for 100 both times.
    EXPECT_EQ(lastRequest<HqRealTimeQueryHqTradeDataUSRequest>(73).limit(), "100");
    EXPECT_EQ(lastRequest<HqRealTimeQueryHqTradeDataHKRequest>(72).limit(), "100");
    EXPECT_EQ(lastRequest<HqRealTimeQueryHqTradeDataAShareRequest>(10041).limit(), "100");
}

TEST_F(PerTradeVCTest, AOneColumnPanelKeepsItsNewestTickInSight)
{
    panel.reset(PerTradeVC::initWithMarketType(1, true, false, services()));
    panel->resize(200, 64); // two rows in two columns of 200 points
    panel->lifetime().appear();
    show(kMoutai);
    ASSERT_EQ(panel->model().columnNum(), 2);
    // Two columns of 200 points in a view of 200 leave 400 - 200 = 200 to scroll, which brings the
    // newest column into sight.
    EXPECT_EQ(panel->scrollOffset(), 200);
    // Emptied and then given a single tick, the panel is back to one column with nothing to
    // scroll.
    panel->removeDataRefreshUI();
    HqTradeDataResponse one;
    HqTradeDataVO *vo = one.add_data();
    vo->set_time("23:00:00");
    vo->set_price("1700.00");
    panel->dataCallback(1, one);
    EXPECT_EQ(panel->model().columnNum(), 1);
    EXPECT_EQ(panel->scrollOffset(), 0);
    m_scheduler.advance(1000);
    // This push fills the second row; the next one is the third tick and opens another column. No
    // virtual time passes between them, yet the column count and the scroll are right at once, so
    // a column change does not wait for the throttle.
    push(tickPush(kMoutai.securityCode(), "23:00:01", "1701.00"));
    push(tickPush(kMoutai.securityCode(), "23:00:02", "1702.00"));
    EXPECT_EQ(panel->model().columnNum(), 2);
    EXPECT_EQ(panel->scrollOffset(), 200);
    // Column 1, row 0 with two rows to a column is index 1 x 2 + 0 = 2, the newest of the three.
    EXPECT_EQ(panel->model().tickIndex(1, 0), 2);
}

TEST_F(PerTradeVCTest, TheHelpTipFollowsTheMarket)
{
    make(0);
    struct Case
    {
        QZStockItem stock;
        bool shown;
        double height;
        int lines;
    };
    for (const Case &c : {Case{kTencent, true, 160, 11}, Case{kMoutai, true, 50, 3}, Case{kApple, false, 160, 3}}) {
        panel->setItem(c.stock);
        QZTipsButton *tip = panel->tipsButton();
        ASSERT_TRUE(tip);
        // isHidden() reads the button's own state. isVisible() would also need its parents to be
        // shown, and make does not show the panel.
        EXPECT_EQ(!tip->isHidden(), c.shown) << c.stock.securityCode().toStdString();
        EXPECT_EQ(tip->tipViewSize(), QSizeF(238, c.height));
        EXPECT_EQ(tip->text().split(QLatin1Char('\n')).size(), c.lines);
    }
    EXPECT_TRUE(panel->tipsButton()->text().endsWith(QStringLiteral("'\u2012' - 中性盘,以买一价与卖一价撮合成交")));
}

TEST_F(PerTradeVCTest, TheBoardCanStopThePanelAndEmptyIt)
{
    make(0);
    show(kTencent);
    // Stopping cancels the subscription but keeps the stock and its ticks; emptying the list is
    // the separate call below.
    panel->acceptNoticeSubscribe();
    EXPECT_EQ(subscriptions->events, QStringList({"sub 14 00700.HK", "cancel 14 00700.HK"}));
    EXPECT_EQ(panel->takeStockItem().securityCode(), kTencent.securityCode());
    EXPECT_FALSE(panel->model().dataArray().isEmpty());
    panel->removeDataRefreshUI();
    EXPECT_TRUE(panel->model().dataArray().isEmpty());
}

TEST_F(PerTradeVCTest, AGreyMarketStockIsPulledWithoutLevel2AndTakesItsOwnPushNumber)
{
    lv2 = false;
    const QZStockItem aia = QZStockItem::itemWithCode("01299.HK", "友邦保险", "10000");
    // The stock has to be listed twice, in the fixture's grey list here and in the broker's
    // pre-IPO list below, and both before the panel is made.
    grey << aia.securityCode();
    SandboxReferenceData::of(&sandbox.broker)->setPreIpoList({aia.securityCode()});
    make(0);
    show(aia);
    EXPECT_EQ(asked(10001), 1);
    const int before = panel->reloadCount();
    // Leaves the throttle idle, so the push redraws at once and the count rises by exactly one.
    m_scheduler.advance(1000);
    push(tickPush(aia.securityCode(), "23:59:59", "66.800", "200", "V"), TradeTickerPreIpoMsgType);
    EXPECT_EQ(panel->reloadCount(), before + 1);
    EXPECT_EQ(panel->model().dataArray().last().type, QStringLiteral("V"));
}

TEST_F(PerTradeVCTest, AHongKongPanelShowsItsBiggestPricesBesideTheTicks)
{
    make(0, QSize(724, 200));
    show(kTencent);
    // (724 - 180) / 180 rounded up gives 4 columns, and 4 x 8 = 32 ticks.
    EXPECT_EQ(panel->model().columnNum(), 4);
    EXPECT_EQ(panel->model().dataArray().size(), 32);
    QZSimpleDealsStatisticsVC *block = panel->simpleDealsStaticVC();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->row(), 8);
    // The block's answer may come after the ticks have been shown, so it needs a wait of its own.
    ASSERT_TRUE(waitFor([&] { return block->model().count() > 0; }));
    // The block stands at the right edge, x = 724 - 178 = 546, below the top 24 points, which
    // leaves it 200 - 24 = 176 in height.
    EXPECT_EQ(block->geometry(), QRect(724 - 178, 24, 178, 176));
    // Largest share first.
    const auto &rows = block->model().rows();
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows.at(i - 1).rate.toDouble(), rows.at(i).rate.toDouble());
    const int before = asked(10001);
    panel->refreshData();
    ASSERT_TRUE(waitFor([&] { return asked(10001) == before + 1; }));
    EXPECT_EQ(asked(72), 1) << "the ticks are not pulled again";
}

} // namespace
