#include "uikit/views/QZImageView.h"

#include <QPainter>

namespace qz {

QZImageView::QZImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QZImageView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

QRectF QZImageView::fittedRect(const QSizeF &image, const QSizeF &bounds)
{
    QSizeF size = image;
    if (size.width() > bounds.width() || size.height() > bounds.height())
        size.scale(bounds, Qt::KeepAspectRatio);
    return {(bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2, size.width(),
            size.height()};
}

void QZImageView::drawFitted(QPainter &painter, const QPixmap &image, const QSizeF &bounds)
{
    if (image.isNull() || bounds.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(fittedRect(image.deviceIndependentSize(), bounds), image, QRectF(image.rect()));
    painter.restore();
}

void QZImageView::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void QZImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    drawFitted(painter, m_image, QSizeF(size()));
}

} // namespace qz
