/*
 * Paints one tick as a row of texts at fixed offsets from the left edge of the given rectangle,
 * over an optional flash background. An imageWidth of 0 or less selects the narrow layout with a
 * side letter; otherwise a skin image is drawn between price and quantity. Theme keys are resolved
 * during painting, so the cell itself stores only names.
 */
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
    // Vertical centring is added here, so callers pass only the horizontal alignment.
    painter.drawText(rect, int(alignment | Qt::AlignVCenter), text);
}

} // namespace

// Colour keys, priLeading and imageWidth keep their values, so whoever reuses the cell must set
// them again.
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
    // Filled before the texts, which would otherwise be covered.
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
    if (imageWidth <= 0) {
        // The Hong Kong edition has no side image and sits in narrow
        // one-column panels (176 pt): the side letter follows the price
        // closely, so four- and five-digit quantities keep their width.
        perTradeCellText(painter, QRectF(x + priLeading - 10, y, 54, h), priceTxt, priceColor, Qt::AlignRight);
        perTradeCellText(painter, QRectF(x + priLeading + 45, y, 9, h), direTxt, direColor, Qt::AlignHCenter);
        // Without a side letter the quantity gains its 9 units: with x 0 and priLeading 85 it
        // starts at 131 instead of 140.
        const double left = x + priLeading + (direTxt.isEmpty() ? 46 : 55);
        perTradeCellText(painter, QRectF(left, y, rect.right() - 3 - left, h), numTxt, numColor, Qt::AlignRight);
        return;
    }
    perTradeCellText(painter, QRectF(x + priLeading - 10, y, 58, h), priceTxt, priceColor, Qt::AlignRight);
    const double sideX = x + priLeading + 52;
    if (!typeImageView.isEmpty()) {
        const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(typeImageView);
        if (!image.isNull()) {
            // The height follows the image's proportions: a 20 by 30 image at width 10 becomes 15
            // high and sits 2.5 below the top of a 20 high row.
            const QSizeF size(imageWidth, imageWidth * image.height() / qMax(1, image.width()));
            painter.drawPixmap(QRectF(QPointF(sideX, y + (h - size.height()) / 2), size), image,
                               QRectF(image.rect()));
        }
    }
    perTradeCellText(painter, QRectF(sideX - 2, y, 12, h), direTxt, direColor, Qt::AlignHCenter);
    // The width makes the quantity end 4 before the right edge: with x 0, priLeading 70 and a
    // width of 180, it runs from 132 to 176.
    perTradeCellText(painter, QRectF(sideX + 10, y, rect.right() - sideX - 14, h), numTxt, numColor,
                     Qt::AlignRight);
}
