// Pictures of the compact watchlist beside the stock detail page, one per
// skin, with a row flashing after a push.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/watchlist/compact/QZFasterOptionalVCTestSupport.h"

#include "common/QZSkinThemeManager.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using QZFasterOptionalScreenshot = qz::test::ScreenshotFixture<QZSetterFixture>;

// Takes a picture of the page and one of the panel in each skin, and on the way checks the
// highlight, the refresh and the flash that the pictures rely on.
TEST_F(QZFasterOptionalScreenshot, BesideTheDetailPageInEachSkin)
{
    UserModel::currentUser()->setCanReadLv2(false);
    qz::test::fastPanelSeedGroups({{"0", "全部"}, {"1", "港股"}, {"2", "美股"}, {"3", "沪深"}},
                                  {{"21", "科技"}, {"22", "长线"}});
    qz::test::FastPanelServers servers;
    // Each change agrees with its last price and previous close, so the pictures show believable
    // rows: 350.200 over 340.000 is 3.00, and 80.150 over 81.000 is -1.05.
    servers.quotes = {
        {"00700.HK", {"腾讯控股", "10000", "350.200", "340.000", "3.00"}},
        {"09988.HK", {"阿里巴巴-SW", "10000", "80.150", "81.000", "-1.05", "0", "", "0"}},
        {"01299.HK", {"友邦保险", "10000", "80.000", "80.000", "0", "1", "停牌"}},
        {"HSI.HK", {"恒生指数", "10001", "17650.32", "17500.10", "0.86"}},
        {"AAPL", {"苹果", "20000", "190.120", "191.000", "-0.46"}},
        {"TSLA", {"特斯拉", "20000", "251.500", "245.000", "2.65"}},
        {".DJI", {"道琼斯", "20001", "38120.55", "38000.00", "0.32"}},
        {"03690.HK", {"美团-W", "10000", "120.300", "118.000", "1.95"}},
    };
    servers.groups = {{"0:", {"00700.HK", "09988.HK", "01299.HK", "HSI.HK", "AAPL", "TSLA", ".DJI", "03690.HK"}}};
    for (const QString &skin : {QStringLiteral("white"), QStringLiteral("dark")}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin == "dark" ? 1 : 0);
        // Receives the panel that the page creates through its services. As a QPointer it turns
        // null when the page deletes the panel.
        QPointer<QZFasterOptionalVC> made;
        qz::QZStockDetailServices s = qz::test::fastPanelDetailServices(servers, &made);
        const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
        auto page = std::make_unique<QZStockDetailVC>(tencent, nullptr, s);
        page->view()->resize(1400, 900);
        page->view()->show();
        page->lifetime().appear();
        page->refreshDataWithStock(tencent);
        ASSERT_TRUE(made);
        made->selectedOneItem("0");
        page->selectFastOptionalList(tencent);
        // The host's stock is highlighted in the panel's list.
        EXPECT_EQ(made->shownList()->logic().selectRow(), 0);
        // The count is taken just before the refresh, so the quotes asked while the page was
        // opening do not satisfy the check.
        const int asked = int(servers.asked.count(QStringLiteral("74")));
        page->refreshDataWithStock(tencent);
        EXPECT_GT(int(servers.asked.count(QStringLiteral("74"))), asked);
        QTest::qWait(50);
        // A push for 苹果 flashes its row.
        StatisticsNotify push;
        push.set_stockcode("AAPL");
        push.set_lastprice("189.80");
        // 苹果 is the fifth code of the group, so its row index is 4. The pictures are taken soon
        // after the push, while the row is still lit.
        made->shownList()->logic().applyPush(push);
        QTest::qWait(20);
        EXPECT_TRUE(made->shownList()->isFlashing(4));
        EXPECT_TRUE(page->view()->grab().save(screenshotPath(QStringLiteral("watchlist-compact-detail-%1.png").arg(skin))));
        EXPECT_TRUE(made->grab().save(screenshotPath(QStringLiteral("watchlist-compact-panel-%1.png").arg(skin))));
        // The page goes before the skin changes, so the next round builds its page afresh in the
        // new skin.
        page.reset();
    }
    // The skin and the member's groups are shared by the whole process, so both are put back for
    // the tests that follow.
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    UserModel::currentUser()->optionalStocksManager()->clearOptional();
}

} // namespace
