#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HqPublicQueryBlockPopularResponse;
class HqPublicQueryFundFlowListResponse;
class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;

// The dashboard tiles' own rankings on the quote server:
// - 10033: the net fund flow of a market's stocks ("0" inflow, "1" outflow),
//   sorted in the order sent; a stock whose day is taped has the net its
//   page tells, another an amount following the day's turnover and change,
//   so the ranking moves with the market;
// - 10036 and 10035: a market's industry and concept blocks by their change,
//   each with its leading stock (the member that rose most).
// The market is named by its data type: "10000"/"10006"/"10007" Hong Kong,
// "20000"... US, "30000"... A-shares. Another type is refused.
class SandboxHotTiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFundFlowRequest = 10033;
    static constexpr int kFundFlowResponse = 91;
    static constexpr int kConceptRequest = 10035;
    static constexpr int kIndustryRequest = 10036;
    static constexpr int kBlockResponse = 94;

    static SandboxHotTiles *install(SandboxBroker *broker);

    // The market digit (1, 2, 3) of a data type; 0 when none.
    static int marketOf(const QString &dataType);
    // A stock's net inflow of the day: where its trades are made, the net
    // its page's fund flow tells (SandboxFundFlow::todaySplit); otherwise a
    // share of its turnover leaning with its change.
    static double fundFlowOf(const SandboxMarket &market, const QString &securityCode,
                             const SandboxDayTape *tape = nullptr);
    static HqPublicQueryFundFlowListResponse fundFlowPage(const SandboxMarket &market,
                                                          int marketDigit, const QString &order,
                                                          qint64 offset, qint64 limit,
                                                          const SandboxDayTape *tape = nullptr);
    // Blocks of the data type ("x0006" industry, "x0007" concept).
    static HqPublicQueryBlockPopularResponse blockPage(const SandboxMarket &market, const QString &dataType,
                                                       const QString &order, qint64 offset, qint64 limit);

private:
    explicit SandboxHotTiles(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
