#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace qz {

// The order amount and the change against the previous close as the ticket,
// the modify pane and the confirmation window write them, in exact decimals:
// an amount is right to the cent at any quantity.
class QZTradeFigureText
{
public:
    static constexpr const char *kAmountPlaceholder = "订单金额";

    QZTradeFigureText() = delete;

    // Quantity (group separators allowed) x price, written with two decimals
    // and group separators; the placeholder "订单金额" for a zero amount, a
    // market order (it has no price of its own) or an amount beyond range.
    static QString orderAmountText(QStringView quantityText, QStringView priceText,
                                   bool marketOrder);

    // (price - previous close) / previous close x 100 written "%.2f%%"
    // (half away from zero), "0.00%" for no change or a market order; nothing
    // while the previous close reads as 0, so the text stays as it was.
    static std::optional<QString>
    changePercentText(QStringView priceText, QStringView previousCloseText, bool marketOrder);
    // The sign of the change text, for its colour: 1 rise, -1 fall, 0 none.
    static int changeSign(QStringView changeText);
};

} // namespace qz
