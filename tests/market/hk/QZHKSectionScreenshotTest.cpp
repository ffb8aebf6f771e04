/*
 * Renders the section list and the pop-up with a stock's blocks in both skins and saves each as a
 * PNG. Every test runs the sandbox market first, then for each skin builds the widget, waits for
 * its rows and grabs it. The checks cover loading and saving; the pictures themselves are not
 * compared here.
 */
#include "tests/market/hk/QZHKSectionTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/hk/QZHKSectionList.h"
#include "market/hk/QZSpecifiedSectionVC.h"
#include "market/hk/QZSpecifiedSectionLogic.h"
#include "sandbox/SandboxMarket.h"
#include "session/records/QZStockItem.h"

#include <QTest>

namespace {

using qz::test::SandboxQuoteSession;

using QZHKSectionScreenshotTest = qz::test::ScreenshotFixture<QZHKSectionTestFixture>;

// Gives the skin's part of the file name. Any id other than 0 counts as black; the tests pass 0
// and 1.
const char *skinName(qint64 skinId)
{
    return skinId == 0 ? "white" : "black";
}

// A visible section list with its own logic, separate from the fixture's. The logic is handed to
// the list and read back through sectionLogic(), so this class keeps no second pointer to it. The
// sockets are set before the list is shown, so that they are in place when it appears.
class ShownSectionList
{
public:
    ShownSectionList(QZHKSectionSubscriptions *subscriptions, QZSocketManager *sockets)
    {
        auto *logic = new QZHKSectionListLogic(nullptr, subscriptions);
        logic->setSockets(sockets);
        list = std::make_unique<QZHKSectionList>(logic);
        list->resize(1280, 640);
        list->show();
        list->viewDidAppear();
    }
    QZHKSectionListLogic *logic() const { return list->sectionLogic(); }
    bool settle() const
    {
        // Stricter than the fixture's settle(): rows must be there as well, so an empty list is
        // never grabbed.
        QZHKSectionListLogic *asking = logic();
        return SandboxQuoteSession::waitFor([asking] {
            return !asking->dataArrM.isEmpty() && qz::Request::pendingCount(asking->lifetime().owner()) == 0;
        });
    }
    std::unique_ptr<QZHKSectionList> list;
};

TEST_F(QZHKSectionScreenshotTest, HangSengConstituentsBlinkingAfterPushes)
{
    // The steps run once, ahead of the skin loop, and before any list asks for its rows.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        ShownSectionList shown(&subscriptions, quotes.manager());
        QZHKSectionListLogic *l = shown.logic();
        l->stockListType = QZHKSectionListLogic::kIndexList;
        l->changeIndexListType(1);
        l->requestIndexListData();
        ASSERT_TRUE(shown.settle());
        shown.list->syncVisibleRows();
        l->resubscribeDatas();
        ASSERT_FALSE(l->subscribeDatas.isEmpty());
        m_scheduler.advance(2000);
        // Every third visible row trades at a price it had today: its high
        // (up) or its low (down), else its ask or bid.
        for (qsizetype row = 0; row < 12; row += 3) {
            // Rows 0, 3, 6 and 9 are visited: 0 and 6 are even and go up, 3 and 9 go down.
            const QZMarketListBlinkModel &r = l->dataArrM.at(row);
            const bool up = row % 2 == 0;
            QString price = up ? r.highPrice : r.lowPrice;
            // A push at the price already shown would be no change to blink for, so an empty or
            // equal price falls back to the ask or bid.
            if (price.isEmpty() || price == r.lastPrice)
                price = up ? r.askPrice : r.bidPrice;
            postStatistics(r.securityCode(), price);
        }
        // Moves the scheduler on by one frame, so that the pushed rows are due for painting before
        // the grab.
        m_scheduler.advance(QZHKSectionListLogic::kFrameMs);
        QTest::qWait(20);
        const QString name = QStringLiteral("hk-hsi-constituents-pushes-%1.png").arg(QLatin1String(skinName(skinId)));
        EXPECT_TRUE(shown.list->grab().save(screenshotPath(name)));
    }
}

TEST_F(QZHKSectionScreenshotTest, IndustryConstituentsAndAllIndustries)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        ShownSectionList shown(&subscriptions, quotes.manager());
        QZHKSectionListLogic *l = shown.logic();
        l->stockListType = QZHKSectionListLogic::kIndustryList;
        l->setIndustryStockCode(QStringLiteral(""));
        l->refreshIndustryData();
        ASSERT_TRUE(shown.settle());
        QTest::qWait(20);
        EXPECT_TRUE(shown.list->grab().save(
            screenshotPath(QStringLiteral("hk-industries-%1.png").arg(QLatin1String(skinName(skinId))))));
        // The same list goes on to level 2: with a block code set, the same refresh call brings
        // constituents.
        l->setIndustryStockCode(QStringLiteral("HKI001.HK"));
        l->refreshIndustryData();
        ASSERT_TRUE(shown.settle());
        QTest::qWait(20);
        EXPECT_TRUE(shown.list->grab().save(
            screenshotPath(QStringLiteral("hk-industry-constituents-%1.png").arg(QLatin1String(skinName(skinId))))));
    }
}

TEST_F(QZHKSectionScreenshotTest, BlocksOfAStockPopUp)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        QZSpecifiedSectionVC vc;
        vc.logic()->setSockets(quotes.manager());
        vc.view()->show();
        vc.requestSpecifiedSectionWithItem(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
        QObject *owner = vc.logic()->lifetime().owner();
        // The same two conditions as ShownSectionList::settle(), written out because the pop-up
        // has a different logic class.
        ASSERT_TRUE(SandboxQuoteSession::waitFor(
            [&vc, owner] { return !vc.logic()->dataArrM.isEmpty() && qz::Request::pendingCount(owner) == 0; }));
        QTest::qWait(20);
        EXPECT_TRUE(vc.view()->grab().save(
            screenshotPath(QStringLiteral("hk-blocks-of-a-stock-%1.png").arg(QLatin1String(skinName(skinId))))));
    }
}

} // namespace
