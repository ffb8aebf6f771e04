// A custom card with two chart panels, the time-share and the day K-line of
// live sandbox data, and the style picker, in each skin.

#include "tests/trade/chartpanel/QZTradeChartsSandbox.h"

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/chartpanel/QZChartsStyleVC.h"
#include "uikit/popups/QZPopWindow.h"

#include <QTest>

namespace {

// Builds a custom card with two chart panels on sandbox data, waits for both charts to fill, and
// saves one picture of the card and one of the style picker for the given skin. The skin is
// switched before the card is built, and the shared skin manager is put back afterwards so that
// later tests start from skin 0.
class QZTradeChartsScreenshot : public qz::test::ScreenshotFixture<QZTradeChartsSandbox>
{
protected:
    // Runs after a failed assertion in shoot too, so a broken dark run does not leave its skin
    // behind.
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZTradeChartsSandbox::TearDown();
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        // Declared before the card so that it outlives it; the card works on the store taken from
        // this object.
        qz::test::CardStoreMemory memory;
        *memory.value = QVariantList{
            qz::test::cardTestEntry({}), qz::test::cardTestEntry({}),
            qz::test::cardTestEntry({qz::test::cardTestPanel("QZTradeChartsVC", {5, 5, 480, 360}),
                                     qz::test::cardTestPanel("QZTradeChartsVC", {484, 5, 480, 360}, 0, 1)},
                                    1)};
        QZAddTradeCardVC card(2, nullptr, memory.store());
        card.resize(980, 400);
        card.show();
        card.lifetime().appear();
        // A failed ASSERT leaves just this helper, which is enough because the test bodies do
        // nothing after calling it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        const QList<QZTradeChartsVC *> charts = chartsOf(card);
        ASSERT_EQ(charts.size(), 2);
        connectCharts(card);
        // Records alone are not enough for the day chart: its pending works must also reach zero
        // before the picture is taken.
        ASSERT_TRUE(waitFor([&] {
            return hasData(charts[0]) && hasData(charts[1]) &&
                   charts[1]->dayView()->model().pendingWorks() == 0;
        }));
        QTest::qWait(300);
        EXPECT_TRUE(card.grab().save(screenshotPath(QStringLiteral("trade-card-charts-%1.png").arg(suffix))));

        charts[1]->changeStyleAction(charts[1]->setStyleBtn());
        QZChartsStyleVC *picker = charts[1]->chartsStyleVC();
        QTest::qWait(50);
        EXPECT_TRUE(picker->grab().save(screenshotPath(QStringLiteral("trade-chart-style-%1.png").arg(suffix))));
        charts[1]->stylePopWindow()->popDownWindow();
        card.lifetime().disappear();
    }
};

TEST_F(QZTradeChartsScreenshot, WhiteSkin) { shoot(0, QStringLiteral("white")); }
TEST_F(QZTradeChartsScreenshot, DarkSkin) { shoot(1, QStringLiteral("dark")); }

} // namespace
