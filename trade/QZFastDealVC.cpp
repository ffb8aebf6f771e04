/*
 * Keeps the chosen stock and a placeholder view made on first use; the view is given the stock
 * once both exist, whichever comes first.
 */
#include "trade/QZFastDealVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZFastDealVC::QZFastDealVC(const std::optional<QZStockItem> &stock, QObject *parent)
    : QObject(parent), m_stockItem(stock)
{
}

QZFastDealVC::~QZFastDealVC()
{
    // Made without a parent, so deleted here unless it is already gone.
    delete m_view.data();
}

QWidget *QZFastDealVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("快捷交易"));
        m_view->setObjectName(QStringLiteral("fastDealView"));
        showStock();
    }
    return m_view;
}

void QZFastDealVC::setStockItem(const QZStockItem &stock)
{
    m_stockItem = stock;
    showStock();
}

void QZFastDealVC::showStock()
{
    if (m_view && m_stockItem)
        m_view->setDetailStock(*m_stockItem);
}
