#include "trade/QZFastDealAccountInfoWC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/FastDealDelegate.h"
#include "uikit/views/FloatingWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QZFastDealAccountInfoWC::QZFastDealAccountInfoWC(QObject *parent) : QObject(parent) {}

QZFastDealAccountInfoWC::~QZFastDealAccountInfoWC()
{
    delete m_window.data();
}

qz::FloatingWindow *QZFastDealAccountInfoWC::window()
{
    if (!m_window)
        buildWindow();
    return m_window;
}

void QZFastDealAccountInfoWC::buildWindow()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_window = new qz::FloatingWindow(QStringLiteral("快捷交易"));
    m_window->setObjectName(QStringLiteral("fastTradeWindow"));
    m_window->setFixedSize(kWindowWidth, kWindowHeight);
    m_window->setBackgroundColor(skin->colorForName(qz::kTheme_kmain_bg));

    auto *strip = new QWidget();
    strip->setObjectName(QStringLiteral("fastTradeTitleStrip"));
    strip->setFixedHeight(kTitleStripHeight);
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, skin->colorForName(qz::kTheme_kmain_bg2));
    stripPalette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
    strip->setPalette(stripPalette);
    // Flat controls in the skin's text and edge colours, light or dark.
    strip->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                       " border-radius: 3px; padding: 2px 10px; }")
            .arg(skin->colorForName(qz::kTheme_t_main).name(),
                 skin->colorForName(qz::kTheme_f_main).name()));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(10, 3, 10, 3);
    layout->setSpacing(6);
    m_accountBtn = new QPushButton(strip);
    m_accountBtn->setObjectName(QStringLiteral("fastTradeAccountBtn"));
    layout->addWidget(m_accountBtn);
    layout->addStretch(1);
    auto *lockBtn = new QPushButton(QStringLiteral("锁定"), strip);
    lockBtn->setObjectName(QStringLiteral("fastTradeLockBtn"));
    layout->addWidget(lockBtn);
    m_pinBtn = new QPushButton(strip);
    m_pinBtn->setObjectName(QStringLiteral("fastTradePinBtn"));
    layout->addWidget(m_pinBtn);
    m_window->setTitleStrip(strip);

    // The account switch flips between the Hong Kong and the US account.
    connect(m_accountBtn, &QPushButton::clicked, this, [this] {
        const qint64 other = m_marketType == 2 ? 0 : 2;
        setMarketType(other);
        if (m_delegate)
            m_delegate->accountTypeChange(other);
    });
    connect(lockBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->lockDealAction();
    });
    connect(m_pinBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->windowIsPlacedAtTheTop(!m_window->isPlacedOnTop());
        showPinState();
    });
    connect(m_window, &qz::FloatingWindow::windowWillClose, this,
            &QZFastDealAccountInfoWC::windowWillClose);
    connect(m_window, &qz::FloatingWindow::windowDidShow, this,
            &QZFastDealAccountInfoWC::showPinState);
    showAccount();
    showPinState();
}

void QZFastDealAccountInfoWC::showWindow()
{
    window()->showInFront();
}

void QZFastDealAccountInfoWC::setMarketType(qint64 marketType)
{
    m_marketType = marketType;
    showAccount();
}

void QZFastDealAccountInfoWC::showAccount()
{
    if (m_accountBtn)
        m_accountBtn->setText(m_marketType == 2 ? QStringLiteral("美股账户")
                                                : QStringLiteral("港股账户"));
}

void QZFastDealAccountInfoWC::showPinState()
{
    if (m_pinBtn && m_window)
        m_pinBtn->setText(m_window->isPlacedOnTop() ? QStringLiteral("取消置顶")
                                                    : QStringLiteral("置顶"));
}
