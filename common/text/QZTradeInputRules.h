#pragma once

#include "common/text/TradeEntrySurface.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace qz {

// What the price and quantity fields of the order ticket and the modify-order
// pane accept while the member types. Market types: 0 Hong Kong, 2 US (any
// other value follows the US rules). Text the rules do not accept is dropped
// silently.
class QZTradeInputRules
{
public:
    struct PriceEdit
    {
        QString text;
        // Decimals in the text now: the next edit's "previous decimals".
        int decimals = 0;
    };

    QZTradeInputRules() = delete;

    // A price text after an edit: "," and any character but digits and "."
    // dropped, a second "." typed at the end taken back ("1.5." goes back to
    // "1.5"; other extra dots stay for the order check to refuse), then
    // cut to the market's decimals: Hong Kong 3; US 4 below 1.00, else 2,
    // except 4 when the text has four decimals and so had the text before
    // this edit (`previousDecimals`), so a four-decimal price that rises past
    // 1.00 while typing keeps them.
    static PriceEdit editedPrice(QStringView text, qint64 marketType, int previousDecimals);
    // The decimals of a price text: the characters after its ".".
    static int decimalCount(QStringView text);

    // A quantity text after an edit, written grouped.
    // Ticket: a text of ten or more characters (separators removed) keeps its
    // first nine; then it must read as a number, else the field empties (a
    // letter empties it); its digits are kept, and "0" shows as empty.
    // Pane: "," and every character but digits dropped, the digits grouped;
    // an emptied field shows "0".
    static QString editedQuantity(QStringView text, TradeEntrySurface surface);

    static constexpr int kTicketQuantityDigits = 9;
};

} // namespace qz
