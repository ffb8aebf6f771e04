#include "shell/mainwindow/QZMainWindowCtr.h"

#include <QMessageBox>

void QZMainWindowCtr::_initMainMenu() {}

void QZMainWindowCtr::changeThemeBtnClick(QObject *sender)
{
    (void)sender;
}

void QZMainWindowCtr::jumpNewsWithUrl(const QString &url)
{
    (void)url;
}

QMessageBox *QZMainWindowCtr::alertView()
{
    return nullptr;
}
