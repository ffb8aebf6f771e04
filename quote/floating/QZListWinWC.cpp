/*
 * Builds the list window on first use and runs its title bar. window() creates it through
 * windowDidLoad(), which sizes it, calls setUpTitleBar() and then applies a stored frame if there
 * is one. setUpTitleBar() builds the bar once and on later calls only reloads its icons and
 * colours, so it can be called again to pick up a different skin. Button clicks and bar resizes
 * come back here through signals and an event filter.
 */
#include "quote/floating/QZListWinWC.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/floating/QZListWinLogic.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/FloatingWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

#include <limits>

QZListWinWC::QZListWinWC(QObject *parent) : QObject(parent) {}

// The window is created without a parent, so it is deleted here. The QPointer is null when the
// window was never made or is already gone, and deleting null does nothing.
QZListWinWC::~QZListWinWC()
{
    delete m_window.data();
}

qz::FloatingWindow *QZListWinWC::window()
{
    if (!m_window)
        windowDidLoad();
    return m_window;
}

void QZListWinWC::windowDidLoad()
{
    m_window = new qz::FloatingWindow(QStringLiteral("列表小窗"));
    m_window->setObjectName(QStringLiteral("listWindow"));
    m_window->resize(kWindowWidth, kWindowHeight);
    m_window->setMinimumSize(QZListWinLogic::kMinWidth, QZListWinLogic::kMinHeight);
    m_window->setMaximumSize(QZListWinLogic::kMaxWidth, QWIDGETSIZE_MAX);
    m_window->setBackgroundColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    // Needs m_window to be set, since setUpTitleBar() returns at once without it.
    setUpTitleBar();
    // Applied after the size limits, which QWidget enforces on resize: a stored width below
    // kMinWidth opens at kMinWidth.
    if (const auto frame = QZListWinLogic::storedFrame())
    {
        m_window->resize(frame->size());
        m_window->move(frame->topLeft());
    }
}

void QZListWinWC::setUpTitleBar()
{
    if (!m_window)
        return;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // The buttons and the divider are children of the bar, so their plain pointers hold only while
    // m_barView is non-null. If the bar is destroyed, the next call makes all of them again.
    if (!m_barView) {
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("barView"));
        bar->setFixedHeight(kTitleBarHeight);
        bar->setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(bar);
        layout->setContentsMargins(0, 0, kMiniButtonTrailing, 0);
        layout->setSpacing(kButtonGap);
        layout->addStretch(1);
        m_backBtn = titleBarButton(bar, "backBtn", QStringLiteral("返回主窗口"));
        m_miniBtn = titleBarButton(bar, "miniBtn", QStringLiteral("切换到迷你小窗"));
        layout->addWidget(m_backBtn);
        layout->addWidget(m_miniBtn);
        connect(m_miniBtn, &QToolButton::clicked, this, [this] { miniStyleAction(); });
        connect(m_backBtn, &QToolButton::clicked, this, [this] { backStyleAction(); });
        m_divider = new DrawViewBgColor(QRect(), skin->colorForName(qz::kTheme_l_main), bar);
        m_divider->setObjectName(QStringLiteral("barDivider"));
        bar->installEventFilter(this);
        m_window->setTitleStrip(bar);
        m_barView = bar;
    }
    // The skin's own images, read again at every layout: dark text on the
    // dark bar could not be read.
    m_miniBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZCommon_mini"))));
    m_backBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZCommon_small_win"))));
    QPalette palette = m_barView->palette();
    palette.setColor(QPalette::Window, skin->colorForName("kTheme_FastBar_Bg"));
    m_barView->setPalette(palette);
    m_divider->setBgColor(skin->colorForName(qz::kTheme_l_main));
    placeDivider();
}

QToolButton *QZListWinWC::titleBarButton(QWidget *bar, const char *objectName, const QString &tip)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // 24 wide and centred on the bar; the bar's 20 pt show of its 24.
    button->setFixedSize(kButtonSize, kTitleBarHeight);
    button->setIconSize(QSize(kIconSize, kIconSize));
    return button;
}

// The divider is in no layout, so it is placed by hand on the bar's bottom pixel row: y is 19 for
// a height of 20.
void QZListWinWC::placeDivider()
{
    if (m_barView && m_divider) {
        m_divider->setGeometry(0, m_barView->height() - 1, m_barView->width(), 1);
        m_divider->raise();
    }
}

bool QZListWinWC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_barView && event->type() == QEvent::Resize)
        placeDivider();
    return QObject::eventFilter(watched, event);
}

void QZListWinWC::showWindow()
{
    window()->showInFront();
}

void QZListWinWC::miniStyleAction()
{
    // Reads m_window and not window(), so that no window is built just to be closed.
    if (m_window)
        m_window->close();
    if (openMiniWindowBlock)
        openMiniWindowBlock();
}

void QZListWinWC::backStyleAction()
{
    QZMainWindowHook::showMainWindow();
}
