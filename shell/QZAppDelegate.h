#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QZAboutWinCtr;
class QZLoginWC;
class QZMainWindowCtr;
class QZReachabilityMonitor;
class QZScreenLockWatcher;
class QZSocketManager;
class QZUpdateWC;
struct QZNotification;

namespace qz {
class AppDelegateActions;
}

// The program's life outside the main window: start-up from the remote
// configuration (update offer, code table, first window), which window is
// current, reachability, screen lock and unlock, session time-out and
// kick-out, sign-out and quit. Main thread only.
class QZAppDelegate : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kFallbackWindowDelayMs = 1000;
    static constexpr qint64 kReconnectDelayMs = 1500;
    static constexpr const char *kConfigPath = "/app/config/info/main";
    static constexpr const char *kConfigParameters = "\"configType\":\"6\"";
    static constexpr const char *kAccountDictKey = "QZPreferenceAccountDict";
    static constexpr const char *kLanguageTypeKey = "languageType";
    static constexpr const char *kCurrentViewKey = "QZCurrentViewBeforeQuit";
    static constexpr const char *kUnsubscribeAllSucceeded = "取消订阅全部成功";

    // actions: what the steps do; the real ones when null (not owned).
    explicit QZAppDelegate(qz::AppDelegateActions *actions = nullptr, QObject *parent = nullptr);
    // The same, owning the actions.
    explicit QZAppDelegate(std::unique_ptr<qz::AppDelegateActions> actions,
                           QObject *parent = nullptr);
    ~QZAppDelegate() override;

    // The class's one-time set-up: the user-defaults defaults, before
    // anything reads them.
    static void initialize();

    // ---- Wiring (before start-up) ----------------------------------------------------
    void setMainWindowCtr(QZMainWindowCtr *ctr);
    QZMainWindowCtr *mainWindowCtr() const;
    QWidget *window() const { return m_window; }
    // The connection manager; the program's shared one until set.
    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }
    QZSocketManager *socketManager() const;
    QZReachabilityMonitor *reachability() const { return m_reachability; }
    QZScreenLockWatcher *screenLockWatcher() const { return m_screenLock; }
    // The configuration service; the settings' member API host until set.
    void setConfigHost(const QString &host) { m_configHost = host; }
    QString configHost() const;

    // ---- Application-delegate operations ---------------------------------------------
    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    // ---- Operations of its own -------------------------------------------------------
    QWidget *currentWindow();
    void showCurrentWindow();
    QZLoginWC *loginWc();
    QZUpdateWC *updateWc() const;
    QZAboutWinCtr *aboutUsWc() const { return m_aboutUsWc.get(); }
    void requestConfigInfo();
    void checkUpdate();
    void updateApps(const QVariant &patch);
    // Signs the member out and shows the sign-in window. At the program's
    // quit the logout's answer is waited for right after it is sent, while
    // the main window still stands.
    void exitLoginState(bool quitting = false);
    void relogin();
    void showAboutUsWndCtr();
    void loginOverTime();
    void loginKicked();
    void screenIsLocked();
    void screenIsUnlocked();
    void unSubscribeResultCallback(const QZNotification &notification);

    // Start-up steps.
    void judgmentLanguageType();
    void setUpWindow();
    void addLoginTimeOutKckedNotify();
    void starMonitorLocalNetworkState();

    bool firstLaunch() const { return m_firstLaunch; }
    bool isRequestingConfig() const { return m_isRequestingConfig; }
    bool reqConfigSucess() const { return m_reqConfigSucess; }

    // The localizedType a "languageType" value gives; current when it keeps it.
    static qint64 localizedTypeFor(const QVariant &languageType, qint64 current);

private:
    void configAnswered(const QVariant &answer);
    void loadOrDownloadCodeTable();
    void unsubscribeAll(bool keepInfo);
    void observeUnsubscribeAnswers();
    bool isReachable() const;

    std::unique_ptr<qz::AppDelegateActions> m_ownActions;
    qz::AppDelegateActions *m_actions;
    QPointer<QZMainWindowCtr> m_mainWindowCtr;
    QPointer<QWidget> m_window;
    QZSocketManager *m_sockets = nullptr;
    QString m_configHost;
    QZReachabilityMonitor *m_reachability;
    QZScreenLockWatcher *m_screenLock;
    std::unique_ptr<QZLoginWC> m_loginWc;
    QPointer<QZUpdateWC> m_updateWc;
    std::unique_ptr<QZAboutWinCtr> m_aboutUsWc;
    bool m_firstLaunch = false;
    bool m_isRequestingConfig = false;
    bool m_reqConfigSucess = false;
    bool m_launched = false;
};
