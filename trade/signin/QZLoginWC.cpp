#include "trade/signin/QZLoginWC.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZRememberedPassword.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "platform/QZUserDefaults.h"
#include "protocol/QZSocketManager.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZNetworkingError.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"
#include "trade/signin/QZLoginAccountKind.h"
#include "trade/signin/QZLoginImages.h"
#include "trade/signin/QZLoginListVC.h"
#include "trade/signin/QZLoginPreferences.h"
#include "trade/signin/QZLoginReply.h"
#include "trade/signin/QZLoginRequestFields.h"
#include "trade/signin/QZPairsFactorDelegate.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QMSimpleHeaderView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QShowEvent>
#include <QPushButton>
#include <QToolButton>

Q_LOGGING_CATEGORY(lcSignIn, "lanzhou.signin")

namespace {

const QColor kLoginTxtColor(0x18, 0x18, 0x18);
const QColor kLoginPlaceholderColor(0x99, 0x99, 0x99);
const QColor kLoginFrameColor(0xDA, 0xDA, 0xDA);
const QColor kLoginOrange(0xFF, 0x82, 0x00);
const QColor kLoginHoverBlue(0xD9, 0xE9, 0xFC);
const QColor kLoginCoverColor(0xF9, 0xF9, 0xF9);

constexpr int kLoginWidth = 380;
constexpr int kLoginHeight = 470;
constexpr int kLoginFrameX = 40;
constexpr int kLoginFrameWidth = 300;
constexpr int kLoginFieldHeight = 40;
constexpr int kLoginAccountY = 180;
constexpr int kLoginPwdY = 232;
constexpr int kLoginPopWidth = 295;

QPixmap loginImage(const char *name)
{
    return qz::QZLoginImages::image(QString::fromLatin1(name));
}

QFont loginFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

QWidget *loginFrame(QWidget *parent, const char *objectName, int radius, bool white)
{
    auto *frame = new QWidget(parent);
    frame->setObjectName(QLatin1String(objectName));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("#%1 { border: 1px solid #DADADA; border-radius: %2px; %3 }")
                             .arg(QLatin1String(objectName))
                             .arg(radius)
                             .arg(white ? QStringLiteral("background: white;") : QString()));
    return frame;
}

} // namespace

// The SMS pane over the form and the calls it makes back.
class QZLoginWC::VerifyPane : public QZPairsFactorDelegate
{
public:
    explicit VerifyPane(QZLoginWC *owner) : m_owner(owner) {}

    unsigned implementedCallbacks() const override { return kLoginSuccess | kCancelLogin; }
    void poairsFactorLoginSucess(const QString &token) override
    {
        if (m_owner)
            m_owner->poairsFactorLoginSucess(token);
    }
    void poairsFactorCancelLogin() override
    {
        if (m_owner)
            m_owner->poairsFactorCancelLogin();
    }
    ~VerifyPane() override
    {
        if (m_pane)
            delete m_pane.data();
    }

    QPointer<QZPairsFactorVC> m_pane;
    QPointer<QZLoginWC> m_owner;
};

QZLoginWC::QZLoginWC(QWidget *parent)
    : QMSimpleWindow(parent), m_lifetime(this), m_accountList(std::make_shared<QVariantList>()),
      m_network(new QZNetworking(this))
{
    setObjectName(QStringLiteral("QZLoginWC"));
    setWindowTitle(QStringLiteral("登录"));
    setFixedSize(kLoginWidth, kLoginHeight);
    buildForm();
    awakeFromNib();
}

QZLoginWC::~QZLoginWC()
{
    stopTimer();
    if (m_popWindow)
        delete m_popWindow.data();
}

QZSocketManager *QZLoginWC::socketManager() const
{
    return m_socketManager ? m_socketManager : QZSocketManager::shareSocketManager();
}

QString QZLoginWC::memberHost() const
{
    return m_memberHost.isEmpty() ? QZRequestManager::memberAPIHost() : m_memberHost;
}

// ---- Building -------------------------------------------------------------------------

