#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "sandbox/SandboxOrderBook.h"

class HqTradeDataResponse;
class HqTradeStaticsResponse;
class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;
struct SandboxMinute;
struct SandboxSecurity;
struct SandboxTrade;

// The quote server's tick lists and deal statistics, read from the day
// tape (or, without one, the intraday minutes), so that pulls, pages back
// and the topic "14" pushes agree:
// - 72 (Hong Kong) and 10048 (index futures), 10041 (A-shares): offset
//   "-1" asks for the latest `limit` trades; any other offset for the
//   trades before that trade number. The answer's offset is the number of
//   its oldest trade, the offset of the next older page.
// - 73 (US): refresh "Y", or a time or trade number past the day's last
//   trade, asks for the latest; otherwise the trades before the trade
//   number (or, without one, before the time "yyyyMMddHHmmssSSS").
// - 10001: the day's volume at each traded price, highest price first,
//   with each price's share and the volume-weighted average price; the
//   index future's folded from its chart's minutes.
// Hong Kong securities outside the grey market and the indexes are refused
// to a member without the Level-2 right.
class SandboxTicks : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kHKRequest = 72;
    static constexpr qint32 kUSRequest = 73;
    static constexpr qint32 kAShareRequest = 10041;
    static constexpr qint32 kHKFutureRequest = 10048;
    static constexpr qint32 kStaticsRequest = 10001;
    static constexpr qint32 kTradeDataResponse = 43;
    static constexpr qint32 kStaticsResponse = 59;
    static constexpr qint32 kCodeNoLevel2 = SandboxOrderBook::kCodeNoLevel2;
    static constexpr int kMaxLimit = 500;

    // Answers on the broker's quote server; called again after each start.
    static SandboxTicks *install(SandboxBroker *broker);

    // The trades as the answer carries them, oldest first.
    static HqTradeDataResponse answer(const SandboxMarket &market, const QString &securityCode,
                                      const QList<SandboxTrade> &trades);
    static HqTradeStaticsResponse statistics(const SandboxMarket &market,
                                             const SandboxDayTape *tape,
                                             const QString &securityCode, qint64 msecsSinceEpoch);
    // The security's trades of the day so far, oldest first, none without
    // shares: its tape's, which a generated Hong Kong or A-share security
    // gets when its intraday minutes are first asked for (here, if they
    // were not); without a tape a trade in each minute with a volume of the
    // minutes its intraday chart shows at the moment. So its ticks and deal
    // statistics add up to the chart and the day's volume.
    static QList<SandboxTrade> dayTrades(const SandboxMarket &market, const SandboxDayTape *tape,
                                         const QString &securityCode, qint64 msecsSinceEpoch);
    // A trade in each minute with a volume of the minutes its intraday
    // chart shows at the moment, taped or not.
    static QList<SandboxTrade> chartTrades(const SandboxMarket &market, const SandboxDayTape *tape,
                                           const QString &securityCode, qint64 msecsSinceEpoch);
    // A trade for each minute of an intraday answer, a quiet one's without
    // shares, at the minute's price and turnover, numbered and sided as a
    // tape numbers and sides them. The minute still running has traded by
    // `now`, and no later.
    static QList<SandboxTrade> minuteTrades(const SandboxSecurity &security,
                                            const QList<SandboxMinute> &minutes, qint64 now);

    bool isServed(const QString &sessionId, const QString &securityCode) const;

private:
    explicit SandboxTicks(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
