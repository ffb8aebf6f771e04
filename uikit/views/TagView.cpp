/*
 * Shows a short text centred on a rounded background. The setters only store and ask for a
 * repaint; the fallbacks for an unset text or colour are applied when reading or painting, so the
 * getters still return what was set.
 */
#include "uikit/views/TagView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

TagView::TagView(QWidget *parent)
    : QWidget(parent)
{
}

void TagView::setStringValue(const QString &string)
{
    m_stringValue = string;
    update();
}

void TagView::setTxtColor(const QColor &color)
{
    m_txtColor = color;
    update();
}

void TagView::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

QFont TagView::tagFont() const
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}

QString TagView::shownText() const
{
    // Only a null string becomes "0"; an empty one that isn't null shows a blank tag.
    return m_stringValue.isNull() ? QStringLiteral("0") : m_stringValue;
}

QRectF TagView::textRect() const
{
    const QSizeF text = QFontMetricsF(tagFont()).size(Qt::TextSingleLine, shownText());
    // A text 24 wide in a tag 40 wide starts at 8. A wider text gets a negative x and overhangs
    // both sides equally.
    return {(width() - text.width()) / 2, (height() - text.height()) / 2, text.width(), text.height()};
}

void TagView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no pen the background gets no outline; the text sets its own pen below.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setFont(tagFont());
    painter.setPen(m_txtColor.isValid() ? m_txtColor : QColor(Qt::black));
    // Centred in the bounds, not in the part being redrawn, so a partial
    // redraw cannot move the text.
    painter.drawText(textRect(), Qt::AlignCenter | Qt::TextSingleLine, shownText());
}
