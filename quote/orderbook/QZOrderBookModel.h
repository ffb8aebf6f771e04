#pragma once

#include "quote/orderbook/FiveLevModel.h"

#include <QList>
#include <QString>

#include <optional>
#include <string>

class HqLevelListDataResponse;
class OrderBookFullNotify;
class OrderBookItemNotify;

namespace qz {

// Both sides of one security's order book, as the order books keep them:
// the snapshot answer replaces them, pushes merge into them level by level.
// Position 0 of a side is level 1. What each screen does on top (how many
// levels it shows, when a push may grow a side, throttling) stays with the
// screen.
class QZOrderBookModel
{
public:
    enum class Side { Bid = 0, Ask = 1 };

    // "0" is the bid side, any other text the ask side.
    static Side sideOf(const std::string &sideText) { return sideText == "0" ? Side::Bid : Side::Ask; }

    // Both sides and the previous close from the answer.
    void applySnapshot(const HqLevelListDataResponse &answer);
    void clear();

    const QList<FiveLevModel> &levels(Side side) const { return side == Side::Bid ? m_bids : m_asks; }
    QList<FiveLevModel> &levels(Side side) { return side == Side::Bid ? m_bids : m_asks; }
    bool isEmpty(Side side) const { return levels(side).isEmpty(); }
    int count(Side side) const { return int(levels(side).size()); }
    // Null before any snapshot.
    const QString &preClosePrice() const { return m_preClosePrice; }

    // The item's level as a whole number from 1 up; 0 when it is none, not
    // a number or outside 1 to INT_MAX, so callers may subtract 1 from it.
    static int levelOf(const OrderBookItemNotify &item);
    // The stored level at the item's level with every field the item
    // carries as non-empty text taken from it; nullopt when the side holds
    // no such level.
    std::optional<FiveLevModel> merged(Side side, const OrderBookItemNotify &item) const;
    // A side that holds nothing takes the push's items in their order;
    // false (nothing changed) when the side holds levels.
    bool fillEmptySide(const OrderBookFullNotify &push);

    void replace(Side side, int position, const FiveLevModel &level);
    void append(Side side, const FiveLevModel &level) { levels(side).append(level); }

private:
    QList<FiveLevModel> m_bids;
    QList<FiveLevModel> m_asks;
    QString m_preClosePrice;
};

} // namespace qz
