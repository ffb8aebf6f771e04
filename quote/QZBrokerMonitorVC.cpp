#include "quote/QZBrokerMonitorVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZBrokerMonitorVC::QZBrokerMonitorVC(QObject *parent) : QObject(parent) {}

QZBrokerMonitorVC::~QZBrokerMonitorVC()
{
    delete m_view.data();
}

QWidget *QZBrokerMonitorVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("经纪监察"));
        m_view->setObjectName(QStringLiteral("brokerMonitorView"));
        m_view->setDetail(m_brokerName);
    }
    return m_view;
}

void QZBrokerMonitorVC::setSeaIdent(const QString &brokerName)
{
    m_brokerName = brokerName;
    if (m_view)
        m_view->setDetail(brokerName);
}
