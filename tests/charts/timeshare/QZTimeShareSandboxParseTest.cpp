// The sandbox's minute answer read by the client's minute parser.

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZTimeChartSessions.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxTimeShare.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Milliseconds since the epoch for a Hong Kong wall-clock minute in January 2024. Shanghai keeps
// the same UTC+8, so the A-share case can use it too; hk(2, 17, 0) is 09:00 UTC on the 2nd.
qint64 hk(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute), QTimeZone("Asia/Hong_Kong"))
        .toMSecsSinceEpoch();
}

TEST(QZTimeShareSandboxParse, MinuteParserReadsTheSandboxDay)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 30; ++i)
        market.step();
    struct Case
    {
        const char *code;
        qint64 marketType;
        qint64 stockType;
        qint64 now;
        QString first;
        QString last;
    };
    // The future's trading day crosses midnight, so its clock stands one day later: 17:00 on the
    // 3rd lies after the 16:30 end and before the next 17:16 start. Its first time is therefore
    // later on the clock than its last.
    const QList<Case> cases{
        {"00700.HK", 0, 0, hk(2, 17, 0), "09:30", "16:00"},
        {"600519.SH", 1, 0, hk(2, 17, 0), "09:30", "15:00"},
        {SandboxMarketStatus::kIndexFutureCode, 0, 8, hk(3, 17, 0), "17:16", "16:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const auto answer = SandboxTimeShare::minutes(market, c.code, c.now, true);
        // The loop body dereferences the answer throughout, so a code without one has to end the
        // test here.
        ASSERT_TRUE(answer);
        KLineChartEntity entity;
        entity.marketType = c.marketType;
        entity.stockType = c.stockType;
        const QString yClose = QString::fromStdString(answer->precloseprice());
        KLineCommon::_parseTimeChartTradeData(answer->data(), &entity, false, yClose);
        const auto *rows = entity.recordsOf<TimeChartRecordEntity>();
        ASSERT_NE(rows, nullptr);

        // As many minutes as the chart has slots for that day.
        qz::QZTimeChartSessions::Day day;
        day.marketType = c.marketType;
        day.stockType = c.stockType;
        EXPECT_EQ(rows->size(), qz::QZTimeChartSessions::sessionTable(day, 331).maxCount);
        EXPECT_EQ(rows->first().date, c.first);
        EXPECT_EQ(rows->last().date, c.last);
        EXPECT_EQ(rows->last().price, QString::fromStdString(answer->data(answer->data_size() - 1).price()));
        EXPECT_FALSE(yClose.isEmpty());
        const SandboxQuote quote = *market.quote(QString(c.code));
        // The quote counts prices in thousandths, so a preClose of 380200 has to match the text
        // 380.2.
        EXPECT_DOUBLE_EQ(yClose.toDouble(), double(quote.preClose) / 1000.0);
        // A-share volumes come in shares and are held in lots.
        const qint64 firstShares = std::stoll(answer->data(0).volume());
        // Integer division drops the odd shares: 12345 shares become 123 lots. The two cases of
        // market 0 must come through undivided.
        EXPECT_EQ(rows->first().volume.toLongLong(), c.marketType == 1 ? firstShares / 100 : firstShares);
    }
}

} // namespace
