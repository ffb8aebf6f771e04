/*
 * Builds a card's layout as nested variants and wraps a shared variant in a layout store that
 * reads and writes memory. A value holding the layout can be given to the store, and what the
 * store writes replaces that value.
 */
#pragma once

// A full trade card for the card benchmarks: 40 panels of the seven kinds
// on a grid, in an in-memory layout store.

#include "trade/cards/QZTradeLayoutStore.h"
#include "trade/cards/QZTradePanelKinds.h"

#include <QVariant>

#include <memory>

inline QVariant benchCardLayout()
{
    const QString kinds[] = {QZTradePanelKinds::kWatchlist, QZTradePanelKinds::kChart,
                             QZTradePanelKinds::kQuote,     QZTradePanelKinds::kTicket,
                             QZTradePanelKinds::kFunds,     QZTradePanelKinds::kPositions,
                             QZTradePanelKinds::kOrders};
    QVariantList control;
    for (int i = 0; i < 40; ++i) {
        // Eight columns by five rows, 5 apart: i = 39 lands in column 7, row 4, at x 1615, y 1165.
        const double x = 5 + (i % 8) * 230, y = 5 + (i / 8) * 290;
        control.append(QVariant(QVariantList{
            kinds[i % 7], QVariantList{x, y, 225.0, 285.0},
            QZTradeLayoutStore::stockSlot(QZTradeLayoutStore::defaultStock()), 0, 0}));
    }
    return QVariantList{QVariantMap{{"selectIndex", -1}, {"control", control}}};
}

inline QZTradeLayoutStore benchStore(const std::shared_ptr<QVariant> &value)
{
    // Both lambdas hold the shared pointer, so the variant lives as long as the store keeps them;
    // value must not be null.
    return QZTradeLayoutStore(QZTradeLayoutStore::Backend{
        [value] { return *value; }, [value](const QVariant &v) { *value = v; }});
}
