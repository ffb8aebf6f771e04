#pragma once

// A chart panel on a signed-in member's white skin, 1000 x 600, on 00700.HK,
// with the quote connection taken as ready; answers are handed to it as the
// request path would.

#include "tests/charts/panel/PanelTestSupport.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace panel_test {

class PanelViewFixture : public QZSetterFixture
{
protected:
    std::unique_ptr<KlineTimeChartSwitchView> make(const QSize &size = QSize(1000, 600))
    {
        qz::KlineTimeChartSwitchServices s;
        s.hqInited = [] { return true; };
        s.canReadLv2 = [] { return true; };
        s.reqForSystemTime = [] {};
        auto panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false, nullptr, s);
        panel->resize(size);
        panel->show();
        panel->setStockItem(hkStock());
        panel->reloadData();
        return panel;
    }

    static void clickTab(KlineTimeChartSwitchView &panel, int index)
    {
        QTest::mouseClick(panel.tabMenu()->buttonWithIndex(index), Qt::LeftButton);
    }

    // n day bars as the answer to the panel's day-K request, then the
    // deferred redraw.
    static void answerDayK(KlineTimeChartSwitchView &panel, int n, const QDate &first = QDate(2019, 1, 2))
    {
        answerDayK(panel, dayBars(n, first));
    }
    static void answerDayK(KlineTimeChartSwitchView &panel, const HqHistoryQueryKlineResponse &bars)
    {
        const qz::KlineTimeChartSwitchModel &m = panel.model();
        qz::ChartDataRequestContext asked;
        asked.securityCode = m.stockCode();
        asked.dataType = m.dataType();
        asked.chartType = m.chartViewType();
        asked.fqType = m.klineFqType();
        asked.offset = m.klineOffset();
        panel.chartDataHandlerDidReceiveKLineData(nullptr, &bars, asked);
        QCoreApplication::processEvents();
    }
};

} // namespace panel_test
