#pragma once

#include "charts/panel/KlineTimeChartSwitchViewDelegate.h"
#include "quote/detail/IndexStockListDelegate.h"
#include "quote/detail/QZFundInflowVC.h"
#include "quote/detail/QZStockADRInfoVCDelegate.h"
#include "quote/detail/QZStockAHDetailVCDelegate.h"
#include "quote/detail/QZStockBaseInfoVC.h"
#include "quote/detail/QZStockFast.h"
#include "quote/detail/QZStockDetailModel.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/orderbook/QZFiveLevDelegate.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class KlineTimeChartSwitchView;
class QZStockADRInfoVC;
class QZStockAHDetailVC;
class QZSplitView;
class QZStockDetailVCDelegate;
class QWidget;

namespace qz {
// What the page asks of the rest of the program; tests replace parts.
struct QZStockDetailServices
{
    QZStockDetailModel::Services model;
    QZStockBaseInfoServices fields;
    QZStockInfoHeaderServices header;
    QZOrderBookServices orderBook;
    // The one-time Level-2 entry report; the program's HTTP client when empty.
    std::function<void(const QString &memberId)> reportLevel2In;
    std::function<QString()> memberId;
    // The neighbours the funds container and the information bar embed.
    QZFundInflowHooks fundInflowHooks;
    QZStockFastHooks fastHooks;
    // The compact watchlist's changeSelectStock:; the placed panel's when
    // left empty.
    std::function<void(const QZStockItem &)> selectInWatchlist;
    // The compact watchlist panel, made by the watchlist (above this layer)
    // into the left column: the open-stock and trade closures go to the
    // panel; it answers its view and its changeSelectStock:. A placeholder
    // stands there without it.
    struct WatchlistPanel
    {
        QWidget *view = nullptr;
        std::function<void(const QZStockItem &)> changeSelectStock;
        // Its manual quote refresh, when the page is refreshed with a stock
        // (a pick, a search or the basic-quote bar's refresh button).
        std::function<void()> manualRefresh;
        // Its refreshAllStock, on the refresh tick.
        std::function<void()> refreshAll;
    };
    std::function<WatchlistPanel(QWidget *parent, std::function<void(const QZStockItem &)> open,
                                 std::function<void(const QZStockItem &)> deal)>
        makeWatchlistPanel;

    QZStockDetailServices resolved() const;
};
} // namespace qz

