/*
 * Builds the frameless fast-trade window on first use and turns clicks on its title strip into
 * delegate calls, menus and image changes. Market and title may be set before the window exists;
 * they are kept and shown once it is built. Account and lock states are read from UserModel when
 * needed, and a "lockAction" notification redraws the lock. The pin state is flipped by clicks and
 * taken again from the window each time it is shown. The delegate is optional and not owned, so it
 * must outlive this object or be cleared first.
 */
#include "trade/QZFastDealAccountInfoWC.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/FastDealDelegate.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/funds/QZFundsText.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/web/WebJumpTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace {

// The strip: a press on it (not on its buttons) moves the frameless window.
class QZFastDealTitleBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // windowHandle() is null until the native window exists; such a press goes to the base
        // class.
        if (event->button() == Qt::LeftButton && window()->windowHandle()) {
            // The window system runs the whole drag from here, so no move or release handling is
            // needed.
            window()->windowHandle()->startSystemMove();
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    }
};

// The parent owns the button. It comes without an image: setButtonImage gives it one, and for the
// lock that happens only in showLockImage.
QToolButton *fastDealStripButton(QWidget *parent, const char *objectName, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFixedSize(20, 20);
    button->setIconSize(QSize(16, 16));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

} // namespace

QZFastDealAccountInfoWC::QZFastDealAccountInfoWC(QObject *parent) : QObject(parent)
{
    // Registered for the object's whole life, also before the window is built; a notice then finds
    // no lock button and changes nothing.
    QZNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("lockAction"), QVariant(),
                                                       [this](const QZNotification &) {
                                                           quitTradeLockAction();
                                                       });
}

QZFastDealAccountInfoWC::~QZFastDealAccountInfoWC()
{
    // The observer captures this, so it has to go before the object does.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    // The window is made without a parent, so it is deleted here. If it is already gone the
    // pointer is null and the delete does nothing.
    delete m_window.data();
}

qz::FloatingWindow *QZFastDealAccountInfoWC::window()
{
    if (!m_window)
        buildWindow();
    return m_window;
}

// The name is also kept as the "imageName" property, because a QIcon cannot tell which image it
// was made from. A null button is accepted, so callers need not check whether the window is built.
void QZFastDealAccountInfoWC::setButtonImage(QToolButton *button, const char *name)
{
    if (!button)
        return;
    button->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QLatin1String(name))));
    button->setProperty("imageName", QLatin1String(name));
}

