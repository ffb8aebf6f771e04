/*
 * Runs the SMS check in a pane that is built as one of two groups, sign-in or trade, chosen by the
 * model's trade flag. An accepted request for a code starts a countdown that blocks further
 * requests; an accepted code yields a token, after which the pane either binds this computer or
 * tells the delegate at once. The requests go out through post(), and their answers come back to
 * sendAnswered(), useAnswered() and bindAnswered(). The mobile number reaches the model in
 * loadView(), so the view has to load before a code is requested or submitted.
 */
#include "trade/signin/QZPairsFactorVC.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZScheduler.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/http/RequestErrorDataModel.h"
#include "session/member/UserModel.h"
#include "trade/signin/QZPairsFactorDelegate.h"
#include "trade/signin/QZSignInLook.h"
#include "uikit/views/QZButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPairsFactor, "lanzhou.signin.sms")

namespace {

const char *const kPairsFactorSendPath = "/passport/sms/auth-code/send";
const char *const kPairsFactorUsePath = "/passport/sms/auth-code/use";
const char *const kPairsFactorBindPath = "/member/device/bind";
// The sign-in group wears fixed colours, while the trade group takes most of its colours from the
// skin.
const char *const kPairsFactorTextColor = "#181818";
// Shared by the build and by bindAnswered(), which dresses the login button anew and must give it
// the same orange.
const char *const kPairsFactorSignInOrange = "#FF8200";

QColor pairsFactorTheme(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Writes the colour as #AARRGGBB, a form Qt style sheets read with the alpha first: #FB8557
// becomes "#fffb8557". An invalid colour has no usable name and becomes "transparent".
QString pairsFactorCss(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("transparent");
}

// Filled by position at the call sites, as text, background, radius, pixel size and border, so
// reordering the fields would silently swap values. A default QColor is invalid and stands for no
// border.
struct PairsFactorButtonLook
{
    QColor text;
    QColor background;
    int radius = 2;
    int pixelSize = 14;
    QColor border;
};

void pairsFactorDressButton(QPushButton *button, const QString &title,
                            const PairsFactorButtonLook &look)
{
    button->setText(title);
    button->setCursor(Qt::PointingHandCursor);
    // The rule is left open here; both border branches below add the closing brace. The text
    // colour must stay the first property, because pairsFactorSetButtonTextColor() looks for the
    // first "color:" in the sheet.
    QString css = QStringLiteral("QPushButton{color:%1;background:%2;border-radius:%3px;"
                                 "font-size:%4px;padding:0 8px;")
                      .arg(pairsFactorCss(look.text), pairsFactorCss(look.background))
                      .arg(look.radius)
                      .arg(look.pixelSize);
    css += look.border.isValid()
               ? QStringLiteral("border:1px solid %1;}").arg(pairsFactorCss(look.border))
               : QStringLiteral("border:none;}");
    button->setStyleSheet(css);
}

// Swaps the text colour inside the existing style sheet, so the countdown can recolour a button
// without knowing its background, radius or font size. A button not dressed by
// pairsFactorDressButton() may have no such property and is then left alone.
void pairsFactorSetButtonTextColor(QPushButton *button, const QColor &color)
{
    QString css = button->styleSheet();
    const qsizetype at = css.indexOf(QLatin1String("color:"));
    const qsizetype end = css.indexOf(QLatin1Char(';'), at);
    if (at < 0 || end < 0)
        return;
    // Replaces from "color:" up to but not including the semicolon, which keeps the next property
    // separated.
    css.replace(at, end - at, QStringLiteral("color:") + pairsFactorCss(color));
    button->setStyleSheet(css);
}

// The rule is bound to the frame's object name, so the border and background do not spread to the
// field and button inside it. The name must therefore be set before this call.
void pairsFactorDressFrame(QFrame *frame, const QColor &background, const QColor &border,
                           int radius)
{
    frame->setObjectName(frame->objectName());
    frame->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;"
                                        "border-radius:%4px;}")
                             .arg(frame->objectName(), pairsFactorCss(background),
                                  pairsFactorCss(border))
                             .arg(radius));
}

