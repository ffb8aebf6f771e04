/*
 * Fills the whole widget with one colour. The skin is asked only at construction, so a later skin
 * change arrives through the setter, which also schedules the repaint.
 */
#include "uikit/calendar/QZCalendarBackground.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QPainter>

QZCalendarBackground::QZCalendarBackground(QWidget *parent)
    : QWidget(parent),
      m_backgroundColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_pop_bg))
{
}

void QZCalendarBackground::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void QZCalendarBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
