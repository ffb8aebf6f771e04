/*
 * Paints the ticket's boxes and buttons from a stored value for fill, border and corners. Setters
 * only store and request a repaint; drawing waits for the paint event, so several changes in a row
 * can share one repaint. The button lays its picture, then its title, over the same kind of layer
 * the plain view paints.
 */
#include "trade/ticket/QZTicketLayerView.h"

#include <QPainter>
#include <QPainterPath>

namespace qz {

void paintTicketLayer(QWidget *widget, const QZTicketLayer &layer)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, layer.cornerRadius > 0.0);
    // The width test matters because a pen of width 0 would still draw a one-pixel line.
    const bool bordered = layer.borderWidth > 0.0 && layer.borderColor.isValid()
                          && layer.borderColor.alpha() > 0;
    // A stroke is centred on its path, so the path moves in by half the width to keep the border
    // inside the widget. With a width of 2 on a 100 x 30 widget, the path runs from (1, 1) to (99,
    // 29).
    const double inset = bordered ? layer.borderWidth / 2.0 : 0.0;
    const QRectF rect = QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(rect, layer.cornerRadius, layer.cornerRadius);
    if (layer.background.isValid() && layer.background.alpha() > 0)
        painter.fillPath(path, layer.background);
    if (bordered) {
        painter.setPen(QPen(layer.borderColor, layer.borderWidth));
        painter.drawPath(path);
    }
}

QZTicketLayerView::QZTicketLayerView(QWidget *parent) : QWidget(parent) {}

void QZTicketLayerView::setLayer(const QZTicketLayer &layer)
{
    m_layer = layer;
    update();
}

void QZTicketLayerView::paintEvent(QPaintEvent *event)
{
    (void)event;
    paintTicketLayer(this, m_layer);
}

QZTicketButton::QZTicketButton(const QString &title, QWidget *parent) : QAbstractButton(parent)
{
    setText(title);
    setFocusPolicy(Qt::NoFocus);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
}

void QZTicketButton::setLayer(const QZTicketLayer &layer)
{
    m_layer = layer;
    update();
}

void QZTicketButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void QZTicketButton::setTitlePixelSize(int size)
{
    QFont font = this->font();
    font.setPixelSize(size);
    setFont(font);
    update();
}

void QZTicketButton::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

void QZTicketButton::setTitleAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize QZTicketButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 8, metrics.height() + 4};
}

void QZTicketButton::paintEvent(QPaintEvent *event)
{
    (void)event;
    // This must finish before the next painter is made, as a widget takes one active painter at a
    // time.
    paintTicketLayer(this, m_layer);
    QPainter painter(this);
    if (!m_image.isNull()) {
        // Images keep their size and sit in the middle; the button may be
        // larger than the picture to be easy to hit.
        const qreal ratio = m_image.devicePixelRatio();
        // Pixels become logical units: 48 x 48 pixels at ratio 2 take up 24 x 24. Only a picture
        // too large for the button is scaled, and then in proportion.
        QSizeF size = QSizeF(m_image.size()) / ratio;
        if (size.width() > width() || size.height() > height())
            size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(QRectF(rect()).center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
    }
    if (!text().isEmpty()) {
        painter.setPen(m_titleColor);
        painter.setFont(font());
        painter.drawText(rect(), int(m_alignment), text());
    }
}

} // namespace qz
