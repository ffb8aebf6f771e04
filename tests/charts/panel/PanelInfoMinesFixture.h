#pragma once

// The chart panel on day K of 00700.HK against the sandbox, its platform
// connection ready, waiting for the info-mine marks; the pointer is moved
// over the bars as a window moves it.

#include "tests/charts/panel/PanelSandboxFixture.h"

#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStockNews.h"

#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include <QTest>

#include <cmath>

namespace panel_test {

class PanelInfoMines : public PanelSandboxFixture
{
protected:
    void openDayChart(QSize size = QSize(1000, 600))
    {
        // Info mines come from the platform server: ready once it initialised
        // the connection, as the program marks it.
        ASSERT_TRUE(waitFor([&] { return sandbox.broker.initialisedConnectionCount(SandboxChannel::Platform) > 0; }));
        shared->setInited(qz::Request::Connection::Platform, true);
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->resize(size);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        ASSERT_TRUE(openDayK());
        ASSERT_TRUE(waitFor([&] {
            QZKlineChart *chart = panel->currentKlineView();
            return chart && !chart->infoMines().infoMineViews().empty();
        }));
    }

    // The place in the drawn points of the newest bar of the history (the
    // day before today: the marks are seeded on the history, and during the
    // session today's bar follows it).
    qsizetype newestHistoryPoint()
    {
        const qz::QZKlineChartModel &model = panel->currentKlineView()->model();
        const SandboxSecurity *security = sandbox.broker.market().security(QStringLiteral("00700.HK"));
        const QString newest =
            SandboxChartHistory::lastHistoryDay(*security, SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch())
                .toString(QStringLiteral("yyyy-MM-dd"));
        qsizetype last = model.pointArray().size() - 1;
        while (last > 0 && model.visibleRecord(model.pointArray()[last].index).date != newest)
            --last;
        return last;
    }
    // The point of the bar `ago` bars before the newest bar of the history.
    const qz::QZKlinePoint &barPoint(int ago)
    {
        return panel->currentKlineView()->model().pointArray()[newestHistoryPoint() - ago];
    }
    // How many bars before the newest of the history the latest results day
    // stands: the bar with a results day's announcements (with those of the
    // days without a bar before it), -1 when none is drawn.
    int resultsDayAgo()
    {
        const qz::QZKlineChartModel &model = panel->currentKlineView()->model();
        for (qsizetype ago = 0, last = newestHistoryPoint(); ago <= last; ++ago)
            if (model.visibleRecord(model.pointArray()[last - ago].index).bulletinArr.size() >=
                SandboxStockNews::kResultsNotices)
                return int(ago);
        return -1;
    }

    // The pointer over a main box point (y up) of that bar, through the
    // viewport as a window gives it.
    QPointF atBar(int ago, double mainBoxY)
    {
        QZKlineChart *chart = panel->currentKlineView();
        const qz::QZKlineChartModel &model = chart->model();
        const qz::QZKlinePoint &bar = barPoint(ago);
        const QRectF pane = model.priceFrame();
        const double x = pane.x() + bar.close.x() - model.contentOffset().x();
        return {std::trunc(x) + 0.5, model.viewSize().height() - (pane.y() + mainBoxY)};
    }
    void move(QPointF point)
    {
        QWidget *viewport = panel->currentKlineView()->viewport();
        QMouseEvent event(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    double paneHeight() const { return panel->currentKlineView()->model().priceFrame().height(); }
};

} // namespace panel_test
