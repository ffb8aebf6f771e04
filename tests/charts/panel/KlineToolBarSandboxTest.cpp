// The chart tool bar and the right-click menu in the chart panel against the
// sandbox broker: day K of 00700.HK shows its code and the moving averages
// of the newest bar, Ctrl+B asks the bars again without adjustment through
// the tool bar, and the log axis chosen from the menu shows on the tool bar.

#include "tests/charts/panel/PanelSandboxFixture.h"

#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineToolBarVC.h"
#include "common/QZPreferenceManager.h"
#include "sandbox/SandboxRequestRecord.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace panel_test {

TEST_F(PanelSandboxFixture, ToolBarShowsTheDayKLegendAdjustsThroughCtrlBAndTakesTheLogAxisFromTheMenu)
{
    QZPreferenceManager::setPreferenceValue(16, QStringLiteral("QZKLineMainTechIdxType"));
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->setSupportMenu(true);
    panel->resize(1000, 600);
    panel->show();
    ASSERT_TRUE(openDayK());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    KlineToolBarVC *bar = panel->klineToolBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->lblCode()->text(), QStringLiteral("00700.HK"));
    EXPECT_EQ(bar->lblFq()->text(), QStringLiteral("前复权"));
    // The legend shows the newest bar's first average with three decimals.
    ASSERT_TRUE(bar->currentRecord().has_value());
    const KLineChartRecordEntity newest = panel->currentKlineView()->model().records().last();
    EXPECT_EQ(bar->currentRecord()->date, newest.date);
    ASSERT_TRUE(newest.maObj);
    EXPECT_TRUE(bar->lblMA(0)->text().endsWith(QString::asprintf("%.3f", double(newest.maObj->ma1.toFloat()))))
        << bar->lblMA(0)->text().toStdString();

    // Ctrl+B with forward adjustment on: none, asked of the server at once.
    m_scheduler.advance(2100);
    const qsizetype asked = sandbox.broker.requests(SandboxChannel::Quote, 34).size();
    panel->hotKeysForCtrB();
    EXPECT_EQ(bar->lblFq()->text(), QStringLiteral("不复权"));
    ASSERT_TRUE(waitFor([&] { return sandbox.broker.requests(SandboxChannel::Quote, 34).size() > asked; }));
    HqHistoryQueryKlineRequest request;
    ASSERT_TRUE(sandbox.broker.requests(SandboxChannel::Quote, 34).last().envelope->payload().UnpackTo(&request));
    EXPECT_EQ(request.fqtype(), "0");
    EXPECT_EQ(request.offset(), "0");
    ASSERT_TRUE(waitFor([&] { return chartBars() == 400; }));

    // The log axis from the right-click menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(400, 300), panel->mapToGlobal(QPoint(400, 300)));
    QCoreApplication::sendEvent(panel.get(), &event);
    ASSERT_TRUE(waitFor([&] { return panel->rightMenu() && panel->rightMenu()->isVisible(); }));
    QAction *log = nullptr;
    for (QAction *item : panel->rightMenu()->actions())
        if (item->menu())
            for (QAction *inner : item->menu()->actions())
                if (inner->text() == QStringLiteral("对数坐标"))
                    log = inner;
    ASSERT_TRUE(log);
    log->trigger();
    panel->rightMenu()->hide();
    EXPECT_EQ(panel->currentKlineView()->model().coordsType(), 1);
    EXPECT_EQ(bar->lblKCoordinateType()->text(), QStringLiteral("对数坐标"));

    panel->kineTimechartViewWillDisappear();
    QZPreferenceManager::setPreferenceValue(0, QStringLiteral("QZKLineCoordsType"));
}

} // namespace panel_test
