// The detail page's panels in the real page against the sandbox broker: the
// funds and order-book container, the distribution, the boxes and the
// information bar.

#include "quote/detail/QZStockDetailVC.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "protocol/Request.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "quote/detail/IdxFluctatedDistribution.h"
#include "quote/detail/QZStockADRInfoVC.h"
#include "quote/detail/QZStockAHDetailVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/ticks/QZSimpleDealsStatisticsVC.h"
#include "sandbox/SandboxCrossListings.h"
#include "sandbox/SandboxFaults.h"
#include "session/config/QZClientConfig.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"

#include <QScrollArea>
#include <QScrollBar>

namespace detail_panels_page_test {

using orderbooktest::kApple;
using orderbooktest::kTencent;
using qz::DetailPart;
using qz::FundInflowChild;

// The last argument is the item's data type; the F10 address in the US test carries the same kind
// of number as dataType.
const QZStockItem kPanelsHsbc = QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000");
// With this item the page gets a distribution and an index stock list and no funds container, so
// funds() is null for it.
const QZStockItem kPanelsHsi = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");

// Builds the real detail page over the sandbox's quote connection, with the outer services
// replaced by small lambdas. A test stores its preferences first and then calls open(), because
// the panels take their starting state from them. What the page asks of the two recording hooks is
// kept in fundFlows and profiles, so a test can check both that a call came and how often.
class DetailPanelsPageTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // Comes after the base set-up and before any open(), so a page finds the platform
        // connection already marked as initialised.
        quotes.manager()->setInited(qz::Request::Connection::Platform, true);
    }
    void TearDown() override
    {
        // The page goes before the base takes its part down: its services hold raw pointers to the
        // socket manager and the subscriptions, and lambdas that capture this fixture.
        page.reset();
        OrderBookSandboxFixture::TearDown();
    }
    // The page is created on kTencent whatever stock is asked for, and then refreshed with the
    // wanted one. Any other stock is therefore reached through a stock change, and for kTencent
    // itself the same item is handed in twice, which must not build a panel twice.
    void open(const QZStockItem &stock)
    {
        qz::QZStockDetailServices s;
        // Reads the fixture's lv2 at each call, so a test can change the right before or after the
        // page is opened.
        s.model.canReadLv2 = [this] { return lv2; };
        s.model.isGreyMarketStock = [](const QString &) { return false; };
        s.model.aSharePermission = [] { return true; };
        s.fields.sockets = quotes.manager();
        s.fields.subscriptions = subscriptions.get();
        s.fields.pushFrequencyNum = [] { return 0.0; };
        s.header.codeIsExist = [](const QString &) { return false; };
        s.header.queryGroupStocks = [] { return QVariantMap(); };
        s.orderBook = services();
        s.reportLevel2In = [](const QString &) {};
        s.memberId = [] { return QStringLiteral("QZ80000001"); };
        // Puts a placeholder in the funds panel's place and notes the stock's code per call, so
        // fundFlows counts how many panels were built. The placeholder belongs to the given
        // parent; the test does not delete it.
        s.fundInflowHooks.makeFundFlow = [this](const QZStockItem &stock, QWidget *parent) {
            fundFlows << stock.securityCode();
            return new qz::ModulePlaceholderPanel(QStringLiteral("资金流向"), parent);
        };
        // A call without an address is noted as "none", which keeps it apart from no call at all,
        // where the list stays empty.
        s.fastHooks.showCompanyProfile = [this](const std::optional<QUrl> &url) {
            profiles << (url ? url->toString() : QStringLiteral("none"));
        };
        page = std::make_unique<QZStockDetailVC>(kTencent, nullptr, s);
        // The size is fixed before the page appears, as several tests compare panel geometry
        // without showing a window. appear() is called by hand for the same reason; tests that
        // need an exposed window show the view themselves after open().
        page->view()->resize(1400, 900);
        page->lifetime().appear();
        page->refreshDataWithStock(stock);
    }
    // Null when the page has no funds part or the part is of another class, so check the result
    // before using it.
    QZFundInflowVC *funds() const { return qobject_cast<QZFundInflowVC *>(page->part(DetailPart::FundInflow)); }

    std::unique_ptr<QZStockDetailVC> page;
    QStringList fundFlows;
    QStringList profiles;
};

