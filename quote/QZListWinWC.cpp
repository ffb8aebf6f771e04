/*
 * Creates the floating window on first request, sizing and colouring it just that once, and
 * deletes it with the controller. If the window is destroyed elsewhere, the QPointer turns null
 * and the next request builds another.
 */
#include "quote/QZListWinWC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/FloatingWindow.h"

QZListWinWC::QZListWinWC(QObject *parent) : QObject(parent) {}

QZListWinWC::~QZListWinWC()
{
    delete m_window.data();
}

qz::FloatingWindow *QZListWinWC::window()
{
    if (!m_window) {
        m_window = new qz::FloatingWindow(QStringLiteral("列表小窗"));
        m_window->setObjectName(QStringLiteral("listWindow"));
        m_window->resize(kWindowWidth, kWindowHeight);
        m_window->setBackgroundColor(
            QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    }
    return m_window;
}

void QZListWinWC::showWindow()
{
    window()->showInFront();
}
