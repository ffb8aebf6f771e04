/*
 * Runs a change of the trade password in two stages: an unlock by trade login if trading is
 * locked, then the old, new and repeated password window. Requests go out through one
 * TradeViewDataRequest, and the answers come back through the LoginDelegate methods, which decide
 * whether to open the window, prompt again or report the result. The unlocked state lives in
 * UserModel, so a later call can skip the prompt. Window and prompt are built on first use and
 * then reused, which is why their fields are cleared between uses. Passwords are encrypted with
 * the public key before they are handed to the request.
 */
#include "trade/signin/QZModifyDealPasswordWindow.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/member/UserModel.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/QZViewGeometry.h"

#include "PBEnvelope.pb.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kModifyDealPasswordWidth = 380;
constexpr int kModifyDealPasswordHeight = 230;
constexpr int kModifyDealPromptWidth = 280;
constexpr int kModifyDealPromptHeight = 100;
const QString kModifyDealExchangeType = QStringLiteral("K");

QLabel *modifyDealLabel(QWidget *parent, const QString &text, int pixelSize, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    // An invalid colour leaves the label's palette alone, so the label follows its parent's
    // palette, including later changes. The window's captions rely on this; the prompt's labels
    // pass fixed colours.
    if (color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QLineEdit *modifyDealSecureField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    // These are hints to the input method: do not store the typed text and do not offer
    // predictions from it.
    field->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return field;
}

// The prompt's accessory measures from its lower-left corner.
QRect modifyDealPromptFrame(int x, int y, int width, int height)
{
    // Flips y, since Qt counts from the top. With a height of 100, y 75 and height 20 give top 100
    // - 75 - 20 = 5, and y 50 gives 30, so the larger y is the upper row.
    return QRect(x, kModifyDealPromptHeight - y - height, width, height);
}

} // namespace

QZModifyDealPasswordWindow::QZModifyDealPasswordWindow(QObject *parent) : QObject(parent) {}

QZModifyDealPasswordWindow::~QZModifyDealPasswordWindow()
{
    // Neither top-level widget has a parent, so nothing else here frees them. Both pointers are
    // QPointers: one never built or already destroyed reads as null, and deleting null does
    // nothing. The request is a child of this object and goes with it.
    delete m_alertView.data();
    delete m_window.data();
}

// Defined here and not inline because turning the QPointer into a plain pointer needs the complete
// QDialog type, which the header only forward-declares.
QDialog *QZModifyDealPasswordWindow::alertView() const
{
    return m_alertView;
}

TradeViewDataRequest *QZModifyDealPasswordWindow::tradeViewDataRequest()
{
    // Created once, but the sockets and the delegate are set again on every call, so a manager
    // given to setSockets later still applies from the next request on.
    if (!m_request)
        m_request = new TradeViewDataRequest(this);
    m_request->setSockets(m_sockets);
    m_request->setQzLoginDelegate(this);
    return m_request;
}

void QZModifyDealPasswordWindow::makeWindow()
{
    // Repeated calls are harmless, so callers run this before touching the fields. The QPointer
    // turns null if the window is destroyed, and the next call then builds the window and all its
    // fields anew.
    if (m_window)
        return;
    // A top-level window of its own; this object frees it.
    m_window = new QWidget;
    m_window->setObjectName(QStringLiteral("QZModifyDealPasswordWindow"));
    m_window->setWindowTitle(QString::fromUtf8(kTitle));
    m_window->setFixedSize(kModifyDealPasswordWidth, kModifyDealPasswordHeight);
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(36, 28, 36, 24);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    m_olderPassword = modifyDealSecureField(m_window, "olderPassword");
    m_modifyPassword = modifyDealSecureField(m_window, "modifyPassword");
    m_sureModifyPassword = modifyDealSecureField(m_window, "sureModifyPassword");
    // Pairs each caption with its field; the position in the table is the grid row, 0 to 2, so
    // reordering entries reorders the form.
    const struct
    {
        const char *title;
        QLineEdit *field;
    } rows[] = {{"原交易密码：", m_olderPassword},
                {"新交易密码：", m_modifyPassword},
                {"确认新密码：", m_sureModifyPassword}};
    int row = 0;
    for (const auto &r : rows) {
        // No colour of its own: the caption takes the window's (applySkin).
        grid->addWidget(modifyDealLabel(m_window, QString::fromUtf8(r.title), 13, QColor()), row,
                        0);
        r.field->setFixedHeight(26);
        grid->addWidget(r.field, row, 1);
        ++row;
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    m_sureBtn = new QPushButton(QStringLiteral("确认修改"), m_window);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    m_sureBtn->setFixedSize(120, 30);
    m_sureBtn->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_sureBtn);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_sureBtn, &QPushButton::clicked, this, &QZModifyDealPasswordWindow::sure);
}

