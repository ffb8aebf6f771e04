#include "charts/timeshare/QZTimeChart.h"

#include "charts/timeshare/QZTimeChartSuperimpose.h"
#include "charts/timeshare/QZTimeSharePaint.h"
#include "uikit/QZFlipGeometry.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

void QZTimeChart::drawSuperimposeTimeChart(QPainter &painter, const QRect &area)
{
    const qz::QZTimeChartModel::Superimpose &objects = m_model.arrSuperimpose();
    if (objects.isEmpty() || !m_model.hasPoints())
        return;
    const double height = this->height();
    const QRectF priceFrame = m_model.priceFrame();
    const QPointF origin = priceFrame.topLeft(); // the area's lower-left corner, y up
    const QColor mainColor = m_colors.priceLineColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Within any clip of the pass (a refresh repaints only what changed).
    painter.setClipRect(QZFlipGeometry::toQt(priceFrame, height, false), Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    const bool unscaled = painter.deviceTransform().type() <= QTransform::TxTranslate;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const QList<QPointF> path = m_model.superimposedLine(i);
        if (path.isEmpty())
            continue;
        QPolygonF line;
        line.reserve(path.size());
        for (const QPointF &p : path)
            line << QZFlipGeometry::toQt(p + origin, height, false);
        // A push's strip: the line across it only, as the chart's own.
        if (!area.isEmpty())
            line = qz::timechart::stretchAcross(line, area.left(), area.right() + 1,
                                                m_model.lineWidth());
        QPen pen(qz::QZTimeChartSuperimpose::priceLineColorForIndex(i + 1, mainColor), m_model.lineWidth());
        // Unscaled, a cosmetic pen draws the same line without the stroker.
        pen.setCosmetic(unscaled);
        painter.setPen(pen);
        painter.drawPolyline(line);
    }
    painter.restore();
}
