#pragma once

#include "quote/floating/QZFloatingRowsLogic.h"
#include "quote/floating/QZListWinGroupParts.h"
#include "quote/floating/QZListWinHoverLogic.h"
#include "quote/floating/QZIndexTickerLogic.h"
#include "quote/floating/QZListWinLogic.h"
#include "quote/floating/QZListWinSearchLogic.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/QZSearchFiledDelegate.h"

#include "AlertCondOrderMessages.pb.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class listWinVCDelegate;
class QLabel;
class QPushButton;
class QWidget;
class QZAppMiniMouseHoverVC;
class QZAppMiniWindow;
class QZScheduledTimer;
class QZListWinTableView;
class QZSocketManager;
class SearchView;

namespace qz {
class PushSubscriptionService;
class ScreenLifetime;
}

// The list window's content: one watchlist group at a time with its rows,
// the selected stock's quote block, the index ticker, the refresh button
// and the search box. The work is in the logic classes; this lays out the
// views and sends what they ask. Its subscriptions and timers are held
// while the view is shown.
class QZListWinVC : public QObject, public QZSearchFiledDelegate, public QZSearVcDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 24;
    static constexpr qint64 kTimerMs = 3000;
    static constexpr int kTabTopHeight = 31;

    explicit QZListWinVC(QObject *parent = nullptr, qz::PushSubscriptionService *subscriptions = nullptr);
    ~QZListWinVC() override;

    virtual QWidget *view();

    listWinVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(listWinVCDelegate *delegate) { m_delegate = delegate; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    // The group strip and dialog of the watchlist; set before the view loads.
    void setGroupParts(QZListWinGroupParts parts) { m_parts = std::move(parts); }

    // Loads or refreshes the rows.
    virtual void refreshAllStock();

    QZListWinLogic &logic() { return *m_logic; }
    QZFloatingRowsLogic &rows() { return *m_rows; }
    QZIndexTickerLogic &ticker() { return *m_ticker; }
    QZListWinSearchLogic &search() { return *m_search; }
    qz::ScreenLifetime &lifetime() { return *m_lifetime; }
    const QList<StockRemindSign> &stockRemindSignArray() const { return m_signs; }

    // The row menu's alert and trade items; the owner opens them.
    std::function<void(const QZStockItem &stock, bool newAlert)> alertBlock;
    std::function<void(const QZStockItem &stock)> tradeBlock;

    void viewDidAppear();
    void viewWillDisappear();
    void selectedOneItem(const QString &groupId);
    void fastOptionalTabViewCount();
    // The white list changed: a new strip, on the same group.
    void stockWhiteListQueryNotification();
    // 2 s later the strip shows the chosen tab.
    void scrollTabViewToSelectedItem();
    static constexpr qint64 kStripScrollMs = 2000;
    // The group dialog's remove view (type 1) for the stock, above this window.
    void popOptionalGroupWindowWithStock(const QZStockItem &stock, qint64 type);
    // The rows on screen subscribed again.
    void againSubscribe();
    void additem(int tag);
    void BMPRefreshDate();
    void reloadGEGu(const QZStockItem &stock);
    void refreshStockWarningSign();
    void reloadTopViewDate(const QZFloatingRowsLogic::Row &row);
    void removeDefDate();
    QMenu *rightClickMenu(qsizetype row);
    QMenu *popBtnMenu();

    // Search field and result list.
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    void searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item) override;
    void searchVcRemoveSelectedItem(QZSearViewController *list, const QZStockItem &item) override;

    // The hover chart: its window and content, made on first use.
    QZAppMiniWindow *mouseHoverWC();
    QZAppMiniMouseHoverVC *mouseHoverVC();
    QZListWinHoverLogic &hover() { return m_hover; }

    // The views, for the owner and the tests.
    QZListWinGroupStrip *tabViewVC() const { return m_tabViewVC.get(); }
    QZListWinGroupDialog *deleteOperateVC() const { return m_deleteOperateVC.get(); }
    QWidget *tabTopView() const { return m_tabTopView; }
    QZListWinTableView *listTableView() const { return m_table; }
    QLabel *nameDateTxt() const { return m_nameDateTxt; }
    QLabel *dateTxt() const { return m_dateTxt; }
    QLabel *GDShuiTxt() const { return m_gdShuiTxt; }
    QLabel *GDShuiLabel() const { return m_gdShuiLabel; }
    QLabel *priceTxt() const { return m_priceTxt; }
    QLabel *zdTxt() const { return m_zdTxt; }
    QLabel *zdfTxt() const { return m_zdfTxt; }
    QPushButton *bmpBtn() const { return m_bmpBtn; }
    QPushButton *switchBtn() const { return m_switchBtn; }
    SearchView *searchView() const { return m_searchView; }
    QZPopWindow *popWindow() const { return m_popWindow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewDidLoad();
    void loadSearchView();
    void showTicker();
    QZFloatingRowsLogic::Services rowServices();
    QZListWinLogic::Services listServices();
    QZSearViewController *searchVC();
    void openRowMenuAction(qsizetype row, QZListWinLogic::MenuAction action, const QString &title);
    void UpdateTabMenu();
    QString knownGroupOr(const QString &groupId) const;
    void resetHoverItem(const QZStockItem &stock);
    void closeHoverWindow();

    listWinVCDelegate *m_delegate = nullptr;
    QZSocketManager *m_sockets = nullptr;
    std::unique_ptr<qz::ScreenLifetime> m_lifetime;
    QObject *m_selectedScope;
    std::unique_ptr<qz::ScreenLifetime> m_selectedLifetime;
    QPair<QString, QString> m_selectedPair;
    std::unique_ptr<QZFloatingRowsLogic> m_rows;
    std::unique_ptr<QZListWinLogic> m_logic;
    std::unique_ptr<QZIndexTickerLogic> m_ticker;
    std::unique_ptr<QZListWinSearchLogic> m_search;
    QList<StockRemindSign> m_signs;
    QZListWinGroupParts m_parts;
    QStringList m_tabTags;
    std::unique_ptr<QZListWinGroupStrip> m_tabViewVC;
    std::unique_ptr<QZListWinGroupDialog> m_deleteOperateVC;
    QZListWinHoverLogic m_hover;
    std::unique_ptr<QZAppMiniWindow> m_mouseHoverWC;
    QPointer<QZAppMiniMouseHoverVC> m_mouseHoverVC;
    bool m_isScrolling = false;
    std::shared_ptr<QZScheduledTimer> m_scrollEnd;

    QPointer<QWidget> m_view;
    QWidget *m_tabTopView = nullptr;
    QLabel *m_codeTxt = nullptr;
    QLabel *m_nameTxt = nullptr;
    QLabel *m_priceTxt = nullptr;
    QLabel *m_zdTxt = nullptr;
    QLabel *m_zdfTxt = nullptr;
    QZListWinTableView *m_table = nullptr;
    QPushButton *m_switchBtn = nullptr;
    QLabel *m_nameDateTxt = nullptr;
    QLabel *m_dateTxt = nullptr;
    QLabel *m_gdShuiTxt = nullptr;
    QLabel *m_gdShuiLabel = nullptr;
    QPushButton *m_bmpBtn = nullptr;
    SearchView *m_searchView = nullptr;
    QPointer<QZSearViewController> m_searchVC;
    QPointer<QZPopWindow> m_popWindow;
    QPointer<QMenu> m_popBtnMenu;
    QPointer<QMenu> m_rightClickMenu;
    int m_checkedTag = QZIndexTickerLogic::kCheckedAtStart;
};
