#include "watchlist/QZOptionalGroupWindow.h"

#include <QVBoxLayout>
#include <QWidget>

QZOptionalGroupWindow::QZOptionalGroupWindow(const QString &windowNibName,
                                             const QRectF &windowFrame, QObject *parent)
    : QObject(parent), m_windowNibName(windowNibName), m_windowFrame(windowFrame)
{}

QZOptionalGroupWindow::~QZOptionalGroupWindow()
{
    // The dialog's view goes back to the dialog, which deletes it.
    if (m_contentView && m_contentView->parentWidget() == m_window)
        m_contentView->setParent(nullptr);
    delete m_window.data();
}

QWidget *QZOptionalGroupWindow::window()
{
    if (m_window)
        return m_window;
    m_window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint);
    m_window->setObjectName(m_windowNibName);
    m_window->setWindowTitle(QStringLiteral("自选分组"));
    m_window->setFixedSize(m_windowFrame.size().toSize());
    m_window->move(m_windowFrame.topLeft().toPoint());
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    return m_window;
}

void QZOptionalGroupWindow::setContentView(QWidget *view)
{
    QWidget *host = window();
    if (view == m_contentView)
        return;
    if (m_contentView && m_contentView->parentWidget() == host) {
        m_contentView->hide();
        m_contentView->setParent(nullptr);
    }
    m_contentView = view;
    if (!view)
        return;
    view->setParent(host);
    host->layout()->addWidget(view);
    view->show();
}

void QZOptionalGroupWindow::becomeFirstResponder()
{
    if (m_contentView)
        m_contentView->setFocus(Qt::OtherFocusReason);
}

void QZOptionalGroupWindow::popDownWindow()
{
    if (m_window)
        m_window->close();
}
