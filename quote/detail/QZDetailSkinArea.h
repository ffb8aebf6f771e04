#pragma once

#include "common/QZSkinThemeManager.h"

#include <QPainter>
#include <QWidget>

namespace qz {

// A plain area of the detail page's panels that paints one skin colour, asked
// of the skin at every paint so a skin switch shows at once.
class QZDetailSkinArea : public QWidget
{
public:
    QZDetailSkinArea(const char *background, QWidget *parent) : QWidget(parent), m_background(background) {}
    void setBackgroundKey(const char *background)
    {
        m_background = background;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QZSkinThemeManager::shareSkinManager()->colorForName(m_background));
    }

private:
    const char *m_background;
};

} // namespace qz
