#pragma once

#include "sandbox/SandboxMarketClock.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <optional>

class HqPublicFundDistributionResponse;
class HqPublicQueryMultiFundFlowResponse;
class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;
struct SandboxSecurity;
struct SandboxTrade;

// Where a security's money went, as the quote server answers it:
// - request 10030: today's active buying and selling split into retail and
//   main force (a trade of more than twice the day's average quantity) from
//   the day's seeded trades, and the net inflow `fundflow`;
// - request 10029: the net inflow of the last `limit` trading days (5 when
//   unreadable, at most 20), oldest first, today's from the tape and an
//   earlier day's a share of that day's turnover seeded from the code and
//   date.
// A security the universe does not hold is refused; a generated one is
// taped on its first ask of the day (SandboxTicks::dayTrades), so its
// morning's trades count.
class SandboxFundFlow : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kDistributionRequest = 10030;
    static constexpr qint32 kDistributionResponse = 89;
    static constexpr qint32 kMultiDayRequest = 10029;
    static constexpr qint32 kMultiDayResponse = 88;

    static SandboxFundFlow *install(SandboxBroker *broker);

    struct Split
    {
        double retailBuy = 0;
        double retailSell = 0;
        double largeBuy = 0;
        double largeSell = 0;
        double net() const { return retailBuy + largeBuy - retailSell - largeSell; }
    };
    static Split todaySplit(const SandboxDayTape &tape, const QString &securityCode);
    // The same classified trades' net inflow by the minute they belong to
    // (SandboxDayTape::minuteOf), so the day line of 10031 ends on the net
    // of 10030.
    static QMap<int, double> netByMinute(const SandboxDayTape &tape, const SandboxSecurity &security);
    static std::optional<HqPublicFundDistributionResponse> distribution(SandboxBroker &broker,
                                                                        const QString &securityCode);
    static std::optional<HqPublicQueryMultiFundFlowResponse> multiDay(SandboxBroker &broker,
                                                                      const QString &securityCode, int limit);
    // The market's trading days (by its calendar) ending with the given one,
    // oldest first.
    static QList<QDate> tradingDaysEndingOn(SandboxMarketClock::Market market, const QDate &day,
                                            int count);
    static QString amountText(double amount) { return QString::asprintf("%.2f", amount); }

private:
    explicit SandboxFundFlow(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
