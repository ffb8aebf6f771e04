/*
 * Swaps the displayed pixmap and the border colour as the pointer enters and leaves, and paints
 * whatever those two members hold at the moment. Entering saves the normal image in m_imageTmp
 * before the alternate one replaces it, and leaving puts it back. Without needHover both handlers
 * stop after the base class call.
 */
#include "uikit/views/HoverButton.h"

#include "common/QZColorHexString.h"
#include "session/config/QZClientConfig.h"
#include "uikit/views/QZImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

HoverButton::HoverButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

void HoverButton::setImage(const QPixmap &image)
{
    m_image = image;
    updateGeometry();
    update();
}

void HoverButton::setAlternateImage(const QPixmap &image)
{
    m_alternateImage = image;
    m_imageTmp = m_image;
}

QSize HoverButton::sizeHint() const
{
    // Measured in device-independent pixels: a 32-pixel image with a ratio of 2 asks for 16 by 16.
    return m_image.isNull() ? QSize(16, 16) : m_image.deviceIndependentSize().toSize();
}

void HoverButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    qz::QZImageView::drawFitted(painter, m_image, QSizeF(size()));
    if (m_borderColor.isValid() && m_borderColor.alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_borderColor, kBorderWidth));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the outline, so moving it in by half the width, 0.25, keeps the
        // whole stroke inside the widget.
        const double inset = kBorderWidth / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kBorderRadius,
                                kBorderRadius);
    }
}

void HoverButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    if (!m_needHover)
        return;
    m_imageTmp = m_image;
    if (m_hoverBorder) {
        m_hasBorderLayer = true;
        m_borderColor = QZColorHexString::colorWithHexString(
            QZClientConfig::shareClientConfig()->colorConfiger().txtMainColor());
    }
    m_image = m_alternateImage;
    update();
}

void HoverButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (!m_needHover)
        return;
    m_image = m_imageTmp;
    if (m_hoverBorder)
        m_borderColor = QColor(Qt::transparent);
    update();
}

void HoverButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The press ends here; clicked() may delete the button.
    const QPointer<HoverButton> alive(this);
    QAbstractButton::mouseReleaseEvent(event);
    if (!alive || event->button() != Qt::LeftButton)
        return;
    // Only the border goes on a left release; the alternate image stays until the pointer leaves,
    // and the next enter brings the border back.
    if (!m_noCleanWhenMouseDown && m_needHover && m_hasBorderLayer && m_hoverBorder) {
        m_borderColor = QColor(Qt::transparent);
        update();
    }
}
