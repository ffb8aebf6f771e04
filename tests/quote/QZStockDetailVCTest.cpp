// The detail page against the sandbox broker: the right column by market and
// Level-2 right, live header and field values, the status query, topic "21".

#include "quote/detail/QZStockDetailVC.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "quote/detail/QZStockDetailVCDelegate.h"
#include "quote/ticks/PerTradeVC.h"
#include "sandbox/SandboxStockDetail.h"
#include "uikit/views/QZTipsButton.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QPushButton>
#include <QVariantList>

namespace detail_page_test {

using qz::DetailPart;
using orderbooktest::kApple;
using orderbooktest::kTencent;

const QZStockItem kHsi = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");
// Uses the code the sandbox treats as suspended, so that a status query has something to report.
const QZStockItem kAia = QZStockItem::itemWithCode(SandboxStockDetail::kSuspendedCode, "友邦保险", "10000");

// Records every subscribe and cancel, topics without securities included.
class TopicRecorder : public qz::PushSubscriptionService
{
public:
    explicit TopicRecorder(QZSocketManager *manager) : qz::PushSubscriptionService(manager) {}
    void subscribe(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                   const void *handler) override
    {
        // The topic is noted and the call then goes on to the real service, so subscriptions work
        // as usual and pushes still arrive. Subscribes and cancels share one list, which lets a
        // test compare their order.
        events << QStringLiteral("sub %1").arg(topicID);
        qz::PushSubscriptionService::subscribe(socketType, topicID, pairs, handler);
    }
    void cancel(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                const void *handler) override
    {
        events << QStringLiteral("cancel %1").arg(topicID);
        qz::PushSubscriptionService::cancel(socketType, topicID, pairs, handler);
    }
    QStringList events;
};

// Keeps the codes in the order the page announces them.
class Delegate : public QZStockDetailVCDelegate
{
public:
    void stockItemChangeBlock(const QZStockItem &item) override { changes << item.securityCode(); }
    QStringList changes;
};

class DetailPageTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // The header asks the platform server too; its initialisation was
        // answered while the quote connection came up.
        quotes.manager()->setInited(qz::Request::Connection::Platform, true);
        recorder = std::make_unique<TopicRecorder>(quotes.manager());
    }
    void TearDown() override
    {
        // The page holds plain pointers to the recorder and to the delegate, so it is destroyed
        // before either. The recorder was built on the connection's manager and goes before the
        // base fixture is torn down.
        page.reset();
        recorder.reset();
        OrderBookSandboxFixture::TearDown();
    }

    // The answers are read from the fixture at each call, so a test may change lv2 or margin after
    // this returns. Subscriptions go through the recorder, while the sockets are the sandbox
    // connection's own.
    qz::QZStockDetailServices pageServices()
    {
        qz::QZStockDetailServices s;
        s.model.canReadLv2 = [this] { return lv2; };
        s.model.isGreyMarketStock = [](const QString &) { return false; };
        s.model.aSharePermission = [] { return false; };
        s.fields.sockets = quotes.manager();
        s.fields.subscriptions = recorder.get();
        s.fields.pushFrequencyNum = [] { return 0.0; };
        s.header.member = [this] { return margin; };
        s.header.codeIsExist = [](const QString &) { return false; };
        s.header.queryGroupStocks = [] { return QVariantMap(); };
        s.orderBook = services();
        s.reportLevel2In = [this](const QString &) { ++level2In; };
        s.memberId = [] { return QStringLiteral("QZ80000001"); };
        return s;
    }

    // The page is built with kTencent and then handed the stock under test, so any other stock
    // arrives as a change. The delegate is set after construction and therefore does not hear of
    // the first security.
    void open(const QZStockItem &stock)
    {
        page = std::make_unique<QZStockDetailVC>(kTencent, nullptr, pageServices());
        page->setDelegate(&delegate);
        page->view()->resize(1400, 900);
        page->lifetime().appear();
        page->refreshDataWithStock(stock);
    }

    QStringList market() const
    {
        QStringList out;
        // The order is the one of this list and not that of the layout: {"fiveLevView",
        // "eachTradeVc"} says which parts exist, not which is on top.
        for (DetailPart p : {DetailPart::FundInflow, DetailPart::BmpSwitch, DetailPart::FiveLev,
                             DetailPart::EachTrade, DetailPart::IndexZdDis, DetailPart::IndexStockList})
            if (QWidget *w = page->part(p))
                out << w->objectName();
        return out;
    }

    bool headerShows(const QString &name)
    {
        // Waits until the name and a real price are in. A blank price and "0.000" both count as
        // not filled yet. The header is fetched again at each poll, so a missing one simply means
        // waiting on.
        return waitFor([&] {
            QZStockInfoHeader *h = page->headerInfo();
            return h && h->lblCodeName()->text().contains(name) && h->lblPrice()->text().trimmed() != "0.000"
                   && !h->lblPrice()->text().trimmed().isEmpty();
        });
    }

    QObject m_owner;
    std::unique_ptr<TopicRecorder> recorder;
    std::unique_ptr<QZStockDetailVC> page;
    Delegate delegate;
    qz::QZStockInfoHeaderLogic::Member margin{"6", "1", "2", "1"};
    int level2In = 0;
};

