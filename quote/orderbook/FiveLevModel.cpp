/*
 * Turns the two protobuf forms of a price level, the snapshot's and the push's, into one record by
 * copying the texts unchanged, so a field that is empty in the message replaces the record's
 * default "0" or "-" with an empty text.
 */
#include "quote/orderbook/FiveLevModel.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"

FiveLevModel FiveLevModel::fromLevel(const HqLevelDataVO &level)
{
    FiveLevModel m;
    m.price = QString::fromStdString(level.price());
    m.priceLevel = QString::fromStdString(level.pricelevel());
    m.aggregateQuantity = QString::fromStdString(level.aggregatequantity());
    m.numberOfOrders = QString::fromStdString(level.numberoforders());
    return m;
}

FiveLevModel FiveLevModel::fiveLevModelFrom(const OrderBookItemNotify &item)
{
    FiveLevModel m;
    m.price = QString::fromStdString(item.price());
    m.priceLevel = QString::fromStdString(item.pricelevel());
    m.aggregateQuantity = QString::fromStdString(item.quantity());
    m.numberOfOrders = QString::fromStdString(item.numberoforders());
    return m;
}
