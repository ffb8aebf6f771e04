#pragma once

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxStockReminds.h"

#include "AlertCondOrderMessages.pb.h"

#include <QString>

// A price alert on the stock, running or paused, as the alert form sends it
// (request 104): 股价上涨到 99,999, which is never met.
inline StockRemindSetRequest qzNeverMetAlert(const QString &stockCode, bool running = true)
{
    StockRemindSetRequest asked;
    asked.set_stockcode(stockCode.toStdString());
    asked.set_exchangetype("10000");
    StockRemindParam *param = asked.add_reminds();
    param->set_remindtype(1);
    param->set_remindvalue("99999");
    param->set_status(running ? 1 : 0);
    return asked;
}

// Gives the member that alert: a running one is the bell of the stock's rows.
inline void qzSeedAlert(SandboxBroker &broker, const QString &qzNo, const QString &stockCode,
                        bool running = true)
{
    SandboxStockReminds::of(&broker)->setReminds(qzNo, qzNeverMetAlert(stockCode, running));
}