TEST_F(DetailPageTest, AHongKongStockForALevel2MemberShowsLiveValuesAndTheMarginChip)
{
    open(kTencent);
    // Opening the page reports the security once, although the page is built and then refreshed.
    EXPECT_EQ(level2In, 1);
    EXPECT_EQ(market(), QStringList{"fundInflowVC"});
    ASSERT_TRUE(headerShows(QStringLiteral("腾讯控股")));
    QZStockInfoHeader *header = page->headerInfo();
    // Margin member: 78 answers 50%, then the snapshot's flags.
    ASSERT_TRUE(waitFor([&] { return header->isAlreadyQuery(); }));
    EXPECT_TRUE(header->chips()[0].shown);
    // The chips depend on the answer to the query, which is why the flag is awaited before they
    // are read.
    EXPECT_EQ(header->chips()[0].tip, QStringLiteral("支持融资，融资抵押率50"));
    EXPECT_TRUE(header->chips()[1].shown); // 沽
    EXPECT_TRUE(header->chips()[2].shown); // 通
    EXPECT_EQ(header->chips()[2].tip, QStringLiteral("沪深港通标的股票"));
    // The field table shows the basic data, its buy/sell figures from 32.
    QZStockBaseInfoVC *table = page->stockBaseInfo();
    // The basic data must be in before the page is refreshed again; the ratio's trailing percent
    // sign then shows that the buy and sell figures have been filled.
    ASSERT_TRUE(waitFor([&] { return !table->stockEntity().price.isEmpty(); }));
    page->refreshDataWithStock(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return table->stockEntity().entrustRatio.endsWith('%'); }));
    EXPECT_TRUE(recorder->events.contains("sub 11"));
}

TEST_F(DetailPageTest, AHongKongStockWithoutLevel2ShowsTheSwitchBarAndNoMarginForAPlainMember)
{
    // Both flags are set before open(), since the page asks for them while it is built and
    // refreshed.
    lv2 = false;
    margin = {"6", "0", "0", "0"};
    open(kTencent);
    EXPECT_EQ(market(), QStringList{"bmpSwithVc"});
    ASSERT_TRUE(headerShows(QStringLiteral("腾讯控股")));
    QZStockInfoHeader *header = page->headerInfo();
    // This wait also gives weight to the check on topic 11 below: by then the header is filled and
    // the query answered, so a missing subscription is not merely a late one.
    ASSERT_TRUE(waitFor([&] { return header->isAlreadyQuery(); }));
    EXPECT_FALSE(header->chips()[0].shown);
    EXPECT_TRUE(header->chips()[3].shown); // 竞
    // Polled: never subscribed.
    EXPECT_FALSE(recorder->events.contains("sub 11"));
    // The Level-2 right arrives: the container takes the bar's place.
    lv2 = true;
    // Changing lv2 tells the page nothing by itself; this call makes it ask again and swap the
    // parts.
    page->switchLevel2();
    EXPECT_EQ(market(), QStringList{"fundInflowVC"});
}