TEST_F(DetailPanelsPageTest, AHongKongLevel2StocksOrderBookAndFundsTabs)
{
    // Must be stored before open(), since the container picks its first tab from it. The value is
    // a string, and the click further down is read back as the string "1" too.
    QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFundInflowTabKey"));
    // Fixed here rather than left to whatever is stored, since the screenshot test stores true
    // under the same key.
    QZPreferenceManager::setPreferenceValue(false, QStringLiteral("QZStockIsFiveSellBuyType"));
    open(kTencent);
    QZFundInflowVC *container = funds();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->model().selTabIndex(), 0);
    auto *ticks = qobject_cast<PerTradeVC *>(container->child(FundInflowChild::EachTrade));
    auto *book = qobject_cast<QZStockFiveLevView *>(container->child(FundInflowChild::FiveLev));
    auto *brokers = qobject_cast<TradingBrokersVC *>(container->child(FundInflowChild::TradBrokers));
    // The casts give null for an absent child or one of another class, so this one check covers
    // both before the pointers are used.
    ASSERT_TRUE(ticks && book && brokers);
    EXPECT_EQ(ticks->item().securityCode(), "00700.HK");
    EXPECT_EQ(book->height(), 238);
    // QRect::bottom() is top + height - 1, so the + 1 asks for panels that touch without gap or
    // overlap. With the book 238 high from y, its bottom is y + 237 and the brokers must start at
    // y + 238.
    EXPECT_EQ(brokers->geometry().top(), book->geometry().bottom() + 1);
    EXPECT_TRUE(ticks->lifetime().isShown());
    // The live panels get their data from the sandbox.
    ASSERT_TRUE(waitFor([&] { return !brokers->buyDataArray().isEmpty() || !brokers->sellDataArray().isEmpty(); }));

    // The funds tab, by a click: the order-book panels go with their pushes.
    QPointer<PerTradeVC> oldTicks(ticks);
    // The click removes the order-book panels, so ticks, book and brokers must not be used after
    // it; the QPointer is what tells that the object is gone.
    QTest::mouseClick(container->tabMenu()->tabAt(1), Qt::LeftButton);
    // Deferred deletions wait for an event loop, and none runs here. They are sent by hand,
    // otherwise oldTicks could still be set although the panel has been given up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldTicks.isNull());
    EXPECT_EQ(container->child(FundInflowChild::EachTrade), nullptr);
    // One entry, from the click: opening on the first tab asked for no funds panel.
    EXPECT_EQ(fundFlows, QStringList{"00700.HK"});
    // The click also stores the tab, which decides where the next page opens.
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZStockFundInflowTabKey"), "1");
    QWidget *flow = container->child(FundInflowChild::FundFlow);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->size(), container->bgView()->size());
    QTest::mouseClick(container->tabMenu()->tabAt(0), Qt::LeftButton);
    QTest::mouseClick(container->tabMenu()->tabAt(1), Qt::LeftButton);
    // Leaving the tab and coming back builds a new funds panel instead of reusing the first, hence
    // two entries for the same stock.
    EXPECT_EQ(fundFlows, (QStringList{"00700.HK", "00700.HK"}));

    // The boxes: 00005 has a receipt and an A share.
    page->refreshDataWithStock(kPanelsHsbc);
    // Each box depends on its own answer and the two can come in either order, so the wait ends
    // when both are there.
    ASSERT_TRUE(waitFor([&] { return page->model().has(DetailPart::ADRBox) && page->model().has(DetailPart::AHBox); }));
    // The paired names are the sandbox's own cross-listing data, not the real market's partners of
    // 00005.
    EXPECT_EQ(page->adrInfoVc()->display().link, "AAPL 苹果");
    EXPECT_EQ(page->ahDetailVC()->display().link, "601318.SH 中国平安");
    EXPECT_TRUE(page->adrInfoVc()->isVisibleTo(page->view()));
    // The hidden line is checked in the model and again in what the box displays; the two must
    // agree.
    EXPECT_TRUE(page->model().ahLineHidden());
    EXPECT_TRUE(page->ahDetailVC()->display().lineHidden);
    {
        // Another stock whose box answers do not come: only an answer decides
        // the boxes, so they still stand, but with nothing of 00005's.
        SandboxFaults lost;
        // The two answers are kept away in different ways: the ADR request is named as silent, the
        // AH request as held for 3600 * 1000 ms, an hour, which is far longer than the test runs.
        lost.silentRequest = SandboxCrossListings::kAdrRequest;
        lost.heldRequest = SandboxCrossListings::kAhRequest;
        lost.holdMs = 3600 * 1000;
        // The faults must be in place before the stock changes, because the change is what sends
        // the two requests.
        sandbox.broker.setFaults(SandboxChannel::Quote, lost);
        page->refreshDataWithStock(kTencent);
        // There is no answer to wait for, so a fixed 20 rounds of event handling give anything
        // still on its way the chance to arrive and do harm.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // The accessors return different classes, and a braced list needs one element type, hence
        // the casts to the common base.
        for (const qz::QZCounterpartBoxView *box :
             {static_cast<qz::QZCounterpartBoxView *>(page->adrInfoVc()),
              static_cast<qz::QZCounterpartBoxView *>(page->ahDetailVC())}) {
            SCOPED_TRACE(box->objectName().toStdString());
            // The box must already belong to the new stock while its texts are empty. Text left
            // from 00005 under 00700's page would be wrong data, not just old data.
            EXPECT_EQ(box->stockItem()->securityCode(), "00700.HK");
            EXPECT_TRUE(box->display().link.isEmpty()) << box->display().link.toStdString();
            EXPECT_TRUE(box->display().conversion.isEmpty());
            EXPECT_TRUE(box->display().compare.isEmpty());
            EXPECT_TRUE(box->display().quoteLine.isEmpty());
        }
        // Faults stay set until replaced. Without this the next stock's answers would be lost as
        // well and the wait below could not end.
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    }
    // A stock without either: both boxes go.
    page->refreshDataWithStock(orderbooktest::kAlibaba);
    // The boxes go when the answers say there is no partner, so their removal has to be awaited
    // just like their arrival.
    ASSERT_TRUE(waitFor([&] { return !page->model().has(DetailPart::ADRBox) && !page->model().has(DetailPart::AHBox); }));
    EXPECT_FALSE(page->adrInfoVc()->isVisibleTo(page->view()));
}

