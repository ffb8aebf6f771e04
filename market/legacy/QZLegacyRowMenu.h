#pragma once

#include "market/legacy/QZLegacyListLogic.h"

// The row menu of the older screens: its items per screen kind.
namespace QZLegacyRowMenu {

// The board kind: the watchlist item (remove when the stock is in the
// watchlist, else add), "交易", "股票预警"; nothing for a screen without one.
QList<QZLegacyListLogic::RowMenuItem> items(QZLegacyListPolicy::RowMenu variant, bool inWatchlist);

} // namespace QZLegacyRowMenu
