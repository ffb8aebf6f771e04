// Connection readiness and the initialisation answers, the three-second tick
// and the message centre's counts.

#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/CommonTools.h"
#include "common/HMWeakTimer.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "market/module/QZMarketVC.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZFrameCodec.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "screener/QZStrategyVC.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "shell/QZMessageWC.h"
#include "shell/QZStatusBarView.h"
#include "shell/mainwindow/QZMainWindowAnswer.h"
#include "trade/page/QZTradeVC.h"

#include "AlertCondOrderMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLoggingCategory>
#include <QMessageBox>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMainWindowConnection, "lanzhou.shell.connection")

namespace {

// Gives the work started by an initialisation answer a short head start before other modules hear
// that the connection is ready.
constexpr qint64 kMainWindowReadyNoticeDelayMs = 100;
constexpr qint64 kMainWindowMessageRefreshDelayMs = 2000;
constexpr double kMainWindowTickSeconds = 3.0;
// Counted in ticks of three seconds: 20 ticks make a minute between two polls of the unread
// counts.
constexpr qint64 kMainWindowUnreadPollTicks = 20;
// 1200 ticks of three seconds are 3600 seconds, one hour.
constexpr qint64 kMainWindowHourlyTicks = 1200;
// Compared before the counter is raised, so the value 2 means every third tick, about nine
// seconds; see _timerRefresh.
constexpr qint64 kMainWindowStatusQueryTicks = 2;

// Only the exact text "0" is success. The empty string that parseSocketInitRespCode returns for an
// unreadable answer therefore counts as a failure.
bool mainWindowInitSucceeded(const QString &code)
{
    return code == QLatin1String("0");
}

void mainWindowPostLater(QObject *context, const char *name)
{
    // Copied into a string that the lambda owns, since the post happens after this function has
    // returned.
    const QString notice = QString::fromLatin1(name);
    QZDispatch::mainAfter(kMainWindowReadyNoticeDelayMs, context,
                          [notice] { QZNotificationCenter::defaultCenter()->post(notice); });
}

} // namespace

// ---- readiness -----------------------------------------------------------------

void QZMainWindowCtr::setReferenceServices(QZClientConfig *config, QZReferenceData *referenceData)
{
    // Either may be null: the queries that need it are then skipped. They should be set before the
    // quote connection answers, because its first answer starts those queries.
    m_config = config;
    m_referenceData = referenceData;
}

// Ties the controller to the three connections: platform, quote and quote push. Each has a
// connect, a disconnect and an initialisation answer, and it is the answer, not the connect, that
// starts work.
void QZMainWindowCtr::addNecessaryNotify()
{
    using Names = QZSocketNotificationNames;
    using Kind = QZSocketManager::SocketKind;
    QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
    // Wraps a member function as an observer, so the list below reads as handler and notification
    // name.
    const auto on = [this, center](void (QZMainWindowCtr::*handler)(const QZNotification &),
                                   const QString &name) {
        center->addObserver(
            this, [this, handler](const QZNotification &n) { (this->*handler)(n); }, name);
    };
    on(&QZMainWindowCtr::ptSocketConnected, Names::ptConnected());
    on(&QZMainWindowCtr::hqSocketConnected, Names::hqConnected());
    on(&QZMainWindowCtr::hqPushSocketConnected, Names::hqPushConnected());
    on(&QZMainWindowCtr::ptSocketDisConnected, Names::ptDisconnected());
    on(&QZMainWindowCtr::hqSocketDisConnected, Names::hqDisconnected());
    on(&QZMainWindowCtr::hqPushSocketDisconnected, Names::hqPushDisconnected());
    on(&QZMainWindowCtr::ptSocketDidInitSuccess,
       QZSocketManager::answerNotificationName(Kind::Platform, SocketInitRequestMsgType));
    on(&QZMainWindowCtr::hqDidInitSuccess,
       QZSocketManager::answerNotificationName(Kind::Quote, SocketInitRequestMsgType));
    on(&QZMainWindowCtr::hqPushDidInitSuccess,
       QZSocketManager::answerNotificationName(Kind::QuotePush, SocketInitRequestMsgType));
    on(&QZMainWindowCtr::kickedOutLev2Notify, Names::push(HqLv2ChangeNotifyMsgType));
    on(&QZMainWindowCtr::lev2SwitchCallback, QZBMPSwitchHandle::lev2SwitchNotification());
}

// A socket that is merely connected is not ready for requests, so the three connect handlers do
// nothing; the work waits for the initialisation answer.
void QZMainWindowCtr::ptSocketConnected(const QZNotification &) {}

void QZMainWindowCtr::hqSocketConnected(const QZNotification &) {}

void QZMainWindowCtr::hqPushSocketConnected(const QZNotification &) {}