// 资金, then 盘口, then the chart's 五日 tab: the ticks panel stands whole
// where it belongs and shows, instead of a clipped sliver.
TEST_F(DetailPanelsPageTest, TheTicksPanelStaysWholeAfterTheFundsTabAndTheFiveDayChart)
{
    QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFundInflowTabKey"));
    open(kTencent);
    page->view()->show();
    // The check needs a really laid-out and shown window; isVisibleTo() and the viewport's size
    // mean little before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->view()));
    QZFundInflowVC *container = funds();
    ASSERT_NE(container, nullptr);
    // Looks the panel up anew at each step, since a tab change destroys it and a kept pointer
    // would dangle. The ASSERT leaves this lambda and not the test, and the step name tells which
    // call failed.
    const auto ticksShownWhole = [&](const char *step) {
        SCOPED_TRACE(step);
        auto *ticks = qobject_cast<PerTradeVC *>(container->child(FundInflowChild::EachTrade));
        ASSERT_NE(ticks, nullptr);
        EXPECT_TRUE(ticks->isVisibleTo(page->view()));
        EXPECT_EQ(ticks->height(), int(qz::QZFundInflowModel::kTickHeight));
        // Size alone does not prove the panel is seen: it can have its full height and still be
        // cut off by the scroller, which the viewport check below covers.
        EXPECT_EQ(ticks->width(), container->width());
        // What the scroller lets show of it.
        const QRect inViewport(ticks->mapTo(container->bgScrollView()->viewport(), QPoint(0, 0)), ticks->size());
        // In viewport coordinates a panel pushed 141 points above the top edge has a negative top,
        // and the intersection loses those 141 points of height.
        const QRect shown = inViewport.intersected(container->bgScrollView()->viewport()->rect());
        // One point of slack is allowed for rounding at the edge.
        EXPECT_GE(shown.height(), ticks->height() - 1) << "shown " << shown.height() << " of " << ticks->height();
    };
    QTest::qWait(50);
    ticksShownWhole("opened");
    QTest::mouseClick(container->tabMenu()->tabAt(1), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The member reads the funds panel further down.
    QScrollBar *bar = container->bgScrollView()->verticalScrollBar();
    // A scroll bar clamps its value to its maximum. With a maximum of 100 the bar would stop at
    // 100 and the test would not reach the offset it is about.
    ASSERT_GT(bar->maximum(), 141) << "the column is tall enough to scroll nothing";
    bar->setValue(141);
    // Returns to the order book while the column is still scrolled by 141: the new panels must be
    // placed by the column, not by what is in view.
    QTest::mouseClick(container->tabMenu()->tabAt(0), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
    ticksShownWhole("盘口 again");
    KlineTimeChartSwitchView *chart = page->klineTimeChartView();
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->tabMenu()->buttonWithIndex(1), nullptr);
    // Index 1 is the 五日 button, and the chart model must report the same number as its view type.
    QTest::mouseClick(chart->tabMenu()->buttonWithIndex(1), Qt::LeftButton);
    EXPECT_EQ(chart->model().chartViewType(), 1);
    QTest::qWait(50);
    ticksShownWhole("五日");
    // And it stays so while the page lives on.
    page->refreshDataWithStock(std::nullopt);
    QTest::qWait(50);
    ticksShownWhole("refreshed");
}

// The ticks panel's 成交统计 strip in the page shows each price with its
// volume and share, its cells as wide as the strip.
TEST_F(DetailPanelsPageTest, TheDealStatisticsStripShowsVolumesInThePage)
{
    // The market is moved on before the page opens, so the statistics have deals behind them when
    // they are first asked for.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFundInflowTabKey"));
    open(kTencent);
    page->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->view()));
    ASSERT_NE(funds(), nullptr);
    auto *ticks = qobject_cast<PerTradeVC *>(funds()->child(FundInflowChild::EachTrade));
    ASSERT_NE(ticks, nullptr);
    QZSimpleDealsStatisticsVC *strip = ticks->simpleDealsStaticVC();
    ASSERT_NE(strip, nullptr);
    // The cells are filled from the answer, so nothing about them can be read before the model has
    // rows.
    ASSERT_TRUE(waitFor([&] { return strip->model().count() > 0; }));
    // The strip takes its final width in its own time, after the data, so it is polled for up to
    // 20 seconds. On failure the width it got stuck at is printed.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return strip->width() == int(PerTradeVC::kStatisticsStrip); }, 20000))
        << strip->width();
    int shown = 0;
    for (QZSimpleDealsStaticsCell *cell : strip->findChildren<QZSimpleDealsStaticsCell *>()) {
        // Cells that are hidden or carry no price are spare and prove nothing, so they are passed
        // over.
        if (!cell->isVisibleTo(strip) || cell->priceText().isEmpty())
            continue;
        ++shown;
        EXPECT_EQ(cell->width(), strip->width()) << cell->priceText().toStdString();
        EXPECT_FALSE(cell->volText().isEmpty());
        EXPECT_FALSE(cell->rateText().isEmpty());
    }
    // Guards the loop above: if every cell were skipped, its checks would pass without having
    // looked at one.
    EXPECT_GE(shown, 5);
}

