#pragma once

#include "alerts/QZWarningStockInfoQuery.h"
#include "quote/detail/QZStatisticsFollower.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"

#include <QObject>
#include <QString>

#include <functional>

class QZSocketManager;

namespace qz {

class ScreenLifetime;

// The stock of the alert settings tab and its quote header, without widgets.
// A Hong Kong stock seen without the Level-2 right is quoted from manual
// snapshots (the refresh button) and never requested or subscribed live, on
// every path: selection, appearing, the connection returning and a right
// change. Others get request 31 and a quote subscription; pushes redraw at
// most once per max(push frequency, 0.3 s).
class StockWarningQuoteLogic : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        QZSocketManager *sockets = nullptr; // the program's when null
        std::function<bool()> canReadLv2;   // the member's right when unset
        std::function<double()> pushFrequencyNum; // the client configuration's when unset
    };

    struct HeaderTexts
    {
        QString name;
        QString price;
        QString change; // "%@ %@" of the change and the percent
        int decimals = 3;
    };

    StockWarningQuoteLogic(ScreenLifetime &lifetime, Services services, QObject *parent = nullptr);

    // Returns true when the code changed (the form is then to be reset).
    bool request(const QZStockItem &stock);
    // The page shows.
    void appear();
    // The page hid: its lifetime released the subscription with everything
    // else it held, so the next answer subscribes again.
    void disappeared() { m_follower.released(); }
    // The quote connection came back (push 1).
    void connectionReturned();
    // The Level-2 right changed.
    void level2Changed();
    // The manual snapshot's answer, as the chart request handler gives it.
    void manualAnswer(const QVariantMap &info);

    bool isManual() const;
    bool refreshButtonShown() const { return isManual(); }
    bool hasStock() const { return !m_stock.securityCode().isEmpty(); }
    const QZStockInfoEntity &snapshot() const { return m_entity; }
    const QZStockItem &stock() const { return m_stock; }
    QString subscribedCode() const { return m_follower.orderedItem().securityCode(); }
    int redraws() const { return m_redraws; }
    // Detail requests of manual mode sent so far.
    int manualRequests() const { return m_manual.sent(); }
    HeaderTexts header() const { return headerTexts(m_entity); }

    static HeaderTexts headerTexts(const QZStockInfoEntity &entity);
    static int decimalsFor(double price, qint64 market, qint64 stockType);

Q_SIGNALS:
    // The header is to be drawn again.
    void headerChanged();
    // Manual mode asked the chart request handler for the stock's detail.
    void manualQuoteWanted(const QString &code, const QString &dataType);

private:
    void requestBasic();
    void redraw();
    bool canReadLv2() const;

    ScreenLifetime &m_lifetime;
    Services m_services;
    QZStockItem m_stock;
    QZStockInfoEntity m_entity;
    QZStatisticsFollower m_follower; // the live subscription, its pushes and redraw throttle
    WarningStockInfoQuery m_manual;
    int m_redraws = 0;
};

} // namespace qz
