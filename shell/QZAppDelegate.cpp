#include "shell/QZAppDelegate.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "platform/QZScreenLockWatcher.h"
#include "platform/QZUserDefaults.h"
#include "protocol/QZReachabilityMonitor.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZRequestManager.h"
#include "session/http/RequestErrorDataModel.h"
#include "session/member/UserModel.h"
#include "shell/AppDelegateActions.h"
#include "shell/QZAboutWinCtr.h"
#include "shell/QZUpdateWC.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "trade/signin/QZLoginWC.h"
#include "uikit/QZViewGeometry.h"

#include "PBEnvelope.pb.h"

#include <QAction>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QWidget>

Q_LOGGING_CATEGORY(lcAppDelegate, "lanzhou.delegate")

namespace {

const char *const kQZTimeOutNotification = "QZLoginTimeOutNotification";
const char *const kQZKickedNotification = "QZLoginKickedNotification";
const char *const kQZNetworkChangeNotification = "KLocalNetworkChangeNotification";
constexpr int kQZUnsubscribeRequest = 10;

bool qzReachableStatus(int status)
{
    return status == QZReachabilityMonitor::ReachableViaWWAN
        || status == QZReachabilityMonitor::ReachableViaWiFi;
}

} // namespace

QZAppDelegate::QZAppDelegate(qz::AppDelegateActions *actions, QObject *parent)
    : QZAppDelegate(actions ? nullptr : std::make_unique<qz::AppDelegateActions>(), parent)
{
    if (actions)
        m_actions = actions;
}

QZAppDelegate::QZAppDelegate(std::unique_ptr<qz::AppDelegateActions> actions, QObject *parent)
    : QObject(parent), m_ownActions(std::move(actions)), m_actions(m_ownActions.get()),
      m_reachability(new QZReachabilityMonitor(this)), m_screenLock(new QZScreenLockWatcher(this))
{
    connect(m_screenLock, &QZScreenLockWatcher::screenLocked, this, &QZAppDelegate::screenIsLocked);
    connect(m_screenLock, &QZScreenLockWatcher::screenUnlocked, this,
            &QZAppDelegate::screenIsUnlocked);
}

QZAppDelegate::~QZAppDelegate()
{
    QZSocketNotifyCenter::defaultCenter()->removeObserver(this);
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    // A prompt taken off its parent window is the delegate's own.
    if (m_updateWc && !m_updateWc->parent())
        delete m_updateWc.data();
}

void QZAppDelegate::initialize()
{
    QZUserDefaults::standardUserDefaults()->registerDefaults(
        {{QLatin1String(kAccountDictKey), QVariantMap()}});
}

QZMainWindowCtr *QZAppDelegate::mainWindowCtr() const
{
    return m_mainWindowCtr;
}

void QZAppDelegate::setMainWindowCtr(QZMainWindowCtr *ctr)
{
    m_mainWindowCtr = ctr;
    m_window = ctr ? ctr->window() : nullptr;
    // The application menu's own item opens the logo window; the window's
    // 关于 below it opens the web page.
    QMenu *menu = ctr ? ctr->winMenuMain() : nullptr;
    if (!menu ||
        menu->findChild<QAction *>(QStringLiteral("menuAboutUs"), Qt::FindDirectChildrenOnly))
        return;
    auto *about = new QAction(QStringLiteral("关于岚舟"), menu);
    about->setObjectName(QStringLiteral("menuAboutUs"));
    about->setMenuRole(QAction::AboutRole);
    const QList<QAction *> items = menu->actions();
    menu->insertAction(items.isEmpty() ? nullptr : items.constFirst(), about);
    connect(about, &QAction::triggered, this, &QZAppDelegate::showAboutUsWndCtr);
}

QZSocketManager *QZAppDelegate::socketManager() const
{
    return m_sockets ? m_sockets : QZSocketManager::shareSocketManager();
}

QString QZAppDelegate::configHost() const
{
    return m_configHost.isEmpty() ? QZRequestManager::memberAPIHost() : m_configHost;
}

// ---- Start-up ----------------------------------------------------------------------------

void QZAppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    m_launched = true;
    judgmentLanguageType();
    m_actions->getServerIpList(socketManager());
    setUpWindow();
    addLoginTimeOutKckedNotify();
    starMonitorLocalNetworkState();
    requestConfigInfo();
    m_actions->startDiagnostics(this);
    // A slow or failing configuration request must not leave the program
    // without a window.
    QPointer<QZAppDelegate> self(this);
    QZScheduler::shared()->after(kFallbackWindowDelayMs, this, [self] {
        if (self && !self->m_reqConfigSucess)
            self->showCurrentWindow();
    });
    if (!m_actions->watchScreenLock(m_screenLock))
        qCInfo(lcAppDelegate) << "screen lock is not followed";
    observeUnsubscribeAnswers();
}

