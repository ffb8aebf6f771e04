/*
 * Hands out one shared time zone object per market, built on first use and kept until the program
 * ends, and maps a market type to its zone, with Shanghai's for an unlisted type.
 */
#include "platform/QZMarketZone.h"

const QTimeZone &QZMarketZone::exchange()
{
    return shanghai();
}

const QTimeZone &QZMarketZone::hongKong()
{
    static const QTimeZone zone("Asia/Hong_Kong");
    return zone;
}

const QTimeZone &QZMarketZone::shanghai()
{
    static const QTimeZone zone("Asia/Shanghai");
    return zone;
}

const QTimeZone &QZMarketZone::usEastern()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

const QTimeZone &QZMarketZone::forMarket(qint64 marketType)
{
    switch (marketType) {
    case HongKong:
        return hongKong();
    case AShare:
        return shanghai();
    case US:
        return usEastern();
    default:
        return exchange();
    }
}