void QZLoginWC::buildForm()
{
    m_circleImgView = loginFrame(this, "circleImgView", 40, true);
    auto *avatar = new QLabel(m_circleImgView);
    avatar->setObjectName(QStringLiteral("avatarImage"));
    avatar->setPixmap(loginImage("QZCommon_aboutUsIcon").scaled(56, 56, Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setGeometry(0, 0, 80, 80);

    m_txtErrorTips = new QLabel(this);
    m_txtErrorTips->setObjectName(QStringLiteral("txtErrorTips"));
    m_txtErrorTips->setAlignment(Qt::AlignCenter);
    m_txtErrorTips->setStyleSheet(QStringLiteral("color: #F23030; font-size: 12px;"));
    m_txtErrorTips->hide();

    m_accountCircleImgView = loginFrame(this, "accountCircleImgView", 5, true);
    m_pwdCircleImgView = loginFrame(this, "pwdCircleImgView", 5, true);

    m_hkAreaBtn = new QZButton(QString(), QPixmap(), false, this);
    m_hkAreaBtn->setObjectName(QStringLiteral("hkAreaBtn"));
    m_hkAreaBtn->setDrawBlock([](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xEE, 0xF0, 0xF3));
        painter.drawRoundedRect(QRectF(0, 0,
                                       painter.device()->width(), painter.device()->height()),
                                4, 4);
    });
    m_hkAreaBtn->addTarget(this, [this](QZButton *) { hkAreaBtnClick(); });
    // The code and its arrow, drawn over the button.
    m_areaCodeTextField = new QLabel(m_hkAreaBtn);
    m_areaCodeTextField->setObjectName(QStringLiteral("areaCodeTextField"));
    m_areaCodeTextField->setStyleSheet(QStringLiteral("color: #181818; font-size: 13px;"));
    m_areaCodeTextField->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    m_areaCodeImgView = new QLabel(m_hkAreaBtn);
    m_areaCodeImgView->setObjectName(QStringLiteral("areaCodeImgView"));
    m_areaCodeImgView->setPixmap(loginImage("QZLogin_more").scaled(10, 10, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation));
    m_areaCodeImgView->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {m_areaCodeTextField, m_areaCodeImgView})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_txtAccount = new TextFiledCursorSet(this);
    m_txtAccount->setObjectName(QStringLiteral("txtAccount"));
    m_txtPwd = new TextFiledCursorSet(this);
    m_txtPwd->setObjectName(QStringLiteral("txtPwd"));
    m_txtPwd->setEchoMode(QLineEdit::Password);
    for (TextFiledCursorSet *field : {m_txtAccount, m_txtPwd}) {
        field->setFrame(false);
        field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #181818;"
                                            " selection-color: #181818;"
                                            " selection-background-color: #B4D8FD; font-size: 14px; }"));
        field->setCursorColor(Qt::black);
        field->setSelTxtColor(kLoginTxtColor);
        field->setSelBgColor(QColor(0xB4, 0xD8, 0xFD));
        field->setResponDelegate(this);
        QPalette palette = field->palette();
        palette.setColor(QPalette::PlaceholderText, kLoginPlaceholderColor);
        field->setPalette(palette);
        field->installEventFilter(this);
    }
    m_txtPwd->setPlaceholderText(QStringLiteral("登录密码"));
    connect(m_txtAccount, &QLineEdit::textEdited, this, &QZLoginWC::accountTextDidChange);
    // A password the member typed is theirs, whatever account it goes with.
    connect(m_txtPwd, &QLineEdit::textEdited, this, [this] { m_pwdRememberedFor.clear(); });

    m_btnMoreAccount = new QToolButton(this);
    m_btnMoreAccount->setObjectName(QStringLiteral("btnMoreAccount"));
    m_btnCleanPwd = new QToolButton(this);
    m_btnCleanPwd->setObjectName(QStringLiteral("btnCleanPwd"));
    m_btnMoreAccount->setIcon(loginImage("QZLogin_more"));
    m_btnCleanPwd->setIcon(loginImage("QZLogin_Del"));
    for (QToolButton *button : {m_btnMoreAccount, m_btnCleanPwd}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(14, 14));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    }
    m_btnCleanPwd->hide();
    connect(m_btnMoreAccount, &QToolButton::clicked, this, [this] { moreAccount(); });
    connect(m_btnCleanPwd, &QToolButton::clicked, this, [this] { cleanPwd(); });

    m_btnRememberPwd = new QCheckBox(QStringLiteral("记住密码"), this);
    m_btnRememberPwd->setObjectName(QStringLiteral("btnRememberPwd"));
    m_btnAutoLogin = new QCheckBox(QStringLiteral("自动登录"), this);
    m_btnAutoLogin->setObjectName(QStringLiteral("btnAutoLogin"));
    for (QCheckBox *box : {m_btnRememberPwd, m_btnAutoLogin}) {
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet(QStringLiteral("QCheckBox { color: #181818; font-size: 12px; }"));
    }
    connect(m_btnAutoLogin, &QCheckBox::clicked, this, [this] { autoLoginAction(); });

    m_btnLogin = new QZButton(QString(), QPixmap(), false, this);
    m_btnLogin->setObjectName(QStringLiteral("btnLogin"));
    m_btnLogin->setTitle(QStringLiteral("登录"));
    m_btnLogin->setTitleColor(Qt::white);
    m_btnLogin->setDefaultBgColor(kLoginOrange);
    m_btnLogin->setHoverBgColor(kLoginOrange.lighter(108));
    m_btnLogin->setBackgroundColor(kLoginOrange);
    m_btnLogin->setTitleFont(loginFont(14));
    m_btnLogin->setSupportHover(true);
    m_btnLogin->addTarget(this, [this](QZButton *) { loginAction(); });

    m_anotherWayLogin = new QZButton(QString(), QPixmap(), false, this);
    m_anotherWayLogin->setObjectName(QStringLiteral("anotherWayLogin"));
    m_anotherWayLogin->setTitleColor(kLoginTxtColor);
    m_anotherWayLogin->setHoverTitleColor(kLoginOrange);
    m_anotherWayLogin->setTitleFont(loginFont(12));
    m_anotherWayLogin->setSupportHover(true);
    m_anotherWayLogin->addTarget(this, [this](QZButton *) { otherWayLoginBtnClick(); });

    m_btnRegister = new QPushButton(QStringLiteral("注册账号"), this);
    m_btnRegister->setObjectName(QStringLiteral("btnRegister"));
    m_btnFogetPwd = new QPushButton(QStringLiteral("忘记密码"), this);
    m_btnFogetPwd->setObjectName(QStringLiteral("btnFogetPwd"));
    for (QPushButton *button : {m_btnRegister, m_btnFogetPwd}) {
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #181818; font-size: 12px; }"
                                             "QPushButton:hover { color: #FF8200; }"));
    }
    connect(m_btnRegister, &QPushButton::clicked, this, [this] { registerAction(); });
    connect(m_btnFogetPwd, &QPushButton::clicked, this, [this] { forgetPwdAction(); });

    m_deviceBgView = new DrawViewBgColor(kLoginCoverColor, this);
    m_deviceBgView->setObjectName(QStringLiteral("deviceBgView"));
    m_deviceBgView->hide();

    m_hkAreaCodeMenu = new QZMenuWindowCtr(this);
    m_hkAreaCodeMenu->setIsUSETF(false);
    m_hkAreaCodeMenu->setIsLoginAreaCode(true);
    m_hkAreaCodeMenu->setIsCancelIntervalBgColor(true);
    m_hkAreaCodeMenu->setMenuDelegate(this);
    m_hkAreaCodeMenu->setTxtColor(kLoginTxtColor);
    m_hkAreaCodeMenu->setBgColor(Qt::white);
    m_hkAreaCodeMenu->setHoverColor(kLoginHoverBlue);
    layoutForm();
}

