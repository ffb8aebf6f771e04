#include "charts/timeshare/QZTimeChart.h"

#include "charts/timeshare/QZTimeChartSuperimpose.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

void QZTimeChart::drawSuperimposeTimeChart(QPainter &painter)
{
    const qz::QZTimeChartModel::Superimpose &objects = m_model.arrSuperimpose();
    if (objects.isEmpty() || !m_model.hasPoints())
        return;
    const double height = this->height();
    const QRectF priceFrame = m_model.priceFrame();
    const QPointF origin = priceFrame.topLeft(); // the area's lower-left corner, y up
    const QColor mainColor = m_priceLineColor
                                 ? *m_priceLineColor
                                 : QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_l_curline);
    // A single object may be turned upside down about the area's middle line.
    const bool reversed = objects.size() == 1 && m_model.timeReverse();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(QZFlipGeometry::toQt(priceFrame, height, false));
    painter.setBrush(Qt::NoBrush);
    const bool unscaled = painter.deviceTransform().type() <= QTransform::TxTranslate;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const std::shared_ptr<QZKlineTimeDrawObj> &obj = objects[i];
        if (!obj || !obj->pointArray || obj->pointArray->isEmpty())
            continue;
        const QList<QPointF> path = qz::QZTimeChartSuperimpose::linePath(
            *obj->pointArray, m_model.maxCount(), m_model.volBarWidth(), reversed, priceFrame.height());
        QPolygonF line;
        line.reserve(path.size());
        for (const QPointF &p : path)
            line << QZFlipGeometry::toQt(p + origin, height, false);
        QPen pen(qz::QZTimeChartSuperimpose::priceLineColorForIndex(i + 1, mainColor), m_model.lineWidth());
        // Unscaled, a cosmetic pen draws the same line without the stroker.
        pen.setCosmetic(unscaled);
        painter.setPen(pen);
        painter.drawPolyline(line);
    }
    painter.restore();
}
