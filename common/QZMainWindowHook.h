#pragma once

#include <QString>
#include <QtContainerFwd>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QZOptionalGroupOperateModel;
class QZStockItem;

// What lower layers ask of the main window before it exists, or without
// knowing it: the shell fills these when it builds the window, tests set them.
// Apart from currentTabType, main thread only.
class QZMainWindowHook
{
public:
    QZMainWindowHook() = delete;

    // Module numbers of currentTabType.
    static constexpr qint64 kMarketTab = 0;
    static constexpr qint64 kStockTab = 1;
    static constexpr qint64 kTradeTab = 3;

    // The module the main window shows. Read from any thread as a plain
    // integer; 0 until the shell sets it.
    static qint64 currentTabType();
    static void setCurrentTabType(qint64 tabType);

    // Shows the main window's modal alert with the text (main thread). Without
    // a handler the text is only logged.
    static void showBMPAlertWindow(const QString &text);
    static void setShowBMPAlertWindowHandler(std::function<void(const QString &)> handler);

    // After a sign-in: the main window controller builds the side bar, the
    // modules and the status bar (setUpMainWindow). Main thread; nothing
    // without a handler.
    static void setUpMainWindow();
    static void setSetUpMainWindowHandler(std::function<void()> handler);

    // After a failed sign-in: the main window closes when visible and its
    // controller drops its content (deallocContent). Main thread.
    static void closeMainWindow();
    static void setCloseMainWindowHandler(std::function<void()> handler);

    // The hand-over's last step: the main window in front, main and key.
    static void showMainWindow();
    static void setShowMainWindowHandler(std::function<void()> handler);

    // Shows a module, handing modules 1 (stock), 3 (trade) and 5 (fast trade)
    // the stock: 0 market, 1 stock, 2 screener, 3 trade, 4 messages. The stock
    // may be null. Without a handler nothing happens.
    static void swithToModuleWithStock(qint64 module, const QZStockItem *stock);
    static void setSwithToModuleHandler(std::function<void(qint64, const QZStockItem *)> handler);

    // Opens the security in the stock module without testing its market.
    static void stocksInterfaceJump(const QZStockItem &stock);
    static void setStocksInterfaceJumpHandler(std::function<void(const QZStockItem &)> handler);

    // The stock selected in the window, null when none (or no handler). The
    // pointer is good until the next change of the selection.
    static const QZStockItem *currentSelectedStockItem();
    static void setCurrentSelectedStockItem(const QZStockItem *stock);
    static void setCurrentSelectedStockItemHandlers(std::function<const QZStockItem *()> getter,
                                                    std::function<void(const QZStockItem *)> setter);

    // The previous and the next security of the list the member last opened
    // one from: true with the security in `item`, false (item untouched) past
    // either end, without a list or without a handler.
    static bool getLastItemFromMarketList(QZStockItem *item);
    static bool getNextItemFromMarketList(QZStockItem *item);
    static void setMarketListNavigationHandlers(std::function<bool(QZStockItem *)> last,
                                                std::function<bool(QZStockItem *)> next);

    // ---- floating windows --------------------------------------------------

    // Opens or refreshes the fast-trade window for the stock (may be null).
    // rechoose picks the side from type (0 buy, else sell); conveniently
    // prefills the order from info instead.
    static void showFastTradeWin(const QZStockItem *stock, bool rechoose, qint64 type,
                                 bool isConvenientlyTrade, const QVariantMap &convenTradeInfo);
    static void setShowFastTradeWinHandler(
        std::function<void(const QZStockItem *, bool, qint64, bool, const QVariantMap &)> handler);
    // Toggles the broker monitor for {"code", "name", "isPreIpo"} of a broker
    // queueing on a Hong Kong stock.
    static void showBrokerMonitor(const QVariantMap &broker, const QZStockItem &stock);
    static void setShowBrokerMonitorHandler(
        std::function<void(const QVariantMap &, const QZStockItem &)> handler);
    // Marks that the next stock switch comes from the broker monitor, so the
    // main window can bring the detail page back in place of the panel board.
    static void setIsBroMonitor(bool isBroMonitor);
    static void setIsBroMonitorHandler(std::function<void(bool)> handler);

    // ---- price alerts --------------------------------------------------------

    // The alert dialog on its settings tab for the stock. Nothing without a
    // handler.
    static void stockWarning(const QZStockItem &stock);
    static void setStockWarningHandler(std::function<void(const QZStockItem &)> handler);
    // The alert dialog on the member's alert list; the object (the row's
    // quote record) is handed on as it is.
    static void myWarningListRequest(const QVariant &object);
    static void setMyWarningListRequestHandler(std::function<void(const QVariant &)> handler);

    // ---- sections and watchlist group ----------------------------------------

    // The sections window for the current stock (the list screens' section
    // menu items). Nothing without a handler.
    static void holdControlR();
    static void setHoldControlRHandler(std::function<void()> handler);

    // The watchlist group dialog for the stock above the main window: type 0
    // add, 1 remove. Nothing without a handler.
    static void popOptionalGroupWindowWithStock(const QZStockItem &stock, qint64 type);
    static void setPopOptionalGroupWindowHandler(
        std::function<void(const QZStockItem &, qint64)> handler);
    // The group dialog of a list's move (2) or copy (4) choice, with the
    // list's rows and the group the security is in. updateRows, when given,
    // builds the list's rows again for a group made from the open dialog.
    // Nothing without a handler.
    using GroupRowsUpdate = std::function<QList<QZOptionalGroupOperateModel>()>;
    static void popOptionalGroupWindowWithRows(const QZStockItem &stock, qint64 type,
                                               const QList<QZOptionalGroupOperateModel> &rows,
                                               const QString &sourceGroupId,
                                               const GroupRowsUpdate &updateRows = {});
    using GroupRowsHandler =
        std::function<void(const QZStockItem &, qint64, const QList<QZOptionalGroupOperateModel> &,
                           const QString &, const GroupRowsUpdate &)>;
    static void setPopOptionalGroupWindowWithRowsHandler(GroupRowsHandler handler);

    // Forgets every handler above but the sign-in's set-up, close and show
    // ones (the main window's end, tests).
    static void clearHandlers();
};
