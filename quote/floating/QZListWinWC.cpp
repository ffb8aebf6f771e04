#include "quote/floating/QZListWinWC.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/floating/QZListWinLogic.h"
#include "uikit/views/FloatingWindow.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <limits>

QZListWinWC::QZListWinWC(QObject *parent) : QObject(parent) {}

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
    setUpTitleBar();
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
    if (!m_barView) {
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("barView"));
        bar->setFixedHeight(kTitleBarHeight);
        bar->setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(bar);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->addStretch(1);
        m_miniBtn = new QPushButton(QStringLiteral("迷你"), bar);
        m_miniBtn->setObjectName(QStringLiteral("miniBtn"));
        m_miniBtn->setToolTip(QStringLiteral("切换到迷你小窗"));
        m_backBtn = new QPushButton(QStringLiteral("返回"), bar);
        m_backBtn->setObjectName(QStringLiteral("backBtn"));
        m_backBtn->setToolTip(QStringLiteral("返回主窗口"));
        for (QPushButton *button : {m_miniBtn, m_backBtn}) {
            button->setFlat(true);
            button->setFixedHeight(kTitleBarHeight - 2);
            layout->addWidget(button);
        }
        connect(m_miniBtn, &QPushButton::clicked, this, [this] { miniStyleAction(); });
        connect(m_backBtn, &QPushButton::clicked, this, [this] { backStyleAction(); });
        m_window->setTitleStrip(bar);
        m_barView = bar;
    }
    QPalette palette = m_barView->palette();
    palette.setColor(QPalette::Window, QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_FastBar_Bg"));
    m_barView->setPalette(palette);
}

void QZListWinWC::showWindow()
{
    window()->showInFront();
}

void QZListWinWC::miniStyleAction()
{
    if (m_window)
        m_window->close();
    if (openMiniWindowBlock)
        openMiniWindowBlock();
}

void QZListWinWC::backStyleAction()
{
    QZMainWindowHook::showMainWindow();
}
