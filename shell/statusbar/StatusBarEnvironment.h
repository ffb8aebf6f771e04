#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QMenu;

namespace qz {

// What the status bar asks of the program, replaceable in tests. Members left
// empty are the program's own (withDefaults).
struct StatusBarEnvironment
{
    // A member is signed in.
    std::function<bool()> hasLogin;
    // The member's white list lets A-share quotes in.
    std::function<bool()> supportAStock;
    // The server clock as a timestamp, and the same in US Eastern wall time.
    std::function<QString()> beijingTimestamp;
    std::function<QString()> usTimestamp;
    // Asks the quote server for the industry and concept blocks.
    std::function<void()> queryBlockInfoList;
    // Shows a menu with its top left at a global point (QMenu::popup).
    std::function<void(QMenu *menu, const QPoint &globalPos)> popUpMenu;

    StatusBarEnvironment withDefaults() const;
};

} // namespace qz
