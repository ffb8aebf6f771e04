#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HqMinuteLineDataResponse;
class HqPublicQueryFundFlowMinuteResponse;
class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;

// One day's minutes on request: a past day from the seeded chart history
// (request 10006, by the day bar's date) and today's minutes with the net
// capital flow of each minute (request 10031).
//
// Past days: the days of the minute history answer their 1-minute path with
// the day bar's previous close; older days, days outside the history and the
// gap days (every kGapEvery-th day by Julian day number) answer no minutes,
// only the previous close when the day has a bar. Today's date answers
// today's minutes.
//
// Capital flow: the running net inflow of the day's trades, classified as
// the fund distribution (10030) classifies them, so it ends on that net; in
// whole currency units, zero without a tape. kShortFlowCode's flow list
// stops kShortFlowMissing minutes before its minute list.
class SandboxDayMinutes : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kHistoryRequest = 10006;
    static constexpr qint32 kHistoryResponse = 41;
    static constexpr qint32 kCapitalRequest = 10031;
    static constexpr qint32 kCapitalResponse = 90;
    static constexpr int kGapEvery = 11;
    static constexpr const char *kShortFlowCode = "09988.HK";
    static constexpr int kShortFlowMissing = 30;

    static SandboxDayMinutes *install(SandboxBroker *broker);

    // Whether a past day answers without minutes.
    static bool isGapDay(const QDate &day) { return day.toJulianDay() % kGapEvery == 0; }

    // nullopt for an unknown security or a date that does not read.
    static std::optional<HqMinuteLineDataResponse> pastDay(const SandboxMarket &market, const QString &code,
                                                           const QString &klineDate, qint64 msecsSinceEpoch,
                                                           const SandboxDayTape *tape = nullptr);
    static std::optional<HqPublicQueryFundFlowMinuteResponse> capitalFlow(const SandboxMarket &market,
                                                                          const QString &code,
                                                                          qint64 msecsSinceEpoch,
                                                                          const SandboxDayTape *tape = nullptr);

private:
    explicit SandboxDayMinutes(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
