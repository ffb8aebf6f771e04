#include "shell/mainwindow/QZMainWindowCtr.h"

#include "platform/QZNotificationCenter.h"

void QZMainWindowCtr::reqQueryBMPState() {}

void QZMainWindowCtr::queryBMPStateCallback(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::showAlertForSwithToLv2() {}

void QZMainWindowCtr::showBMPAlertWindow(const QString &text)
{
    (void)text;
}

void QZMainWindowCtr::kickedOutLev2Notify(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::lev2SwitchCallback(const QZNotification &notification)
{
    (void)notification;
}

QWidget *QZMainWindowCtr::bmpAlertWc()
{
    return m_bmpAlertWc;
}

QZAlertView *QZMainWindowCtr::lv2SwithAlert()
{
    return m_lv2SwithAlert;
}

QZSureAlertVC *QZMainWindowCtr::sureAlertVc()
{
    return m_sureAlertVc;
}

QZBMPSwitchHandle *QZMainWindowCtr::bmpSwitchHandle()
{
    return m_bmpSwitchHandle;
}
