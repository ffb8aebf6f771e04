#include "common/QZMainWindowHook.h"

#include "common/QZCommonLog.h"

#include <atomic>

namespace {

std::atomic<qint64> s_currentTabType{0};

struct HookHandlers
{
    std::function<void(const QString &)> alert;
    std::function<void(qint64, const QZStockItem *)> switchModule;
    std::function<void(const QZStockItem &)> interfaceJump;
    std::function<const QZStockItem *()> selectedGetter;
    std::function<void(const QZStockItem *)> selectedSetter;
    std::function<bool(QZStockItem *)> lastItem;
    std::function<bool(QZStockItem *)> nextItem;

    // floating windows
    std::function<void(const QZStockItem *, bool, qint64, bool, const QVariantMap &)> fastTrade;
    std::function<void(const QVariantMap &, const QZStockItem &)> brokerMonitor;
    std::function<void(bool)> isBroMonitor;

    // price alerts
    std::function<void(const QZStockItem &)> stockWarning;
    std::function<void(const QVariant &)> myWarningList;

    // sections and watchlist group
    std::function<void()> holdControlR;
    std::function<void(const QZStockItem &, qint64)> popOptionalGroupWindow;
    QZMainWindowHook::GroupRowsHandler popOptionalGroupWindowWithRows;
};

HookHandlers &hookHandlers()
{
    static HookHandlers handlers;
    return handlers;
}

std::function<void()> &setUpHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void()> &closeHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void()> &showHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

qint64 QZMainWindowHook::currentTabType()
{
    return s_currentTabType.load(std::memory_order_relaxed);
}

void QZMainWindowHook::setCurrentTabType(qint64 tabType)
{
    s_currentTabType.store(tabType, std::memory_order_relaxed);
}

void QZMainWindowHook::showBMPAlertWindow(const QString &text)
{
    if (hookHandlers().alert) {
        hookHandlers().alert(text);
        return;
    }
    qCInfo(lcCommon, "%s", qUtf8Printable(text));
}

void QZMainWindowHook::setShowBMPAlertWindowHandler(std::function<void(const QString &)> handler)
{
    hookHandlers().alert = std::move(handler);
}

void QZMainWindowHook::swithToModuleWithStock(qint64 module, const QZStockItem *stock)
{
    if (hookHandlers().switchModule)
        hookHandlers().switchModule(module, stock);
}

void QZMainWindowHook::setSwithToModuleHandler(
    std::function<void(qint64, const QZStockItem *)> handler)
{
    hookHandlers().switchModule = std::move(handler);
}

void QZMainWindowHook::stocksInterfaceJump(const QZStockItem &stock)
{
    if (hookHandlers().interfaceJump)
        hookHandlers().interfaceJump(stock);
}

void QZMainWindowHook::setStocksInterfaceJumpHandler(
    std::function<void(const QZStockItem &)> handler)
{
    hookHandlers().interfaceJump = std::move(handler);
}

const QZStockItem *QZMainWindowHook::currentSelectedStockItem()
{
    return hookHandlers().selectedGetter ? hookHandlers().selectedGetter() : nullptr;
}

void QZMainWindowHook::setCurrentSelectedStockItem(const QZStockItem *stock)
{
    if (hookHandlers().selectedSetter)
        hookHandlers().selectedSetter(stock);
}

void QZMainWindowHook::setCurrentSelectedStockItemHandlers(
    std::function<const QZStockItem *()> getter, std::function<void(const QZStockItem *)> setter)
{
    hookHandlers().selectedGetter = std::move(getter);
    hookHandlers().selectedSetter = std::move(setter);
}

bool QZMainWindowHook::getLastItemFromMarketList(QZStockItem *item)
{
    return item && hookHandlers().lastItem && hookHandlers().lastItem(item);
}

bool QZMainWindowHook::getNextItemFromMarketList(QZStockItem *item)
{
    return item && hookHandlers().nextItem && hookHandlers().nextItem(item);
}

void QZMainWindowHook::setMarketListNavigationHandlers(std::function<bool(QZStockItem *)> last,
                                                       std::function<bool(QZStockItem *)> next)
{
    hookHandlers().lastItem = std::move(last);
    hookHandlers().nextItem = std::move(next);
}

void QZMainWindowHook::clearHandlers()
{
    hookHandlers() = HookHandlers();
}

void QZMainWindowHook::setUpMainWindow()
{
    if (setUpHandler())
        setUpHandler()();
}

void QZMainWindowHook::setSetUpMainWindowHandler(std::function<void()> handler)
{
    setUpHandler() = std::move(handler);
}

void QZMainWindowHook::closeMainWindow()
{
    if (closeHandler())
        closeHandler()();
}

void QZMainWindowHook::setCloseMainWindowHandler(std::function<void()> handler)
{
    closeHandler() = std::move(handler);
}

void QZMainWindowHook::showMainWindow()
{
    if (showHandler())
        showHandler()();
}

void QZMainWindowHook::setShowMainWindowHandler(std::function<void()> handler)
{
    showHandler() = std::move(handler);
}

// ---- floating windows ------------------------------------------------------

void QZMainWindowHook::showFastTradeWin(const QZStockItem *stock, bool rechoose, qint64 type,
                                        bool isConvenientlyTrade, const QVariantMap &convenTradeInfo)
{
    if (hookHandlers().fastTrade)
        hookHandlers().fastTrade(stock, rechoose, type, isConvenientlyTrade, convenTradeInfo);
}

void QZMainWindowHook::setShowFastTradeWinHandler(
    std::function<void(const QZStockItem *, bool, qint64, bool, const QVariantMap &)> handler)
{
    hookHandlers().fastTrade = std::move(handler);
}

void QZMainWindowHook::showBrokerMonitor(const QVariantMap &broker, const QZStockItem &stock)
{
    if (hookHandlers().brokerMonitor)
        hookHandlers().brokerMonitor(broker, stock);
}

void QZMainWindowHook::setShowBrokerMonitorHandler(
    std::function<void(const QVariantMap &, const QZStockItem &)> handler)
{
    hookHandlers().brokerMonitor = std::move(handler);
}

void QZMainWindowHook::setIsBroMonitor(bool isBroMonitor)
{
    if (hookHandlers().isBroMonitor)
        hookHandlers().isBroMonitor(isBroMonitor);
}

void QZMainWindowHook::setIsBroMonitorHandler(std::function<void(bool)> handler)
{
    hookHandlers().isBroMonitor = std::move(handler);
}

// ---- price alerts ----------------------------------------------------------

void QZMainWindowHook::stockWarning(const QZStockItem &stock)
{
    if (hookHandlers().stockWarning)
        hookHandlers().stockWarning(stock);
}

void QZMainWindowHook::setStockWarningHandler(std::function<void(const QZStockItem &)> handler)
{
    hookHandlers().stockWarning = std::move(handler);
}

void QZMainWindowHook::myWarningListRequest(const QVariant &object)
{
    if (hookHandlers().myWarningList)
        hookHandlers().myWarningList(object);
}

void QZMainWindowHook::setMyWarningListRequestHandler(std::function<void(const QVariant &)> handler)
{
    hookHandlers().myWarningList = std::move(handler);
}

// ---- sections and watchlist group ------------------------------------------

void QZMainWindowHook::holdControlR()
{
    if (hookHandlers().holdControlR)
        hookHandlers().holdControlR();
}

void QZMainWindowHook::setHoldControlRHandler(std::function<void()> handler)
{
    hookHandlers().holdControlR = std::move(handler);
}

void QZMainWindowHook::popOptionalGroupWindowWithStock(const QZStockItem &stock, qint64 type)
{
    if (hookHandlers().popOptionalGroupWindow)
        hookHandlers().popOptionalGroupWindow(stock, type);
}

void QZMainWindowHook::setPopOptionalGroupWindowHandler(
    std::function<void(const QZStockItem &, qint64)> handler)
{
    hookHandlers().popOptionalGroupWindow = std::move(handler);
}

void QZMainWindowHook::popOptionalGroupWindowWithRows(
    const QZStockItem &stock, qint64 type, const QList<QZOptionalGroupOperateModel> &rows,
    const QString &sourceGroupId, const GroupRowsUpdate &updateRows)
{
    if (hookHandlers().popOptionalGroupWindowWithRows)
        hookHandlers().popOptionalGroupWindowWithRows(stock, type, rows, sourceGroupId, updateRows);
}

void QZMainWindowHook::setPopOptionalGroupWindowWithRowsHandler(GroupRowsHandler handler)
{
    hookHandlers().popOptionalGroupWindowWithRows = std::move(handler);
}
