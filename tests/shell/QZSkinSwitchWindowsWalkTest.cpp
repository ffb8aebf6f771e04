// The trader's walk through a skin switch with other windows open, against the
// sandbox broker on loopback: the message centre and the mini window are open
// over the main window when the member picks the other skin. The rebuild
// takes them down after the main window; the program must go on, in the new
// skin, on the page it showed.

#include "common/QZSkinThemeManager.h"
#include "market/list/QZBaseMarketListLogic.h"
#include "market/list/QZBaseMarketListVC.h"
#include "quote/floating/QZAppMiniWC.h"
#include "screener/QZStrategyVC.h"
#include "screener/conditions/QZHKStockPickerVC.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "shell/QZMessageWC.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "tests/support/QZBarSlot.h"
#include "tests/support/QZBoundedExec.h"
#include "tests/support/QZQuitCounter.h"
#include "tests/support/QZTextContrast.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/page/QZTradeVC.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZScrollView.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace skin_switch_windows_walk_test {

class QZSkinSwitchWindowsWalkTest : public qz::test::TraderWalkFixture
{
};

TEST_F(QZSkinSwitchWindowsWalkTest, ASwitchWithTheMessageCentreAndMiniWindowOpenKeepsTheProgram)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->openMessageCenterWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctr->hasMessageWC() && ctr->messageWC()->isWindowVisible(); }, kWaitMs));
    ctr->shortcutMiniWindow();
    ASSERT_NE(ctr->miniWC(), nullptr);
    ASSERT_TRUE(ctr->miniWC()->window()->isVisible());

    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const qint64 other = skin->skinID() == 0 ? 1 : 0;
    // In the program's own loop, where Qt ends the program when its last
    // shown window closes.
    QZQuitCounter quits;
    bool shownAgain = false;
    QTimer::singleShot(0, ctr, [skin, other] { skin->changeThemeStyle(other); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (root->mainWindowCtr()->window() && root->mainWindowCtr()->window()->isVisible() &&
            skin->skinID() == other) {
            shownAgain = true;
            QCoreApplication::exit(0);
        }
    });
    poll.start(50);
    qzExecBounded(kWaitMs, 1);
    poll.stop();
    EXPECT_EQ(quits.count, 0) << "the skin switch asked the program to quit";
    EXPECT_TRUE(shownAgain) << "the main window did not come back in the new skin";
    EXPECT_FALSE(root->mainWindowCtr()->hasMessageWC() &&
                 root->mainWindowCtr()->messageWC()->isWindowVisible());
    skin->changeThemeStyle(other == 0 ? 1 : 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return root->mainWindowCtr()->window()->isVisible(); }, kWaitMs));
}

// The trade page and the stock picker in the dark skin: the trade card is
// larger than the window and the picker's conditions longer than their pane,
// and every bar they show is as dark as the page, not the platform's light
// one.
class QZDarkSkinBarsWalkTest : public QZSkinSwitchWindowsWalkTest
{
protected:
    // The next walk starts on the white skin.
    void TearDown() override
    {
        useSkin(0);
        QZSkinSwitchWindowsWalkTest::TearDown();
    }

    static void useSkin(qint64 skinID)
    {
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        if (skin->skinID() != skinID)
            skin->changeThemeStyle(skinID);
    }

    void expectDarkBars(const char *page)
    {
        SCOPED_TRACE(page);
        int seen = 0;
        for (QScrollBar *bar : root->mainWindowCtr()->window()->findChildren<QScrollBar *>()) {
            if (!bar->isVisible() || bar->width() < 4 || bar->height() < 4)
                continue;
            ++seen;
            const QColor slot = qzBarSlotColour(bar);
            EXPECT_LT(slot.lightness(), 128)
                << qPrintable(bar->parentWidget()->parentWidget()->metaObject()->className()) << " "
                << slot.name().toStdString();
        }
        EXPECT_GT(seen, 0) << "no bar shown";
        picture(QStringLiteral("dark-bars-") + QLatin1String(page));
    }
};

