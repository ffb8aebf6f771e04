#include "trade/QZTradeVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZTradeVC::QZTradeVC(QObject *parent) : QObject(parent) {}

QZTradeVC::~QZTradeVC()
{
    delete m_view.data();
}

QWidget *QZTradeVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("交易"));
        m_view->setObjectName(QStringLiteral("tradeView"));
    }
    return m_view;
}