// The field draws no frame or background of its own, which lets the rounded frame behind it show
// through.
void pairsFactorDressField(QLineEdit *field, const QColor &text, const QColor &placeholder)
{
    field->setFrame(false);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, Qt::transparent);
    // An invalid placeholder colour keeps the palette's own, as the sign-in group wants.
    if (placeholder.isValid())
        palette.setColor(QPalette::PlaceholderText, placeholder);
    field->setPalette(palette);
    field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    QFont font = field->font();
    font.setPixelSize(12);
    field->setFont(font);
}

} // namespace

// The parent owns the new pane; without a parent the caller does.
QZPairsFactorVC *QZPairsFactorVC::pairsFactorInitWithTradeLogin(bool tradeLogin, QWidget *parent)
{
    return new QZPairsFactorVC(tradeLogin, parent);
}

QZPairsFactorVC::QZPairsFactorVC(bool tradeLogin, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZPairsFactorVC"));
    m_model.setIsTradeLogin(tradeLogin);
}

// The scheduler may still hold the repeating timer after the pane is gone, so it is stopped here.
// The tick also checks its own guarded pointer to the pane.
QZPairsFactorVC::~QZPairsFactorVC()
{
    if (m_timer)
        m_timer->invalidate();
}

// This also sets the Hong Kong flag from the code, so it overrides an earlier setIsHKPhone().
// Whichever of the two is called last decides how the number is masked.
void QZPairsFactorVC::setCountryCode(const QString &countryCode)
{
    m_model.setCountryCode(countryCode);
}

void QZPairsFactorVC::setIsHKPhone(bool hkPhone)
{
    m_model.setIsHKPhone(hkPhone);
}

void QZPairsFactorVC::setVerifyType(const QString &verifyType)
{
    m_model.setVerifyType(verifyType);
}

void QZPairsFactorVC::setIsSetPairs(bool setPairs)
{
    m_model.setIsSetPairs(setPairs);
}

// The group is built before the base class handles the event, so the pane has its content from the
// first show on.
void QZPairsFactorVC::showEvent(QShowEvent *event)
{
    loadView();
    QWidget::showEvent(event);
}

void QZPairsFactorVC::loadView()
{
    if (m_viewLoaded)
        return;
    // Raised before the building starts, so a nested call returns at once and a second layout is
    // never put on the pane.
    m_viewLoaded = true;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_model.isTradeLogin())
        buildTradeGroup();
    else
        buildLoginGroup();
    // Runs after the group exists, since it writes to that group's title label. The title is set
    // just here, so a country code set later changes the requests but not the text on screen.
    titleSetName();
}

