/*
 * Paints one highlight rule as a name, a styled sample and two icon buttons, and turns presses on
 * the buttons into delegate calls. The button frames are computed from the right edge for both
 * paint and mouseDown, so the press areas move with the icons. The owner must set the identifier
 * to the row number, which is sent on as an int.
 */
#include "quote/brokers/QZBroMonSetCell.h"

#include "quote/brokers/BroMonitorCellDelegate.h"

#include "common/QZSkinThemeManager.h"

#include <QPainter>

QRectF QZBroMonSetCell::styleFrame(double width)
{
    return QRectF(width - 150, 3, 60, 18);
}

QRectF QZBroMonSetCell::modBtnFrame(double width)
{
    return QRectF(width - 62, 4, 16, 16);
}

QRectF QZBroMonSetCell::remBtnFrame(double width)
{
    return QRectF(width - 34, 4, 16, 16);
}

void QZBroMonSetCell::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.translate(rect.topLeft());
    const double w = rect.width();
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#181818")));
    // At width 300 the name runs from 10 to 140 and the sample from 150 to 210.
    painter.drawText(QRectF(10, 0, w - 170, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, int(w - 170)));
    const QRectF sample = styleFrame(w);
    if (styleBgColor.isValid() && styleBgColor.alpha() > 0)
        painter.fillRect(sample, styleBgColor);
    if (styleBorderColor.isValid() && styleBorderColor.alpha() > 0) {
        painter.setPen(QPen(styleBorderColor, 1));
        painter.drawRect(sample.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.setFont(styleFont);
    painter.setPen(styleTextColor);
    painter.drawText(sample, Qt::AlignCenter, styleLal);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    painter.drawPixmap(modBtnFrame(w).toRect(), skin->imageForName(QStringLiteral("QZStock_dtbar_edit")));
    painter.drawPixmap(remBtnFrame(w).toRect(), skin->imageForName(QStringLiteral("QZTrade_DelCondOrder")));
    painter.restore();
}

void QZBroMonSetCell::mouseDown(const QPointF &local, double width)
{
    // Each button takes presses up to 3 beyond its icon. At width 300 the areas are 235 to 257 and
    // 263 to 285, so they do not overlap.
    if (modBtnFrame(width).adjusted(-3, -3, 3, 3).contains(local))
        modificationSetBtn();
    else if (remBtnFrame(width).adjusted(-3, -3, 3, 3).contains(local))
        removeSetBtn();
}

void QZBroMonSetCell::modificationSetBtn()
{
    if (m_delegate)
        m_delegate->modificationSetBtnAction(m_identifier.toInt());
}

void QZBroMonSetCell::removeSetBtn()
{
    if (m_delegate)
        m_delegate->removeSetBtnAction(m_identifier.toInt());
}
