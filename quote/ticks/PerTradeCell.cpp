#include "quote/ticks/PerTradeCell.h"

#include "common/QZSkinThemeManager.h"

#include <QPainter>

namespace {

QColor perTradeCellColor(const QString &key)
{
    return key.isEmpty() ? QColor() : QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

void perTradeCellText(QPainter &painter, const QRectF &rect, const QString &text, const QString &colorKey,
                      Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    painter.setPen(perTradeCellColor(colorKey));
    painter.drawText(rect, int(alignment | Qt::AlignVCenter), text);
}

} // namespace

void PerTradeCell::clear()
{
    timeTxt.clear();
    typeTxt.clear();
    priceTxt.clear();
    numTxt.clear();
    direTxt.clear();
    typeImageView.clear();
    flashColor.clear();
}

void PerTradeCell::paint(QPainter &painter, const QRectF &rect) const
{
    if (!flashColor.isEmpty())
        painter.fillRect(rect, perTradeCellColor(flashColor));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const double x = rect.left();
    const double h = rect.height();
    const double y = rect.top();
    // Time, then the mark, then the price from its leading offset; the side
    // sits between the price and the quantity.
    perTradeCellText(painter, QRectF(x + 4, y, 56, h), timeTxt, timeColor, Qt::AlignLeft);
    perTradeCellText(painter, QRectF(x + 56, y, 14, h), typeTxt, typeColor, Qt::AlignHCenter);
    perTradeCellText(painter, QRectF(x + priLeading - 10, y, 58, h), priceTxt, priceColor, Qt::AlignRight);
    const double sideX = x + priLeading + 52;
    if (!typeImageView.isEmpty() && imageWidth > 0) {
        const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(typeImageView);
        if (!image.isNull()) {
            const QSizeF size(imageWidth, imageWidth * image.height() / qMax(1, image.width()));
            painter.drawPixmap(QRectF(QPointF(sideX, y + (h - size.height()) / 2), size), image,
                               QRectF(image.rect()));
        }
    }
    perTradeCellText(painter, QRectF(sideX - 2, y, 12, h), direTxt, direColor, Qt::AlignHCenter);
    // The Hong Kong edition has no side image and sits in narrow one-column
    // panels (176 pt): its quantity runs to the edge so four and five digits
    // are not cut; without a side letter it also takes the letter's place.
    const double quantityRight = imageWidth > 0 ? rect.right() - 14 : rect.right() - 4;
    const double quantityLeft = imageWidth > 0 || !direTxt.isEmpty() ? sideX + 10 : sideX - 2;
    perTradeCellText(painter, QRectF(quantityLeft, y, quantityRight - quantityLeft, h), numTxt, numColor,
                     Qt::AlignRight);
}