// Builds the first step of the sign-in: title, get-code button and cancel. The code row and the
// login button are created hidden and revealed by sendAuthCodeAction(), the error label by
// showError(). It relies on the layout loadView() has just installed on the pane.
void QZPairsFactorVC::buildLoginGroup()
{
    const QColor textColor{QLatin1String(kPairsFactorTextColor)};
    const QColor orange{QLatin1String(kPairsFactorSignInOrange)};

    m_loginAuthView = new QWidget(this);
    m_loginAuthView->setObjectName(QStringLiteral("loginAuthView"));
    qz::signin::fill(m_loginAuthView, QColor(QStringLiteral("#F9F9F9")));
    layout()->addWidget(m_loginAuthView);

    m_loginTit = new QLabel(m_loginAuthView);
    m_loginTit->setObjectName(QStringLiteral("loginTit"));
    m_loginTit->setWordWrap(true);
    qz::signin::dressLabel(m_loginTit, textColor, 13);

    m_loginCodeBgView = new QFrame(m_loginAuthView);
    m_loginCodeBgView->setObjectName(QStringLiteral("loginCodeBgView"));
    pairsFactorDressFrame(m_loginCodeBgView, Qt::white, QColor(QStringLiteral("#DADADA")), 5);
    m_loginCodeBgView->setFixedHeight(34);
    m_loginAuthCode = new QLineEdit(m_loginCodeBgView);
    m_loginAuthCode->setObjectName(QStringLiteral("loginAuthCode"));
    m_loginAuthCode->setPlaceholderText(QStringLiteral("请输入手机验证码"));
    pairsFactorDressField(m_loginAuthCode, textColor, QColor());
    m_sendAuthCodeBtn = new QPushButton(m_loginCodeBgView);
    m_sendAuthCodeBtn->setObjectName(QStringLiteral("sendAuthCodeBtn"));
    m_sendAuthCodeBtn->setFixedSize(64, 26);
    pairsFactorDressButton(m_sendAuthCodeBtn, QStringLiteral("重发"),
                           {QColor(QStringLiteral("#FB8557")), QColor(QStringLiteral("#EEF0F3")),
                            2, 12, QColor()});
    auto *codeRow = new QHBoxLayout(m_loginCodeBgView);
    codeRow->setContentsMargins(10, 4, 4, 4);
    codeRow->addWidget(m_loginAuthCode, 1);
    codeRow->addWidget(m_sendAuthCodeBtn);
    // Hidden explicitly, so that showing the pane does not bring the row up with its parent.
    m_loginCodeBgView->hide();

    m_loginErrTxt = new QLabel(m_loginAuthView);
    m_loginErrTxt->setObjectName(QStringLiteral("loginErrTxt"));
    m_loginErrTxt->setWordWrap(true);
    qz::signin::dressLabel(m_loginErrTxt, Qt::red, 12);
    m_loginErrTxt->hide();

    m_loginBtn = new QPushButton(m_loginAuthView);
    m_loginBtn->setObjectName(QStringLiteral("loginBtn"));
    m_loginBtn->setFixedHeight(32);
    pairsFactorDressButton(m_loginBtn, QStringLiteral("登录"), {Qt::white, orange, 2, 14, QColor()});
    m_loginBtn->hide();
    m_gainAuthCodeBtn = new QPushButton(m_loginAuthView);
    m_gainAuthCodeBtn->setObjectName(QStringLiteral("gainAuthCodeBtn"));
    m_gainAuthCodeBtn->setFixedHeight(32);
    pairsFactorDressButton(m_gainAuthCodeBtn, QStringLiteral("获取验证码"),
                           {Qt::white, orange, 2, 14, QColor()});

    m_qzBtn = new QZButton(QStringLiteral("取消"), QPixmap(), true, m_loginAuthView);
    m_qzBtn->setObjectName(QStringLiteral("qzBtn"));
    m_qzBtn->setFixedHeight(32);
    m_qzBtn->setTitleColor(Qt::black);
    m_qzBtn->setDefaultBgColor(Qt::white);
    m_qzBtn->setHoverBgColor(QColor(QStringLiteral("#F2F2F2")));
    m_qzBtn->setBackgroundColor(Qt::white);
    m_qzBtn->setAlignMent(2);
    QFont cancelFont = m_qzBtn->font();
    cancelFont.setPixelSize(14);
    m_qzBtn->setTitleFont(cancelFont);
    // The closure captures the button itself, which is also the object it draws, and not the pane.
    m_qzBtn->setDrawBlock([button = m_qzBtn](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(QStringLiteral("#DADADA")), 1));
        painter.setBrush(Qt::NoBrush);
        // Moving each edge in by half a pixel centres the one-pixel pen on whole pixels and keeps
        // the outline inside the button.
        painter.drawRoundedRect(QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    });
    m_qzBtn->addTarget(this, [this](QZButton *) { cancelActionBtn(); });

    // The get-code and login buttons share this row. Hidden widgets take no room in a Qt layout,
    // so when one is hidden and the other shown, the second moves into the first one's place.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_gainAuthCodeBtn, 1);
    buttons->addWidget(m_loginBtn, 1);
    buttons->addWidget(m_qzBtn, 1);

    auto *column = new QVBoxLayout(m_loginAuthView);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(m_loginTit);
    column->addWidget(m_loginCodeBgView);
    column->addWidget(m_loginErrTxt);
    column->addStretch(1);
    column->addLayout(buttons);

    connect(m_gainAuthCodeBtn, &QPushButton::clicked, this, &QZPairsFactorVC::gainAuthCode);
    connect(m_sendAuthCodeBtn, &QPushButton::clicked, this, &QZPairsFactorVC::sendAuthCodeAction);
    connect(m_loginBtn, &QPushButton::clicked, this, &QZPairsFactorVC::loginAction);
    // Pressing Return in the field submits the code just as the button does.
    connect(m_loginAuthCode, &QLineEdit::returnPressed, this, &QZPairsFactorVC::loginAction);
}

