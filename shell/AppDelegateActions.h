#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QDialog;
class QObject;
class QWidget;
class QZLoginWC;
class QZMainWindowCtr;
class QZReachabilityMonitor;
class QZScreenLockWatcher;
class QZSocketManager;

namespace qz {

// What the application delegate does to the rest of the program, one call
// per step. Each does the real thing; tests derive from it to record the
// order of the steps and to answer alerts without a nested event loop.
class AppDelegateActions
{
public:
    using Success = std::function<void(const QVariant &answer)>;
    using Failure = std::function<void()>;

    AppDelegateActions();
    virtual ~AppDelegateActions() = default;

    // ---- Start-up -------------------------------------------------------------------
    virtual void getServerIpList(QZSocketManager *sockets);
    virtual bool startReachability(QZReachabilityMonitor *monitor);
    virtual void startDiagnostics(QObject *owner);
    virtual bool watchScreenLock(QZScreenLockWatcher *watcher);
    // The configuration request: a signed POST of the member-text parameters.
    virtual void requestConfig(const QString &host, const QString &path,
                               const QString &parameters, Success success, Failure failure);
    virtual void loadCodeTable();
    virtual void downloadCodeTable(const QString &url);

    // ---- Session -----------------------------------------------------------------------
    virtual bool hasLogin();
    virtual void quitLogin();
    // At the quit: the logout just sent gets its answer before the program
    // ends, or the wait gives up after kQuitLogoutWaitMs.
    static constexpr int kQuitLogoutWaitMs = 1500;
    virtual void waitForLogout();
    virtual void cutOffSocket(QZSocketManager *sockets);
    virtual void buildSocketConnect(QZSocketManager *sockets);
    virtual void unsubscribeAllHQPush(QZSocketManager *sockets, const QString &requestID,
                                      bool keepInfo);
    virtual void unsubscribeAllPtPush(QZSocketManager *sockets, const QString &requestID,
                                      bool keepInfo);
    virtual void closeUserDataBase();
    virtual void clearOptional();
    virtual void stopServerClock();
    virtual void reqForSystemTime();
    // Every cookie of the shared store, the HTTP cache and the web pages'
    // member data.
    virtual void clearCookiesAndCaches();
    virtual void relogin(QZLoginWC *loginWc);

    // ---- Main window -------------------------------------------------------------------
    virtual void saveContent(QZMainWindowCtr *ctr);
    virtual void turnOffTimer(QZMainWindowCtr *ctr);
    virtual void deallocContent(QZMainWindowCtr *ctr);
    virtual void updateTopMenuState(QZMainWindowCtr *ctr);

    // ---- Windows -----------------------------------------------------------------------
    // Makes the window key and brings it to the front.
    virtual void bringToFront(QWidget *window);
    virtual void closeWindow(QWidget *window);
    // Runs the dialog as the application's modal window.
    virtual void runModal(QDialog *dialog);
    // A warning alert with the buttons, the first the default; the index of
    // the button chosen, -1 for none.
    virtual int runAlert(const QString &message, const QString &informText,
                         const QStringList &buttons);
    virtual bool openUrl(const QString &address);

    // ---- Quit ----------------------------------------------------------------------------
    // The navigation stack's view-state slot.
    virtual QVariant currentViewState();
    virtual void removeDeliveredNotifications();
    virtual void terminate();

    // Clears the web pages' member data at sign-out; the web profile's own
    // clearing unless replaced.
    void setWebDataCleaner(std::function<void()> cleaner) { m_webDataCleaner = std::move(cleaner); }
    // Whether startDiagnostics switches diagnostics on; on by default.
    void setDiagnosticsEnabled(bool enabled) { m_diagnostics = enabled; }

private:
    std::function<void()> m_webDataCleaner;
    bool m_diagnostics = true;
};

} // namespace qz
