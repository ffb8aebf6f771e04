/*
 * Saves pictures of the preset list and of its add form, once in the white skin and once in the
 * dark one. One helper does a whole pass: it switches the skin, fills the in-memory store, builds
 * the list over it, grabs it with a row hovered and again scrolled to its end, then opens the form
 * from the last row and grabs that dialog. The skin belongs to a shared manager, so teardown puts
 * skin 0 back for the tests that follow.
 */
#include "tests/trade/ticket/QZDealLockVCTest.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZVirtualTime.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/ticket/QZDealLockCell.h"
#include "trade/ticket/QZDealLockVC.h"
#include "trade/ticket/QZDealSetNumVC.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Pictures of the preset list with custom rows (one under the pointer) and of
// the add form after an accepted fraction, in each skin.
class QZDealLockScreenshot : public qz::test::ScreenshotFixture<QZDealLockStoreFixture>
{
protected:
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZDealLockStoreFixture::TearDown();
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZVirtualTimeScope time;
        setCustomRows(QStringLiteral("dealHKBuySelectNum"),
                      {QStringLiteral("3/7仓"), QStringLiteral("12,345股")}, 1);
        QZDealLockVC list(store());
        list.setMarkeType(0);
        list.setIsBuy(true);
        list.setShowDataDict(m_values.value(QStringLiteral("dealHKBuySelectNum")));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        // The five built-in rows take indexes 0 to 4, so row 5 is the first custom one.
        auto *hovered =
            qobject_cast<QZDealLockCell *>(list.popTableView()->viewAtColumn(0, 5, true));
        ASSERT_NE(hovered, nullptr);
        hovered->mouseEntered();
        QTest::qWait(50);
        EXPECT_TRUE(
            list.grab().save(screenshotPath(QStringLiteral("deal-lock-list-%1.png").arg(suffix))));
        hovered->mouseExited();
        // Scrolled to the end: the last custom row and "自定义".
        QScrollBar *bar = list.popScroll()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Moving the bar starts the scroll-end wait; running it out here lets the rows reload
        // before the picture is taken.
        time.advance(QZDealLockVC::kScrollEndMs);
        QTest::qWait(50);
        EXPECT_TRUE(list.grab().save(
            screenshotPath(QStringLiteral("deal-lock-list-end-%1.png").arg(suffix))));

        // Five built-in and two custom rows fill indexes 0 to 6, which leaves 7 for the add row.
        list.clickRow(7); // "自定义"
        ASSERT_NE(list.infoConfigWin(), nullptr);
        QDialog *dialog = list.infoConfigWin()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QZDealSetNumVC *form = list.dealSetNumVC();
        QTest::keyClicks(form->positionMoleTxt(), QStringLiteral("2"));
        QTest::keyClicks(form->positionDenoTxt(), QStringLiteral("4"));
        form->positionAddBtn()->click();
        // A count of 0 is refused, so the picture shows an error beside the success message of the
        // fraction. Virtual time is not advanced after the clicks, so that message has not been
        // hidden yet.
        QTest::keyClicks(form->numTextFiled(), QStringLiteral("0"));
        form->numAddBtn()->click();
        QTest::qWait(50);
        EXPECT_TRUE(
            dialog->grab().save(screenshotPath(QStringLiteral("deal-set-num-%1.png").arg(suffix))));
        dialog->close();
    }
};

TEST_F(QZDealLockScreenshot, PresetListAndAddFormInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
