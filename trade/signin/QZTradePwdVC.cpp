#include "trade/signin/QZTradePwdVC.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "trade/signin/PwdView.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "trade/signin/QZSignInLook.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/web/WebJumpTools.h"

#include "PBEnvelope.pb.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kTradePwdTitleHeight = 32;
constexpr int kTradePwdIndicator = 20;
constexpr int kTradePwdIndicatorCell = 40;
constexpr int kTradePwdHintWidth = 400;
constexpr int kTradePwdHintHeight = 171;

// Opens a web page's hand-off answer for the 90-day hint once its pane is
// gone, and goes with it.
class QZTradePwdHintWeb : public QObject, public WebJumpVCDelegate
{
public:
    void webJumpSucess(const QVariantMap &answer) override
    {
        (void)WebJumpTools::openJumpAnswer(answer);
        deleteLater();
    }
    void webJumpFailureURL(const QString &fallbackAddress) override
    {
        CommonTools::openUrlOnSafari(fallbackAddress);
        deleteLater();
    }
};

// The broker's member page of a target, handed off signed in, its answer to
// the delegate.
void qzTradePwdWebJump(QObject *delegate, const QString &target, const QString &fallbackPath)
{
    QString host = QZAppSettings::value(QStringLiteral("http/webHost"));
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    auto *tools = new WebJumpTools;
    tools->setWebDelegate(delegate);
    tools->webJumpAction(target, host + fallbackPath);
}

} // namespace

QZTradePwdVC::QZTradePwdVC(bool isFastTrade, bool isDefTheme, QWidget *parent,
                           qz::QZTradePwdDependencies dependencies, bool isPwdCheck)
    : QWidget(parent), m_isFastTrade(isFastTrade), m_isDefTheme(isDefTheme)
{
    setObjectName(QStringLiteral("QZTradePwdVC"));
    m_model = std::make_unique<qz::QZTradePwdModel>(m_lifetime, isPwdCheck,
                                                    std::move(dependencies));
    setUpUI();
    connect(m_model.get(), &qz::QZTradePwdModel::stateChanged, this, &QZTradePwdVC::refresh);
    connect(m_model.get(), &qz::QZTradePwdModel::smsPaneRequested, this,
            &QZTradePwdVC::createPairsFactorVC);
    connect(m_model.get(), &qz::QZTradePwdModel::smsPaneClosed, this,
            &QZTradePwdVC::closePairsFactorVC);
    connect(m_model.get(), &qz::QZTradePwdModel::smsErrorShown, this, &QZTradePwdVC::showSmsError);
    connect(m_model.get(), &qz::QZTradePwdModel::changePwdHintRequested, this,
            &QZTradePwdVC::showChangePwdTipsWindow);
    connect(m_model.get(), &qz::QZTradePwdModel::webPageRequested, this,
            &QZTradePwdVC::openWebPage);
    m_lifetime.setAppearHandler([this] {
        m_model->prepareAppearance();
        focusField();
    });
    m_lifetime.setDisappearHandler([this] { m_model->cancelAttempt(); });
}

QZTradePwdVC::~QZTradePwdVC()
{
    if (m_filteredWindow)
        m_filteredWindow->removeEventFilter(this);
    if (m_pairsFactorVC)
        m_pairsFactorVC->setDelegate(nullptr);
    // Every owner removes its pane once the unlock is answered, the 90-day
    // hint just shown: the hint stays until the member answers it.
    if (m_changePwdAlertWc && m_changePwdAlertWc->isVisible())
        m_changePwdAlertWc->setAttribute(Qt::WA_DeleteOnClose, true);
    else
        delete m_changePwdAlertWc.data();
}

void QZTradePwdVC::coverHost(QPointer<QZTradePwdVC> &pane, QWidget *host, loginTradeVCDelegate *delegate,
                             bool shown)
{
    if (pane) {
        pane->raise();
        pane->setGeometry(host->rect());
        return;
    }
    auto *fresh = new QZTradePwdVC(true, false, host);
    pane = fresh;
    fresh->setPwdDelegate(delegate);
    fresh->setGeometry(host->rect());
    fresh->show();
    fresh->raise();
    if (shown)
        fresh->lifetime().appear();
}

