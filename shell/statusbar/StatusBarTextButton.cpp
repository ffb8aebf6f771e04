/*
 * Draws a button as bare text and signals when the pointer enters or leaves. The colour and
 * underline setters only schedule a repaint, since neither affects the size hint. That hint comes
 * from the text and the widget's own font.
 */
#include "shell/statusbar/StatusBarTextButton.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace qz {

StatusBarTextButton::StatusBarTextButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void StatusBarTextButton::setTitleColor(const QColor &color)
{
    if (m_titleColor == color)
        return;
    m_titleColor = color;
    update();
}

void StatusBarTextButton::setUnderlined(bool underlined)
{
    if (m_underlined == underlined)
        return;
    m_underlined = underlined;
    update();
}

QSize StatusBarTextButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Fractions round up so the last glyph is not cut: an advance of 41.3 gives 42 + 2 = 44. One
    // spare pixel is the left inset in paintEvent.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 2,
                 int(std::ceil(metrics.height())) + 2);
}

void StatusBarTextButton::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    // The underline goes on a copy, so the widget's font stays as sizeHint measures it.
    QFont f = font();
    f.setUnderline(m_underlined);
    painter.setFont(f);
    painter.setPen(m_titleColor);
    painter.drawText(rect().adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void StatusBarTextButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    Q_EMIT hoverChanged(true);
}

void StatusBarTextButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    Q_EMIT hoverChanged(false);
}

} // namespace qz
