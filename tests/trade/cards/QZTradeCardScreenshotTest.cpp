/*
 * Renders the Hong Kong trade card in two skins and saves two images for each: the default layout,
 * and a chart held in the middle of a drag. Both cards load from in-memory stores. The images are
 * only saved, not compared, so the checks are that the window appears, the file is written and the
 * chart snaps.
 */
#include "tests/trade/cards/QZTradeCardVCTest.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/cards/QZTradePanelKinds.h"

#include <QTest>

namespace {

class TradeCardScreenshotBase : public ::testing::Test
{
};

// The Hong Kong card with its default panels, and a chart mid-drag snapped
// to the watchlist's right edge, in each skin.
class QZTradeCardScreenshot : public qz::test::ScreenshotFixture<TradeCardScreenshotBase>
{
protected:
    // The skin manager is shared, so the skin is put back even when an ASSERT leaves shoot early.
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }

    void shoot(qint64 skinID, const QString &suffix)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        // The user is shared too; fixed margin states keep the funds panel's height independent of
        // earlier tests.
        UserModel::currentUser()->setHkMarginStatus("0");
        UserModel::currentUser()->setUsMarginStatus("0");
        qz::test::CardStoreMemory defaults;
        *defaults.value = QZPreferenceManager::defaulePreferenceList().value("dealControlVC");
        {
            QZHkTradeVC card(nullptr, defaults.store());
            card.resize(1300, 780);
            card.show();
            card.lifetime().appear();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
            QTest::qWait(50);
            EXPECT_TRUE(card.grab().save(screenshotPath(QStringLiteral("trade-card-hk-%1.png").arg(suffix))));
        }

        qz::test::CardStoreMemory layout;
        *layout.value = QVariantList{qz::test::cardTestEntry(
            {qz::test::cardTestPanel(QZTradePanelKinds::kWatchlist, {5, 5, 220, 704}),
             qz::test::cardTestPanel(QZTradePanelKinds::kChart, {300, 5, 360, 275}),
             qz::test::cardTestPanel(QZTradePanelKinds::kQuote, {300, 330, 540, 430})})};
        QZHkTradeVC card(nullptr, layout.store());
        card.setIsHasAdsorb(true);
        card.resize(1000, 780);
        card.show();
        card.lifetime().appear();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        QZDragView *chart = card.dragViewArray()[1];
        qz::test::cardMouse(chart, QEvent::MouseButtonPress, {310, 15}, Qt::LeftButton);
        // The chart starts at x 300 and the pointer moves 310 - 239 = 71 left, which alone would
        // put it at 229. The watchlist ends at 5 + 220 = 225, so the last 4 pixels come from the
        // snap.
        for (double x : {300.0, 290.0, 280.0, 270.0, 260.0, 250.0, 240.0, 239.0})
            qz::test::cardMouse(chart, QEvent::MouseMove, {x, 15 + (310 - x) / 4}, Qt::LeftButton);
        EXPECT_EQ(chart->frameRect().x(), 225); // on the watchlist's right edge
        QTest::qWait(50);
        EXPECT_TRUE(card.grab().save(
            screenshotPath(QStringLiteral("trade-card-drag-snapped-%1.png").arg(suffix))));
        // Sent after the grab, because the image has to show the drag still in progress.
        qz::test::cardMouse(chart, QEvent::MouseButtonRelease, {239, 33}, Qt::NoButton);
    }
};

TEST_F(QZTradeCardScreenshot, WhiteSkin) { shoot(0, QStringLiteral("white")); }
TEST_F(QZTradeCardScreenshot, DarkSkin) { shoot(1, QStringLiteral("dark")); }

} // namespace
