#include "shell/mainwindow/QZMainWindowCtr.h"

void QZMainWindowCtr::listWinAction(QObject *sender)
{
    (void)sender;
}

void QZMainWindowCtr::openListWindow(QObject *sender)
{
    (void)sender;
}

void QZMainWindowCtr::openMiniWindow()
{
    openMiniWindow(nullptr);
}

void QZMainWindowCtr::openMiniWindow(QObject *sender)
{
    (void)sender;
}

void QZMainWindowCtr::shortcutListWindow() {}

void QZMainWindowCtr::shortcutMiniWindow() {}

void QZMainWindowCtr::deallocFloatingWindows() {}

void QZMainWindowCtr::installFloatingHooks() {}
