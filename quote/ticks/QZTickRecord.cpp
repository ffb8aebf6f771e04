/*
 * Turns the trade messages of answers and pushes into TickRecords, keeping their texts unparsed.
 * Numbers and times are read from those texts only when a caller asks, by isLargeTrade and the two
 * time functions.
 */
#include "quote/ticks/QZTickRecord.h"

#include "common/CommonTools.h"
#include "session/records/QZSortMethod.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"

namespace qz {

namespace {

QString tickText(const std::string &text)
{
    return QString::fromStdString(text);
}

// Gives -1 when the text ends too early or holds a non-digit; tickSeconds passes that on as its
// own -1.
int tickTwoDigits(const QString &text, int at)
{
    if (at + 2 > text.size() || !text.at(at).isDigit() || !text.at(at + 1).isDigit())
        return -1;
    return text.at(at).digitValue() * 10 + text.at(at + 1).digitValue();
}

int tickSeconds(int h, int m, int s)
{
    // Second 60 is let through, as in a leap second. 09:30:05 gives 34205.
    if (h < 0 || m < 0 || s < 0 || h > 23 || m > 59 || s > 60)
        return -1;
    return h * 3600 + m * 60 + s;
}

} // namespace

TickRecord TickRecord::fromVO(const HqTradeDataVO &vo)
{
    TickRecord t;
    t.time = tickText(vo.time());
    t.securityCode = tickText(vo.securitycode());
    t.price = tickText(vo.price());
    t.quantity = tickText(vo.quantity());
    t.type = tickText(vo.type());
    t.tp = tickText(vo.tp());
    t.tradeNumber = tickText(vo.tradenumber());
    return t;
}

QList<TickRecord> TickRecord::fromAnswer(const HqTradeDataResponse &answer)
{
    QList<TickRecord> ticks;
    ticks.reserve(answer.data_size());
    for (const HqTradeDataVO &vo : answer.data())
        ticks.append(fromVO(vo));
    return ticks;
}

// A push leaves tradeNumber empty, so its record never equals a pulled one that carries a number.
TickRecord TickRecord::fromPush(const TradeTickerNotify &push)
{
    TickRecord t;
    t.securityCode = tickText(push.stockcode());
    t.time = tickText(push.tradetime());
    t.price = tickText(push.price());
    t.quantity = tickText(push.quantity());
    t.type = tickText(push.side());
    t.tp = tickText(push.trdtype());
    return t;
}

bool TickRecord::isLargeTrade() const
{
    // A quantity of "5K" at 400 gives exactly 2,000,000 and counts as large.
    const float value = float(CommonTools::convertNumber(quantity)) * QZSortMethod::plainNumber(price);
    return value >= 2000000.0f;
}

QString usTickTimeText(const QString &time)
{
    // Only the length is checked, so non-digits would be copied as they are.
    if (time.size() < 14)
        return QString();
    return QStringLiteral("%1:%2:%3").arg(time.mid(8, 2), time.mid(10, 2), time.mid(12, 2));
}

int tickSecondsOfDay(const QString &time)
{
    const QString t = time.trimmed();
    // The colon form is tried first and anything after its eighth character is ignored. Otherwise
    // the first 14 characters must all be digits: "20240315093005123" reads as 09:30:05, or 34205.
    if (t.size() >= 8 && t.at(2) == QLatin1Char(':') && t.at(5) == QLatin1Char(':'))
        return tickSeconds(tickTwoDigits(t, 0), tickTwoDigits(t, 3), tickTwoDigits(t, 6));
    if (t.size() >= 14) {
        for (int i = 0; i < 14; ++i)
            if (!t.at(i).isDigit())
                return -1;
        return tickSeconds(tickTwoDigits(t, 8), tickTwoDigits(t, 10), tickTwoDigits(t, 12));
    }
    return -1;
}

} // namespace qz