// Unlike the sign-in group this one has a single step: the code row is visible from the start and
// just the error label waits hidden. The skin's colours are read once, while building; later only
// the send button's text colour is looked up again, by the countdown.
void QZPairsFactorVC::buildTradeGroup()
{
    m_tradeAuthView = new QWidget(this);
    m_tradeAuthView->setObjectName(QStringLiteral("tradeAuthView"));
    qz::signin::fill(m_tradeAuthView, pairsFactorTheme(qz::kTheme_pop_bg));
    layout()->addWidget(m_tradeAuthView);

    m_tradeTit = new QLabel(m_tradeAuthView);
    m_tradeTit->setObjectName(QStringLiteral("tradeTit"));
    m_tradeTit->setWordWrap(true);
    qz::signin::dressLabel(m_tradeTit, pairsFactorTheme(qz::kTheme_t_main), 13);

    m_errorTxt = new QLabel(m_tradeAuthView);
    m_errorTxt->setObjectName(QStringLiteral("errorTxt"));
    m_errorTxt->setWordWrap(true);
    qz::signin::dressLabel(m_errorTxt, Qt::red, 12);
    m_errorTxt->hide();

    m_tradeCodeBgView = new QFrame(m_tradeAuthView);
    m_tradeCodeBgView->setObjectName(QStringLiteral("tradeCodeBgView"));
    pairsFactorDressFrame(m_tradeCodeBgView, pairsFactorTheme(qz::kTheme_kmain_bg),
                          pairsFactorTheme(qz::kTheme_f_edit), 3);
    m_tradeCodeBgView->setFixedHeight(32);
    // Despite its name this is the input field; the button beside it is m_tradeSendCodeBtn.
    m_tradeCodeBtn = new QLineEdit(m_tradeCodeBgView);
    m_tradeCodeBtn->setObjectName(QStringLiteral("tradeCodeBtn"));
    m_tradeCodeBtn->setPlaceholderText(QStringLiteral("请输入手机验证码"));
    pairsFactorDressField(m_tradeCodeBtn, pairsFactorTheme(qz::kTheme_t_main),
                          pairsFactorTheme(qz::kTheme_t_edit_def));
    m_tradeSendCodeBtn = new QPushButton(m_tradeCodeBgView);
    m_tradeSendCodeBtn->setObjectName(QStringLiteral("tradeSendCodeBtn"));
    m_tradeSendCodeBtn->setFixedSize(64, 24);
    // Reads "发送" until the first countdown ends, and "重发" from then on.
    pairsFactorDressButton(m_tradeSendCodeBtn, QStringLiteral("发送"),
                           {pairsFactorTheme(qz::kTheme_t_main),
                            pairsFactorTheme(qz::kTheme_btnc_R), 2, 12, QColor()});
    auto *codeRow = new QHBoxLayout(m_tradeCodeBgView);
    codeRow->setContentsMargins(8, 4, 4, 4);
    codeRow->addWidget(m_tradeCodeBtn, 1);
    codeRow->addWidget(m_tradeSendCodeBtn);

    m_tradeFixBtn = new QPushButton(m_tradeAuthView);
    m_tradeFixBtn->setObjectName(QStringLiteral("tradeFixBtn"));
    m_tradeFixBtn->setFixedHeight(30);
    pairsFactorDressButton(m_tradeFixBtn, QStringLiteral("确定"),
                           {pairsFactorTheme(qz::kTheme_t_inverse),
                            pairsFactorTheme(qz::kTheme_btnc_h), 2, 14, QColor()});
    m_tradeCancelBtn = new QPushButton(m_tradeAuthView);
    m_tradeCancelBtn->setObjectName(QStringLiteral("tradeCancelBtn"));
    m_tradeCancelBtn->setFixedHeight(30);
    pairsFactorDressButton(m_tradeCancelBtn, QStringLiteral("取消"),
                           // The skin's main text rather than black, which the dark
                           // skin's button colour would swallow.
                           {pairsFactorTheme(qz::kTheme_t_main), pairsFactorTheme(qz::kTheme_btnc_l), 3, 14,
                            pairsFactorTheme(qz::kTheme_f_main)});

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_tradeFixBtn, 1);
    buttons->addWidget(m_tradeCancelBtn, 1);

    auto *column = new QVBoxLayout(m_tradeAuthView);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    column->addWidget(m_tradeTit);
    column->addWidget(m_tradeCodeBgView);
    column->addWidget(m_errorTxt);
    column->addStretch(1);
    column->addLayout(buttons);

    connect(m_tradeSendCodeBtn, &QPushButton::clicked, this, &QZPairsFactorVC::sendAuthCodeAction);
    connect(m_tradeFixBtn, &QPushButton::clicked, this, &QZPairsFactorVC::loginAction);
    connect(m_tradeCodeBtn, &QLineEdit::returnPressed, this, &QZPairsFactorVC::loginAction);
    // The trade cancel empties the code field before telling the delegate, while the sign-in
    // cancel goes to cancelActionBtn() and leaves its field as it is.
    connect(m_tradeCancelBtn, &QPushButton::clicked, this, &QZPairsFactorVC::loginCancelAction);
}

