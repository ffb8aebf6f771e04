// The panel board as the member uses it against the sandbox broker, in each
// skin: a Hong Kong stock's quote tab switched to ten levels with the book's
// own button, and the watchlist button opening the main window's group
// dialog on the panel's stock. Pictures go to QZ_SCREENSHOT_DIR when set.

#include "quote/QZStockPanelsVC.h"
#include "quote/QZSubStockPanelVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/panels/QZQuotePanelVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "uikit/views/QZButton.h"
#include "watchlist/QZOptionalGroupWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace panel_board_groups_walk_test {

class QZPanelBoardGroupsWalk : public qz::test::TraderWalkFixture
{
protected:
    void walk(const char *theme, const QString &skin)
    {
        holdHongKongMorning();
        signIn();
        if (HasFatalFailure())
            return;
        const QString shots = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        if (QAction *action = ctr->changeThemeMenu()->findChild<QAction *>(QLatin1String(theme))) {
            action->trigger();
            QTest::qWait(200);
        }
        ctr->swithToModule(QZMainWindowCtr::kStockModule, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
        ctr->stockPanelsAction(nullptr);
        QZStockPanelsVC *board = ctr->stockPanelsVC();
        ASSERT_NE(board, nullptr);
        ASSERT_GE(board->panelArray().size(), 2);
        ctr->stocksInterfaceJump(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        QZSubStockPanelVC *first = board->panelArray().first();
        ASSERT_TRUE(first->stockItem().has_value());

        // The quote tab's book from five levels to ten with its own button.
        first->selectChartTab(11);
        QZQuotePanelVC *tab = first->quoteTab(0);
        ASSERT_NE(tab, nullptr);
        auto *ten = tab->levView()->findChild<QAbstractButton *>(QStringLiteral("btnLev10"));
        ASSERT_NE(ten, nullptr);
        if (!tab->levView()->isFiveLev())
            tab->levView()->findChild<QAbstractButton *>(QStringLiteral("btnLev5"))->click();
        const int fiveHeight = tab->levView()->height();
        ten->click();
        EXPECT_EQ(tab->levView()->numberOfRows(), 10);
        EXPECT_EQ(tab->levView()->height(), fiveHeight + 100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->levView()->buyArray().isEmpty(); }, kWaitMs))
            << "the ten-level book stays empty";
        QTest::qWait(1500);
        if (!shots.isEmpty())
            ctr->window()->grab().save(QDir(shots).filePath(QStringLiteral("panelboard-tenlevels-%1.png").arg(skin)));

        // The watchlist button: the group dialog on the panel's stock.
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        const bool listed = manager->codeIsExist(first->stockItem()->securityCode());
        first->addOptionalAction();
        ASSERT_NE(ctr->optionalGroupWindow(), nullptr);
        QWidget *dialog = ctr->optionalGroupWindow()->window();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, kWaitMs));
        // Nothing changed before the member chose in the dialog.
        EXPECT_EQ(manager->codeIsExist(first->stockItem()->securityCode()), listed);
        if (!shots.isEmpty()) {
            QTest::qWait(200);
            const QRect both = ctr->window()->frameGeometry().united(dialog->frameGeometry());
            QPixmap picture(both.size());
            picture.fill(Qt::black);
            QPainter painter(&picture);
            painter.drawPixmap(ctr->window()->frameGeometry().topLeft() - both.topLeft(), ctr->window()->grab());
            painter.drawPixmap(dialog->frameGeometry().topLeft() - both.topLeft(), dialog->grab());
            painter.end();
            picture.save(QDir(shots).filePath(QStringLiteral("panelboard-group-dialog-%1.png").arg(skin)));
        }
        dialog->close();
    }
};

TEST_F(QZPanelBoardGroupsWalk, TenLevelsAndTheGroupDialogWhite)
{
    walk("themeWhite", QStringLiteral("white"));
}

TEST_F(QZPanelBoardGroupsWalk, TenLevelsAndTheGroupDialogDark)
{
    walk("themeDark", QStringLiteral("dark"));
}

} // namespace panel_board_groups_walk_test
