#pragma once

#include "quote/orderbook/QZOrderBookServices.h"
#include "quote/panels/QZSubPanelFeed.h"
#include "quote/panels/QZSubPanelTabs.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class KlineTimeChartSwitchView;
class QZQuotePanelVC;
class QLabel;
class QLineEdit;
class QZButton;
class QZPopWindow;
class QZSearViewController;
class SearchView;
class QZSubStockPanelVCDelegate;

// The watchlist, its group dialog and the trade window as the panel reaches
// them; empty ones take the member's watchlist manager and the main window.
struct QZSubStockPanelActions
{
    std::function<bool(const QString &code)> codeIsExist;
    // The group dialog for the stock: type 0 adds, 1 removes.
    std::function<void(const QZStockItem &, qint64 type)> popOptionalGroupWindow;
    std::function<void(const QZStockItem &)> openTrade;
    QZSubStockPanelActions resolved() const;
};

namespace qz {
class PushSubscriptionService;
}

// One quote panel of the panel board: the security's code and name over a
// tabbed chart panel whose tabs come from the titles and chart codes it was
// made with. It subscribes the security it shows in its screen lifetime, so
// the subscription goes when the panel disappears. In a dashboard (the
// hot-market flag) it hides its watchlist, close and trade buttons.
class QZSubStockPanelVC : public QWidget, public QZSearchFiledDelegate, public QZSearVcDelegate
{
    Q_OBJECT

public:
    // The quote topic of the security shown.
    static inline const QString kQuoteTopic = QStringLiteral("11");
    static constexpr int kHeaderHeight = 24;
    static constexpr int kTabHeight = 22;

    QZSubStockPanelVC(qint64 marketType, const QStringList &titleArrary, const QList<qint64> &contrArray,
                      bool isHotMarket, QWidget *parent = nullptr,
                      qz::PushSubscriptionService *subscriptions = nullptr,
                      const qz::QZOrderBookServices &services = {});
    ~QZSubStockPanelVC() override;

    qint64 marketType() const { return m_marketType; }
    const QStringList &titleArrary() const { return m_tabState.titles(); }
    const QList<qint64> &contrArray() const { return m_tabState.controllers(); }
    bool isHotMarket() const { return m_isHotMarket; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    QZSubStockPanelVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZSubStockPanelVCDelegate *delegate) { m_delegate = delegate; }

    // Shows that security: a new code cancels the old one's subscription
    // before the new one is subscribed; the same code keeps it.
    void stockPanelJumpRefreshUI(const QZStockItem &stock);
    // The member picked a security in the panel's own search box: its basic
    // data is asked, and the answer subscribes it by the feed's rule.
    void searchPick(const QZStockItem &stock);
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }

    QLineEdit *searchField() const { return m_searchField; }
    SearchView *searchView() const { return m_searchView; }
    QZPopWindow *popWindow() const;

    // The search box's results and keys.
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewCancel(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    QLabel *nameLabel() const { return m_nameLabel; }
    QZButton *addOptionalBtn() const { return m_addBtn; }
    QZButton *closeBtn() const { return m_closeBtn; }
    QZButton *tradeBtn() const { return m_tradeBtn; }
    void setActions(const QZSubStockPanelActions &actions) { m_actions = actions.resolved(); reloadAddOptionalIcon(); }
    // The watchlist button: the group dialog's add view, or its remove view
    // when the stock is listed; then the delegate has every panel re-read
    // its icon.
    void addOptionalAction();
    void upDataAddOptional();
    // The icon follows the watchlist: "-自选" when the stock is in it.
    void reloadAddOptionalIcon();
    bool isOptionalShown() const { return m_isOptional; }
    // The trade button: the trade window on the stock, only for one it shows.
    void jumpTradeAction();
    // Traded here: Hong Kong and US stocks, no index or block, not in a
    // dashboard.
    bool canTrade() const;
    QZButton *switchBtn() const { return m_switchBtn; }
    const QList<QZButton *> &chartTabs() const { return m_tabs; }
    qint64 currentChartTab() const { return m_tabState.currentIndex(); }
    void selectChartTab(qint64 index);
    const qz::QZSubPanelTabs &tabState() const { return m_tabState; }
    // The price line's feed of the security shown.
    qz::QZSubPanelFeed &feed() { return m_feed; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *zdLabel() const { return m_zdLabel; }
    QLabel *zdfLabel() const { return m_zdfLabel; }

    // New tab lists; the shown tab stays where it was.
    void setPanelTabs(const QStringList &titles, const QList<qint64> &controllers);
    // The board's three-second tick: a shown time-share chart asks again.
    void refreshPanelData();
    // The close button: the panel shows nothing and subscribes nothing.
    void clearPanel();
    // The board's border around the panel, a skin colour key.
    void setBorderColorKey(const char *key);
    const char *borderColorKey() const { return m_borderKey; }
    // The tab menu's entries as the switch button pops them up.
    QList<qz::QZSubPanelTabs::MenuItem> tabMenu() const { return m_tabState.menu(); }
    // How many time-share reloads the board's ticks caused (for tests).
    int timeShareRefreshes() const { return m_timeShareRefreshes; }
    KlineTimeChartSwitchView *chartView() const { return m_chart; }
    // The quote tab of layout 0 or 1 once made.
    QZQuotePanelVC *quoteTab(qint64 layout) const { return layout == 0 || layout == 1 ? m_quoteTabs[layout] : nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuildChartTabs();
    void applyColors();
    void place();
    void showTabMenu();
    void showStock(const QZStockItem &stock);
    void showStockCode(const QZStockItem &stock);
    void showFilled(bool filled);
    void drawPriceLine();
    void showShownTab();

    qint64 m_marketType;
    qz::QZSubPanelTabs m_tabState;
    bool m_isHotMarket;
    qz::ScreenLifetime m_lifetime;
    qz::QZSubPanelFeed m_feed;
    QLabel *m_priceLabel = nullptr;
    QLabel *m_zdLabel = nullptr;
    QLabel *m_zdfLabel = nullptr;
    const char *m_borderKey = "kTheme_f_main";
    int m_timeShareRefreshes = 0;
    QZSubStockPanelVCDelegate *m_delegate = nullptr;
    std::optional<QZStockItem> m_stockItem;
    QLineEdit *m_searchField = nullptr;
    SearchView *m_searchView = nullptr;
    QZSearViewController *m_searchVC = nullptr;
    QPointer<QZPopWindow> m_popWindow;
    std::optional<QZSearchStockData> m_enertItem;
    QLabel *m_nameLabel = nullptr;
    QZButton *m_addBtn = nullptr;
    QZButton *m_closeBtn = nullptr;
    QZButton *m_tradeBtn = nullptr;
    QZButton *m_switchBtn = nullptr;
    QWidget *m_tabRow = nullptr;
    QList<QZButton *> m_tabs;
    KlineTimeChartSwitchView *m_chart = nullptr;
    qz::QZOrderBookServices m_services;
    QZSubStockPanelActions m_actions;
    bool m_isOptional = false;
    QZQuotePanelVC *m_quoteTabs[2] = {nullptr, nullptr};
};
