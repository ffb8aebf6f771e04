#include "trade/cards/panels/QZFasterOptionalVC.h"

#include "trade/cards/QZTradeCardLogic.h"

QZFasterOptionalVC::QZFasterOptionalVC(QWidget *parent)
    : qz::TradeCardPlaceholder(QStringLiteral("QZFasterOptionalVC"), QStringLiteral("自选"), parent)
{
}

void QZFasterOptionalVC::reloadPanelData(unsigned actions)
{
    qz::TradeCardPlaceholder::reloadPanelData(actions);
    if (actions & QZTradeCardLogic::kRefreshAllStock)
        refreshAllStock();
}