qint64 QZAppDelegate::localizedTypeFor(const QVariant &languageType, qint64 current)
{
    if (languageType.metaType().id() != QMetaType::QString || languageType.toString().isEmpty())
        return 0;
    const QString text = languageType.toString();
    if (text == QLatin1String("zh-Hans"))
        return 1;
    if (text == QLatin1String("zh-Hant"))
        return 2;
    if (text == QLatin1String("en"))
        return 3;
    return current;
}

void QZAppDelegate::judgmentLanguageType()
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    const QVariant value =
        QZUserDefaults::standardUserDefaults()->objectForKey(QLatin1String(kLanguageTypeKey));
    config->setLocalizedType(localizedTypeFor(value, config->localizedType()));
}

void QZAppDelegate::setUpWindow()
{
    // The window manager draws the frame and its rounded corners; the main
    // window paints its own background in the skin's colour.
    m_actions->updateTopMenuState(m_mainWindowCtr);
}

void QZAppDelegate::addLoginTimeOutKckedNotify()
{
    QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
    center->addObserver(
        this, [this](const QZNotification &) { loginOverTime(); },
        QLatin1String(kQZTimeOutNotification));
    center->addObserver(
        this, [this](const QZNotification &) { loginKicked(); },
        QLatin1String(kQZKickedNotification));
}

void QZAppDelegate::starMonitorLocalNetworkState()
{
    // The monitor posts every change; the delegate follows the notice.
    QPointer<QZAppDelegate> self(this);
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QLatin1String(kQZNetworkChangeNotification), QVariant(),
        [self](const QZNotification &notification) {
            if (!self)
                return;
            if (qzReachableStatus(notification.object.toInt())
                && !QZClientConfig::shareClientConfig()->loadSuccess())
                self->requestConfigInfo();
        });
    if (!m_actions->startReachability(m_reachability))
        qCInfo(lcAppDelegate) << "network reachability is not known";
}

void QZAppDelegate::observeUnsubscribeAnswers()
{
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        this, [this](const QZNotification &n) { unSubscribeResultCallback(n); },
        QZSocketManager::answerNotificationName(QZSocketManager::SocketKind::Quote,
                                                kQZUnsubscribeRequest));
}

// ---- Configuration -------------------------------------------------------------------

void QZAppDelegate::requestConfigInfo()
{
    if (m_isRequestingConfig)
        return;
    m_isRequestingConfig = true;
    QPointer<QZAppDelegate> self(this);
    m_actions->requestConfig(
        configHost(), QLatin1String(kConfigPath), QLatin1String(kConfigParameters),
        [self](const QVariant &answer) {
            if (self)
                self->configAnswered(answer);
        },
        [self] {
            if (!self)
                return;
            qCWarning(lcAppDelegate) << "configuration request failed";
            self->m_isRequestingConfig = false;
        });
}

void QZAppDelegate::configAnswered(const QVariant &answer)
{
    const QVariantMap map = answer.toMap();
    const QString code = RequestErrorDataModel::modelWithAnswer(answer).respCode();
    if (code != QZRequestManager::netWorkOKKey()) {
        qCWarning(lcAppDelegate) << "configuration refused:" << code;
        m_isRequestingConfig = false;
        return;
    }
    if (!m_firstLaunch) {
        updateApps(map.value(QStringLiteral("patch")));
        m_firstLaunch = true;
    }
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    config->setValuesForKeysWithDictionary(map.value(QStringLiteral("config")).toMap());
    config->setLoadSuccess(true);
    qCInfo(lcAppDelegate) << "configuration loaded";
    loadOrDownloadCodeTable();
    config->saveDataBase();
    showCurrentWindow();
    // Settled before the prompt: a forced one runs modally inside
    // checkUpdate(), and the fallback window must not act meanwhile.
    m_reqConfigSucess = true;
    m_isRequestingConfig = false;
    checkUpdate();
}