void QZMainWindowCtr::ptSocketDisConnected(const QZNotification &)
{
    // Zero marks the next successful answer as the first of a new connection, so that the queries
    // and subscriptions lost with the old one are sent again. The other two disconnect handlers do
    // the same for their own count.
    m_ptiInitCount = 0;
    _refreshConnectedState();
}

void QZMainWindowCtr::hqSocketDisConnected(const QZNotification &)
{
    m_hqiInitCount = 0;
    _refreshConnectedState();
}

void QZMainWindowCtr::hqPushSocketDisconnected(const QZNotification &)
{
    m_hqPushInitCount = 0;
    _refreshConnectedState();
}

void QZMainWindowCtr::_refreshConnectedState()
{
    if (m_qzStatusBar)
        m_qzStatusBar->serverNetworkLinks();
}

// Reads the response code from either form an answer can take: a decoded response, or a map with
// "responseCode" inside "head". A map whose head holds "0" gives "0"; a missing code or another
// type gives an empty string.
QString QZMainWindowCtr::parseSocketInitRespCode(const QZNotification &notification)
{
    const QVariant &object = notification.object;
    if (const auto response = QZSocketPayloads::response(object))
        return QString::number(response->responsecode());
    const int type = object.metaType().id();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) {
        const QVariant code =
            object.toMap().value(QStringLiteral("head")).toMap().value(QStringLiteral("responseCode"));
        return code.isValid() ? code.toString() : QString();
    }
    return QString();
}

// Runs for each initialisation answer of the platform connection. A failure clears the flag and
// leaves the counter alone, so the next success still counts as the first.
void QZMainWindowCtr::ptSocketDidInitSuccess(const QZNotification &notification)
{
    QZSocketManager *sockets = socketManager();
    if (!mainWindowInitSucceeded(parseSocketInitRespCode(notification))) {
        sockets->setPtInited(false);
        _refreshConnectedState();
        return;
    }
    // Set before the queries below, so that they go out with the connection already marked as
    // ready.
    sockets->setPtInited(true);
    // Once per connection: the first answer finds 0 and sends everything, a second one on the same
    // connection finds 1 and skips the block, and a disconnect brings the count back to 0.
    if (m_ptiInitCount < 1) {
        reqQueryBMPState();
        if (m_marketVc)
            m_marketVc->requsetScoktList();
        queryUnreadMsgCount();
        queryUserWarningSetting();
        // Each is sent only when the configuration leaves it to the server.
        UserModel *user = UserModel::currentUser();
        user->queryStockPickerWhiteList();
        user->queryAStockWhiteList();
        sockets->resubScribedAllPtPush(CommonTools::generalRequestID(this));
    }
    // Outside the block because it is harmless to repeat: an existing timer is only resumed.
    turnOnTimerWithSecond(kMainWindowTickSeconds);
    ++m_ptiInitCount;
    _refreshConnectedState();
}

// The quote connection's counterpart. The broker list is asked for on each success, while the
// remaining reference data and the call for fresh quotes go out only on the first success of a
// connection.
void QZMainWindowCtr::hqDidInitSuccess(const QZNotification &notification)
{
    QZSocketManager *sockets = socketManager();
    if (!mainWindowInitSucceeded(parseSocketInitRespCode(notification))) {
        sockets->setHqInited(false);
        _refreshConnectedState();
        return;
    }
    sockets->setHqInited(true);
    if (m_referenceData)
        m_referenceData->requestGetDealBrokers();
    if (m_hqiInitCount < 1) {
        // Reference data is requested before the modules are told to ask for their quotes.
        _cycleQueryInfo();
        // Local push 1: every module asks for its quotes again.
        QZNotificationCenter::defaultCenter()->post(
            QZSocketNotificationNames::push(ToQueryBasicMsgType));
    }
    mainWindowPostLater(this, "KQZNotificationHqInitSuccess");
    // Refreshes the page in view at once instead of waiting up to three seconds for the next tick.
    // It also advances the tick counters by one.
    _timerRefresh();
    ++m_hqiInitCount;
    _refreshConnectedState();
}

void QZMainWindowCtr::hqPushDidInitSuccess(const QZNotification &notification)
{
    // A failure leaves the flag as it was: the connection layer cuts and
    // redials that connection itself.
    if (!mainWindowInitSucceeded(parseSocketInitRespCode(notification))) {
        _refreshConnectedState();
        return;
    }
    QZSocketManager *sockets = socketManager();
    sockets->setHqPushInited(true);
    if (m_hqPushInitCount < 1) {
        // The observer is registered before the subscriptions are sent, so the answer finds it in
        // place.
        QZSocketNotifyCenter::defaultCenter()->addObserver(
            this, [this](const QZNotification &n) { orderAllHQResultCallBack(n); },
            QZSocketNotificationNames::hqAnswer(PushsubscribeRequestMsgType));
        sockets->resubScribedAllHQPush(CommonTools::generalRequestID(this));
    }
    mainWindowPostLater(this, "KQZNotificationHqPushInitSuccess");
    ++m_hqPushInitCount;
    _refreshConnectedState();
}