TEST_F(DetailPanelsPageTest, TheContainerOpensOnTheStoredFundsTab)
{
    // Stored before open(), in place of a click, so the container must reach the funds tab from
    // the preference alone.
    QZPreferenceManager::setPreferenceValue(QStringLiteral("1"), QStringLiteral("QZStockFundInflowTabKey"));
    open(kTencent);
    ASSERT_NE(funds(), nullptr);
    EXPECT_EQ(funds()->model().selTabIndex(), 1);
    EXPECT_EQ(funds()->tabMenu()->currentIndex(), 1);
    // One panel, although open() hands the same stock in twice.
    EXPECT_EQ(fundFlows, QStringList{"00700.HK"});
    // The panels of the tab that is not selected are not built at all, rather than built and
    // hidden.
    EXPECT_EQ(funds()->child(FundInflowChild::FiveLev), nullptr);
}

TEST_F(DetailPanelsPageTest, AUsStockWithItsSameIndustryListAndPrePostChart)
{
    QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFundInflowTabKey"));
    open(kApple);
    QZFundInflowVC *container = funds();
    ASSERT_NE(container, nullptr);
    auto *book = container->child(FundInflowChild::FiveLev);
    ASSERT_NE(book, nullptr);
    // Far lower than the 238 points of the Hong Kong stock's book, so positions below it must come
    // from its geometry and not from a fixed number.
    EXPECT_EQ(book->height(), 59);
    QWidget *list = container->child(FundInflowChild::IndexStockList);
    ASSERT_NE(list, nullptr);
    // The chart answers with minutes or without; the list hangs under whatever shows.
    ASSERT_TRUE(waitFor([&] {
        // Both outcomes end the wait: the chart is shown once it has minutes, or it is dropped
        // from the model. Waiting for the chart alone would time out when there are none.
        return container->model().chartShown() || !container->model().has(FundInflowChild::BeforeAfterChart);
    }));
    if (container->model().chartShown()) {
        QWidget *chart = container->child(FundInflowChild::BeforeAfterChart);
        EXPECT_EQ(chart->height(), 206);
        EXPECT_EQ(chart->geometry().top(), book->geometry().bottom() + 1);
        EXPECT_EQ(list->geometry().top(), chart->geometry().bottom() + 1);
    } else {
        EXPECT_EQ(list->geometry().top(), book->geometry().bottom() + 1);
    }
    // The list's geometry is relative to bgView, so the column ends exactly where the list does.
    // With a height of 800 the list's bottom() is 799.
    EXPECT_EQ(list->geometry().bottom() + 1, container->bgView()->height());
    // The US page's box shows the Hong Kong stock.
    ASSERT_TRUE(waitFor([&] { return page->model().has(DetailPart::ADRBox); }));
    EXPECT_EQ(page->adrInfoVc()->display().desc, "相关港股");
    // A same-industry pick switches the container's panels, the page keeps its stock.
    container->indexStockListDidSelectStock(QZStockItem::itemWithCode("MSFT", "微软", "20000"));
    // The child is fetched again after each change of stock instead of being kept, so the check
    // reads the panel that now stands there.
    EXPECT_EQ(qobject_cast<PerTradeVC *>(container->child(FundInflowChild::EachTrade))->item().securityCode(), "MSFT");
    EXPECT_EQ(page->stockItem().securityCode(), "AAPL");
    // Without a stock the page passes on its own, AAPL, which takes the container back from the
    // MSFT pick.
    page->refreshDataWithStock(std::nullopt);
    EXPECT_EQ(qobject_cast<PerTradeVC *>(container->child(FundInflowChild::EachTrade))->item().securityCode(), "AAPL");
    // The bar: three tabs and F10 with the security's address.
    ASSERT_NE(page->fastView(), nullptr);
    EXPECT_EQ(page->fastView()->tabTitles(), (QStringList{"新闻", "公告", "投资笔记"}));
    // The port is known only when the sandbox's HTTP server runs. Either form will do, because the
    // check below compares just the end of the address.
    QZClientConfig::shareClientConfig()->urls().companyProfile = sandbox.broker.httpServer()
                                                                     ? QStringLiteral("http://127.0.0.1:%1/h5/companyProfile")
                                                                           .arg(sandbox.broker.httpPort())
                                                                     : QStringLiteral("http://127.0.0.1/h5/companyProfile");
    page->hotKeyForF10();
    // Asserted before first() is used, which must not be called on an empty list. It also shows
    // that one key press opens one profile.
    ASSERT_EQ(profiles.size(), 1);
    // The page adds the security code and the data type to the configured address as its query.
    EXPECT_TRUE(profiles.first().endsWith("/h5/companyProfile?securityCode=AAPL&dataType=20000"));
    // The configuration is one shared object for the whole process, so the address is emptied
    // again for the tests that follow.
    QZClientConfig::shareClientConfig()->urls().companyProfile.clear();
}