void QZAppDelegate::loadOrDownloadCodeTable()
{
    const QZClientConfig *config = QZClientConfig::shareClientConfig();
    const QFileInfo file(QZCodeTableFiles::jsonFilePath());
    const QVariant stored = QZUserDefaults::standardUserDefaults()->objectForKey(
        QLatin1String(QZCodeTableFiles::kVersionKey));
    if (file.isFile() && file.isReadable() && stored.isValid()
        && stored.toString() == config->stockDefinitionVersion()) {
        qCInfo(lcAppDelegate) << "code table: the stored version" << stored.toString();
        m_actions->loadCodeTable();
        return;
    }
    qCInfo(lcAppDelegate) << "code table: downloading version" << config->stockDefinitionVersion();
    m_actions->downloadCodeTable(config->stockDefinitionNewUrl());
}

void QZAppDelegate::updateApps(const QVariant &patch)
{
    const int type = patch.metaType().id();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash)
        return;
    const QVariantMap map = patch.toMap();
    if (map.isEmpty())
        return;
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    const auto has = [&map](const char *key) { return map.contains(QLatin1String(key)); };
    const auto text = [&map](const char *key) { return map.value(QLatin1String(key)).toString(); };
    if (has("downloadUrl"))
        config->setAppId(text("downloadUrl"));
    if (has("content"))
        config->setUpdateContent(text("content"));
    if (has("update"))
        config->setShouldUpdate(map.value(QStringLiteral("update")).toBool());
    if (has("enforce"))
        config->setShouldForceToUpdate(map.value(QStringLiteral("enforce")).toBool());
    if (has("title"))
        config->setUpdateTitle(text("title"));
    if (has("version"))
        config->setNeedUpdateVersion(text("version"));
}

void QZAppDelegate::checkUpdate()
{
    const QZClientConfig *config = QZClientConfig::shareClientConfig();
    const QVariant dismissed =
        QZUserDefaults::standardUserDefaults()->objectForKey(QLatin1String(QZUpdateWC::kNotifyKey));
    // Only an optional update can be dismissed: the same version offered as
    // forced later was silenced by it, and the program ran on unupdated.
    if (dismissed.isValid() && !config->needUpdateVersion().isEmpty() &&
        dismissed.toString() == config->needUpdateVersion() && !config->shouldForceToUpdate())
        return;
    if (!config->shouldUpdate())
        return;
    QWidget *parent = currentWindow();
    if (!m_updateWc) {
        m_updateWc = new QZUpdateWC(parent);
        m_updateWc->setTerminateHandler([this] { m_actions->terminate(); });
        m_updateWc->setOpenUrlHandler([this](const QString &url) { return m_actions->openUrl(url); });
    } else if (m_updateWc->parentWidget() != parent) {
        m_updateWc->setParent(parent, m_updateWc->windowFlags());
    }
    m_updateWc->setForceUpdate(config->shouldForceToUpdate());
    m_updateWc->setTargetVerson(config->needUpdateVersion());
    if (m_updateWc->forceUpdate())
        m_actions->runModal(m_updateWc);
    else
        m_actions->bringToFront(m_updateWc);
}

// ---- Windows -----------------------------------------------------------------------------

QWidget *QZAppDelegate::currentWindow()
{
    if (m_actions->hasLogin())
        return m_window;
    return loginWc();
}

void QZAppDelegate::showCurrentWindow()
{
    if (m_actions->hasLogin()) {
        m_actions->bringToFront(m_window);
        return;
    }
    if (m_window && m_window->isVisible())
        m_actions->closeWindow(m_window);
    m_actions->bringToFront(loginWc());
}

QZUpdateWC *QZAppDelegate::updateWc() const
{
    return m_updateWc;
}

QZLoginWC *QZAppDelegate::loginWc()
{
    if (!m_loginWc)
        m_loginWc = std::make_unique<QZLoginWC>();
    return m_loginWc.get();
}

void QZAppDelegate::showAboutUsWndCtr()
{
    if (!m_aboutUsWc)
        m_aboutUsWc = std::make_unique<QZAboutWinCtr>();
    m_aboutUsWc->show();
    QZViewGeometry::centerOnScreen(m_aboutUsWc.get());
    m_aboutUsWc->raise();
    m_aboutUsWc->activateWindow();
}

// ---- Session end ----------------------------------------------------------------------------

void QZAppDelegate::unsubscribeAll(bool keepInfo)
{
    const QString requestID = CommonTools::generalRequestID(this);
    m_actions->unsubscribeAllHQPush(socketManager(), requestID, keepInfo);
    m_actions->unsubscribeAllPtPush(socketManager(), requestID, keepInfo);
}

