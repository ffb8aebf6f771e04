// The minute bars the sandbox hands against the bars the client makes from
// pushes: one bar end for the same minute.

#include "charts/live/LiveBarRules.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxSecurity.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using Bar = SandboxChartHistory::Bar;

// Every minute bar the sandbox hands ends where the client's live rule puts
// the bar of its last minute, so a bar made from pushes and the same bar
// asked again are one bar. Hong Kong's two-hour bars ended at 12:00 and
// 15:00, where the live rule makes 13:30 and 15:30 (the index future's 13:15
// and 15:15).
TEST(LiveBarsFromTheSandboxTest, EveryMinuteBarEndsWhereTheLiveRuleEndsItsLastMinute)
{
    // Wednesday 2024-01-10, 10:15 in Hong Kong.
    const qint64 now = QDateTime(QDate(2024, 1, 10), QTime(10, 15), QTimeZone("Asia/Hong_Kong"))
                           .toMSecsSinceEpoch();
    const SandboxMarket market;
    const struct
    {
        const char *code;
        int market; // the live rule's: 0 Hong Kong, 1 A shares, 2 US
        int stockType;
    } cases[] = {{"00700.HK", 0, 0}, {"600519.SH", 1, 0}, {"AAPL", 2, 0}, {"HSIF.HK", 0, 8}};
    for (const auto &c : cases) {
        for (int type = qz::LiveBarRules::OneMinute; type <= qz::LiveBarRules::OneTwentyMinutes;
             ++type) {
            SCOPED_TRACE(testing::Message() << c.code << " type " << type);
            const SandboxSecurity *security = market.security(QString::fromLatin1(c.code));
            ASSERT_NE(security, nullptr);
            const QList<Bar> bars =
                SandboxChartHistory::minuteBars(market, *security, type, 1, now, 0, 2);
            ASSERT_FALSE(bars.isEmpty());
            for (qsizetype i = 0; i < bars.size(); ++i) {
                // The first bar of a day holds its opening auction's minute.
                if (i == 0 || bars[i].day != bars[i - 1].day)
                    continue;
                // On the clock: the index future's evening counts back from
                // its day's midnight.
                const auto clock = [](int minuteOfDay) {
                    return (minuteOfDay % 1440 + 1440) % 1440;
                };
                int hour = clock(bars[i].minute - 1) / 60;
                int minute = clock(bars[i].minute - 1) % 60;
                int seconds = 30;
                qz::LiveBarRules::updateForSecurity(hour, minute, seconds, type, c.market,
                                                    c.stockType);
                EXPECT_EQ(hour * 60 + minute, clock(bars[i].minute))
                    << bars[i].day.toString(Qt::ISODate).toStdString() << " bar " << i;
            }
        }
    }
}

} // namespace
