#include "market/hk/QZSpecifiedSectionVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZSpecifiedSectionVC::QZSpecifiedSectionVC(QObject *parent) : QObject(parent)
{}

QZSpecifiedSectionVC::~QZSpecifiedSectionVC()
{
    delete m_view.data();
}

QWidget *QZSpecifiedSectionVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("所属板块"));
        m_view->setObjectName(QStringLiteral("specifiedSectionView"));
    }
    return m_view;
}

void QZSpecifiedSectionVC::requestSpecifiedSectionWithItem(const QZStockItem &stock)
{
    m_stockItem = stock;
    view();
    m_view->setDetail(stock.codeShowed() + QLatin1Char(' ') + stock.name());
}
