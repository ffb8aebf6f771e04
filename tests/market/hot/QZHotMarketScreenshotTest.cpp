/*
 * Renders the market dashboards in the white and the black skin and saves them as pictures. The
 * first test takes the Hong Kong dashboard with the level-2 right denied and no broker; the second
 * wires the tiles of all three dashboards to a sandbox broker, waits for their answers and then
 * grabs the window. The checks cover that the requests finish and the files are saved, not what
 * the pictures show.
 */
#include "market/hot/QZHKMarketHot.h"
#include "market/hot/QZHSMarketHot.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "market/hot/QZHotMarketBarChartVC.h"
#include "market/hot/QZHotMarketPlateVC.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketTimeChartVC.h"
#include "market/hot/QZHotMarketZdVC.h"
#include "market/hot/QZUSMarketHot.h"

#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "session/member/UserModel.h"

#include <QTest>

namespace {

using QZHotMarketScreenshotTest = qz::test::ScreenshotFixture<QZSetterFixture>;

TEST_F(QZHotMarketScreenshotTest, TheHongKongDashboardOfABasicQuoteMemberInEachSkin)
{
    // The current user is shared by the whole process, so the right is granted again at the end of
    // the test.
    UserModel::currentUser()->setCanReadLv2(false);
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        applySkin(skinId);
        // Built inside the loop and after applySkin, so each picture comes from a dashboard
        // created under its own skin.
        QZHKMarketHot hot;
        hot.resize(1040, 700);
        hot.show();
        hot.viewDidAppear();
        // Runs the event loop for a moment so that posted layout and paint work is done before the
        // grab.
        QTest::qWait(80);
        EXPECT_TRUE(hot.grab().save(screenshotPath(QStringLiteral("market-hk-dashboard-bmp-%1.png").arg(skin))));
    }
    UserModel::currentUser()->setCanReadLv2(true);
}

// The built tiles ask the sandbox, so the dashboards show live rows.
TEST_F(QZHotMarketScreenshotTest, TheThreeDashboardsWithTheirRankingTilesInEachSkin)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
    sandbox.broker.setPushInterval(0);
    // A traded session, so turnover, swings and money flows are not zero.
    for (int i = 0; i < 120; ++i)
        sandbox.broker.market().step();
    qz::test::SandboxQuoteSession quotes(sandbox);
    ASSERT_TRUE(quotes.connect());
    UserModel::currentUser()->setCanReadLv2(true);
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        applySkin(skinId);
        for (const char *market : {"hk", "us", "a-share"}) {
            std::unique_ptr<qz::QZHotMarketContainer> hot;
            // Wrapping one side in std::string compares the characters; two plain pointers would
            // compare addresses.
            if (market == std::string("hk"))
                hot = std::make_unique<QZHKMarketHot>();
            else if (market == std::string("us"))
                hot = std::make_unique<QZUSMarketHot>();
            else
                hot = std::make_unique<QZHSMarketHot>();
            hot->resize(1040, 700);
            hot->show();
            hot->viewDidAppear();
            // Borrowed pointers to the request owners of the tiles; they are valid while this
            // dashboard lives, which covers the wait below.
            QList<QObject *> owners;
            // findChildren searches the whole widget tree, and a dashboard without tiles of this
            // type gives an empty list, so the same loops serve all three markets.
            for (QZHotMarketZdVC *zd : hot->findChildren<QZHotMarketZdVC *>()) {
                // The dashboard was built without a socket manager, so the tile gets one before it
                // is told to refresh.
                zd->logic()->setSockets(quotes.manager());
                zd->refreshData();
                owners.append(zd->logic()->lifetime().owner());
            }
            for (QZHotMarketRankVC *rank : hot->findChildren<QZHotMarketRankVC *>()) {
                rank->logic()->setSockets(quotes.manager());
                rank->logic()->refresh();
                owners.append(rank->logic()->lifetime().owner());
            }
            for (QZHotMarketPlateVC *plate : hot->findChildren<QZHotMarketPlateVC *>()) {
                plate->logic()->setSockets(quotes.manager());
                plate->refreshHotMarketBlockData();
                owners.append(plate->logic()->lifetime().owner());
            }
            for (QZHotMarketBarChartVC *bars : hot->findChildren<QZHotMarketBarChartVC *>()) {
                bars->logic()->setSockets(quotes.manager());
                bars->refreshStockUpDownBarChart();
                owners.append(bars->logic()->lifetime().owner());
            }
            for (QZHotMarketTimeChartVC *index : hot->findChildren<QZHotMarketTimeChartVC *>()) {
                index->logic()->setSockets(quotes.manager());
                // The chart panel has sockets of its own beside those of the tile's logic, and is
                // reloaded separately from the quote line.
                index->chartPanel()->setSockets(quotes.manager());
                index->chartPanel()->reloadData();
                index->refreshTimeChart();
                owners.append(index->logic()->lifetime().owner());
            }
            // Waits for all owners together, so the slowest tile decides when the picture may be
            // taken.
            EXPECT_TRUE(qz::test::SandboxQuoteSession::waitFor([&owners] {
                for (QObject *o : owners)
                    if (qz::Request::pendingCount(o) > 0)
                        return false;
                return true;
            }));
            QTest::qWait(300);
            EXPECT_TRUE(hot->grab().save(screenshotPath(QStringLiteral("market-%1-dashboard-tiles-%2.png").arg(QLatin1String(market), skin))));
            // Pairs with viewDidAppear above, before the dashboard is destroyed at the end of this
            // pass.
            hot->viewWillDisappear();
        }
    }
    // By now the dashboards are gone, so no tile is left using the session when it disconnects.
    quotes.disconnect();
    sandbox.stop();
}

} // namespace
