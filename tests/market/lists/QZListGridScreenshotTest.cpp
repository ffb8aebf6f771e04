/*
 * Loads a US list and an A-share constituent list from the sandbox and saves a picture of each
 * under both skins. Each test steps the market, then for each skin builds a new view, connects its
 * sockets, shows it, sets the list's choices and starts the load. The grab waits until rows have
 * arrived.
 */
#include "tests/market/lists/QZStockListGridTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"

#include <QTest>

namespace {

using qz::test::SandboxQuoteSession;
using QZListGridScreenshotTest = qz::test::ScreenshotFixture<QZStockListGridTestFixture>;

// Any id but 0 gives "black"; the name keeps the second skin's picture from overwriting the first.
const char *listGridSkinName(qint64 skinId) { return skinId == 0 ? "white" : "black"; }

// Both conditions count: no pending requests is also true before one is sent, and rows can exist
// while another is outstanding. A list that stays empty never settles.
template <typename Logic> bool listGridSettled(Logic *logic)
{
    return SandboxQuoteSession::waitFor(
        [logic] { return !logic->dataArrM.isEmpty() && qz::Request::pendingCount(logic->lifetime().owner()) == 0; });
}

TEST_F(QZListGridScreenshotTest, NasdaqCheapestFirst)
{
    // Stepped once, outside the loop, so the second skin is not another 40 steps on.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        QZSubUSStockVC vc;
        vc.logic()->setSockets(quotes.manager());
        vc.resize(1280, 640);
        vc.show();
        vc.viewDidAppear();
        QZStockListGridLogic *logic = vc.gridLogic();
        logic->sortKey = "lastPrice";
        logic->sortAsc = "ASC";
        logic->enterList(19);
        ASSERT_TRUE(listGridSettled(logic));
        QTest::qWait(20);
        EXPECT_TRUE(vc.grab().save(
            screenshotPath(QStringLiteral("us-nasdaq-cheapest-%1.png").arg(QLatin1String(listGridSkinName(skinId))))));
    }
}

// Needs at least one block of type 30007, since the first one's code is used.
TEST_F(QZListGridScreenshotTest, AShareConceptConstituents)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        QZHSSectionList list;
        list.logic()->setSockets(quotes.manager());
        list.resize(1280, 640);
        list.show();
        list.viewDidAppear();
        QZSectionListGridLogic *logic = list.sectionLogic();
        logic->stockListType = 32;
        logic->setConceptCode(SandboxUSAShareLists::blocksOfType("30007").first().securityCode);
        logic->refreshConceptData();
        ASSERT_TRUE(listGridSettled(logic));
        QTest::qWait(20);
        EXPECT_TRUE(list.grab().save(screenshotPath(
            QStringLiteral("ashare-concept-constituents-%1.png").arg(QLatin1String(listGridSkinName(skinId))))));
    }
}

} // namespace
