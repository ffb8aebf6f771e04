// The trader's walk through the mini window against the sandbox broker on
// loopback: signed in through the sign-in window, the member opens the mini
// window with its shortcut, watches it roll, hovers it, opens the watchlist
// pop-up and picks a stock, buys, and closes and reopens it in place.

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
};

TEST_F(QZMiniWindowWalkTest, OpenRollHoverPickBuyCloseAndReopenInPlace)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_NE(manager, nullptr);
    // The member's watchlist as the server keeps it; a few Hong Kong stocks
    // when the demo member holds none.
    if (!QTest::qWaitFor([&] { return !manager->itemQueryOptional().isEmpty(); }, 3000))
        qzSeedWatchlist({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                         QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"),
                         QZStockItem::itemWithCode("00388.HK", "香港交易所", "10000")});
    QCursor::setPos(5, 5);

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

} // namespace mini_window_walk_test