bool QZTradePwdVC::takeLoginAnswer(const PBResponse &response, QPointer<QZTradePwdVC> &pane)
{
    UserModel *member = UserModel::currentUser();
    if (response.responsecode() != 0) {
        member->setHasLoginStockAccount(false);
        return false;
    }
    dismiss(pane);
    member->setHasLoginStockAccount(true);
    return true;
}

void QZTradePwdVC::dismiss(QPointer<QZTradePwdVC> &pane)
{
    if (!pane)
        return;
    QZTradePwdVC *gone = pane;
    pane = nullptr;
    gone->lifetime().disappear();
    gone->setPwdDelegate(nullptr);
    gone->hide();
    gone->deleteLater();
}

QZTradePwdVC *QZTradePwdVC::initWithDealPwdVCIsFastTarde(bool isFastTrade, bool isDefTheme,
                                                         bool isPwdCheck, QWidget *parent)
{
    return new QZTradePwdVC(isFastTrade, isDefTheme, parent, {}, isPwdCheck);
}

QZAlertWindow *QZTradePwdVC::changePwdAlertWc() const
{
    return m_changePwdAlertWc;
}

QZAlertView *QZTradePwdVC::changePwdAlert() const
{
    return m_changePwdAlert;
}

QZPairsFactorVC *QZTradePwdVC::pairsFactorVC() const
{
    return m_pairsFactorVC;
}

void QZTradePwdVC::setPwdDelegate(loginTradeVCDelegate *delegate)
{
    m_model->setPwdDelegate(delegate);
}

// ---- Theme ----------------------------------------------------------------------------

QColor QZTradePwdVC::themeColor(const char *key, const char *fixed, double alpha) const
{
    QColor color = m_isDefTheme ? QColor(QLatin1String(fixed))
                                : QZSkinThemeManager::shareSkinManager()->colorForName(key);
    if (alpha < 1.0)
        color.setAlphaF(float(alpha));
    return color;
}

QPixmap QZTradePwdVC::themeImage(const char *name) const
{
    // The skin's image serves the fixed theme too: the bundle holds the same
    // light images.
    return QZSkinThemeManager::shareSkinManager()->imageForName(QLatin1String(name));
}

// ---- Building ----------------------------------------------------------------------------

