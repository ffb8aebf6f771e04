#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZTimeShareColors.h"
#include "charts/timeshare/QZTimeShareModel.h"
#include "common/QZPreferenceManager.h"
#include "uikit/views/QZBaseView.h"

#include <QColor>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QResizeEvent>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace qz {

class QZImageView;

// What the intraday, five-day and pre/after-hours views do alike: the host
// properties they hand to their model and the pointer's way into their
// cross-hair. `Chart` (the view itself) holds `m_model`, `m_delegate`,
// `m_crossHair` and the cross-hair's parts, says how a step goes (`crossStep`,
// `initLongPressTips`, `updateLongPressTips`, `removeLongPressTips`) and
// takes a new size (`resized`), takes a host's data set (`takeData`) and shows
// a reload (`afterReload`); it names this class a friend. A chart with a
// pulsing dot holds it as `m_dot`.
template <class Chart> class QZTimeShareView : public QZBaseView
{
public:
    using QZBaseView::QZBaseView;

    // ---- Entry points ------------------------------------------------------------------
    // The host hands every answer; only the set and needVol count (the average
    // line is the chart's own, full screen is the host's).
    void drawTimeChart(const KLineChartEntity &entity, bool needVol, bool isFullScreen)
    {
        (void)isFullScreen;
        syncSize();
        chart().takeData(entity, needVol);
        chart().afterReload();
    }
    void drawTimeChart(const KLineChartEntity &entity, bool needVol, bool needAveragePrice,
                       bool isFullScreen)
    {
        (void)needAveragePrice;
        drawTimeChart(entity, needVol, isFullScreen);
    }
    void reloadData()
    {
        if (syncSize())
            return;
        chart().m_model.reloadData();
        chart().afterReload();
    }

    // ---- Properties --------------------------------------------------------------------
    // The chart's numbers, its cross-hair's and its host.
    const auto &model() const { return chart().m_model; }
    const auto &crossHair() const { return chart().m_crossHair; }
    auto *delegate() const { return chart().m_delegate; }
    const KLineChartEntity *timeChartEntity() const { return chart().m_model.timeChartEntity(); }
    qint64 marketType() const { return chart().m_model.marketType(); }
    bool isIndexPage() const { return chart().m_model.isIndexPage(); }
    bool needVol() const { return chart().m_model.needVol(); }
    double volumeHeight() const { return chart().m_model.volumeHeight(); }
    double leftMargin() const { return chart().m_model.leftMargin(); }
    void setLeftMargin(double margin) { chart().m_model.setLeftMargin(margin); }
    double rightMargin() const { return chart().m_model.rightMargin(); }
    void setRightMargin(double margin) { chart().m_model.setRightMargin(margin); }

    // ---- Cross-hair ----------------------------------------------------------------------
    // On: the parts show and follow the pointer; off: they go, with no end call.
    void updateTipsLine(bool show)
    {
        chart().m_crossHair.setShowLines(show);
        if (show) {
            // The parts follow the pointer: switched on with the pointer
            // elsewhere (a restored page), they wait for it instead of showing
            // empty at the chart's corner.
            if (chart().m_crossHair.isMouseEnter()) {
                chart().initLongPressTips();
                mouseMoveHandle();
            }
        } else {
            chart().removeLongPressTips();
        }
    }
    bool showLines() const { return chart().m_crossHair.showLines(); }
    // A new hit area after a geometry change: the flags start over, the parts stay.
    void updateTrackingAreas() { chart().m_crossHair.resetTracking(); }

    // ---- The pulsing dot (the charts that hold one) ---------------------------------------
    void startPulse()
    {
        chart().m_model.startPulse();
        chart().m_dot.start();
        applyDot();
    }
    void endPulse()
    {
        chart().m_model.endPulse();
        chart().m_dot.stop();
    }
    // The dot: the chart's one child view.
    QZImageView *cycle() const { return chart().m_dot.view(); }
    bool isDotPulsing() const { return chart().m_dot.isRunning(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QZBaseView::resizeEvent(event);
        syncSize();
        updateTrackingAreas();
    }
    // Runs set-up when the size differs from the last one seen: a hidden view
    // gets its resize event only when shown, so the entry points and the paint
    // pass catch up with the size first.
    bool syncSize()
    {
        if (!chart().m_model.resize(size()))
            return false;
        chart().resized();
        return true;
    }
    // Shows the model's dot where it stands, or hides it.
    void applyDot()
    {
        const auto &model = chart().m_model;
        chart().m_dot.apply(model.isPulsing(), model.dotHidden(), model.dotImageName(),
                            model.dotFrame());
    }

    // The pointer as the intraday and pre/after-hours cross-hairs take it.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QZBaseView::mouseMoveEvent(event);
        if (chart().m_crossHair.takeMove(event->position(), size()) && showLines())
            mouseMoveHandle();
    }
    void enterEvent(QEnterEvent *event) override
    {
        QZBaseView::enterEvent(event);
        chart().m_crossHair.takeEnter(event->position(), height());
        if (showLines())
            mouseMoveHandle();
    }
    void leaveEvent(QEvent *event) override
    {
        QZBaseView::leaveEvent(event);
        chart().m_crossHair.takeLeave(QPointF(mapFromGlobal(QCursor::pos())), height(),
                                      chart().m_model.priceFrame(), chart().m_model.volumeFrame());
        if (showLines())
            mouseMoveHandle();
    }

    // The host hears the cross-hair start and end (the five-day chart's host
    // under names of its own).
    void beginLongPress()
    {
        if (chart().m_delegate)
            chart().m_delegate->timeChartBeginLongPressed(&chart());
    }
    void endLongPress()
    {
        if (chart().m_delegate)
            chart().m_delegate->timeChartEndLongPressed(&chart());
    }

    // One step of the cross-hair: its parts come, follow or go, and the host hears of it.
    void mouseMoveHandle()
    {
        const auto step = chart().crossStep();
        if (step.begin) {
            chart().beginLongPress();
            chart().initLongPressTips();
        }
        if (step.update)
            chart().updateLongPressTips();
        if (step.end) {
            chart().removeLongPressTips();
            chart().endLongPress();
        }
    }

    Chart &chart() { return static_cast<Chart &>(*this); }
    const Chart &chart() const { return static_cast<const Chart &>(*this); }
};