TEST_F(DetailPageTest, AUSStockAndAnIndex)
{
    open(kApple);
    EXPECT_EQ(market(), QStringList{"fundInflowVC"});
    ASSERT_TRUE(headerShows(QStringLiteral("苹果")));
    // Accepts the placeholder as well, because the wait above covers the name and the price but
    // not the time.
    EXPECT_TRUE(page->headerInfo()->lblTime()->text().endsWith(QStringLiteral("美东"))
                || page->headerInfo()->lblTime()->text() == QStringLiteral("-- --"));
    page->refreshDataWithStock(kHsi);
    EXPECT_EQ(market(), (QStringList{"indexZdDis", "indexStockList"}));
    ASSERT_TRUE(headerShows(QStringLiteral("恒生指数")));
    // Asks whether the button would show if the header did. The page is not on screen in this
    // test, so isVisible() would be false for a shown button too.
    EXPECT_FALSE(page->headerInfo()->fastBuyBtn()->isVisibleTo(page->headerInfo()));
    // kTencent, with which the page was built, is absent because the delegate was set afterwards.
    EXPECT_EQ(delegate.changes, (QStringList{"AAPL", "HSI.HK"}));
}

// An index future for a Level-2 member: its ticks above its order book,
// pulled with 10048 and answered by the sandbox's tape.
TEST_F(DetailPageTest, AHongKongIndexFutureShowsItsTicksAboveItsOrderBook)
{
    open(orderbooktest::kIndexFuture);
    EXPECT_EQ(market(), (QStringList{"fiveLevView", "eachTradeVc"}));
    // Gives null when the part is of another class, and the assertion below then stops the test.
    auto *ticks = qobject_cast<PerTradeVC *>(page->part(DetailPart::EachTrade));
    ASSERT_NE(ticks, nullptr);
    EXPECT_EQ(ticks->item().securityCode(), QStringLiteral("HSIF.HK"));
    ASSERT_TRUE(waitFor([&] { return !ticks->model().dataArray().isEmpty(); }));
    const QRect tickFrame = ticks->geometry();
    const QRect bookFrame = page->part(DetailPart::FiveLev)->geometry();
    EXPECT_GT(tickFrame.height(), 0);
    // QRect::bottom() is top + height - 1, so a panel ending right at the book has a bottom one
    // less than the book's top: from 0 with height 10 it is 9, and the book starts at 10.
    EXPECT_LE(tickFrame.bottom(), bookFrame.top());
    // The tick of the page refreshes the same panel; another future is a
    // new pull.
    page->refreshDataWithStock(std::nullopt);
    // The same address means the panel was refreshed in place and keeps its ticks.
    EXPECT_EQ(page->part(DetailPart::EachTrade), ticks);
    page->refreshDataWithStock(kTencent);
    EXPECT_EQ(market(), QStringList{"fundInflowVC"});
}

TEST_F(DetailPageTest, TheStatusQueryGreysASuspendedSecurityAndALateAnswerChangesNothing)
{
    open(kAia);
    ASSERT_TRUE(headerShows(QStringLiteral("友邦保险")));
    page->queryStockStatus();
    // The first query proves that the sandbox does answer 停牌 for this code; without that, the
    // check for its absence at the end would prove nothing.
    ASSERT_TRUE(waitFor([&] { return page->headerInfo()->lblStatus()->text() == QStringLiteral("停牌"); }));
    // Asked for the suspended one, then a switch before the answer.
    page->refreshDataWithStock(kTencent);
    ASSERT_TRUE(headerShows(QStringLiteral("腾讯控股")));
    page->refreshDataWithStock(kAia);
    // The answer to this query arrives when the page already shows another security, so it has to
    // be dropped instead of being written into the header.
    page->queryStockStatus();
    page->refreshDataWithStock(kTencent);
    // Answers come in order on the quote connection: the status answer for
    // the suspended one lands before the new security's basic data.
    ASSERT_TRUE(headerShows(QStringLiteral("腾讯控股")));
    EXPECT_NE(page->headerInfo()->lblStatus()->text(), QStringLiteral("停牌"));
    // The stored status is checked beside the label, since a late answer could change the one
    // without the other.
    EXPECT_EQ(page->headerInfo()->stockEntity().status(), 0);
}

