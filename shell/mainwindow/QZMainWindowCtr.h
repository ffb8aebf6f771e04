#pragma once

#include "quote/QZStockPanelVCDelegate.h"
#include "quote/detail/QZStockDetailVCDelegate.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/QZStockItem.h"
#include "shell/KeyboardElfDelegate.h"
#include "shell/QZShortcutTable.h"
#include "shell/QZSideBarDelegate.h"
#include "shell/mainwindow/QZMainWindowModules.h"
#include "shell/stocksInterfaceJumpDelegate.h"
#include "trade/page/QZTradeVCDelegate.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QMSimpleWindow.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/QZWinBottomView.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class QMessageBox;
class QZAppMiniVC;
class QZAppMiniWC;
class QZBrokerMonitorVC;
class QZFastDealAccountInfoWC;
class QZFastDealVC;
class QZListWinVC;
class QZListWinWC;
class QZPreDealDetailPageVC;
class QZTradModOrdeWindow;
class QZAlertView;
class QZBMPSwitchHandle;
class QZClientConfig;
class QZKeyboardElf;
class QZMarketVC;
class QZMessageWC;
class QZReferenceData;
class QZScheduledTimer;
class QZSearViewController;
class QZSideBarVC;
class QZSocketManager;
class QZStackArea;
class QZStatusBarView;
class QZStockDetailVC;
class QZStockPanelsVC;
class QZStrategyVC;
class QZSureAlertVC;
class QZTradeVC;
struct QZNotification;

