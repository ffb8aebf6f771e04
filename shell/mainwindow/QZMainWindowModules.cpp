/*
 * Fills a table of factory functions that the main window uses to make its screens and to ask
 * about the signed-in member. defaults() puts a lambda in each slot, so a screen is built only
 * when its slot is called, and withDefaults() copies a partly filled table and takes the empty
 * slots from a fresh defaults(). Some lambdas also join modules that may not include each other:
 * they hand the market and detail pages makers and callbacks for watchlist, notes and warrant
 * views. One such link, the trade panel's watchlist maker, is set globally as soon as defaults()
 * runs.
 */
#include "shell/mainwindow/QZMainWindowModules.h"
#include "shell/mainwindow/QZListWinGroupAdapters.h"
#include "shell/mainwindow/QZTradeWatchlistPanel.h"

#include "alerts/QZStockEarlyWarningVC.h"
#include "alerts/notes/QZInvestmentNotesVC.h"
#include "market/hk/QZSpecifiedSectionVC.h"
#include "market/module/QZMarketVC.h"
#include "market/module/QZMarketWatchlistFactory.h"
#include "market/warrants/QZMarketWarrant.h"
#include "quote/QZBrokerMonitorVC.h"
#include "quote/QZPreDealDetailPageVC.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/floating/QZAppMiniVC.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/QZListWinVC.h"
#include "quote/floating/QZListWinWC.h"
#include "screener/QZStrategyVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZMessageWC.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/cards/QZTradeCardPanelOf.h"
#include "trade/cards/QZTradePanelFactory.h"
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/page/QZTradeVC.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"
#include "uikit/web/QZWebWindowCtr.h"
#include "watchlist/QZOptionalAddGroupWindow.h"
#include "watchlist/QZOptionalGroupOperateVC.h"
#include "watchlist/QZOptionalGroupWindow.h"
#include "watchlist/QZOptionalVC.h"
#include "watchlist/compact/QZFasterOptionalVC.h"

#include <QPointer>

#include "MemberDataMessages.pb.h"

