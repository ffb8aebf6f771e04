/*
 * Fills one menu per owner with two items that hand their tag to the caller's function, and
 * returns it without showing it.
 */
#include "trade/cards/QZPanelMenu.h"

#include "trade/cards/QZPanelClipboard.h"

#include <QMenu>

namespace qz {

QMenu *QZPanelMenu::refill(QPointer<QMenu> &menu, QWidget *owner, bool pasteEnabled,
                           std::function<void(int tag)> onItem)
{
    // The QPointer turns null when the menu is destroyed, for instance along with its owner, so a
    // new one is made then.
    if (!menu) {
        menu = new QMenu(owner);
        menu->setObjectName(QStringLiteral("minutesKMenu"));
    }
    // Clearing deletes the old actions with their connections, so one click runs the latest onItem
    // once.
    menu->clear();
    QAction *copy = menu->addAction(QStringLiteral("复制"));
    QObject::connect(copy, &QAction::triggered, menu, [onItem] { onItem(QZPanelClipboard::kCopy); });
    QAction *paste = menu->addAction(QStringLiteral("粘贴"));
    paste->setEnabled(pasteEnabled);
    QObject::connect(paste, &QAction::triggered, menu, [onItem] { onItem(QZPanelClipboard::kPaste); });
    return menu;
}

} // namespace qz
