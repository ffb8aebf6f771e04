#pragma once

#include "uikit/views/QZBaseView.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointF>

namespace qz {

// What the intraday, five-day and pre/after-hours views do alike: the
// pointer's way into their cross-hair. `Chart` (the view itself) holds `m_model`, `m_crossHair` and the
// cross-hair's parts, and says how a step starts and ends (`crossStep`,
// `beginLongPress`, `endLongPress`, `initLongPressTips`, `updateLongPressTips`,
// `removeLongPressTips`); it names this class a friend.
template <class Chart> class QZTimeShareView : public QZBaseView
{
public:
    using QZBaseView::QZBaseView;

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

private:
    Chart &chart() { return static_cast<Chart &>(*this); }
    const Chart &chart() const { return static_cast<const Chart &>(*this); }
};

} // namespace qz
