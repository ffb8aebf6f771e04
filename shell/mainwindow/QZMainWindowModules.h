#pragma once

#include <functional>
#include <memory>

class QZMarketVC;
class QZMessageWC;
class QZSideBarVC;
class QZSocketManager;
class QZStatusBarView;
class QZStockDetailVC;
class QZStockItem;
class QZStockPanelsVC;
class QZStrategyVC;
class QZTradeVC;

namespace qz {

// How the main window makes the screens it hosts: one factory per class.
// The defaults make the real classes; tests put recording subclasses in.
struct QZMainWindowModules
{
    std::function<std::unique_ptr<QZMarketVC>()> makeMarketVC;
    std::function<std::unique_ptr<QZStockDetailVC>(const QZStockItem &stock)> makeStockDetailVC;
    std::function<std::unique_ptr<QZStockPanelsVC>()> makeStockPanelsVC;
    std::function<std::unique_ptr<QZStrategyVC>()> makeStrategyVC;
    std::function<std::unique_ptr<QZTradeVC>()> makeTradeVC;
    std::function<std::unique_ptr<QZSideBarVC>()> makeSideBarVC;
    std::function<std::unique_ptr<QZStatusBarView>(QZSocketManager *sockets)> makeStatusBarView;
    std::function<std::unique_ptr<QZMessageWC>()> makeMessageWC;

    // Every factory set to make the real class.
    static QZMainWindowModules defaults();
    // The factories left empty take their default.
    QZMainWindowModules withDefaults() const;
};

} // namespace qz
