// A live minute of the market trades at the pace of the seeded minutes
// before it: the intraday chart's last minute stands among the others.

#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxTimeShare.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 2024-01-02 is a Tuesday.
qint64 sandboxPaceAt(const char *zone, int hour, int minute)
{
    return QDateTime(QDate(2024, 1, 2), QTime(hour, minute), QTimeZone(zone)).toMSecsSinceEpoch();
}

// The median volume of the seeded minutes, the first (the opening trade's)
// and the last (still trading) left out.
double sandboxPaceTypicalMinute(const HqMinuteLineDataResponse &chart)
{
    std::vector<qint64> volumes;
    for (int i = 1; i + 1 < chart.data_size(); ++i)
        volumes.push_back(std::stoll(chart.data(i).volume()));
    if (volumes.empty())
        return 0;
    std::nth_element(volumes.begin(), volumes.begin() + qsizetype(volumes.size() / 2),
                     volumes.end());
    return double(volumes.at(volumes.size() / 2));
}

struct SandboxPaceCase
{
    const char *zone;
    int marketDigit;
    QString code;
};

TEST(SandboxLivePace, ALiveMinuteTradesAtTheSeededMinutesPace)
{
    const SandboxMarket probe;
    // One of each kind the market trades: the index future, a stock, an
    // index, a generated stock of each market, a generated warrant.
    QString generatedHk, generatedUs, generatedAShare, warrant;
    const QList<SandboxSecurity> securities = probe.securities();
    for (int i = probe.builtInCount(); i < securities.size(); ++i) {
        const SandboxSecurity &s = securities.at(i);
        if (s.isIndex())
            continue;
        QString *pick = s.marketDigit() == 2     ? &generatedUs
                        : s.marketDigit() == 3   ? &generatedAShare
                        : s.underlying.isEmpty() ? &generatedHk
                                                 : &warrant;
        if (pick->isEmpty())
            *pick = s.securityCode;
    }
    const SandboxPaceCase cases[] = {
        {"Asia/Hong_Kong", 1, QStringLiteral("HSIF.HK")},
        {"Asia/Hong_Kong", 1, QStringLiteral("00700.HK")},
        {"Asia/Hong_Kong", 1, QStringLiteral("HSI.HK")},
        {"Asia/Hong_Kong", 1, generatedHk},
        {"Asia/Hong_Kong", 1, warrant},
        {"Asia/Shanghai", 3, QStringLiteral("600519.SH")},
        {"Asia/Shanghai", 3, generatedAShare},
        {"America/New_York", 2, QStringLiteral("AAPL")},
        {"America/New_York", 2, generatedUs},
    };
    for (const SandboxPaceCase &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        ASSERT_FALSE(c.code.isEmpty());
        // An afternoon's trading so far, seeded as the sandbox seeds it.
        const qint64 now = sandboxPaceAt(c.zone, 14, 0);
        SandboxMarket market;
        market.setClock([now] { return now; });
        for (const int digit : {1, 2, 3})
            market.setTrading(digit, digit == c.marketDigit);
        SandboxDayTape tape(market, now);
        tape.carryInto(market);
        ASSERT_TRUE(market.security(c.code));
        const std::optional<HqMinuteLineDataResponse> chart =
            SandboxTimeShare::minutes(market, c.code, now, false, QStringLiteral("1"), &tape);
        ASSERT_TRUE(chart);
        ASSERT_GT(chart->data_size(), 60);
        const double typical = sandboxPaceTypicalMinute(*chart);
        ASSERT_GT(typical, 0);

        // A minute of the market's steps.
        const qint64 before = market.quote(c.code)->volume;
        for (qint64 step = 0; step < 60000 / market.stepInterval(); ++step)
            market.step();
        const double live = double(market.quote(c.code)->volume - before);
        EXPECT_GT(live, typical / 2) << "live " << live << " seeded " << typical;
        EXPECT_LT(live, typical * 2) << "live " << live << " seeded " << typical;
    }
}

} // namespace