void QZTradePwdVC::setUpUI()
{
    m_bgView = new PwdView(themeColor(qz::kTheme_trade_bg_shadow, "#33FFFFFF"), this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setDelegate(this);

    m_pwdView = new PwdView(themeColor(qz::kTheme_pop_bg, "#F9F9F9"), this);
    m_pwdView->setObjectName(QStringLiteral("pwdView"));
    m_pwdView->setDelegate(this);

    const QColor titleColor = themeColor(qz::kTheme_t_kpop_title, "#181818");
    m_topView = new QWidget(m_pwdView);
    m_topView->setObjectName(QStringLiteral("topView"));
    qz::signin::fill(m_topView, themeColor(qz::kTheme_pop_tit, "#F0F0F0"));
    m_topView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_loginTitle = new QLabel(QStringLiteral("解锁交易"), m_topView);
    m_loginTitle->setObjectName(QStringLiteral("loginTitle"));
    qz::signin::dressLabel(m_loginTitle, titleColor, 14);

    const auto label = [&](const char *name, const QString &text) {
        auto *made = new QLabel(text, m_pwdView);
        made->setObjectName(QLatin1String(name));
        made->setAttribute(Qt::WA_TransparentForMouseEvents);
        qz::signin::dressLabel(made, titleColor, 13);
        return made;
    };
    m_userTitle = label("userTitle", QStringLiteral("交易账户："));
    m_tradePwdTitle = label("tradePwdTitle", QStringLiteral("交易密码："));
    const QString account = UserModel::currentUser()->stockAccount();
    m_userName = label("userName", account.isEmpty() ? QStringLiteral("--") : account);

    const QColor lineColor = themeColor(qz::kTheme_f_main, "#DADADA");
    m_lineView = new QWidget(m_pwdView);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    qz::signin::fill(m_lineView, lineColor);
    m_lineView->hide();
    m_fengeLine = new QWidget(m_pwdView);
    m_fengeLine->setObjectName(QStringLiteral("fengeLine"));
    qz::signin::fill(m_fengeLine, lineColor);

    for (int i = 0; i < qz::QZTradePwdModel::kDigits; ++i) {
        auto *indicator = new QLabel(m_pwdView);
        indicator->setObjectName(QStringLiteral("pwdIndicator%1").arg(i));
        indicator->setAlignment(Qt::AlignCenter);
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_textFiledArr[size_t(i)] = indicator;
    }

    // Takes the keystrokes; a pixel, transparent, never shows what it holds.
    m_tempTextFied = new QLineEdit(m_pwdView);
    m_tempTextFied->setObjectName(QStringLiteral("tempTextFied"));
    m_tempTextFied->setEchoMode(QLineEdit::Password);
    m_tempTextFied->setFrame(false);
    m_tempTextFied->setContextMenuPolicy(Qt::NoContextMenu);
    m_tempTextFied->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData |
                                        Qt::ImhNoPredictiveText);
    m_tempTextFied->setGeometry(0, 0, 1, 1);
    QPalette fieldPalette = m_tempTextFied->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    fieldPalette.setColor(QPalette::Text, Qt::transparent);
    m_tempTextFied->setPalette(fieldPalette);
    connect(m_tempTextFied, &QLineEdit::textChanged, this, &QZTradePwdVC::textChanged);

    m_errorPrompt = new QLabel(m_pwdView);
    m_errorPrompt->setObjectName(QStringLiteral("errorPrompt"));
    qz::signin::dressLabel(m_errorPrompt, Qt::red, 12);
    m_errorPrompt->setAlignment(Qt::AlignCenter);
    m_errorPrompt->hide();

    m_forgetPwdBtn = new QPushButton(QStringLiteral("忘记交易密码？"), m_pwdView);
    m_forgetPwdBtn->setObjectName(QStringLiteral("forgetPwdBtn"));
    m_forgetPwdBtn->setFlat(true);
    m_forgetPwdBtn->setCursor(Qt::PointingHandCursor);
    m_forgetPwdBtn->setFocusPolicy(Qt::NoFocus);
    QPalette linkPalette = m_forgetPwdBtn->palette();
    linkPalette.setColor(QPalette::ButtonText, themeColor(qz::kTheme_t_link, "#008CFF"));
    m_forgetPwdBtn->setPalette(linkPalette);
    QFont linkFont = m_forgetPwdBtn->font();
    linkFont.setPixelSize(12);
    m_forgetPwdBtn->setFont(linkFont);
    connect(m_forgetPwdBtn, &QPushButton::clicked, this, &QZTradePwdVC::forgetPwdAction);

    m_InitializeTxt = new QLabel(
        QStringLiteral("您的交易密码仍为初始密码，为保障账户安全，请先修改交易密码后再进行交易。"),
        m_pwdView);
    m_InitializeTxt->setObjectName(QStringLiteral("InitializeTxt"));
    m_InitializeTxt->setWordWrap(true);
    m_InitializeTxt->setAlignment(Qt::AlignCenter);
    qz::signin::dressLabel(m_InitializeTxt, titleColor, 13);
    m_InitializeTxt->hide();
    m_InitializeBtn = new QPushButton(QStringLiteral("修改交易密码"), m_pwdView);
    m_InitializeBtn->setObjectName(QStringLiteral("InitializeBtn"));
    m_InitializeBtn->setFocusPolicy(Qt::NoFocus);
    m_InitializeBtn->setCursor(Qt::PointingHandCursor);
    const QColor buttonText = themeColor(qz::kTheme_t_inverse, "#FFFFFF");
    const QColor buttonBg = themeColor(qz::kTheme_btnc_h, "#FF8200");
    m_InitializeBtn->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:2px;}")
            .arg(buttonText.name(QColor::HexArgb), buttonBg.name(QColor::HexArgb)));
    m_InitializeBtn->hide();
    connect(m_InitializeBtn, &QPushButton::clicked, this, &QZTradePwdVC::InitializeAction);

    m_removeBtn = new QPushButton(m_pwdView);
    m_removeBtn->setObjectName(QStringLiteral("removeBtn"));
    m_removeBtn->setFlat(true);
    m_removeBtn->setFocusPolicy(Qt::NoFocus);
    m_removeBtn->setIcon(QIcon(themeImage("QZPanel_closed")));
    m_removeBtn->setIconSize(QSize(12, 12));
    m_removeBtn->hide();
    connect(m_removeBtn, &QPushButton::clicked, this, &QZTradePwdVC::removePoairsFactor);

    m_bgView->lower();
    refresh();
}