// Asks for the data that changes from day to day. It runs on the first answer of a quote
// connection and again every hour from the tick, and skips whatever service has not been set.
void QZMainWindowCtr::_cycleQueryInfo()
{
    if (m_config && m_config->timestamper())
        m_config->timestamper()->queryTradingDay();
    if (!m_referenceData)
        return;
    m_referenceData->queryBlockInfoList();
    m_referenceData->pbQueryWarrantPublisher();
    m_referenceData->requestGetQueryPreIpoList();
    m_referenceData->requestGetDealBrokers();
}

// Only logs success; an answer that cannot be read as a response passes without a message.
void QZMainWindowCtr::orderAllHQResultCallBack(const QZNotification &notification)
{
    if (qz::MainWindowAnswer::response(notification, this))
        qCInfo(lcMainWindowConnection, "重新订阅全部成功");
}

// Registers for the answer first and then asks. The same order is used for the unread counts, so
// that an answer cannot arrive before its observer.
void QZMainWindowCtr::queryUserWarningSetting()
{
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        this, [this](const QZNotification &n) { pbQueryUserWarningSettingCallback(n); },
        QZSocketNotificationNames::ptAnswer(StockRemindSettingGetRequestMsgType));
    qz::MainWindowAnswer::ask(socketManager(), StockRemindSettingGetRequestMsgType, this);
}

void QZMainWindowCtr::pbQueryUserWarningSettingCallback(const QZNotification &notification)
{
    const auto answer =
        qz::MainWindowAnswer::payload<StockRemindSettingResponse>(notification, this);
    // No usable answer leaves the stored choice untouched instead of overwriting it with blanks.
    if (!answer)
        return;
    // "sound" is the sound flag and "phone" the phone app's, as the alert
    // settings screen stores them and the alert pushes read them (stored the
    // other way round, the member's choice flipped at every start).
    QZPreferenceManager::setPreferenceValue(
        QVariantMap{
            {QStringLiteral("alertWindow"), QString::fromStdString(answer->istooltip())},
            {QStringLiteral("sound"), QString::fromStdString(answer->issound())},
            {QStringLiteral("phone"), QString::fromStdString(answer->isappremind())},
        },
        QStringLiteral("QZSetterWarningTypeKey"));
}

// Only builds the box, with the message as both title and text. Showing it is up to the caller;
// the main window is its parent and deletes it if the caller does not.
QMessageBox *QZMainWindowCtr::runAlertWithMessage(const QString &message, const QString &informText)
{
    auto *alert = new QMessageBox(QMessageBox::Warning, message, message, QMessageBox::Ok, window());
    alert->setInformativeText(informText);
    return alert;
}

// ---- the tick ----------------------------------------------------------------------

void QZMainWindowCtr::turnOnTimerWithSecond(double seconds)
{
    // The interval counts only when the timer is first made; a later call with another value just
    // resumes the existing timer. The counters start from zero at that point and are kept across a
    // pause.
    if (!m_timer) {
        m_timer = HMWeakTimer::scheduledTimerWithTimeInterval(
            seconds, this, [this](const QVariant &) { _timerRefresh(); }, QVariant(), true);
        m_refreshCount = 0;
        m_timingRefreshCount = 0;
    }
    HMWeakTimer::resumeTimer(m_timer);
}

void QZMainWindowCtr::turnOffTimer()
{
    // Pauses the timer without destroying it, so turnOnTimerWithSecond can carry on with the same
    // one.
    HMWeakTimer::pauseTimer(m_timer);
}