void QZLoginWC::layoutForm()
{
    const int centreX = (kLoginWidth - 80) / 2;
    m_circleImgView->setGeometry(centreX, 50, 80, 80);
    m_txtErrorTips->setGeometry(kLoginFrameX, 148, kLoginFrameWidth, 24);
    m_accountCircleImgView->setGeometry(kLoginFrameX, kLoginAccountY, kLoginFrameWidth,
                                        kLoginFieldHeight);
    m_pwdCircleImgView->setGeometry(kLoginFrameX, kLoginPwdY, kLoginFrameWidth, kLoginFieldHeight);
    m_hkAreaBtn->setGeometry(kLoginFrameX + 6, kLoginAccountY + 7, 56, kLoginFieldHeight - 14);
    m_areaCodeTextField->setGeometry(0, 0, 36, m_hkAreaBtn->height());
    m_areaCodeImgView->setGeometry(38, 0, 14, m_hkAreaBtn->height());
    const int margin = qz::QZLoginAccountKind::accountLeftMargin(m_loginAccountType);
    const int left = margin == 40 ? kLoginFrameX + 12 : margin - 30 + kLoginFrameX;
    m_txtAccount->setGeometry(left, kLoginAccountY + 1, kLoginFrameX + kLoginFrameWidth - 34 - left,
                              kLoginFieldHeight - 2);
    m_btnMoreAccount->setGeometry(kLoginFrameX + kLoginFrameWidth - 32, kLoginAccountY + 8, 24, 24);
    m_txtPwd->setGeometry(kLoginFrameX + 12, kLoginPwdY + 1, kLoginFrameWidth - 46,
                          kLoginFieldHeight - 2);
    m_btnCleanPwd->setGeometry(kLoginFrameX + kLoginFrameWidth - 32, kLoginPwdY + 8, 24, 24);
    m_btnRememberPwd->setGeometry(kLoginFrameX, 284, 100, 22);
    m_btnAutoLogin->setGeometry(kLoginFrameX + kLoginFrameWidth - 80, 284, 80, 22);
    m_btnLogin->setGeometry(kLoginFrameX, 318, kLoginFrameWidth, 40);
    m_anotherWayLogin->setGeometry(kLoginFrameX, 370, kLoginFrameWidth, 24);
    m_btnRegister->setGeometry(kLoginFrameX, 420, 70, 24);
    m_btnFogetPwd->setGeometry(kLoginFrameX + kLoginFrameWidth - 70, 420, 70, 24);
    m_deviceBgView->setGeometry(0, QMSimpleHeaderView::kHeaderHeight, width(),
                                height() - QMSimpleHeaderView::kHeaderHeight);
    if (m_verify && m_verify->m_pane)
        m_verify->m_pane->setGeometry(m_deviceBgView->rect());
}

