#pragma once

#include <QString>
#include <QtGlobal>

namespace qz {

// Prices as text with the decimals of their market. Market types: 0 Hong
// Kong, 1 A-shares, 2 US, 3 other.
class QZPriceText
{
public:
    QZPriceText() = delete;

    // 1 decimal from 100000; else 2 for an index or an A-share; else for US 4
    // below 1.0 and 2 otherwise; else 3. The value itself is tested, not its
    // magnitude; a value that is not finite counts as 0.
    static int priceDecimalCount(double value, qint64 marketType, bool isIndex);
    // A value that is not a finite number is shown as 0.
    static QString priceText(double value, qint64 marketType, bool isIndex);
    // The day's open, high or low as the server sent it: "--" when missing
    // or 0, a day that has not traded yet.
    static QString dayPriceText(const QString &price);
};

} // namespace qz
