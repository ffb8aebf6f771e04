#pragma once

#include "quote/ticks/QZTickRecord.h"

#include <QRectF>
#include <QString>

class QPainter;

// One tick of the full tick page, painted by the page in the cell's
// rectangle: time, trade-type mark, price, side image and quantity. Colours
// are theme keys or fixed "#rrggbb" texts, looked up when painted.
class QZDetailPageCell
{
public:
    // Large active buys and sells, in both skins.
    static constexpr const char *kLargeBuyColor = "#d571ff";
    static constexpr const char *kLargeSellColor = "#2fdded";

    // Null empties the cell.
    void setModel(const qz::TickRecord *model);
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    void setPreClosePrice(const QString &price) { m_preClosePrice = price; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    const QString &timeLabel() const { return m_timeText; }
    const QString &typeLabel() const { return m_typeText; }
    const QString &priceLabel() const { return m_priceText; }
    const QString &numlabel() const { return m_numText; }
    const QString &typeImage() const { return m_typeImage; }
    const QString &priceColor() const { return m_priceColor; }
    const QString &numColor() const { return m_numColor; }
    bool highlighted() const { return m_highlighted; }

    void paint(QPainter &painter, const QRectF &rect) const;

private:
    qint64 m_marketType = 0;
    QString m_preClosePrice;
    QString m_timeText;
    QString m_typeText;
    QString m_priceText;
    QString m_numText;
    QString m_typeImage;
    QString m_priceColor;
    QString m_numColor;
    bool m_highlighted = false;
};
