// Pictures of the watchlist page on the sandbox: 全部 with Level-2, 港股
// without it (the basic-quote bar above the grid), in both skins.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/watchlist/QZOptionalPageTestFixture.h"

#include "sandbox/SandboxMarket.h"
#include "watchlist/QZOptionalVC.h"
#include "watchlist/QZSubOptionalStockVC.h"

#include <QTest>

namespace {

using QZOptionalScreenshotTest = qz::test::ScreenshotFixture<QZOptionalPageFixture>;

// Each skin gets one page that serves both pictures: the first with the Level-2 right on, the
// second on the tab at index 1 after the right is gone.
TEST_F(QZOptionalScreenshotTest, AllGroupWithLevel2AndHongKongWithBasicQuotes)
{
    store()->setStocks(memberNo, {{"00700.HK", "腾讯控股", "10000"}, {"09988.HK", "阿里巴巴-W", "10000"},
                                  {"00005.HK", "汇丰控股", "10000"}, {"01299.HK", "友邦保险", "10000"},
                                  {"HSI.HK", "恒生指数", "10001"},   {"AAPL", "苹果", "20000"},
                                  {"TSLA", "特斯拉", "20000"},       {"MSFT", "微软", "20000"},
                                  {"600519.SH", "贵州茅台", "30000"}, {"000001.SZ", "平安银行", "30000"}});
    // The market is stepped before the first page is built, so the loop over the skins adds no
    // steps of its own between the pictures.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        // The skin comes before the page is constructed, so the view is built under the skin it is
        // pictured in.
        applySkin(skinId);
        UserModel::currentUser()->setCanReadLv2(true);
        QZOptionalVC vc;
        QWidget *view = vc.view();
        vc.tabViewVC()->setSockets(quotes.manager());
        QZSubOptionalStockLogic *l = vc.stockVC()->optionalLogic();
        l->setSockets(quotes.manager(), quotes.manager());
        view->resize(1100, 480);
        view->show();
        manager()->newQueryOptStockGroups();
        // Settled means that the first row has a last price, the list's logic has no request open,
        // and the manager has no more than m_staleManagerRequests. Comparing with that count
        // instead of zero keeps the requests it covers from holding up the wait.
        const auto settled = [&] {
            return qz::test::SandboxQuoteSession::waitFor([&] {
                return !l->dataArrM.isEmpty() && !l->dataArrM.first().lastPrice.isEmpty()
                       && qz::Request::pendingCount(l->lifetime().owner()) == 0
                       && qz::Request::pendingCount(manager()) <= m_staleManagerRequests;
            });
        };
        ASSERT_TRUE(settled());
        // Data can be in before the widgets have painted it; waiting runs the event loop once more
        // ahead of the grab.
        QTest::qWait(30);
        const char *skin = skinId == 0 ? "white" : "black";
        EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("watchlist-all-lv2-%1.png").arg(QLatin1String(skin)))));

        // The right goes before the click, so the tab's list is loaded without Level-2 from the
        // start.
        UserModel::currentUser()->setCanReadLv2(false);
        QTest::mouseClick(vc.tabViewVC()->items().at(1), Qt::LeftButton);
        ASSERT_TRUE(settled());
        ASSERT_EQ(l->stockListType, 1);
        EXPECT_TRUE(vc.stockVC()->bmpShown());
        QTest::qWait(30);
        EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("watchlist-hk-bmp-%1.png").arg(QLatin1String(skin)))));
        view->hide();
    }
    UserModel::currentUser()->setCanReadLv2(true);
}

} // namespace
