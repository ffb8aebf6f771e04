#include "trade/orders/QZOrderListVC.h"

#include "trade/cards/QZTradeCardLogic.h"

QZOrderListVC::QZOrderListVC(qint64 marketType, const QVariantList &colmnArray)
    : qz::TradeCardPlaceholder(QStringLiteral("QZOrderListVC"),
                               marketType == 0 ? QStringLiteral("港股订单") : QStringLiteral("美股订单")),
      m_markType(marketType), m_columns(colmnArray)
{
}

QZOrderListVC *QZOrderListVC::createOrderInfoVCWithMarketType(qint64 marketType, bool isFastDeal,
                                                              const QVariantList &colmnArray)
{
    (void)isFastDeal;
    return new QZOrderListVC(marketType, colmnArray);
}

void QZOrderListVC::reloadPanelData(unsigned actions)
{
    qz::TradeCardPlaceholder::reloadPanelData(actions);
    if (actions & QZTradeCardLogic::kRefreshOrderList)
        refreshOrderListVC();
    if (actions & QZTradeCardLogic::kRefreshConditionOrders)
        condiOrderRefresh();
}