void QZTradePwdVC::layoutViews()
{
    m_bgView->setGeometry(rect());
    const int offset = m_isFastTrade ? kFastTradeCenterY : 0;
    // The centre offset counts upwards: −15 moves the area down.
    const QPoint centre = rect().center() + QPoint(1, 1 - offset);
    m_pwdView->setGeometry(centre.x() - kPwdAreaWidth / 2, centre.y() - kPwdAreaHeight / 2,
                           kPwdAreaWidth, kPwdAreaHeight);
    const int w = kPwdAreaWidth;
    const int h = kPwdAreaHeight;
    m_topView->setGeometry(0, 0, w, kTradePwdTitleHeight);
    m_loginTitle->setGeometry(14, 0, w - 28, kTradePwdTitleHeight);
    m_fengeLine->setGeometry(0, kTradePwdTitleHeight, w, 1);
    m_lineView->setGeometry(20, 140, w - 40, 1);
    m_userTitle->setGeometry(30, 52, 80, 20);
    m_userName->setGeometry(110, 52, w - 140, 20);
    m_tradePwdTitle->setGeometry(30, 84, 80, 20);
    const int left = (w - kTradePwdIndicatorCell * qz::QZTradePwdModel::kDigits) / 2;
    for (int i = 0; i < qz::QZTradePwdModel::kDigits; ++i)
        m_textFiledArr[size_t(i)]->setGeometry(left + i * kTradePwdIndicatorCell, 114,
                                               kTradePwdIndicatorCell, 28);
    m_errorPrompt->setGeometry(20, 150, w - 40, 20);
    m_forgetPwdBtn->setGeometry(w - 130, h - 34, 116, 24);
    m_InitializeTxt->setGeometry(30, 56, w - 60, 60);
    m_InitializeBtn->setGeometry((w - 130) / 2, 136, 130, 30);
    m_removeBtn->setGeometry(w - 28, 6, 20, 20);
    if (m_pairsFactorVC)
        m_pairsFactorVC->setGeometry(0, 0, w, h - 30);
}

void QZTradePwdVC::refresh()
{
    const qz::QZTradePwdModel &model = *m_model;
    if (m_tempTextFied->text() != model.fieldText()) {
        const QSignalBlocker blocker(m_tempTextFied);
        m_tempTextFied->setText(model.fieldText());
    }
    // Drawn from the skin's vector file at the indicator's size: the
    // images are small and blur when a raster of them is scaled up.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QSize size(kTradePwdIndicator, kTradePwdIndicator);
    const QPixmap filled =
        QIcon(skin->imageStringForName(QStringLiteral("QZTrade_password"))).pixmap(size);
    const QPixmap empty =
        QIcon(skin->imageStringForName(QStringLiteral("QZTrade_dealCircle"))).pixmap(size);
    for (int i = 0; i < qz::QZTradePwdModel::kDigits; ++i) {
        QLabel *indicator = m_textFiledArr[size_t(i)];
        const QPixmap &image = i < model.filledCount() ? filled : empty;
        indicator->setPixmap(image);
        indicator->setProperty("filled", i < model.filledCount());
    }
    m_errorPrompt->setText(model.errorText());
    const bool notice = model.isNoticeShown();
    if (notice != m_InitializeBtn->isVisibleTo(m_pwdView))
        isHiddenTxtLabel(notice);
    m_errorPrompt->setVisible(!notice && !model.isErrorHidden());
}