TEST_F(DetailPanelsPageTest, AnIndexWithItsDistribution)
{
    // Moves prices before the page opens, so that there are risers and fallers to count.
    for (int step = 0; step < 40; ++step)
        sandbox.broker.market().step();
    open(kPanelsHsi);
    auto *distribution = qobject_cast<IdxFluctatedDistribution *>(page->part(DetailPart::IndexZdDis));
    ASSERT_NE(distribution, nullptr);
    EXPECT_EQ(distribution->height(), 144);
    // Sums the counts and not the rows, so a distribution whose rows are all zero does not end the
    // wait. Rows counting 3 and 4 up and 2 down give 9, and any sum above 0 will do.
    ASSERT_TRUE(waitFor([&] {
        int n = 0;
        for (const auto &row : distribution->upArray() + distribution->downArray())
            n += row.value(1).toInt();
        return n > 0;
    }));
    EXPECT_EQ(distribution->stockItem().securityCode(), "HSI.HK");
    EXPECT_NE(page->part(DetailPart::IndexStockList), nullptr);
    EXPECT_EQ(page->part(DetailPart::FundInflow), nullptr);
    // The index's bar: news, warrants, notes; no F10.
    EXPECT_EQ(page->fastView()->tabTitles(), (QStringList{"新闻", "相关窝轮/牛熊", "投资笔记"}));
    page->hotKeyForF10();
    // Empty means the hook was not called, even without an address, as that would have left "none"
    // here.
    EXPECT_TRUE(profiles.isEmpty());
}

} // namespace detail_panels_page_test

