#include "market/module/QZMarketVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZMarketVC::QZMarketVC(QObject *parent) : QObject(parent) {}

QZMarketVC::~QZMarketVC()
{
    delete m_view.data();
}

QWidget *QZMarketVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("行情"));
        m_view->setObjectName(QStringLiteral("marketView"));
    }
    return m_view;
}
