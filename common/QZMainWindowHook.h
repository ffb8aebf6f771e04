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
};
