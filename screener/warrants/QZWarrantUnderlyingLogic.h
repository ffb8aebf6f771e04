#pragma once

#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "quote/detail/QZStatisticsFollower.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;
class HqQueryBasicResponse;
class QZSocketManager;
class StatisticsNotify;

namespace qz {

class PushSubscriptionService;

struct QZWarrantUnderlyingServices
{
    // The program's socket manager and subscription book when null.
    QZSocketManager *sockets = nullptr;
    PushSubscriptionService *subscriptions = nullptr;
    // The member's Level-2 right and push interval, read at every decision.
    std::function<bool()> canReadLv2;
    std::function<double()> pushFrequencyNum;

    QZWarrantUnderlyingServices resolved() const;
};

// The warrant screener's underlying and its quote line without a display.
// In push mode it asks request 31 on channel "warrantUnderlying" (only the
// latest answer, and only for the code now chosen) and then follows topic
// "11" ("20" too for a grey-market code), one subscription at a time; in
// snapshot mode it asks one quote detail. Everything it holds sits in its
// own lifetime, which the form drives with appear() and disappear(); its
// destruction releases the rest.
class QZWarrantUnderlyingLogic : public QObject, public ChartViewDataRequestHandelDelegate
{
    Q_OBJECT

public:
    enum class QuoteMode { Push, Snapshot };

    // Snapshot for a Hong Kong security that is no index, for a member
    // without the Level-2 right; push otherwise.
    static QuoteMode quoteMode(bool canReadLv2, qint64 marketType, qint64 stockType);
    // The form's first underlying: the Hang Seng Index.
    static QZStockItem defaultItem();

    // The quote line as drawn: "price change percent", the range "low ~ high"
    // and their colours.
    struct Line
    {
        QString priceText;
        QString rangeText;
        // Where the high part begins in rangeText.
        int highOffset = 0;
        // Theme keys; a price line not coloured by price is light grey (empty key).
        QString priceColorKey;
        QString lowColorKey;
        QString highColorKey;
    };
    static Line quoteLine(const QZStockInfoEntity &entity);

    explicit QZWarrantUnderlyingLogic(QZWarrantUnderlyingServices services = {}, QObject *parent = nullptr);
    ~QZWarrantUnderlyingLogic() override;

    // Makes the security the underlying and starts its quote. The same code
    // again keeps the snapshot and, with a live subscription, asks nothing.
    void queryCurrentStockData(const QZStockItem &stock);

    // The form appeared or disappeared.
    void appear();
    void disappear();
    bool isShown() const;

    // Drawn again whenever the snapshot changed (throttled for pushes).
    void setRedrawBlock(std::function<void()> redraw) { m_redraw = std::move(redraw); }

    const QZStockItem &stockItem() const { return m_stockItem; }
    const QZStockInfoEntity &stockEntity() const { return m_stockEntity; }
    // The security with an open subscription; empty without one.
    const QZStockItem &orderedItem() const { return m_follower.orderedItem(); }
    QuoteMode currentMode() const;
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    ScreenLifetime &lifetime() { return m_lifetime; }

    // Answers and pushes as the request path hands them over.
    void baseStockInfoCallback(const HqQueryBasicResponse &answer);
    void pushCallback(const StatisticsNotify &push);
    void chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *handler, const QVariantMap &stockInfo,
                                                 const ChartDataRequestContext &context) override;

private:
    void reqBaseStockInfo();
    void unSubscribeStockInfo();
    void fetchPushBaseStockInfo();
    void observeReady();
    void redraw();

    QZWarrantUnderlyingServices m_services;
    ScreenLifetime m_lifetime;
    QZStockItem m_stockItem;
    bool m_hasStock = false;
    QZStockInfoEntity m_stockEntity;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QZStatisticsFollower m_follower;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    std::function<void()> m_redraw;
};

} // namespace qz
