#pragma once

#include <QObject>
#include <QPointer>

class HqPublicQueryPUpLowListResponse;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxConnection;
class SandboxMarket;

// The lists of the hot-market dashboards on the quote server: the Hong Kong
// main stocks (10024 listType "4"), the main US stocks ("5"), Shanghai and
// Shenzhen Connect (10045 listTypes "11" and "13") and the US pre/after-hours
// movers (10038), sorted and paged like the board lists. Other listTypes go
// on to the handlers installed before.
class SandboxHotMarketLists : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAllListRequest = 10024;
    static constexpr int kAShareListRequest = 10045;
    static constexpr int kPrePostRequest = 10038;
    static constexpr int kPrePostResponse = 97;
    // The main US stocks: the first of the all-US list.
    static constexpr int kUsMainCount = 200;

    static SandboxHotMarketLists *install(SandboxBroker *broker);
    // One page of the pre/after-hours movers, by change in the order sent.
    static HqPublicQueryPUpLowListResponse prePostPage(const SandboxMarket &market, const QString &order, qint64 offset,
                                                       qint64 limit);

private:
    explicit SandboxHotMarketLists(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
