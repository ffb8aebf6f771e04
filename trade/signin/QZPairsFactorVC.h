#pragma once

#include "trade/signin/QZPairsFactorModel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QZButton;
class QZNetworkingError;
class QZPairsFactorDelegate;
class QZScheduledTimer;
class QFrame;

// The SMS verification pane: asks the member service for a code, submits
// the code typed and, where the mode asks for it, binds this computer to the
// member. The caller embeds the pane (it is the widget itself), sets the
// mode before the first show or loadView(), and hears the outcome through
// its delegate.
class QZPairsFactorVC : public QWidget
{
    Q_OBJECT

public:
    static QZPairsFactorVC *pairsFactorInitWithTradeLogin(bool tradeLogin,
                                                          QWidget *parent = nullptr);
    explicit QZPairsFactorVC(bool tradeLogin, QWidget *parent = nullptr);
    ~QZPairsFactorVC() override;

    // Before the view loads.
    void setCountryCode(const QString &countryCode);
    void setIsHKPhone(bool hkPhone);
    void setVerifyType(const QString &verifyType);
    void setIsSetPairs(bool setPairs);
    void setDelegate(QZPairsFactorDelegate *delegate) { m_delegate = delegate; }
    QZPairsFactorDelegate *delegate() const { return m_delegate; }

    // Builds and dresses the mode's group; the first show does it too.
    void loadView();
    bool isViewLoaded() const { return m_viewLoaded; }

    // Sends the first code.
    void gainAuthCode();
    // Asks for a code, unless a countdown runs.
    void sendAuthCodeAction();
    // Submits the typed code.
    void loginAction();
    // Empties both code fields and tells the delegate the member gave up.
    void loginCancelAction();
    // The cancel button of the sign-in group: tells the delegate, fields kept.
    void cancelActionBtn();
    // Binds this computer to the member.
    void AuthenticationSuccessUploadDeviceNumber();

    const qz::QZPairsFactorModel &model() const { return m_model; }
    const QString &token() const { return m_token; }
    bool isClick() const { return m_isClick; }
    bool isCountingDown() const;

    // The mode's parts, for the caller and tests.
    QLabel *titleLabel() const;
    QLabel *errorLabel() const;
    QLineEdit *codeField() const;
    QPushButton *resendButton() const;

    // The device facts the binding sends.
    static QString deviceType();
    static QString deviceName();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLoginGroup();
    void buildTradeGroup();
    void titleSetName();
    void openCountdown(QPushButton *button);
    void countdownFired();
    void showError(const QString &text);
    void hideError();
    void showTransportFailure(const QZNetworkingError &error);
    QString tradeVerifyType() const;
    void post(const char *path, const QVariantMap &fields,
              void (QZPairsFactorVC::*handler)(const QVariantMap &));
    void sendAnswered(const QVariantMap &answer);
    void useAnswered(const QVariantMap &answer);
    void bindAnswered(const QVariantMap &answer);
    bool delegateAnswers(unsigned callback) const;

    qz::QZPairsFactorModel m_model;
    QZPairsFactorDelegate *m_delegate = nullptr;
    QString m_token;
    bool m_isClick = false;
    bool m_viewLoaded = false;
    int m_counter = 0;
    QPointer<QPushButton> m_countdownButton;
    std::shared_ptr<QZScheduledTimer> m_timer;

    // Sign-in group.
    QWidget *m_loginAuthView = nullptr;
    QLabel *m_loginTit = nullptr;
    QFrame *m_loginCodeBgView = nullptr;
    QLineEdit *m_loginAuthCode = nullptr;
    QPushButton *m_sendAuthCodeBtn = nullptr;
    QPushButton *m_loginBtn = nullptr;
    QPushButton *m_gainAuthCodeBtn = nullptr;
    QLabel *m_loginErrTxt = nullptr;
    QZButton *m_qzBtn = nullptr;

    // Trade group.
    QWidget *m_tradeAuthView = nullptr;
    QLabel *m_tradeTit = nullptr;
    QFrame *m_tradeCodeBgView = nullptr;
    QLineEdit *m_tradeCodeBtn = nullptr;
    QPushButton *m_tradeSendCodeBtn = nullptr;
    QPushButton *m_tradeFixBtn = nullptr;
    QPushButton *m_tradeCancelBtn = nullptr;
    QLabel *m_errorTxt = nullptr;
};
