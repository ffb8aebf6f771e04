#include "uikit/views/QZAlertRowColorTbView.h"

#include <QPainter>

QZAlertRowColorTbView::QZAlertRowColorTbView(QWidget *parent) : QZTableView(parent) {}

void QZAlertRowColorTbView::setUsesAlternatingRowBackgroundColors(bool flag)
{
    m_alternating = flag;
    update();
}

void QZAlertRowColorTbView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void QZAlertRowColorTbView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clipRect)
{
    QZTableView::drawBackgroundInClipRect(painter, clipRect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_backgroundColor.isValid())
        painter.fillRect(clipRect, m_backgroundColor);
    if (!m_alternating || !oddRowColor().isValid() || !evenRowColor().isValid())
        return;
    const double pitch = rowHeight() + intercellSpacing().height();
    if (pitch <= 0)
        return;
    const QRectF bounds(rect());
    for (int i = 0; i * pitch <= bounds.height(); ++i) {
        const QRectF band(0, i * pitch, bounds.width(), pitch);
        if (band.intersects(bounds))
            painter.fillRect(band, i % 2 == 0 ? evenRowColor() : oddRowColor());
    }
}
