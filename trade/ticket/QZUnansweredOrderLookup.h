#pragma once

#include "TradingMessages.pb.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QZSocketManager;

// Finds out whether an order whose answer never came (sent, then the
// connection dropped or the answer timed out) reached the market: once the
// trading connection is initialised (at once when it is), today's orders of
// the order's exchange are asked (27) and searched for a row with the
// order's code, side, price and quantity entrusted no earlier than a minute
// before it was sent, on the server's clock in the market's zone. The newest
// such row is the order; none means it never reached the market. A query
// that fails is asked again at the next initialisation, up to kMaxQueries.
// Main thread only; it deletes itself once done, and destroying it drops
// the search.
class QZUnansweredOrderLookup : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxQueries = 3;
    // How much earlier than the send a row may say it was entrusted: the
    // server clock the client follows drifts between synchronisations.
    static constexpr qint64 kClockSlackMs = 60000;

    struct Order
    {
        QString stockCode;
        QString entrustPrice;
        QString entrustAmount;
        QString entrustBs;
        QString exchangeType;
        // The server's time when it was sent (ms since 1970); none when the
        // client had no server time, and then any time of today matches.
        std::optional<qint64> sentAt;
    };
    // The row found, or none: the order never reached the market.
    using Done = std::function<void(const std::optional<OrderVo> &row)>;

    QZUnansweredOrderLookup(QZSocketManager *sockets, Order order, Done done,
                            QObject *parent = nullptr);

    // The newest row of rows (the server lists the newest first) that is the
    // order; none when no row is.
    static std::optional<OrderVo> find(const Order &order, const QList<OrderVo> &rows);
    // What the member is told of the outcome.
    static QString outcomeText(const std::optional<OrderVo> &row);

private:
    void askWhenInitialised();
    void ask();

    QPointer<QZSocketManager> m_sockets;
    Order m_order;
    Done m_done;
    int m_queries = 0;
    QMetaObject::Connection m_waiting;
};
