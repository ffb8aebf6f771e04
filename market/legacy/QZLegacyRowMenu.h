#pragma once

#include "market/legacy/QZLegacyListLogic.h"

// The row menu of the older screens: its items per screen kind.
namespace QZLegacyRowMenu {

// The board kind: the watchlist item (remove when the stock is in the
// watchlist, else add), "交易", "股票预警"; nothing for a screen without one.
// An index's constituents board and a section showing its blocks have no
// "股票预警", the index list of the indexes themselves no "交易".
QList<QZLegacyListLogic::RowMenuItem> items(QZLegacyListPolicy::RowMenu variant, bool inWatchlist);

// The watchlist screens' six items, the same for every row: all off without
// a selected row, the alert off on an industry or concept block.
QList<QZLegacyListLogic::RowMenuItem> watchlistItems(bool hasSelection, const QString &dataType);

// The older US exchange boards' alternative menu: "查看报表详情", "删除股票",
// "交易", "移到最前", all off (nothing on these boards answers them).
QList<QZLegacyListLogic::RowMenuItem> alternativeItems();

// How a screen kind carries the items out.
struct Traits
{
    bool removalIcon = true;        // the removal question shows the question image
    bool tradeViewState = true;     // "交易" also records the trade view state
    bool reloadAfterChange = false; // an add or removal redraws the table
};
Traits traits(QZLegacyListPolicy::RowMenu variant);

// Carries out the add, trade and alert items on the stock; true for the
// removal item, whose question is the screen's to ask.
bool perform(QZLegacyListLogic::RowAction action, const QZStockItem &item, const Traits &traits,
             const QZLegacyListServices &services);

} // namespace QZLegacyRowMenu
