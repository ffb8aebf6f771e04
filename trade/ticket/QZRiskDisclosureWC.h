#pragma once

#include "trade/signin/QZTradePwdModel.h"
#include "trade/signin/loginTradeVCDelegate.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QCheckBox;
class QPushButton;
class QTextBrowser;
class QZBaseView;
class QZTradePwdVC;

// Shows a risk-disclosure text and takes the member's agreement to it: the
// read box ticked, then the trade password checked by the server in the
// check-only password pane laid over the text. Only a passed check agrees:
// the success closure runs and the window closes as agreed. Every other
// close (the cancel button, the close box, Esc, the opener closing it)
// counts as cancelled and runs the cancel closure once, after the window is
// gone, so no caller is left with a choice the member never agreed to. A
// wrong password ends the member's trading login and says so with
// "lockAction". A text that cannot be shown cannot be agreed to: the window
// says so and offers only the cancel button. The window knows nothing of
// what the agreement is for.
// Never a nested event loop: shown without one for the ticket, with open()
// for the alert settings.
class QZRiskDisclosureWC : public QDialog, public loginTradeVCDelegate
{
    Q_OBJECT

public:
    enum class Result { Agreed, Cancelled };

    // The two texts of the ticket, application resources of type "txt".
    static constexpr const char *kCondOrderTips = "岚舟资本证券条件单风险披露_ft";
    static constexpr const char *kGreyMarketTips = "岚舟资本证券暗盘交易风险披露_ft";
    // The phrases that link to the client agreement when needLink is set.
    static constexpr const char *kAgreementPhrase = "客户协议书";
    static constexpr const char *kOffExchangePhrase = "「场外交易」";
    static constexpr const char *kAgreementPath =
        "/v2/projects/h5/kh/modules/apply-online-hk/pdfs/"
        "client-agreement-of-securities-trading-account.pdf";
    static constexpr const char *kDocumentHostSetting = "http/documentHost";
    static constexpr const char *kLockActionNotification = "lockAction";
    // Shown instead of a text that is missing or empty.
    static constexpr const char *kUnreadableText =
        "风险披露内容未能读取，无法签署。请取消后稍后再试，或联系客服。";
    static constexpr int kWindowWidth = 560;
    static constexpr int kWindowHeight = 460;
    static constexpr int kTipsFontSize = 12;
    static constexpr int kClosePwdSide = 20;
    // From the password area's top right corner, in its title bar.
    static constexpr int kClosePwdRightInset = 8;
    static constexpr int kClosePwdTopInset = 6;

    // The pane's requests go through the dependencies' sockets (the
    // program's manager by default).
    explicit QZRiskDisclosureWC(QWidget *parent = nullptr, qz::QZTradePwdDependencies dependencies = {});
    ~QZRiskDisclosureWC() override;

    // The text resource of that name; empty when missing or unreadable.
    static QString tipsResource(const QString &name);
    // The client agreement on the document host; empty unless the host is
    // an https address with a host.
    static QUrl agreementUrl(const QString &documentHost);
    static QUrl agreementUrl();

    void setNeedLink(bool needLink) { m_needLink = needLink; }
    bool needLink() const { return m_needLink; }
    // An empty text (missing or unreadable) leaves nothing to agree to.
    void updateTips(const QString &text);
    bool isTextReadable() const { return m_textReadable; }
    // Set once, when the caller makes the window.
    void setSuccessBlock(std::function<void()> block) { m_successBlock = std::move(block); }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }

    // For the ticket: centred over the opener's window, above normal
    // windows, no modal run. Already shown: raised only.
    void showWindow();
    // For the alert settings: modal to the opener's window with open().
    void openModal();

    // The actions of the window's controls.
    void hasReadedAction();
    void sureAction();
    void cancelAction();
    void closePwdAction();
    // Opens an http or https link in the browser; false for any other.
    bool textViewClickedOnLink(const QUrl &link);

    // loginTradeVCDelegate
    unsigned implementedCallbacks() const override { return kPassWordCheckResult; }
    void passWordCheckResult(bool success) override;

    QTextBrowser *txtTips() const { return m_txtTips; }
    QCheckBox *btnHasReaded() const { return m_btnHasReaded; }
    QPushButton *btnSure() const { return m_btnSure; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    QZBaseView *pwdMaskView() const { return m_pwdMaskView; }
    QPushButton *btnClosePwd() const { return m_btnClosePwd; }
    // Null until the accept button first shows it and after the read box
    // is unticked.
    QZTradePwdVC *tradePwdVc() const;
    bool isPwdPaneShown() const;

Q_SIGNALS:
    // Once per showing, after the window closed.
    void disclosureFinished(QZRiskDisclosureWC::Result result);

protected:
    void done(int result) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpUI();
    void layoutViews();
    void showText(const QString &text);
    void placePwdPane();
    void removePwdPane();
    void dropPwdPane();
    void updateBtnSureState();
    void addLinks();
    void opened();
    void passWordChecked(bool success);

    qz::QZTradePwdDependencies m_dependencies;
    QTextBrowser *m_txtTips = nullptr;
    QCheckBox *m_btnHasReaded = nullptr;
    QPushButton *m_btnSure = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QZBaseView *m_pwdMaskView = nullptr;
    QPushButton *m_btnClosePwd = nullptr;
    QPointer<QZTradePwdVC> m_tradePwdVc;
    bool m_needLink = false;
    bool m_textReadable = false;
    bool m_showing = false;
    std::function<void()> m_successBlock;
    std::function<void()> m_cancelBlock;
};