// The intraday and five-day views' common part besides: superimposed
// securities, the host's colours, live data and the cross-hair's widgets.
// `Chart` holds `m_colors`, `m_live`, `m_cross`, `m_crossLinesMade` and
// `m_crossGeneration` too, says whether the arrow keys move the cross-hair
// (`takesKeys`), places it (`placeCrossHair`), finds the minute record under it
// (`crossRecord`), shows that record (`showCrossRecord`) and hears its parts
// come and go (`crossPartsShown`).
template <class Chart> class QZTimeShareOverlayView : public QZTimeShareView<Chart>
{
public:
    using QZTimeShareView<Chart>::QZTimeShareView;

    // ---- Properties --------------------------------------------------------------------
    // For live updates in place; reloadData afterwards.
    KLineChartEntity *mutableTimeChartEntity() { return chartModel().mutableTimeChartEntity(); }
    void setMarketType(qint64 marketType) { chartModel().setMarketType(marketType); }
    qint64 stockType() const { return chartModel().stockType(); }
    void setStockType(qint64 stockType) { chartModel().setStockType(stockType); }
    void setIsIndexPage(bool isIndexPage) { chartModel().setIsIndexPage(isIndexPage); }
    bool isFullCoordinate() const { return chartModel().isFullCoordinate(); }
    const QZTimeShareOverlayModel::Superimpose &arrSuperimpose() const
    {
        return chartModel().arrSuperimpose();
    }
    void setArrSuperimpose(const QZTimeShareOverlayModel::Superimpose &objects)
    {
        chartModel().setArrSuperimpose(objects);
    }
    // The panel's own array: objects the chart drops leave it too.
    void setArrSuperimpose(std::shared_ptr<QZTimeShareOverlayModel::Superimpose> objects)
    {
        chartModel().setArrSuperimpose(std::move(objects));
    }
    bool timeReverse() const { return chartModel().timeReverse(); }
    void setTimeReverse(bool timeReverse) { chartModel().setTimeReverse(timeReverse); }
    bool drawSuperimposeTags() const { return chartModel().drawSuperimposeTags(); }

    // ---- Cross-hair ----------------------------------------------------------------------
    // The host forwards the arrow keys: one minute to either side.
    void leftKeyDown() { moveCrossHair(-1); }
    void rightKeyDown() { moveCrossHair(1); }

    // Colours a host may set; unset ones follow the skin.
    void setLineColor(const QColor &color) { setColor(&timechart::HostColors::line, color); }
    void setTextColor(const QColor &color) { setColor(&timechart::HostColors::text, color); }
    void setPriceLineColor(const QColor &color)
    {
        setColor(&timechart::HostColors::priceLine, color);
    }
    void setPriceFillColor(const QColor &color)
    {
        setColor(&timechart::HostColors::priceFill, color);
    }
    void setIncreaseColor(const QColor &color)
    {
        setColor(&timechart::HostColors::increase, color);
    }
    void setDecreaseColor(const QColor &color)
    {
        setColor(&timechart::HostColors::decrease, color);
    }
    void setSameColor(const QColor &color) { setColor(&timechart::HostColors::same, color); }

    // ---- Live data -----------------------------------------------------------------------
    // The chart follows quote and tick pushes while the screen above it is
    // shown (its ScreenLifetime holds the subscriptions).
    auto *live() const { return this->chart().m_live.get(); }
    void handlePushLogic(bool force)
    {
        if (live())
            live()->follow(this, force);
    }
    void cancelPushLogic()
    {
        if (live())
            live()->engine().cancelPushLogic();
    }

protected:
    friend class QZTimeShareView<Chart>;

    void initCrossHair()
    {
        // Read once: the panel switches it later through updateTipsLine.
        this->chart().m_crossHair.setShowLines(
            QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZShowCrossCurveLine"))
                .toBool());
        // Moves arrive without a button held.
        this->setMouseTracking(true);
    }
    void moveCrossHair(int slots)
    {
        Chart &c = this->chart();
        if (!c.takesKeys())
            return;
        c.m_crossHair.moveBy(slots * c.m_model.volBarWidth());
        updateLongPressTips();
    }
    void initLongPressTips()
    {
        Chart &c = this->chart();
        c.m_cross.make(&c, c.marketType(), c.stockType());
        c.m_crossLinesMade = true;
        c.crossPartsShown(true);
        c.m_cross.showLabels();
        // The tips box shows once it is placed on a minute, never empty in its corner.
        updateLongPressTips();
    }
    void removeLongPressTips()
    {
        Chart &c = this->chart();
        c.m_cross.remove();
        c.m_crossLinesMade = false;
        c.crossPartsShown(false);
        c.m_crossHair.forgetParts();
        c.update();
    }

    // The parts for the recorded pointer, on the data as it stands.
    void updateLongPressTips()
    {
        Chart &c = this->chart();
        // The data may be another security's now, of another kind.
        if (c.m_cross.tips)
            c.m_cross.make(&c, c.marketType(), c.stockType());
        c.m_crossGeneration = c.m_model.reloadGeneration();
        c.placeCrossHair();
        c.m_cross.placeHorizontal(*c.m_crossHair.horizontal());
        if (c.m_crossHair.selected())
            updateVLineTips();
        c.update();
    }
    void updateVLineTips()
    {
        Chart &c = this->chart();
        const auto &v = *c.m_crossHair.vertical();
        if (c.m_cross.placeVertical(v.dateFrame, v.hasRecord, v.dateText))
            c.showCrossRecord(c.crossRecord(v), v.tipsFrame);
    }

    // Makes the chart's live rules, once.
    void makeLive()
    {
        auto &live = this->chart().m_live;
        if (!live)
            live = std::make_unique<typename std::decay_t<decltype(live)>::element_type>(
                &this->chart());
    }
    void subscribeSuperimposeStocks()
    {
        if (live())
            live()->engine().subscribeSuperimposeStocks();
    }
    void unSubscribeSuperimposeStocks()
    {
        if (live())
            live()->engine().unSubscribeSuperimposeStocks();
    }
    // After a host colour changes; a chart that keeps a picture drops it.
    void colorsChanged() {}

private:
    auto &chartModel() { return this->chart().m_model; }
    const auto &chartModel() const { return this->chart().m_model; }
    void setColor(std::optional<QColor> timechart::HostColors::*slot, const QColor &color)
    {
        this->chart().m_colors.*slot = color;
        this->chart().colorsChanged();
    }
};

} // namespace qz
