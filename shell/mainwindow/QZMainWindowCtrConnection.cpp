#include "shell/mainwindow/QZMainWindowCtr.h"

#include "platform/QZNotificationCenter.h"
#include "session/config/QZReferenceData.h"
#include "shell/QZMessageWC.h"

#include <QMessageBox>

void QZMainWindowCtr::setReferenceServices(QZClientConfig *config, QZReferenceData *referenceData)
{
    m_config = config;
    m_referenceData = referenceData;
}

void QZMainWindowCtr::addNecessaryNotify() {}

void QZMainWindowCtr::ptSocketConnected(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::hqSocketConnected(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::hqPushSocketConnected(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::ptSocketDisConnected(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::hqSocketDisConnected(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::hqPushSocketDisconnected(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::_refreshConnectedState() {}

QString QZMainWindowCtr::parseSocketInitRespCode(const QZNotification &notification)
{
    (void)notification;
    return QString();
}

void QZMainWindowCtr::ptSocketDidInitSuccess(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::hqDidInitSuccess(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::hqPushDidInitSuccess(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::_cycleQueryInfo() {}

void QZMainWindowCtr::orderAllHQResultCallBack(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::queryUserWarningSetting() {}

void QZMainWindowCtr::pbQueryUserWarningSettingCallback(const QZNotification &notification)
{
    (void)notification;
}

QMessageBox *QZMainWindowCtr::runAlertWithMessage(const QString &message, const QString &informText)
{
    (void)message;
    (void)informText;
    return nullptr;
}

void QZMainWindowCtr::turnOnTimerWithSecond(double seconds)
{
    (void)seconds;
}

void QZMainWindowCtr::turnOffTimer() {}

void QZMainWindowCtr::_timerRefresh() {}

void QZMainWindowCtr::queryUnreadMsgCount() {}

void QZMainWindowCtr::ptMsgCountCallback(const QZNotification &notification)
{
    (void)notification;
}

void QZMainWindowCtr::reloadMessageWC() {}

void QZMainWindowCtr::openMessageCenterWindow(QObject *sender)
{
    (void)sender;
}

QZMessageWC *QZMainWindowCtr::messageWC()
{
    if (!m_messageWC)
        m_messageWC = m_modules.makeMessageWC();
    return m_messageWC.get();
}
