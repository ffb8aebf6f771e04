#include "shell/AppDelegateActions.h"

#include "common/CommonTools.h"
#include "platform/QZScreenLockWatcher.h"
#include "platform/QZTimeoutScale.h"
#include "platform/QZUserNotificationCenter.h"
#include "protocol/QZReachabilityMonitor.h"
#include "protocol/QZSocketManager.h"
#include "session/codetable/QZCodeTableDownload.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/stores/QZUserDataDBManager.h"
#include "shell/QZDiagnosticsStarter.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "trade/signin/QZLoginWC.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZWindowClosing.h"
#include "uikit/web/QZWebEngineModule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace qz {

AppDelegateActions::AppDelegateActions() : m_webDataCleaner(&QZWebEngineModule::clearMemberData) {}

void AppDelegateActions::getServerIpList(QZSocketManager *sockets)
{
    if (sockets)
        sockets->getServerIpList();
}

bool AppDelegateActions::startReachability(QZReachabilityMonitor *monitor)
{
    return monitor && monitor->startMonitoring();
}

void AppDelegateActions::startDiagnostics(QObject *owner)
{
    if (!m_diagnostics)
        return;
    auto *starter = new QZDiagnosticsStarter(owner);
    starter->qz_enableQZAnalysis();
}

bool AppDelegateActions::watchScreenLock(QZScreenLockWatcher *watcher)
{
    return watcher && watcher->start();
}

void AppDelegateActions::requestConfig(const QString &host, const QString &path,
                                       const QString &parameters, Success success,
                                       Failure failure)
{
    QZNetworking::sharedRequest()->getDataWithHost(
        host, path, parameters, std::move(success),
        [failure = std::move(failure)](const QZNetworkingError &) { failure(); });
}

void AppDelegateActions::loadCodeTable()
{
    SearchDataHandle::loadJsonStockData();
}

void AppDelegateActions::downloadCodeTable(const QString &url)
{
    QZCodeTableDownload::downFileWithURL(url);
}

bool AppDelegateActions::hasLogin()
{
    return UserModel::currentUser()->hasLogin();
}

void AppDelegateActions::quitLogin()
{
    UserModel::currentUser()->quitLogin();
}

void AppDelegateActions::waitForLogout()
{
    UserModel::currentUser()->waitForLogoutAnswer(int(QZTimeoutScale::scaled(kQuitLogoutWaitMs)));
}

void AppDelegateActions::cutOffSocket(QZSocketManager *sockets)
{
    if (sockets)
        sockets->cutOffSocket();
}

void AppDelegateActions::buildSocketConnect(QZSocketManager *sockets)
{
    if (sockets)
        sockets->buildSocketConnect();
}

void AppDelegateActions::unsubscribeAllHQPush(QZSocketManager *sockets, const QString &requestID,
                                              bool keepInfo)
{
    if (sockets)
        sockets->UnsubscribedAllHQPush(requestID, keepInfo);
}

void AppDelegateActions::unsubscribeAllPtPush(QZSocketManager *sockets, const QString &requestID,
                                              bool keepInfo)
{
    if (sockets)
        sockets->UnsubscribedAllPtPush(requestID, keepInfo);
}

void AppDelegateActions::closeUserDataBase()
{
    QZUserDataDBManager::userDBManager()->closeDataBase();
}

void AppDelegateActions::clearOptional()
{
    if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
        manager->clearOptional();
}

void AppDelegateActions::stopServerClock()
{
    QZClientConfig::shareClientConfig()->timestamper()->stopTimer();
}

void AppDelegateActions::reqForSystemTime()
{
    QZClientConfig::shareClientConfig()->timestamper()->reqForSystemTime();
}

void AppDelegateActions::clearCookiesAndCaches()
{
    // The HTTP client keeps no response cache; the cookie store is all.
    QZRequestManager::clearHTTPCookie();
    if (m_webDataCleaner)
        m_webDataCleaner();
}

void AppDelegateActions::relogin(QZLoginWC *loginWc)
{
    if (loginWc)
        loginWc->relogin();
}

void AppDelegateActions::saveContent(QZMainWindowCtr *ctr)
{
    if (ctr)
        ctr->saveContent();
}

void AppDelegateActions::turnOffTimer(QZMainWindowCtr *ctr)
{
    if (ctr)
        ctr->turnOffTimer();
}

void AppDelegateActions::deallocContent(QZMainWindowCtr *ctr)
{
    if (ctr)
        ctr->deallocContent();
}

void AppDelegateActions::updateTopMenuState(QZMainWindowCtr *ctr)
{
    if (ctr)
        ctr->updateTopMenuState();
}

void AppDelegateActions::bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void AppDelegateActions::closeWindow(QWidget *window)
{
    QZWindowClosing::closeKeepingProgram(window);
}

void AppDelegateActions::runModal(QDialog *dialog)
{
    if (!dialog)
        return;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
}

int AppDelegateActions::runAlert(const QString &message, const QString &informText,
                                 const QStringList &buttons)
{
    std::unique_ptr<QObject> owner(CommonTools::alertWithMessage(message, informText));
    auto *alert = qobject_cast<QMessageBox *>(owner.get());
    if (!alert)
        return -1;
    QList<QAbstractButton *> made;
    for (const QString &title : buttons)
        made.append(alert->addButton(title, made.isEmpty() ? QMessageBox::AcceptRole
                                                           : QMessageBox::RejectRole));
    if (!made.isEmpty())
        alert->setDefaultButton(qobject_cast<QPushButton *>(made.first()));
    alert->exec();
    return int(made.indexOf(alert->clickedButton()));
}

bool AppDelegateActions::openUrl(const QString &address)
{
    return CommonTools::openUrlOnSafari(address);
}

QVariant AppDelegateActions::currentViewState()
{
    const std::optional<QVariantMap> state = QZStackArea::shareStackManager()->getPreViewInstance();
    return state ? QVariant(*state) : QVariant();
}

void AppDelegateActions::removeDeliveredNotifications()
{
    QZUserNotificationCenter::defaultUserNotificationCenter()->removeAllDeliveredNotifications();
}

void AppDelegateActions::terminate()
{
    QCoreApplication::quit();
}

} // namespace qz
