/*
 * Draws the trading page in two skins and saves three pictures for each: the strip, the rename
 * window and the toolbox. shoot() takes one page through the whole sequence, waiting for each
 * window to be exposed and then a little longer before it is grabbed. The tests check that the
 * windows appear and the files are written; the pictures themselves are not compared with
 * anything.
 */
#include "tests/trade/page/QZTradeVCTest.h"

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/cards/QZToolBarVC.h"
#include "trade/cards/QZTradeCardRenameWC.h"
#include "trade/cards/QZTradeTabCards.h"
#include "trade/cards/QZTradeTabView.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTipsButton.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// The unlocked trading page with three custom cards (one of them hovered),
// the rename window over it, and the toolbox on the Hong Kong group, in
// each skin.
class QZTradeTabStripScreenshot : public qz::test::ScreenshotFixture<QZTradePageFixture>
{
protected:
    void TearDown() override
    {
        // The skin belongs to a shared manager, so the dark one would otherwise stay on for the
        // tests that run next.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZTradePageFixture::TearDown();
    }

    static void press(QWidget *widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        // The skin and the unlocked account are set before the page is built, so it is created in
        // the state to be shown.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        UserModel::currentUser()->setHasLoginStockAccount(true);
        QZTradeVC page;
        showPage(page, QSize(1300, 600));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view()));
        QZTradeTabView *strip = page.tradeTabView();
        // The new cards land at positions 2 to 4. Below, 2 is selected, 3 gets another title and 4
        // is hovered, so one picture holds these states side by side.
        for (int i = 0; i < 3; ++i)
            press(strip->addCardBtn());
        strip->tabCards().at(3)->setTitle(QStringLiteral("港股打新"));
        strip->selectTabCard(2);
        QEnterEvent enter(QPointF(60, 15), QPointF(60, 15), QPointF(60, 15));
        QApplication::sendEvent(strip->tabCards().at(4), &enter);
        QTest::qWait(50);
        // Grabs the top 160 pt of the page, which is where the strip is.
        EXPECT_TRUE(page.view()->grab(QRect(0, 0, 1300, 160))
                        .save(screenshotPath(QStringLiteral("trade-tab-strip-%1.png").arg(suffix))));

        QZTradeTabCards *tab = strip->tabCards().at(3);
        tab->reNameAction(QZTradeTabCards::kRenameTitle);
        QZTradeCardRenameWC *rename = tab->cardRenameWc();
        ASSERT_NE(rename, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rename));
        rename->renameTxt()->setText(QStringLiteral("港股暗盘"));
        QTest::qWait(50);
        EXPECT_TRUE(rename->grab().save(screenshotPath(QStringLiteral("trade-card-rename-%1.png").arg(suffix))));
        // Drops the typed name and closes the rename window before the toolbox is opened.
        rename->cancelAction();

        press(strip->toolBarBtn());
        press(strip->toolBarVC()->hKStocksBtn());
        // Read after the press on the toolbox button, because the strip has no toolbox controller
        // until its first opening.
        qz::FloatingWindow *toolbox = strip->toolBarWc()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(toolbox));
        QTest::qWait(50);
        EXPECT_TRUE(toolbox->grab().save(screenshotPath(QStringLiteral("trade-toolbox-hk-%1.png").arg(suffix))));
        page.lifetime().disappear();
    }
};

TEST_F(QZTradeTabStripScreenshot, WhiteSkin) { shoot(0, QStringLiteral("white")); }
TEST_F(QZTradeTabStripScreenshot, DarkSkin) { shoot(1, QStringLiteral("dark")); }

} // namespace
