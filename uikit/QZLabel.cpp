#include "uikit/QZLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>

QZLabel::QZLabel(QWidget *parent)
    : QZLabel(QString(), parent)
{
}

QZLabel::QZLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

QColor QZLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void QZLabel::setTextColor(const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void QZLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

bool QZLabel::elides() const
{
    return m_elideMode != Qt::ElideNone && textFormat() != Qt::RichText && !wordWrap();
}

QRect QZLabel::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QString QZLabel::shownText() const
{
    if (!elides())
        return text();
    return fontMetrics().elidedText(text(), m_elideMode, textArea().width());
}

void QZLabel::paintEvent(QPaintEvent *event)
{
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, textArea(), int(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}
