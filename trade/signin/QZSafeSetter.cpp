#include "trade/signin/QZSafeSetter.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/settings/QZBaseSettingVC.h"
#include "platform/QZNotificationCenter.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/http/RequestErrorDataModel.h"
#include "session/member/UserModel.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "uikit/QZPopUpButton.h"
#include "uikit/web/WebJumpTools.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kSafeSetterHostSize = 200;

QString safeSetterWebHost()
{
    QString host = QZAppSettings::value(QStringLiteral("http/webHost"));
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

} // namespace

QZSafeSetter::QZSafeSetter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZSafeSetter"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);

    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    auto *bgLayout = new QVBoxLayout(m_bgView);
    bgLayout->setContentsMargins(16, 12, 16, 12);
    bgLayout->setSpacing(14);

    auto *wayRow = new QHBoxLayout;
    wayRow->addWidget(new QLabel(QStringLiteral("交易登录验证方式："), m_bgView));
    m_verifyBtn = new QZPopUpButton(m_bgView);
    m_verifyBtn->setObjectName(QStringLiteral("verifyBtn"));
    m_verifyBtn->addItemWithTitle(QString::fromUtf8(kDeviceTitle), 0);
    m_verifyBtn->addItemWithTitle(QString::fromUtf8(kPhoneTitle), 1);
    m_verifyBtn->setFixedWidth(130);
    wayRow->addWidget(m_verifyBtn);
    wayRow->addStretch(1);
    bgLayout->addLayout(wayRow);

    const auto row = [&](const QString &title, const QString &button, const char *name) {
        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(title, m_bgView));
        line->addStretch(1);
        auto *made = new QPushButton(button, m_bgView);
        made->setObjectName(QLatin1String(name));
        made->setFixedWidth(100);
        line->addWidget(made);
        bgLayout->addLayout(line);
        return made;
    };
    m_loginPasswordBtn = row(QStringLiteral("登录密码"), QStringLiteral("修改登录密码"),
                             "modifyLoginPasswordBtn");
    m_dealPasswordBtn = row(QStringLiteral("交易密码"), QStringLiteral("修改交易密码"),
                            "modifyDealPasswordBtn");
    layout->addWidget(m_bgView, 1);
    // The panel of the basic page: light in the white skin, the skin's own
    // ground in the dark one, with captions that read on it.
    for (QLabel *label : m_bgView->findChildren<QLabel *>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QZBaseSettingVC::captionColor());
        label->setPalette(palette);
    }

    connect(m_verifyBtn, &QComboBox::activated, this, [this] { otherVerifyBtnClick(); });
    connect(m_loginPasswordBtn, &QPushButton::clicked, this, &QZSafeSetter::modifyLoginPassword);
    connect(m_dealPasswordBtn, &QPushButton::clicked, this, &QZSafeSetter::modifyDealPassword);

    m_lifetime.setAppearHandler([this] {
        m_lifetime.observe(QLatin1String(kDoubleFactors),
                           [this](const QZNotification &) { updateVerifyState(); });
        queryVerifyWay();
    });
}

QZSafeSetter::~QZSafeSetter()
{
    if (m_verifyDeviceView)
        m_verifyDeviceView->setDelegate(nullptr);
    delete m_configWC.data();
}

QDialog *QZSafeSetter::configWC() const
{
    return m_configWC;
}

QZPairsFactorVC *QZSafeSetter::verifyDeviceView() const
{
    return m_verifyDeviceView;
}

void QZSafeSetter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !m_lifetime.isShown())
        m_lifetime.appear();
}

void QZSafeSetter::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_lifetime.disappear();
}

void QZSafeSetter::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QZBaseSettingVC::panelColor());
    painter.drawRoundedRect(QRectF(m_bgView->geometry()), 3, 3);
}

// ---- The verification way -------------------------------------------------------------

void QZSafeSetter::queryVerifyWay()
{
    const QPointer<QZSafeSetter> self(this);
    QZNetworking::sharedRequest()->getDataWithHost(
        QZRequestManager::memberAPIHost(), QLatin1String(kQueryPath),
        QVariantMap{{QStringLiteral("prefType"), QStringLiteral("26")}},
        [self](const QVariant &answer) {
            if (!self)
                return;
            const QVariantMap map = answer.toMap();
            if (!map.value(QStringLiteral("ro")).toMap().contains(QStringLiteral("ok")))
                return;
            UserModel::currentUser()->setTradeVerifyType(map.value(QStringLiteral("data")).toString());
            self->updateVerifyState();
        },
        [](const QZNetworkingError &) {});
}

void QZSafeSetter::updateVerifyState()
{
    const QString way = UserModel::currentUser()->tradeVerifyType();
    if (way == QLatin1String("0"))
        m_verifyBtn->selectItemWithTag(0);
    else if (way == QLatin1String("1"))
        m_verifyBtn->selectItemWithTag(1);
}

