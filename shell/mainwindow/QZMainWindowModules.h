#pragma once

#include "session/records/QZStockItem.h"

#include <QRect>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QZAppMiniVC;
class QZAppMiniWC;
class QZAppMiniWCDelegate;
class QZBrokerMonitorVC;
class QZFastDealAccountInfoWC;
class QZFastDealVC;
class QZListWinVC;
class QZListWinWC;
class QZMarketVC;
class QZPreDealDetailPageVC;
class QZMessageWC;
class QZOptionalGroupOperateVC;
class QZOptionalGroupWindow;
class QZSideBarVC;
class QZSocketManager;
class QZSpecifiedSectionVC;
class QZStatusBarView;
class QZStockDetailVC;
class QZStockEarlyWarningVC;
class QZStockPanelsVC;
class QZStrategyVC;
class QZTradModOrdeWindow;
class QZTradeVC;
class QObject;
class QWidget;
class QZModifyDealPasswordWindow;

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

    // What the controller asks of the signed-in member; the defaults read the
    // member's white list and watchlist manager.
    std::function<bool()> supportAStock;
    std::function<bool()> supportStockpicker;
    // Watchlist system group name ("全部", "沪深", ...) to group id.
    std::function<QVariantMap()> systemGroupDict;
    // ---- floating windows: factories --------------------------------------
    std::function<std::unique_ptr<QZFastDealAccountInfoWC>()> makeFastDealAccountInfoWC;
    std::function<std::unique_ptr<QZFastDealVC>(const std::optional<QZStockItem> &stock)>
        makeFastDealVC;
    std::function<std::unique_ptr<QZTradModOrdeWindow>(const QRect &frame, int titleBarHeight)>
        makeTradModOrdeWindow;
    std::function<std::unique_ptr<QZBrokerMonitorVC>()> makeBrokerMonitorVC;
    std::function<std::unique_ptr<QZPreDealDetailPageVC>()> makePreDealDetailPageVC;
    std::function<std::unique_ptr<QZListWinWC>()> makeListWinWC;
    std::function<std::unique_ptr<QZListWinVC>()> makeListWinVC;
    std::function<std::unique_ptr<QZAppMiniWC>(const QRect &frame, QZAppMiniWCDelegate *delegate)>
        makeAppMiniWC;
    std::function<std::unique_ptr<QZAppMiniVC>()> makeAppMiniVC;

    // ---- notices and the alert dialog: factories ----------------------------
    std::function<std::unique_ptr<QZStockEarlyWarningVC>()> makeStockEarlyWarningVC;

    // ---- shortcuts, sections and watchlist group: factories -----------------
    std::function<std::unique_ptr<QZSpecifiedSectionVC>()> makeSpecifiedSectionVC;
    std::function<std::unique_ptr<QZOptionalGroupWindow>()> makeOptionalGroupWindow;
    // Operate type 0 add, 1 delete.
    std::function<std::unique_ptr<QZOptionalGroupOperateVC>(qint64 operateType)>
        makeOptionalGroupOperateVC;

    // ---- menu commands and web windows: factories ---------------------------

    // The announcement web window: what keeps it alive, its top-level window
    // and how it loads an address (false when refused).
    struct F10WebWindow
    {
        std::shared_ptr<QObject> owner;
        QWidget *window = nullptr;
        std::function<bool(const QString &address)> setConnectUrl;
    };
    std::function<F10WebWindow()> makeF10WebWinCtrl;
    std::function<std::unique_ptr<QZModifyDealPasswordWindow>()> makeModifyDealPasswordWindow;

    // Every factory set to make the real class.
    static QZMainWindowModules defaults();
    // The factories left empty take their default.
    QZMainWindowModules withDefaults() const;
};

} // namespace qz