namespace qz {

namespace {

// The new-group window of the detail page's star pop-up, which the quote
// floor may not make itself; one window serves every opening.
class QZHeaderNewGroupWindow : public QZOptionalAddGroupWindowDelegate
{
public:
    // Builds the window on the first call and reuses it afterwards, so whatever depends on the
    // opening has to be passed in again each time.
    void show(QWidget *opener, std::function<void()> created)
    {
        // Replaced before the window shows, so a group made in this opening reports to this opener
        // and not to the previous one.
        m_created = std::move(created);
        if (!m_window) {
            m_window = std::make_unique<QZOptionalAddGroupWindow>(
                QStringLiteral("QZOptionalAddGroupWindow"), QZOptionalAddGroupWindow::kNewGroup);
            // Set once, since the window is reused. It holds the address of this object, which
            // therefore must not be copied or moved while the window lives.
            m_window->setDelegate(this);
        }
        m_window->showModal(opener);
    }
    // Called by the window with the group it made; the group itself is not passed on, only the
    // fact that there is one.
    void optionalAddGroupWindow(QZOptionalAddGroupWindow *window,
                                const MemberOptStockGroup &group) override
    {
        (void)window;
        // A protobuf string that was never set reads as empty, so a reply without a group name
        // does not run the callback. An empty std::function is skipped too, as calling it would
        // throw.
        if (!group.groupname().empty() && m_created)
            m_created();
    }

private:
    std::unique_ptr<QZOptionalAddGroupWindow> m_window;
    // Callback of the latest show(); it is kept after it runs.
    std::function<void()> m_created;
};

} // namespace

QZMainWindowModules QZMainWindowModules::defaults()
{
    QZMainWindowModules modules;
    // The watchlist group dialog: the main window's and the list window's.
    const auto makeGroupWindow = [] {
        return std::make_unique<QZOptionalGroupWindow>(QStringLiteral("QZOptionalGroupWindow"),
                                                       QRectF(0, 0, 296, 274));
    };
    // The dialog starts with an empty list of groups; only the operate type differs between
    // callers.
    const auto makeGroupOperateVC = [](qint64 operateType) {
        return std::make_unique<QZOptionalGroupOperateVC>(QStringLiteral("QZOptionalGroupOperateVC"), operateType,
                                                          QList<QZOptionalGroupOperateModel>());
    };
    modules.makeMarketVC = [] {
        // The market floor may not make the watchlist page itself.
        qz::QZMarketWatchlistFactory::install([](QObject *parent) {
            // Handed to its parent, as the market module receives plain pointers and no owning
            // handle.
            auto *page = new QZOptionalVC(parent);
            // The same object fills the first and last place, with its view between them.
            return qz::QZMarketWatchlistFactory::Page{page, page->view(), page};
        });
        // Made after the install above, so a watchlist page asked for as early as the constructor
        // already finds its maker.
        return std::make_unique<QZMarketVC>();
    };
    // Each call builds its own set of services, so two detail pages share neither hooks nor a
    // new-group window.
    modules.makeStockDetailVC = [](const QZStockItem &stock) {
        // The quote floor may not make the compact watchlist itself.
        qz::QZStockDetailServices services;
        // Runs when the detail page asks for the panel. It returns the widget with three hooks, in
        // this order: select a stock, refresh the data by hand, reload the stock list.
        services.makeWatchlistPanel = [](QWidget *parent, std::function<void(const QZStockItem &)> open,
                                         std::function<void(const QZStockItem &)> deal) {
            auto *panel = new QZFasterOptionalVC(parent);
            // Both handlers are in place before the list is loaded and the panel appears, so no
            // stock can be opened or dealt from it without one.
            panel->setFastOpHandle(std::move(open));
            panel->setFastOpDealHandle(std::move(deal));
            panel->refreshAllStock();
            // The detail page stays for the whole run.
            panel->appear();
            // The panel belongs to its parent while the hooks belong to whoever stores them, so a
            // hook may outlive the panel. QPointer turns null when the panel is deleted, and the
            // hooks then do nothing.
            QPointer<QZFasterOptionalVC> weak(panel);
            return qz::QZStockDetailServices::WatchlistPanel{panel,
                                                             [weak](const QZStockItem &item) {
                                                                 if (weak)
                                                                     weak->changeSelectStock(item);
                                                             },
                                                             [weak] {
                                                                 if (weak)
                                                                     weak->BMPManualRefreshData();
                                                             },
                                                             [weak] {
                                                                 if (weak)
                                                                     weak->refreshAllStock();
                                                             }};
        };
        // The star pop-up's new-group window lives in watchlist/.
        const auto newGroupWindow = std::make_shared<QZHeaderNewGroupWindow>();
        // The shared pointer in the capture keeps the window helper alive as long as any copy of
        // this hook. A unique_ptr would not do, because std::function needs a target that can be
        // copied.
        services.header.addNewGroup = [newGroupWindow](QWidget *opener,
                                                       std::function<void()> created) {
            newGroupWindow->show(opener, std::move(created));
        };
        // The notes pane lives in alerts/, which the detail page may not include.
        services.fastHooks.makeInvestNotes = [](const QZStockItem &item, QWidget *parent) -> QWidget * {
            return QZInvestmentNotesVC::initWithStockItem(item, parent);
        };
        services.fastHooks.refreshInvestNotes = [](QWidget *view) {
            // The view comes back as a plain QWidget. qobject_cast gives null for a null pointer
            // or another class, so such a view is left alone.
            if (auto *notes = qobject_cast<QZInvestmentNotesVC *>(view))
                notes->refreshData();
        };
        // The warrant list lives in market/, which the detail page may not include.
        services.fastHooks.makeWarrantView =
            [](const QZStockItem &item, std::function<void(const QZStockItem &)> openWarrant,
               QWidget *parent) -> QWidget * {
            auto *list = new QZMarketWarrant(true, {}, parent);
            // Gives the list its first stock; later changes reach the same view through
            // setWarrantModel below.
            list->setModel(item);
            list->setHkMarketWarrantBlock(std::move(openWarrant));
            return list;
        };
        services.fastHooks.setWarrantModel = [](QWidget *view, const QZStockItem &item) {
            if (auto *list = qobject_cast<QZMarketWarrant *>(view))
                list->setModel(item);
        };
        // Comes last because the services must have all their hooks before the page receives them.
        return std::make_unique<QZStockDetailVC>(stock, nullptr, services);
    };
    // Not inside a lambda: it takes effect on every call of defaults(), and so of withDefaults(),
    // even if the caller supplies its own makeTradeVC.
    QZTradePanelFactory::setWatchlistPanelMaker(qzMakeTradeWatchlistPanel);
    modules.makeStockPanelsVC = [] { return std::make_unique<QZStockPanelsVC>(); };
    modules.makeStrategyVC = [] { return std::make_unique<QZStrategyVC>(); };
    modules.makeTradeVC = [] { return std::make_unique<QZTradeVC>(); };
    modules.makeSideBarVC = [] { return std::make_unique<QZSideBarVC>(); };
    modules.makeStatusBarView = [](QZSocketManager *sockets) {
        return std::make_unique<QZStatusBarView>(sockets);
    };
    modules.makeMessageWC = [] { return std::make_unique<QZMessageWC>(); };
    // The member is looked up at each call instead of being captured, so the answer follows
    // whoever is current at that moment.
    modules.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    modules.supportStockpicker = [] {
        return UserModel::currentUser()->whiteList().supportStockpicker();
    };
    modules.systemGroupDict = [] {
        // Without a watchlist manager the result is an empty map, in which looking up any group
        // name gives an invalid QVariant.
        const QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager();
        return watchlist ? watchlist->getSystemGroupDictFromUserPath() : QVariantMap();
    };
    // floating windows: defaults
    modules.makeFastDealAccountInfoWC = [] { return std::make_unique<QZFastDealAccountInfoWC>(); };
    // An empty optional is passed on as it is, so the window can be opened without a stock.
    modules.makeFastDealVC = [](const std::optional<QZStockItem> &stock) {
        return std::make_unique<QZFastDealVC>(stock);
    };
    modules.makeTradModOrdeWindow = [](const QRect &frame, int titleBarHeight) {
        return std::make_unique<QZTradModOrdeWindow>(frame, titleBarHeight);
    };
    modules.makeBrokerMonitorVC = [] { return std::make_unique<QZBrokerMonitorVC>(); };
    modules.makePreDealDetailPageVC = [] { return std::make_unique<QZPreDealDetailPageVC>(); };
    modules.makeListWinWC = [] { return std::make_unique<QZListWinWC>(); };
    // The two makers are captured by value, since this lambda is called after defaults() has
    // returned and its locals are gone.
    modules.makeListWinVC = [makeGroupWindow, makeGroupOperateVC] {
        auto vc = std::make_unique<QZListWinVC>();
        // The list window's strip and dialog are the watchlist's.
        vc->setGroupParts(listWinGroupParts(makeGroupWindow, makeGroupOperateVC));
        return vc;
    };
    modules.makeAppMiniWC = [](const QRect &frame, QZAppMiniWCDelegate *delegate) {
        return std::make_unique<QZAppMiniWC>(frame, delegate);
    };
    modules.makeAppMiniVC = [] { return std::make_unique<QZAppMiniVC>(); };

    // notices and the alert dialog: defaults
    modules.makeStockEarlyWarningVC = [] { return std::make_unique<QZStockEarlyWarningVC>(); };

    // shortcuts, sections and watchlist group: defaults
    modules.makeSpecifiedSectionVC = [] { return std::make_unique<QZSpecifiedSectionVC>(); };
    // The same maker the default list window captured above. That one holds its own copy, so
    // replacing this slot changes the main window's dialog but not the list window's.
    modules.makeOptionalGroupWindow = makeGroupWindow;
    modules.makeOptionalGroupOperateVC = makeGroupOperateVC;

    // menu commands and web windows: defaults
    modules.makeF10WebWinCtrl = [] {
        auto ctr = std::make_shared<QZWebWindowCtr>(true);
        F10WebWindow made;
        // Window and raw pointer are both taken while ctr still owns the controller; after the
        // move below it is null.
        made.window = ctr->window();
        // The raw pointer does not keep the controller alive, so the caller must hold on to owner
        // for as long as it uses this function or the window.
        made.setConnectUrl = [raw = ctr.get()](const QString &address) {
            return raw->setConnectUrl(address);
        };
        made.owner = std::move(ctr);
        return made;
    };
    modules.makeModifyDealPasswordWindow = [] {
        return std::make_unique<QZModifyDealPasswordWindow>();
    };

    return modules;
}

// A slot counts as empty when its std::function has no target. For example, a table with only
// makeTradeVC set keeps that one and gets the real class for the rest. A new slot needs a line in
// defaults() and a check here, otherwise it stays empty and calling it throws
// std::bad_function_call.
QZMainWindowModules QZMainWindowModules::withDefaults() const
{
    // Builds no screens, only the lambdas, but it does set the trade panel's watchlist maker
    // again.
    const QZMainWindowModules fallback = defaults();
    // Works on a copy, so the caller's table keeps its empty slots.
    QZMainWindowModules modules = *this;
    if (!modules.makeMarketVC)
        modules.makeMarketVC = fallback.makeMarketVC;
    if (!modules.makeStockDetailVC)
        modules.makeStockDetailVC = fallback.makeStockDetailVC;
    if (!modules.makeStockPanelsVC)
        modules.makeStockPanelsVC = fallback.makeStockPanelsVC;
    if (!modules.makeStrategyVC)
        modules.makeStrategyVC = fallback.makeStrategyVC;
    if (!modules.makeTradeVC)
        modules.makeTradeVC = fallback.makeTradeVC;
    if (!modules.makeSideBarVC)
        modules.makeSideBarVC = fallback.makeSideBarVC;
    if (!modules.makeStatusBarView)
        modules.makeStatusBarView = fallback.makeStatusBarView;
    if (!modules.makeMessageWC)
        modules.makeMessageWC = fallback.makeMessageWC;
    if (!modules.supportAStock)
        modules.supportAStock = fallback.supportAStock;
    if (!modules.supportStockpicker)
        modules.supportStockpicker = fallback.supportStockpicker;
    // Only a missing function is replaced; one that is set and returns an empty map stays.
    if (!modules.systemGroupDict)
        modules.systemGroupDict = fallback.systemGroupDict;
    // floating windows: fallbacks
    if (!modules.makeFastDealAccountInfoWC)
        modules.makeFastDealAccountInfoWC = fallback.makeFastDealAccountInfoWC;
    if (!modules.makeFastDealVC)
        modules.makeFastDealVC = fallback.makeFastDealVC;
    if (!modules.makeTradModOrdeWindow)
        modules.makeTradModOrdeWindow = fallback.makeTradModOrdeWindow;
    if (!modules.makeBrokerMonitorVC)
        modules.makeBrokerMonitorVC = fallback.makeBrokerMonitorVC;
    if (!modules.makePreDealDetailPageVC)
        modules.makePreDealDetailPageVC = fallback.makePreDealDetailPageVC;
    if (!modules.makeListWinWC)
        modules.makeListWinWC = fallback.makeListWinWC;
    // The default brings the real group dialogs with it, whatever the caller put in the group
    // slots.
    if (!modules.makeListWinVC)
        modules.makeListWinVC = fallback.makeListWinVC;
    if (!modules.makeAppMiniWC)
        modules.makeAppMiniWC = fallback.makeAppMiniWC;
    if (!modules.makeAppMiniVC)
        modules.makeAppMiniVC = fallback.makeAppMiniVC;

    // notices and the alert dialog: fallbacks
    if (!modules.makeStockEarlyWarningVC)
        modules.makeStockEarlyWarningVC = fallback.makeStockEarlyWarningVC;

    // shortcuts, sections and watchlist group: fallbacks
    if (!modules.makeSpecifiedSectionVC)
        modules.makeSpecifiedSectionVC = fallback.makeSpecifiedSectionVC;
    if (!modules.makeOptionalGroupWindow)
        modules.makeOptionalGroupWindow = fallback.makeOptionalGroupWindow;
    if (!modules.makeOptionalGroupOperateVC)
        modules.makeOptionalGroupOperateVC = fallback.makeOptionalGroupOperateVC;

    // menu commands and web windows: fallbacks
    if (!modules.makeF10WebWinCtrl)
        modules.makeF10WebWinCtrl = fallback.makeF10WebWinCtrl;
    if (!modules.makeModifyDealPasswordWindow)
        modules.makeModifyDealPasswordWindow = fallback.makeModifyDealPasswordWindow;

    return modules;
}

} // namespace qz
