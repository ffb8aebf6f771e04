// The order book panel against the sandbox broker: what it subscribes and
// asks, how pushes merge and when rows redraw (virtual time), the ratio bar,
// captions and clicks per market, and the Level-2 switch.

#include "quote/orderbook/QZStockFiveLevView.h"

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/quote/RepaintTestSupport.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QAbstractButton>
#include <QResizeEvent>
#include <QTest>

namespace {

using namespace orderbooktest;
using Side = QZStockFiveLevView::Side;


// The base fixture supplies the sandbox broker, the recorded subscriptions and the virtual clock
// behind the redraw timers. Answers still arrive through the real event loop, so tests wait for
// snapshots with waitFor but move redraws and flashes with m_scheduler.
class QZStockFiveLevViewTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // Market 0 in the full style; tests of the simple style build a panel of their own. The
        // services come from the base fixture, so its SetUp has to run first.
        panel.reset(QZStockFiveLevView::tradeLevVCMarketType(0, false, services()));
        panel->resize(400, 238);
        panel->lifetime().appear();
        QZMainWindowHook::setShowFastTradeWinHandler(
            [this](const QZStockItem *stock, bool rechoose, qint64 type, bool conveniently, const QVariantMap &info) {
                // A handler call only counts and records, while the arguments that are the same
                // for each level click are checked on the spot.
                ++fastTrades;
                fastTradeStock = stock ? stock->securityCode() : QString();
                EXPECT_TRUE(rechoose);
                EXPECT_EQ(type, 1);
                EXPECT_TRUE(conveniently);
                fastTradeInfo = info;
            });
    }
    void TearDown() override
    {
        // The handler is global and its lambda holds this fixture, so it is removed before
        // anything it points to goes away. The panel goes next, ahead of the base fixture whose
        // services it uses.
        QZMainWindowHook::setShowFastTradeWinHandler({});
        panel.reset();
        OrderBookSandboxFixture::TearDown();
    }

    // Shows the stock and waits for its snapshot.
    void show(const QZStockItem &stock)
    {
        panel->resetWithStock(stock);
        // A fatal assertion in a helper leaves only the helper. The test goes on after a failed
        // wait, so tests that index into the book assert its size first where it matters.
        ASSERT_TRUE(waitFor([this] { return panel->reqBaseDataSuccess(); })) << stock.securityCode().toStdString();
    }

    // Expected values come from the broker's own market rather than from fixed numbers, so the
    // tests hold whatever prices the sandbox generates.
    HqLevelListDataResponse sandboxBook(const QZStockItem &stock)
    {
        return SandboxOrderBook::snapshot(sandbox.broker.market(), stock.securityCode());
    }

    // Delivers a push straight to the client, without the broker, so a test decides its exact
    // moment and content.
    void push(const OrderBookFullNotify &n, int number = OrderBookerFullMsgType) { postPush(number, n); }

    // Counts only the requests owned by this panel. A superseded request is no longer among them.
    int pending() { return qz::Request::pendingCount(panel->lifetime().owner()); }

    std::unique_ptr<QZStockFiveLevView> panel;
    int fastTrades = 0;
    QString fastTradeStock;
    QVariantMap fastTradeInfo;
};

TEST_F(QZStockFiveLevViewTest, ASwitchCancelsTheOldStockFirstAndSubscribesBeforeTheSnapshot)
{
    QList<int> pendingAtSubscribe;
    // Runs when a subscription goes out. The list ends with two entries although three events are
    // recorded, because the cancel does not trigger it.
    subscriptions->onEvent = [&] { pendingAtSubscribe << pending(); };
    show(kTencent);
    EXPECT_EQ(panel->buyArray().size(), 10);
    EXPECT_EQ(panel->buyArray().first().price, QString::fromStdString(sandboxBook(kTencent).data().bidlevellist(0).price()));
    panel->resetWithStock(kAlibaba);
    EXPECT_EQ(subscriptions->events,
              QStringList({"sub 17 00700.HK", "cancel 17 00700.HK", "sub 17 09988.HK"}));
    // Nothing was asked when the subscription went out; the snapshot follows it.
    EXPECT_EQ(pendingAtSubscribe, QList<int>({0, 0}));
    // The one request left is the snapshot of the new stock.
    EXPECT_EQ(pending(), 1);
    // The old ladder is gone at once.
    EXPECT_TRUE(panel->buyArray().isEmpty());
    ASSERT_TRUE(waitFor([this] { return panel->reqBaseDataSuccess(); }));
    EXPECT_EQ(panel->sellArray().first().price,
              QString::fromStdString(sandboxBook(kAlibaba).data().asklevellist(0).price()));
}

