/*
 * Recolours buttons by changing a copy of their palette and setting it back, leaving a null button
 * alone.
 */
#include "uikit/QZButtonColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QPushButton>

void QZButtonColor::setTextColor(QAbstractButton *button, const QColor &color)
{
    if (!button)
        return;
    QPalette palette = button->palette();
    // Push buttons take their caption from ButtonText, check boxes and radio buttons usually from
    // WindowText, so both are set.
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::WindowText, color);
    button->setPalette(palette);
}

void QZButtonColor::setBackGroundColor(QAbstractButton *button, const QColor &color)
{
    if (!button)
        return;
    // A flat push button draws no raised panel over the fill set below.
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setFlat(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Window, color);
    button->setPalette(palette);
    // Auto fill paints with the background role, so the role must name the colour just set.
    button->setBackgroundRole(QPalette::Button);
    button->setAutoFillBackground(true);
}

void QZButtonColor::setCheckableCaptionColor(QAbstractButton *button, const QColor &color)
{
    if (!button)
        return;
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, color);
    // Taken from the application's palette, so skin colours inherited from a parent do not reach
    // the indicator.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window})
        palette.setColor(role, QApplication::palette().color(role));
    button->setPalette(palette);
}