void QZLoginWC::resizeEvent(QResizeEvent *event)
{
    QMSimpleWindow::resizeEvent(event);
    layoutForm();
}

void QZLoginWC::awakeFromNib()
{
    redrawHeaderView();
    m_anotherWayLogin->setTitle(qz::QZLoginAccountKind::otherWayTitle(0));
    m_timeout.setLoginCompete(false);
    m_timeout.setIsOverTimeLogin(false);

    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    m_loginAccountType = qz::QZLoginAccountKind::normalized(
        defaults->integerForKey(QLatin1String(qz::QZLoginAccountKind::kAccountTypeKey)));
    m_otherLoginType =
        defaults->integerForKey(QLatin1String(qz::QZLoginAccountKind::kOtherAccountTypeKey));
    m_isPreHKAccount = m_loginAccountType == qz::QZLoginAccountKind::kHongKong;

    *m_accountList = qz::QZRememberedAccounts::load(m_loginAccountType);
    const QVariantMap first = m_accountList->isEmpty() ? QVariantMap() : m_accountList->first().toMap();
    const QString account = first.value(QStringLiteral("account")).toString();
    m_txtAccount->setText(account);
    loadBoxesFor(account);
    applyKindLayout();
    if (m_btnRememberPwd->isChecked())
        fillRememberedPassword(account, qz::QZRememberedAccounts::passwordOf(first));

    if (m_btnAutoLogin->isChecked() && !QZClientConfig::shareClientConfig()->shouldUpdate())
        reqForAutoLogin();
}

void QZLoginWC::loadBoxesFor(const QString &account)
{
    const bool remember = !account.isEmpty()
                          && QZPreferenceManager::getPreferenceValueByAccount(
                                 account, QStringLiteral("isRememberPwd")).toBool();
    const bool autoLogin = !account.isEmpty()
                           && QZPreferenceManager::getPreferenceValueByAccount(
                                  account, QStringLiteral("isAutoLogin")).toBool();
    setRemember(remember);
    setAutoLogin(autoLogin);
}

void QZLoginWC::setRemember(bool on)
{
    m_btnRememberPwd->setChecked(on);
}

void QZLoginWC::setAutoLogin(bool on)
{
    m_btnAutoLogin->setChecked(on);
}

void QZLoginWC::applyKindLayout()
{
    using Kind = qz::QZLoginAccountKind;
    m_txtAccount->setPlaceholderText(Kind::placeholder(m_loginAccountType));
    m_areaCodeTextField->setText(Kind::areaCodeText(m_loginAccountType));
    m_hkAreaBtn->setVisible(Kind::showsAreaCode(m_loginAccountType));
    m_anotherWayLogin->setTitle(Kind::otherWayTitle(m_loginAccountType));
    layoutForm();
}

void QZLoginWC::asyncUpdateAccountUI()
{
    const QPointer<QZLoginWC> self(this);
    QZScheduler::shared()->scheduleTimer(0, false, [self] {
        if (self)
            self->applyKindLayout();
    });
}

void QZLoginWC::useKind(qint64 kind)
{
    m_loginAccountType = qz::QZLoginAccountKind::normalized(kind);
    // A list object of the new kind's own: the drop-down may still hold the
    // old one with its kind, and stores it under that kind's key.
    m_accountList =
        std::make_shared<QVariantList>(qz::QZRememberedAccounts::load(m_loginAccountType));
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    defaults->setInteger(m_loginAccountType, QLatin1String(qz::QZLoginAccountKind::kAccountTypeKey));
    defaults->synchronize();
}

// ---- Kinds --------------------------------------------------------------------------------

