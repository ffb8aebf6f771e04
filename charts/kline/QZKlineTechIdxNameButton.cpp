#include "charts/kline/QZKlineTechIdxNameButton.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>

namespace qz {

QZKlineTechIdxNameButton::QZKlineTechIdxNameButton(QWidget *parent) : HoverButton(parent)
{
    // 12 pixels: the longest names (MACD, ARBR, VOLV) fit the 55-point button
    // beside the image.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    setFont(font);
}

void QZKlineTechIdxNameButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void QZKlineTechIdxNameButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    double x = 0;
    const QPixmap shown = image();
    if (!shown.isNull()) {
        // The skin's images are drawn at their point size, never stretched.
        const QSizeF size = shown.deviceIndependentSize();
        const double h = std::min(size.height(), double(height()));
        const double w = size.height() > 0 ? size.width() * h / size.height() : size.width();
        painter.drawPixmap(QRectF(0, (height() - h) / 2, w, h), shown, QRectF(shown.rect()));
        x = w + 2;
    }
    painter.setPen(m_titleColor.isValid() ? m_titleColor : palette().color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace qz