// Takes the number from the current member, from a different field in each mode. The same value
// then travels as the mobile of the send, use and bind requests, so this step feeds more than the
// title.
void QZPairsFactorVC::titleSetName()
{
    UserModel *member = UserModel::currentUser();
    m_model.setMobile(m_model.isTradeLogin() ? member->phoneNum() : member->stockAccount());
    if (QLabel *title = titleLabel())
        title->setText(m_model.titleText());
}

// Only the group of the pane's mode is built, so this and the three lookups below return null
// until the view has loaded.
QLabel *QZPairsFactorVC::titleLabel() const
{
    return m_model.isTradeLogin() ? m_tradeTit : m_loginTit;
}

QLabel *QZPairsFactorVC::errorLabel() const
{
    return m_model.isTradeLogin() ? m_errorTxt : m_loginErrTxt;
}

QLineEdit *QZPairsFactorVC::codeField() const
{
    return m_model.isTradeLogin() ? m_tradeCodeBtn : m_loginAuthCode;
}

QPushButton *QZPairsFactorVC::resendButton() const
{
    return m_model.isTradeLogin() ? m_tradeSendCodeBtn : m_sendAuthCodeBtn;
}

// Read from the current member at each request and not kept in the model. A change between sending
// and using a code can change the SMS type the second request carries.
QString QZPairsFactorVC::tradeVerifyType() const
{
    return UserModel::currentUser()->tradeVerifyType();
}

// False without a delegate, so callers may use m_delegate straight after a true answer. The mask
// is asked for afresh each time, and a delegate may change its answer while the pane lives.
bool QZPairsFactorVC::delegateAnswers(unsigned callback) const
{
    return m_delegate && (m_delegate->implementedCallbacks() & callback) != 0;
}

QString QZPairsFactorVC::deviceType()
{
    return QSysInfo::productVersion();
}

QString QZPairsFactorVC::deviceName()
{
    return QSysInfo::productType();
}

void QZPairsFactorVC::gainAuthCode()
{
    sendAuthCodeAction();
}

void QZPairsFactorVC::sendAuthCodeAction()
{
    // The flag is raised by the countdown and not by the click, so a refused or failed request can
    // be repeated at once.
    if (m_isClick)
        return;
    // A caller may ask for a code before the pane was ever shown; the widgets below and the mobile
    // in the request exist only after this.
    loadView();
    // The step changes before the answer arrives. If the request is refused, the member already
    // sees the code row, whose resend button serves for the next try.
    if (m_model.isSignInMode()) {
        m_loginTit->hide();
        m_loginCodeBgView->show();
        m_loginBtn->show();
        m_gainAuthCodeBtn->hide();
        m_loginAuthCode->setFocus();
    }
    // In a trade login with way "1" the type sent is "17", or "20" when the two-factor way is
    // being set; signing in sends "16".
    post(kPairsFactorSendPath, m_model.sendFields(tradeVerifyType()),
         &QZPairsFactorVC::sendAnswered);
}

