#pragma once

#include "trade/ticket/LoginDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QZScheduledTimer;
class QZSocketManager;
class TradeViewDataRequest;
class loginTradeVCDelegate;

namespace qz {

class ScreenLifetime;

// What the unlock talks through; tests replace them.
struct QZTradePwdDependencies
{
    // The program's manager when null.
    QZSocketManager *sockets = nullptr;
    // RSA encryption of the common tools when not set.
    std::function<QString(const QString &)> encrypt;
    // The device identifier of the common tools when not set.
    std::function<QString()> deviceId;
};

// The trade-password unlock without its window: takes the digits, asks the
// verification way, runs the device or the phone path, sends the trade login
// and reads its answer. Every attempt has one 10 s time-out covering the way
// query, the password check and the trade login; a new attempt, a time-out
// or a disappearance drops what the earlier attempt still waits for, so a
// late answer changes nothing. The pane's window reflects the state and
// opens what the signals ask for. Requests and timers are registered in the
// given lifetime.
class QZTradePwdModel : public QObject, public LoginDelegate
{
    Q_OBJECT

public:
    static constexpr int kDigits = 6;
    static constexpr qint64 kAttemptTimeoutMs = 10000;
    static constexpr const char *kTimeoutText = "密码验证超时，请稍候再试！";
    static constexpr const char *kCheckFailedText = "密码校验错误！";
    static constexpr const char *kUpgradingText = "正在升级融资账户,请稍后重试！";
    static constexpr const char *kLockActionNotification = "lockAction";
    static constexpr const char *kFindPasswordTarget = "11003";
    static constexpr const char *kFindPasswordPath = "/trade-pwd/find/step1";
    static constexpr qint32 kUpgradingCode = 20029;

    using Dependencies = QZTradePwdDependencies;

    QZTradePwdModel(ScreenLifetime &lifetime, bool isPwdCheck, Dependencies dependencies = {},
                    QObject *parent = nullptr);
    ~QZTradePwdModel() override;

    bool isPwdCheck() const { return m_isPwdCheck; }
    // Not owned; must outlive the model or be cleared.
    void setPwdDelegate(loginTradeVCDelegate *delegate) { m_pwdDelegate = delegate; }
    loginTradeVCDelegate *pwdDelegate() const { return m_pwdDelegate; }

    // ---- Input ------------------------------------------------------------

    // The hidden field's text changed: returns what the field must hold
    // (digits only, at most six) and starts an attempt on the sixth digit.
    QString controlTextDidChange(const QString &text);
    // The field's text and what the indicators show.
    const QString &fieldText() const { return m_fieldText; }
    int filledCount() const { return m_filled; }
    bool hasPassword() const { return !m_passWord.isEmpty(); }

    // Before each appearance: error hidden and emptied, indicators and the
    // field empty.
    void prepareAppearance();
    // Drops the attempt in flight (the screen disappeared).
    void cancelAttempt();

    // ---- SMS step ------------------------------------------------------------

    bool isSmsPaneOpen() const { return m_smsPaneOpen; }
    const QString &smsVerifyType() const { return m_smsVerifyType; }
    void poairsFactorLoginSucess(const QString &token);
    // The SMS pane's cancel or its close button.
    void poairsFactorCancelLogin();

    // ---- Notice and hint -------------------------------------------------------

    bool isNoticeShown() const { return m_noticeShown; }
    // The notice button or Return while the notice shows.
    void initializeAction();
    // The 90-day hint's two buttons.
    void changePasswordNow();
    void changePasswordLater();

    // ---- What the error label shows ---------------------------------------------

    const QString &errorText() const { return m_errorText; }
    bool isErrorHidden() const { return m_errorHidden; }

    bool isAttemptPending() const;

    // ---- LoginDelegate ------------------------------------------------------------

    unsigned implementedCallbacks() const override
    {
        return kLoginIsNotSuccess | kIsOriginalPassword | kLoginTimeout;
    }
    void loginIsNotSuccess(const PBResponse &response, const QString &callBackMsg) override;
    void isOriginalPassword() override;
    void loginTimeout(bool timedOut) override;

Q_SIGNALS:
    // Indicators, error label or layout changed.
    void stateChanged();
    // Close any SMS pane, then open one of this verify type in the password
    // area and have it send the code.
    void smsPaneRequested(const QString &verifyType);
    void smsPaneClosed();
    // The SMS pane's error text.
    void smsErrorShown(const QString &text);
    void changePwdHintRequested();
    // The find-trade-password page (target, fallback path).
    void webPageRequested(const QString &target, const QString &fallbackPath);

private:
    bool answers(unsigned callback) const;
    void loginAction();
    void reqLoginTradeWay();
    void prefGetCallback(const QString &way);
    void pwdCheckRequest();
    void pwdCheckRefused(const QString &message);
    void pwdCheckCallback(bool success);
    void createPairsFactorVC(const QString &verifyType);
    void tradeLoginAuthType(const QString &authType, const QString &authParam);
    void armAttemptTimer();
    void stopAttemptTimer();
    void attemptTimedOut();
    QObject *attemptScope();
    void dropAttemptRequests();
    void initDealImageView();
    void showError(const QString &text);
    void hideError();
    void postLevelTwoSwitch();
    QString encrypted() const;
    TradeViewDataRequest *tradeViewDataRequest();

    ScreenLifetime &m_lifetime;
    bool m_isPwdCheck = false;
    Dependencies m_deps;
    loginTradeVCDelegate *m_pwdDelegate = nullptr;
    QString m_fieldText;
    QString m_passWord;
    int m_filled = 0;
    QString m_errorText;
    bool m_errorHidden = true;
    bool m_smsPaneOpen = false;
    QString m_smsVerifyType;
    bool m_noticeShown = false;
    TradeViewDataRequest *m_request = nullptr;
    QPointer<QObject> m_attemptScope;
    std::shared_ptr<QZScheduledTimer> m_timer;
};

} // namespace qz
