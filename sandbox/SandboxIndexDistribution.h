#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class HqDistributionIndexDataResponse;
class SandboxBroker;
class SandboxMarket;

// How many constituents of an index or block rose and fell, in five bands of
// percentage change (request 62), from the sandbox's own moves: a Hong Kong
// index or block counts its listed constituents, any other index every ordinary
// security of its market, and an empty code with a market's stock data type
// ("10000", "20000", "30000") that whole market. A constituent that has not
// moved counts in no band but in `avgCount`.
class SandboxIndexDistribution : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kRequest = 62;
    static constexpr qint32 kResponse = 36;

    static SandboxIndexDistribution *install(SandboxBroker *broker);

    // The codes counted for an index; empty for an unknown code or one that
    // is no index.
    static QStringList members(const SandboxMarket &market, const QString &indexCode);
    static std::optional<HqDistributionIndexDataResponse> distribution(const SandboxMarket &market,
                                                                       const QString &indexCode);
    // The whole market of a stock data type; nothing for another type.
    static std::optional<HqDistributionIndexDataResponse> marketDistribution(const SandboxMarket &market,
                                                                             const QString &dataType);

private:
    static HqDistributionIndexDataResponse count(const SandboxMarket &market, const QStringList &codes);

public:

private:
    explicit SandboxIndexDistribution(SandboxBroker *broker);
    void installHandler();

    QPointer<SandboxBroker> m_broker;
};
