#pragma once

namespace qz {

// Posted on the default notification centre by the simulated menus.
inline constexpr char kSimulatedMenuWillOpenNotification[] = "kSimulatedMenuWillOpenNotification";
// Object: the item view the pointer entered (a QObject *), none on opening.
inline constexpr char kSimulatedMenuItemHighlighted[] = "kSimulatedMenuItemHighlighted";
inline constexpr char kSimulatedMenuMouseHoverNotification[] = "kSimulatedMenuMouseHoverNotification";
inline constexpr char kSimulatedMenuWillCloseNotification[] = "kSimulatedMenuWillCloseNotification";

} // namespace qz