// The stock module's detail page: the compact watchlist on the left, the
// chart panel over the information bar in the centre, and on the right the
// header, the quote field table and the market part chosen for the
// security. The main window makes one for the whole run and hands it every
// security the user opens, and nothing on each tick.
class QZStockDetailVC : public QObject,
                        public qz::QZStockDetailChildren,
                        public KlineTimeChartSwitchViewDelegate,
                        public StockBaseInfoDelegate,
                        public QZFiveLevDelegate,
                        public QZStockADRInfoVCDelegate,
                        public QZStockAHDetailVCDelegate,
                        public IndexStockListDelegate
{
    Q_OBJECT

public:
    explicit QZStockDetailVC(const QZStockItem &stock, QObject *parent = nullptr,
                             const qz::QZStockDetailServices &services = {});
    ~QZStockDetailVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    virtual QZStockItem stockItem() const { return m_model.stockItem().value_or(m_initialStock); }

    // The main window's hot keys go on to the chart panel.
    virtual void hotKeysForF5();
    virtual void hotKeysForEnter();
    virtual void hotKeysForCtrB();
    virtual void hotKeysForCtrA();
    // Opens the fast-trade window for the stock given (not the page's own).
    virtual void hotKeyForF12(const std::optional<QZStockItem> &stock);
    virtual bool isKLineDrawEditWindowVisible() const;
    // F10: the information bar's company profile.
    virtual void hotKeyForF10();

    QZStockDetailVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZStockDetailVCDelegate *delegate) { m_delegate = delegate; }
    QObject *detailDelegate() const { return m_detailDelegate; }
    void setDetailDelegate(QObject *delegate) { m_detailDelegate = delegate; }

    // Shows the stock; none refreshes the stock already shown (the tick).
    virtual void refreshDataWithStock(const std::optional<QZStockItem> &stock);
    // The switch bar's refresh: the very security shown, by hand.
    void refreshSameHandle();
    virtual void selectFastOptionalList(const QZStockItem &stock);
    // The compact watchlist's picks: a security to show, or to trade fast.
    void fastOpHandle(const QZStockItem &stock);
    // Writes the security (and the information bar's tab, when given) into
    // the view-state slot while it holds the stock module.
    static void rememberStockView(const QZStockItem &stock, std::optional<qsizetype> fastTab);
    // The position of the information bar's tab in its strip; none without a bar.
    std::optional<qsizetype> fastTabPosition() const;
    void fastOpDealHandle(const QZStockItem &stock);
    // The right column again without change flags, then everything reloaded.
    void fetchBaseInfo();
    virtual void makeKlineTimeChartFristResp();
    virtual void queryStockStatus();
    virtual void saveData();
    // The bottom information bar's mark while the saved view is restored.
    virtual void setFastViewFromFirstLogin(bool fromFirstLogin);
    bool fastViewFromFirstLogin() const { return m_fastViewFromFirstLogin; }
    // A page built again for a skin switch: its information bar shows the tab
    // the member chose last, not the one of the view saved at the last quit.
    void keepChosenInfoBarTab() { m_barRestoresQuitView = false; }
    // The Level-2 right changed, or the quote connection initialised again.
    void switchLevel2();

    // ---- What the page holds (null until built) ------------------------------------
    KlineTimeChartSwitchView *klineTimeChartView() const;
    const qz::QZStockDetailModel &model() const { return m_model; }
    QZStockInfoHeader *headerInfo() const { return m_headerInfo; }
    QZStockBaseInfoVC *stockBaseInfo() const { return m_stockBaseInfo; }
    QWidget *part(qz::DetailPart part) const { return m_parts.value(part); }
    QZStockFast *fastView() const { return m_fastView; }
    QZStockADRInfoVC *adrInfoVc() const;
    QZStockAHDetailVC *ahDetailVC() const;
    QWidget *stockInfoBgView() const { return m_stockInfoBgView; }
    QWidget *leftBgView() const { return m_leftBgView; }
    double leftWidth() const { return m_leftWidth; }
    double rightWidth() const { return m_rightWidth; }

    // ---- Children's callbacks ---------------------------------------------------------
    void klineTimeChartSwitchViewDidRefreshEntity(KlineTimeChartSwitchView *view,
                                                  const KLineChartEntity &entity) override;
    void klineTimeChartSwitchViewLeftExpand(bool expand) override;
    void klineTimeChartSwitchViewRightExpand(bool expand) override;
    void stockBaseInfoDidRefreshData(QZStockBaseInfoVC *table, const QZStockInfoEntity &entity, bool isPush,
                                     bool isAutoRefresh) override;
    void fiveLevView(QZStockFiveLevView *view, qint64 didSelectType) override;
    void fiveLevelConvenientlyTrade(const QVariantMap &info) override;
    void stockADRInfoVc(QZStockADRInfoVC *box, bool hasADR, const HqAdrInfoDataResponse *answer) override;
    void ahDetailVc(QZStockAHDetailVC *box, bool hasAH, const HqQueryAhkDetailResponse *answer) override;
    // A constituent double-clicked: the page opens it.
    void indexStockList(IndexStockList *list, const QZStockItem &stock) override;

    // ---- qz::QZStockDetailChildren ------------------------------------------------------
    void createPart(qz::DetailPart part) override;
    void removePart(qz::DetailPart part) override;
    void refreshPart(qz::DetailPart part, const QZStockItem &stock, bool codeChanged, bool isPreIpo) override;
    void blankHeader(const QZStockItem &stock) override;
    void requestBoxes(const QZStockItem &stock, bool isAutoRefresh, bool withAH) override;
    void layoutChanged() override;
    void stockItemChanged(const QZStockItem &stock) override;
    void watchlistManualRefresh() override;
    void watchlistRefreshAll() override;
    void infoBarRefresh(const QZStockItem &stock, bool shouldRefresh) override;
    void fieldTableRefresh(const QZStockItem &stock, bool isAutoRefresh) override;
    void chartChangeKlineType() override;
    void chartShow(const QZStockItem &stock) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    void onAppear();
    void onDisappear();
    // The chart panel's appear logic, 0.1 s later.
    void scheduleChartAppear();
    void reqForOrderFundInfo();
    void reqUnorderOrderFunInfo();
    void requestForHqLevel2In();
    void placeRightColumn();
    void placeColumns();
    void expandInfoBar(bool expand, bool shouldUpdate);

    qz::QZStockDetailServices m_services;
    std::function<void()> m_watchlistManualRefresh;
    std::function<void()> m_watchlistRefreshAll;
    qz::ScreenLifetime m_lifetime{this};
    // Topic "21" lives on a scope of its own, so that hiding cancels it only
    // after the children have stopped their pushes.
    QObject m_orderScope;
    qz::ScreenLifetime m_orderLifetime{&m_orderScope, m_services.fields.subscriptions};
    QZStockItem m_initialStock;
    qz::QZStockDetailModel m_model;
    QZStockDetailVCDelegate *m_delegate = nullptr;
    QPointer<QObject> m_detailDelegate;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_leftBgView;
    QPointer<QWidget> m_stockInfoBgView;
    QPointer<QWidget> m_contentBgView;
    QPointer<QZSplitView> m_contentSplitView;
    QPointer<QWidget> m_klineTimeChartView; // the KlineTimeChartSwitchView
    QPointer<QZStockFast> m_fastView;
    QPointer<QZStockADRInfoVC> m_adrInfoVc;
    QPointer<QZStockAHDetailVC> m_ahDetailVC;
    QPointer<QZStockInfoHeader> m_headerInfo;
    QPointer<QZStockBaseInfoVC> m_stockBaseInfo;
    QMap<qz::DetailPart, QWidget *> m_parts;
    double m_leftWidth = qz::QZStockDetailModel::kLeftWidth;
    double m_rightWidth = qz::QZStockDetailModel::kRightWidth;
    bool m_fastViewFromFirstLogin = false;
    bool m_barRestoresQuitView = true;
    bool m_level2InSent = false;
    // A compact watchlist pick under way: it remembers the view itself.
    bool m_picking = false;
    // A security taken by any way but a pick, to remember with the
    // information bar's tab once the bar has taken it.
    bool m_rememberOnInfoBar = false;
};
