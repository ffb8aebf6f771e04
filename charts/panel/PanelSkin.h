#pragma once

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QFont>
#include <QMenu>
#include <QPalette>

// The skin as the chart panel and its tool bar ask it, at build and paint
// time.
namespace qz {

inline QColor panelColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

inline QFont panelFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The pop-up colours of the panel's menus, read as a menu opens.
inline void applyPanelMenuColours(QMenu *menu)
{
    QPalette colours = menu->palette();
    colours.setColor(QPalette::Window, panelColor(kTheme_pop_bg));
    colours.setColor(QPalette::WindowText, panelColor(kTheme_t_main));
    colours.setColor(QPalette::Text, panelColor(kTheme_t_main));
    colours.setColor(QPalette::ButtonText, panelColor(kTheme_t_main));
    colours.setColor(QPalette::Base, panelColor(kTheme_pop_bg));
    colours.setColor(QPalette::Highlight, panelColor(kTheme_btnc_down2));
    colours.setColor(QPalette::HighlightedText, panelColor(kTheme_btnc_h));
    menu->setPalette(colours);
}

} // namespace qz
