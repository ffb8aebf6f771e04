/*
 * Checks the AH market list screen as a widget: its layout with and without the Level-2 right, its
 * row and header menus, and the bell in the name cell. Most checks write rows straight into the
 * logic's dataArrM, so the menus and cells can be asked for without waiting for a reply. The
 * header menu, the grid and the logic work on one shared column list, so a move made through the
 * menu has to show in all of them.
 */
#include "market/hk/QZAHMarketVC.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZMainWindowHook.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridActionCell.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

using QZAHMarketVCTest = QZSetterFixture;

// One ordinary Hong Kong stock.
QZMarketAHListModel ahVcTestRow()
{
    QZMarketAHListModel row;
    row.setHkSecurityCode(QStringLiteral("00001.HK"));
    row.hkSecurityName = QStringLiteral("沙盒");
    row.hkDataType = QStringLiteral("10000");
    return row;
}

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
        // The bar is 50 high, so the grid starts at y 50 and keeps 500 - 50 = 450 of the height.
        EXPECT_EQ(vc.tableGrid()->geometry(), lv2 ? QRect(0, 0, 900, 500) : QRect(0, 50, 900, 450));
        if (!lv2) {
            EXPECT_EQ(vc.bmpVC()->geometry(), QRect(0, 0, 900, 50));
        }
        EXPECT_EQ(vc.tableGrid()->rowHeight(), 24.0);
        vc.viewWillDisappear();
    }
}

TEST_F(QZAHMarketVCTest, ARightClickOutsideTheRowsBuildsNoMenu)
{
    QZAHMarketVC vc;
    vc.ahLogic()->dataArrM = {ahVcTestRow()};
    // With one row the only valid index is 0: NotFound means no row was hit, and 1 is one past the
    // end.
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

TEST_F(QZAHMarketVCTest, TheHeaderMenuMovesColumnsAndTheBellOpensTheAlertList)
{
    QZAHMarketVC vc;
    QZMarketAHListModel row = ahVcTestRow();
    row.warningSign = QStringLiteral("1");
    vc.ahLogic()->dataArrM = {row};
    // A reference, not a copy: the checks below read the new order through it after a move.
    const auto &columns = *vc.ahLogic()->arrColumns();

    // Right-clicked on "H最新价": its own item is off; "序号" goes in front of it.
    vc.validateMenu(vc.headerMenu(), columns[4].get());
    Q_EMIT vc.headerMenu()->aboutToShow();
    for (qint64 i = 0; i < vc.headerMenu()->actions().size(); ++i)
        EXPECT_EQ(vc.headerMenu()->actions().at(i)->isEnabled(), i != 4) << i;
    vc.headerMenu()->actions().at(0)->trigger();
    // Taking "num" out of index 0 shifts the columns 1 to 4 down by one; put back in front of
    // "hkLastPrice" it lands at 3, which returns that column to 4.
    EXPECT_EQ(columns[3]->identifier(), "num");
    EXPECT_EQ(columns[4]->identifier(), "hkLastPrice");
    EXPECT_EQ(vc.tableGrid()->gridColumns(), vc.ahLogic()->arrColumns());

    // The name cell's bell, wired at its first draw, opens the row's alerts.
    QStringList opened;
    QZMainWindowHook::setMyWarningListRequestHandler(
        [&opened](const QVariant &item) { opened << item.value<QZStockItem>().securityCode(); });
    qint64 nameColumn = 0;
    while (columns[size_t(nameColumn)]->identifier() != "hkSecurityName")
        ++nameColumn;
    // Asking for the value comes first, because the bell's block and sign are read from the cell
    // right after it.
    EXPECT_EQ(vc.objectValueForColumn(vc.tableGrid(), nameColumn, 0), QVariant("沙盒"));
    auto *bell = dynamic_cast<QZTableGridActionCell *>(columns[size_t(nameColumn)]->dataCell().get());
    ASSERT_TRUE(bell && bell->clickWarningImgBlock);
    EXPECT_EQ(bell->warningSign(), "1");
    bell->clickWarningImgBlock(nameColumn, 0);
    EXPECT_EQ(opened, QStringList{"00001.HK"});
    // The handler captures a local list by reference, so it must not outlive this test.
    QZMainWindowHook::setMyWarningListRequestHandler(nullptr);

    // Each right click makes the row menu afresh.
    QPointer<QMenu> first = vc.setupRightClickMenu(0);
    QMenu *second = vc.setupRightClickMenu(0);
    EXPECT_NE(first.data(), second);
    EXPECT_EQ(second->objectName(), "ahRowMenu");
    // The old menu is deleted later, not at once, so the pending deletions are sent by hand before
    // the QPointer can read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(vc.rightClickMenu(), second);
}

} // namespace