// Setting the stock already on show must not restart anything, or a page that refreshes often
// would clear its book and ask again each time.
TEST_F(QZStockFiveLevViewTest, TheSameStockAgainSendsNothing)
{
    show(kTencent);
    // Request number 69 is the snapshot. The count is taken after the first answer, so any further
    // one shows up as a difference.
    const int asked = int(sandbox.broker.requests(SandboxChannel::Quote, 69).size());
    panel->resetWithStock(kTencent);
    panel->resetWithStock(kTencent);
    EXPECT_EQ(subscriptions->events.size(), 1);
    EXPECT_EQ(pending(), 0);
    // Real time, so that a request sent by mistake could still reach the broker before the count
    // is compared.
    QTest::qWait(50);
    EXPECT_EQ(int(sandbox.broker.requests(SandboxChannel::Quote, 69).size()), asked);
}

TEST_F(QZStockFiveLevViewTest, APushBeforeTheSnapshotAnswerIsDropped)
{
    panel->resetWithStock(kTencent);
    // The event loop has not run since the request, so its answer cannot have arrived. A push
    // changes levels of an existing ladder, and there is none yet; the price 1.000 would give it
    // away if it were kept.
    push(bookPush("00700.HK", "0", {{1, "1.000", "999", "9"}}));
    EXPECT_TRUE(panel->buyArray().isEmpty());
    ASSERT_TRUE(waitFor([this] { return panel->reqBaseDataSuccess(); }));
    EXPECT_NE(panel->buyArray().first().price, "1.000");
}

TEST_F(QZStockFiveLevViewTest, TheAnswerToAnEarlierRequestIsNotShownUnderTheNewStock)
{
    panel->resetWithStock(kTencent);
    panel->resetWithStock(kMoutai);
    // The Hong Kong request was superseded, so its answer reaches nobody.
    EXPECT_EQ(pending(), 1);
    ASSERT_TRUE(waitFor([this] { return panel->reqBaseDataSuccess(); }));
    // Leaves time for a late Hong Kong answer to do harm. The size also tells the books apart:
    // five levels for the A-share against ten for Hong Kong.
    QTest::qWait(100);
    const HqLevelListDataResponse moutai = sandboxBook(kMoutai);
    ASSERT_EQ(panel->buyArray().size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panel->buyArray().at(i).price, QString::fromStdString(moutai.data().bidlevellist(i).price()));
}

// Each level in bookPush is number, price, quantity and order count. Side "0" is the bid and "1"
// the ask.
TEST_F(QZStockFiveLevViewTest, PushesChangeOnlyTheirSideAndExistingLevels)
{
    show(kTencent);
    const QList<FiveLevModel> asks = panel->sellArray();
    const QList<FiveLevModel> bids = panel->buyArray();
    const int bidReloads = panel->reloadCount(Side::Bid);
    const int askReloads = panel->reloadCount(Side::Ask);

    // Level numbers start at 1, so level 3 is row index 2. The empty price means no change: the
    // old one stays while quantity and order count are replaced.
    push(bookPush("00700.HK", "0", {{3, "", "4200", "17"}}));
    EXPECT_EQ(panel->buyArray().at(2).price, bids.at(2).price);
    EXPECT_EQ(panel->buyArray().at(2).aggregateQuantity, "4200");
    EXPECT_EQ(panel->buyArray().at(2).numberOfOrders, "17");
    EXPECT_EQ(panel->sellArray(), asks);
    EXPECT_EQ(panel->reloadCount(Side::Bid), bidReloads + 1);
    EXPECT_EQ(panel->reloadCount(Side::Ask), askReloads);

    const QList<FiveLevModel> afterBid = panel->buyArray();
    // Numbers outside 1 to 10 fit no row. They must neither write to the ladder nor make it
    // longer, and they must not cost a redraw.
    for (int level : {0, 11, -2}) {
        push(bookPush("00700.HK", "1", {{level, "9.000", "1", "1"}}));
        push(bookPush("00700.HK", "0", {{level, "9.000", "1", "1"}}));
    }
    // A push for another stock reaches the panel too and has to be dropped by its code.
    push(bookPush("01299.HK", "0", {{1, "9.000", "1", "1"}}));
    EXPECT_EQ(panel->sellArray(), asks);
    EXPECT_EQ(panel->buyArray(), afterBid);
    EXPECT_EQ(panel->buyArray().size(), 10);
    EXPECT_EQ(panel->reloadCount(Side::Ask), askReloads);

    // The side "B" lands on the ask, just as "1" does.
    push(bookPush("00700.HK", "B", {{1, "500.000", "100", "1"}}));
    EXPECT_EQ(panel->sellArray().at(0).price, "500.000");
}

