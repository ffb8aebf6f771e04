#include "tests/trade/page/QZTradeVCTest.h"

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/cards/QZTradeCardVCTest.h"

#include "PBEnvelope.pb.h"

#include <QTest>

namespace {

// The trading page locked, then unlocked on the Hong Kong card with its
// default panels, then a chart dragged until it snaps beside the ticket, in
// each skin.
class QZTradePageScreenshot : public qz::test::ScreenshotFixture<QZTradePageFixture>
{
protected:
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZTradePageFixture::TearDown();
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZTradeVC page;
        showPage(page, QSize(1300, 860));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view()));
        QTest::qWait(50);
        EXPECT_TRUE(page.view()->grab().save(
            screenshotPath(QStringLiteral("trade-page-locked-%1.png").arg(suffix))));

        PBResponse ok;
        page.loginPwdIsNotCorrect(ok, QString());
        QTest::qWait(50);
        EXPECT_TRUE(page.view()->grab().save(
            screenshotPath(QStringLiteral("trade-page-hk-card-%1.png").arg(suffix))));

        // The chart (403, 5) dragged down and left: its left edge meets the
        // ticket's right edge (404) and its top the ticket's bottom (280).
        QZHkTradeVC *card = page.HKTradeVC();
        QZDragView *chart = nullptr;
        for (QZDragView *frame : card->dragViewArray())
            if (frame->frameRect().topLeft() == QPointF(403, 5))
                chart = frame;
        ASSERT_NE(chart, nullptr);
        qz::test::cardMouse(chart, QEvent::MouseButtonPress, {500, 15}, Qt::LeftButton);
        for (int i = 1; i <= 10; ++i)
            qz::test::cardMouse(chart, QEvent::MouseMove, {500.0 + i, 15.0 + 28 * i}, Qt::LeftButton);
        QTest::qWait(50);
        EXPECT_TRUE(page.view()->grab().save(
            screenshotPath(QStringLiteral("trade-page-drag-snapped-%1.png").arg(suffix))));
        qz::test::cardMouse(chart, QEvent::MouseButtonRelease, {510, 295}, Qt::NoButton);
        page.lifetime().disappear();
    }
};

TEST_F(QZTradePageScreenshot, WhiteSkin) { shoot(0, QStringLiteral("white")); }
TEST_F(QZTradePageScreenshot, DarkSkin) { shoot(1, QStringLiteral("dark")); }

} // namespace
