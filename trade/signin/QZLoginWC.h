#pragma once

#include "trade/signin/QZEmailCompletion.h"
#include "trade/signin/QZLoginListDelegate.h"
#include "trade/signin/QZLoginTimeout.h"
#include "trade/signin/QZRememberedAccounts.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZMenuWindowDelegate.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QMSimpleHeaderView.h"
#include "uikit/views/QMSimpleWindow.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class DrawViewBgColor;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QZButton;
class QZLoginListVC;
class QZMenuWindowCtr;
class QZNetworking;
class QZNetworkingError;
class QZPopWindow;
class QZScheduledTimer;
class QZSocketManager;
class TextFiledCursorSet;

namespace qz {
struct QZLoginReply;
}

// The sign-in window: three account kinds, remembered accounts in a
// drop-down, the sign-in request with its eleven-second time-out, the SMS
// verification of a new computer, and the hand-over to the main window.
// Main thread only.
class QZLoginWC : public QMSimpleWindow,
                  public QZLoginListDelegate,
                  public QZPopWindowDelegate,
                  public QZMenuWindowDelegate,
                  public TextFiledCursorSetResponderDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kLoginPath = "/passport/login";
    static constexpr qint64 kConnectDelayMs = 200;
    static constexpr qint64 kSwitchDelayMs = 2500;
    static constexpr const char *kTimedOutText = "登陆超时，请重新登录";
    static constexpr const char *kNetworkErrorText = "网络出错";
    static constexpr const char *kNoServerListText = "获取服务器列表失败，请稍后重试";
    static constexpr const char *kNoMemberText = "登录失败";
    static constexpr const char *kLockActionNotification = "lockAction";

    explicit QZLoginWC(QWidget *parent = nullptr);
    ~QZLoginWC() override;

    // Where the sign-in and the server lists go; the program's own unless set
    // (tests point them at a sandbox).
    void setSocketManager(QZSocketManager *manager) { m_socketManager = manager; }
    QZSocketManager *socketManager() const;
    void setMemberHost(const QString &host) { m_memberHost = host; }
    QString memberHost() const;

    // ---- The flow ---------------------------------------------------------------------
    void loginAction();
    void reqForAutoLogin() { loginAction(); }
    // After a time-out or kick-out: signs in with the fields, marks trading
    // signed out and posts "lockAction".
    void relogin();
    void setEnable(bool enable);
    bool isFormEnabled() const { return m_enabled; }
    void showErrorTips(const QString &text);
    void cleanPwd();
    // The remembered password of the account, into the password field.
    void fillRememberedPassword(const QString &account, const QString &password);
    void synPreferencePlist();
    QVariantMap _findAccountPwdFor(const QString &account) const;

    // ---- Kinds ------------------------------------------------------------------------
    qint64 loginAccountType() const { return m_loginAccountType; }
    qint64 otherLoginType() const { return m_otherLoginType; }
    bool isPreHKAccount() const { return m_isPreHKAccount; }
    QString countryCode() const { return m_countryCode; }
    void hkAreaBtnClick();
    void otherWayLoginBtnClick();
    void popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                             bool atDetailIcon) override;

    // ---- Remembered accounts ----------------------------------------------------------
    qz::QZRememberedAccounts::List accountList() const { return m_accountList; }
    void moreAccount();
    void setupPopWindow(QWidget *anchor, int rowCount);
    QZLoginListVC *loginListVC();
    QZPopWindow *popWindow() const { return m_popWindow; }
    bool isDropDownOpen() const;
    void closeDropDown();
    void loginListVcDidSelectedAccount(QZLoginListVC *list, const QString &account) override;
    void loginListVcDidSelectedDeleteBtn(QZLoginListVC *list, QWidget *button,
                                         const QString &account) override;

    // ---- Check boxes and pages ----------------------------------------------------------
    void autoLoginAction();
    void registerAction();
    void forgetPwdAction();
    // The account field's text changed (the e-mail completion).
    void accountTextDidChange(const QString &text);

    // ---- SMS verification ---------------------------------------------------------------
    void verifyDeviceNumber();
    QWidget *verifyDeviceView() const;
    bool isVerifying() const;
    void poairsFactorLoginSucess(const QString &token);
    void poairsFactorCancelLogin();

    // ---- For tests and the shell --------------------------------------------------------
    TextFiledCursorSet *txtAccount() const { return m_txtAccount; }
    TextFiledCursorSet *txtPwd() const { return m_txtPwd; }
    QLabel *txtErrorTips() const { return m_txtErrorTips; }
    QZButton *btnLogin() const { return m_btnLogin; }
    QCheckBox *btnRememberPwd() const { return m_btnRememberPwd; }
    QCheckBox *btnAutoLogin() const { return m_btnAutoLogin; }
    QZButton *anotherWayLogin() const { return m_anotherWayLogin; }
    QZButton *hkAreaBtn() const { return m_hkAreaBtn; }
    QLabel *areaCodeTextField() const { return m_areaCodeTextField; }
    QToolButton *btnMoreAccount() const { return m_btnMoreAccount; }
    DrawViewBgColor *deviceBgView() const { return m_deviceBgView; }
    const qz::QZLoginTimeout &timeout() const { return m_timeout; }
    bool isTimerRunning() const;
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // The client the sign-in goes out on: its own, so a time-out cancels
    // nothing else.
    QZNetworking *network() const { return m_network; }

    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void awakeFromNib();
    void asyncUpdateAccountUI();
    void applyKindLayout();
    void useKind(qint64 kind);
    void loadBoxesFor(const QString &account);
    void setRemember(bool on);
    void setAutoLogin(bool on);
    void handleTimer();
    void stopTimer();
    void loginSucceededReply(const QVariant &answer, bool rememberPassword);
    void parseLoginData(const qz::QZLoginReply &reply);
    void loginFailed(const QZNetworkingError &error);
    void loginSuccess();
    void connectAndHandOver(bool rememberPassword);
    void _closeMainWindow();
    void removeVerifyPane();
    void layoutForm();

    qz::ScreenLifetime m_lifetime;
    qz::QZRememberedAccounts::List m_accountList;
    qint64 m_loginAccountType = 0;
    qint64 m_otherLoginType = 0;
    bool m_isPreHKAccount = false;
    QString m_countryCode;
    bool m_enabled = true;
    // From a success until the window switch: closing must not stop it.
    bool m_handingOver = false;
    qz::QZLoginTimeout m_timeout;
    std::shared_ptr<QZScheduledTimer> m_timer;
    qz::QZEmailCompletion m_emailCompletion;
    // The remembered account whose password fills the password field; empty
    // once the member typed one or it was cleared.
    QString m_pwdRememberedFor;
    QZSocketManager *m_socketManager = nullptr;
    QString m_memberHost;
    QZNetworking *m_network;
    // Which attempt an answer belongs to: a later attempt's answers only.
    quint64 m_attempt = 0;

    QLabel *m_txtErrorTips = nullptr;
    QWidget *m_circleImgView = nullptr;
    QWidget *m_accountCircleImgView = nullptr;
    QWidget *m_pwdCircleImgView = nullptr;
    TextFiledCursorSet *m_txtAccount = nullptr;
    TextFiledCursorSet *m_txtPwd = nullptr;
    QToolButton *m_btnMoreAccount = nullptr;
    QToolButton *m_btnCleanPwd = nullptr;
    QZButton *m_btnLogin = nullptr;
    QCheckBox *m_btnRememberPwd = nullptr;
    QCheckBox *m_btnAutoLogin = nullptr;
    QPushButton *m_btnRegister = nullptr;
    QPushButton *m_btnFogetPwd = nullptr;
    QZButton *m_hkAreaBtn = nullptr;
    QLabel *m_areaCodeTextField = nullptr;
    QLabel *m_areaCodeImgView = nullptr;
    QZButton *m_anotherWayLogin = nullptr;
    DrawViewBgColor *m_deviceBgView = nullptr;
    QPointer<QZLoginListVC> m_loginListVC;
    QPointer<QZPopWindow> m_popWindow;
    QZMenuWindowCtr *m_hkAreaCodeMenu = nullptr;
    class VerifyPane;
    std::unique_ptr<VerifyPane> m_verify;
};
