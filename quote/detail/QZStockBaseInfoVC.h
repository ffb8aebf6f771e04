#pragma once

#include "quote/detail/QZStockInfoFields.h"
#include "quote/detail/QZStatisticsFollower.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class HqPullBasicDataResponse;
class HqQueryBasicResponse;
class QZSocketManager;
class StatisticsNotify;
class QZStockBaseInfoVC;
class QZStckInfoConfigVC;
class QZStckInfoConfigWin;

// What the quote field table tells the page after each reload.
class StockBaseInfoDelegate
{
public:
    virtual ~StockBaseInfoDelegate() = default;
    virtual void stockBaseInfoDidRefreshData(QZStockBaseInfoVC *table, const QZStockInfoEntity &entity,
                                             bool isPush, bool isAutoRefresh)
    {
        (void)table, (void)entity, (void)isPush, (void)isAutoRefresh;
    }
};

namespace qz {
class PushSubscriptionService;

struct QZStockBaseInfoServices
{
    QZSocketManager *sockets = nullptr;
    PushSubscriptionService *subscriptions = nullptr;
    std::function<bool()> canReadLv2;
    std::function<bool(const QString &code)> isGreyMarketStock;
    std::function<double()> pushFrequencyNum;
    QZStockInfoFields::Store store;

    QZStockBaseInfoServices resolved() const;
};
} // namespace qz

// The detail page's quote field table: three fields a row, 16 points a row,
// painted. It owns the page's quote snapshot: the basic data (request 31),
// quote pushes (topic "11") redrawn at most once per push interval, and the
// buy/sell volumes and order ratio (request 32).
class QZStockBaseInfoVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 16;
    static constexpr double kTopInset = 9;
    static constexpr double kWideValue = 58;

    explicit QZStockBaseInfoVC(const qz::QZStockBaseInfoServices &services = {}, QWidget *parent = nullptr);
    ~QZStockBaseInfoVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setDelegate(StockBaseInfoDelegate *delegate) { m_delegate = delegate; }

    void refreshWithStock(const QZStockItem &stock, bool isAutoRefresh);
    void updateStockInfo(bool isPush, bool isAutoRefresh);
    void unSubscribeStockInfo();
    // The quote field configuration dialog for the security shown, modal:
    // returns when it has closed, the rows rebuilt.
    void profileSetAction();
    QZStckInfoConfigWin *sortingWindow() const;
    QZStckInfoConfigVC *sortingVC() const;

    // Answers and pushes as the request path hands them over (tests and the
    // benchmark feed them too).
    void baseStockInfoCallback(const HqQueryBasicResponse &answer);
    void qryBuySellVolCallBack(const HqPullBasicDataResponse &answer);
    void pushCallback(const StatisticsNotify &push);

    const QZStockItem &stockItem() const { return m_stockItem; }
    const QZStockItem &orderedItem() const { return m_follower.orderedItem(); }
    const QZStockInfoEntity &stockEntity() const { return m_stockEntity; }
    const QList<qz::QZStockInfoRow> &datas() const { return m_datas; }
    int rowCount() const { return m_rowCount; }
    int reloadCount() const { return m_reloads; }
    // A basic-quote Hong Kong security that is no index: polled, never subscribed.
    bool isPolled() const;
    bool isBasicQuoteHK() const;
    // The cell's value font: bold 11 when wider than 58 points.
    static QFont valueFont(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void reqBaseStockInfo();
    void reqOrderStockInfo();
    void reqBuyBuySellVolAndEntrustRatio();
    void fetchPushBaseStockInfo();
    void onAppear();
    void onDisappear();
    void windowWillClose();

    qz::QZStockBaseInfoServices m_services;
    qz::ScreenLifetime m_lifetime;
    StockBaseInfoDelegate *m_delegate = nullptr;
    QZStockItem m_stockItem;
    bool m_hasStock = false;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QZStockInfoEntity m_stockEntity;
    QList<qz::QZStockInfoRow> m_datas;
    int m_rowCount = 0;
    int m_reloads = 0;
    qz::QZStatisticsFollower m_follower;
    QPointer<QZStckInfoConfigWin> m_sortingWindow;
    QPointer<QZStckInfoConfigVC> m_sortingVC;
};
