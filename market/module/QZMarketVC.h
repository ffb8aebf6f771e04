#pragma once

#include "market/module/QZMarketModuleLogic.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZTabViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;
class QZHKMarket;
class QZHSMarket;
class QZMarketSatelliteInfoView;
class QZTabView;
class QZTipsButton;
class QZUSMarket;

namespace qz {
class QZMarketPage;
}

// The market module: the watchlist, Hong Kong, US and A-share pages under one
// tab strip and the right information panel. The pages are made once and
// only their views swap; what the module does is QZMarketModuleLogic's.
class QZMarketVC : public QObject, public QZTabViewDelegate
{
    Q_OBJECT

public:
    using MarkBlock = std::function<void(const QZStockItem &stock)>;
    using MarkDealBlock = std::function<void(const std::optional<QZStockItem> &stock)>;
    static constexpr int kTopMenuHeight = 30;

    explicit QZMarketVC(QObject *parent = nullptr);
    ~QZMarketVC() override;
    // The program's market module (the main window's), for the dashboard
    // tiles' more-buttons and block jumps; the last one made while it lives.
    static QZMarketVC *current();

    // Built on first use; its load runs then.
    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    qz::QZMarketModuleLogic *logic() { return &m_logic; }

    // Opens a stock in the stock module.
    MarkBlock markBlock() const { return m_markBlock; }
    void setMarkBlock(MarkBlock block) { m_markBlock = std::move(block); }
    // Opens the fast trade for a stock.
    MarkDealBlock markDealBlock() const { return m_markDealBlock; }
    void setMarkDealBlock(MarkDealBlock block) { m_markDealBlock = std::move(block); }

    // First menu: 0 watchlist, 1 Hong Kong, 2 US, 3 A-shares; second: the
    // page's list; third: {"menuCode", "menuName", "menuType"} or none.
    virtual void jumpToFirstMenu(qint64 firstMenu, qint64 secondMenu, const std::optional<QVariantMap> &thirdMenuDic);
    virtual void escBackToFirstMenu(qint64 firstMenu, qint64 secondMenu);
    // Direction 1 is descending.
    virtual void reloadTableData(qint64 listCode, const QString &sortKey, qint64 orderDirection);
    virtual QObject *hkMarketVc() const;
    virtual QObject *usMarketVC() const;
    // The tick refresh of the page shown.
    virtual void refreshStock();
    // Reloads the member's watchlist stock list.
    virtual void requsetScoktList();

    QZHKMarket *hkMarket() const { return m_hkMarket; }
    QZUSMarket *usMarket() const { return m_usMarket; }
    QZHSMarket *hsMarket() const { return m_hsMarket; }
    QZTabView *tabMenu() const { return m_tabMenu; }
    QZTipsButton *shrinkBtn() const { return m_shrinkBtn; }
    QZMarketSatelliteInfoView *infoView() const { return m_infoView; }
    QWidget *rightView() const { return m_rightView; }

    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

    // MarketSendDataDelegate, from the pages.
    void sendData(const QVariant &selection);
    void refreshKLineWithData(const QVariant &item);
    void threeSecondsRefresh();

private:
    void buildPages();
    // A page's selection, passed on only while that page is shown.
    void sendDataFrom(qint64 page, const QVariant &selection);
    void showPage(qint64 index);
    void applyRightLayout();
    QWidget *pageView(qint64 index) const;

    qz::ScreenLifetime m_lifetime{this};
    qz::QZMarketModuleLogic m_logic;
    MarkBlock m_markBlock;
    MarkDealBlock m_markDealBlock;
    QPointer<QWidget> m_view;
    QZTabView *m_tabMenu = nullptr;
    QZTipsButton *m_shrinkBtn = nullptr;
    QWidget *m_contentView = nullptr;
    QWidget *m_rightView = nullptr;
    QZMarketSatelliteInfoView *m_infoView = nullptr;
    QPointer<QWidget> m_shownPage;
    QObject *m_watchlistOwner = nullptr;
    QWidget *m_watchlistView = nullptr;
    qz::QZMarketPage *m_watchlistPage = nullptr;
    QZHKMarket *m_hkMarket = nullptr;
    QZUSMarket *m_usMarket = nullptr;
    QZHSMarket *m_hsMarket = nullptr;
};
