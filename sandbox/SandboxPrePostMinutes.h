#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HqPDataResponse;
class HqPDataVO;
class SandboxBroker;
class SandboxMarket;

// What the quote server answers for a US security's extended hours (request
// 86), by the sandbox's US clock: before the open the pre-market minutes from
// 04:00 (period "-1", up to 330), after the close the after-hours minutes from
// 16:00 (period "-2", up to 240; a weekend shows Friday's in full), with the
// period's summary. During regular hours, before 04:00 and for a security of
// another market the answer has no minutes.
class SandboxPrePostMinutes : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kRequest = 86;
    static constexpr qint32 kResponse = 58;
    static constexpr int kPreMarketSlots = 330;
    static constexpr int kAfterHoursSlots = 240;

    static SandboxPrePostMinutes *install(SandboxBroker *broker);

    // The answer for a security at a moment; nullopt for an unknown security.
    static std::optional<HqPDataResponse> minutes(const SandboxMarket &market, const QString &securityCode,
                                                  qint64 msecsSinceEpoch);
    // The summary the movers list ranks a US security by: of the period under
    // way, or else of the last one to end, in full (regular hours follow the
    // morning's pre-market, the small hours the last session's after-hours).
    // nullopt for an unknown security or one of another market.
    static std::optional<HqPDataVO>
    latestSummary(const SandboxMarket &market, const QString &securityCode, qint64 msecsSinceEpoch);

private:
    explicit SandboxPrePostMinutes(SandboxBroker *broker);
    void installHandler();

    QPointer<SandboxBroker> m_broker;
};
