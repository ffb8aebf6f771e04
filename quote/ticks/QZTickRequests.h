#pragma once

#include "quote/orderbook/QZOrderBookServices.h"

#include <QString>

#include <functional>

class HqTradeDataResponse;
class HqTradeStaticsResponse;
class QObject;
class QZStockItem;

namespace qz {

// The tick lists and deal statistics ask the program what the order books
// ask: the sockets, the subscription book, the Level-2 right, the
// grey-market list and the push frequency.
using QZTickServices = QZOrderBookServices;

// The tick pulls (72, 10048, 10041, 73) and the deal statistics (10001) on
// the quote connection. Each goes on a channel of its owner, the ticks on
// "ticks" and the statistics on "tradeStatics": a newer request supersedes
// the pending one, and the answer reaches onAnswer only while `current`
// still names the stock it was asked for, so a quick change between two
// stocks never shows the earlier one's ticks under the later.
class QZTickRequests
{
public:
    using Current = std::function<QString()>;
    using OnTicks = std::function<void(const HqTradeDataResponse &)>;

    QZTickRequests() = delete;

    // 10048 for index futures, else 72.
    static void reqPerTradeDataHK(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                  bool indexFuture, const QString &offset, const QString &limit,
                                  Current current, OnTicks onAnswer);
    static void reqPerTradeDataSH(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                  const QString &offset, const QString &limit, Current current,
                                  OnTicks onAnswer);
    static void reqPerTradeDataUS(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                  const QString &refresh, const QString &limit, const QString &time,
                                  const QString &tradeNumber, Current current, OnTicks onAnswer);
    static void reqTradeStatics(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                Current current, std::function<void(const HqTradeStaticsResponse &)> onAnswer);
};

} // namespace qz
