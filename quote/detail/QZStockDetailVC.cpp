#include "quote/detail/QZStockDetailVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZStockDetailVC::QZStockDetailVC(const QZStockItem &stock, QObject *parent)
    : QObject(parent), m_stockItem(stock)
{
}

QZStockDetailVC::~QZStockDetailVC()
{
    delete m_view.data();
}

QWidget *QZStockDetailVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("个股"));
        m_view->setObjectName(QStringLiteral("stockDetailView"));
        showStockOnPanel();
    }
    return m_view;
}

void QZStockDetailVC::refreshDataWithStock(const std::optional<QZStockItem> &stock)
{
    if (stock)
        m_stockItem = *stock;
    showStockOnPanel();
}

void QZStockDetailVC::showStockOnPanel()
{
    if (!m_view)
        return;
    m_view->setDetailStock(m_stockItem);
}