// A side redraws at once when the interval has passed since its last redraw. Otherwise the redraw
// waits one interval, and each further push starts that wait again. With the 300 ms interval,
// pushes at 0, 100 and 200 ms give redraws at 0 and 500 ms; with the third push at 350 ms the
// redraws come at 0 and 350 ms.
TEST_F(QZStockFiveLevViewTest, ARowRedrawsAtOnceThenOneIntervalAfterTheLatestPush)
{
    for (const bool thirdLate : {false, true}) {
        show(kTencent);
        // Read after the snapshot, whose own reload must not be counted.
        const int start = panel->reloadCount(Side::Bid);
        push(bookPush("00700.HK", "0", {{1, "", "100", ""}}));
        EXPECT_EQ(panel->reloadCount(Side::Bid), start + 1);
        m_scheduler.advance(100);
        push(bookPush("00700.HK", "0", {{1, "", "200", ""}}));
        EXPECT_EQ(panel->buyArray().first().aggregateQuantity, "200"); // stored at once
        m_scheduler.advance(thirdLate ? 250 : 100);
        push(bookPush("00700.HK", "0", {{1, "", "300", ""}}));
        if (thirdLate) {
            // 0.35 s after the last redraw: drawn at once, the pending redraw cancelled.
            EXPECT_EQ(panel->reloadCount(Side::Bid), start + 2);
            // Goes well past the moment at which the redraw pending from the second push would
            // have fired, so a timer that was not cancelled would show as a third reload.
            m_scheduler.advance(1000);
            EXPECT_EQ(panel->reloadCount(Side::Bid), start + 2);
        } else {
            m_scheduler.advance(299);
            EXPECT_EQ(panel->reloadCount(Side::Bid), start + 1) << "at 0.499 s";
            m_scheduler.advance(1);
            EXPECT_EQ(panel->reloadCount(Side::Bid), start + 2) << "at 0.5 s";
        }
        // Without this the next round would show the same stock, which sends nothing and loads no
        // fresh book. The clock then runs on until no timer of this round is left.
        panel->unSubscribeDealLvlData();
        m_scheduler.advance(2000);
    }
}

// The frequency is in seconds and the interval is at least 300 ms: 0 gives 300 ms and 1.0 gives
// 1000 ms.
TEST_F(QZStockFiveLevViewTest, ThePushFrequencyRaisesTheIntervalAboveItsFloor)
{
    struct Case
    {
        double frequency;
        qint64 drawnAfter;
    };
    for (const Case c : {Case{0, 300}, Case{1.0, 1000}}) {
        pushFrequency = c.frequency;
        show(kTencent);
        push(bookPush("00700.HK", "1", {{2, "", "100", ""}}));
        const int drawn = panel->reloadCount(Side::Ask);
        // Stops 1 ms short of the interval, so the second push is stored but not drawn. After one
        // more millisecond the interval is full, and the third push is drawn at once.
        m_scheduler.advance(c.drawnAfter - 1);
        push(bookPush("00700.HK", "1", {{2, "", "200", ""}}));
        EXPECT_EQ(panel->reloadCount(Side::Ask), drawn) << c.frequency;
        m_scheduler.advance(1);
        push(bookPush("00700.HK", "1", {{2, "", "300", ""}}));
        EXPECT_EQ(panel->reloadCount(Side::Ask), drawn + 1) << c.frequency;
        panel->unSubscribeDealLvlData();
        m_scheduler.advance(5000);
    }
}

TEST_F(QZStockFiveLevViewTest, AQuantityRiseFlashesForOneSecondAndARiseFromZeroDoesNot)
{
    show(kTencent);
    // Puts a known quantity in place, so that the later values are certain to be a rise or a fall.
    // The wait after it lets the flash end and the redraw interval pass.
    push(bookPush("00700.HK", "0", {{1, "", "100", ""}}));
    m_scheduler.advance(1500);
    FiveLevCellView &cell = panel->cell(Side::Bid, 0);
    EXPECT_NE(cell.quantityBg(), "kTheme_rise_highlight");
    push(bookPush("00700.HK", "0", {{1, "", "200", ""}}));
    EXPECT_EQ(cell.quantityBg(), "kTheme_rise_highlight");
    // The flash lasts exactly 1000 ms on the virtual clock: still there at 999, gone at 1000, when
    // the row returns to the background of the best bid.
    m_scheduler.advance(999);
    EXPECT_EQ(cell.quantityBg(), "kTheme_rise_highlight");
    m_scheduler.advance(1);
    EXPECT_EQ(cell.quantityBg(), "kTheme_level_buy1_bg");
    push(bookPush("00700.HK", "0", {{1, "", "100", ""}}));
    EXPECT_EQ(cell.quantityBg(), "kTheme_fall_highlight");
    m_scheduler.advance(1500);
    // Goes through zero on purpose. A level that fills up again from 0 to 100 is not treated as a
    // rise, unlike the step from 100 to 200 above.
    push(bookPush("00700.HK", "0", {{1, "", "0", ""}}));
    m_scheduler.advance(1500);
    push(bookPush("00700.HK", "0", {{1, "", "100", ""}}));
    EXPECT_NE(cell.quantityBg(), "kTheme_rise_highlight");
}