void QZPairsFactorVC::sendAnswered(const QVariantMap &answer)
{
    if (RequestErrorDataModel::modelWithAnswer(answer).respCode() != QZRequestManager::netWorkOKKey()) {
        showError(RequestErrorDataModel::modelWithAnswer(answer).respMsg());
        return;
    }
    hideError();
    // The countdown starts only on an accepted request, on the button of the pane's own mode.
    openCountdown(resendButton());
}

void QZPairsFactorVC::loginAction()
{
    loadView();
    // The text goes out as typed, with no check for an empty field on this side. The countdown
    // does not block this request.
    post(kPairsFactorUsePath, m_model.useFields(tradeVerifyType(), codeField()->text()),
         &QZPairsFactorVC::useAnswered);
}

void QZPairsFactorVC::useAnswered(const QVariantMap &answer)
{
    if (RequestErrorDataModel::modelWithAnswer(answer).respCode() != QZRequestManager::netWorkOKKey()) {
        showError(RequestErrorDataModel::modelWithAnswer(answer).respMsg());
        return;
    }
    // Stored before the branches below, because both the binding request and the delegate call
    // read it from the member.
    m_token = answer.value(QStringLiteral("token")).toString();
    hideError();
    // Signing in always binds first, so success is told from bindAnswered() and not here.
    if (m_model.isSignInMode()) {
        m_loginAuthCode->clear();
        AuthenticationSuccessUploadDeviceNumber();
        return;
    }
    // The delegate may remove the pane: keep what is needed after it.
    const QPointer<QZPairsFactorVC> alive(this);
    // Fetched before the delegate runs and touched only if the pane is still alive; the field is a
    // descendant of the pane and would be gone with it.
    QLineEdit *field = m_tradeCodeBtn;
    // Verify type "0" takes the binding path, and the delegate hears of success once that is
    // accepted. With another type, such as "1", it is told right away.
    if (m_model.bindsDevice())
        AuthenticationSuccessUploadDeviceNumber();
    else if (delegateAnswers(QZPairsFactorDelegate::kLoginSuccess))
        m_delegate->poairsFactorLoginSucess(m_token);
    if (alive)
        field->clear();
}

// Sends the token of the last accepted code, so it belongs after useAnswered() has stored one.
void QZPairsFactorVC::AuthenticationSuccessUploadDeviceNumber()
{
    post(kPairsFactorBindPath,
         m_model.bindFields(m_token, CommonTools::imeiString(), deviceType(), deviceName()),
         &QZPairsFactorVC::bindAnswered);
}

void QZPairsFactorVC::bindAnswered(const QVariantMap &answer)
{
    if (RequestErrorDataModel::modelWithAnswer(answer).respCode() != QZRequestManager::netWorkOKKey()) {
        // A refusal must not leave the member waiting on a pane that says nothing.
        const QString message = RequestErrorDataModel::modelWithAnswer(answer).respMsg();
        // The service's own message wins; the fixed text stands in only when that is empty.
        showError(message.isEmpty() ? QStringLiteral("登录失败") : message);
        return;
    }
    // Without a listener for success the pane stays as it is, and the login button keeps its
    // wording.
    if (!delegateAnswers(QZPairsFactorDelegate::kLoginSuccess))
        return;
    // The login button exists only in the sign-in group. It is changed before the delegate is
    // told, as the delegate may remove the pane.
    if (m_model.isSignInMode())
        pairsFactorDressButton(m_loginBtn, QStringLiteral("正在登录..."),
                               {Qt::white, QColor(QLatin1String(kPairsFactorSignInOrange)), 2, 14,
                                QColor()});
    m_delegate->poairsFactorLoginSucess(m_token);
}

void QZPairsFactorVC::loginCancelAction()
{
    // When the delegate does not answer a cancel, the typed code is kept too.
    if (!delegateAnswers(QZPairsFactorDelegate::kCancelLogin))
        return;
    // One of the two fields is null, since just one group is built, and both are before the view
    // loads.
    if (m_loginAuthCode)
        m_loginAuthCode->clear();
    if (m_tradeCodeBtn)
        m_tradeCodeBtn->clear();
    // Comes last, because the pane may no longer exist when this returns.
    m_delegate->poairsFactorCancelLogin();
}

