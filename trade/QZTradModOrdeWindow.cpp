#include "trade/QZTradModOrdeWindow.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/FloatingWindow.h"

#include <QLabel>

QZTradModOrdeWindow::QZTradModOrdeWindow(const QRect &frame, int titleBarHeight, QObject *parent)
    : QObject(parent), m_frame(frame), m_titleBarHeight(titleBarHeight)
{
}

QZTradModOrdeWindow::~QZTradModOrdeWindow()
{
    delete m_window.data();
}

qz::FloatingWindow *QZTradModOrdeWindow::window()
{
    if (!m_window) {
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        m_window = new qz::FloatingWindow(m_titleName);
        m_window->setObjectName(QStringLiteral("tradModOrdeWindow"));
        m_window->setGeometry(m_frame);
        m_window->setBackgroundColor(skin->colorForName(qz::kTheme_kmain_bg));
        m_titleLabel = new QLabel(m_titleName);
        m_titleLabel->setObjectName(QStringLiteral("tradModOrdeTitle"));
        m_titleLabel->setFixedHeight(m_titleBarHeight);
        m_titleLabel->setAlignment(Qt::AlignCenter);
        m_titleLabel->setAutoFillBackground(true);
        QPalette palette = m_titleLabel->palette();
        palette.setColor(QPalette::Window, skin->colorForName(qz::kTheme_kmain_bg2));
        palette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
        m_titleLabel->setPalette(palette);
        m_window->setTitleStrip(m_titleLabel);
    }
    return m_window;
}

void QZTradModOrdeWindow::setTitleName(const QString &title)
{
    m_titleName = title;
    if (m_window) {
        m_window->setWindowTitle(title);
        m_titleLabel->setText(title);
    }
}

void QZTradModOrdeWindow::setContentView(QWidget *view)
{
    window()->setContentView(view);
}
