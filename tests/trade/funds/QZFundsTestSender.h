#pragma once

#include "trade/funds/QZFundsRequests.h"

#include <QStringList>

// Records the fund queries a summary sends: "79:K", "25:P".
class QZFundsTestSender : public QZFundsSender
{
public:
    QStringList sent;
    void requestFunds(bool margin, const QString &exchangeType) override
    {
        sent.append(QStringLiteral("%1:%2").arg(margin ? 79 : 25).arg(exchangeType));
    }
};