TEST_F(QZStockFiveLevViewTest, EveryLevelOfOnePushKeepsItsFlash)
{
    show(kTencent);
    // Takes the clock past the redraw interval, so the push below is drawn at once.
    m_scheduler.advance(1000);
    const int reloads = panel->reloadCount(Side::Bid);
    // Doubling the current quantity makes a rise for any positive value, and the quantity 1 on
    // level 3 is meant as a fall. The text has to be converted first, as it may carry a unit.
    const qint64 first = CommonTools::convertNumber(panel->buyArray().at(0).aggregateQuantity);
    const std::string more = std::to_string(first * 2);
    push(bookPush("00700.HK", "0", {{1, "", more.c_str(), "40"}, {3, "", "1", ""}}));
    // Two levels in one push cost a single reload, and that reload must not wipe the flash of the
    // level handled first.
    EXPECT_EQ(panel->reloadCount(Side::Bid), reloads + 1);
    EXPECT_EQ(panel->cell(Side::Bid, 0).numberBg(), "kTheme_rise_highlight");
    EXPECT_EQ(panel->cell(Side::Bid, 0).quantityBg(), "kTheme_rise_highlight");
    EXPECT_EQ(panel->cell(Side::Bid, 2).quantityBg(), "kTheme_fall_highlight");
}

TEST_F(QZStockFiveLevViewTest, TheRatioBarSplitsTheWidthByTheBestQuantities)
{
    panel->resize(400, 238);
    // 300 of 400 is 75 percent, and 75 percent of the 400 point width is 300.
    panel->updateProgressWithBuyCount(300, 100);
    EXPECT_EQ(panel->lblBuy1Percent(), "75.00%");
    EXPECT_EQ(panel->lblSell1Percent(), "25.00%");
    EXPECT_DOUBLE_EQ(panel->buy1PercentWidth(), 300.0);
    EXPECT_DOUBLE_EQ(panel->sell1PercentWidth(), 100.0);
    // With no ask quantity the percentages are reset but the widths stay as they were, so the bar
    // keeps the earlier 300.
    panel->updateProgressWithBuyCount(500, 0);
    EXPECT_EQ(panel->lblBuy1Percent(), "0.00%");
    EXPECT_EQ(panel->lblSell1Percent(), "0.00%");
    EXPECT_DOUBLE_EQ(panel->buy1PercentWidth(), 300.0);
    // With no bid quantity the bar does move: the bid side shrinks to 1 point rather than 0, the
    // ask side takes the full width, and its text is "100%" without decimals.
    panel->updateProgressWithBuyCount(0, 50);
    EXPECT_EQ(panel->lblBuy1Percent(), "0.00%");
    EXPECT_EQ(panel->lblSell1Percent(), "100%");
    EXPECT_DOUBLE_EQ(panel->buy1PercentWidth(), 1.0);
    EXPECT_DOUBLE_EQ(panel->sell1PercentWidth(), 400.0);

    show(kTencent);
    // Quantities may be abbreviated. "1.5K" counts as 1500, and 1500 of 2000 is again 75 percent.
    push(bookPush("00700.HK", "0", {{1, "", "1.5K", ""}}));
    push(bookPush("00700.HK", "1", {{1, "", "500", ""}}));
    EXPECT_EQ(panel->lblBuy1Percent(), "75.00%");

    // A resize keeps the bar in step with its percentages (the panel is not
    // shown here, so the resize is delivered by hand).
    panel->resize(600, 238);
    QResizeEvent resized(panel->size(), QSize(400, 238));
    QCoreApplication::sendEvent(panel.get(), &resized);
    EXPECT_EQ(panel->lblBuy1Percent(), "75.00%");
    EXPECT_DOUBLE_EQ(panel->buy1PercentWidth(), 450.0);
    EXPECT_DOUBLE_EQ(panel->sell1PercentWidth(), 150.0);
}

TEST_F(QZStockFiveLevViewTest, CaptionsAndButtonsFollowTheMarket)
{
    // The five-level choice outlives a panel, so it is fixed here; otherwise Hong Kong could start
    // with five levels instead of ten.
    QZPreferenceManager::setPreferenceValue(false, QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    struct Case
    {
        QZStockItem stock;
        bool five;
        bool buttons;
        const char *left;
        const char *right;
    };
    // The A-share has five levels whatever the preference says, and the US stock one. Only Hong
    // Kong offers the choice and so shows the buttons. It comes last because the checks after the
    // loop use it.
    const Case cases[] = {
        {kMoutai, true, false, "买盘五档", "卖盘五档"},
        {kApple, false, false, "买盘一档", "卖盘一档"},
        {kTencent, false, true, "买盘十档", "卖盘十档"},
    };
    for (const Case &c : cases) {
        panel->resetWithStock(c.stock);
        EXPECT_EQ(panel->isFiveLev(), c.five) << c.left;
        EXPECT_EQ(panel->buttonsShown(), c.buttons) << c.left;
        EXPECT_EQ(panel->lblLeftTips(), QString::fromUtf8(c.left));
        EXPECT_EQ(panel->lblRightTips(), QString::fromUtf8(c.right));
    }
    EXPECT_EQ(panel->numberOfRows(), 10);
    // The button both stores the choice and changes the captions at once, without a new snapshot.
    panel->fiveLevAction();
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByKey(QLatin1String(QZStockFiveLevView::kFiveLevPreference)).toBool());
    EXPECT_EQ(panel->lblLeftTips(), "买盘五档");
}

