#pragma once

#include <QPointer>

#include <functional>

class QMenu;
class QWidget;

namespace qz {

// The copy and paste menu of a trade panel or of a card's canvas: 复制
// (tag 0) and 粘贴 (tag 1), made on first use as a child of its owner and
// refilled on each right click so that 粘贴 follows the clipboard.
class QZPanelMenu
{
public:
    QZPanelMenu() = delete;

    static QMenu *refill(QPointer<QMenu> &menu, QWidget *owner, bool pasteEnabled,
                         std::function<void(int tag)> onItem);
};

} // namespace qz