// Uses m_window unchecked, so makeWindow must have run first.
void QZModifyDealPasswordWindow::applySkin()
{
    // The skin's text needs the skin's ground: on the platform's light window
    // the dark skin's captions were light on white. The instance is kept, so
    // each showing takes the skin of the moment; the captions and fields
    // take it from the window's palette.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor text = skin->colorForName(qz::kTheme_t_main);
    m_window->setAutoFillBackground(true);
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, skin->colorForName(qz::kTheme_pop_bg));
    palette.setColor(QPalette::WindowText, text);
    // Base and Text colour the line edits, while Window and WindowText colour the ground and the
    // captions.
    palette.setColor(QPalette::Base, skin->colorForName(qz::kTheme_edit_bg));
    palette.setColor(QPalette::Text, text);
    m_window->setPalette(palette);
}

// Reached after a successful unlock. Unlike the already unlocked path in changeTradePwd, it also
// centres the window.
void QZModifyDealPasswordWindow::showWindow()
{
    makeWindow();
    applySkin();
    m_window->show();
    QZViewGeometry::centerOnScreen(m_window);
    m_window->raise();
    m_window->activateWindow();
}

void QZModifyDealPasswordWindow::changeTradePwd()
{
    if (UserModel::currentUser()->hasLoginStockAccount()) {
        makeWindow();
        applySkin();
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    // Only sends the login; the window opens later, when loginWhetherOrNotSuccess reports success.
    loginTradePwd();
}

// ---- The unlock prompt -------------------------------------------------------------------

void QZModifyDealPasswordWindow::loginTradePwd(const QString &errorText)
{
    // Built on the first run only. A later run keeps the widgets and empties the password field,
    // so the earlier entry does not reappear.
    if (!m_alertView) {
        m_alertView = new QDialog;
        m_alertView->setObjectName(QStringLiteral("modifyDealLoginAlert"));
        m_alertView->setWindowTitle(QStringLiteral("解锁交易"));
        m_alertView->setModal(true);
        auto *layout = new QVBoxLayout(m_alertView);
        auto *head = new QHBoxLayout;
        auto *icon = new QLabel(m_alertView);
        icon->setPixmap(QZSkinThemeManager::shareSkinManager()
                            ->imageForName(QStringLiteral("QZTrade_locked"))
                            .scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        head->addWidget(icon);
        auto *message = modifyDealLabel(m_alertView, QStringLiteral("解锁交易"), 14, Qt::black);
        QFont bold = message->font();
        bold.setBold(true);
        message->setFont(bold);
        head->addWidget(message, 1);
        layout->addLayout(head);

        auto *accessory = new QWidget(m_alertView);
        accessory->setFixedSize(kModifyDealPromptWidth, kModifyDealPromptHeight);
        modifyDealLabel(accessory, QStringLiteral("交易账户:"), 12, Qt::black)
            ->setGeometry(modifyDealPromptFrame(5, 75, 70, 20));
        m_loginAccount = modifyDealLabel(accessory, QString(), 12, QColor(QStringLiteral("#000000")));
        m_loginAccount->setObjectName(QStringLiteral("loginAccount"));
        m_loginAccount->setGeometry(modifyDealPromptFrame(70, 75, 160, 20));
        modifyDealLabel(accessory, QStringLiteral("交易密码:"), 12, Qt::black)
            ->setGeometry(modifyDealPromptFrame(5, 50, 70, 20));
        m_loginInputPwd = modifyDealSecureField(accessory, "loginInputPwd");
        m_loginInputPwd->setAttribute(Qt::WA_MacShowFocusRect, false);
        m_loginInputPwd->setGeometry(modifyDealPromptFrame(70, 50, 100, 20));
        // The text given here is only a start value; it is set again below on every run.
        m_loginErrorTitle =
            modifyDealLabel(accessory, QString::fromUtf8(kWrongPasswordText), 10, Qt::red);
        m_loginErrorTitle->setObjectName(QStringLiteral("loginErrorTitle"));
        m_loginErrorTitle->setGeometry(modifyDealPromptFrame(175, 45, 120, 20));
        m_loginErrorTitle->setWordWrap(true);
        layout->addWidget(accessory);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *cancel = new QPushButton(QStringLiteral("取消"), m_alertView);
        cancel->setObjectName(QStringLiteral("loginCancel"));
        auto *ok = new QPushButton(QStringLiteral("确认"), m_alertView);
        ok->setObjectName(QStringLiteral("loginConfirm"));
        ok->setDefault(true);
        buttons->addWidget(cancel);
        buttons->addWidget(ok);
        layout->addLayout(buttons);
        // The two buttons end the modal run with Accepted or Rejected, which is what runPrompt
        // turns into true or false.
        connect(ok, &QPushButton::clicked, m_alertView, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, m_alertView, &QDialog::reject);
    } else {
        m_loginInputPwd->clear();
    }
    // Set on each run, not at construction, because the dialog outlives a single run and the
    // current account may differ by then.
    m_loginAccount->setText(UserModel::currentUser()->stockAccount());
    // A second factor the prompt cannot give is named by the server's text.
    m_loginErrorTitle->setText(errorText.isEmpty() ? QString::fromUtf8(kWrongPasswordText)
                                                   : errorText);
    // Hidden on a first run, with m_index 0 and no errorText. After one refusal m_index is 1 and
    // the default text shows; a text passed in shows whatever the count.
    m_loginErrorTitle->setVisible(m_index > 0 || !errorText.isEmpty());
    // Cancelling ends the repetition: no request is sent, so no refusal follows that would open
    // the prompt again.
    if (!runPrompt(m_alertView))
        return;
    tradeViewDataRequest()->loginTradePbRequest(
        UserModel::currentUser()->stockAccount(),
        CommonTools::rsaEncryptWithPubKey(m_loginInputPwd->text()), kModifyDealExchangeType,
        QString(QLatin1String("")), QString(QLatin1String("")));
    // The typed password is not kept once sealed.
    m_loginInputPwd->clear();
}

bool QZModifyDealPasswordWindow::runPrompt(QDialog *prompt)
{
    // exec runs its own event loop and returns only when the dialog is closed, so the caller can
    // read the password field straight afterwards.
    return prompt->exec() == QDialog::Accepted;
}

void QZModifyDealPasswordWindow::loginWhetherOrNotSuccess(bool success)
{
    if (success) {
        // A success ends the run of refusals, so a later prompt starts without the error text.
        m_index = 0;
        UserModel::currentUser()->setHasLoginStockAccount(true);
        showWindow();
        return;
    }
    // Counted before the prompt is run again, because loginTradePwd reads m_index to decide
    // whether the error shows.
    ++m_index;
    UserModel::currentUser()->setHasLoginStockAccount(false);
    loginTradePwd();
}

void QZModifyDealPasswordWindow::loginIsNotSuccess(const PBResponse &response,
                                                   const QString &callBackMsg)
{
    const qint32 code = response.responsecode();
    // These two reach no other method: without this the prompt would close
    // and the member hear nothing.
    if (code != TradeViewDataRequest::kDeviceUnboundCode &&
        code != TradeViewDataRequest::kSecondFactorCode)
        return;
    UserModel::currentUser()->setHasLoginStockAccount(false);
    // The text passed is the server's or, if that is empty, the default one, so the error label is
    // visible even while m_index is 0. This path does not raise m_index.
    loginTradePwd(callBackMsg.isEmpty() ? QString::fromUtf8(kWrongPasswordText) : callBackMsg);
}

// ---- The change ----------------------------------------------------------------------------

void QZModifyDealPasswordWindow::sure()
{
    // Makes sure the fields exist, even when this is called before the window was ever shown.
    makeWindow();
    // The comparison is made locally, before anything is sent. A mismatch clears all three fields,
    // so the old password has to be typed again too.
    if (m_modifyPassword->text() != m_sureModifyPassword->text()) {
        runAlert(QString::fromUtf8(kMismatchText));
        emptyFields();
        return;
    }
    // The fields keep their content while the request is out; modifyPassword empties them once the
    // answer arrives.
    tradeViewDataRequest()->reqForStockChangePasswordInfo(
        CommonTools::rsaEncryptWithPubKey(m_olderPassword->text()),
        CommonTools::rsaEncryptWithPubKey(m_modifyPassword->text()));
}

void QZModifyDealPasswordWindow::modifyPassword(quint32 status)
{
    if (status == 0) {
        runAlert(QString::fromUtf8(kSuccessText));
        // Runs once the alert is dismissed. The window is hidden, not deleted, so the same
        // instance serves the next change. On failure it stays as it is, with empty fields for
        // another try.
        if (m_window)
            m_window->hide();
        emptyFields();
        return;
    }
    runAlert(QString::fromUtf8(kFailureText));
    emptyFields();
}

void QZModifyDealPasswordWindow::runAlert(const QString &informativeText)
{
    // The title doubles as the main text, and the outcome goes below it as informative text.
    // NoButton leaves the box without standard buttons, so the one added below is the only one.
    QMessageBox alert(QMessageBox::Information, QString::fromUtf8(kTitle),
                      QString::fromUtf8(kTitle), QMessageBox::NoButton, m_window);
    alert.setInformativeText(informativeText);
    alert.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    alert.exec();
}

void QZModifyDealPasswordWindow::emptyFields()
{
    // The fields are null until makeWindow has run, so each is checked.
    for (QLineEdit *field : {m_olderPassword, m_modifyPassword, m_sureModifyPassword})
        if (field)
            field->clear();
}
