#include "uikit/QZLabel.h"

#include <QPalette>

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
