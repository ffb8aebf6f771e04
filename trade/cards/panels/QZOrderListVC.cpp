/*
 * Builds the orders panel, titled Hong Kong for market 0 and US for any other value, and keeps the
 * given columns.
 */
#include "trade/cards/panels/QZOrderListVC.h"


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
    // The fast-deal flag is dropped, and no parent is passed, so the caller takes over the panel.
    return new QZOrderListVC(marketType, colmnArray);
}

