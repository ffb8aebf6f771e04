#pragma once

#include "charts/timeshare/QZFiveDayTimeChartCrossHair.h"
#include "charts/timeshare/QZTimeShareLive.h"
#include "charts/timeshare/QZFiveDayTimeChartModel.h"
#include "charts/timeshare/QZTimeShareProtocol.h"
#include "charts/timeshare/QZTimeChartCrossParts.h"
#include "charts/timeshare/QZTimeShareColors.h"
#include "charts/timeshare/QZTimeShareView.h"

#include <QColor>

#include <memory>
#include <optional>

class QPainter;
class QZKLineTimeTipsLabel;
class QZLabel;
class QZTimeChartTipsView;
namespace qz {
class QZFiveDayTimeChartLive;
}

// Five trading days of one security side by side: price line with its tinted
// area, average line, volume bars, day separators, side and date tags, up to
// three superimposed securities and a cross-hair with a tips box. The chart
// panel sets it up and hands it each five-day data set; the numbers live in
// the model, this view paints them in one pass and forwards the pointer.
class QZFiveDayTimeChart : public qz::QZTimeShareOverlayView<QZFiveDayTimeChart>
{
    Q_OBJECT

public:
    explicit QZFiveDayTimeChart(QWidget *parent = nullptr);
    ~QZFiveDayTimeChart() override;

    // ---- Entry points ----------------------------------------------------------------
    void setUp();
    void drawFiveDayTimeChart(const KLineChartEntity &entity, bool needVol, bool isFullScreen)
    {
        drawTimeChart(entity, needVol, isFullScreen);
    }
    void drawFiveDayTimeChart(const KLineChartEntity &entity, bool needVol, bool needAveragePrice,
                              bool isFullScreen)
    {
        drawTimeChart(entity, needVol, needAveragePrice, isFullScreen);
    }

    // Live data: the current day moves by the minute while the screen above
    // it is shown (its ScreenLifetime holds the timer and subscriptions).
    void setupFiveDayChartPush() { makeLive(); }
    void subscribeFiveDaySuperimposeStocks() { subscribeSuperimposeStocks(); }
    void unSubscribeFiveDaySuperimposeStocks() { unSubscribeSuperimposeStocks(); }

    // ---- Properties --------------------------------------------------------------------
    void setIsFullCoordinate(bool isFullCoordinate);
    bool allowLongPress() const { return m_allowLongPress; }
    void setAllowLongPress(bool allow) { m_allowLongPress = allow; }
    bool isFullScreen() const { return m_isFullScreen; }
    void setIsFullScreen(bool isFullScreen) { m_isFullScreen = isFullScreen; }
    bool needAveragePrice() const { return false; }
    void setDelegate(QZFiveDayTimeChartProtocol *delegate) { m_delegate = delegate; }
    // Asks for a redraw.
    void setDrawSuperimposeTags(bool draw);

    QColor priceLineColor() const;

    // ---- Cross-hair ----------------------------------------------------------------------
    QZKLineTimeTipsLabel *moveLineHorizonLLab() const { return m_cross.left; }
    QZKLineTimeTipsLabel *moveLineHorizonRLab() const { return m_cross.right; }
    QZLabel *movelineDateLab() const { return m_cross.date; }
    QZTimeChartTipsView *tipsView() const { return m_cross.tips; }
    bool crossLinesShown() const { return m_crossLinesMade; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class qz::QZTimeShareView<QZFiveDayTimeChart>;
    friend class qz::QZTimeShareOverlayView<QZFiveDayTimeChart>;
    // The shared cross-hair's steps, with this chart's hit test and host calls.
    auto crossStep() { return m_crossHair.handle(m_model); }
    // The host's set comes under the five-day names.
    using QZTimeShareOverlayView::drawTimeChart;
    void takeData(const KLineChartEntity &entity, bool needVol)
    {
        handlePushLogic(m_model.drawFiveDayTimeChart(entity, needVol));
    }
    void afterReload() { update(); }
    void beginLongPress()
    {
        if (m_delegate)
            m_delegate->fiveDayTimeChartBeginLongPressed(this);
    }
    void endLongPress()
    {
        if (m_delegate)
            m_delegate->fiveDayTimeChartEndLongPressed(this);
    }

    void resized();
    void drawCoordinateSystemLayer(QPainter &painter);
    void drawTimeChartLayer(QPainter &painter);
    void drawSuperimposeTimeChart(QPainter &painter);
    void drawAveragePriceLayer(QPainter &painter);
    // A line in the view, drawn run by run as the model splits it.
    void drawRuns(QPainter &painter, const QPolygonF &line) const;
    void drawTag(QPainter &painter);
    void paintCrossHair(QPainter &painter);

    bool takesKeys() const { return true; }
    void crossPartsShown(bool) {}
    void placeCrossHair() { m_crossHair.update(m_model, m_isFullScreen); }
    const TimeChartRecordEntity &
    crossRecord(const qz::QZFiveDayTimeChartCrossHair::Vertical &v) const;
    void showCrossRecord(const TimeChartRecordEntity &record, const QRectF &tipsFrame);

    qz::QZFiveDayTimeChartModel m_model;
    QZFiveDayTimeChartProtocol *m_delegate = nullptr; // not owned
    bool m_allowLongPress = true;
    bool m_isFullScreen = false;

    qz::timechart::HostColors m_colors;

    qz::QZFiveDayTimeChartCrossHair m_crossHair;
    qz::timechart::CrossWidgets m_cross;
    bool m_crossLinesMade = false;
    quint64 m_crossGeneration = 0;
    std::unique_ptr<qz::QZFiveDayTimeChartLive> m_live;
};
