#pragma once

#include "trade/signin/QZPairsFactorDelegate.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/web/WebJumpVCDelegate.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QDialog;
class QPushButton;
class QZModifyDealPasswordWindow;
class QZPairsFactorVC;
class QZPopUpButton;

// The settings window's security tab: the trade-login verification way
// (bound device or phone code, member preference 26 over HTTP), changed only
// after an SMS check, and the change-login-password page and the
// change-trade-password window. A way the server refuses is neither stored
// nor announced.
class QZSafeSetter : public QWidget, public QZPairsFactorDelegate, public WebJumpVCDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kDeviceTitle = "绑定设备ID";
    static constexpr const char *kPhoneTitle = "手机号验证";
    static constexpr const char *kDoubleFactors = "DoubleFactors";
    static constexpr const char *kQueryPath = "/memberpref/queryPref";
    static constexpr const char *kSetPath = "/memberpref/setPref";
    static constexpr const char *kLoginPasswordTarget = "11001";
    static constexpr const char *kLoginPasswordPath = "/login-pwd/upd/index";

    explicit QZSafeSetter(QWidget *parent = nullptr);
    ~QZSafeSetter() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    QZPopUpButton *verifyBtn() const { return m_verifyBtn; }
    QDialog *configWC() const;
    QZPairsFactorVC *verifyDeviceView() const;
    QZModifyDealPasswordWindow *dealPasswordWindow() const { return m_dealPasswordWindow.get(); }

    void otherVerifyBtnClick();
    void modifyLoginPassword();
    void modifyDealPassword();
    // Selects the stored way's item; another value leaves the selection.
    void updateVerifyState();

    // QZPairsFactorDelegate
    unsigned implementedCallbacks() const override { return kLoginSuccess | kCancelLogin; }
    void poairsFactorLoginSucess(const QString &token) override;
    void poairsFactorCancelLogin() override;
    // WebJumpVCDelegate
    void webJumpSucess(const QVariantMap &answer) override;
    void webJumpFailureURL(const QString &fallbackAddress) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void queryVerifyWay();
    void verifyDeviceNumber();
    void setPrefAnswered(const QString &way, const QVariantMap &answer);
    void closeConfigWC();

    qz::ScreenLifetime m_lifetime{this};
    QWidget *m_bgView = nullptr;
    QZPopUpButton *m_verifyBtn = nullptr;
    QPushButton *m_loginPasswordBtn = nullptr;
    QPushButton *m_dealPasswordBtn = nullptr;
    QPointer<QDialog> m_configWC;
    QPointer<QZPairsFactorVC> m_verifyDeviceView;
    std::unique_ptr<QZModifyDealPasswordWindow> m_dealPasswordWindow;
};
