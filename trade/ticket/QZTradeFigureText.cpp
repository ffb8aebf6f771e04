/*
 * Turns price, quantity and previous-close text into the strings shown on an order, working in
 * decimals throughout. Each method reads its input with leadingValue() or leadingCount() and
 * answers figures it can't form with a fallback, not an error. The colour sign is taken from the
 * finished change text, so it agrees with the rounded digits shown.
 */
#include "trade/ticket/QZTradeFigureText.h"

#include "common/text/TradeDecimal.h"
#include "common/text/TradeQuantityText.h"

namespace qz {

QString QZTradeFigureText::orderAmountText(QStringView quantityText, QStringView priceText,
                                           bool marketOrder)
{
    const QString placeholder = QString::fromUtf8(kAmountPlaceholder);
    if (marketOrder)
        return placeholder;
    const std::optional<qint64> quantity = TradeQuantityText::leadingCount(quantityText);
    if (!quantity)
        return placeholder;
    const std::optional<TradeDecimal> amount =
        TradeDecimal::leadingValue(priceText).times(*quantity);
    // A product that rounds to 0.00, such as 1 x 0.004, counts as zero too.
    if (!amount || amount->roundedHalfAwayFromZero(2).isZero())
        return placeholder;
    return amount->toString(2, true);
}

std::optional<QString> QZTradeFigureText::changePercentText(QStringView priceText,
                                                            QStringView previousCloseText,
                                                            bool marketOrder)
{
    const TradeDecimal previousClose = TradeDecimal::leadingValue(previousCloseText);
    if (previousClose.isZero())
        return std::nullopt;
    if (marketOrder)
        return QStringLiteral("0.00%");
    const std::optional<TradeDecimal> change =
        TradeDecimal::leadingValue(priceText).changePercentFrom(previousClose);
    // Testing the rounded value keeps a change of -0.004 from being written with a minus sign.
    if (!change || change->roundedHalfAwayFromZero(2).isZero())
        return QStringLiteral("0.00%");
    return change->toString(2) + QLatin1Char('%');
}

int QZTradeFigureText::changeSign(QStringView changeText)
{
    const TradeDecimal value = TradeDecimal::leadingValue(changeText);
    return value.isZero() ? 0 : (value.isNegative() ? -1 : 1);
}

} // namespace qz
