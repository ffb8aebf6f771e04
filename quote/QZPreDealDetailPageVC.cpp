#include "quote/QZPreDealDetailPageVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZPreDealDetailPageVC::QZPreDealDetailPageVC(QObject *parent) : QObject(parent) {}

QZPreDealDetailPageVC::~QZPreDealDetailPageVC()
{
    delete m_view.data();
}

QWidget *QZPreDealDetailPageVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("逐笔交易详情页"));
        m_view->setObjectName(QStringLiteral("preDealDetailPageView"));
        m_view->setDetailStock(m_stockItem);
    }
    return m_view;
}

void QZPreDealDetailPageVC::setStockItem(const QZStockItem &stock)
{
    m_stockItem = stock;
    if (m_view)
        m_view->setDetailStock(stock);
}