TEST_F(QZStockFiveLevViewTest, TheSimpleStyleShowsTheBestPricesApartAndClicksOnTheOrderCount)
{
    std::unique_ptr<QZStockFiveLevView> simple(QZStockFiveLevView::tradeLevVCMarketType(0, true, services()));
    simple->resize(400, 138);
    // This panel's lifetime never appears; setting the stock alone is enough to load its book.
    simple->resetWithStock(kTencent);
    EXPECT_EQ(simple->lblLeftTips(), "买入");
    EXPECT_EQ(simple->lblRightTips(), "卖出");
    // Until the snapshot arrives the best prices show 0.00 and not an empty text.
    EXPECT_EQ(simple->buyPriceTxt(), "0.00");
    ASSERT_TRUE(waitFor([&] { return simple->reqBaseDataSuccess(); }));
    EXPECT_EQ(simple->buyPriceTxt(), simple->buyArray().first().price);
    EXPECT_EQ(simple->sellPriceTxt(), simple->sellArray().first().price);
    // Rows write no price; the order count is the hot column.
    EXPECT_EQ(simple->cell(Side::Bid, 0).priceText, "--");
    FiveLevCellView &c = simple->cell(Side::Ask, 1);
    const QRectF row = simple->rowRect(Side::Ask, 1);
    // A cell's rectangles are relative to its row, so the row's origin is added to get a point in
    // the panel. In this style the order count stands in for the price column, and the click
    // reports isClickPrice.
    QTest::mouseClick(simple.get(), Qt::LeftButton, {}, (row.topLeft() + c.volumeRect().center()).toPoint());
    ASSERT_EQ(fastTrades, 1);
    EXPECT_TRUE(fastTradeInfo.value("isClickPrice").toBool());
    EXPECT_FALSE(fastTradeInfo.value("isBuyLev").toBool());
    EXPECT_EQ(fastTradeInfo.value("price").toString(), simple->sellArray().at(1).price);

    // At the quote card's 177 pt the best prices have a row of their own:
    // the level buttons stay in the caption row and the levels start below.
    simple->resize(177, 170);
    ASSERT_TRUE(simple->buttonsShown());
    for (const char *name : {"btnLev5", "btnLev10"}) {
        const auto *button = simple->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_LE(button->geometry().bottom(), QZStockFiveLevView::kTitleHeight) << name;
    }
    // The title, the best prices and the ratio bar are stacked above the levels, so the first row
    // starts at the sum of their heights. The fifth row must still end within the 170 points.
    const double firstRowTop = QZStockFiveLevView::kTitleHeight + QZStockFiveLevView::kSimplePriceHeight +
                               QZStockFiveLevView::kRatioHeight;
    EXPECT_EQ(simple->rowRect(Side::Bid, 0).top(), firstRowTop);
    EXPECT_LE(simple->rowRect(Side::Ask, 4).bottom(), 170);
}

// The part of the row that is clicked decides what is passed on: the price column sends the price
// with an empty number, the quantity column adds the quantity as plain digits.
TEST_F(QZStockFiveLevViewTest, AClickOnAHongKongLevelOpensTheFastTradeWindowWithItsPrice)
{
    show(kTencent);
    const FiveLevModel level2 = panel->buyArray().at(1);
    const QRectF row = panel->rowRect(Side::Bid, 1);
    FiveLevCellView &cell = panel->cell(Side::Bid, 1);
    QTest::mouseClick(panel.get(), Qt::LeftButton, {}, (row.topLeft() + cell.priceRect().center()).toPoint());
    ASSERT_EQ(fastTrades, 1);
    EXPECT_EQ(fastTradeStock, "00700.HK");
    EXPECT_EQ(fastTradeInfo.value("price").toString(), level2.price);
    EXPECT_EQ(fastTradeInfo.value("number").toString(), "");
    // A missing key would also read as an empty text, so this check makes sure the number was
    // really put into the map.
    EXPECT_FALSE(fastTradeInfo.value("number").isNull());
    EXPECT_TRUE(fastTradeInfo.value("isBuyLev").toBool());
    EXPECT_TRUE(fastTradeInfo.value("isClickPrice").toBool());
    EXPECT_EQ(fastTradeInfo.value("stockItem").value<QZStockItem>().securityCode(), "00700.HK");
    QTest::mouseClick(panel.get(), Qt::LeftButton, {}, (row.topLeft() + cell.countRect().center()).toPoint());
    ASSERT_EQ(fastTrades, 2);
    EXPECT_EQ(fastTradeInfo.value("number").toString(),
              QString::number(CommonTools::convertNumber(level2.aggregateQuantity)));
    EXPECT_FALSE(fastTradeInfo.value("isClickPrice").toBool());

    // On the trading page the click goes to the delegate instead.
    int closures = 0;
    panel->setStockFivBlock([&](QZStockFiveLevView *) { ++closures; });
    // The flag alone redirects the click: the same point now runs the closure, and the count of
    // fast trades stays at 2.
    panel->setIsDealPage(true);
    QTest::mouseClick(panel.get(), Qt::LeftButton, {}, (row.topLeft() + cell.priceRect().center()).toPoint());
    EXPECT_EQ(fastTrades, 2);
    EXPECT_EQ(closures, 1);
}

