#include "uikit/views/QZMobileImgView.h"

#include <QPainter>

QZMobileImgView::QZMobileImgView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QZMobileImgView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

QRectF QZMobileImgView::drawRect(const QSizeF &image, const QSizeF &bounds)
{
    const QSizeF size = image.width() > bounds.width() ? bounds : image;
    return {(bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2, size.width(),
            size.height()};
}

void QZMobileImgView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF imageSize = m_image.deviceIndependentSize();
    painter.drawPixmap(drawRect(imageSize, size()), m_image, QRectF(m_image.rect()));
}
