#include "alerts/QZStockEarlyWarningVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZStockEarlyWarningVC::QZStockEarlyWarningVC(QObject *parent) : QObject(parent) {}

QZStockEarlyWarningVC::~QZStockEarlyWarningVC()
{
    delete m_view.data();
}

QWidget *QZStockEarlyWarningVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("股票预警"));
        m_view->setObjectName(QStringLiteral("stockEarlyWarningView"));
        showOnPanel();
    }
    return m_view;
}

void QZStockEarlyWarningVC::setStockWarningRequest(const QZStockItem &stock)
{
    m_selectedTab = QStringLiteral("0");
    m_stock = stock;
    showOnPanel();
}

void QZStockEarlyWarningVC::myWarningListRequest(const QVariant &object)
{
    m_currentItem = object;
    m_selectedTab = QStringLiteral("1");
    showOnPanel();
}

void QZStockEarlyWarningVC::showOnPanel()
{
    if (!m_view)
        return;
    if (m_selectedTab == QLatin1String("1"))
        m_view->setDetail(QStringLiteral("我的预警"));
    else if (!m_stock.securityCode().isEmpty())
        m_view->setDetail(m_stock.codeShowed() + QLatin1Char(' ') + m_stock.name());
    else
        m_view->setDetail(QString());
}
