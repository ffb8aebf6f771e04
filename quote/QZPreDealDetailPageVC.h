#pragma once

#include "quote/ticks/QZPreDealDetailPageModel.h"
#include "quote/ticks/QZTickRequests.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>

class HqTradeDataResponse;
class QWidget;
class QZDealsStatisticsVC;

namespace qz {
class PreDealDetailPageView;
}

// The full tick page: up to 500 ticks of one security per pull in a grid of
// 4 (Hong Kong) or 5 columns of 30 rows, scrolling over every tick held and
// pulling older ones at the end. Hong Kong pages show the deal statistics
// beside the grid; selecting a price there highlights its ticks. The main
// window shows the view in a window of its own. The page appears when its
// view is shown and disappears when the view is hidden, a minimised
// window excepted.
class QZPreDealDetailPageVC : public QObject
{
    Q_OBJECT

public:
    explicit QZPreDealDetailPageVC(const qz::QZTickServices &services = {}, QObject *parent = nullptr);
    ~QZPreDealDetailPageVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // 0 Hong Kong, 1 A-shares, 2 US.
    virtual void setMarkType(qint64 markType) { m_markType = markType; }
    qint64 markType() const { return m_markType; }
    virtual void setStockItem(const QZStockItem &stock);
    const QZStockItem &stockItem() const { return m_stockItem; }

    void searchEqualPrice(const QString &price);
    // The scroll view's content moved to y.
    void scrollViewDidScroll(double y);

    const qz::QZPreDealDetailPageModel &model() const { return m_model; }
    QZDealsStatisticsVC *dealsStatisticsVC();
    bool statisticsShown() const { return m_statisticsShown; }
    int reloadCount() const { return m_reloads; }

private:
    friend class qz::PreDealDetailPageView;

    // What setStockItem does; the page's own reloads come here directly.
    void changeStock(const QZStockItem &stock);
    void reqPerTradeDataHK(const QString &offset, bool loadMore);
    void reqPerTradeDataSH();
    void reqPerTradeDataUS(const QString &time, const QString &tradeNumber, bool loadMore);
    void firstPull();
    void loadMore();
    // loadMore: the answer is to a load-more pull.
    void dataCallback(qint64 answerMarket, const HqTradeDataResponse &answer, bool loadMore);
    void emptyPage(bool withStatistics);
    void reloadGrid();
    void onAppear();
    void onDisappear();
    void lev2SwitchAction();
    void fetchPushTradeStockInfo();
    static bool isIndexDataType(const QString &dataType);

    qz::QZTickServices m_services;
    qz::ScreenLifetime m_lifetime;
    qint64 m_markType = 0;
    QZStockItem m_stockItem;
    qz::QZPreDealDetailPageModel m_model;
    bool m_statisticsShown = false;
    int m_reloads = 0;
    QPointer<qz::PreDealDetailPageView> m_view;
    QPointer<QZDealsStatisticsVC> m_dealsStatisticsVC;
};
