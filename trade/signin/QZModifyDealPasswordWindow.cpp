#include "trade/signin/QZModifyDealPasswordWindow.h"

#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/QZViewGeometry.h"

#include <QVBoxLayout>

namespace {
constexpr int kModifyDealPasswordWidth = 420;
constexpr int kModifyDealPasswordHeight = 300;
} // namespace

QZModifyDealPasswordWindow::QZModifyDealPasswordWindow(QObject *parent) : QObject(parent) {}

QZModifyDealPasswordWindow::~QZModifyDealPasswordWindow()
{
    delete m_window.data();
}

void QZModifyDealPasswordWindow::changeTradePwd()
{
    if (!m_window) {
        // A top-level window of its own; this object frees it.
        m_window = new QWidget;
        m_window->setObjectName(QStringLiteral("QZModifyDealPasswordWindow"));
        m_window->setWindowTitle(QStringLiteral("修改交易密码"));
        m_window->setFixedSize(kModifyDealPasswordWidth, kModifyDealPasswordHeight);
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new qz::ModulePlaceholderPanel(QStringLiteral("修改交易密码"), m_window));
    }
    m_window->show();
    QZViewGeometry::centerOnScreen(m_window);
    m_window->raise();
    m_window->activateWindow();
}
