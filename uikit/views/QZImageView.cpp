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

void QZImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    QSizeF size = m_image.deviceIndependentSize();
    if (size.width() > width() || size.height() > height())
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
}

} // namespace qz
