// The trader's walk through the mini window against the sandbox broker on
// loopback: signed in through the sign-in window, the member opens the mini
// window with its shortcut, watches it roll, hovers it, opens the watchlist
// pop-up and picks a stock, buys, and closes and reopens it in place; a stock
// added or removed elsewhere joins or leaves the roll.

#include "quote/floating/QZAppMiniVC.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/QZCycleView.h"
#include "quote/floating/QZMiniZXVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "tests/support/QZWatchlistSeed.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "uikit/views/FloatingWindow.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace mini_window_walk_test {

class QZMiniWindowWalkTest : public qz::test::TraderWalkFixture
{
protected:
    // Signed in on a Hong Kong morning with the member's watchlist as the
    // server keeps it, a few Hong Kong stocks when the demo member holds
    // none; null with the failure.
    QZOptionalStocksManager *signedInWithAWatchlist()
    {
        holdHongKongMorning();
        signIn();
        if (HasFatalFailure())
            return nullptr;
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        EXPECT_NE(manager, nullptr);
        if (manager &&
            !QTest::qWaitFor([&] { return !manager->itemQueryOptional().isEmpty(); }, 3000))
            qzSeedWatchlist({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                             QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"),
                             QZStockItem::itemWithCode("00388.HK", "香港交易所", "10000")});
        QCursor::setPos(5, 5);
        return manager;
    }
};

TEST_F(QZMiniWindowWalkTest, OpenRollHoverPickBuyCloseAndReopenInPlace)
{
    if (!signedInWithAWatchlist())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();

    // Ctrl+M, as the member toggles it.
    ctr->shortcutMiniWindow();
    ASSERT_NE(ctr->miniWC(), nullptr);
    qz::FloatingWindow *window = ctr->miniWC()->window();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(344, 35));
    QZAppMiniVC *mini = ctr->miniVc();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mini->cycleModel().firstEntry().lastPrice.isEmpty(); }, kWaitMs))
        << "the ticker shows no price";
    const QString first = mini->cycleModel().firstEntry().securityCode();
    picture(window, QStringLiteral("mini-01-rolling"));

    // It rolls: the next security comes within a step and a slide.
    if (mini->cycleModel().dataArrM().size() > 1) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return mini->cycleModel().firstEntry().securityCode() != first; },
                                    int(QZCycleModel::kStepMs + QZCycleModel::kSlideMs + 2000)));
    }

    // Hovering shows the chart of the security on show and stops the roll.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(mini->cycleView(), &enter);
    ASSERT_TRUE(mini->mouseHoverWC()->isVisible());
    EXPECT_EQ(mini->mouseHoverVC()->item()->securityCode(), mini->cycleModel().firstEntry().securityCode());
    EXPECT_FALSE(mini->cycleModel().isRolling());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mini->cycleView(), &leave);
    EXPECT_FALSE(mini->mouseHoverWC()->isVisible());

    // The list button opens the watchlist pop-up; a pick restarts the roll.
    mini->listButtonEntered();
    ASSERT_TRUE(mini->mouseZXHoverWC()->isVisible());
    QZMiniZXVC *popUp = mini->miniZXVC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popUp->logic().rowCount() > 0; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popUp->logic().rows().at(0).lastprice().empty(); }, kWaitMs));
    mini->zxMouseIn(true);
    const qsizetype pick = popUp->logic().rowCount() - 1;
    const QString picked = QString::fromStdString(popUp->logic().rows().at(pick).securitycode());
    popUp->clickRow(pick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mini->cycleModel().firstEntry().securityCode() == picked; }, kWaitMs));
    mini->zxMouseIn(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mini->mouseZXHoverWC()->isVisible(); }, kWaitMs));

    // Buy opens the fast trade on the security on show (Hong Kong).
    if (QZAppMiniLogic::marketOf(mini->cycleModel().firstEntry().dataType) == 0) {
        mini->buyBtnClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctr->configWC() && ctr->configWC()->window()->isVisible(); }, kWaitMs));
        ctr->configWC()->window()->close();
    }

    // Closed and opened again: the same place.
    window->move(300, 200);
    const QPoint place = window->pos();
    mini->closeBtnClick();
    EXPECT_FALSE(window->isVisible());
    ctr->shortcutMiniWindow();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), place);
    ctr->shortcutMiniWindow();
    EXPECT_FALSE(window->isVisible());
}

// A stock added to the watchlist elsewhere (the search's +) joins the roll
// of the open mini window, and leaves it when removed. The ticker read the
// watchlist on the notice, before the groups came again, so it rolled the
// list from before until it was closed and opened.
TEST_F(QZMiniWindowWalkTest, AStockAddedOrRemovedElsewhereJoinsOrLeavesTheRoll)
{
    QZOptionalStocksManager *manager = signedInWithAWatchlist();
    if (!manager)
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->shortcutMiniWindow();
    QZAppMiniVC *mini = ctr->miniVc();
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !mini->cycleModel().firstEntry().lastPrice.isEmpty(); }, kWaitMs));
    const auto rolls = [&](const QString &code) {
        for (const auto &entry : mini->cycleModel().dataArrM())
            if (entry.securityCode() == code)
                return true;
        return false;
    };
    const QZStockItem added = QZStockItem::itemWithCode("02318.HK", "中国平安", "10000");
    ASSERT_FALSE(manager->codeIsExist(added.securityCode()));
    manager->addStock(added);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rolls(added.securityCode()); }, kWaitMs))
        << "the added stock never joined the roll";
    EXPECT_EQ(mini->cycleModel().firstEntry().securityCode(), added.securityCode())
        << "the roll starts anew";
    picture(ctr->miniWC()->window(), QStringLiteral("mini-02-an-added-stock-rolls"));
    manager->removeStock(added);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rolls(added.securityCode()); }, kWaitMs))
        << "the removed stock rolled on";
    ctr->shortcutMiniWindow();
}

} // namespace mini_window_walk_test
