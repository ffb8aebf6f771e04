#include "trade/signin/QZTradePwdModel.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "platform/QZTimeoutScale.h"
#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/ScreenLifetime.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

namespace qz {

namespace {

constexpr int kTradePwdVerifyWayPref = 26;
const QString kTradePwdWayChannel = QStringLiteral("tradeVerifyWay");
const QString kTradePwdCheckChannel = QStringLiteral("tradePwdCheck");
const QString kTradePwdExchangeType = QStringLiteral("K");

} // namespace

QZTradePwdModel::QZTradePwdModel(ScreenLifetime &lifetime, bool isPwdCheck,
                                 Dependencies dependencies, QObject *parent)
    : QObject(parent), m_lifetime(lifetime), m_isPwdCheck(isPwdCheck),
      m_deps(std::move(dependencies))
{
}

QZTradePwdModel::~QZTradePwdModel()
{
    // The attempt's requests live in the screen's scope, which may outlast
    // the model by a moment.
    stopAttemptTimer();
    delete m_attemptScope.data();
}

bool QZTradePwdModel::answers(unsigned callback) const
{
    return m_pwdDelegate && (m_pwdDelegate->implementedCallbacks() & callback);
}

TradeViewDataRequest *QZTradePwdModel::tradeViewDataRequest()
{
    if (!m_request) {
        m_request = new TradeViewDataRequest(this);
        m_request->setSockets(m_deps.sockets);
        m_request->setQzLoginDelegate(this);
    }
    return m_request;
}

QString QZTradePwdModel::encrypted() const
{
    return m_deps.encrypt ? m_deps.encrypt(m_passWord)
                          : CommonTools::rsaEncryptWithPubKey(m_passWord);
}

// ---- Input ----------------------------------------------------------------------

QString QZTradePwdModel::controlTextDidChange(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    const qsizetype length = digits.size();
    if (length > kDigits)
        digits.truncate(kDigits);
    m_fieldText = digits;
    m_filled = int(std::min<qsizetype>(length, kDigits));
    Q_EMIT stateChanged();
    // Exactly six: a seventh typed after them, or a longer paste, starts
    // nothing.
    if (length == kDigits)
        loginAction();
    return m_fieldText;
}

void QZTradePwdModel::prepareAppearance()
{
    m_errorText.clear();
    m_errorHidden = true;
    // The field goes with the indicators: digits kept from an earlier
    // showing would stay hidden and swallow the ones typed now.
    m_filled = 0;
    m_fieldText.clear();
    m_passWord.clear();
    Q_EMIT stateChanged();
}

void QZTradePwdModel::loginAction()
{
    if (m_fieldText.isEmpty())
        return;
    m_passWord = m_fieldText;
    hideError();
    // A new attempt: whatever the earlier one waits for no longer counts.
    dropAttemptRequests();
    armAttemptTimer();
    if (m_isPwdCheck) {
        pwdCheckRequest();
        return;
    }
    reqLoginTradeWay();
}

// ---- Attempt bookkeeping -----------------------------------------------------------

QObject *QZTradePwdModel::attemptScope()
{
    if (!m_attemptScope)
        m_attemptScope = new QObject(m_lifetime.owner());
    return m_attemptScope;
}

void QZTradePwdModel::dropAttemptRequests()
{
    delete m_attemptScope.data();
    if (m_request)
        m_request->cancelTradeLogin();
}

void QZTradePwdModel::armAttemptTimer()
{
    stopAttemptTimer();
    m_timer =
        m_lifetime.after(QZTimeoutScale::scaled(kAttemptTimeoutMs), [this] { attemptTimedOut(); });
}

void QZTradePwdModel::stopAttemptTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

bool QZTradePwdModel::isAttemptPending() const
{
    return m_timer && m_timer->isValid();
}

void QZTradePwdModel::attemptTimedOut()
{
    m_timer.reset();
    dropAttemptRequests();
    // The digits stay in the field; only the indicators empty.
    m_filled = 0;
    showError(QString::fromUtf8(kTimeoutText));
}

void QZTradePwdModel::cancelAttempt()
{
    stopAttemptTimer();
    dropAttemptRequests();
}

// ---- Way query and password check ------------------------------------------------------

void QZTradePwdModel::reqLoginTradeWay()
{
    MemberPrefGetRequest message;
    message.set_preftype(kTradePwdVerifyWayPref);
    Request::Options options;
    options.channel = kTradePwdWayChannel;
    options.timeoutMs = 0; // the attempt's own time-out covers it
    options.sockets = m_deps.sockets;
    // A refused query is ignored: the attempt's time-out ends the wait.
    Request::send<CommonStringResponse>(
        attemptScope(), Request::Connection::Platform, MemberPrefGetRequestMsgType, &message,
        [this](const CommonStringResponse &answer) {
            prefGetCallback(QString::fromStdString(answer.data()));
        },
        std::move(options));
}

void QZTradePwdModel::prefGetCallback(const QString &way)
{
    UserModel::currentUser()->setTradeVerifyType(way);
    if (way == QLatin1String("0")) {
        tradeLoginAuthType(QStringLiteral("0"), m_deps.deviceId ? m_deps.deviceId()
                                                                : CommonTools::imeiString());
        return;
    }
    pwdCheckRequest();
}

void QZTradePwdModel::pwdCheckRequest()
{
    StockPwdCheckRequest message;
    message.set_account(UserModel::currentUser()->stockAccount().toStdString());
    message.set_password(encrypted().toStdString());
    message.set_exchangetype(kTradePwdExchangeType.toStdString());
    Request::Options options;
    options.channel = kTradePwdCheckChannel;
    options.timeoutMs = 0;
    options.sockets = m_deps.sockets;
    options.onFailure = [this](const RequestFailure &failure) {
        if (failure.kind == RequestFailure::Kind::Refused)
            pwdCheckRefused(failure.message);
    };
    Request::send<CommonBoolResponse>(
        attemptScope(), Request::Connection::Platform, StockPwdCheckRequestMsgType, &message,
        [this](const CommonBoolResponse &answer) { pwdCheckCallback(answer.success()); },
        std::move(options));
}

void QZTradePwdModel::pwdCheckRefused(const QString &message)
{
    stopAttemptTimer();
    initDealImageView();
    showError(message);
}

void QZTradePwdModel::pwdCheckCallback(bool success)
{
    stopAttemptTimer();
    if (m_isPwdCheck) {
        if (answers(loginTradeVCDelegate::kPassWordCheckResult))
            m_pwdDelegate->passWordCheckResult(success);
        // A wrong password must not leave the indicators filled as if taken.
        if (!success) {
            initDealImageView();
            showError(QString::fromUtf8(kCheckFailedText));
        }
        return;
    }
    if (!success) {
        initDealImageView();
        showError(QString::fromUtf8(kCheckFailedText));
        return;
    }
    createPairsFactorVC(QStringLiteral("1"));
}

// ---- SMS step ---------------------------------------------------------------------------

void QZTradePwdModel::createPairsFactorVC(const QString &verifyType)
{
    m_smsPaneOpen = true;
    m_smsVerifyType = verifyType;
    Q_EMIT smsPaneRequested(verifyType);
}

void QZTradePwdModel::poairsFactorLoginSucess(const QString &token)
{
    const QString way = UserModel::currentUser()->tradeVerifyType();
    if (way == QLatin1String("0")) {
        tradeLoginAuthType(way, m_deps.deviceId ? m_deps.deviceId() : CommonTools::imeiString());
        return;
    }
    tradeLoginAuthType(way, token);
}

void QZTradePwdModel::poairsFactorCancelLogin()
{
    cancelAttempt();
    initDealImageView();
    m_smsPaneOpen = false;
    m_smsVerifyType.clear();
    Q_EMIT smsPaneClosed();
    Q_EMIT stateChanged();
}

// ---- Trade login ---------------------------------------------------------------------------

void QZTradePwdModel::tradeLoginAuthType(const QString &authType, const QString &authParam)
{
    TradeViewDataRequest *request = tradeViewDataRequest();
    hideError();
    if (!isAttemptPending())
        armAttemptTimer();
    request->loginTradePbRequest(UserModel::currentUser()->stockAccount(), encrypted(),
                                 kTradePwdExchangeType, authType, authParam);
}

void QZTradePwdModel::loginIsNotSuccess(const PBResponse &response, const QString &callBackMsg)
{
    stopAttemptTimer();
    const qint32 code = response.responsecode();
    QString ownerMessage = callBackMsg;
    if (code == 0) {
        StockLoginResponse answer;
        (void)response.payload().UnpackTo(&answer);
        if (answer.isunchangedpwdforlongtime() == "1") {
            Q_EMIT changePwdHintRequested();
        } else {
            m_passWord.clear();
            m_fieldText.clear();
            hideError();
            postLevelTwoSwitch();
        }
    } else if (code == TradeViewDataRequest::kDeviceUnboundCode) {
        createPairsFactorVC(QStringLiteral("0"));
    } else if (m_smsPaneOpen) {
        Q_EMIT smsErrorShown(callBackMsg);
    } else {
        initDealImageView();
        if (code == kUpgradingCode)
            ownerMessage = QString::fromUtf8(kUpgradingText);
        showError(ownerMessage);
    }
    if (answers(loginTradeVCDelegate::kLoginPwdIsNotCorrect))
        m_pwdDelegate->loginPwdIsNotCorrect(response, ownerMessage);
}

void QZTradePwdModel::isOriginalPassword()
{
    stopAttemptTimer();
    initDealImageView();
    m_noticeShown = true;
    Q_EMIT stateChanged();
}

void QZTradePwdModel::loginTimeout(bool timedOut)
{
    if (timedOut && answers(loginTradeVCDelegate::kLoginPwdTimeout))
        m_pwdDelegate->loginPwdTimeout(true);
}

// ---- Notice and hint -------------------------------------------------------------------------

void QZTradePwdModel::initializeAction()
{
    Q_EMIT webPageRequested(QLatin1String(kFindPasswordTarget), QLatin1String(kFindPasswordPath));
    m_noticeShown = false;
    initDealImageView();
}

void QZTradePwdModel::changePasswordNow()
{
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kLockActionNotification),
                                                QString(QLatin1String("")));
    Q_EMIT webPageRequested(QLatin1String(kFindPasswordTarget), QLatin1String(kFindPasswordPath));
}

void QZTradePwdModel::changePasswordLater()
{
    m_passWord.clear();
    m_fieldText.clear();
    hideError();
    postLevelTwoSwitch();
}

// ---- Helpers ---------------------------------------------------------------------------------

void QZTradePwdModel::initDealImageView()
{
    m_filled = 0;
    m_passWord.clear();
    m_fieldText.clear();
    Q_EMIT stateChanged();
}

void QZTradePwdModel::showError(const QString &text)
{
    m_errorText = text;
    m_errorHidden = false;
    Q_EMIT stateChanged();
}

void QZTradePwdModel::hideError()
{
    m_errorHidden = true;
    Q_EMIT stateChanged();
}

void QZTradePwdModel::postLevelTwoSwitch()
{
    QZNotificationCenter::defaultCenter()->post(QZBMPSwitchHandle::lev2SwitchNotification());
}

} // namespace qz