void QZLoginWC::hkAreaBtnClick()
{
    QList<std::shared_ptr<QZMenuItem>> items;
    for (const QString &title : qz::QZLoginAccountKind::areaMenuTitles())
        items.append(QZMenuItem::initWithTitle(title));
    m_hkAreaCodeMenu->setMenuItems(items);
    const QPoint origin = m_txtAccount->mapToGlobal(QPoint(0, m_txtAccount->height()));
    m_hkAreaCodeMenu->popUpContextMenuAtPoint(QPointF(origin) + QPointF(-69, 2));
}

void QZLoginWC::popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                                    bool atDetailIcon)
{
    if (menu != m_hkAreaCodeMenu || atDetailIcon || !item)
        return;
    const qint64 kind = qz::QZLoginAccountKind::kindForAreaMenuTitle(item->title);
    m_isPreHKAccount = kind == qz::QZLoginAccountKind::kHongKong;
    useKind(kind);
    applyKindLayout();
}

void QZLoginWC::otherWayLoginBtnClick()
{
    const qint64 kind = qz::QZLoginAccountKind::otherWayTarget(m_loginAccountType, m_isPreHKAccount);
    useKind(kind);
    m_anotherWayLogin->setTitle(qz::QZLoginAccountKind::otherWayTitle(kind));
    asyncUpdateAccountUI();
    m_txtAccount->clear();
    m_txtPwd->clear();
}

// ---- The flow ------------------------------------------------------------------------------

void QZLoginWC::setEnable(bool enable)
{
    m_enabled = enable;
    m_btnLogin->setTitle(enable ? QStringLiteral("登录") : QStringLiteral("正在登录..."));
    m_txtAccount->setEnabled(enable);
    m_txtPwd->setEnabled(enable);
    m_btnLogin->setEnable(enable);
    m_btnLogin->setEnabled(enable);
    m_anotherWayLogin->setEnable(enable);
    m_anotherWayLogin->setEnabled(enable);
    m_btnCleanPwd->setEnabled(enable);
    m_btnMoreAccount->setEnabled(enable);
}

void QZLoginWC::showErrorTips(const QString &text)
{
    m_txtErrorTips->setText(text);
    m_txtErrorTips->setVisible(!text.isEmpty());
}

void QZLoginWC::cleanPwd()
{
    m_txtPwd->clear();
    m_pwdRememberedFor.clear();
}

void QZLoginWC::fillRememberedPassword(const QString &account, const QString &password)
{
    m_txtPwd->setText(password);
    m_pwdRememberedFor = password.isEmpty() ? QString() : account;
}

bool QZLoginWC::isTimerRunning() const
{
    return m_timer && m_timer->isValid();
}

void QZLoginWC::loginAction()
{
    QZSocketManager *sockets = socketManager();
    if (sockets && (sockets->hqHostList().isEmpty() || sockets->ptHostList().isEmpty()))
        sockets->getServerIpList();
    showErrorTips(QString());

    qz::QZLoginRequestFields::Input input;
    input.kind = m_loginAccountType;
    input.account = m_txtAccount->text();
    input.password = m_txtPwd->text();
    input.autoLogin = m_btnAutoLogin->isChecked();
    input.deviceNo = CommonTools::imeiString();
    input.deviceType = CommonTools::deviceModelNumber();
    input.systemVersion = qz::QZLoginRequestFields::systemVersion();
    const qz::QZLoginRequestFields request = qz::QZLoginRequestFields::build(input);
    if (!request.ok()) {
        if (request.error == QString::fromUtf8(qz::QZLoginRequestFields::kEmptyPassword))
            qCInfo(lcSignIn, "%s", qUtf8Printable(request.error));
        showErrorTips(request.error);
        return;
    }
    if (!request.countryCode.isEmpty())
        m_countryCode = request.countryCode;

    setEnable(false);
    m_timeout.start();
    if (!isTimerRunning()) {
        const QPointer<QZLoginWC> self(this);
        m_timer = m_lifetime.repeat(qz::QZLoginTimeout::kTickMs, [self] {
            if (self)
                self->handleTimer();
        });
    }
    const quint64 attempt = ++m_attempt;
    const bool remember = m_btnRememberPwd->isChecked();
    const QPointer<QZLoginWC> self(this);
    m_network->getDataWithHost(
        memberHost(), QLatin1String(kLoginPath), request.fields,
        [self, attempt, remember](const QVariant &answer) {
            if (self && self->m_attempt == attempt)
                self->loginSucceededReply(answer, remember);
        },
        [self, attempt](const QZNetworkingError &error) {
            if (self && self->m_attempt == attempt)
                self->loginFailed(error);
        });
}

void QZLoginWC::relogin()
{
    loginAction();
    UserModel::currentUser()->setHasLoginStockAccount(false);
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kLockActionNotification),
                                                QStringLiteral(""));
}