// ---- Pictures for people -----------------------------------------------------------------

#include "quote/detail/QZStckInfoConfigVC.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QDialog>
#include <QTimer>

namespace detail_panels_page_test {

// Lays the screenshot support over the page fixture, so open(), funds() and the sandbox are at
// hand. These tests drive the page into a state and save pictures of it on both skins.
class DetailPanelsScreenshot : public qz::test::ScreenshotFixture<DetailPanelsPageTest>
{
protected:
    // Returns the page's view once its data had time to arrive. Use it only while page lives:
    // after page.reset() the pointer is stale and has to be taken again.
    QWidget *showPage(const QZStockItem &stock)
    {
        open(stock);
        QWidget *view = page->view();
        view->resize(1600, 900);
        view->show();
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        // Answers and pushes arrive; the page's tick asks again.
        for (int i = 0; i < 3; ++i) {
            // Real time is needed for the sandbox's answers, and the refresh then sends the
            // questions again, three rounds in all.
            QTest::qWait(300);
            page->refreshDataWithStock(std::nullopt);
        }
        // The scheduler's clock moves only when advanced, so work deferred on it would miss the
        // picture. The qWait after it lets the events and repaints that follow take place.
        m_scheduler.advance(600);
        QTest::qWait(200);
        return view;
    }
    void save(QWidget *widget, const QString &name, const char *skinName)
    {
        // A name of "detail-panels-us" with the dark skin gives detail-panels-us-dark.png, so the
        // two skins do not overwrite each other.
        EXPECT_TRUE(widget->grab().save(screenshotPath(QStringLiteral("%1-%2.png").arg(name, skinName))));
    }
};

TEST_F(DetailPanelsScreenshot, TheTicksPanelAfterTheFundsTabAndTheFiveDayChart)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const auto &[skinId, skinName] : {std::pair{0, "white"}, std::pair{1, "dark"}}) {
        // Applied before the page is opened, so the panels are built under the skin they are
        // pictured in.
        applySkin(skinId);
        // Both values are stored in each round, so the second skin starts from the same tab and
        // chart as the first, whatever the clicks of the first round stored.
        QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFundInflowTabKey"));
        QZPreferenceManager::setPreferenceValue(QVariant(0), QStringLiteral("QZStockMainChartType"));
        QWidget *view = showPage(kTencent);
        QZFundInflowVC *container = funds();
        ASSERT_NE(container, nullptr);
        QTest::mouseClick(container->tabMenu()->tabAt(1), Qt::LeftButton);
        QTest::qWait(200);
        QTest::mouseClick(container->tabMenu()->tabAt(0), Qt::LeftButton);
        QTest::qWait(200);
        QTest::mouseClick(page->klineTimeChartView()->tabMenu()->buttonWithIndex(1), Qt::LeftButton);
        // The five-day chart asks for its own data after the click, so the page gets three more
        // rounds before the picture.
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(300);
            page->refreshDataWithStock(std::nullopt);
        }
        save(view, QStringLiteral("detail-ticks-after-funds-and-five-day"), skinName);
        // Ends this skin's page before the next applySkin() and open().
        page.reset();
    }
}

