// The US condition pane: titles over both pages, the US heights and frames,
// the refill and the gathered records.

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"
#include "screener/conditions/QZUSStockPickerAllAspectsVC.h"
#include "screener/conditions/QZUSStockPickerFundamentalVC.h"
#include "screener/conditions/QZUSStockPickerVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZVirtualTime.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives one live US pane through its menus, typed fields, tabs and a stored plan, and reads back
// titles, geometry and records. Each test gets a new pane in an 800 pixel high window, with a
// callback that counts requests. Typed text counts only after virtual time has been advanced,
// while menu choices need no such step here. The two condition pages are single widgets that the
// 全部 tab takes over, so the tab selected decides their parent and frames.
class QZUSStockPickerVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        host.resize(300, 800);
        pane = new QZUSStockPickerVC(&host);
        pane->setGeometry(0, 0, 300, 800);
        pane->setRequestBlock([this] { ++requests; });
        host.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Reads the tab titles as shown, counts included, in tab order; a page with nothing set has no
    // brackets at all.
    QStringList usPaneTitles() const
    {
        QStringList list;
        for (int i = 0; i < 3; ++i)
            list.append(pane->tabMenu()->tabAt(i)->title());
        return list;
    }

    // Members are destroyed in reverse order, so the host and its child pane go while the virtual
    // clock still exists.
    QZVirtualTimeScope time;
    QWidget host;
    QZUSStockPickerVC *pane = nullptr;
    int requests = 0;
};

TEST_F(QZUSStockPickerVCTest, TitlesCountBothPages)
{
    EXPECT_EQ(pane->objectName(), QStringLiteral("QZUSStockPickerVC"));
    EXPECT_EQ(usPaneTitles(), (QStringList{"基本面", "技术面", "全部"}));
    QZUSStockPickerFundamentalVC *fundamental = pane->usFundamentalVC();
    fundamental->exchangeMenuClick(2);
    fundamental->indexMenuClick(1);
    QTest::keyClicks(fundamental->findChild<QZConditionRangeField *>("roeFromTF"), QStringLiteral("-5"));
    // The typed field joins the count after this step. Exchange, index and ROE make 3 on the first
    // page, and 全部 shows the sum of both pages: 3 + 0 here, 3 + 1 after the price is typed.
    time.advance(200);
    EXPECT_EQ(usPaneTitles(), (QStringList{"基本面(3)", "技术面", "全部(3)"}));
    // One request for each menu choice and one for the field: the two key presses of -5 are
    // gathered into a single request.
    EXPECT_EQ(requests, 3);
    QTest::keyClicks(pane->technicalVC()->fromField(0), QStringLiteral("10"));
    time.advance(200);
    EXPECT_EQ(usPaneTitles(), (QStringList{"基本面(3)", "技术面(1)", "全部(4)"}));
    EXPECT_EQ(pane->technicalVC()->marketType(), 2);

    // Exchange and index records lead, the technical records follow.
    const QList<PickerConditionParam> records = pane->packageRequestParams();
    // Unset conditions have records too: 33 come out although four are set. The technical ones
    // start at index 2 + 14 = 16, which the lastPrice check relies on.
    ASSERT_EQ(records.size(), 2 + 14 + 17);
    EXPECT_EQ(records[0].key(), "exchangeCode");
    EXPECT_EQ(records[1].key(), "indexCode");
    EXPECT_EQ(records[2].key(), "totalMarketCap");
    EXPECT_EQ(records[16].key(), "lastPrice");

    pane->resetConditions();
    EXPECT_EQ(usPaneTitles(), (QStringList{"基本面", "技术面", "全部"}));
}

// The document is as high as the larger of the page's minimum and the pane height less 213. The
// fundamental page therefore keeps 657 at a pane height of 800, where 587 would be left.
TEST_F(QZUSStockPickerVCTest, DocumentHeightsAndTheAllAspectsFrames)
{
    // 800 - 213 = 587 under each minimum.
    EXPECT_EQ(pane->clipBgView()->height(), 657);
    pane->tabMenu()->selectTab(1);
    EXPECT_EQ(pane->clipBgView()->height(), 587);
    pane->tabMenu()->selectTab(2);
    EXPECT_EQ(pane->clipBgView()->height(), 1201);
    EXPECT_EQ(pane->allVC()->objectName(), QStringLiteral("QZUSStockPickerAllAspectsVC"));
    EXPECT_EQ(pane->allVC()->size(), QSize(270, 1201));
    // (0, 544, 270, 657) and (0, 0, 270, 555) from the bottom left.
    EXPECT_EQ(pane->fundamentalVC()->geometry(), QRect(0, 0, 270, 657));
    // Top-left y is 1201 - 0 - 555 = 646, and for the fundamental page 1201 - 544 - 657 = 0. The
    // two frames overlap by 657 - 646 = 11 pixels.
    EXPECT_EQ(pane->technicalVC()->geometry(), QRect(0, 646, 270, 555));
    // Now 1600 - 213 = 1387 exceeds the minimum of 1201, so the document stretches with the pane.
    host.resize(300, 1600);
    pane->resize(300, 1600);
    EXPECT_EQ(pane->clipBgView()->height(), 1387);
}

TEST_F(QZUSStockPickerVCTest, RefillSelectsAllAndRunsTheCallbackOnce)
{
    pane->usFundamentalVC()->exchangeMenuClick(1);
    // The exchange choice above may have counted a request; from zero, the 1 expected below
    // belongs to the refill alone.
    requests = 0;
    QZMyStrategyPlanModel plan;
    plan.setPickType(QStringLiteral("3"));
    // The plan has no exchangeCode, so the exchange chosen before must fall back to 全部. A range
    // counts once whether one end is filled (peg) or both (swing): index and peg give 2, swing
    // gives 1 on the technical page.
    plan.setPickIndexInfo(QStringLiteral(R"({"indexCode":"GSPC","peg":["","2"],"swing":["3","4"]})"));
    pane->fillStrategyDataWithModel(plan);
    EXPECT_EQ(pane->currentIndex(), 2);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(usPaneTitles(), (QStringList{"基本面(2)", "技术面(1)", "全部(3)"}));
    EXPECT_EQ(pane->usFundamentalVC()->exchangeLabel()->text(), QStringLiteral("全部"));
    EXPECT_EQ(pane->usFundamentalVC()->indexLabel()->text(), QStringLiteral("标普500   "));
    EXPECT_EQ(pane->fundamentalVC()->parentWidget(), pane->allVC());
}

} // namespace