void QZLoginWC::handleTimer()
{
    switch (m_timeout.tick()) {
    case qz::QZLoginTimeout::Tick::Stop:
        stopTimer();
        return;
    case qz::QZLoginTimeout::Tick::Wait:
        return;
    case qz::QZLoginTimeout::Tick::TimedOut:
        break;
    }
    // Only the sign-in gives up: the client is the window's own, so the
    // configuration or the code table in flight go on. The cancelled
    // request's failure belongs to no attempt any more.
    ++m_attempt;
    m_network->cancelAllRequestsWithType(0);
    stopTimer();
    setEnable(true);
    showErrorTips(QString::fromUtf8(kTimedOutText));
    cleanPwd();
    _closeMainWindow();
}

void QZLoginWC::stopTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

void QZLoginWC::loginSucceededReply(const QVariant &answer, bool rememberPassword)
{
    const qz::QZLoginReply reply = qz::QZLoginReply::read(answer);
    if (reply.kind == qz::QZLoginReply::Kind::NewDevice) {
        setEnable(true);
        stopTimer();
        m_timeout.setLoginCompete(true);
        m_timeout.setIsOverTimeLogin(true);
        UserModel::currentUser()->setStockAccount(
            CommonTools::rsaDecryptWithPrivateKey(reply.sealedMobile));
        m_countryCode = reply.countryCode;
        m_deviceBgView->show();
        m_deviceBgView->raise();
        verifyDeviceNumber();
        return;
    }
    m_timeout.setLoginCompete(true);
    UserModel::currentUser()->setPassword(
        rememberPassword ? qz::QZRememberedPassword::seal(m_txtPwd->text()) : QStringLiteral(""));
    parseLoginData(reply);
}

void QZLoginWC::parseLoginData(const qz::QZLoginReply &reply)
{
    UserModel *user = UserModel::currentUser();
    switch (reply.kind) {
    case qz::QZLoginReply::Kind::SignedIn:
        if (!reply.token.isEmpty())
            user->setToken(reply.token);
        user->setSid(reply.sid);
        user->setIsTimeOut(false);
        showErrorTips(QString());
        user->refreshUserModel(reply.member);
        synPreferencePlist();
        loginSuccess();
        return;
    case qz::QZLoginReply::Kind::NoMember:
        // A session without its member is of no use: drop it here (the
        // server's side ends with it) and let the member try again.
        qCWarning(lcSignIn, "登录返回数据解析出错");
        user->setSid(QStringLiteral(""));
        user->setToken(QString());
        stopTimer();
        setEnable(true);
        showErrorTips(QString::fromUtf8(kNoMemberText));
        return;
    case qz::QZLoginReply::Kind::Refused:
    case qz::QZLoginReply::Kind::NewDevice:
        showErrorTips(reply.message);
        setEnable(true);
        cleanPwd();
        return;
    }
}

void QZLoginWC::loginFailed(const QZNetworkingError &error)
{
    m_timeout.setLoginCompete(true);
    setEnable(true);
    if (!m_timeout.isOverTimeLogin()) {
        qCInfo(lcSignIn, "sign-in failed: network error %d", error.networkError());
        showErrorTips(QString::fromUtf8(kNetworkErrorText));
    }
    cleanPwd();
    _closeMainWindow();
}

void QZLoginWC::_closeMainWindow()
{
    UserModel::currentUser()->quitLogin();
    QZMainWindowHook::closeMainWindow();
}

void QZLoginWC::loginSuccess()
{
    UserModel::currentUser()->queryHqPermission();
    m_handingOver = true;
    const bool remember = m_btnRememberPwd->isChecked();
    const QPointer<QZLoginWC> self(this);
    m_lifetime.after(kConnectDelayMs, [self, remember] {
        if (self)
            self->connectAndHandOver(remember);
    });
}

void QZLoginWC::connectAndHandOver(bool rememberPassword)
{
    QZSocketManager *sockets = socketManager();
    if (!sockets || sockets->ptHostList().isEmpty() || sockets->hqHostList().isEmpty()) {
        m_handingOver = false;
        showErrorTips(QString::fromUtf8(kNoServerListText));
        UserModel::currentUser()->quitLogin();
        setEnable(true);
        return;
    }
    QZClientConfig::shareClientConfig()->timestamper()->reqForSystemTime();
    sockets->buildSocketConnect();
    removeVerifyPane();
    QZMainWindowHook::setUpMainWindow();
    const QPointer<QZLoginWC> self(this);
    m_lifetime.after(kSwitchDelayMs, [self, rememberPassword] {
        if (!self)
            return;
        self->m_handingOver = false;
        self->setEnable(true);
        if (!rememberPassword)
            self->cleanPwd();
        if (UserModel::currentUser()->hasLogin()) {
            self->closeDropDown();
            self->close();
            QZMainWindowHook::showMainWindow();
        }
    });
}

