/*
 * Chooses the decimals from value, market and index flag, then leaves the writing to QZNumberText;
 * day prices keep the text they came with unless it reads as 0.
 */
#include "common/text/QZPriceText.h"

#include "common/text/QZNumberText.h"

#include <cmath>

namespace qz {

QString QZPriceText::dayPriceText(const QString &price)
{
    return price.toDouble() == 0 ? QStringLiteral("--") : price;
}

int QZPriceText::priceDecimalCount(double value, qint64 marketType, bool isIndex)
{
    if (!std::isfinite(value))
        value = 0;
    if (value >= 100000)
        return 1;
    if (isIndex || marketType == 1)
        return 2;
    if (marketType == 2)
        return value < 1.0 ? 4 : 2;
    return 3;
}

QString QZPriceText::priceText(double value, qint64 marketType, bool isIndex)
{
    // Not a number and negative zero both show as a plain 0.
    if (!std::isfinite(value) || value == 0)
        value = 0;
    return QZNumberText::fixedDecimalText(value, priceDecimalCount(value, marketType, isIndex));
}

} // namespace qz