TEST_F(QZStockFiveLevViewTest, AShareAndIndexFutureClicksDoNothing)
{
    for (const QZStockItem &stock : {kMoutai, kIndexFuture}) {
        show(stock);
        // The book of the future may be empty, and a click on an empty row would prove nothing.
        // The pushed levels give it a row to click.
        if (panel->buyArray().isEmpty())
            push(bookPush(stock.securityCode(), "0", {{1, "24567", "10", "1"}, {2, "24566", "10", "1"}}));
        ASSERT_FALSE(panel->buyArray().isEmpty()) << stock.securityCode().toStdString();
        const QRectF row = panel->rowRect(Side::Bid, 0);
        QTest::mouseClick(panel.get(), Qt::LeftButton, {},
                          (row.topLeft() + panel->cell(Side::Bid, 0).priceRect().center()).toPoint());
        EXPECT_EQ(fastTrades, 0) << stock.securityCode().toStdString();
    }
    // The index future's own book, its best bid on the row clicked.
    const std::optional<SandboxMarket::OrderBook> book =
        sandbox.broker.market().orderBook(kIndexFuture.securityCode(), 1);
    ASSERT_TRUE(book);
    EXPECT_EQ(panel->cell(Side::Bid, 0).priceText,
              SandboxMarket::priceText(book->bids.first().price, 0));
}

// A US stock still has a one-level book without the right, so its data stays on show. An A-share
// book is dropped together with the ordered stock, and the ratio goes back to zero.
TEST_F(QZStockFiveLevViewTest, LosingLevelTwoKeepsAUsBookAndClearsAnAShareBook)
{
    show(kApple);
    ASSERT_EQ(panel->buyArray().size(), 1);
    // Changed before the notice is posted, since the panel may ask for the right while it handles
    // the notice.
    lv2 = false;
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_EQ(panel->buyArray().size(), 1);
    ASSERT_TRUE(waitFor([this] { return panel->reqBaseDataSuccess(); }));
    // The right is still off here, and the A-share book loads all the same; it is the notice that
    // clears it.
    show(kMoutai);
    ASSERT_EQ(panel->buyArray().size(), 5);
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_TRUE(panel->buyArray().isEmpty());
    EXPECT_TRUE(panel->orderedItem().securityCode().isEmpty());
    EXPECT_EQ(panel->lblBuy1Percent(), "0.00%");
}

// The client checks the right before it sends anything, so a refused stock leaves neither a
// subscription nor a request behind.
TEST_F(QZStockFiveLevViewTest, AHongKongStockWithoutTheRightIsServedOnlyWhenGreyMarket)
{
    lv2 = false;
    panel->resetWithStock(kTencent);
    EXPECT_TRUE(subscriptions->events.isEmpty());
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(panel->lblBuy1Percent(), "0.00%");
    // Being on the grey-market list takes the place of the right. The subscription uses the same
    // topic 17 as an ordinary book.
    grey << QStringLiteral("01299.HK");
    show(QZStockItem::itemWithCode("01299.HK", "友邦保险", "10000"));
    EXPECT_EQ(subscriptions->events, QStringList({"sub 17 01299.HK"}));
    // A grey-market book also follows push 22.
    push(bookPush("01299.HK", "0", {{1, "66.000", "800", "3"}}), OrderBookerPreIpoFullMsgType);
    EXPECT_EQ(panel->buyArray().first().price, "66.000");
}

TEST_F(QZStockFiveLevViewTest, TheSandboxRefusesAHongKongBookToAMemberWithoutTheRight)
{
    // The newcomer holds no Level-2 right, whatever the client believes.
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-3");
    // The client's own flag still grants the right, so the request goes out. The refusal comes
    // from the broker, which judges by the session.
    panel->resetWithStock(kTencent);
    ASSERT_TRUE(waitFor([this] { return !sandbox.broker.requests(SandboxChannel::Quote, 69).isEmpty() &&
                                        sandbox.broker.requests(SandboxChannel::Quote, 69).last().responseCode ==
                                            SandboxOrderBook::kCodeNoLevel2; }));
    // The broker records its answer before the client has handled it, so the panel gets a moment
    // to react before it is checked.
    QTest::qWait(50);
    EXPECT_FALSE(panel->reqBaseDataSuccess());
    EXPECT_TRUE(panel->buyArray().isEmpty());
    // An A-share is served to anyone.
    show(kMoutai);
    EXPECT_EQ(panel->buyArray().size(), 5);
}