// The controller of the one main window and the hub where the modules meet:
// it builds the window's chrome (top bar, side bar, status bar), makes the
// module screens and swaps their views in the content area, answers the
// three connections' initialisation, runs the three-second tick, keeps the
// unread counts, offers the Level-2 switch and carries the search box.
// Lives for the whole run; main thread only.
class QZMainWindowCtr : public QObject,
                        public QZSideBarDelegate,
                        public KeyboardElfDelegate,
                        public QZSearchFiledDelegate,
                        public stocksInterfaceJumpDelegate,
                        public QZSearVcDelegate,
                        public QZPopWindowDelegate,
                        public QZStockPanelVCDelegate,
                        public QZStockDetailVCDelegate,
                        public QZTradeVCDelegate
{
    Q_OBJECT

public:
    // ===== QZMainWindowCtr.cpp: class, construction, content build and teardown =====

    // Module numbers of currentTabType and swithToModule().
    static constexpr qint64 kMarketModule = 0;
    static constexpr qint64 kStockModule = 1;
    static constexpr qint64 kStrategyModule = 2;
    static constexpr qint64 kTradeModule = 3;
    static constexpr qint64 kMessageModule = 4;
    static constexpr qint64 kFastTradeModule = 5;

    // Chrome sizes, in points.
    static constexpr int kTopBarHeight = 40;
    static constexpr int kSideBarWidth = 64;
    static constexpr int kBottomBarHeight = 30;
    static constexpr int kStatusBarBottomInset = 5;
    static constexpr int kSearchBoxWidth = 200;
    static constexpr int kSearchBoxHeight = 26;

    // The real screens, the program's connection manager.
    explicit QZMainWindowCtr(QObject *parent = nullptr);
    // modules: factories left empty make the real screens. sockets: the
    // program's manager when null.
    QZMainWindowCtr(qz::QZMainWindowModules modules, QZSocketManager *sockets,
                    QObject *parent = nullptr);
    ~QZMainWindowCtr() override;

    QWidget *window() const;
    QMSimpleWindow *simpleWindow() const { return m_window; }
    QZSocketManager *socketManager() const;

    // Builds the window's content after a sign-in; a repeated build keeps what
    // exists. Only the first build of a run sizes the window to the primary
    // screen and restores the view saved at the last quit.
    void setUpMainWindow();
    // Enables the menu entries that need a signed-in member.
    void updateTopMenuState();
    // Drops the module screens, the side bar, the status bar and the window's
    // secondary windows; the window, its chrome, the tick, the counters and
    // the saved module states stay.
    void deallocContent();

    void _setUpColor();
    void _initTitleBar();
    void _initSideBar();
    void _initContent();
    // Adds the view to the father view, filling it.
    void _addSubView(QWidget *view, QWidget *fatherView);

    // ---- State --------------------------------------------------------------------
    bool firstLoad() const { return m_firstLoad; }
    bool firstCheckBMPState() const { return m_firstCheckBMPState; }
    qint64 ptiInitCount() const { return m_ptiInitCount; }
    qint64 hqiInitCount() const { return m_hqiInitCount; }
    qint64 hqPushInitCount() const { return m_hqPushInitCount; }
    qint64 refreshCount() const { return m_refreshCount; }
    qint64 timingRefreshCount() const { return m_timingRefreshCount; }
    bool isPnaels() const { return m_isPnaels; }
    bool isBroMonitor() const { return m_isBroMonitor; }
    // Set by the broker monitor before it opens a stock.
    void setIsBroMonitor(bool isBroMonitor) { m_isBroMonitor = isBroMonitor; }
    qint64 currentTabType() const { return m_currentTabType; }
    // Also tells the hook, which the local stock search reads.
    void setCurrentTabType(qint64 tabType);

    // ---- The window's parts ---------------------------------------------------------
    QWidget *winBgView() const { return m_winBgView; }
    QWidget *searchBgView() const { return m_searchBgView; }
    QZBaseView *sideBarBgView() const { return m_sideBarBgView; }
    QWidget *contentBgView() const { return m_contentBgView; }
    QZWinBottomView *bottomBgView() const { return m_bottomBgView; }
    qz::QZImageView *imgLogo() const { return m_imgLogo; }
    QLabel *lblTitle() const { return m_lblTitle; }
    QZTipsButton *stockPnaelsBtn() const { return m_stockPnaelsBtn; }
    QZTipsButton *listWinBtn() const { return m_listWinBtn; }
    QZTipsButton *changeThemeBtn() const { return m_changeThemeBtn; }
    QZTipsButton *msgCenterBtn() const { return m_msgCenterBtn; }
    // The menu whose entries tagged 2 or 3 need a signed-in member (the
    // action's data holds the tag).
    QMenu *winMenuMain() const { return m_winMenuMain; }
    void setWinMenuMain(QMenu *menu) { m_winMenuMain = menu; }
    QAction *winMenuItem() const { return m_winMenuItem; }
    void setWinMenuItem(QAction *item) { m_winMenuItem = item; }
    QZBaseView *topLine() const { return m_topLine; }
    QZKeyboardElf *keyboardElf() const { return m_keyboardElf.get(); }
    // The controller's own lifetime: shown from construction to destruction.
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // ---- Owned screens ----------------------------------------------------------------
    QZStatusBarView *qzStatusBar() const { return m_qzStatusBar.get(); }
    QZSideBarVC *sideBarVc() const { return m_sideBarVc.get(); }
    QZMarketVC *marketVc() const { return m_marketVc.get(); }
    QZStockDetailVC *stockDetailVc() const { return m_stockDetailVc.get(); }
    QZStockPanelsVC *stockPanelsVC() const { return m_stockPanelsVC.get(); }
    QZTradeVC *qzTradeVC() const { return m_qzTradeVC.get(); }
    // Made on first read.
    QZStrategyVC *strategyVC();
    bool hasStrategyVC() const { return m_strategyVC != nullptr; }
    QZStackArea *stack();

    // The stock selected in the window, set by the list and chart screens.
    const std::optional<QZStockItem> &currentSelectedStockItem() const
    {
        return m_currentSelectedStockItem;
    }
    void setCurrentSelectedStockItem(const std::optional<QZStockItem> &stock);

    // Rows of the security code table; empty until the background read ends.
    const QList<QZSearchStockData> &stockCodeArray() const { return m_stockCodeArray; }

    // ===== QZMainWindowCtrModules.cpp: module switching and the saved view =====

    // The default stock: the Hang Seng Index.
    static constexpr const char *kDefaultStockCode = "HSI.HK";
    static constexpr const char *kDefaultStockName = "恒生指数";
    static constexpr const char *kDefaultStockDataType = "10001";
    static constexpr const char *kCurrentViewKey = "QZCurrentViewBeforeQuit";
    static constexpr const char *kIsFirstLoginKey = "IsFirstLogin";

    // Shows a module; modules 1, 3 and 5 get the stock.
    void swithToModule(qint64 module, const std::optional<QZStockItem> &stock);
    void sideBarDidClickMenuAtIndex(QZSideBarVC *sideBar, qint64 index) override;
    void sideBarDidClickUser(QZSideBarVC *sideBar) override;
    // Toggles the stock module between the detail page and the panel board.
    void stockPanelsAction(QObject *sender = nullptr);
    void didMouseDoubleClick(const std::optional<QZStockItem> &stock) override;
    void stocksInterfaceJump(const QZStockItem &stock) override;
    // Restores the view saved at the last quit (first build only).
    void jumpToSavedModule();
    // Shows what a saved view state describes.
    void switchModule(const QVariant &savedState);
    // Where the member is, kept over a rebuild of the content (a skin or
    // colour change): the module, the panel board, the stock, the view state.
    struct Place
    {
        qint64 module = 0;
        bool panels = false;
        std::optional<QZStockItem> stock;
        QVariantMap view;
    };
    Place currentPlace() const;
    void restorePlace(const Place &place);
    // The detail page's state and the watchlist, before sign-out.
    void saveContent();
    QZStockItem _getDefaultStockItem() const;
    QWidget *_currentContentView();

    static QZStockItem defaultStockItem();
    // A dictionary with at least one key.
    static bool isValidViewState(const QVariant &state);

    const QVariantMap &lastDict() const { return m_lastDict; }
    const QVariantMap &saveLastMarketDic() const { return m_saveLastMarketDic; }
    const QVariantMap &saveLastStockDic() const { return m_saveLastStockDic; }
    const QVariantMap &saveLastTradeDic() const { return m_saveLastTradeDic; }
    const QVariantMap &saveLastMessageDic() const { return m_saveLastMessageDic; }
    QString optionalSystemGroupAllTag() const { return m_optionalSystemGroupAllTag; }
    QString optionalSystemGroupHSTag() const { return m_optionalSystemGroupHSTag; }

    // ===== QZMainWindowCtrConnection.cpp: connection state, initialisation
    // answers, the refresh tick and the message centre =====

    // Where the quote connection's daily queries go.
    void setReferenceServices(QZClientConfig *config, QZReferenceData *referenceData);
    void addNecessaryNotify();
    void ptSocketConnected(const QZNotification &notification);
    void hqSocketConnected(const QZNotification &notification);
    void hqPushSocketConnected(const QZNotification &notification);
    void ptSocketDisConnected(const QZNotification &notification);
    void hqSocketDisConnected(const QZNotification &notification);
    void hqPushSocketDisconnected(const QZNotification &notification);
    void _refreshConnectedState();
    // Veils a view that shows live figures while a connection is down.
    void markStalePrices(QWidget *view);
    // The answer's code: "head"."responseCode" of a dictionary, the code of an
    // answer envelope; a null text for anything else.
    static QString parseSocketInitRespCode(const QZNotification &notification);
    void ptSocketDidInitSuccess(const QZNotification &notification);
    void hqDidInitSuccess(const QZNotification &notification);
    void hqPushDidInitSuccess(const QZNotification &notification);
    void _cycleQueryInfo();
    void orderAllHQResultCallBack(const QZNotification &notification);
    void queryUserWarningSetting();
    void pbQueryUserWarningSettingCallback(const QZNotification &notification);
    // A warning alert with the two texts, not shown.
    QMessageBox *runAlertWithMessage(const QString &message, const QString &informText);

    // Makes the tick when there is none, then resumes it (a tick at once).
    void turnOnTimerWithSecond(double seconds);
    // Pauses the tick.
    void turnOffTimer();
    void _timerRefresh();
    void queryUnreadMsgCount();
    void ptMsgCountCallback(const QZNotification &notification);
    // 2 s later: the open message centre reloads, else the counts are asked.
    void reloadMessageWC();
    void openMessageCenterWindow(QObject *sender = nullptr);
    // Made on first read.
    QZMessageWC *messageWC();
    bool hasMessageWC() const { return m_messageWC != nullptr; }
    const QList<qint64> &msgInfoArray() const { return m_msgInfoArray; }
    const std::shared_ptr<QZScheduledTimer> &timer() const { return m_timer; }

    // ===== QZMainWindowCtrLevel2.cpp: the Level-2 and BMP quote switch =====

    void reqQueryBMPState();
    void queryBMPStateCallback(const QZNotification &notification);
    void showAlertForSwithToLv2();
    // Shows a notice in the Level-2 alert window.
    void showBMPAlertWindow(const QString &text);
    void kickedOutLev2Notify(const QZNotification &notification);
    void lev2SwitchCallback(const QZNotification &notification);
    // Made on first read.
    QWidget *bmpAlertWc();
    QZAlertView *lv2SwithAlert();
    QZSureAlertVC *sureAlertVc();
    QZBMPSwitchHandle *bmpSwitchHandle();

    // ===== QZMainWindowCtrSearch.cpp: the search box and typing redirection =====

    void _setUpSearchView();
    // Makes and places the pop-up without showing it.
    void PopWindow();
    // Made on first read.
    QZSearViewController *SearchViewVc();
    SearchView *searchView() const { return m_searchView; }
    qz::QZImageView *searchImgView() const { return m_searchImgView; }
    QZPopWindow *popWindow() const { return m_popWindow; }
    const std::optional<QZSearchStockData> &enertItem() const { return m_enertItem; }

    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    void searchViewScrollPageDownItem(SearchView *view) override;
    void searchViewScrollPageUpItem(SearchView *view) override;

    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    void searchVcEnterItem(QZSearViewController *list, const QZSearchStockData *row) override;
    void searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item) override;
    void searchVcRemoveSelectedItem(QZSearViewController *list, const QZStockItem &item) override;

    void qzPopWindowWillClosed(QZPopWindow *window) override;

    void _handleSearch(qint64 searchType, const QZStockItem &stock);
    void _distributeSearchType(qint64 type);
    void _jumpToMarketListZdfOrder(qint64 listCode);

    // Plain typing in the main window goes into the search box.
    void keyboardElfDidInput(QZKeyboardElf *elf, QKeyEvent *event) override;

    // ===== QZMainWindowCtr.cpp: the main window's child windows =====

    // Puts the window above the main window as its transient child, taking it
    // from any other parent first, and keeps it in the list the main window's
    // close walks. A second call for the same window only re-attaches it.
    void addChildWindow(QWidget *childWindow);
    // Detaches the window from the main window and forgets it.
    void removeChildWindow(QWidget *childWindow);
    // The child windows still alive, oldest first.
    QList<QWidget *> childWindows() const;

    // ===== QZMainWindowCtrFloating.cpp: fast-trade, list, mini, broker-monitor
    // and full tick windows =====

    // The top bar's small-window button and the mini window's list button.
    void listWinAction(QObject *sender = nullptr);
    // Prepares the list window without showing it.
    void openListWindow(QObject *sender = nullptr);
    void openMiniWindow();
    void openMiniWindow(QObject *sender);
    // The Ctrl+L and Ctrl+M shortcuts: each shows its compact window (closing
    // the other) or closes it when it is visible.
    void shortcutListWindow();
    void shortcutMiniWindow();
    // Opens or refreshes the fast-trade window for the stock (module 5, the
    // detail page, the order book panels, the list window, the messages).
    void showFastTradeWin(const std::optional<QZStockItem> &stock, bool rechoose, qint64 type,
                          bool isConvenientlyTrade, const QVariantMap &convenTradeInfo);
    // The fast-trade title strip's pin, lock and account switch.
    void windowIsPlacedAtTheTop(bool onTop);
    void lockDealAction();
    void accountTypeChange(qint64 marketType);
    // The list content's layout changed.
    void setListWinVCFrame();
    void miniWcWindowWillClose(QZAppMiniWC *miniWc);
    void miniWcWindowDidResignKey(QZAppMiniWC *miniWc);
    // Creates both compact windows without showing them.
    void _preLoadListMiniWin();
    // Only for a Hong Kong stock: toggles the broker monitor for the broker
    // {"code", "name", "isPreIpo"}.
    void showBrokerMonitor(const QVariantMap &broker, const QZStockItem &stock);
    void showBroMonitorWC(const QString &brokerName, bool isPreIpo, const QString &seatCode);
    // "PreDealDetailPage": opens the full tick page, or with "changeCode" "1"
    // changes the stock of an open one.
    void createPreDealDetailPage(const QZNotification &notification);
    // An open tick page follows the stock.
    void preDealDetailPageChangeCode(const std::optional<QZStockItem> &stock);
    void stockItemChangeBlock(const QZStockItem &item) override;
    void tradeStockItemChangeBlock(const QZStockItem &item) override;

    // Made on first read.
    QZAppMiniVC *miniVc();
    QZBrokerMonitorVC *broMonitorVC();
    QWidget *broMonitorWin();
    // Null until first use.
    QZFastDealAccountInfoWC *configWC() const;
    QZFastDealVC *fastTradeView() const;
    QZListWinWC *listWC() const;
    QZListWinVC *listVC() const;
    QZAppMiniWC *miniWC() const;
    QZTradModOrdeWindow *modOrderWindow() const;
    QZPreDealDetailPageVC *dealDetailPageVC() const;
    bool hasBroMonitorWin() const;
    // floating-windows: public members

    // ===== QZMainWindowCtrNotices.cpp: order, condition-order, risk and
    // price-alert pushes, the notices and the alert dialog =====

    // Registers for the member's pushes and subscribes topic "21".
    void reqForOrderFundInfo();
    void reqUnorderOrderFunInfo();
    void reqUnorderCondiOrderFunInfo();
    // The alert dialog on its settings tab for the stock.
    void stockWarning(const QZStockItem &stock);
    // The alert dialog on the member's alert list; the object is handed on.
    void myWarningListRequest(const QVariant &object);
    // Ctrl+W: the alert dialog for the current stock.
    void handleStockWaringShortKey();
    // Push 12, 23, 27 and the answers to the subscription and its cancel.
    void orderResultCallBack(const QZNotification &notification);
    void unsubscribeResultCallBack(const QZNotification &notification);
    void orderPushCallback(const QZNotification &notification);
    void condiOrderPushCallback(const QZNotification &notification);
    void riskWarningPushCallback(const QZNotification &notification);
    template <typename Push>
    void sendMemberNotice(qint64 notifType, const Push &push);
    // The fill reminder of an order push with status "7" or "8".
    void orderClinchADealToRemind(const class StockDeliverNotify &push);
    // The code before its first ".HK", ".hk", ".SH" or ".SZ" (tried in that
    // order); unchanged without one.
    static QString interceptionTheSuffix(const QString &code);
    // The data type of the code-table row of the code: the row whose code
    // equals it or, with bareCodeMatches, whose code without suffix does.
    // "" without a match or before the table is read.
    QString dataTypeForCode(const QString &code, bool bareCodeMatches) const;
    // Delivers the notice on the default centre and makes the delegate its
    // delegate.
    void sendUserNotice(const struct QZUserNotification &notification,
                        class QZUserNotificationCenterDelegate *delegate);
    // The centre's delegate calls; every notice shows, also in front.
    bool userNotificationCenterShouldPresentNotification(class QZUserNotificationCenter *center,
                                                         const QZUserNotification &notification);
    void userNotificationCenterDidDeliverNotification(QZUserNotificationCenter *center,
                                                      const QZUserNotification &notification);
    void userNotificationCenterDidActivateNotification(QZUserNotificationCenter *center,
                                                       const QZUserNotification &notification);
    void _handleTradeOrdersStateNoticeAction(const QZUserNotification &notification);

    // Push 15: a price alert fired.
    void stockWarningNotify(const QZNotification &notification);
    void sendStockWarningUserNotice(const class StockRemindNotify &remind);
    void _handleStockWarningNoticeAction(const QZUserNotification &notification,
                                         const QZStockItem &stock);
    // The alert dialog's window (540 x 438, "股票预警"), made on first read and
    // kept when closed; its content, made with the window.
    class QZShortcutKeyWC *stockWarningWindow();
    class QZStockEarlyWarningVC *warningVC() const { return m_warningVC; }
    // The "alertWindow" and "sound" keys of "QZSetterWarningTypeKey".
    static constexpr const char *kWarningTypeKey = "QZSetterWarningTypeKey";
    // An address a push hands over is opened only when it is http or https.
    static bool isOpenableNoticeUrl(const QString &url);
    // notices: public members

    // ===== QZMainWindowCtrKeys.cpp: the shortcut table, Esc, the watchlist
    // commands and the sections window =====

    void keyboardElfDidEvent(QZKeyboardElf *elf, QKeyEvent *event) override;
    void shortcutsESCAction();
    void addOptionalStock();
    void deleteOptionalStock();
    // The sections window for the current stock.
    void holdControlR();
    // The Esc steps of the market and stock modules.
    void _handleMarketEscPathWithSecond(qint64 secondLevel, qint64 thirdLevel);
    void _handleStockEscPathWithSecond(const QVariant &secondLevel, const QVariant &thirdLevel);
    // The sections window (370 x 304), made on first use and kept; null before.
    class QZShortcutKeyWC *specWindow() const;
    // The sections list shown in it; made on first read.
    class QZSpecifiedSectionVC *specVC();
    // The watchlist group dialog for the stock as a child window of the main
    // window: type 0 add, 1 remove, any other shows the window as it was.
    void popOptionalGroupWindowWithStock(const QZStockItem &stock, qint64 type);
    // A list's move or copy dialog, with its rows and source group;
    // updateRows, when given, rebuilds them for a group made from the dialog.
    void popOptionalGroupWindowWithRows(
        const QZStockItem &stock, qint64 type, const QList<QZOptionalGroupOperateModel> &rows,
        const QString &sourceGroupId,
        const std::function<QList<QZOptionalGroupOperateModel>()> &updateRows = {});
    // The dialog's window; null until first shown.
    class QZOptionalGroupWindow *optionalGroupWindow() const;
    // keys: public members

    // ===== QZMainWindowCtrCommands.cpp: menu commands, theme switch and web
    // windows =====

    // Builds the main window's menu bar.
    void _initMainMenu();
    void changeThemeBtnClick(QObject *sender = nullptr);
    // An announcement or news page in the web window; a spreadsheet link is
    // offered to the browser instead.
    void jumpNewsWithUrl(const QString &url);
    // The confirmation alert; made on first read.
    QMessageBox *alertView();
    // The menu bar that holds winMenuMain.
    class QMenuBar *mainMenuBar() const;
    // Runs when the menu opens: the two items that need a member are hidden
    // while nobody is signed in; every item is enabled.
    void validateMenuItems();

    // The menu's commands.
    void preferences(QObject *sender = nullptr);
    // 退出 (Ctrl+Q): the main window closes, then the program quits.
    void quitApplication(QObject *sender = nullptr);
    void storeFunds(QObject *sender = nullptr);
    void drawFunds(QObject *sender = nullptr);
    void modkfyLoginPwd(QObject *sender = nullptr);
    void modkfyTradePwd(QObject *sender = nullptr);
    void feedBack(QObject *sender = nullptr);
    void useHelp(QObject *sender = nullptr);
    void about(QObject *sender = nullptr);
    void disclaimer(QObject *sender = nullptr);
    void shortcutKeyHelp(QObject *sender = nullptr);

    // The web pages of the menu.
    enum class MenuWebPage { StoreFunds, DrawFunds, ModifyLoginPwd, FeedBack, UseHelp, About };
    // The address the remote configuration names, else the fallback.
    static QString menuWebAddress(MenuWebPage page);
    // The page's path joined to the broker's web site ([http] webHost).
    static QString menuWebFallback(MenuWebPage page);
    // The web-jump action code of a signed-in member; empty for pages opened
    // without the jump.
    static QString menuWebJumpCode(MenuWebPage page);

    // What the web jump answers: the signed-in address, or the fallback.
    // False when nothing opened.
    bool webJumpSucess(const QVariantMap &answer);
    void webJumpFailureURL(const QString &url);

    // The skin menu, its check mark read from the stored skin at every read.
    QMenu *changeThemeMenu();
    // A skin item: switches and rebuilds unless it is the skin in use.
    void themeClicked(QAction *item);
    // Where the skin menu pops, in screen coordinates: under the button, or
    // 8 above the content's top while the window is in full screen.
    static QPoint themeMenuPoint(const QRect &buttonOnScreen, bool fullScreen,
                                 int contentTopOnScreen);

    void showDisclaimertWebWindow();
    // Made on first use; nullptr before.
    class QZDisclaimertWinCtrl *disclaimertWebWinCtrl() const;
    QWidget *f10WebWindow() const;
    class QZModifyDealPasswordWindow *mdfTradPwdWinCtr() const;
    class QDialog *shortcutKeyWindow() const;

    // How a modal prompt runs: true when the member accepts it. Tests put a
    // scripted answer in.
    void setModalAlertRunner(std::function<bool(QMessageBox *alert)> runner);
    // How a menu pops up at a screen point; returns when it closes.
    void setMenuPopper(std::function<void(QMenu *menu, const QPoint &screenPoint)> popper);
    // How 退出 ends the program (the application's quit, by default).
    void setQuitter(std::function<void()> quit);

    // The main window closes: its child windows close and are detached.
    void mainWindowWillClose();
    // commands: public members