TEST_F(DetailPanelsScreenshot, OrderBookFundsIndexAndTheConfigurationOnBothSkins)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const auto &[skinId, skinName] : {std::pair{0, "white"}, std::pair{1, "dark"}}) {
        applySkin(skinId);
        QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFundInflowTabKey"));
        QZPreferenceManager::setPreferenceValue(true, QStringLiteral("QZStockInfoBarState"));
        QZPreferenceManager::setPreferenceValue(true, QStringLiteral("QZStockIsFiveSellBuyType"));
        QWidget *view = showPage(kPanelsHsbc);
        ASSERT_TRUE(waitFor([&] { return page->model().has(DetailPart::ADRBox); }));
        QTest::qWait(100);
        save(view, "detail-panels-hk-orderbook", skinName);
        // This click also stores "1" as the selected tab, which outlives the page and is set back
        // before the US page opens.
        QTest::mouseClick(funds()->tabMenu()->tabAt(1), Qt::LeftButton);
        QTest::qWait(150);
        save(view, "detail-panels-hk-funds", skinName);
        save(page->fastView(), "detail-panels-infobar", skinName);

        // The configuration dialog over the page.
        QTimer::singleShot(300, page->view(), [&, name = skinName] {
            // Runs from inside the dialog's own event loop, while profileSetAction() below is
            // still waiting. That is why the timer is armed before the call.
            QDialog *dialog = page->stockBaseInfo()->sortingWindow()->window();
            QTest::qWait(150);
            // Uses the copied name, since C++17 does not let a lambda capture a structured binding
            // such as skinName by reference.
            save(dialog, "detail-panels-config", name);
            // Closing the dialog is what lets profileSetAction() return and the test go on.
            dialog->close();
        });
        page->stockBaseInfo()->profileSetAction();
        view->hide();
        page.reset();

        // Undoes the tab stored by the click above; otherwise the US page would open on its funds
        // tab and the picture would have no order book.
        QZPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QZStockFundInflowTabKey"));
        view = showPage(kApple);
        QTest::qWait(150);
        save(view, "detail-panels-us", skinName);
        view->hide();
        page.reset();

        // The index page has no funds container, so the stored tab needs no reset here.
        view = showPage(kPanelsHsi);
        QTest::qWait(150);
        save(view, "detail-panels-index", skinName);
        view->hide();
        page.reset();
    }
}

} // namespace detail_panels_page_test

