#pragma once

#include "market/legacy/QZLegacyListLogic.h"

// The row menu of the older screens: its items per screen kind.
namespace QZLegacyRowMenu {

// The board kind: the watchlist item (remove when the stock is in the
// watchlist, else add), "交易", "股票预警"; the index kind the same without
// the alert; nothing for a screen without one.
QList<QZLegacyListLogic::RowMenuItem> items(QZLegacyListPolicy::RowMenu variant, bool inWatchlist);

// The watchlist screens' six items, the same for every row: all off without
// a selected row, the alert off on an industry or concept block.
QList<QZLegacyListLogic::RowMenuItem> watchlistItems(bool hasSelection, const QString &dataType);

} // namespace QZLegacyRowMenu
