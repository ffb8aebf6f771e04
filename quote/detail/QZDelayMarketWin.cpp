/*
 * Builds one parentless window around the notice panel in the constructor, then shows and raises
 * that same window on each request until the destructor deletes it.
 */
#include "quote/detail/QZDelayMarketWin.h"

#include "quote/detail/QZDelayMarketTipLabelVC.h"

#include <QVBoxLayout>
#include <QWidget>

QZDelayMarketWin::QZDelayMarketWin(QObject *parent) : QObject(parent)
{
    m_window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setObjectName(QStringLiteral("delayMarketWindow"));
    // Closing only hides the window, so showWindow() can bring it back.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    windowDidLoad();
}

QZDelayMarketWin::~QZDelayMarketWin()
{
    // No Qt parent owns the window, so it is deleted here, and its child panel with it; the
    // QPointer is null if it has already gone.
    delete m_window.data();
}

void QZDelayMarketWin::windowDidLoad()
{
    m_window->setWindowTitle(QStringLiteral("延时行情"));
    m_tipLabelVC = new QZDelayMarketTipLabelVC(m_window);
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tipLabelVC);
}

void QZDelayMarketWin::showWindow()
{
    m_window->show();
    m_window->raise();
}