// ---- Remembered accounts ---------------------------------------------------------------------

QVariantMap QZLoginWC::_findAccountPwdFor(const QString &account) const
{
    return qz::QZRememberedAccounts::find(*m_accountList, account);
}

void QZLoginWC::synPreferencePlist()
{
    const QString account = m_txtAccount->text();
    const bool remember = m_btnRememberPwd->isChecked();
    const bool autoLogin = m_btnAutoLogin->isChecked();
    const QString stored = remember ? qz::QZRememberedPassword::seal(m_txtPwd->text()) : QString();
    qz::QZRememberedAccounts::record(*m_accountList, account, stored);
    if (m_loginAccountType == qz::QZLoginAccountKind::kOther)
        m_otherLoginType = qz::QZLoginAccountKind::otherLoginType(account);
    qz::QZRememberedAccounts::store(m_loginAccountType, *m_accountList);
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    defaults->setInteger(m_otherLoginType,
                         QLatin1String(qz::QZLoginAccountKind::kOtherAccountTypeKey));
    defaults->synchronize();
    qz::QZLoginPreferences::apply(account, remember, autoLogin);
}

QZLoginListVC *QZLoginWC::loginListVC()
{
    if (m_loginListVC)
        return m_loginListVC;
    m_loginListVC = new QZLoginListVC();
    m_loginListVC->setDelegate(this);
    const QPointer<QZLoginWC> self(this);
    m_loginListVC->fillAccountPwdBlock = [self](const QString &account, const QString &password) {
        if (!self)
            return;
        self->m_txtAccount->setText(account);
        self->fillRememberedPassword(account, password);
        self->closeDropDown();
    };
    m_loginListVC->popDownWindowBlock = [self] {
        if (self)
            self->closeDropDown();
    };
    return m_loginListVC;
}

void QZLoginWC::moreAccount()
{
    if (m_accountList->isEmpty())
        return;
    QZLoginListVC *list = loginListVC();
    list->setAccountListArrM(m_accountList);
    list->setAccountType(m_loginAccountType);
    list->setDataArr(qz::QZRememberedAccounts::accounts(*m_accountList));
    setupPopWindow(m_btnMoreAccount, int(m_accountList->size()));
    list->_setSelectRow(0);
    m_popWindow->popUpWindow();
}

void QZLoginWC::setupPopWindow(QWidget *anchor, int rowCount)
{
    (void)anchor;
    QZLoginListVC *list = loginListVC();
    // Under the account frame, where the area-code button starts for the
    // phone kinds and the field itself for kind 2.
    const QPoint topLeft = mapToGlobal(
        QPoint(kLoginFrameX - 5, kLoginAccountY + kLoginFieldHeight + 5));
    const QRectF frame(QPointF(topLeft),
                       QSizeF(kLoginPopWidth, rowCount * QZLoginListVC::kRowHeight + 3));
    // One drop-down for both lists, moved and sized for each: a window
    // given up would delete its content, the one list, on its way out.
    if (m_popWindow) {
        if (m_popWindow->isOpen())
            m_popWindow->popDownWindow();
        m_popWindow->setGeometry(frame.toAlignedRect());
    } else {
        m_popWindow = new QZPopWindow(frame, this);
        m_popWindow->setObjectName(QStringLiteral("loginPopWindow"));
        m_popWindow->setPopDelegate(this);
        m_popWindow->setNeedBorderLine(true);
    }
    list->resize(frame.size().toSize());
    m_popWindow->setContentView(list);
}

bool QZLoginWC::isDropDownOpen() const
{
    return m_popWindow && m_popWindow->isOpen();
}

void QZLoginWC::closeDropDown()
{
    if (m_popWindow && m_popWindow->isOpen())
        m_popWindow->popDownWindow();
}

void QZLoginWC::loginListVcDidSelectedAccount(QZLoginListVC *list, const QString &account)
{
    (void)list;
    m_txtAccount->setText(account);
    const QVariantMap entry = _findAccountPwdFor(account);
    if (!entry.isEmpty())
        fillRememberedPassword(account, qz::QZRememberedAccounts::passwordOf(entry));
    loadBoxesFor(account);
    closeDropDown();
}

void QZLoginWC::loginListVcDidSelectedDeleteBtn(QZLoginListVC *list, QWidget *button,
                                                const QString &account)
{
    (void)button;
    qz::QZRememberedAccounts::remove(*m_accountList, account);
    if (!m_accountList->isEmpty())
        list->setDataArr(qz::QZRememberedAccounts::accounts(*m_accountList));
    else
        closeDropDown();
    qz::QZRememberedAccounts::store(m_loginAccountType, *m_accountList);
}