void QZSafeSetter::otherVerifyBtnClick()
{
    const QString way = UserModel::currentUser()->tradeVerifyType();
    const QString title = m_verifyBtn->titleOfSelectedItem();
    if ((way == QLatin1String("0") && title != QString::fromUtf8(kDeviceTitle)) ||
        (way == QLatin1String("1") && title != QString::fromUtf8(kPhoneTitle)))
        verifyDeviceNumber();
}

void QZSafeSetter::verifyDeviceNumber()
{
    if (!m_configWC) {
        m_configWC = new QDialog(window() == this ? nullptr : window());
        m_configWC->setObjectName(QStringLiteral("configWC"));
        m_configWC->setWindowTitle(QStringLiteral("动态验证码"));
        m_configWC->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        m_configWC->setWindowModality(Qt::ApplicationModal);
        m_configWC->resize(kSafeSetterHostSize, kSafeSetterHostSize);
        auto *hostLayout = new QVBoxLayout(m_configWC);
        hostLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (!m_verifyDeviceView) {
        m_verifyDeviceView = QZPairsFactorVC::pairsFactorInitWithTradeLogin(true, m_configWC);
        m_verifyDeviceView->setObjectName(QStringLiteral("verifyDeviceView"));
        m_verifyDeviceView->setDelegate(this);
        m_configWC->layout()->addWidget(m_verifyDeviceView);
    }
    const bool hongKong = UserModel::currentUser()->phoneNum().size() == 8;
    m_verifyDeviceView->setIsHKPhone(hongKong);
    m_verifyDeviceView->setCountryCode(hongKong ? QStringLiteral("0852") : QStringLiteral("0086"));
    m_verifyDeviceView->setIsSetPairs(true);
    m_verifyDeviceView->loadView();
    m_configWC->resize(360, 200);
    m_configWC->open();
    m_configWC->raise();
    m_configWC->activateWindow();
    m_verifyDeviceView->gainAuthCode();
}

void QZSafeSetter::poairsFactorLoginSucess(const QString &token)
{
    (void)token;
    const QString way = QString::number(m_verifyBtn->selectedTag());
    const QPointer<QZSafeSetter> self(this);
    QZNetworking::sharedRequest()->getDataWithHost(
        QZRequestManager::memberAPIHost(), QLatin1String(kSetPath),
        QVariantMap{{QStringLiteral("prefType"), QStringLiteral("26")},
                    {QStringLiteral("prefValue"), way}},
        [self, way](const QVariant &answer) {
            if (self)
                self->setPrefAnswered(way, answer.toMap());
        },
        // The host window stays: the member leaves it with the pane's cancel.
        [](const QZNetworkingError &) {});
}

void QZSafeSetter::setPrefAnswered(const QString &way, const QVariantMap &answer)
{
    const RequestErrorDataModel ro = RequestErrorDataModel::modelWithAnswer(answer);
    if (ro.respCode() != QLatin1String("0000")) {
        // Refused: the stored way stands; say why in the SMS pane.
        if (m_verifyDeviceView && m_verifyDeviceView->errorLabel()) {
            m_verifyDeviceView->errorLabel()->setText(
                ro.respMsg().isEmpty() ? QStringLiteral("设置失败，请稍后重试") : ro.respMsg());
            m_verifyDeviceView->errorLabel()->show();
        }
        updateVerifyState();
        return;
    }
    UserModel::currentUser()->setTradeVerifyType(way);
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kDoubleFactors));
    closeConfigWC();
}

void QZSafeSetter::poairsFactorCancelLogin()
{
    if (!m_configWC)
        return;
    updateVerifyState();
    closeConfigWC();
}

void QZSafeSetter::closeConfigWC()
{
    if (m_configWC)
        m_configWC->close();
}

// ---- Passwords --------------------------------------------------------------------------------

void QZSafeSetter::modifyLoginPassword()
{
    const QString fallback = safeSetterWebHost() + QLatin1String(kLoginPasswordPath);
    if (UserModel::currentUser()->hasLogin()) {
        auto *tools = new WebJumpTools;
        tools->setWebDelegate(this);
        tools->webJumpAction(QLatin1String(kLoginPasswordTarget), fallback);
        return;
    }
    const QString feedback = QZClientConfig::shareClientConfig()->urls().feedback;
    CommonTools::openUrlOnSafari(feedback.isEmpty() ? fallback : feedback);
}

void QZSafeSetter::modifyDealPassword()
{
    if (!m_dealPasswordWindow)
        m_dealPasswordWindow = std::make_unique<QZModifyDealPasswordWindow>();
    m_dealPasswordWindow->changeTradePwd();
}

void QZSafeSetter::webJumpSucess(const QVariantMap &answer)
{
    (void)WebJumpTools::openJumpAnswer(answer);
}

void QZSafeSetter::webJumpFailureURL(const QString &fallbackAddress)
{
    CommonTools::openUrlOnSafari(fallbackAddress);
}