TEST_F(QZDarkSkinBarsWalkTest, TheTradePageAndTheStockPickerShowDarkBars)
{
    signIn();
    if (HasFatalFailure())
        return;
    useSkin(1);
    QZTradeVC *page = openUnlockedTrade();
    ASSERT_NE(page, nullptr);
    QZTradeCardVC *card = page->HKTradeVC();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return card->bgScrollView()->verticalScrollBar()->isVisible(); }, kWaitMs));
    expectDarkBars("trade");

    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStrategyModule, std::nullopt);
    QZStrategyVC *screener = ctr->strategyVC();
    ASSERT_NE(screener, nullptr);
    screener->jumpToFirstMenu(1, 0, 0, QVariant());
    QZHKStockPickerVC *pane = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            pane = ctr->window()->findChild<QZHKStockPickerVC *>();
            return pane && pane->isVisible() &&
                   pane->scrollView()->verticalScrollBar()->isVisible();
        },
        kWaitMs));
    expectDarkBars("stock-picker");
}

// The menu's 修改交易密码 with trading unlocked, in the dark skin and back in
// the white: the window's captions read on it (in the dark skin they were the
// skin's light text on a white window).
TEST_F(QZDarkSkinBarsWalkTest, TheChangeTradePasswordWindowReadsInBothSkins)
{
    signIn();
    if (HasFatalFailure())
        return;
    ASSERT_NE(openUnlockedTrade(), nullptr);
    for (const qint64 skinID : {1, 0}) {
        SCOPED_TRACE(skinID);
        useSkin(skinID);
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->modkfyTradePwd();
        QZModifyDealPasswordWindow *change = ctr->mdfTradPwdWinCtr();
        ASSERT_NE(change, nullptr);
        ASSERT_NE(change->window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(change->window()));
        for (QLabel *caption : change->window()->findChildren<QLabel *>()) {
            SCOPED_TRACE(caption->text().toStdString());
            EXPECT_GT(qzShownTextContrast(caption), 100) << "the caption is lost on the window";
        }
        picture(change->window(),
                QStringLiteral("change-trade-password-skin-") + QString::number(skinID));
        change->window()->close();
    }
}

// The watchlist's row menu in the dark skin: a dark menu whose items read
// in the skin's light text (they were black on it).
TEST_F(QZDarkSkinBarsWalkTest, TheWatchlistsRowMenuReadsInBothSkins)
{
    signIn();
    if (HasFatalFailure())
        return;
    for (const qint64 skinID : {1, 0}) {
        SCOPED_TRACE(skinID);
        useSkin(skinID);
        QZBaseMarketListVC *list = shownMarketList();
        ASSERT_NE(list, nullptr);
        QMenu *menu = list->setupRightClickMenu(0);
        ASSERT_NE(menu, nullptr);
        menu->popup(list->mapToGlobal(QPoint(300, 120)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const auto [contrast, background] = qzTextContrast(menu);
        EXPECT_EQ(background < 128, skinID == 1) << background;
        EXPECT_GE(contrast, 120) << "the row menu's items do not read on it";
        picture(QStringLiteral("row-menu-skin-") + QString::number(skinID));
        menu->hide();
    }
}

// The watchlist's columns over a skin switch: the rebuilt list shows the
// columns the list showed since the stock-picker right came in at sign-in
// (昨收 stood before 最高 and 27 columns until the switch, 48 after it).
TEST_F(QZDarkSkinBarsWalkTest, TheWatchlistsColumnsStayAsTheyWereOverASkinSwitch)
{
    signIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return UserModel::currentUser()->whiteList().supportStockpicker(); }, kWaitMs));
    const auto shownColumns = [this] {
        QStringList titles;
        if (QZBaseMarketListVC *list = shownMarketList())
            for (const auto &column : *list->logic()->arrColumns())
                titles << column->title();
        return titles.join(QLatin1Char(' ')).toStdString();
    };
    QStringList catalogue;
    for (const auto &spec : QZBaseMarketListLogic::normalCatalogue(true))
        catalogue << spec.title;
    EXPECT_EQ(shownColumns(), catalogue.join(QLatin1Char(' ')).toStdString());
    for (const qint64 skinID : {1, 0}) {
        SCOPED_TRACE(skinID);
        useSkin(skinID);
        ASSERT_TRUE(QTest::qWaitFor([this] { return shownMarketList() != nullptr; }, kWaitMs));
        EXPECT_EQ(shownColumns(), catalogue.join(QLatin1Char(' ')).toStdString());
    }
}

} // namespace skin_switch_windows_walk_test