namespace detail_panels_page_test {

TEST_F(DetailPanelsPageTest, TheInformationBarCollapsesToItsStripAndComesBack)
{
    // Stored before open(), so the bar starts expanded and its full height can be measured.
    QZPreferenceManager::setPreferenceValue(true, QStringLiteral("QZStockInfoBarState"));
    open(kTencent);
    QZStockFast *fast = page->fastView();
    ASSERT_NE(fast, nullptr);
    page->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->view()));
    // The bar fills a pane of the split view; collapsing changes the pane's height, so that is
    // what gets measured and not the bar's own.
    QWidget *bottom = fast->parentWidget();
    // Nothing remembered yet: the split view's default.
    const int expanded = bottom->height();
    EXPECT_EQ(expanded, 310);
    // This Hong Kong stock has five tabs, while the US stock and the index have three each, so tab
    // index 2 exists for all of them.
    EXPECT_EQ(fast->tabTitles().size(), 5);
    fast->btnExpandAction();
    EXPECT_EQ(bottom->height(), 28);
    EXPECT_FALSE(fast->isExpanded());
    // A tab click brings the remembered height back.
    QTest::mouseClick(fast->tabMenu()->tabAt(2), Qt::LeftButton);
    // One click does two things: it opens the bar, going from 28 back to 310, and selects the
    // clicked tab.
    EXPECT_TRUE(fast->isExpanded());
    EXPECT_EQ(bottom->height(), expanded);
    EXPECT_EQ(fast->selectedType(), 2);
}

} // namespace detail_panels_page_test

#include "quote/detail/QZStckInfoConfigTable.h"

#include <QPushButton>

namespace detail_panels_page_test {

TEST_F(DetailPanelsPageTest, TheHeadersConfigurationButtonOpensTheDialogAndTheTableTakesItsNewHeight)
{
    open(kTencent);
    // Read before any field is removed, as the expected height is stated relative to it.
    const double before = page->model().fieldTableHeightNow();
    auto *button = page->headerInfo()->findChild<QAbstractButton *>(QStringLiteral("configBtn"));
    ASSERT_NE(button, nullptr);
    bool ran = false;
    // Armed before the click, because click() does not return until the dialog is closed. The
    // timer fires inside the dialog's event loop, so the captured locals are still alive.
    QTimer::singleShot(0, page->view(), [&] {
        QZStckInfoConfigVC *vc = page->stockBaseInfo()->sortingVC();
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(vc->selectedSegment(), 0);
        QZStckInfoConfigTable *editor = vc->stortVC();
        // Three fields fewer: one row less.
        for (int i = 0; i < 3; ++i) {
            // Each click takes a field out of the list, so first() is asked for again every time
            // instead of walking the list. The deferred deletion is sent at once, so the removed
            // cell is gone before the next round.
            editor->rightCells().first()->button()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ran = true;
        // Without this the dialog's loop would go on and the click below would not come back.
        page->stockBaseInfo()->sortingWindow()->window()->close();
    });
    button->click();
    // Proves that the dialog really opened and the edits were made; otherwise the height check
    // would be measuring nothing.
    ASSERT_TRUE(ran);
    EXPECT_EQ(page->model().fieldTableHeightNow(), before - 16);
    // The model holds the height as a double and the widget takes whole points: 112 before gives
    // 96 in both.
    EXPECT_EQ(page->stockBaseInfo()->height(), int(before - 16));
}

} // namespace detail_panels_page_test
