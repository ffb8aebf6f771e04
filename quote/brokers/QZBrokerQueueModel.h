#pragma once

#include "quote/brokers/TradingBroker.h"
#include "session/records/QZTradeBrokers.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class BrokerQueueItemNotify;
class HqBrokerDataVO;

namespace qz {

// What both broker queues do with their data, without a display: pushes and
// snapshots to rows, loading a side by level or as a grid of seats, the
// card's reversed ask side, seat completion and the highlight rules.
class QZBrokerQueueModel
{
public:
    using Rows = QList<TradingBroker>;

    enum class Side { Bid = 0, Ask = 1 };
    // "0" is the bid side, any other text the ask side.
    static Side sideOf(const std::string &sideText) { return sideText == "0" ? Side::Bid : Side::Ask; }

    // 1 to 3 characters get leading zeros up to four; "" and longer texts stay.
    static QString coverageAction(const QString &code);

    // A snapshot row by its four fields.
    static TradingBroker rowFromSnapshot(const HqBrokerDataVO &vo);
    // Push items to rows: "S" with an item above 0 is a separator that starts
    // the next level ("-n" bid, "+n" ask, no name), "S" with 0 an empty
    // place, anything else a seat named from the list (first entry whose
    // completed code matches).
    static Rows matchBrokerName(const QZTradeBrokers::Brokers &brokers, const QList<BrokerQueueItemNotify> &items,
                                Side side);

    // The panel's side loading: separators dropped, a row hides its label
    // when its level equals the previous kept row's (bid: as text, ask: as
    // integers after a level 0), the grid packs up to three seats of one
    // level in a row. integerGridLevels: the card's bid side compares levels
    // as integers when packing.
    static Rows loadSide(const Rows &rows, Side side, bool grid, bool integerGridLevels = false);
    // The card's upper table: the ask side reversed, worst level first, the
    // label on each level's bottom row; in the grid a partial row of a level
    // of 4 or more seats stands above its full rows.
    static Rows verticalAskSide(const Rows &rows, bool grid);

    // ---- Highlight rules ---------------------------------------------------------
    struct Style
    {
        bool bold = false;
        QString textColor;   // "#######": the panel's text colour
        QString borderColor; // "#######": none
        QString bgColor;     // "#######": none
        bool operator==(const Style &) const = default;
    };
    // The style of the last rule that selects the code or the name; nullopt
    // when none does. A rule that is not three entries ends the walk.
    static std::optional<Style> matchStyle(const QVariantList &rules, const QString &code, const QString &name);
    // A colour text as a colour; "#######" (or anything not a colour) is
    // invalid.
    static QColor colorOf(const QString &text);
};

} // namespace qz
