#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZDragViewDelegate.h"
#include "trade/chartpanel/DealChartsDelegate.h"
#include "trade/cards/QZTradeCardLogic.h"
#include "trade/cards/QZTradeLayoutStore.h"
#include "quote/card/QZQuoteDelegate.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/FlippedViewDelegate.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QMenu;
class QScreen;
class QScrollArea;
class QZDragView;
class QZFlippedView;
class QZTradeCardPanel;
class TradeVCDelegate;

// One trade card: a scrolling canvas, as large as the primary screen's
// visible area, on which the member arranges panels in movable, resizable
// frames. The Hong Kong, US and custom cards share this design; where they
// differ they read their card kind's traits. The card builds its panels
// from its entry of the layout store when first shown and writes every
// change back. While shown it observes panel closings, Level-2 changes,
// position clicks and deal notices; hidden, it hears none. Its panels never
// talk to each other: they report to the card, which hands a stock, a side
// or an order-book level on to the panels that follow (QZTradeCardLogic
// decides which). Main thread only.
class QZTradeCardVC : public QWidget,
                      public QZDragViewDelegate,
                      public FlippedViewDelegate,
                      public BuyOrSellTradeViewDelegate,
                      public QZQuoteDelegate,
                      public DealChartsDelegate
{
    Q_OBJECT

public:
    ~QZTradeCardVC() override;

    qint64 identifTag() const { return m_logic.identifTag(); }
    // The page renumbers custom cards; their frames read the store through
    // the card, so they follow at once.
    void setIdentifTag(qint64 identifTag) { m_logic.setIdentifTag(identifTag); }

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    QZFlippedView *bgView() const { return m_bgView; }
    QScrollArea *bgScrollView() const { return m_bgScrollView; }
    QLabel *backgroundImage() const { return m_bgImage; }
    const QList<QZDragView *> &dragViewArray() const { return m_dragViewArray; }
    const QList<QZTradeCardPanel *> &subViewArray() const { return m_subViewArray; }
    QZTradeCardLogic &logic() { return m_logic; }
    const QZTradeCardLogic &logic() const { return m_logic; }
    QZTradeLayoutStore &layoutStore() { return m_store; }
    bool hasSelect() const { return m_logic.hasSelect(); }

    bool isHasAdsorb() const { return m_isHasAdsorb; }
    void setIsHasAdsorb(bool hasAdsorb);

    TradeVCDelegate *tradeDelegate() const { return m_tradeDelegate; }
    void setTradeDelegate(TradeVCDelegate *delegate) { m_tradeDelegate = delegate; }

    // Builds the canvas and the panels once (the view's load).
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }
    void InitializeUI();
    void reSetViewFrame();

    void addSubVCFunction(const QString &className, const QRectF &addViewRect, bool supportDrag,
                          qint64 marketType, bool isInitialize, const QZStockItem &stockItem,
                          qint64 panelStyle, const QVariantList &colmnArray);
    // A module 0 to 10 in the middle of the card.
    void createDesignationModuleView(qint64 module);
    void removeSubViewAction(const QString &identifier);

    // With none: a refresh pass over the panels; with a stock: the follow
    // pass (the first chart, quote card and, for a watchlist or a pending
    // jump, ticket take it).
    void refreshTradeData(const std::optional<QZStockItem> &stockItem);
    // "PositionListKey": every ticket of the market (one is added when there
    // is none) takes the side and stock.
    void positionListAction(const QVariantMap &userInfo);
    // The watchlist's reports: a click in its lists highlights its frame; a
    // row chosen runs the follow pass from it; a row's trade item asks for a
    // ticket.
    void reloadUI(const QString &identifier);
    void watchlistSelected(QWidget *watchlist, const QZStockItem &stock);
    void watchlistDeal(const QZStockItem &stock);
    // Saves the style and stock of every chart, quote card and ticket.
    void saveFasteOptionalSelectItem();
    // The panel of a widget, or -1.
    int indexOfView(const void *view) const;
    // The columns of every positions and orders grid into the store: when
    // the card goes off screen and when the program quits.
    void saveColumns();
    // The lock state changed: every panel redraws for it.
    void exitTradeLockScreenReloadData();
    void lev2SwitchAction();
    void clinchaDealNotification();

    // QZDragViewDelegate
    void clickSelectDragView(QZDragView *dragView) override;
    void clickDragViewChangeSize(QZDragView *dragView) override;
    // FlippedViewDelegate: a click on the empty canvas clears the selection;
    // a right click opens the canvas's copy and paste menu.
    void DrawViewClick(QZFlippedView *view, QMouseEvent *event) override;
    void flippedViewClickRightMouseUp(QZFlippedView *view, QMouseEvent *event) override;

    // ---- Copy and paste ----------------------------------------------------------
    // The selected panel's description, centred on the visible area, goes
    // out with the tag; nothing without a selection.
    void copySelectControl(int tag);
    // The canvas menu's items: a request without a description.
    void minutesItemClick(int tag);
    // The canvas menu, refilled on each right click.
    QMenu *minutesKMenu();

    // DealChartsDelegate: a chart panel's stock and style are saved.
    void tradeChartsViewDidSelectType(QZTradeChartsVC *view, qint64 didSelectType,
                                      const QZStockItem &currentStockItem) override;

    // BuyOrSellTradeViewDelegate
    unsigned implementedCallbacks() const override
    {
        return kComboBoxEditStockItem | kPlaceOrderSelectType | kConditionOrderReloadUISize;
    }
    void comboBoxEditVC(void *ticket, const QZStockItem &stockItem) override;
    void placeOrderDealVC(void *ticket, qint64 selectType, const QZStockItem &stockItem) override;
    void dealOrderDealVC(void *ticket, qint64 conditionOrderReloadUISize,
                         qint64 currentSelectType) override;
    // QZQuoteDelegate
    void quoteView(QZQuoteVC *quote, qint64 style, const QSizeF &size,
                   const QZStockItem &stockItem) override;
    void quoteSaveView(QZQuoteVC *quote, qint64 style, const QZStockItem &stockItem) override;
    void qZQuoteFiveLevelConvenientlyTrade(const QVariantMap &level) override;

    // The margin statuses a custom card took when it loaded.
    QZTradePanelKinds::Margins loadedMargins() const { return m_loadedMargins; }

