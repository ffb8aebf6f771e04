#include "shell/mainwindow/QZMainWindowCtr.h"

void QZMainWindowCtr::reqForOrderFundInfo() {}

void QZMainWindowCtr::reqUnorderOrderFunInfo() {}

void QZMainWindowCtr::reqUnorderCondiOrderFunInfo() {}

void QZMainWindowCtr::stockWarning(const QZStockItem &stock)
{
    (void)stock;
}

void QZMainWindowCtr::myWarningListRequest(const QVariant &object)
{
    (void)object;
}

void QZMainWindowCtr::handleStockWaringShortKey() {}

void QZMainWindowCtr::installNoticeHooks() {}