void QZTradePwdVC::isHiddenTxtLabel(bool hidden)
{
    m_userTitle->setVisible(!hidden);
    m_tradePwdTitle->setVisible(!hidden);
    m_userName->setVisible(!hidden);
    m_forgetPwdBtn->setVisible(!hidden);
    for (QLabel *indicator : m_textFiledArr)
        indicator->setVisible(!hidden);
    m_InitializeTxt->setVisible(hidden);
    m_InitializeBtn->setVisible(hidden);
    focusField();
}

void QZTradePwdVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZTradePwdVC::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The password area's shadow and border, drawn around it on the pane.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(m_pwdView->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5);
    QColor shadow = m_isDefTheme
                        ? QColor(QStringLiteral("#181818"))
                        : QZSkinThemeManager::shareSkinManager()->colorForName(
                              qz::kTheme_trade_pwd_shadow);
    shadow.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawRoundedRect(area.translated(5, 5), 3, 3);
    painter.setPen(QPen(themeColor(qz::kTheme_f_main, "#DADADA"), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, 3, 3);
}

void QZTradePwdVC::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *host = window();
    if (host != m_filteredWindow) {
        if (m_filteredWindow)
            m_filteredWindow->removeEventFilter(this);
        m_filteredWindow = host;
        if (host && host != this)
            host->installEventFilter(this);
    }
    focusField();
}

void QZTradePwdVC::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    focusField();
}

void QZTradePwdVC::mouseReleaseEvent(QMouseEvent *event)
{
    // A right release on the pane is swallowed.
    event->accept();
}