protected:
    QZTradeCardVC(qint64 identifTag, QWidget *parent, const QZTradeLayoutStore &store);

    // The market a watchlist deal asks for in a market card.
    virtual qint64 cardMarket() const { return 0; }
    // A watchlist selection goes on (the custom card drops its own stock again).
    virtual bool takeWatchlistStock(const QZStockItem &stock)
    {
        (void)stock;
        return true;
    }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewDidLoad();
    void highlight(int selected);
    void renumber();
    // Saves a frame as clicked: the panel moves to the end of the card's
    // lists and of its stored entry. Returns its new position.
    int saveFrameClicked(QZDragView *dragView);
    void loadStockData();
    // The frame of the panel `view` reporting; null when not ours.
    QZDragView *dragViewOf(const void *view) const;
    void trackScreen();
    void showCanvasTop();
    QSizeF referenceArea() const;

    QZTradeCardLogic m_logic;
    QZTradeLayoutStore m_store;
    qz::ScreenLifetime m_lifetime{this};
    QScrollArea *m_bgScrollView = nullptr;
    QZFlippedView *m_bgView = nullptr;
    QLabel *m_bgImage = nullptr;
    QList<QZDragView *> m_dragViewArray;
    QList<QZTradeCardPanel *> m_subViewArray; // null where a frame holds no panel
    TradeVCDelegate *m_tradeDelegate = nullptr;
    QPointer<QScreen> m_screen;
    QPointer<QWidget> m_watchedWindow;
    QPointer<QMenu> m_minutesKMenu;
    QZTradePanelKinds::Margins m_loadedMargins;
    bool m_isHasAdsorb = false;
    bool m_loaded = false;
};

// The Hong Kong and US cards: a card of one market, which the page sets and
// which takes a stock handed in from outside for its ticket.
class QZMarketTradeCardVC : public QZTradeCardVC
{
    Q_OBJECT

public:
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    bool isJumpDeal() const { return logic().isJumpDeal(); }
    void setIsJumpDeal(bool isJumpDeal) { logic().setIsJumpDeal(isJumpDeal); }
    // An order notice: tab k of the first orders panel of the card's market
    // (one is added when there is none), refreshed.
    void jumpTradePanel(qint64 tab);

protected:
    QZMarketTradeCardVC(qint64 identifTag, qint64 marketType, QWidget *parent,
                        const QZTradeLayoutStore &store);
    qint64 cardMarket() const override { return m_marketType; }

private:
    qint64 m_marketType;
};

// The Hong Kong card, position 0.
class QZHkTradeVC : public QZMarketTradeCardVC
{
    Q_OBJECT

public:
    explicit QZHkTradeVC(QWidget *parent = nullptr,
                         const QZTradeLayoutStore &store = QZTradeLayoutStore());
    static QZHkTradeVC *initWithIdentifTag(qint64 identifTag);
    void refreshHKJumpTradeData(const std::optional<QZStockItem> &s) { refreshTradeData(s); }
};

// The US card, position 1.
class QZUsTradeVC : public QZMarketTradeCardVC
{
    Q_OBJECT

public:
    explicit QZUsTradeVC(QWidget *parent = nullptr,
                         const QZTradeLayoutStore &store = QZTradeLayoutStore());
    static QZUsTradeVC *initWithIdentifTag(qint64 identifTag);
    void refreshUSJumpTradeData(const std::optional<QZStockItem> &s) { refreshTradeData(s); }
};

// A card the member added, position 2 onward.
class QZAddTradeCardVC : public QZTradeCardVC
{
    Q_OBJECT

public:
    explicit QZAddTradeCardVC(qint64 identifTag, QWidget *parent = nullptr,
                              const QZTradeLayoutStore &store = QZTradeLayoutStore());
    static QZAddTradeCardVC *initWithIdentifTag(qint64 identifTag);

    const QZStockItem &stockItem() const { return m_stockItem; }
    void refreshPublicTradeData(const std::optional<QZStockItem> &s) { refreshTradeData(s); }

protected:
    bool takeWatchlistStock(const QZStockItem &stock) override;

private:
    QZStockItem m_stockItem;
};
