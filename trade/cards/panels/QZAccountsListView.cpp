/*
 * Builds the positions panel, titled Hong Kong for market 0 and US for any other value; the
 * fast-trade flag has no effect.
 */
#include "trade/cards/panels/QZAccountsListView.h"


QZAccountsListView::QZAccountsListView(const QRect &frame, qint64 marketWithType, bool isFastTrade,
                                       const QVariantList &colmnArray, QWidget *parent)
    : qz::TradeCardPlaceholder(QStringLiteral("QZAccountsListView"),
                               marketWithType == 0 ? QStringLiteral("港股持仓") : QStringLiteral("美股持仓"),
                               parent),
      m_markType(marketWithType), m_columns(colmnArray)
{
    (void)isFastTrade;
    // The base constructor is not given the frame, so it is applied here.
    setGeometry(frame);
}

