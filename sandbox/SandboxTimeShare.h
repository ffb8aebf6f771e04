#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HqMinuteLineDataResponse;
class HqQueryBasicResponse;
class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;
struct SandboxMinute;

// What the quote server answers for one security's day minute by minute
// (request 67): the minutes so far by the sandbox's market clock, ending on
// the security's current price and adding up to its volume of the day, so the
// chart agrees with the quote and tick pushes. Hong Kong days have 331 slots
// with the lunch break, A-shares 241, US 390 (09:31 to 16:00); the Hong Kong index future 840
// from 17:15 the evening before; the grey-market security 135.
class SandboxTimeShare : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kMinuteRequest = 67;
    static constexpr qint32 kMinuteResponse = 41;
    // A security's quote snapshot (request 31), on the same day as its minutes,
    // so a chart's range and its minutes agree.
    static constexpr qint32 kBasicRequest = 31;
    static constexpr qint32 kBasicResponse = 23;
    // The grey-market security, traded only on the evening before its
    // listing: a code the market lists no security under, so no listed
    // stock's page mixes its day with the grey market's.
    static constexpr const char *kGreyMarketCode = "08888.HK";
    static constexpr qint64 kGreyMarketOfferPrice = 12000; // thousandths

    enum class Day { HongKong, AShare, US, IndexFuture, GreyMarket };

    static SandboxTimeShare *install(SandboxBroker *broker);

    // The grey market's session: "2" the early one (14:15-16:30), any other
    // the usual one (16:15-18:30). Sent back as the answer's tradeDateStatus.
    void setGreyMarketTradeDateStatus(const QString &status) { m_greyStatus = status; }
    QString greyMarketTradeDateStatus() const { return m_greyStatus; }

    static int slotCount(Day day);
    // The slots of a date's session: an early close ends it at its hour.
    static int slotCount(Day day, const QDate &date);
    // The minute from the trading day's midnight that names slot k: the one
    // that ends it (10:15 for 10:14:00 to 10:14:59), as the charts name a
    // push's minute, but for the Hong Kong and A-share open's minute of its
    // own (the index future's evening slots are negative: the evening before).
    static int slotMinute(Day day, int slot, const QString &greyStatus);
    // Slots begun by the given moment; a whole day after the close, at the
    // weekend and on a holiday, none before the open.
    static int slotsSoFar(Day day, qint64 msecsSinceEpoch, const QString &greyStatus);
    // Whether the day's first slot has begun (slotsSoFar above 0), without
    // counting the others.
    static bool begun(Day day, qint64 msecsSinceEpoch);
    // A minutes answer's rows read back as numbers: each "HHmm" label's
    // minute of the day (rows without one left out), its timestamp, price
    // in thousandths, volume and turnover.
    static QList<SandboxMinute> rows(const HqMinuteLineDataResponse &answer);
    // The index future's minutes before the stocks' open at 09:30 on a
    // trading day (a usual one for none): its evening session and its own
    // earlier open.
    static int futureMinutesBeforeOpen(const QDate &tradeDate = QDate());
    // The index future's evening slots (17:16 to 01:00), and those a
    // trading day leaves untraded: all of them after a half day, whose
    // evening holds no session, else none.
    static constexpr int kFutureEveningSlots = 465;
    static int futureUntradedEveningSlots(const QDate &tradeDate);
    // The index future's slots its tape trades on a trading day: to the
    // stocks' close, whose tape it shares; its slots after it, to 16:30,
    // stand at its last price, untraded.
    static int futureTradedSlots(const QDate &tradeDate);
    // From the index future's evening open (17:15) to midnight: its next
    // trading day has begun, while the market still holds the day before.
    static bool futureEveningBeforeItsDay(qint64 msecsSinceEpoch);
    // The trading day a moment belongs to: a weekend or holiday gives the
    // trading day before, New York before 04:00 the session before.
    static QDate tradeDate(Day day, qint64 msecsSinceEpoch);
    // A minute on the market's clock (0 to 1439) as a minute of its trading
    // day: the index future's evening, from 17:15, counts back from the
    // midnight that begins its day.
    static int dayMinute(Day day, int clockMinute);
    // The moment a minute of a trading day stands at (slotMinute's count
    // from its midnight): the index future's evening, to 01:00, is held on
    // the evening of the trading day before, a Monday's on the Friday's.
    static qint64 minuteMoment(Day day, const QDate &tradeDate, int minuteOfDay);
    // The kind of day of a security, or nullopt for an unknown one.
    static std::optional<Day> dayOf(const SandboxMarket &market, const QString &securityCode);

    // The answer for a security at a moment; nullopt for an unknown security.
    // A security with a day tape answers the tape's minutes; a generated Hong
    // Kong or A-share one is taped at the first ask of its traded day.
    static std::optional<HqMinuteLineDataResponse>
    minutes(const SandboxMarket &market, const QString &securityCode, qint64 msecsSinceEpoch,
            bool withScale, const QString &greyStatus = QStringLiteral("1"),
            const SandboxDayTape *tape = nullptr);

    // The tape's latest step into the index future's drawn minutes, whose
    // chart runs over its evening while its pushes are its tape's: once its
    // minutes were answered, the minute under way stands at the step's trade
    // and takes its volume, as a chart folds the push, so a page opened again
    // shows the minutes it made of the pushes.
    static void foldStep(const SandboxMarket &market, const SandboxDayTape &tape);

    // The snapshot answer for a security; nullopt for an unknown security.
    static std::optional<HqQueryBasicResponse> basicQuote(const SandboxMarket &market, const QString &securityCode,
                                                          const SandboxDayTape *tape = nullptr);

private:
    explicit SandboxTimeShare(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
    QString m_greyStatus = QStringLiteral("1");
};
