#include "market/hk/QZAHMarketVC.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include "session/member/UserModel.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZTableGrid.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

using QZAHMarketVCTest = QZSetterFixture;

TEST_F(QZAHMarketVCTest, WithoutLevelTwoTheBarTakesTheTopFiftyPoints)
{
    for (const bool lv2 : {true, false}) {
        SCOPED_TRACE(lv2);
        UserModel::currentUser()->setCanReadLv2(lv2);
        QZAHMarketVC vc;
        vc.resize(900, 500);
        vc.show();
        vc.viewDidAppear();
        EXPECT_EQ(vc.bmpVC() != nullptr, !lv2);
        EXPECT_EQ(vc.tableGrid()->geometry(), lv2 ? QRect(0, 0, 900, 500) : QRect(0, 50, 900, 450));
        if (!lv2)
            EXPECT_EQ(vc.bmpVC()->geometry(), QRect(0, 0, 900, 50));
        EXPECT_EQ(vc.tableGrid()->rowHeight(), 24.0);
        vc.viewWillDisappear();
    }
}

TEST_F(QZAHMarketVCTest, ARightClickOutsideTheRowsBuildsNoMenu)
{
    QZAHMarketVC vc;
    QZMarketAHListModel row;
    row.setHkSecurityCode(QStringLiteral("00001.HK"));
    row.hkSecurityName = QStringLiteral("沙盒");
    row.hkDataType = QStringLiteral("10000");
    vc.ahLogic()->dataArrM = {row};
    EXPECT_EQ(vc.setupRightClickMenu(QZTableGrid::NotFound), nullptr);
    EXPECT_EQ(vc.setupRightClickMenu(1), nullptr);
    QMenu *menu = vc.setupRightClickMenu(0);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction *action : menu->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"股票预警", "交易"}));
    // The header menu lists every column by title.
    ASSERT_NE(vc.headerMenu(), nullptr);
    EXPECT_EQ(vc.headerMenu()->actions().size(), 15);
    EXPECT_EQ(vc.headerMenu()->actions().at(4)->text(), "H最新价");
}

} // namespace