TEST_F(DetailPageTest, HidingCancelsTopic21AfterTheQuoteSubscriptionAndOnlyStatus6Posts)
{
    open(kTencent);
    ASSERT_TRUE(waitFor([&] { return recorder->events.contains("sub 11"); }));
    EXPECT_TRUE(recorder->events.contains("sub 21"));
    int deals = 0;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("dealOrderBuySell"), QVariant(),
                                                       [&](const QZNotification &) { ++deals; });
    // Pushes with status 5 and then 6 differ in nothing else, so the notification can be tied to
    // the status. The counts are read right after each post, without waiting.
    StockDeliverNotify push;
    push.set_entruststatus("5");
    orderbooktest::postPush(StockDeliverNotifyMsgType, push);
    EXPECT_EQ(deals, 0);
    push.set_entruststatus("6");
    orderbooktest::postPush(StockDeliverNotifyMsgType, push);
    EXPECT_EQ(deals, 1);

    // Emptied so that the positions below belong to the hiding, and so that the later search for
    // "sub 21" cannot find the subscription made at opening.
    recorder->events.clear();
    page->lifetime().disappear();
    const qsizetype quote = recorder->events.indexOf("cancel 11");
    const qsizetype orders = recorder->events.indexOf("cancel 21");
    // indexOf() gives -1 for a missing entry, which would pass the comparison of order; both
    // cancels must be present first.
    ASSERT_GE(quote, 0);
    ASSERT_GE(orders, 0);
    EXPECT_LT(quote, orders);
    // Hidden: a push posts nothing; shown again: subscribed again.
    orderbooktest::postPush(StockDeliverNotifyMsgType, push);
    // The push still carries status 6, the one that posts when shown, so the unchanged count is
    // due to the cancelled topic.
    EXPECT_EQ(deals, 1);
    page->lifetime().appear();
    EXPECT_TRUE(recorder->events.contains("sub 21"));
}

} // namespace detail_page_test

// ---- Pictures for people -----------------------------------------------------------------

#include "tests/support/QZScreenshotFixture.h"

#include <QApplication>
#include <QTest>

namespace detail_page_test {

using qz::DetailPart;
using orderbooktest::kApple;
using orderbooktest::kTencent;

// Puts the screenshot helpers on top of the sandbox fixture, so the pictures show a page filled
// from the sandbox and not an empty one.
class DetailPageScreenshot : public qz::test::ScreenshotFixture<DetailPageTest>
{
protected:
    // Saves one picture per skin. An assertion that fails in here returns from this helper alone;
    // the calling test goes on with its next security.
    void shoot(const QZStockItem &stock, const QString &name)
    {
        for (const auto &[skin, skinName] : {std::pair{0, "white"}, std::pair{1, "dark"}}) {
            // Applied before open(), so the page is built under the skin it is pictured in.
            applySkin(skin);
            open(stock);
            QWidget *view = page->view();
            view->resize(1600, 900);
            view->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
            ASSERT_TRUE(headerShows(stock.name()));
            // For data type 10001 the flag is not awaited, so the picture of an index does not
            // depend on that query.
            if (stock.dataType() != QLatin1String("10001")) {
                ASSERT_TRUE(waitFor([&] { return page->headerInfo()->isAlreadyQuery(); }));
            }
            page->refreshDataWithStock(std::nullopt);
            // The scheduler's clock is moved on by hand for timed work, while the real wait below
            // lets the event loop deliver answers and paint.
            m_scheduler.advance(500);
            QTest::qWait(150);
            // The names combine security and skin, as in detail-hk-00700-white.png, so the two
            // skins do not overwrite each other.
            EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("detail-%1-%2.png").arg(name, skinName))));
            view->hide();
            // Destroyed before the next round. Otherwise open() would construct the new page while
            // the old one still lives, since the assignment releases the old one last.
            page.reset();
        }
    }
};

