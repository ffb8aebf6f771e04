#include "shell/mainwindow/QZMainWindowModules.h"

#include "market/module/QZMarketVC.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "screener/QZStrategyVC.h"
#include "shell/QZMessageWC.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "trade/QZTradeVC.h"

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
    return modules;
}

} // namespace qz
