/*
 * Draws a small check box and a title to its right, and leaves clicks and the checked state to
 * QAbstractButton. sizeHint and paintEvent share the 18 pixels kept for the box, so a change to
 * one needs the other.
 */
#include "screener/warrants/QZWarrantTypeToggle.h"

#include "common/QZSkinThemeManager.h"

#include <QPainter>
#include <QPainterPath>

QZWarrantTypeToggle::QZWarrantTypeToggle(const QString &title, QWidget *parent) : QAbstractButton(parent)
{
    setText(title);
    // The order matters: setChecked has no effect on a button that is not checkable yet.
    setCheckable(true);
    setChecked(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
}

QSize QZWarrantTypeToggle::sizeHint() const
{
    return {18 + fontMetrics().horizontalAdvance(text()) + 4, 20};
}

void QZWarrantTypeToggle::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Centres the 12 pixel box: at the hinted height of 20 it runs from y 4 to y 16.
    const QRectF box(1.5, (height() - 13) / 2.0 + 0.5, 12, 12);
    if (isChecked()) {
        painter.setPen(QPen(skin->colorForName("kTheme_f_focus"), 1.0));
        painter.setBrush(skin->colorForName("kTheme_f_focus"));
        painter.drawRoundedRect(box, 2, 2);
        QPainterPath tick;
        tick.moveTo(box.left() + 2.5, box.center().y());
        tick.lineTo(box.left() + 5.0, box.bottom() - 3.0);
        tick.lineTo(box.right() - 2.5, box.top() + 3.0);
        painter.setPen(QPen(skin->colorForName("kTheme_t_inverse"), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With the box's brush still set, drawPath would also fill the open tick.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(skin->colorForName("kTheme_trade_borderColor"), 1.0));
        painter.setBrush(skin->colorForName("kTheme_trade_txt_bg"));
        painter.drawRoundedRect(box, 2, 2);
    }
    painter.setPen(skin->colorForName("kTheme_t_main"));
    painter.setFont(font());
    painter.drawText(QRectF(18, 0, width() - 18, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
