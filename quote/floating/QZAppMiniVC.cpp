#include "quote/floating/QZAppMiniVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZAppMiniVC::QZAppMiniVC(QObject *parent) : QObject(parent) {}

QZAppMiniVC::~QZAppMiniVC()
{
    delete m_view.data();
}

QWidget *QZAppMiniVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("迷你小窗"));
        m_view->setObjectName(QStringLiteral("appMiniView"));
        m_view->setFixedSize(kViewWidth, kViewHeight);
        m_view->setCompact();
    }
    return m_view;
}