private:
    // ===== QZMainWindowCtr.cpp =====
    void buildWindow();
    void installHook();
    QZTipsButton *makeToolButton(const char *objectName);

    qz::ScreenLifetime m_lifetime{this};
    qz::QZMainWindowModules m_modules;
    QPointer<QZSocketManager> m_sockets;
    QPointer<QMSimpleWindow> m_window;

    bool m_firstLoad = true;
    bool m_firstCheckBMPState = true;
    qint64 m_ptiInitCount = 0;
    qint64 m_hqiInitCount = 0;
    qint64 m_hqPushInitCount = 0;
    qint64 m_refreshCount = 0;
    qint64 m_timingRefreshCount = 0;
    bool m_isPnaels = false;
    bool m_isBroMonitor = false;
    qint64 m_currentTabType = 0;
    // While a skin change builds the content again: the stock the detail
    // page held, which the new page starts on.
    std::optional<QZStockItem> m_rebuildStock;
    // The content is being built again (a skin switch), not for a sign-in.
    bool m_rebuilding = false;

    // Children of the window.
    QPointer<QWidget> m_topBar;
    QPointer<QWidget> m_winBgView;
    QPointer<QWidget> m_searchBgView;
    QPointer<QZBaseView> m_sideBarBgView;
    QPointer<QWidget> m_contentBgView;
    QPointer<QZWinBottomView> m_bottomBgView;
    QPointer<qz::QZImageView> m_imgLogo;
    QPointer<QLabel> m_lblTitle;
    QPointer<QZTipsButton> m_stockPnaelsBtn;
    QPointer<QZTipsButton> m_listWinBtn;
    QPointer<QZTipsButton> m_changeThemeBtn;
    QPointer<QZTipsButton> m_msgCenterBtn;
    QPointer<QAction> m_winMenuItem;
    QPointer<QMenu> m_winMenuMain;
    QPointer<QZBaseView> m_topLine;

    std::unique_ptr<QZKeyboardElf> m_keyboardElf;
    std::unique_ptr<QZStatusBarView> m_qzStatusBar;
    std::unique_ptr<QZSideBarVC> m_sideBarVc;
    std::unique_ptr<QZMarketVC> m_marketVc;
    std::unique_ptr<QZStockDetailVC> m_stockDetailVc;
    std::unique_ptr<QZStockPanelsVC> m_stockPanelsVC;
    std::unique_ptr<QZTradeVC> m_qzTradeVC;
    std::unique_ptr<QZStrategyVC> m_strategyVC;
    std::optional<QZStockItem> m_currentSelectedStockItem;
    QList<QZSearchStockData> m_stockCodeArray;
    // Tells a background read of the code table that a newer one was asked.
    quint64 m_stockCodeGeneration = 0;
    bool m_observesPreDealDetailPage = false;

    QList<QPointer<QWidget>> m_childWindows;

    // ===== QZMainWindowCtrModules.cpp =====
    // The screen whose view _currentContentView() is.
    QObject *_currentContentScreen();
    // A module view enters or leaves the content area; its screen appears or
    // disappears with it.
    void showModuleView(QObject *screen, QWidget *view);
    void removeModuleView(QObject *screen, QWidget *view);
    // The widget that had the keys in a module view when it left, given
    // them back when the view comes back (Esc to a list: the arrows are the
    // list's again).
    QHash<QWidget *, QPointer<QWidget>> m_moduleFocus;
    void pushMarketStateOnSwitch();
    void jumpToAllGroup();
    // A screener page restored on the warrant tab only because the member's
    // stock-picker right was not known yet opens once the right arrives.
    void observeStockPickerRight();
    void openHeldStrategyMenu();

    QZStackArea *m_stack = nullptr;
    QVariantMap m_lastDict;
    QVariantMap m_saveLastMarketDic;
    QVariantMap m_saveLastStockDic;
    QVariantMap m_saveLastTradeDic;
    QVariantMap m_saveLastMessageDic;
    QString m_optionalSystemGroupAllTag;
    QString m_optionalSystemGroupHSTag;
    std::optional<QVariantMap> m_heldStrategyView;

    // ===== QZMainWindowCtrConnection.cpp =====
    QZClientConfig *m_config = nullptr; // lives for the whole run
    QPointer<QZReferenceData> m_referenceData;
    std::shared_ptr<QZScheduledTimer> m_timer;
    std::unique_ptr<QZMessageWC> m_messageWC;
    QList<qint64> m_msgInfoArray;

    // ===== QZMainWindowCtrLevel2.cpp =====
    // Makes the content the one bmpAlertWc shows.
    void showInBmpAlertWc(QWidget *content);
    // Sizes bmpAlertWc, centres it on the screen and brings it up.
    void presentBmpAlertWc(const QSize &size);

    // Owned through the Qt parent.
    QPointer<QWidget> m_bmpAlertWc;
    QZSureAlertVC *m_sureAlertVc = nullptr;
    QZAlertView *m_lv2SwithAlert = nullptr;
    QZBMPSwitchHandle *m_bmpSwitchHandle = nullptr;

    // ===== QZMainWindowCtrSearch.cpp =====
    QPointer<SearchView> m_searchView;
    QPointer<qz::QZImageView> m_searchImgView;
    QPointer<QZSearViewController> m_SearchViewVc;
    QPointer<QZPopWindow> m_popWindow;
    std::optional<QZSearchStockData> m_enertItem;

    // ===== QZMainWindowCtrFloating.cpp =====
    // The content teardown closes and drops the floating windows; the broker
    // monitor survives it.
    void deallocFloatingWindows();
    void installFloatingHooks();
    // Everything the floating windows keep, with the delegate adapters.
    struct FloatingWindows;
    struct FloatingWindowsDeleter
    {
        void operator()(FloatingWindows *floating) const;
    };
    FloatingWindows &floating();
    // The main tick's refresh of a visible mini window.
    void refreshMiniWindowOnTick();
    void placeFastTradeWindow(QWidget *window);
    void placeListWindow(QWidget *window);
    // The first-use steps of the list and mini windows.
    void makeListWindow();
    void makeMiniWindow();
    void storeFastTradeFrame();
    void showDealDetailPageStock(const QZStockItem &stock, qint64 markType);

    std::unique_ptr<FloatingWindows, FloatingWindowsDeleter> m_floating;
    // floating-windows: private members

    // ===== QZMainWindowCtrNotices.cpp =====
    void installNoticeHooks();
    // Forgets the push's registration and cancels topic "21" again.
    void cancelMemberTopicFor(int pushNumber);
    // Opens the alert dialog above the main window; the content call picks
    // the tab.
    void presentStockWarningWindow();

    // Children of the controller: the window outlives content rebuilds.
    QZShortcutKeyWC *m_stockWarningWindow = nullptr;
    QZStockEarlyWarningVC *m_warningVC = nullptr;
    // The notice centre's delegate, a child that forwards to the controller.
    QPointer<QObject> m_noticeDelegate;
    bool m_orderPushesRegistered = false;
    // notices: private members

    // ===== QZMainWindowCtrKeys.cpp =====
    void installKeyHooks();
    // A field the member types in: a line or text edit, a spin box.
    static bool isTextInputWidget(const QWidget *widget);
    // Whether the application's focused text field uses the key itself.
    static bool focusedFieldTakesKey(const QKeyEvent &event);
    // The stock the shortcuts act on, valid or none.
    std::optional<QZStockItem> shortcutCurrentStock() const;
    void performShortcut(int action);
    // What the shortcut table's conditions read, now.
    qz::QZShortcutTable::Context shortcutContext();
    void specifiedSectionDoubleClicked(const QZStockItem &section);
    // The sections window and the group dialog, defined with the shortcuts.
    struct KeyWindows;
    struct KeyWindowsDeleter
    {
        void operator()(KeyWindows *windows) const;
    };
    std::unique_ptr<KeyWindows, KeyWindowsDeleter> m_keyWindows;
    // Made on first use.
    KeyWindows &keyWindows();
    // keys: private members

    // ===== QZMainWindowCtrCommands.cpp =====
    struct CommandsState;
    void installCommandHooks();
    void openMenuWebPage(MenuWebPage page);
    // Created in _initMainMenu; shared so its type stays in its own file.
    std::shared_ptr<CommandsState> m_commands;
    // commands: private members
};
