#include "quote/QZStockPanelsVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZStockPanelsVC::QZStockPanelsVC(QObject *parent) : QObject(parent) {}

QZStockPanelsVC::~QZStockPanelsVC()
{
    delete m_view.data();
}

QWidget *QZStockPanelsVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("多股同列"));
        m_view->setObjectName(QStringLiteral("stockPanelsView"));
    }
    return m_view;
}
