#include "shell/mainwindow/QZMainWindowModules.h"

#include "market/hk/QZSpecifiedSectionVC.h"
#include "market/module/QZMarketVC.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "screener/QZStrategyVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZMessageWC.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "trade/QZTradeVC.h"
#include "watchlist/QZOptionalGroupOperateVC.h"
#include "watchlist/QZOptionalGroupWindow.h"

namespace qz {

QZMainWindowModules QZMainWindowModules::defaults()
{
    QZMainWindowModules modules;
    modules.makeMarketVC = [] { return std::make_unique<QZMarketVC>(); };
    modules.makeStockDetailVC = [](const QZStockItem &stock) {
        return std::make_unique<QZStockDetailVC>(stock);
    };
    modules.makeStockPanelsVC = [] { return std::make_unique<QZStockPanelsVC>(); };
    modules.makeStrategyVC = [] { return std::make_unique<QZStrategyVC>(); };
    modules.makeTradeVC = [] { return std::make_unique<QZTradeVC>(); };
    modules.makeSideBarVC = [] { return std::make_unique<QZSideBarVC>(); };
    modules.makeStatusBarView = [](QZSocketManager *sockets) {
        return std::make_unique<QZStatusBarView>(sockets);
    };
    modules.makeMessageWC = [] { return std::make_unique<QZMessageWC>(); };
    modules.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    modules.supportStockpicker = [] {
        return UserModel::currentUser()->whiteList().supportStockpicker();
    };
    modules.systemGroupDict = [] {
        const QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager();
        return watchlist ? watchlist->getSystemGroupDictFromUserPath() : QVariantMap();
    };
    modules.showFastTradeWin = [](const std::optional<QZStockItem> &, bool, qint64, bool,
                                  const QVariantMap &) {};
    // floating windows: defaults

    // notices and the alert dialog: defaults

    // shortcuts, sections and watchlist group: defaults
    modules.makeSpecifiedSectionVC = [] { return std::make_unique<QZSpecifiedSectionVC>(); };
    modules.makeOptionalGroupWindow = [] {
        return std::make_unique<QZOptionalGroupWindow>(QStringLiteral("QZOptionalGroupWindow"),
                                                       QRectF(0, 0, 296, 274));
    };
    modules.makeOptionalGroupOperateVC = [](qint64 operateType) {
        return std::make_unique<QZOptionalGroupOperateVC>(QStringLiteral("QZOptionalGroupOperateVC"),
                                                          operateType,
                                                          QList<QZOptionalGroupOperateModel>());
    };

    // menu commands and web windows: defaults

    return modules;
}

QZMainWindowModules QZMainWindowModules::withDefaults() const
{
    const QZMainWindowModules fallback = defaults();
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
    if (!modules.systemGroupDict)
        modules.systemGroupDict = fallback.systemGroupDict;
    if (!modules.showFastTradeWin)
        modules.showFastTradeWin = fallback.showFastTradeWin;
    // floating windows: fallbacks

    // notices and the alert dialog: fallbacks

    // shortcuts, sections and watchlist group: fallbacks
    if (!modules.makeSpecifiedSectionVC)
        modules.makeSpecifiedSectionVC = fallback.makeSpecifiedSectionVC;
    if (!modules.makeOptionalGroupWindow)
        modules.makeOptionalGroupWindow = fallback.makeOptionalGroupWindow;
    if (!modules.makeOptionalGroupOperateVC)
        modules.makeOptionalGroupOperateVC = fallback.makeOptionalGroupOperateVC;

    // menu commands and web windows: fallbacks

    return modules;
}

} // namespace qz
