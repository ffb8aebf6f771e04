// The intraday chart's cross-hair: the pointer and the arrow keys, the parts
// that follow them and the host's calls. The numbers come from
// qz::QZTimeChartCrossHair; this file places, shows and paints them.

#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChartCrossParts.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "uikit/QZLabel.h"

#include <QCursor>
#include <QPainter>


using namespace qz::timechart;

const TimeChartRecordEntity &
QZTimeChart::crossRecord(const qz::QZTimeChartCrossHair::Vertical &v) const
{
    return m_model.timeChartEntity()->recordsOf<TimeChartRecordEntity>()->at(v.index);
}

void QZTimeChart::showCrossRecord(const TimeChartRecordEntity &record, const QRectF &tipsFrame)
{
    if (m_delegate)
        m_delegate->timeChart(this, record, m_model.timeChartEntity()->yClose());
    if (m_cross.tips) {
        placePart(m_cross.tips, tipsFrame);
        m_cross.tips->updateData(record, m_model.yCloseValue());
        m_cross.tips->setVisible(!m_crossLinesHidden);
    }
}

void QZTimeChart::updateHoverTipsState()
{
    // Without cross lines there is nothing to show or hide, and asking where
    // the pointer is costs a round trip to the window system on every paint
    // (the pulsing dot repaints several times a second).
    if (!m_crossLinesMade) {
        m_crossLinesHidden = true;
        return;
    }
    const bool over = rect().contains(mapFromGlobal(QCursor::pos()));
    m_crossLinesHidden = !over;
    for (QWidget *part : {static_cast<QWidget *>(m_cross.left), static_cast<QWidget *>(m_cross.right),
                          static_cast<QWidget *>(m_cross.date), static_cast<QWidget *>(m_cross.tips)}) {
        // The tips box comes back only where it is placed on a minute.
        const bool placed = part != m_cross.tips || (m_crossHair.vertical() && m_crossHair.vertical()->hasRecord);
        if (part && part->isHidden() == (over && placed))
            part->setVisible(over && placed);
    }
}

void QZTimeChart::paintCrossHair(QPainter &painter)
{
    // Follow live data: place the parts again after a reload.
    if (m_crossHair.isMouseEnter() && m_crossGeneration != m_model.reloadGeneration())
        updateLongPressTips();
    updateHoverTipsState();
    if (!crossLinesShown())
        return;
    paintCrossLines(painter, crossLinesOf(m_crossHair, m_colors.priceLineColor()), height(),
                    m_model.lineWidth());
}