void QZAppDelegate::exitLoginState(bool quitting)
{
    QZNotificationCenter::defaultCenter()->post(QLatin1String(UserModel::kWillExitNotification));
    m_actions->saveContent(m_mainWindowCtr);
    m_actions->cutOffSocket(socketManager());
    m_actions->quitLogin();
    // The loop has ended: only this wait carries the logout out.
    if (quitting)
        m_actions->waitForLogout();
    m_actions->closeUserDataBase();
    m_actions->turnOffTimer(m_mainWindowCtr);
    unsubscribeAll(false);
    m_actions->clearOptional();
    m_actions->stopServerClock();
    m_actions->clearCookiesAndCaches();
    m_actions->closeWindow(m_window);
    m_actions->deallocContent(m_mainWindowCtr);
    m_actions->updateTopMenuState(m_mainWindowCtr);
    showCurrentWindow();
}

void QZAppDelegate::relogin()
{
    m_actions->cutOffSocket(socketManager());
    m_actions->quitLogin();
    m_actions->turnOffTimer(m_mainWindowCtr);
    unsubscribeAll(false);
    m_actions->relogin(loginWc());
}

void QZAppDelegate::loginOverTime()
{
    if (!m_actions->hasLogin())
        return;
    // Cleared first, so a repeated signal for the same event shows nothing.
    m_actions->quitLogin();
    const int answer = m_actions->runAlert(QStringLiteral("登录超时"),
                                           QStringLiteral("您登录超过规定时长，请重新登录"),
                                           {QStringLiteral("确定"), QStringLiteral("取消")});
    if (answer == 0)
        exitLoginState();
    else
        m_actions->terminate();
}

void QZAppDelegate::loginKicked()
{
    if (!m_actions->hasLogin())
        return;
    m_actions->quitLogin();
    const int answer = m_actions->runAlert(
        QStringLiteral("退出登录状态通知"),
        QStringLiteral("您已在别的PC终端登录了该账号，是否要在本机登录，若确认在本机    "
                       "登录别的PC终端账号会被踢出。"),
        {QStringLiteral("重新登录"), QStringLiteral("取消")});
    if (answer == 0)
        relogin();
    else
        m_actions->terminate();
}

// ---- Screen lock ----------------------------------------------------------------------------

bool QZAppDelegate::isReachable() const
{
    return qzReachableStatus(m_reachability->status());
}

void QZAppDelegate::screenIsLocked()
{
    if (!isReachable()) {
        qCInfo(lcAppDelegate).noquote() << "屏幕锁定: 网络 断开";
        return;
    }
    qCInfo(lcAppDelegate).noquote() << "屏幕锁定: 网络 连接";
    observeUnsubscribeAnswers();
    m_actions->unsubscribeAllHQPush(socketManager(), CommonTools::generalRequestID(this), true);
    m_actions->cutOffSocket(socketManager());
}

void QZAppDelegate::screenIsUnlocked()
{
    m_actions->reqForSystemTime();
    const bool reachable = isReachable();
    qCInfo(lcAppDelegate).noquote()
        << QStringLiteral("屏幕解锁: 网络 %1").arg(reachable ? QStringLiteral("连接")
                                                          : QStringLiteral("断开"));
    if (!reachable)
        return;
    QPointer<QZAppDelegate> self(this);
    QZScheduler::shared()->after(kReconnectDelayMs, this, [self] {
        if (self)
            self->m_actions->buildSocketConnect(self->socketManager());
    });
}

void QZAppDelegate::unSubscribeResultCallback(const QZNotification &notification)
{
    const auto response = QZSocketPayloads::response(notification.object);
    if (!response)
        return;
    if (!CommonTools::judgeRequestID(QString::fromStdString(response->requestid()), this))
        return;
    if (QString::number(response->responsecode()) == QLatin1String("0"))
        qCInfo(lcAppDelegate).noquote() << QString::fromUtf8(kUnsubscribeAllSucceeded);
}

// ---- Quit -----------------------------------------------------------------------------------

void QZAppDelegate::applicationWillTerminate()
{
    if (m_actions->hasLogin()) {
        const QVariant state = m_actions->currentViewState();
        const int type = state.metaType().id();
        if ((type == QMetaType::QVariantMap || type == QMetaType::QVariantHash)
            && !state.toMap().isEmpty())
            QZPreferenceManager::setPreferenceValue(state, QLatin1String(kCurrentViewKey));
        exitLoginState(true);
    }
    m_actions->removeDeliveredNotifications();
}
