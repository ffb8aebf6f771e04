#pragma once

#include "trade/ticket/LoginDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class TradeViewDataRequest;
class QZSocketManager;

// The change-trade-password window: old, new and repeated password and a
// confirm button. A change needs trading unlocked; while it is locked the
// window first runs its own unlock prompt, a plain trade login, and repeats
// it after every refusal until the member cancels. The modal runs are
// virtual so tests can answer them.
class QZModifyDealPasswordWindow : public QObject, public LoginDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kTitle = "修改交易密码";
    static constexpr const char *kMismatchText = "输入密码与确认密码不相同";
    static constexpr const char *kSuccessText = "修改交易密码成功";
    static constexpr const char *kFailureText = "修改交易密码失败";
    static constexpr const char *kWrongPasswordText = "密码错误!";

    explicit QZModifyDealPasswordWindow(QObject *parent = nullptr);
    ~QZModifyDealPasswordWindow() override;

    // Shows the window when trading is unlocked, else runs the prompt first.
    virtual void changeTradePwd();
    // The confirm button.
    void sure();

    // nullptr until first made.
    QWidget *window() const { return m_window; }
    QLineEdit *olderPassword() const { return m_olderPassword; }
    QLineEdit *modifyPassword() const { return m_modifyPassword; }
    QLineEdit *sureModifyPassword() const { return m_sureModifyPassword; }
    // The prompt's parts; null until the prompt is first run.
    QDialog *alertView() const;
    QLineEdit *loginInputPwd() const { return m_loginInputPwd; }
    QLabel *loginErrorTitle() const { return m_loginErrorTitle; }
    qint64 index() const { return m_index; }

    // The program's manager unless set (tests).
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // LoginDelegate
    unsigned implementedCallbacks() const override
    {
        return kLoginWhetherOrNotSuccess | kModifyPassword | kLoginIsNotSuccess;
    }
    void loginWhetherOrNotSuccess(bool success) override;
    void modifyPassword(quint32 status) override;
    void loginIsNotSuccess(const PBResponse &response, const QString &callBackMsg) override;

protected:
    // Runs the prompt modally: true for "确认".
    virtual bool runPrompt(QDialog *prompt);
    // A modal informational alert titled "修改交易密码" with one "确认".
    virtual void runAlert(const QString &informativeText);

private:
    void makeWindow();
    void applySkin();
    void showWindow();
    void loginTradePwd(const QString &errorText = QString());
    void emptyFields();
    TradeViewDataRequest *tradeViewDataRequest();

    QPointer<QWidget> m_window;
    QLineEdit *m_olderPassword = nullptr;
    QLineEdit *m_modifyPassword = nullptr;
    QLineEdit *m_sureModifyPassword = nullptr;
    QPushButton *m_sureBtn = nullptr;
    QPointer<QDialog> m_alertView;
    QLineEdit *m_loginInputPwd = nullptr;
    QLabel *m_loginErrorTitle = nullptr;
    QLabel *m_loginAccount = nullptr;
    TradeViewDataRequest *m_request = nullptr;
    QZSocketManager *m_sockets = nullptr;
    qint64 m_index = 0;
};
