#pragma once

// Hong Kong limit orders a few price steps from the market, placed as the
// client's order request (17) places them, for the sandbox's matching tests
// and its benchmark.

#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxOrderMatching.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QString>

#include <cstdlib>
#include <string>

// The price `offset` steps of the Hong Kong grid above (positive) or below it.
inline qint64 sandboxPriceStepsAway(qint64 price, int offset)
{
    for (int i = 0; i < std::abs(offset); ++i)
        price +=
            offset > 0 ? SandboxMarket::stepUp(1, price) : -SandboxMarket::priceStep(1, price - 1);
    return price;
}

// The matching's answer to the session's limit order.
inline PBResponse sandboxPlaceLimitOrder(SandboxOrderMatching &matching, const QString &sid,
                                         const QString &code, qint64 price, qint64 quantity,
                                         bool buy)
{
    StockEntrustRequest order;
    order.set_stockcode(code.toStdString());
    order.set_entrustprice(SandboxMarket::priceText(price, 3).toStdString());
    order.set_entrustamount(std::to_string(quantity));
    order.set_entrustbs(buy ? "1" : "2");
    order.set_entrusttype("2");
    order.set_exchangetype("K");
    PBRequest request;
    request.set_sid(sid.toStdString());
    request.mutable_payload()->PackFrom(order);
    PBResponse response;
    matching.answerEntrust(request, &response);
    return response;
}
