/*
 * Creates the shortcut window and its content together on the first request and shows that same
 * pair on later ones.
 */
#include "shell/ShortcutKeyHelp.h"

#include "shell/QZShortcutKeyHelpVC.h"
#include "shell/QZShortcutKeyWC.h"

#include <QDialog>

namespace qz {

ShortcutKeyHelp::ShortcutKeyHelp(QObject *parent) : QObject(parent) {}

ShortcutKeyHelp::~ShortcutKeyHelp() = default;

// Defined here because reading the QPointer casts from QObject, which needs the complete type.
QZShortcutKeyHelpVC *ShortcutKeyHelp::shortcutHelpVC() const
{
    return m_shortcutHelpVC;
}

void ShortcutKeyHelp::showShortcutKeyHelp()
{
    if (!m_shortcutKeyWindow) {
        m_shortcutKeyWindow = new QZShortcutKeyWC(QStringLiteral("QZShortcutKeyWC"),
                                                  QRectF(0, 0, kWindowWidth, kWindowHeight), this);
        m_shortcutKeyWindow->window()->setWindowTitle(QStringLiteral("快捷键"));
        // Watched, not owned, through the QPointer: the getter returns null once the view is
        // deleted.
        m_shortcutHelpVC = new QZShortcutKeyHelpVC;
        m_shortcutKeyWindow->setContentView(m_shortcutHelpVC);
    }
    m_shortcutKeyWindow->showWindow();
}

} // namespace qz
