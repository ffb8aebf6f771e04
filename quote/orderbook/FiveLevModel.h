#pragma once

#include <QString>

class HqLevelDataVO;
class OrderBookItemNotify;

// One price level of an order book side, texts as the server sent them.
struct FiveLevModel
{
    QString price = QStringLiteral("0");
    QString priceLevel = QStringLiteral("-");
    // A K, M, B or T suffix, or the unit "万", is understood.
    QString aggregateQuantity = QStringLiteral("0");
    QString numberOfOrders = QStringLiteral("0");

    // The snapshot's level, field by field.
    static FiveLevModel fromLevel(const HqLevelDataVO &level);
    // A pushed item: its quantity becomes the aggregate quantity.
    static FiveLevModel fiveLevModelFrom(const OrderBookItemNotify &item);

    friend bool operator==(const FiveLevModel &, const FiveLevModel &) = default;
};
