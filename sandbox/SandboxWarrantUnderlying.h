#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HqSecurityDefinitionResponse;
class HqWarrantDataResponse;
class SandboxBroker;
class SandboxMarket;
struct SandboxSecurity;

// What the quote server answers for the underlying of a Hong Kong warrant or
// CBBC (request 65): the underlying's code, name and data type. A security
// without an underlying, or one the universe does not hold, is refused.
// Request 70 lists the warrants and CBBCs of an underlying (SandboxWarrants)
// and request 71 refreshes given ones: the current record of each, with the
// hand-written Tencent call and bull of the market keeping their terms: the
// bull's recovery price 3 % from the underlying's previous close, on the
// spread table, and the last trading day, 7 calendar days after the market
// clock's day for the call, 20 for the bull.
class SandboxWarrantUnderlying : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kRequest = 65;
    static constexpr qint32 kResponse = 42;
    static constexpr qint32 kRefreshRequest = 71;
    static constexpr qint32 kRefreshResponse = 44;
    static constexpr int kWarrantLastTradeDays = 7;
    static constexpr int kCbbcLastTradeDays = 20;

    static SandboxWarrantUnderlying *install(SandboxBroker *broker);

    static std::optional<HqSecurityDefinitionResponse> underlying(const SandboxMarket &market,
                                                                  const QString &securityCode);
    // The warrants and CBBCs of a JSON array of {"securityCode", "dataType"}
    // (or an object holding it as "securityCodes"), at the market moment;
    // nullopt when the text is not such an array or names none.
    static std::optional<HqWarrantDataResponse> refreshed(const SandboxMarket &market, const QString &codesJson,
                                                          qint64 msecsSinceEpoch);
    // A CBBC's recovery price in thousandths; 0 for a warrant or a stock.
    static qint64 recoveryPrice(const SandboxMarket &market, const SandboxSecurity &security);

private:
    explicit SandboxWarrantUnderlying(SandboxBroker *broker);
    void installHandler();

    QPointer<SandboxBroker> m_broker;
};
