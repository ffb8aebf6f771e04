#pragma once

#include <QList>
#include <QString>

class HqTradeDataResponse;
class HqTradeDataVO;
class TradeTickerNotify;

namespace qz {

// One trade as the tick lists keep it: the answer's or push's texts, as sent.
struct TickRecord
{
    QString time;
    QString securityCode;
    QString price;
    QString quantity;
    QString type; // "A" active buy, "V" active sell, "O" neutral
    QString tp;   // trade-type mark
    QString tradeNumber;

    static TickRecord fromVO(const HqTradeDataVO &vo);
    // The answer's ticks, oldest first as sent.
    static QList<TickRecord> fromAnswer(const HqTradeDataResponse &answer);
    static TickRecord fromPush(const TradeTickerNotify &push);

    // Quantity (its K, M, B or T suffix expanded) times price reaches
    // 2,000,000, in single precision.
    bool isLargeTrade() const;

    bool operator==(const TickRecord &) const = default;
};

// Characters 8 to 13 of a US time as "HH:mm:ss"; empty when shorter than 14.
QString usTickTimeText(const QString &time);

// Seconds since midnight of a tick time: "HH:mm:ss" (Hong Kong, A-shares,
// pushes) or a digit run with the hour at character 8 (US,
// "yyyyMMddHHmmssSSS"). -1 when it reads as neither.
int tickSecondsOfDay(const QString &time);

} // namespace qz
