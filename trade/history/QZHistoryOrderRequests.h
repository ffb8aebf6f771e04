#pragma once

#include "trade/history/QZHistoryOrderLogic.h"

#include <QObject>

class QZSocketManager;

// Sends the history's requests on the platform connection, as the channels
// "history orders" (22) and "history deals" (21); each carries the query it
// asked with, so the logic matches the answer to the market, range and
// cursor shown. A refusal is logged and changes nothing; a payload that
// does not read counts as no rows.
class QZHistoryOrderRequests : public QObject, public QZHistoryOrderSender
{
public:
    static const QString kOrdersChannel;
    static const QString kDealsChannel;

    explicit QZHistoryOrderRequests(QObject *parent = nullptr);

    void setLogic(QZHistoryOrderLogic *logic) { m_logic = logic; }
    // The program's manager unless set (tests).
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    void requestHistoryOrders(const QZHistoryQuery &query) override;
    void requestHistoryDeals(const QZHistoryQuery &query) override;

private:
    QZHistoryOrderLogic *m_logic = nullptr;
    QZSocketManager *m_sockets = nullptr;
};
