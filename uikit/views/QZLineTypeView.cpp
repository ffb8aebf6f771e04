#include "uikit/views/QZLineTypeView.h"

#include <QPainter>
#include <QPen>

#include <cmath>

QZLineTypeView::QZLineTypeView(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("lineTypeView"));
}

void QZLineTypeView::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void QZLineTypeView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

void QZLineTypeView::setLineIdx(int index)
{
    m_lineIdx = index;
    update();
}

QList<double> QZLineTypeView::dashLengths(int lineIdx, double lineWidth)
{
    if (lineIdx == 0)
        return {};
    const double w = lineWidth == 0 ? 1.0 : lineWidth;
    if (lineIdx == 3)
        return {6 * w, 2 * w, 2 * w, 2 * w};
    if (lineIdx == 2)
        return {2 * w, 2 * w};
    return {6 * w, 2 * w};
}

QPen QZLineTypeView::linePen() const
{
    const QColor color = m_lineColor.isValid() ? m_lineColor : QColor(0xAA, 0xAA, 0xAA);
    QPen pen(color);
    pen.setCapStyle(Qt::FlatCap);
    if (m_lineIdx == 0) {
        pen.setWidthF(m_lineWidth);
        return pen;
    }
    // Dashed samples measure in whole points.
    const double width = std::trunc(m_lineWidth);
    pen.setWidthF(width);
    // Qt counts dashes in pen widths; a zero-width pen counts as one.
    const double unit = width > 0 ? width : 1.0;
    QList<qreal> pattern;
    for (double length : dashLengths(m_lineIdx, width))
        pattern.append(length / unit);
    pen.setDashPattern(pattern);
    return pen;
}

void QZLineTypeView::paintEvent(QPaintEvent *event)
{
    QZBaseView::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(linePen());
    const double y = height() / 2.0;
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
}
