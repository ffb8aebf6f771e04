#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZTimeShareColors.h"
#include "charts/timeshare/QZTimeShareModel.h"
#include "uikit/views/QZBaseView.h"

#include <QColor>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointF>

#include <memory>
#include <optional>
#include <utility>

namespace qz {

// What the intraday, five-day and pre/after-hours views do alike: the host
// properties they hand to their model and the pointer's way into their
// cross-hair. `Chart` (the view itself) holds `m_model`, `m_crossHair` and the
// cross-hair's parts, and says how a step starts and ends (`crossStep`,
// `beginLongPress`, `endLongPress`, `initLongPressTips`, `updateLongPressTips`,
// `removeLongPressTips`); it names this class a friend.
template <class Chart> class QZTimeShareView : public QZBaseView
{
public:
    using QZBaseView::QZBaseView;

    // ---- Properties --------------------------------------------------------------------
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

protected:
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
// securities, the host's colours and live data. `Chart` holds `m_colors` and
// `m_live` too.
template <class Chart> class QZTimeShareOverlayView : public QZTimeShareView<Chart>
{
public:
    using QZTimeShareView<Chart>::QZTimeShareView;

    // ---- Properties --------------------------------------------------------------------
    // For live updates in place; reloadData afterwards.
    KLineChartEntity *mutableTimeChartEntity() { return model().mutableTimeChartEntity(); }
    void setMarketType(qint64 marketType) { model().setMarketType(marketType); }
    qint64 stockType() const { return model().stockType(); }
    void setStockType(qint64 stockType) { model().setStockType(stockType); }
    void setIsIndexPage(bool isIndexPage) { model().setIsIndexPage(isIndexPage); }
    bool isFullCoordinate() const { return model().isFullCoordinate(); }
    const QZTimeShareOverlayModel::Superimpose &arrSuperimpose() const
    {
        return model().arrSuperimpose();
    }
    void setArrSuperimpose(const QZTimeShareOverlayModel::Superimpose &objects)
    {
        model().setArrSuperimpose(objects);
    }
    // The panel's own array: objects the chart drops leave it too.
    void setArrSuperimpose(std::shared_ptr<QZTimeShareOverlayModel::Superimpose> objects)
    {
        model().setArrSuperimpose(std::move(objects));
    }
    bool timeReverse() const { return model().timeReverse(); }
    void setTimeReverse(bool timeReverse) { model().setTimeReverse(timeReverse); }
    bool drawSuperimposeTags() const { return model().drawSuperimposeTags(); }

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
    auto &model() { return this->chart().m_model; }
    const auto &model() const { return this->chart().m_model; }
    void setColor(std::optional<QColor> timechart::HostColors::*slot, const QColor &color)
    {
        this->chart().m_colors.*slot = color;
        this->chart().colorsChanged();
    }
};

} // namespace qz
