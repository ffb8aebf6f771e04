#include "uikit/views/QZTbHoverLineCell.h"

#include "common/QZColorHexString.h"
#include "uikit/views/DrawViewBgColor.h"

QZTbHoverLineCell::QZTbHoverLineCell(QWidget *parent)
    : QWidget(parent)
{
}

DrawViewBgColor *QZTbHoverLineCell::bottomLine() const
{
    return m_bottomLine;
}

void QZTbHoverLineCell::setBottomLine(DrawViewBgColor *line)
{
    m_bottomLine = line;
}

QColor QZTbHoverLineCell::hoverColor() const
{
    if (!m_hoverColor.isValid())
        m_hoverColor = QZColorHexString::colorWithHexString(QStringLiteral("#7DC4FF"));
    return m_hoverColor;
}

void QZTbHoverLineCell::setIsHover(bool hover)
{
    m_isHover = hover;
    setLineColor(QColor(Qt::transparent));
}

void QZTbHoverLineCell::awakeFromNib()
{
    setLineColor(QColor(Qt::transparent));
}

void QZTbHoverLineCell::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setLineColor(hoverColor());
}

void QZTbHoverLineCell::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setLineColor(QColor(Qt::transparent));
}

void QZTbHoverLineCell::setLineColor(const QColor &color)
{
    if (m_bottomLine)
        m_bottomLine->setBgColor(color);
}