void QZFastDealAccountInfoWC::buildWindow()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_isTop = true;
    m_window = new qz::FloatingWindow(QStringLiteral("快捷交易"));
    m_window->setObjectName(QStringLiteral("fastTradeWindow"));
    // Our own strip replaces the system's title bar (title hints would
    // make Qt drop the frameless hint).
    m_window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_window->setFixedSize(kWindowWidth, kWindowHeight);
    m_window->setBackgroundColor(skin->colorForName(qz::kTheme_kmain_bg));

    auto *bar = new QZFastDealTitleBar();
    m_bar = bar;
    bar->setObjectName(QStringLiteral("fastTradeTitleStrip"));
    bar->setFixedHeight(kTitleStripHeight);
    // Without this the palette's Window colour set below would not be painted on the strip.
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, skin->colorForName(qz::kTheme_FastBar_Bg));
    p.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
    bar->setPalette(p);

    auto *row = new QHBoxLayout(bar);
    // The bottom margin of 1 keeps the buttons off the separator line.
    row->setContentsMargins(6, 0, 5, 1);
    row->setSpacing(5);
    m_closeBtn = fastDealStripButton(bar, "fastTradeCloseBtn", QStringLiteral("关闭"));
    setButtonImage(m_closeBtn, "QZPanel_closed");
    row->addWidget(m_closeBtn);
    // This stretch and the one after the switch share the free width, so the switch is centred
    // between the close button and the three right-hand buttons, not in the window.
    row->addStretch(1);

    // The title and its arrow, covered by one flat button: the switch.
    m_switchBtn = new QPushButton(bar);
    m_switchBtn->setObjectName(QStringLiteral("fastTradeAccountBtn"));
    m_switchBtn->setFlat(true);
    m_switchBtn->setFixedHeight(20);
    m_switchBtn->setCursor(Qt::PointingHandCursor);
    m_switchBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *switchRow = new QHBoxLayout(m_switchBtn);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(0);
    m_titLabel = new QLabel(m_switchBtn);
    m_titLabel->setObjectName(QStringLiteral("titLabel"));
    QFont font = m_titLabel->font();
    font.setPixelSize(12);
    m_titLabel->setFont(font);
    m_titLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg(skin->colorStringForName(QLatin1String(qz::kTheme_t_main))));
    // Mouse events go through the label to the button under it, so a click on the text works the
    // switch.
    m_titLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *arrow = new QLabel(m_switchBtn);
    const QPixmap fold = skin->imageForName(QStringLiteral("QZStock_fold_down"));
    // If the skin has no such image, the label still keeps its 20 pixels, which showAccount counts
    // on.
    if (!fold.isNull())
        arrow->setPixmap(fold.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    arrow->setFixedSize(20, 20);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    switchRow->addWidget(m_titLabel);
    switchRow->addWidget(arrow);
    row->addWidget(m_switchBtn);
    row->addStretch(1);

    m_lockDeal = fastDealStripButton(bar, "fastTradeLockBtn", QStringLiteral("锁定"));
    m_stickBtn = fastDealStripButton(bar, "fastTradePinBtn", QStringLiteral("置顶"));
    m_configBtn = fastDealStripButton(bar, "fastTradeConfigBtn", QStringLiteral("更多"));
    setButtonImage(m_stickBtn, "QZTrade_TopBtn_Set");
    setButtonImage(m_configBtn, "QZStock_config");
    row->addWidget(m_lockDeal);
    row->addWidget(m_stickBtn);
    row->addWidget(m_configBtn);

    // The 1-pt separator along the strip's bottom.
    auto *line = new QWidget(bar);
    line->setObjectName(QStringLiteral("fengeView"));
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, skin->colorForName(qz::kTheme_l_main));
    line->setPalette(lp);
    // Placed by hand, outside the row layout: y 29 in the 30-high strip, over the full 1020. As
    // the window's size is fixed, it never needs moving.
    line->setGeometry(0, kTitleStripHeight - 1, kWindowWidth, 1);

    m_window->setTitleStrip(bar);

    connect(m_closeBtn, &QToolButton::clicked, m_window, &QWidget::close);
    connect(m_switchBtn, &QPushButton::clicked, this, &QZFastDealAccountInfoWC::changeStyleAction);
    connect(m_lockDeal, &QToolButton::clicked, this, &QZFastDealAccountInfoWC::lockDealAction);
    connect(m_stickBtn, &QToolButton::clicked, this, &QZFastDealAccountInfoWC::stickBtnAction);
    connect(m_configBtn, &QToolButton::clicked, this, &QZFastDealAccountInfoWC::configBtnAction);
    // Passed on as this object's own signal, so the owner can connect before the window is made.
    connect(m_window, &qz::FloatingWindow::windowWillClose, this,
            &QZFastDealAccountInfoWC::windowWillClose);
    connect(m_window, &qz::FloatingWindow::windowDidShow, this, [this] {
        // The owner raises the window each time it shows it.
        m_isTop = m_window->isPlacedOnTop();
        // If the member unpinned the window and the owner raises it on the next show, the "Set"
        // image returns here without a call to the delegate.
        setButtonImage(m_stickBtn, m_isTop ? "QZTrade_TopBtn_Set" : "QZTrade_TopBtn_Nor");
    });
    // These two come last because they need the lock button and title label. updateTitle also
    // picks up a market set before the window was built.
    showLockImage();
    updateTitle();
}

void QZFastDealAccountInfoWC::showWindow()
{
    window()->showInFront();
}

// "--" stands for an empty account: the menu shows it as text, and addTitItem turns it back into
// an empty string.
QString QZFastDealAccountInfoWC::account() const
{
    const QString &stockAccount = UserModel::currentUser()->stockAccount();
    return stockAccount.isEmpty() ? QStringLiteral("--") : stockAccount;
}

// Does not call the delegate, so the owner may call this from accountTypeChange without starting a
// loop.
void QZFastDealAccountInfoWC::setMarketType(qint64 marketType)
{
    m_marketType = marketType;
    updateTitle();
}

void QZFastDealAccountInfoWC::updateTitle()
{
    const qint64 marketType = m_marketType;
    const UserModel *user = UserModel::currentUser();
    // A market's account shows only while trading of that market is open.
    const bool open = (marketType != 2 && user->status() == QLatin1String("6"))
                      || user->usStockStatus() == QLatin1String("2");
    // For market 0 either status "6" or US status "2" lets the account through. For market 2 only
    // US status "2" does: a user with just status "6" gets an empty account there.
    m_title = QZFundsText::accountTitle(marketType, open ? user->stockAccount() : QString());
    showAccount();
}

QString QZFastDealAccountInfoWC::titleText() const
{
    return m_title;
}

// A QPushButton takes its size hint from its own text and icon, not from the layout inside it, so
// the width is set here: a title 130 wide gives 130 + 20 for the arrow = 150. Call this after each
// change of m_title.
void QZFastDealAccountInfoWC::showAccount()
{
    if (!m_titLabel)
        return;
    m_titLabel->setText(m_title);
    // The switch covers the title and its arrow.
    if (m_switchBtn)
        m_switchBtn->setFixedWidth(m_titLabel->sizeHint().width() + 20);
}