bool QZTradePwdVC::eventFilter(QObject *watched, QEvent *event)
{
    // Return opens the find-password page while the notice shows; every key
    // goes on unchanged.
    if (qz::isEventFor(watched, event, QEvent::KeyPress, m_filteredWindow) && isVisible() &&
        m_InitializeBtn->isVisibleTo(m_pwdView)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            InitializeAction();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Input ---------------------------------------------------------------------------------

void QZTradePwdVC::focusField()
{
    if (m_tempTextFied && isVisible())
        m_tempTextFied->setFocus(Qt::OtherFocusReason);
}

void QZTradePwdVC::mouseDownClick(PwdView *view)
{
    (void)view;
    focusField();
}

void QZTradePwdVC::textChanged(const QString &text)
{
    const QString kept = m_model->controlTextDidChange(text);
    if (kept != m_tempTextFied->text()) {
        const QSignalBlocker blocker(m_tempTextFied);
        m_tempTextFied->setText(kept);
    }
}

// ---- SMS step --------------------------------------------------------------------------------

void QZTradePwdVC::createPairsFactorVC(const QString &verifyType)
{
    if (m_pairsFactorVC) {
        m_pairsFactorVC->setDelegate(nullptr);
        delete m_pairsFactorVC.data();
    }
    QZPairsFactorVC *pane = QZPairsFactorVC::pairsFactorInitWithTradeLogin(true, m_pwdView);
    pane->setObjectName(QStringLiteral("pairsFactorVC"));
    pane->setCountryCode(UserModel::currentUser()->countryCode());
    pane->setVerifyType(verifyType);
    pane->setDelegate(this);
    pane->setGeometry(0, 0, m_pwdView->width(), m_pwdView->height() - 30);
    pane->loadView();
    pane->show();
    m_pairsFactorVC = pane;
    m_removeBtn->show();
    m_removeBtn->raise();
    pane->gainAuthCode();
}

void QZTradePwdVC::closePairsFactorVC()
{
    m_removeBtn->hide();
    if (m_pairsFactorVC) {
        m_pairsFactorVC->setDelegate(nullptr);
        m_pairsFactorVC->hide();
        m_pairsFactorVC->deleteLater();
    }
    m_pairsFactorVC = nullptr;
    focusField();
}

void QZTradePwdVC::showSmsError(const QString &text)
{
    if (!m_pairsFactorVC)
        return;
    QLabel *error = m_pairsFactorVC->errorLabel();
    if (!error)
        return;
    error->setText(text);
    error->show();
}

void QZTradePwdVC::poairsFactorLoginSucess(const QString &token)
{
    m_model->poairsFactorLoginSucess(token);
}

void QZTradePwdVC::poairsFactorCancelLogin()
{
    m_model->poairsFactorCancelLogin();
}

void QZTradePwdVC::removePoairsFactor()
{
    m_model->poairsFactorCancelLogin();
}

// ---- Hint, notice and web pages ------------------------------------------------------------------

void QZTradePwdVC::showChangePwdTipsWindow()
{
    QWidget *host = window();
    if (!m_changePwdAlertWc) {
        m_changePwdAlertWc = new QZAlertWindow(host == this ? nullptr : host);
        m_changePwdAlertWc->setObjectName(QStringLiteral("changePwdAlertWc"));
        m_changePwdAlertWc->setAttribute(Qt::WA_DeleteOnClose, false);
        m_changePwdAlertWc->setWindowTitle(QStringLiteral("密码风险提示"));
        auto *title = new QZLabel(QStringLiteral("密码风险提示"));
        title->setObjectName(QStringLiteral("changePwdAlertTitle"));
        QFont font = title->font();
        font.setPixelSize(14);
        title->setFont(font);
        title->setTextColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main));
        m_changePwdAlertWc->setAlertLabel(title);
        m_changePwdAlert = new QZAlertView();
        m_changePwdAlert->setObjectName(QStringLiteral("changePwdAlert"));
        m_changePwdAlert->setTips(
            QStringLiteral("当前交易密码使用已超过90天，为了提高密码安全性，建议您定期修改密码。"));
        m_changePwdAlert->setBtnOKTitle(QStringLiteral("马上修改"));
        m_changePwdAlert->setBtnCancelTitle(QStringLiteral("暂不修改"));
        const QPointer<QZTradePwdVC> self(this);
        m_changePwdAlert->setOkBlock([self] {
            if (self) {
                self->m_model->changePasswordNow();
                return;
            }
            QZNotificationCenter::defaultCenter()->post(
                QLatin1String(qz::QZTradePwdModel::kLockActionNotification),
                QString(QLatin1String("")));
            qzTradePwdWebJump(new QZTradePwdHintWeb,
                              QLatin1String(qz::QZTradePwdModel::kFindPasswordTarget),
                              QLatin1String(qz::QZTradePwdModel::kFindPasswordPath));
        });
        m_changePwdAlert->setCancelBlock([self] {
            if (self)
                self->m_model->changePasswordLater();
            else
                QZNotificationCenter::defaultCenter()->post(
                    QZBMPSwitchHandle::lev2SwitchNotification());
        });
        m_changePwdAlertWc->setAlertContentView(m_changePwdAlert);
        m_changePwdAlertWc->resize(kTradePwdHintWidth, kTradePwdHintHeight);
    }
    const QRect frame = host && host != this ? host->frameGeometry()
                                             : QRect(mapToGlobal(QPoint(0, 0)), size());
    m_changePwdAlertWc->move(frame.center() - QPoint(kTradePwdHintWidth / 2, kTradePwdHintHeight / 2));
    m_changePwdAlertWc->show();
    m_changePwdAlertWc->raise();
    m_changePwdAlertWc->activateWindow();
}

void QZTradePwdVC::forgetPwdAction()
{
    openWebPage(QLatin1String(qz::QZTradePwdModel::kFindPasswordTarget),
                QLatin1String(qz::QZTradePwdModel::kFindPasswordPath));
}

void QZTradePwdVC::InitializeAction()
{
    m_model->initializeAction();
}

void QZTradePwdVC::openWebPage(const QString &target, const QString &fallbackPath)
{
    m_lastWebTarget = target;
    qzTradePwdWebJump(this, target, fallbackPath);
}

void QZTradePwdVC::webJumpSucess(const QVariantMap &answer)
{
    (void)WebJumpTools::openJumpAnswer(answer);
}

void QZTradePwdVC::webJumpFailureURL(const QString &fallbackAddress)
{
    CommonTools::openUrlOnSafari(fallbackAddress);
}
