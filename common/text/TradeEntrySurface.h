#pragma once

namespace qz {

// Where a price or quantity is entered: the order ticket or the modify-order
// pane. The two differ in a few input rules and steps.
enum class TradeEntrySurface {
    Ticket,
    Pane,
};

} // namespace qz