// US status "2" gives both entries; otherwise status "6" with a market other than 2 gives the Hong
// Kong one alone. In the remaining cases the menu stays empty, which changeStyleAction checks. The
// menu is a child of the strip and is destroyed with it.
QMenu *QZFastDealAccountInfoWC::titMenu()
{
    if (m_titMenu)
        return m_titMenu;
    m_titMenu = new QMenu(m_bar);
    m_titMenu->setObjectName(QStringLiteral("titMenu"));
    const UserModel *user = UserModel::currentUser();
    const QString shown = account();
    // shown is used by reference only while the entries are added; each action keeps just its tag.
    const auto add = [this, &shown](int tag) {
        const QString prefix = tag == 0 ? QStringLiteral("港股账户:") : QStringLiteral("美股账户:");
        m_titMenu->addAction(prefix + shown, this, [this, tag] { addTitItem(tag); });
    };
    if (user->usStockStatus() == QLatin1String("2")) {
        add(0);
        add(1);
    } else if (user->status() == QLatin1String("6") && m_marketType != 2) {
        add(0);
    }
    return m_titMenu;
}

void QZFastDealAccountInfoWC::changeStyleAction()
{
    QMenu *menu = titMenu();
    if (menu->isEmpty() || !m_switchBtn)
        return;
    // Opens 20 pixels left of the switch and 5 below it: at its height of 20, that is the point
    // (-20, 25) from its corner.
    menu->popup(m_switchBtn->mapToGlobal(QPoint(-20, m_switchBtn->height() + 5)));
}

// The tag is the entry's index, not the market: tag 1 means market 2. m_marketType is left alone
// here; setMarketType is what changes it. The delegate is told last, so a title it sets through
// setMarketType stays.
void QZFastDealAccountInfoWC::addTitItem(int tag)
{
    const qint64 market = tag == 0 ? 0 : 2;
    m_title = QZFundsText::accountTitle(market, account() == QLatin1String("--") ? QString() : account());
    showAccount();
    if (m_delegate)
        m_delegate->accountTypeChange(market);
}

// The image is picked from the old state, before the flip: a pinned window gets the "Nor" image,
// then m_isTop becomes false and the delegate hears false. The window itself is not touched here;
// that is the delegate's part.
void QZFastDealAccountInfoWC::stickBtnAction()
{
    setButtonImage(m_stickBtn, m_isTop ? "QZTrade_TopBtn_Nor" : "QZTrade_TopBtn_Set");
    m_isTop = !m_isTop;
    if (m_delegate)
        m_delegate->windowIsPlacedAtTheTop(m_isTop);
}

// Does nothing when no stock account is logged in. The locked image is set after the delegate
// returns, so it also stands if a "lockAction" redrew the button during that call.
void QZFastDealAccountInfoWC::lockDealAction()
{
    if (!UserModel::currentUser()->hasLoginStockAccount())
        return;
    if (m_delegate)
        m_delegate->lockDealAction();
    setButtonImage(m_lockDeal, "QZCommon_locktrade");
}

void QZFastDealAccountInfoWC::quitTradeLockAction()
{
    showLockImage();
}

void QZFastDealAccountInfoWC::showLockImage()
{
    setButtonImage(m_lockDeal, UserModel::currentUser()->hasLoginStockAccount() ? "QZCommon_locktrade_open"
                                                                                 : "QZCommon_locktrade");
}

// The flag is true for paying in and false for taking out. Unlike the account menu, the entries do
// not depend on the user's state.
QMenu *QZFastDealAccountInfoWC::fundsMenu()
{
    if (!m_menu) {
        m_menu = new QMenu(m_bar);
        m_menu->setObjectName(QStringLiteral("Menu"));
        m_menu->addAction(QStringLiteral("出金"), this,
                          [this] { QZAccountInfoVC::openFundsPage(false, this); });
        m_menu->addAction(QStringLiteral("入金"), this,
                          [this] { QZAccountInfoVC::openFundsPage(true, this); });
    }
    return m_menu;
}

void QZFastDealAccountInfoWC::configBtnAction()
{
    // Starts 50 pixels left of the button, which sits at the strip's right end. popup() returns at
    // once; the choice arrives later through the action.
    if (m_configBtn)
        fundsMenu()->popup(m_configBtn->mapToGlobal(QPoint(-50, m_configBtn->height())));
}

// The result is dropped here and in the failure case below, so this object's state stays the same
// whatever the call reports.
void QZFastDealAccountInfoWC::webJumpSucess(const QVariantMap &answer)
{
    (void)WebJumpTools::openJumpAnswer(answer);
}

void QZFastDealAccountInfoWC::webJumpFailureURL(const QString &fallbackAddress)
{
    (void)CommonTools::openUrlOnSafari(fallbackAddress);
}
