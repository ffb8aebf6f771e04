#pragma once

#include <QString>

#include <functional>

// What lower layers ask of the main window before it exists, or without
// knowing it: the shell fills these when it builds the window, tests set them.
class QZMainWindowHook
{
public:
    QZMainWindowHook() = delete;

    // Module numbers of currentTabType.
    static constexpr qint64 kMarketTab = 0;
    static constexpr qint64 kStockTab = 1;

    // The module the main window shows. Read from any thread as a plain
    // integer; 0 until the shell sets it.
    static qint64 currentTabType();
    static void setCurrentTabType(qint64 tabType);

    // Shows the main window's modal alert with the text (main thread). Without
    // a handler the text is only logged.
    static void showBMPAlertWindow(const QString &text);
    static void setShowBMPAlertWindowHandler(std::function<void(const QString &)> handler);
};
