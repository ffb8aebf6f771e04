// Pictures of the past-day window opened by Enter from the day chart's
// cross-hair, over the chart panel, on sandbox data in both skins.

#include "tests/charts/panel/PanelSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/timeshare/QZHistoryMinutesWC.h"
#include "common/QZPreferenceManager.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace panel_test {

namespace {

// Joins the broker-backed panel with the skin and picture helpers, so one test can use both.
class PastDayPanelScreenshot : public qz::test::ScreenshotFixture<PanelSandboxFixture>
{
};

TEST_F(PastDayPanelScreenshot, EnterOnADayBarOpensItsMinutes)
{
    // The broker stays up across both passes while the panel is made anew for each skin.
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        QZPreferenceManager::setPreferenceValue(QVariantList{1}, QStringLiteral("QZKLineTechIdxTypes"));
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->resize(1100, 660);
        panel->move(20, 20);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        ASSERT_TRUE(openDayK());
        QTest::qWait(100);
        // The pointer on a bar a little left of the newest.
        QZKlineChart *day = panel->currentKlineView();
        QWidget *viewport = day->viewport();
        // Three quarters across and a third down: a viewport of 800 by 450 gives (600, 150).
        const QPoint at(viewport->width() * 3 / 4, viewport->height() / 3);
        QCursor::setPos(viewport->mapToGlobal(at));
        QEnterEvent enter(at, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(day, &enter);
        QTest::mouseMove(viewport, at);
        // One pixel further on, so that this move is a real change of position.
        QTest::mouseMove(viewport, at + QPoint(1, 0));
        QTest::qWait(100);
        // Enter needs a bar under the cross-hair, so the test stops here if none was picked.
        ASSERT_TRUE(day->model().tipsRecord());
        // Counted before Enter, because the second pass still sees the first pass's request. The
        // wait below wants exactly one more, answered with code 0.
        const int asked = int(sandbox.broker.requests(SandboxChannel::Quote, 10006).size());
        panel->hotKeysForEnter();
        QZHistoryMinutesWC *wc = panel->historyMinuteWcIfMade();
        ASSERT_TRUE(wc && wc->isVisible());
        ASSERT_TRUE(waitFor([&] {
            const auto requests = sandbox.broker.requests(SandboxChannel::Quote, 10006);
            return requests.size() == asked + 1 && requests.last().responseCode == 0;
        }));
        QTest::qWait(150);
        // Two top-level windows are pictured together, so the screen itself is grabbed over the
        // rectangle that holds both. Both must lie on the primary screen.
        const QRect area = panel->frameGeometry().united(wc->frameGeometry());
        const QPixmap screen =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(screen.save(
            screenshotPath(QStringLiteral("chart-panel-pastday-window-%1.png").arg(skinID ? "dark" : "white"))));
        wc->close();
        panel->kineTimechartViewWillDisappear();
        // Dropped before the next pass, since assigning a new panel would build it while the old
        // one still existed.
        panel.reset();
    }
}

} // namespace

} // namespace panel_test