TEST_F(QZStockFiveLevViewTest, DisappearingCancelsAndAppearingSubscribesAgain)
{
    show(kTencent);
    // The subscription is released but the stock is remembered, so appearing again can subscribe
    // without a new resetWithStock.
    panel->lifetime().disappear();
    EXPECT_EQ(subscriptions->events, QStringList({"sub 17 00700.HK", "cancel 17 00700.HK"}));
    EXPECT_EQ(panel->buyArray().size(), 10); // the last book stays on show
    panel->lifetime().appear();
    EXPECT_EQ(subscriptions->events.last(), "sub 17 00700.HK");
    ASSERT_TRUE(waitFor([this] { return panel->reqBaseDataSuccess(); }));
}

} // namespace

namespace {

// Asks the broker and not the client's own record, so a subscription counts only once the broker
// has accepted it. Topic and code must both match exactly.
bool holdsSubscription(const SandboxBroker &broker, const QString &topic, const QString &code)
{
    for (const SandboxSubscription &s : broker.subscriptions(SandboxChannel::QuotePush))
        if (s.topic == topic && s.securityCode == code)
            return true;
    return false;
}

TEST_F(QZStockFiveLevViewTest, TheSandboxPushesTheBookOfWhatIsSubscribed)
{
    // Set before the stock is shown in each test that checks the subscriptions held by the broker.
    quotes.manager()->setHqPushInited(true);
    show(kMoutai);
    // A push sent before the broker holds the subscription would reach nobody, and the wait
    // further down would run out.
    ASSERT_TRUE(waitFor([this] { return holdsSubscription(sandbox.broker, "17", "600519.SH"); }));
    const int before = panel->reloadCount(Side::Bid);
    // Moves the market several steps, so the pushed book has had the chance to differ from the
    // snapshot.
    for (int i = 0; i < 5; ++i)
        sandbox.broker.market().step();
    sandbox.broker.pushNow();
    ASSERT_TRUE(waitFor([&] { return panel->reloadCount(Side::Bid) > before; }));
    const HqLevelListDataResponse now = SandboxOrderBook::snapshot(sandbox.broker.market(), "600519.SH");
    EXPECT_EQ(panel->buyArray().size(), 5);
    EXPECT_EQ(panel->buyArray().first().aggregateQuantity,
              QString::fromStdString(now.data().bidlevellist(0).aggregatequantity()));
}

TEST_F(QZStockFiveLevViewTest, TheSandboxRefusesTheOrderBookTopicToAMemberWithoutTheRight)
{
    quotes.manager()->setHqPushInited(true);
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-3");
    panel->resetWithStock(kTencent);
    // Waits for the refusal itself. Checking only that no subscription exists would also pass
    // before the request had arrived.
    ASSERT_TRUE(waitFor([this] {
        const QList<SandboxRequestRecord> subs = sandbox.broker.requests(SandboxChannel::QuotePush, 9);
        return !subs.isEmpty() && subs.last().responseCode == SandboxOrderBook::kCodeNoLevel2;
    }));
    EXPECT_FALSE(holdsSubscription(sandbox.broker, "17", "00700.HK"));
}

} // namespace

namespace {

// Needs no panel and no broker: the snapshot is built straight from a market.
TEST(SandboxOrderBookTest, ServesTenLevelsInHongKongFiveForAShareAndOneInTheUs)
{
    SandboxMarket market;
    struct Case
    {
        const char *code;
        int levels;
    };
    for (const Case c : {Case{"00700.HK", 10}, Case{"600519.SH", 5}, Case{"AAPL", 1}}) {
        const HqLevelListDataResponse answer = SandboxOrderBook::snapshot(market, c.code);
        EXPECT_EQ(answer.data().bidlevellist_size(), c.levels) << c.code;
        EXPECT_EQ(answer.data().asklevellist_size(), c.levels) << c.code;
        EXPECT_FALSE(answer.precloseprice().empty()) << c.code;
        // Level numbers are sent as text and start at "1", which fits the way pushes address their
        // rows.
        EXPECT_EQ(answer.data().bidlevellist(0).pricelevel(), "1");
    }
    // An unknown code gives an answer with an empty ladder rather than a failure.
    EXPECT_EQ(SandboxOrderBook::snapshot(market, "NOPE").data().bidlevellist_size(), 0);
}

// Both sides have to agree for this to work. The broker learns of the grey-market stock through
// its list and the client through grey, while the session and lv2 withhold the right on each side.
TEST_F(QZStockFiveLevViewTest, TheSandboxPushesAGreyMarketBookAsPush22ToAMemberWithoutTheRight)
{
    quotes.manager()->setHqPushInited(true);
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-3");
    SandboxReferenceData::of(&sandbox.broker)->setPreIpoList({QStringLiteral("01299.HK")});
    lv2 = false;
    grey << QStringLiteral("01299.HK");
    show(QZStockItem::itemWithCode("01299.HK", "友邦保险", "10000"));
    ASSERT_EQ(panel->buyArray().size(), 10);
    ASSERT_TRUE(waitFor([this] { return holdsSubscription(sandbox.broker, "17", "01299.HK"); }));
    QObject watcher;
    int greyPushes = 0;
    // Counts this push number separately, because the panel's reload alone would not tell which
    // kind of push caused it.
    qz::Push::observe<OrderBookFullNotify>(&watcher, OrderBookerPreIpoFullMsgType,
                                           [&](const OrderBookFullNotify &) { ++greyPushes; });
    // Taken after the subscription is in place and before the push, so a reload from the snapshot
    // cannot satisfy the wait.
    const int before = panel->reloadCount(Side::Ask);
    sandbox.broker.pushNow();
    ASSERT_TRUE(waitFor([&] { return panel->reloadCount(Side::Ask) > before; }));
    EXPECT_EQ(greyPushes, 2); // one a side
}

} // namespace

