/*
 * Hands list clicks, chosen stocks and trade requests to the card's callbacks, skipping those not
 * set; the plain click is always reported before the stock.
 */
#include "trade/cards/panels/QZFasterOptionalVC.h"

QZFasterOptionalVC::QZFasterOptionalVC(QWidget *parent)
    : qz::TradeCardPlaceholder(QStringLiteral("QZFasterOptionalVC"), QStringLiteral("自选"), parent)
{
}


void QZFasterOptionalVC::listClicked()
{
    if (m_fastHandle)
        m_fastHandle(identifier());
}

void QZFasterOptionalVC::selectStock(const QZStockItem &stock)
{
    listClicked();
    if (m_fastOp)
        m_fastOp(stock);
    // Stored last, so during the callbacks selectedStock() still returns the previous choice.
    m_selected = stock;
}

void QZFasterOptionalVC::dealStock(const QZStockItem &stock)
{
    listClicked();
    if (m_fastOpDeal)
        m_fastOpDeal(stock);
}
