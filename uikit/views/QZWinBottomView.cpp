/*
 * Paints a bar as one antialiased path with square upper and rounded lower corners. The path is
 * rebuilt from the current size at each paint, so nothing has to be kept in step on a resize.
 */
#include "uikit/views/QZWinBottomView.h"

#include <QPainter>
#include <QPainterPath>

QZWinBottomView::QZWinBottomView(QWidget *parent)
    : QWidget(parent)
{
}

void QZWinBottomView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

QPainterPath QZWinBottomView::outline(const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    const double r = kCornerRadius;
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, h - r);
    // Angles run counterclockwise from three o'clock. At a height of 20 this arc goes from (0, 15)
    // to (5, 20).
    path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(w - r, h);
    path.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 270, 90);
    path.lineTo(w, 0);
    path.closeSubpath();
    return path;
}

void QZWinBottomView::paintEvent(QPaintEvent *event)
{
    (void)event;
    // Outside the path what lies behind shows through.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(QSizeF(size())), m_backgroundColor.isValid() ? m_backgroundColor : QColor(Qt::green));
}
