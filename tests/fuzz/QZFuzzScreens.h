#pragma once

// What the targets of screens share: the securities they show, the order
// book services on the played servers, and their push subscriptions.

#include "tests/fuzz/QZFuzzPeer.h"

#include "quote/orderbook/QZOrderBookServices.h"
#include "session/records/QZStockItem.h"
#include "uikit/PushSubscriptionService.h"

namespace qz::fuzz {

struct Stock
{
    const char *code;
    const char *name;
    const char *dataType;
    qint64 market; // 0 Hong Kong, 1 A-shares, 2 US

    QZStockItem item() const
    {
        return QZStockItem::itemWithCode(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(dataType));
    }
};

// A stock of each market and a fourth: a grey-market stock, or (futures) an
// index future.
inline const Stock &stock(quint8 index, bool futures = false)
{
    static constexpr Stock kStocks[] = {
        {"00700.HK", "腾讯控股", "10000", 0},
        {"600519.SH", "贵州茅台", "30000", 1},
        {"AAPL", "苹果", "20000", 2},
        {"08001.HK", "暗盘股", "10000", 0},
    };
    static constexpr Stock kFuture{"HSIF.HK", "恒指期货", "10009", 0};
    return futures && index % 4 == 3 ? kFuture : kStocks[index % 4];
}

// Subscriptions go to the played push server, which takes and forgets them.
inline PushSubscriptionService *subscriptions()
{
    static auto *service = new PushSubscriptionService(Peer::shared().sockets());
    return service;
}

// "08001.HK" is the grey-market stock.
inline QZOrderBookServices orderBookServices(bool lv2, double pushFrequency)
{
    QZOrderBookServices services;
    services.sockets = Peer::shared().sockets();
    services.subscriptions = subscriptions();
    services.canReadLv2 = [lv2] { return lv2; };
    services.isGreyMarketStock = [](const QString &code) { return code == QLatin1String("08001.HK"); };
    services.pushFrequencyNum = [pushFrequency] { return pushFrequency; };
    return services;
}

} // namespace qz::fuzz
