// The trader's walk through a Hong Kong afternoon after a half day, against
// the sandbox broker on loopback: the intraday chart's first minute after the
// lunch break trades like the others, and the five-day chart leaves the half
// day's afternoon empty.

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZFiveDayTimeChartModel.h"
#include "charts/timeshare/QZTimeChart.h"
#include "quote/detail/QZStockDetailVC.h"
#include "sandbox/SandboxMarketClock.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "uikit/views/QZSegmentView.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace half_day_walk_test {

class QZHalfDayWalkTest : public qz::test::TraderWalkFixture
{
};

TEST_F(QZHalfDayWalkTest, TheAfternoonOpensAtTheDaysRateAndTheHalfDaysAfternoonStaysEmpty)
{
    // Monday 28 December 2026 at 14:00 in Hong Kong: the five days before
    // hold Christmas Eve, which closed at noon.
    const QTimeZone hongKong("Asia/Hong_Kong");
    SandboxMarketClock::of(&sandbox.broker)
        ->runFrom(QDateTime(QDate(2026, 12, 28), QTime(14, 0), hongKong).toMSecsSinceEpoch());
    sandbox.broker.setPushInterval(0);
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ctr->swithToModule(QZMainWindowCtr::kStockModule,
                       QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctr->stockDetailVc() != nullptr; }, kWaitMs));
    KlineTimeChartSwitchView *panel = ctr->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);

    panel->tabMenu()->selectSeg(0);
    {
        SCOPED_TRACE("分时");
        const auto minutes = [&]() -> const QList<TimeChartRecordEntity> * {
            const KLineChartEntity *e =
                panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
            return e ? e->recordsOf<TimeChartRecordEntity>() : nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() > 180; }, kWaitMs));
        QList<qint64> volumes;
        qint64 afterLunch = -1;
        for (const TimeChartRecordEntity &m : *minutes()) {
            volumes.append(m.volume.toLongLong());
            if (m.date == QLatin1String("13:01"))
                afterLunch = m.volume.toLongLong();
        }
        std::sort(volumes.begin(), volumes.end());
        const qint64 median = volumes.at(volumes.size() / 2);
        ASSERT_GT(median, 0);
        ASSERT_GE(afterLunch, 0) << "no 13:01 minute";
        EXPECT_LT(afterLunch, 8 * median)
            << "13:01 traded " << afterLunch << ", the median minute " << median;
        picture(QStringLiteral("half-day-01-intraday"));
    }

    panel->tabMenu()->selectSeg(1);
    {
        SCOPED_TRACE("五日");
        const auto fiveDays = [&]() -> const QList<FiveDayTimeChartRecordEntity> * {
            const KLineChartEntity *e = panel->fiveDayTimeChartView()
                                            ? panel->fiveDayTimeChartView()->timeChartEntity()
                                            : nullptr;
            return e ? e->recordsOf<FiveDayTimeChartRecordEntity>() : nullptr;
        };
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return fiveDays() && fiveDays()->size() == 5; }, kWaitMs));
        qsizetype halfDay = -1;
        for (qsizetype d = 0; d < fiveDays()->size(); ++d)
            if (fiveDays()->at(d).date.contains(QLatin1String("1224")))
                halfDay = d;
        ASSERT_GE(halfDay, 0) << "Christmas Eve is not among the five days";
        ASSERT_LT(halfDay, 4);
        // The lines' first run ends with Christmas Eve's last point.
        const qz::QZFiveDayTimeChartModel &drawn = panel->fiveDayTimeChartView()->model();
        ASSERT_EQ(drawn.pathRuns().size(), 2);
        qsizetype before = 0;
        for (qsizetype d = 0; d <= halfDay; ++d)
            for (const TimeChartRecordEntity &m : fiveDays()->at(d).records)
                before += m.emptyRecord ? 0 : 1;
        EXPECT_EQ(drawn.pathRuns().first().second, before);
        picture(QStringLiteral("half-day-02-five-day"));
    }
}

} // namespace half_day_walk_test