// One tick: refreshes the status bar and the module in view, then uses m_refreshCount to space out
// the slower work. Modules that are not in view get no refresh here.
void QZMainWindowCtr::_timerRefresh()
{
    if (m_qzStatusBar)
        m_qzStatusBar->refreshHQData();
    switch (m_currentTabType) {
    case kMarketModule:
        if (m_marketVc)
            m_marketVc->refreshStock();
        break;
    case kStockModule:
        if (!m_isPnaels) {
            if (m_stockDetailVc)
                m_stockDetailVc->refreshDataWithStock(std::nullopt);
            // The trading status is asked on every third detail-page tick.
            if (m_timingRefreshCount++ >= kMainWindowStatusQueryTicks) {
                // The counter goes 0, 1, 2: the first two ticks fail the test and raise it, the
                // third passes, asks for the status and starts again from 0. Ticks spent in the
                // panels view leave it as it is.
                if (m_stockDetailVc)
                    m_stockDetailVc->queryStockStatus();
                m_timingRefreshCount = 0;
            }
        } else if (m_stockPanelsVC) {
            m_stockPanelsVC->refreshStockPanels(std::nullopt);
        }
        break;
    case kStrategyModule:
        strategyVC()->strategyRefresh();
        break;
    case kTradeModule:
        if (m_qzTradeVC)
            m_qzTradeVC->refreshJumpTradeData(std::nullopt);
        break;
    default:
        break;
    }
    ++m_refreshCount;
    // Tested after the increment, so the first poll comes at tick 20 and not at the very first
    // tick.
    if (m_refreshCount % kMainWindowUnreadPollTicks == 0)
        queryUnreadMsgCount();
    refreshMiniWindowOnTick();
    if (m_refreshCount >= kMainWindowHourlyTicks) {
        if (m_referenceData)
            m_referenceData->checkStockFileVersion();
        _cycleQueryInfo();
        // The reset keeps the hourly work to one tick in 1200. Since 1200 is a multiple of 20, the
        // minute poll keeps its rhythm across it.
        m_refreshCount = 0;
    }
}

// ---- the message centre ------------------------------------------------------------

void QZMainWindowCtr::queryUnreadMsgCount()
{
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        this, [this](const QZNotification &n) { ptMsgCountCallback(n); },
        QZSocketNotificationNames::ptAnswer(MsgRecordUnreadCountRequestMsgType));
    qz::MainWindowAnswer::ask(socketManager(), MsgRecordUnreadCountRequestMsgType, this);
}

void QZMainWindowCtr::ptMsgCountCallback(const QZNotification &notification)
{
    const auto answer =
        qz::MainWindowAnswer::payload<MsgRecordUnreadCountResponse>(notification, this);
    if (!answer)
        return;
    // The position in this list is its meaning for setLeftRedDotArray, so the order must not
    // change: system, personal, delivery, stock and risk reminders.
    m_msgInfoArray = {answer->sys(), answer->personal(), answer->stockdeliverremind(),
                      answer->stockremind(), answer->riskremind()};
    // Creates the message window if it does not exist yet, without showing it, so that its red
    // dots are right when it is first opened.
    QZMessageWC *centre = messageWC();
    centre->setLeftRedDotArray(m_msgInfoArray);
    if (centre->isWindowVisible())
        centre->refreshCurrentTabMessageInfo(false);
    // One count above zero is enough: 0, 0, 3, 0, 0 shows the red dot icon, and five zeros the
    // plain one.
    const bool unread = std::any_of(m_msgInfoArray.cbegin(), m_msgInfoArray.cend(),
                                    [](qint64 count) { return count > 0; });
    if (m_msgCenterBtn) {
        m_msgCenterBtn->setImageName(QZSkinThemeManager::shareSkinManager()->imageStringForName(
            QLatin1String(unread ? "QZCommon_MsgRedDot" : "QZCommon_MsgIcon")));
    }
}

void QZMainWindowCtr::reloadMessageWC()
{
    QZDispatch::mainAfter(kMainWindowMessageRefreshDelayMs, this, [this] {
        // The window is tested after the delay, not when the reload was asked for, since the
        // member may have opened or closed it meanwhile. A visible window reloads its tab;
        // otherwise only the counts are fetched.
        if (m_messageWC && m_messageWC->isWindowVisible())
            m_messageWC->refreshCurrentTabMessageInfo(true);
        else
            queryUnreadMsgCount();
    });
}

void QZMainWindowCtr::openMessageCenterWindow(QObject *)
{
    QZMessageWC *centre = messageWC();
    // The same button opens and closes the window.
    if (centre->isWindowVisible())
        centre->close();
    else
        centre->showWindow();
    // The list is empty until the first counts have arrived, and in that case there is nothing to
    // hand over yet.
    if (!m_msgInfoArray.isEmpty()) {
        centre->setLeftRedDotArray(m_msgInfoArray);
        centre->refreshCurrentTabMessageInfo(true);
    }
}

// Makes the window on first use and connects it to the sockets, fast trading and the unread poll.
// Later calls return the same one, which the controller owns.
QZMessageWC *QZMainWindowCtr::messageWC()
{
    if (!m_messageWC) {
        m_messageWC = m_modules.makeMessageWC();
        m_messageWC->setSocketManager(socketManager());
        QPointer<QZMainWindowCtr> self(this);
        // The handlers hold a guarded pointer, so a call that comes after the controller is gone
        // does nothing.
        m_messageWC->setFastTradeHandler([self](const QZStockItem &stock, qint64 side) {
            if (self)
                self->showFastTradeWin(stock, true, side, false, QVariantMap());
        });
        m_messageWC->setMsgBlock([self] {
            if (self)
                self->queryUnreadMsgCount();
        });
    }
    return m_messageWC.get();
}
