#pragma once

#include <QObject>
#include <QPointer>

class HqPublicQuerySwingListResponse;
class HqQuerySimpleBySecurityCodesResponse;
class SandboxBroker;
class SandboxMarket;

// The rankings of the older hot page over the Hong Kong universe: rise and
// fall (46, by change in the order sent), speed (48), turnover (52) and swing
// (47), each paged by offset and limit and read afresh from the moving
// market. Other data types go on to the handlers installed before.
class SandboxHotRankings : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUpLowRequest = 46;
    static constexpr int kSwingRequest = 47;
    static constexpr int kSpeedRequest = 48;
    static constexpr int kTurnoverRequest = 52;
    static constexpr int kSimpleResponse = 30;
    static constexpr int kSwingResponse = 33;

    static SandboxHotRankings *install(SandboxBroker *broker);

    // One page of a ranking: key "highAndLowLimited", "speed" or "turnOver".
    // The speed ranking carries the speed in highAndLowLimited, as the
    // server writes it.
    static HqQuerySimpleBySecurityCodesResponse simplePage(const SandboxMarket &market, const QString &key,
                                                           const QString &order, qint64 offset, qint64 limit);
    static HqPublicQuerySwingListResponse swingPage(const SandboxMarket &market, const QString &order, qint64 offset,
                                                    qint64 limit);

private:
    explicit SandboxHotRankings(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
