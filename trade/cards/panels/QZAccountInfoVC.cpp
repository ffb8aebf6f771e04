/*
 * Builds the fund panel for one market, where 0 gets the Hong Kong title and any other value the
 * US one.
 */
#include "trade/cards/panels/QZAccountInfoVC.h"


QZAccountInfoVC::QZAccountInfoVC(qint64 marketType, bool isFastDeal)
    : qz::TradeCardPlaceholder(QStringLiteral("QZAccountInfoVC"),
                               marketType == 0 ? QStringLiteral("港股账户") : QStringLiteral("美股账户")),
      m_marketType(marketType), m_isFastDeal(isFastDeal)
{
}

QZAccountInfoVC *QZAccountInfoVC::initStcokMarketType(qint64 marketType, bool isFastDeal)
{
    // No parent is passed, so the caller has to place or delete the panel.
    return new QZAccountInfoVC(marketType, isFastDeal);
}

