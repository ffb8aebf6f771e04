#pragma once

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxStockReminds.h"

#include "AlertCondOrderMessages.pb.h"

#include <QString>

// Gives the member a price alert on the stock, running or paused, as the
// alert form would store it: a running one is the bell of the stock's rows.
// Its price (99,999 and up) is never met.
inline void qzSeedAlert(SandboxBroker &broker, const QString &qzNo, const QString &stockCode,
                        bool running = true)
{
    StockRemindSetRequest asked;
    asked.set_stockcode(stockCode.toStdString());
    asked.set_exchangetype("10000");
    StockRemindParam *param = asked.add_reminds();
    param->set_remindtype(1);
    param->set_remindvalue("99999");
    param->set_status(running ? 1 : 0);
    SandboxStockReminds::of(&broker)->setReminds(qzNo, asked);
}
