#pragma once

#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "quote/detail/QZStatisticsFollower.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;
class HqQueryBasicResponse;
class QLabel;
class QZSocketManager;
class StatisticsNotify;

namespace qz {
class PushSubscriptionService;

struct QZStockRelatedStockServices
{
    QZSocketManager *sockets = nullptr;
    PushSubscriptionService *subscriptions = nullptr;
    std::function<bool()> canReadLv2;
    std::function<double()> pushFrequencyNum;
    // Opens the underlying's own page; the main window's stock module when unset.
    std::function<void(const QZStockItem &)> openStock;

    QZStockRelatedStockServices resolved() const;
};
} // namespace qz

// The live quote of a warrant's or CBBC's underlying on one line of the
// detail page's header: code and name (a link to its page), price, change
// and change in percent. A Hong Kong stock for a member without Level-2 is
// asked again on every header refresh; anything else takes a snapshot
// (request 31) and follows topic "11", redrawn at most once per push
// interval.
class QZStockRelatedStockVC : public QWidget, public ChartViewDataRequestHandelDelegate
{
    Q_OBJECT

public:
    // relatedStockVc
    static QZStockRelatedStockVC *relatedStockVc(const qz::QZStockRelatedStockServices &services = {},
                                                 QWidget *parent = nullptr);
    explicit QZStockRelatedStockVC(const qz::QZStockRelatedStockServices &services = {}, QWidget *parent = nullptr);
    ~QZStockRelatedStockVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // The flag is not used.
    void refreshWithStock(const QZStockItem &stock, bool isAutoRefresh);
    void updateStockInfo();
    void unSubscribeStockInfo();
    // Opens the underlying's page, as a click on the name does.
    void openUnderlying();

    // Answers and pushes as the request path hands them over.
    void baseStockInfoCallback(const HqQueryBasicResponse &answer);
    void pushCallback(const StatisticsNotify &push);
    void chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *handler, const QVariantMap &stockInfo,
                                                 const qz::ChartDataRequestContext &context) override;

    const QZStockItem &stockItem() const { return m_stockItem; }
    const QZStockItem &orderedItem() const { return m_follower.orderedItem(); }
    const QZStockInfoEntity &stockEntity() const { return m_stockEntity; }
    bool isPolled() const;
    QLabel *stockNameLabel() const { return m_stockNameLabel; }
    QLabel *highAndLimitedLabel() const { return m_highAndLimitedLabel; }
    int redrawCount() const { return m_redraws; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reqBaseStockInfo(const QString &code, const QString &dataType);
    void fetchPushBaseStockInfo();
    void onAppear();
    void onDisappear();
    bool followsOnAppear() const;

    qz::QZStockRelatedStockServices m_services;
    qz::ScreenLifetime m_lifetime;
    QZStockItem m_stockItem;
    bool m_hasStock = false;
    QZStockInfoEntity m_stockEntity;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    qz::QZStatisticsFollower m_follower;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    QLabel *m_stockNameLabel = nullptr;
    QLabel *m_highAndLimitedLabel = nullptr;
    int m_redraws = 0;
};
