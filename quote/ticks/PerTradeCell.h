#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// One tick of the ticks panel, painted by the panel in the cell's
// rectangle: time, trade-type mark, price, side image or letter, quantity.
// The panel fills every field each time it lays the cell out, so a reused
// cell never shows the previous tick's look. Colours are theme keys (empty:
// none) looked up when painted; the image is a skin image name.
class PerTradeCell
{
public:
    static constexpr double kWidth = 180.0;
    static constexpr double kHeight = 20.0;

    QString timeTxt;
    QString typeTxt;
    QString priceTxt;
    QString numTxt;
    QString direTxt;
    QString timeColor;
    QString typeColor;
    QString priceColor;
    QString numColor;
    QString direColor;
    QString typeImageView;
    // Leading offset of the price text and width of the side image.
    double priLeading = 70.0;
    double imageWidth = 10.0;
    // The newest tick's flash, drawn behind the texts.
    QString flashColor;

    // Texts emptied, no image, no flash.
    void clear();
    void paint(QPainter &painter, const QRectF &rect) const;
};
