#pragma once

#include "trade/signin/PwdDrawDelegate.h"
#include "trade/signin/QZPairsFactorDelegate.h"
#include "trade/signin/QZTradePwdModel.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/web/WebJumpVCDelegate.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QZAlertView;
class QZAlertWindow;
class QZPairsFactorVC;
class PBResponse;
class PwdView;
class loginTradeVCDelegate;

// The trade-password pane: six indicators over a hidden field that takes the
// digits, laid over a trading screen while trading is locked. The logic is
// QZTradePwdModel's; the pane lays out, paints and forwards input. Its
// requests and timers live in its screen lifetime: the owner calls
// lifetime().appear() when it shows the pane and disappear() when it hides
// it.
class QZTradePwdVC : public QWidget,
                     public PwdDrawDelegate,
                     public QZPairsFactorDelegate,
                     public WebJumpVCDelegate
{
    Q_OBJECT

public:
    static constexpr int kPwdAreaWidth = 320;
    static constexpr int kPwdAreaHeight = 220;
    static constexpr int kFastTradeCenterY = -15;

    QZTradePwdVC(bool isFastTrade, bool isDefTheme, QWidget *parent = nullptr,
                 qz::QZTradePwdDependencies dependencies = {}, bool isPwdCheck = false);
    ~QZTradePwdVC() override;

    // Check-only mode (the risk disclosure's password confirmation).
    static QZTradePwdVC *initWithDealPwdVCIsFastTarde(bool isFastTrade, bool isDefTheme,
                                                      bool isPwdCheck, QWidget *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    qz::QZTradePwdModel &model() { return *m_model; }

    // A host's pane over its whole area: one that is up is raised and fitted
    // again, else a new one (fast-trade form, own theme) is laid on top,
    // reporting to the delegate, its lifetime started when shown is true.
    static void coverHost(QPointer<QZTradePwdVC> &pane, QWidget *host, loginTradeVCDelegate *delegate,
                          bool shown);
    // Takes a host's pane away: it ends, reports nothing more and is freed
    // once its own answer, which may be on the stack, is done.
    static void dismiss(QPointer<QZTradePwdVC> &pane);
    // A host's part of a trade-login answer: a refusal keeps trading locked
    // with the pane up; code 0 takes the pane away and unlocks. Whether it
    // unlocked.
    static bool takeLoginAnswer(const PBResponse &response, QPointer<QZTradePwdVC> &pane);

    // Not owned; must outlive the pane or be cleared.
    void setPwdDelegate(loginTradeVCDelegate *delegate);
    // The account label; the owner may set it.
    QLabel *userName() const { return m_userName; }
    QLineEdit *tempTextFied() const { return m_tempTextFied; }
    QLabel *errorPrompt() const { return m_errorPrompt; }
    QZPairsFactorVC *pairsFactorVC() const;
    QZAlertWindow *changePwdAlertWc() const;
    QZAlertView *changePwdAlert() const;
    bool isFastTrade() const { return m_isFastTrade; }

    // PwdDrawDelegate
    void mouseDownClick(PwdView *view) override;
    // QZPairsFactorDelegate
    unsigned implementedCallbacks() const override { return kLoginSuccess | kCancelLogin; }
    void poairsFactorLoginSucess(const QString &token) override;
    void poairsFactorCancelLogin() override;
    // WebJumpVCDelegate
    void webJumpSucess(const QVariantMap &answer) override;
    void webJumpFailureURL(const QString &fallbackAddress) override;

    // Button actions.
    void forgetPwdAction();
    void InitializeAction();
    void removePoairsFactor();

    // Where the web page would open (tests); empty until one is asked.
    const QString &lastWebTarget() const { return m_lastWebTarget; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpUI();
    void layoutViews();
    void refresh();
    void isHiddenTxtLabel(bool hidden);
    void textChanged(const QString &text);
    void createPairsFactorVC(const QString &verifyType);
    void closePairsFactorVC();
    void showSmsError(const QString &text);
    void showChangePwdTipsWindow();
    void openWebPage(const QString &target, const QString &fallbackPath);
    void focusField();
    QColor themeColor(const char *key, const char *fixed, double alpha = 1.0) const;
    QPixmap themeImage(const char *name) const;

    qz::ScreenLifetime m_lifetime{this};
    std::unique_ptr<qz::QZTradePwdModel> m_model;
    bool m_isFastTrade = false;
    bool m_isDefTheme = false;

    PwdView *m_bgView = nullptr;
    PwdView *m_pwdView = nullptr;
    QWidget *m_topView = nullptr;
    QLabel *m_loginTitle = nullptr;
    QLabel *m_userTitle = nullptr;
    QLabel *m_tradePwdTitle = nullptr;
    QLabel *m_userName = nullptr;
    QPushButton *m_forgetPwdBtn = nullptr;
    QWidget *m_lineView = nullptr;
    QWidget *m_fengeLine = nullptr;
    QLineEdit *m_tempTextFied = nullptr;
    QLabel *m_errorPrompt = nullptr;
    QLabel *m_InitializeTxt = nullptr;
    QPushButton *m_InitializeBtn = nullptr;
    QPushButton *m_removeBtn = nullptr;
    std::array<QLabel *, qz::QZTradePwdModel::kDigits> m_textFiledArr{};
    QPointer<QZPairsFactorVC> m_pairsFactorVC;
    QPointer<QZAlertWindow> m_changePwdAlertWc;
    QPointer<QZAlertView> m_changePwdAlert;
    QPointer<QWidget> m_filteredWindow;
    QString m_lastWebTarget;
};
