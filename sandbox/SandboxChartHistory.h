#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class HqFiveDayDataResponse;
class HqHistoryQueryKlineResponse;
class HqHistoryQueryMinuteResponse;
class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;
struct SandboxSecurity;

// A seeded past for every security, the same on every run: day bars of
// kDays trading days ending at the close before today (the quote's previous
// close), the newest of them the sessions the market finished since it was
// seeded, as its quotes had them (SandboxMarket::sessions); week and month
// bars folded from them and, before them, from days that walk on back to
// the listing (kFoldedYears without one), as a broker keeps decades of them;
// minute bars of the last kMinuteDays days for the six minute periods, drawn
// inside their day bar, and one cash dividend, so no adjustment, forward
// (today's prices hold) and backward (the oldest prices hold) give three
// different series. A day trades what a day of the day tape trades, so the
// past and today's bar (the tape's day so far) stand at one scale.
//
// Answers day, week and month bars (34) and minute bars (10002) by type,
// fqType, offset and limit, the five days (68: four past days and today's
// minutes, as request 67 gives them), the grey market's minutes (10044), the
// detail records (60 indexes and blocks, 61 stocks, 64 warrants and CBBCs)
// and issued shares (81). Bars go oldest first. Day, week and month paging
// counts bars back from the newest; minute paging counts trading days.
//
// Over HTTP (signed, quote-interface paths) "/hq/queryGgKline" and
// "/hq/queryIndexKline" answer the same bars as request 34, the five-day
// paths request 68's days, the minute paths request 67's minutes, each under
// "data"; "/hq/queryMACD", "/hq/queryKDJ" and "/hq/queryRSI" answer "data"
// with an empty "dataArray": the sandbox computes no indicators.
class SandboxChartHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kKlineRequest = 34;
    static constexpr qint32 kKlineResponse = 26;
    static constexpr qint32 kMinuteRequest = 10002;
    static constexpr qint32 kMinuteResponse = 60;
    static constexpr qint32 kFiveDayRequest = 68;
    static constexpr qint32 kFiveDayResponse = 37;
    static constexpr qint32 kGreyMinuteRequest = 10044;
    static constexpr qint32 kGreyMinuteResponse = 41;
    static constexpr qint32 kIndexDetailRequest = 60;
    static constexpr qint32 kIndexDetailResponse = 38;
    static constexpr qint32 kDetailRequest = 61;
    static constexpr qint32 kDetailResponse = 35;
    static constexpr qint32 kWarrantDetailRequest = 64;
    static constexpr qint32 kWarrantDetailResponse = 45;
    static constexpr qint32 kTotalSharesRequest = 81;
    static constexpr qint32 kTotalSharesResponse = 54;

    static constexpr int kDays = 3000;
    static constexpr int kMinuteDays = 250;
    // How far week and month bars reach back for a security without a listing date.
    static constexpr int kFoldedYears = 30;
    // The dividend goes ex this many trading days before the newest bar.
    static constexpr int kExDividendAgo = 250;

    // One bar; prices in thousandths. minute is the minute of the day the bar
    // ends at, -1 for day, week and month bars.
    struct Bar
    {
        QDate day;
        int minute = -1;
        qint64 open = 0;
        qint64 high = 0;
        qint64 low = 0;
        qint64 close = 0;
        qint64 preClose = 0;
        qint64 volume = 0;
        double turnover = 0;
        qint64 timestamp = 0; // ms since 1970 of the bar's end
    };

    static SandboxChartHistory *install(SandboxBroker *broker);

    // The trading day of a moment in the security's market, as its intraday
    // minutes have it (a weekend or a holiday of its calendar gives the
    // trading day before, New York before 04:00 the session before), and the
    // newest day of the history (the one before).
    static QDate tradeDate(const SandboxSecurity &security, qint64 msecsSinceEpoch);
    static QDate lastHistoryDay(const SandboxSecurity &security, qint64 msecsSinceEpoch);

    // The dividend per share in thousandths (0 for indexes) and its ex day;
    // with the market, on the history that ends on its finished sessions.
    static qint64 dividend(const SandboxSecurity &security, qint64 msecsSinceEpoch,
                           const SandboxMarket *market = nullptr);
    static QDate exDividendDay(const SandboxSecurity &security, qint64 msecsSinceEpoch);

    // What a stock's row shows of its past beside today's price, read off
    // the forward-adjusted day bars its chart shows (today's prices hold, so
    // a dividend is no fall): the change in percent over a week, a month,
    // three and six months, a year and the year to date, each against the
    // close of the newest trading day on or before as long ago as today's
    // trading day (the year to date against the last close of the year
    // before), and the days running up and down to the newest bar. Today
    // counts once its session has begun, a day unchanged ending a run.
    struct PeriodFigures
    {
        std::array<double, 6> changes{};
        int upDays = 0;
        int downDays = 0;
        double averageVolume = 0; // the last three days' before today
    };
    static PeriodFigures periodFigures(const SandboxMarket &market, const SandboxSecurity &security,
                                       qint64 msecsSinceEpoch);

    // Bars oldest first. type 2 day, 3 week, 4 month; fqType 0 none, 1
    // forward, 2 backward. A day trades what a day of the day tape trades
    // (SandboxDayTape::meanDay), spread from day to day; week and month bars
    // sum their days, from before the kDays day bars on. Without the market the bars carry prices only (volume
    // and turnover 0).
    static QList<Bar> bars(const SandboxMarket &market, const SandboxSecurity &security, int type,
                           int fqType, qint64 msecsSinceEpoch);
    static QList<Bar> bars(const SandboxSecurity &security, int type, int fqType, qint64 msecsSinceEpoch);
    // Minute bars of the given days (oldest first) for type 5 to 10: each
    // day's volume and turnover spread over its minutes.
    static QList<Bar> minuteBars(const SandboxMarket &market, const SandboxSecurity &security,
                                 int type, int fqType, qint64 msecsSinceEpoch, int dayOffset,
                                 int dayLimit);

    // Today's bar, once the session has begun, is the day tape's day so far
    // where it tapes the security, else the market's quote.
    static std::optional<HqHistoryQueryKlineResponse>
    kline(const SandboxMarket &market, const QString &code, int type, int fqType, int offset,
          int limit, qint64 msecsSinceEpoch, const SandboxDayTape *tape = nullptr);
    // How many times kline() folded a security's week or month bars anew
    // rather than taking those it kept (tests).
    static qint64 foldedBuilds();
    // The first page (offset 0) ends with today's bars so far, from the
    // intraday minutes; the bar in progress is stamped with its period's end.
    static std::optional<HqHistoryQueryMinuteResponse> minuteKline(const SandboxMarket &market, const QString &code,
                                                                   int type, int fqType, int offset, int limit,
                                                                   qint64 msecsSinceEpoch,
                                                                   const SandboxDayTape *tape = nullptr);
    static std::optional<HqFiveDayDataResponse> fiveDay(const SandboxMarket &market, const QString &code,
                                                        qint64 msecsSinceEpoch,
                                                        const SandboxDayTape *tape = nullptr);

private:
    explicit SandboxChartHistory(SandboxBroker *broker);
    void installHandlers();
    // The quote-interface HTTP paths of chart and indicator data.
    void installHttpRoutes();

    QPointer<SandboxBroker> m_broker;
};
