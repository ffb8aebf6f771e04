// The panel board as the member uses it against the sandbox broker, in each
// skin: a Hong Kong stock's quote tab switched to ten levels with the book's
// own button, and the watchlist button opening the main window's group
// dialog on the panel's stock; and the detail page's star with the member's
// own groups. Pictures go to QZ_SCREENSHOT_DIR when set.

#include "quote/QZStockPanelsVC.h"
#include "quote/QZSubStockPanelVC.h"
#include "quote/detail/QZStockInfoHeader.h"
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
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <algorithm>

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

// The detail page's star on a security of no group: the pop-up offers the
// member's own groups after 添加自选 (it offered 添加自选 alone), OK with
// one of them ticked puts the security there, and the star again offers to
// take it out of that group only.
TEST_F(QZPanelBoardGroupsWalk, TheDetailPagesStarAddsToAndRemovesFromTheMembersOwnGroup)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !manager->queryGroupStocks().custom.isEmpty(); }, kWaitMs))
        << "the member has no group of its own";
    const qz::OptionalGroup own = manager->queryGroupStocks().custom.first();
    const QString code = QStringLiteral("00005.HK");
    ASSERT_FALSE(manager->codeIsExist(code));
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode(code, "汇丰控股", "10000"));
    QZStockInfoHeader *header = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            header = ctr->window()->findChild<QZStockInfoHeader *>();
            return header && header->isVisible() && header->hasEntity() &&
                   header->stockEntity().stockcode() == code;
        },
        kWaitMs));
    const auto names = [&] {
        QStringList out;
        for (const auto &row : header->popupRows())
            out << row.name;
        return out;
    };

    header->addStockAction();
    ASSERT_GE(header->popupRows().size(), 1 + manager->queryGroupStocks().custom.size());
    EXPECT_EQ(names().first(), QStringLiteral("添加自选"));
    EXPECT_TRUE(names().contains(own.groupName)) << names().join(QLatin1Char(' ')).toStdString();
    auto *box = header->optionalGroupWindow()->findChild<QCheckBox *>(QStringLiteral("group_") +
                                                                      own.groupId);
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    QTest::mouseClick(
        header->optionalGroupWindow()->findChild<QPushButton *>(QStringLiteral("okBtn")),
        Qt::LeftButton);
    const auto ownHolds = [&] {
        const qz::OptionalGroup *group = manager->queryGroupStocks().customGroup(own.groupId);
        return group && std::any_of(group->stocks.cbegin(), group->stocks.cend(),
                                    [&](const QZStockItem &s) { return s.securityCode() == code; });
    };
    ASSERT_TRUE(QTest::qWaitFor(ownHolds, kWaitMs)) << "the ticked group did not take the security";
    EXPECT_TRUE(manager->codeIsExist(code));

    header->addStockAction();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("删除自选"), own.groupName}));
    // As in the group dialog: with 删除自选 ticked the group's box follows it;
    // unticked, the group's box is free and starts unticked.
    QCheckBox *ownBox = header->optionalGroupWindow()->findChild<QCheckBox *>(
        QStringLiteral("group_") + own.groupId);
    ASSERT_NE(ownBox, nullptr);
    EXPECT_TRUE(ownBox->isChecked());
    EXPECT_FALSE(ownBox->isEnabled());
    header->optionalGroupWindow()
        ->findChild<QCheckBox *>(QStringLiteral("group_-1"))
        ->setChecked(false);
    EXPECT_TRUE(ownBox->isEnabled());
    EXPECT_FALSE(ownBox->isChecked());
    ownBox->setChecked(true);
    QTest::mouseClick(
        header->optionalGroupWindow()->findChild<QPushButton *>(QStringLiteral("okBtn")),
        Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ownHolds(); }, kWaitMs)) << "still in the group";
    EXPECT_TRUE(manager->codeIsExist(code)) << "taken out of the whole watchlist too";
}

} // namespace panel_board_groups_walk_test
