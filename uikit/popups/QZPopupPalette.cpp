/*
 * Builds a palette from the current skin's colours and hands it to the application's menus. The
 * colours are read at the call, so menus follow another skin only when applySkinToMenus runs
 * again.
 */
#include "uikit/popups/QZPopupPalette.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace qz {

QPalette skinPopupPalette(QPalette palette, const char *backgroundKey)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor background = skin->colorForName(backgroundKey);
    const QColor text = skin->colorForName(kTheme_t_main);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, skin->colorForName(kTheme_grid_selected));
    const QColor disabled = skin->colorForName(kTheme_t_inenable);
    // This comes after the loop over the text roles: setting a role without a group writes the
    // disabled group as well and would overwrite these colours.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

void applySkinToMenus()
{
    // The class's present palette is the starting point, so roles that skinPopupPalette does not
    // set keep their values.
    QApplication::setPalette(skinPopupPalette(QApplication::palette("QMenu"), kTheme_pop_bg),
                             "QMenu");
    // The class's palette reaches only the menus made after it: a menu is a
    // window, and windows are not told.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(window)) {
            QEvent change(QEvent::ApplicationPaletteChange);
            QCoreApplication::sendEvent(window, &change);
        }
    }
}

} // namespace qz
