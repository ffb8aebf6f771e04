#pragma once

#include <optional>

#include "session/records/QZStockItem.h"

// What the panel board tells its owner. Optional.
class QZStockPanelVCDelegate
{
public:
    virtual ~QZStockPanelVCDelegate() = default;

    // A sub-panel was double-clicked; none when it showed no security.
    virtual void didMouseDoubleClick(const std::optional<QZStockItem> &stock) { (void)stock; }
};
