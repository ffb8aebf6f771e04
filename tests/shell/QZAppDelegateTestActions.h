/*
 * Stands in for the application delegate's outside effects so a test can check which steps ran and
 * in what order. Most overrides append one entry to a shared log and do nothing more; a few log
 * first and then hand over to the base class. A test sets the login flag, alert answers, view
 * state and modal hook beforehand, runs the delegate, then reads the log, the alerts and the
 * request IDs.
 */
#pragma once

#include "shell/AppDelegateActions.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace qz::test {

// The delegate's steps written down in order, alerts answered from a script
// and nothing run modally; the network and widget steps still run for real
// where the test needs their result.
class RecordingAppDelegateActions : public AppDelegateActions
{
public:
    struct Alert
    {
        QString message;
        QString informText;
        QStringList buttons;
    };

    QStringList log;
    // Answers hasLogin; quitLogin sets it back to false, so a test of a signed-in start has to set
    // it to true itself.
    bool signedIn = false;
    // Used up from the front, one per alert: with {1, 0} the first alert returns 1, the second 0
    // and a third -1.
    QList<int> alertAnswers;
    // Alerts are kept here and not in the log, so their place among the logged steps is not
    // recorded.
    QList<Alert> alerts;
    // Filled by both unsubscribe calls in call order; the log entries carry only the keepInfo
    // flag.
    QStringList requestIDs;
    QVariant viewState;
    // Runs where the modal loop would.
    std::function<void(QDialog *)> onRunModal;

    RecordingAppDelegateActions()
    {
        setDiagnosticsEnabled(false);
        // The lambda holds this recorder's address, so it must not be called once the recorder is
        // destroyed.
        setWebDataCleaner([this] { log << QStringLiteral("clearWebData"); });
    }

    void getServerIpList(QZSocketManager *) override { log << QStringLiteral("getServerIpList"); }
    bool startReachability(QZReachabilityMonitor *) override
    {
        log << QStringLiteral("startReachability");
        return false;
    }
    void startDiagnostics(QObject *) override { log << QStringLiteral("startDiagnostics"); }
    bool watchScreenLock(QZScreenLockWatcher *) override
    {
        log << QStringLiteral("watchScreenLock");
        return false;
    }
    void requestConfig(const QString &host, const QString &path, const QString &parameters,
                       Success success, Failure failure) override
    {
        // Logged before the base call, so whatever the request's callbacks log comes after this
        // entry.
        log << QStringLiteral("requestConfig");
        AppDelegateActions::requestConfig(host, path, parameters, std::move(success),
                                          std::move(failure));
    }
    void loadCodeTable() override { log << QStringLiteral("loadCodeTable"); }
    void downloadCodeTable(const QString &url) override
    {
        log << QStringLiteral("downloadCodeTable:") + url;
    }

    bool hasLogin() override { return signedIn; }
    void quitLogin() override
    {
        log << QStringLiteral("quitLogin");
        signedIn = false;
    }
    void waitForLogout() override { log << QStringLiteral("waitForLogout"); }
    void cutOffSocket(QZSocketManager *) override { log << QStringLiteral("cutOffSocket"); }
    void buildSocketConnect(QZSocketManager *) override
    {
        log << QStringLiteral("buildSocketConnect");
    }
    void unsubscribeAllHQPush(QZSocketManager *, const QString &requestID, bool keepInfo) override
    {
        // The flag is written as a digit: keepInfo true gives "unsubscribeAllHQPush:1", false
        // gives "unsubscribeAllHQPush:0".
        log << QStringLiteral("unsubscribeAllHQPush:%1").arg(int(keepInfo));
        requestIDs << requestID;
    }
    void unsubscribeAllPtPush(QZSocketManager *, const QString &requestID, bool keepInfo) override
    {
        log << QStringLiteral("unsubscribeAllPtPush:%1").arg(int(keepInfo));
        requestIDs << requestID;
    }
    void closeUserDataBase() override { log << QStringLiteral("closeUserDataBase"); }
    void clearOptional() override { log << QStringLiteral("clearOptional"); }
    void stopServerClock() override { log << QStringLiteral("stopServerClock"); }
    void reqForSystemTime() override { log << QStringLiteral("reqForSystemTime"); }
    void clearCookiesAndCaches() override
    {
        log << QStringLiteral("clearCookiesAndCaches");
        AppDelegateActions::clearCookiesAndCaches();
    }
    void relogin(QZLoginWC *) override { log << QStringLiteral("loginWc.relogin"); }

    void saveContent(QZMainWindowCtr *) override { log << QStringLiteral("saveContent"); }
    void turnOffTimer(QZMainWindowCtr *) override { log << QStringLiteral("turnOffTimer"); }
    void deallocContent(QZMainWindowCtr *) override { log << QStringLiteral("deallocContent"); }
    void updateTopMenuState(QZMainWindowCtr *) override
    {
        log << QStringLiteral("updateTopMenuState");
    }

    void bringToFront(QWidget *window) override
    {
        // A null window is logged as "front:none" and a window without an object name as "front:";
        // either way the pointer goes on to the base.
        log << QStringLiteral("front:") + (window ? window->objectName() : QStringLiteral("none"));
        AppDelegateActions::bringToFront(window);
    }
    void closeWindow(QWidget *window) override
    {
        log << QStringLiteral("close:") + (window ? window->objectName() : QStringLiteral("none"));
        AppDelegateActions::closeWindow(window);
    }
    void runModal(QDialog *dialog) override
    {
        // The dialog is dereferenced at once, so it must not be null.
        log << QStringLiteral("modal:") + dialog->objectName();
        // show() returns without waiting, so the hook gets a visible dialog, and without a hook it
        // is still open when this returns.
        dialog->show();
        if (onRunModal)
            onRunModal(dialog);
    }
    int runAlert(const QString &message, const QString &informText,
                 const QStringList &buttons) override
    {
        alerts.append(Alert{message, informText, buttons});
        return alertAnswers.isEmpty() ? -1 : alertAnswers.takeFirst();
    }
    bool openUrl(const QString &address) override
    {
        log << QStringLiteral("openUrl:") + address;
        return true;
    }

    QVariant currentViewState() override { return viewState; }
    void removeDeliveredNotifications() override
    {
        log << QStringLiteral("removeDeliveredNotifications");
    }
    // Only logged: the process goes on, and steps taken after the quit still reach the log.
    void terminate() override { log << QStringLiteral("terminate"); }
};

} // namespace qz::test
