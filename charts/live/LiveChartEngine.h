#pragma once

#include "charts/live/LiveClockTime.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HqQueryBasicResponse;
class QObject;
class QZScheduledTimer;
class QZSocketManager;
class StatisticsNotify;
class TradeTickerNotify;
struct KLineChartEntity;

namespace qz {

class LiveChartStrategy;

// What the live charts read of the session; each empty member takes the
// program's own.
struct LiveChartServices
{
    QZSocketManager *sockets = nullptr;
    std::function<bool()> canReadLv2;
    std::function<double()> pushFrequencyNum;
    std::function<bool(qint64 market)> isTradingDayForMarket;
    // The server clock as a timestamp; each market reads it in its own zone.
    std::function<QString()> serverTimestamp;

    LiveChartServices resolved() const;
};

// The life cycle the live charts share: which securities get live updates,
// the snapshot then the quote topic on its answer, the tick topic, the
// renewal when the quote connection comes back or the Level-2 right
// changes, the 1.0 s roll and the redraw throttle. Requests, observers,
// subscriptions and the timer live in the host screen's lifetime, so
// nothing outlives the screen being shown.
class LiveChartEngine
{
public:
    LiveChartEngine(LiveChartStrategy *strategy, LiveChartServices services = {});
    ~LiveChartEngine();

    LiveChartEngine(const LiveChartEngine &) = delete;
    LiveChartEngine &operator=(const LiveChartEngine &) = delete;

    // The lifetime of the nearest screen above the view, or null.
    static ScreenLifetime *lifetimeOf(const QObject *view);

    // The lifetime of the screen that shows the chart; null stops everything.
    void setLifetime(ScreenLifetime *lifetime);
    ScreenLifetime *lifetime() const { return m_lifetime; }

    // (Re)starts the live updates of the current data set; force renews the
    // subscriptions even when they stand.
    void handlePushLogic(bool force);
    // Stops every subscription and pauses the timer.
    void cancelPushLogic();
    void subscribeSuperimposeStocks();
    void unSubscribeSuperimposeStocks();

    // The throttled redraw after a merge.
    void beginDelayAction();
    // Whether the market the chart shows trades now.
    bool isTrading() const;
    bool isEligible() const;

    const std::optional<QZStockItem> &orderedItem() const { return m_orderedItem; }
    const QList<QZStockItem> &orderedItems() const { return m_orderedItems; }
    bool timerRunning() const;
    // The server clock in the market's own time, for new points and bars.
    LiveClockTime serverNow(qint64 market) const { return now(market); }

private:
    void setup();
    void setupTimer();
    void pauseTimer();
    void timerHandler();
    void reqBaseStockInfo(const QString &code, const QString &dataType);
    void baseStockInfoCallback(const HqQueryBasicResponse &answer);
    void reqOrderStockInfo(const KLineChartEntity &dataSet);
    void reqOrderEachTradeData(const QString &code, const QString &dataType);
    void unSubscribeStockInfo();
    void pushCallback(const StatisticsNotify &push);
    void eachTradePushCallback(const TradeTickerNotify &push);
    void observeQuotes();
    void dropQuoteObserversWhenUnused();
    KLineChartEntity *dataSetFor(const QString &code);
    bool scopeChanged();
    LiveClockTime now(qint64 market) const;

    LiveChartStrategy *m_strategy;
    LiveChartServices m_services;
    QPointer<ScreenLifetime> m_lifetime;
    QPointer<QObject> m_scope; // the lifetime's owner the state below belongs to
    // Owners of the observers, dropped to remove them; none outlives the
    // engine.
    QPointer<QObject> m_baseObservers;
    QPointer<QObject> m_quoteObservers;
    QPointer<QObject> m_tickObservers;
    std::shared_ptr<QZScheduledTimer> m_timer;
    DelayTimeModel m_delayModel;
    std::optional<QZStockItem> m_orderedItem;
    QList<QZStockItem> m_orderedItems;
    std::optional<QZStockItem> m_tickItem;
};

} // namespace qz