// One security for each kind of column: the funds container for Hong Kong and the US, the two
// index parts, and ticks above an order book.
TEST_F(DetailPageScreenshot, HongKongUsAndIndexPagesOnBothSkins)
{
    shoot(kTencent, QStringLiteral("hk-00700"));
    shoot(kApple, QStringLiteral("us-aapl"));
    shoot(kHsi, QStringLiteral("index-hsi"));
    shoot(orderbooktest::kIndexFuture, QStringLiteral("future-hsif"));
}

} // namespace detail_page_test

// ---- The chart panel in the page, without a server ---------------------------------------

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "uikit/QZLabel.h"

namespace detail_page_test {

// Built on the settings fixture with nothing but a stock, so the chart panel is checked without a
// sandbox connection.
TEST_F(QZSetterFixture, StockDetailPageHoldsTheChartPanelOfTheStockLastHanded)
{
    QZStockDetailVC detail(
        QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    QWidget *view = detail.view();
    ASSERT_EQ(view->objectName(), QStringLiteral("stockDetailView"));
    KlineTimeChartSwitchView *panel = detail.klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    // The panel must sit inside the page's view, at whatever depth; a panel that exists but was
    // left outside the layout fails here.
    EXPECT_TRUE(view->isAncestorOf(panel));
    EXPECT_EQ(panel->model().stockCode(), QStringLiteral("HSI.HK"));
    EXPECT_EQ(panel->lblCode()->text(), QStringLiteral("HSI.HK"));

    detail.refreshDataWithStock(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    EXPECT_EQ(panel->model().stockCode(), QStringLiteral("00700.HK"));
    // None refreshes the stock shown.
    detail.refreshDataWithStock(std::nullopt);
    EXPECT_EQ(detail.stockItem().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(panel->model().stockCode(), QStringLiteral("00700.HK"));

    // F5 from the time-share tab opens day K, and back, while the page's
    // window is the key window; Return in another window's field is that
    // field's (the chart once flipped under a new group's name).
    view->show();
    view->activateWindow();
    // Activation is asynchronous, and the hot key acts when the page's window is active, so the
    // test has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    const qint64 opened = panel->model().chartViewType();
    detail.hotKeysForF5();
    // Types below 2 flip to 2 and the others to 0, so the check works from either starting tab:
    // opened at 0, the panel ends at 2.
    const qint64 flipped = opened < 2 ? 2 : 0;
    EXPECT_EQ(panel->model().chartViewType(), flipped);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    detail.hotKeysForF5();
    // If F5 were handled here, the type would flip back, from 2 to 0 for instance, so an unchanged
    // value shows that the key was ignored.
    EXPECT_EQ(panel->model().chartViewType(), flipped) << "F5 in another window";
    detail.hotKeysForEnter();
    EXPECT_EQ(panel->model().chartViewType(), flipped) << "Return in another window";

    // The panel's appear logic runs 0.1 s after the page's.
    detail.lifetime().appear();
    // Moves the test's clock by the 100 ms delay, so the panel's appearance runs now and without
    // real waiting.
    m_scheduler.advance(100);
    EXPECT_TRUE(panel->lifetime().isShown());
    detail.lifetime().disappear();
    // No time is advanced here: the panel is hidden together with the page, without the delay that
    // appearing has.
    EXPECT_FALSE(panel->lifetime().isShown());
}

} // namespace detail_page_test
