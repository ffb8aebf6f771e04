// The five-day chart's cross-hair: the pointer and the arrow keys, the parts
// that follow them and the host's calls. The numbers come from
// qz::QZFiveDayTimeChartCrossHair; this file places, shows and paints them.

#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChartCrossParts.h"
#include "charts/timeshare/QZTimeChartSkin.h"
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "charts/data/KLineCommon.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"

#include <QPainter>


using namespace qz::timechart;

const TimeChartRecordEntity &
QZFiveDayTimeChart::crossRecord(const qz::QZFiveDayTimeChartCrossHair::Vertical &v) const
{
    const auto &days = *m_model.timeChartEntity()->recordsOf<FiveDayTimeChartRecordEntity>();
    return days[v.recordDay].records[v.recordMinute];
}

void QZFiveDayTimeChart::showCrossRecord(const TimeChartRecordEntity &record,
                                         const QRectF &tipsFrame)
{
    if (m_delegate)
        m_delegate->fiveDayTimeChart(
            this, record, KLineCommon::floatPriceToString(m_model.yCloseValue(), marketType(), isIndexPage()));
    if (m_cross.tips) {
        const QRectF frame = QZFlipGeometry::toQt(tipsFrame, height(), false);
        if (QRectF(m_cross.tips->geometry()) != frame)
            placePart(m_cross.tips, tipsFrame);
        m_cross.tips->updateData(record, m_model.yCloseValue());
        m_cross.tips->show();
    }
}

void QZFiveDayTimeChart::paintCrossHair(QPainter &painter)
{
    // The tips follow new data.
    if (m_crossHair.isMouseEnter() && m_crossGeneration != m_model.reloadGeneration())
        updateLongPressTips();
    if (!m_crossLinesMade)
        return;
    paintCrossLines(painter, crossLinesOf(m_crossHair, priceLineColor()), height(),
                    m_model.lineWidth());
}
