#pragma once

#include "trade/orders/QZOrderListLogic.h"

class QZTradeListChannels;
class QZSocketManager;

// Sends today's order list's requests on the platform connection and hands
// every answer to the logic. The lists are the channels "orders" (27) and
// "deals" (26), each with the exchange type it asked for; requests 20, 30 and
// 15 are actions, request 20 carrying the cancel it serves.
class QZOrderListRequests : public QObject, public QZOrderListSender
{
public:
    static const QString kOrdersChannel;
    static const QString kDealsChannel;

    explicit QZOrderListRequests(QObject *parent = nullptr);

    void setLogic(QZOrderListLogic *logic) { m_logic = logic; }
    void setSockets(QZSocketManager *sockets);

    void requestOrders(const QString &exchangeType) override;
    void requestDeals(const QString &exchangeType) override;
    void requestCancelList(const QString &exchangeType, const QZCancelPurpose &purpose) override;
    void requestCancel(const OrderVo &entry, const QString &exchangeType) override;
    void requestBatchCancel(const QList<BatchCancelEntrustVo> &entries) override;
    void endChannels() override;

private:
    QZOrderListLogic *m_logic = nullptr;
    QZTradeListChannels *m_channels;
};
