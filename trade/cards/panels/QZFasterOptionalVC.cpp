#include "trade/cards/panels/QZFasterOptionalVC.h"


QZFasterOptionalVC::QZFasterOptionalVC(QWidget *parent)
    : qz::TradeCardPlaceholder(QStringLiteral("QZFasterOptionalVC"), QStringLiteral("自选"), parent)
{
}

