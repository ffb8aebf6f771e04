#pragma once

#include "quote/brokers/QZBrokerQueueServices.h"
#include "quote/card/QZQuoteCardLayouts.h"
#include "quote/card/QZQuteStyleDelegate.h"
#include "quote/orderbook/FiveLevelDelegate.h"
#include "quote/orderbook/QZFiveLevDelegate.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"
#include "uikit/views/QZDrawViewiewDelegate.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

class DrawViewBgColor;
class PerTradeVC;
class QLabel;
class QMenu;
class QToolButton;
class QZBaseInfoVC;
class QZFiveLevelVC;
class QZPopWindow;
class QZQuoteDelegate;
class QZQuteStyleVC;
class QZSearViewController;
class QZStockFiveLevView;
class QZTipsButton;
class QZTradeBrokerVC;
class SearchView;
class TradingBrokersVC;

// The quote card of a trade card (报价): one security in a 29-pt top bar
// with its own search box, and below it the base quote block, an order book,
// the ticks and the broker queue in one of five layouts picked from a pop-up.
// It asks nothing itself: each module fetches, follows and redraws its own
// data, and the card's lifetime hands its appearance on to them. Order-book
// clicks go to the trade card; copy, paste and close go through the trading
// page's notifications. Until its view loads (the first show, or a call that
// needs it) it only stores its security and layout. Main thread only.
class QZQuoteVC : public QWidget,
                  public QZSearchFiledDelegate,
                  public TextFiledCursorSetResponderDelegate,
                  public QZSearVcDelegate,
                  public QZPopWindowDelegate,
                  public QZFiveLevDelegate,
                  public QZQuteStyleDelegate,
                  public FiveLevelDelegate,
                  public QZDrawViewiewDelegate
{
    Q_OBJECT

public:
    using Module = qz::QZQuoteCardLayouts::Module;

    // services: what the modules ask with; the program's own when empty.
    static QZQuoteVC *initWithQuoteStockItem(const QZStockItem &stockItem, qint64 panelStyle,
                                             const qz::QZBrokerQueueServices &services = {});
    ~QZQuoteVC() override;

    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    // ---- What the trade cards call -------------------------------------------------------
    qint64 selectIndex() const { return m_selectIndex; }
    qint64 marketType() const { return m_marketType; }
    bool hasStockItem() const { return m_stockItem.has_value(); }
    // The card's security; an empty one when it has none.
    const QZStockItem &stockItem() const;
    // Switches the card and its modules; a security without a code leaves
    // the card as it is but is still handed to the modules.
    void setStockItem(const QZStockItem &stockItem);
    // Rebuilds the card in a layout and reports its preferred size.
    void InitializeStyleTypeKline(qint64 style);
    void searchResultReload(const QZStockItem &stockItem);
    // Takes and shows the security without handing it on, and reports it.
    void mouseSelectReloadTxt(const QZStockItem &stockItem);
    // Nothing to ask again: the modules keep themselves current.
    void refreshQuoteData() { ++m_quoteRefreshes; }
    // How often the trade card asked for a refresh.
    int quoteRefreshes() const { return m_quoteRefreshes; }
    bool isShowDelBtn() const { return m_isShowDelBtn; }
    // Read once, when the view loads.
    void setIsShowDelBtn(bool show) { m_isShowDelBtn = show; }
    QZQuoteDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZQuoteDelegate *delegate) { m_delegate = delegate; }
    void setQuotecallBack(std::function<void(const QZStockItem &)> block) { m_quotecallBack = std::move(block); }
    void setQuoteVCBlock(std::function<void(QZQuoteVC *)> block) { m_quoteVCBlock = std::move(block); }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // The current layout's preferred size.
    QSizeF preferredSize() const { return m_size; }

    // ---- User actions ----------------------------------------------------------------------
    void SelectChangeStyleAction(QZTipsButton *button);
    void removeSelfAction();
    // Copy (0) or paste (1): posts the card's panel entry.
    void minutesItemClick(int tag);
    // The copy and paste menu, refilled on each right click.
    QMenu *minutesKMenu();
    void lev2SwitchAction(const QVariantMap &userInfo);

    // ---- Children, for the trade card and tests -----------------------------------------------
    QZBaseInfoVC *baseInfoVC() const;
    QZStockFiveLevView *fiveLecelVC() const;
    QZFiveLevelVC *fiveLevVC() const;
    PerTradeVC *perTradeVC() const;
    TradingBrokersVC *brokerVC() const;
    QZTradeBrokerVC *brokeVC() const;
    DrawViewBgColor *styleOneLine() const;
    QWidget *moduleView(Module module) const;
    DrawViewBgColor *topView() const { return m_topView; }
    QToolButton *delBtn() const { return m_delBtn; }
    QLabel *stockName() const { return m_stockName; }
    QZTipsButton *setStyleBtn() const { return m_setStyleBtn; }
    SearchView *searchView() const { return m_searchView; }
    QZSearViewController *searchVC();
    QZPopWindow *popWindow() const;
    QZPopWindow *qutePopWindow() const;
    QZQuteStyleVC *quteStyleVC();
    const std::optional<QZSearchStockData> &enertItem() const { return m_enertItem; }

    // QZSearchFiledDelegate
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    // QZSearVcDelegate
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    void searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item) override;
    void searchVcRemoveSelectedItem(QZSearViewController *list, const QZStockItem &item) override;
    // TextFiledCursorSetResponderDelegate: nothing to do.
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override { (void)field; }
    // QZPopWindowDelegate: the picker's window closes.
    void qzPopWindowWillClosed(QZPopWindow *window) override;
    // QZQuteStyleDelegate
    void selectChangeStyle(qint64 style) override;
    // QZFiveLevDelegate
    void fiveLevView(QZStockFiveLevView *view, qint64 didSelectType) override;
    void fiveLevelConvenientlyTrade(const QVariantMap &info) override;
    // FiveLevelDelegate
    void fiveLevelView(QZFiveLevelVC *view, qint64 didSelectType) override;
    void fiveLevConvenientlyTrade(const QVariantMap &info) override;
    // QZDrawViewiewDelegate: a click on the bar leaves the search box (the
    // press goes on to the frame); a right click opens the menu.
    void DrawViewClick(DrawViewBgColor *view, QMouseEvent *event) override;
    void drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit QZQuoteVC(const qz::QZBrokerQueueServices &services, QWidget *parent = nullptr);

    void viewDidLoad();
    void loadSearchView();
    void initViewLoad(qint64 index);
    void removeModules();
    QWidget *makeModule(Module module, const qz::QZQuoteCardLayouts::Making &making);
    void makeTicks(const qz::QZQuoteCardLayouts::Making &making);
    void placeModules();
    void layOutBar();
    void setSearchViewData(const QZStockItem &stockItem);
    void resetBook(const QZStockItem &stockItem);
    void selectResultRow(int row);
    void pick(const QZStockItem &stock);
    void clicked();
    void appearModules();
    void report();

    qz::QZBrokerQueueServices m_services;
    qint64 m_selectIndex = 0;
    qint64 m_marketType = 0;
    std::optional<QZStockItem> m_stockItem;
    qz::QZQuoteCardLayouts::Levels m_levels;
    QSizeF m_size;
    bool m_isShowDelBtn = false;
    bool m_loaded = false;
    int m_quoteRefreshes = 0;
    QZQuoteDelegate *m_delegate = nullptr;
    std::function<void(const QZStockItem &)> m_quotecallBack;
    std::function<void(QZQuoteVC *)> m_quoteVCBlock;
    QString m_identifier;

    DrawViewBgColor *m_topView = nullptr;
    DrawViewBgColor *m_topLineView = nullptr;
    QToolButton *m_delBtn = nullptr;
    QLabel *m_stockName = nullptr;
    QZTipsButton *m_setStyleBtn = nullptr;
    DrawViewBgColor *m_searchHolder = nullptr;
    SearchView *m_searchView = nullptr;
    QPointer<QZSearViewController> m_searchVC;
    std::optional<QZSearchStockData> m_enertItem;
    QPointer<QZPopWindow> m_popWindow;
    QPointer<QZPopWindow> m_qutePopWindow;
    QPointer<QZQuteStyleVC> m_quteStyleVC;
    QPointer<QMenu> m_minutesKMenu;

    QPointer<QZBaseInfoVC> m_baseInfoVC;
    QPointer<QZStockFiveLevView> m_fiveLecelVC;
    QPointer<QZFiveLevelVC> m_fiveLevVC;
    QPointer<PerTradeVC> m_perTradeVC;
    QPointer<TradingBrokersVC> m_brokerVC;
    QPointer<QZTradeBrokerVC> m_brokeVC;
    QPointer<DrawViewBgColor> m_styleOneLine;

    // Last, so it ends first.
    qz::ScreenLifetime m_lifetime{this};
};