void QZPairsFactorVC::cancelActionBtn()
{
    if (delegateAnswers(QZPairsFactorDelegate::kCancelLogin))
        m_delegate->poairsFactorCancelLogin();
}

// Sends the fields to the member service and hands the answer to the given member function.
// Refusals by the service arrive there too, so each handler checks the response code itself; only
// transport failures go to showTransportFailure().
void QZPairsFactorVC::post(const char *path, const QVariantMap &fields,
                           void (QZPairsFactorVC::*handler)(const QVariantMap &))
{
    // An answer can arrive after the pane was destroyed. The guarded pointer turns null then and
    // the answer is dropped.
    const QPointer<QZPairsFactorVC> self(this);
    QZNetworking::sharedRequest()->getDataWithHost(
        QZRequestManager::memberAPIHost(), QLatin1String(path), fields,
        [self, handler](const QVariant &answer) {
            if (self)
                (self.data()->*handler)(answer.toMap());
        },
        [self](const QZNetworkingError &error) {
            if (self)
                self->showTransportFailure(error);
        });
}

void QZPairsFactorVC::showTransportFailure(const QZNetworkingError &error)
{
    // The failure's description carries the request's address: the log gets
    // the codes alone and the member the sign-in window's own words.
    qCWarning(lcPairsFactor) << "SMS verification request failed, kind" << int(error.kind())
                             << "network error" << error.networkError() << "status"
                             << error.httpStatusCode();
    // A cancelled request is logged but not shown to the member. Other failures show the text
    // below, and since no countdown was started by them, a new code can be asked for at once.
    if (error.isCancelled())
        return;
    showError(QStringLiteral("网络出错"));
}

void QZPairsFactorVC::showError(const QString &text)
{
    // The label is null before the view loads; the message is then dropped.
    if (QLabel *label = errorLabel()) {
        label->setText(text);
        label->show();
    }
}

void QZPairsFactorVC::hideError()
{
    if (QLabel *label = errorLabel()) {
        label->clear();
        label->hide();
    }
}

bool QZPairsFactorVC::isCountingDown() const
{
    return m_timer && m_timer->isValid();
}

// Starts the wait on the given button, replacing a running one.
void QZPairsFactorVC::openCountdown(QPushButton *button)
{
    // The old timer has to stop first, or two timers would lower the same counter and the wait
    // would end early.
    if (m_timer)
        m_timer->invalidate();
    m_countdownButton = button;
    m_counter = qz::QZPairsFactorModel::kCountdownStart;
    const QPointer<QZPairsFactorVC> self(this);
    m_timer = QZScheduler::shared()->scheduleTimer(1000, true, [self] {
        if (self)
            self->countdownFired();
    });
    // The first step runs now and not one tick later, so the button shows "59S" and m_isClick
    // blocks new requests immediately. That leaves the counter at 58; the 58th tick shows "01S"
    // and the 59th ends the wait.
    countdownFired();
}

void QZPairsFactorVC::countdownFired()
{
    // A guarded pointer, so it is null if the button has been destroyed; the counting and the
    // release of m_isClick go on without it.
    QPushButton *button = m_countdownButton;
    const bool trade = m_model.isTradeLogin();
    // Tested before the counter is shown, so "00S" never appears.
    if (m_counter < 1) {
        if (m_timer)
            m_timer->invalidate();
        if (button) {
            button->setText(QStringLiteral("重发"));
            // Restores the text colour the button was built with in its mode, after the countdown
            // colour used below.
            pairsFactorSetButtonTextColor(button, trade ? pairsFactorTheme(qz::kTheme_t_main)
                                                        : QColor(QStringLiteral("#FB8557")));
        }
        // Without this reset sendAuthCodeAction() would return early for the rest of the pane's
        // life.
        m_isClick = false;
        return;
    }
    if (button) {
        button->setText(qz::QZPairsFactorModel::countdownTitle(m_counter));
        pairsFactorSetButtonTextColor(button, trade ? pairsFactorTheme(qz::kTheme_btnc_countDown)
                                                    : QColor(QStringLiteral("#979797")));
    }
    m_isClick = true;
    --m_counter;
}
