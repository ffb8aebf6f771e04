// Pictures of the info-mine marks on the day chart of 00700.HK with the
// summary pop-over of the report and dividend bar and the bulletin list of
// the bar with seven bulletins, in both skins.

#include "tests/charts/panel/PanelInfoMinesFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/panel/QZKInfoMinesVC.h"
#include "sandbox/SandboxInfoMines.h"
#include "uikit/popups/QZPopWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace panel_test {

namespace {

class PanelInfoMinesScreenshot : public qz::test::ScreenshotFixture<PanelInfoMines>
{
protected:
    void shootPopOver(int ago, double mainBoxY, const QString &fileName)
    {
        QZKlineChart *chart = panel->currentKlineView();
        const QPointF at = atBar(ago, mainBoxY);
        // The pointer itself, so that the cross-hair stands on the mark too.
        QCursor::setPos(chart->viewport()->mapToGlobal(at).toPoint());
        QEnterEvent enter(at, at, chart->viewport()->mapToGlobal(at));
        QApplication::sendEvent(chart, &enter);
        move(at);
        QZPopWindow *pop = panel->infoMinesPopWin();
        ASSERT_TRUE(pop->isOpen());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pop));
        QTest::qWait(200);
        const QRect area = panel->frameGeometry().united(pop->frameGeometry());
        const QImage screen = qz::test::screenArea(QGuiApplication::primaryScreen(), area);
        EXPECT_TRUE(screen.save(screenshotPath(fileName)));
        move(atBar(ago, paneHeight() / 2));
        m_scheduler.advance(1000);
    }

    void shoot(qint64 skinID, const QString &skinName)
    {
        applySkin(skinID);
        QCursor::setPos(1910, 1070);
        openDayChart(QSize(1400, 820));
        panel->move(20, 20);
        QTest::qWait(150);
        shootPopOver(SandboxInfoMines::kReportAndDividendAgo, 8,
                     QStringLiteral("chart-panel-info-mines-summary-%1.png").arg(skinName));
        shootPopOver(resultsDayAgo(), paneHeight() - 8,
                     QStringLiteral("chart-panel-info-mines-bulletins-%1.png").arg(skinName));
        panel->kineTimechartViewWillDisappear();
        panel.reset();
    }
};

TEST_F(PanelInfoMinesScreenshot, DayChartMarksWithTheSummaryAndTheBulletinPopOverInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace

} // namespace panel_test
