#pragma once

#include "tests/trade/cards/QZTradeCardVCTest.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineTimeChartFactory.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/chartpanel/QZTradeChartsVC.h"

#include <QList>

// The chart panels of a card against the sandbox broker: the quote
// connection initialised, the panels asking on the test's connections.
class QZTradeChartsSandbox : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        if (HasFatalFailure())
            return;
        initQuoteConnection();
    }

    static QList<QZTradeChartsVC *> chartsOf(QZTradeCardVC &card)
    {
        QList<QZTradeChartsVC *> charts;
        for (QZTradeCardPanel *panel : card.subViewArray()) {
            if (auto *chart = qobject_cast<QZTradeChartsVC *>(panel ? panel->panelView() : nullptr))
                charts.append(chart);
        }
        return charts;
    }
    // Points the card's charts at the test's connections and asks again,
    // past the K-line's 2-s gate of the asks that went nowhere.
    void connectCharts(QZTradeCardVC &card)
    {
        time.advance(2100);
        for (QZTradeChartsVC *chart : chartsOf(card)) {
            chart->setSockets(manager.get());
            chart->refreshChartsData();
        }
    }
    static bool hasData(QZTradeChartsVC *chart)
    {
        KLineTimeChartFactory *shown = chart->shownChart();
        return shown && shown->model().entity().recordCount() > 0;
    }
};
