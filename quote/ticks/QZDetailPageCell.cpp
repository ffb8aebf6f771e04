/*
 * Turns a tick into the texts, colour keys and side image of one cell, and paints them later into
 * a given rectangle. setModel() works from the market type and previous close held at that moment,
 * so both must be set before it, and a later change to either shows only after another setModel().
 * Painting changes none of this state and looks the colours up afresh.
 */
#include "quote/ticks/QZDetailPageCell.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/records/QZSortMethod.h"

#include <QPainter>

namespace {

QColor detailPageCellColor(const QString &key)
{
    if (key.startsWith(QLatin1Char('#')))
        return QColor(key);
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

void QZDetailPageCell::setModel(const qz::TickRecord *model)
{
    // Cells can be filled again and again, so both colours are reset first; otherwise the quantity
    // colour of an earlier large trade would stay.
    m_priceColor = m_numColor = QLatin1String(qz::kTheme_t_main);
    if (!model) {
        m_timeText.clear();
        m_typeText.clear();
        m_priceText.clear();
        m_numText.clear();
        m_typeImage.clear();
        return;
    }
    m_typeText = model->tp;
    m_timeText = m_marketType == 2 ? qz::usTickTimeText(model->time) : model->time;
    m_priceText = model->price;
    m_numText = model->quantity;
    const bool large = model->isLargeTrade();
    // Large trades recolour the quantity for "A" and "V" only. A type outside these three clears
    // the image, so none is left from the tick before.
    if (model->type == QLatin1String("A")) {
        m_typeImage = QStringLiteral("QZStock_zhang");
        if (large)
            m_numColor = QLatin1String(kLargeBuyColor);
    } else if (model->type == QLatin1String("V")) {
        m_typeImage = QStringLiteral("QZStock_die");
        if (large)
            m_numColor = QLatin1String(kLargeSellColor);
    } else if (model->type == QLatin1String("O")) {
        m_typeImage = QStringLiteral("QZStock_ping");
    } else {
        m_typeImage.clear();
    }
    const float price = QZSortMethod::plainNumber(model->price);
    const float pre = QZSortMethod::plainNumber(m_preClosePrice);
    // Against a previous close of 10.00, a price of 10.05 takes the rise colour, 9.98 the fall
    // colour and 10.00 the third.
    m_priceColor = QLatin1String(price > pre ? qz::kTheme_main_rise
                                 : price < pre ? qz::kTheme_main_fall
                                               : qz::kTheme_main_stop);
}

void QZDetailPageCell::paint(QPainter &painter, const QRectF &rect) const
{
    if (m_highlighted)
        painter.fillRect(rect, detailPageCellColor(QLatin1String(qz::kTheme_grid_selected)));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const double x = rect.left();
    const double y = rect.top();
    const double h = rect.height();
    const QColor text = detailPageCellColor(QLatin1String(qz::kTheme_t_main));
    painter.setPen(text);
    // Under the header's "时间", "价格" and "数量".
    painter.drawText(QRectF(x + 5, y, 62, h), Qt::AlignLeft | Qt::AlignVCenter, m_timeText);
    painter.drawText(QRectF(x + 66, y, 18, h), Qt::AlignHCenter | Qt::AlignVCenter, m_typeText);
    painter.setPen(detailPageCellColor(m_priceColor));
    painter.drawText(QRectF(x + 93, y, 56, h), Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    if (!m_typeImage.isEmpty()) {
        const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(m_typeImage);
        if (!image.isNull()) {
            // The width is fixed at 10 and the height keeps the proportions: an image of 20 by 30
            // is drawn 10 by 15.
            const QSizeF size(10, 10.0 * image.height() / qMax(1, image.width()));
            painter.drawPixmap(QRectF(QPointF(x + 150, y + (h - size.height()) / 2), size), image,
                               QRectF(image.rect()));
        }
    }
    painter.setPen(detailPageCellColor(m_numColor));
    // Right-aligned, so a four-digit quantity keeps its last digit.
    painter.drawText(QRectF(x + 160, y, rect.width() - 165, h), Qt::AlignRight | Qt::AlignVCenter, m_numText);
}