// ---- Check boxes, pages, e-mail completion -------------------------------------------------

void QZLoginWC::autoLoginAction()
{
    if (m_btnAutoLogin->isChecked())
        setRemember(true);
}

void QZLoginWC::registerAction()
{
    CommonTools::openUrlOnSafari(QZAppSettings::value(QStringLiteral("signin/webSiteHost"))
                                 + QStringLiteral("/mobileRegister/index"));
}

void QZLoginWC::forgetPwdAction()
{
    CommonTools::openUrlOnSafari(QZAppSettings::value(QStringLiteral("signin/webSiteHost"))
                                 + QStringLiteral("/login-pwd/find/step1"));
}

void QZLoginWC::accountTextDidChange(const QString &text)
{
    // Another account typed over a remembered one: its password is not the
    // new account's.
    if (!m_pwdRememberedFor.isEmpty() && text != m_pwdRememberedFor)
        cleanPwd();
    switch (m_emailCompletion.textDidChange(text)) {
    case qz::QZEmailCompletion::Action::Open: {
        QZLoginListVC *list = loginListVC();
        const QStringList rows = qz::QZEmailCompletion::suggestions(text);
        list->setDataArr(rows);
        setupPopWindow(m_txtAccount, int(rows.size()));
        list->_setSelectRow(0);
        m_popWindow->popUpWindow();
        break;
    }
    case qz::QZEmailCompletion::Action::Close:
        closeDropDown();
        break;
    case qz::QZEmailCompletion::Action::None:
        break;
    }
}

void QZLoginWC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field)
{
    m_btnCleanPwd->setVisible(field == m_txtPwd);
}

// ---- Keys -----------------------------------------------------------------------------------

bool QZLoginWC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::KeyPress, m_txtAccount) ||
        qz::isEventFor(watched, event, QEvent::KeyPress, m_txtPwd)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isDropDownOpen() && key->key() != Qt::Key_Backspace && m_loginListVC
            && m_loginListVC->keyDown(key))
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !isDropDownOpen()) {
            if (m_enabled && !isVerifying())
                loginAction();
            return true;
        }
    }
    return QMSimpleWindow::eventFilter(watched, event);
}

void QZLoginWC::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_enabled
        && !isVerifying()) {
        loginAction();
        return;
    }
    QMSimpleWindow::keyPressEvent(event);
}

void QZLoginWC::showEvent(QShowEvent *event)
{
    m_lifetime.appear();
    QMSimpleWindow::showEvent(event);
}

void QZLoginWC::closeEvent(QCloseEvent *event)
{
    closeDropDown();
    // An attempt or a hand-over in flight keeps its timers; an idle window
    // lets go of them.
    if (m_enabled && !isTimerRunning() && !m_handingOver)
        m_lifetime.disappear();
    QMSimpleWindow::closeEvent(event);
}

// ---- SMS verification -----------------------------------------------------------------------

void QZLoginWC::verifyDeviceNumber()
{
    if (!m_verify)
        m_verify = std::make_unique<VerifyPane>(this);
    if (!m_verify->m_pane) {
        m_verify->m_pane = QZPairsFactorVC::pairsFactorInitWithTradeLogin(false, m_deviceBgView);
        m_verify->m_pane->setDelegate(m_verify.get());
    }
    QZPairsFactorVC *pane = m_verify->m_pane;
    pane->setIsHKPhone(UserModel::currentUser()->phoneNum().size() == 8);
    pane->setCountryCode(m_countryCode);
    QWidget *view = pane;
    view->setParent(m_deviceBgView);
    view->setGeometry(m_deviceBgView->rect());
    view->show();
}

QWidget *QZLoginWC::verifyDeviceView() const
{
    return (m_verify && m_verify->m_pane) ? m_verify->m_pane.data() : nullptr;
}

bool QZLoginWC::isVerifying() const
{
    return m_verify && m_verify->m_pane;
}

void QZLoginWC::poairsFactorLoginSucess(const QString &token)
{
    (void)token;
    loginAction();
}

void QZLoginWC::poairsFactorCancelLogin()
{
    removeVerifyPane();
}

void QZLoginWC::removeVerifyPane()
{
    m_deviceBgView->hide();
    if (m_verify && m_verify->m_pane) {
        QPointer<QZPairsFactorVC> pane = m_verify->m_pane;
        m_verify->m_pane.clear();
        if (pane) {
            pane->setDelegate(nullptr);
            pane->hide();
            pane->deleteLater();
        }
    }
}
