#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HqSecurityDefinitionResponse;
class SandboxBroker;
class SandboxMarket;

// What the quote server answers for the underlying of a Hong Kong warrant or
// CBBC (request 65): the underlying's code, name and data type. A security
// without an underlying, or one the universe does not hold, is refused.
class SandboxWarrantUnderlying : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kRequest = 65;
    static constexpr qint32 kResponse = 42;

    static SandboxWarrantUnderlying *install(SandboxBroker *broker);

    static std::optional<HqSecurityDefinitionResponse> underlying(const SandboxMarket &market,
                                                                  const QString &securityCode);

private:
    explicit SandboxWarrantUnderlying(SandboxBroker *broker);
    void installHandler();

    QPointer<SandboxBroker> m_broker;
};
