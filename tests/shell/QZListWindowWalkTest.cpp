// The trader's walk through the list window against the sandbox broker on
// loopback: signed in, the member opens it with Ctrl+L, watches the group's
// rows priced and the ticker show an index, selects a row, turns it into the
// mini window and back, and closes and reopens it in place.

#include "quote/floating/QZListWinTableView.h"
#include "quote/floating/QZListWinVC.h"
#include "quote/floating/QZListWinWC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "quote/floating/QZAppMiniWC.h"
#include "uikit/views/FloatingWindow.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace list_window_walk_test {

class QZListWindowWalkTest : public qz::test::TraderWalkFixture
{
};

TEST_F(QZListWindowWalkTest, OpenWatchSelectMiniBackCloseAndReopenInPlace)
{
    holdHongKongMorning();
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    ASSERT_NE(manager, nullptr);
    QTest::qWaitFor([&] { return !manager->itemQueryOptional().isEmpty(); }, 3000);

    // Ctrl+L, as the member toggles it.
    ctr->shortcutListWindow();
    ASSERT_NE(ctr->listWC(), nullptr);
    qz::FloatingWindow *window = ctr->listWC()->window();
    ASSERT_TRUE(window->isVisible());
    EXPECT_GE(window->width(), 276);
    EXPECT_LE(window->width(), 480);
    QZListWinVC *list = ctr->listVC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->nameDateTxt()->text().isEmpty(); }, kWaitMs))
        << "the ticker shows no index";
    if (QTest::qWaitFor([&] {
            return list->rows().rowCount() > 0 && !list->rows().rows().first().lastprice().empty();
        }, kWaitMs)) {
        list->listTableView()->clickBlock(0);
        EXPECT_EQ(list->rows().selectRow(), 0);
        EXPECT_NE(list->priceTxt()->text(), QStringLiteral("----"));
    }
    picture(window, QStringLiteral("list-01-rows"));

    // The mini button turns it into the mini window; back to the list with
    // Ctrl+L again.
    ctr->listWC()->miniBtn()->click();
    EXPECT_FALSE(window->isVisible());
    ASSERT_NE(ctr->miniWC(), nullptr);
    EXPECT_TRUE(ctr->miniWC()->window()->isVisible());
    ctr->shortcutListWindow();
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(ctr->miniWC()->window()->isVisible());

    // Closed and opened again: the same place.
    window->move(300, 200);
    const QPoint place = window->pos();
    window->close();
    EXPECT_FALSE(window->isVisible());
    ctr->shortcutListWindow();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), place);
    ctr->shortcutListWindow();
    EXPECT_FALSE(window->isVisible());
}

} // namespace list_window_walk_test