namespace {

using repainttest::PaintRegionRecorder;
using repainttest::shownPicture;
using repainttest::wholePicture;

// True as soon as one of the rows is touched. The aligned rectangle grows to whole pixels, so a
// paint that only grazes a row's edge counts too.
bool fiveLevRowsPainted(const QRegion &painted, QZStockFiveLevView &panel, Side side, std::initializer_list<int> rows)
{
    for (int row : rows)
        if (painted.intersects(panel.rowRect(side, row).toAlignedRect()))
            return true;
    return false;
}

// Two checks work together: the painted region must be small enough, and the picture on screen
// must equal a complete paint. The second one catches a row that changed without being repainted.
TEST_F(QZStockFiveLevViewTest, APushRepaintsOnlyTheRowsItChangedAndTheScreenMatchesAWholePaint)
{
    panel->show();
    show(kTencent);
    // Lets earlier flashes end and the redraw interval pass, so that only the pushes below cause
    // painting. The take() after it throws away what was painted so far.
    m_scheduler.advance(1500);
    PaintRegionRecorder painted(panel.get());
    painted.take();

    // A new quantity on the third bid: that row alone, flashed.
    const std::string more = std::to_string(CommonTools::convertNumber(panel->buyArray().at(2).aggregateQuantity) + 700);
    // Only the quantity is filled in. It is 700 above the current one, so the row must flash as a
    // rise.
    push(bookPush("00700.HK", "0", {{3, "", more.c_str(), ""}}));
    QRegion region = painted.take();
    EXPECT_TRUE(region.contains(panel->rowRect(Side::Bid, 2).toAlignedRect()));
    EXPECT_FALSE(fiveLevRowsPainted(region, *panel, Side::Bid, {0, 1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(fiveLevRowsPainted(region, *panel, Side::Ask, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(panel->cell(Side::Bid, 2).quantityBg(), "kTheme_rise_highlight");
    EXPECT_EQ(shownPicture(panel.get()), wholePicture(panel.get()));

    // The flash goes one second later without another push.
    painted.take();
    // The end of the flash has to repaint the row by itself, as no push comes to do it.
    m_scheduler.advance(1000);
    region = painted.take();
    EXPECT_TRUE(region.contains(panel->rowRect(Side::Bid, 2).toAlignedRect()));
    EXPECT_NE(panel->cell(Side::Bid, 2).quantityBg(), "kTheme_rise_highlight");
    EXPECT_EQ(shownPicture(panel.get()), wholePicture(panel.get()));

    // The same level again changes nothing on screen and repaints nothing.
    m_scheduler.advance(1000);
    painted.take();
    // The quantity equals the one already shown, so there is no flash and nothing to redraw.
    push(bookPush("00700.HK", "0", {{3, "", more.c_str(), ""}}));
    EXPECT_TRUE(painted.take().isEmpty());

    // A new best ask price: its row and the ratio bar's side stay right on screen.
    painted.take();
    push(bookPush("00700.HK", "1", {{1, "300.800", "99999", "3"}}));
    region = painted.take();
    EXPECT_TRUE(region.contains(panel->rowRect(Side::Ask, 0).toAlignedRect()));
    // Only the other ask rows are ruled out here, because a new best quantity may also move the
    // ratio bar.
    EXPECT_FALSE(fiveLevRowsPainted(region, *panel, Side::Ask, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(shownPicture(panel.get()), wholePicture(panel.get()));
}

TEST_F(QZStockFiveLevViewTest, TheSimpleStyleRepaintsItsBestPricesWhenTheyMove)
{
    // Replaces the panel made by SetUp, so the new one has to be sized and made to appear again
    // before show() can use it.
    panel.reset(QZStockFiveLevView::tradeLevVCMarketType(0, true, services()));
    panel->resize(354, 258);
    panel->lifetime().appear();
    panel->show();
    show(kTencent);
    m_scheduler.advance(1500);
    // Finishes the paints still waiting, so that the push below is the only thing left to repaint.
    QApplication::processEvents();
    push(bookPush("00700.HK", "0", {{1, "299.800", "5000", "2"}}));
    EXPECT_EQ(panel->buyPriceTxt(), "299.800");
    // The best prices lie outside the level rows, so repainting the changed row alone would leave
    // the old price on screen.
    EXPECT_EQ(shownPicture(panel.get()), wholePicture(panel.get()));
}

} // namespace
