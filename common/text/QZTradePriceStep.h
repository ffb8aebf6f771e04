#pragma once

#include "common/text/TradeDecimal.h"
#include "common/text/TradeEntrySurface.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace qz {

// The price and quantity steps of the order ticket, the modify-order pane and
// the confirmation window, with the Hong Kong exchange's spread table. All in
// exact decimals. Market types: 0 Hong Kong, 2 US (any other value steps as
// the US). The sandbox keeps its own table.
class QZTradePriceStep
{
public:
    enum class Direction {
        Down,
        Up,
    };

    QZTradePriceStep() = delete;

    // The Hong Kong step used from price p in that direction: a price on a
    // band edge steps down by the lower band's step and up by the upper
    // band's. Nothing outside the table (below 0.01; above 9995 going down; at
    // or above 9995 going up).
    static std::optional<TradeDecimal> hongKongStep(TradeDecimal p, Direction direction);

    // One price step on a price text, as the text the field then shows; nothing
    // when the price stays as it is. Hong Kong steps by the table and writes 3
    // decimals; the US steps 0.01 (down only from 0.01, up from 0) and writes 2
    // decimals from 1.00 up, 4 below. The text is read as a field reads its
    // value, so an empty text is 0.
    static std::optional<QString> steppedPrice(QStringView priceText, qint64 marketType,
                                               Direction direction);
    // The price as it is then, or nothing as above.
    static std::optional<TradeDecimal> steppedPriceValue(TradeDecimal p, qint64 marketType,
                                                         Direction direction);

    // One quantity step on a quantity text (group separators allowed), written
    // grouped; nothing when it stays. Hong Kong steps a unit (down only from at
    // least one unit), the US one share (down only from at least 1). The pane
    // does not step a Hong Kong quantity while the unit is unknown (0). Not
    // rounded to a unit.
    static std::optional<QString> steppedQuantity(QStringView quantityText, qint64 marketType,
                                                  qint64 unit, Direction direction,
                                                  TradeEntrySurface surface);
};

} // namespace qz
