// Pictures of the past-day window (a traded day and a day without minutes)
// and of the capital-flow chart with sandbox data, in each skin.

#include "charts/timeshare/QZHistoryMinutesWC.h"
#include "charts/timeshare/QZTodayCapitalChartVC.h"

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayMinutes.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace dayminutes_shots {

// Saves window pictures for each skin, using sandbox data at a pinned time so that the same days
// and minutes appear on each run. A test applies the skin, builds a new view, waits until it is
// exposed and its data has been answered, and then grabs it. The checks cover the data's arrival
// and the saving of the file; the pixels are not compared with anything.
class QZDayMinutesScreenshot : public qz::test::ScreenshotFixture<TimeChartSandboxFixture>
{
protected:
    void SetUp() override
    {
        qz::test::ScreenshotFixture<TimeChartSandboxFixture>::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so this one
        // has to stop by itself before it touches the broker.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 17:00 is an hour after the Hong Kong close, so the pinned day is complete and the data
        // does not depend on when the test runs.
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(
                QDateTime(QDate(2024, 1, 10), QTime(17, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    }
    void TearDown() override
    {
        TimeChartSandboxFixture::TearDown();
        // Puts skin 0 back, so that a later test in the same process does not start with the dark
        // one.
        applySkin(0);
    }
    static bool waitFor(const std::function<bool()> &pred) { return qz::test::SandboxQuoteSession::waitFor(pred); }

    // Searches from the second newest bar towards the oldest for a day of the wanted kind. The
    // newest bar is left out as the current day, and an empty record comes back when nothing
    // matches.
    KLineChartRecordEntity dayBar(bool gap)
    {
        const SandboxSecurity &s = *sandbox.broker.market().security(QStringLiteral("00700.HK"));
        const QList<SandboxChartHistory::Bar> days = SandboxChartHistory::bars(
            s, 2, 0, SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch());
        for (qsizetype i = days.size() - 2; i > 0; --i) {
            if (SandboxDayMinutes::isGapDay(days[i].day) != gap)
                continue;
            KLineChartRecordEntity r;
            r.date = days[i].day.toString(QStringLiteral("yyyy-MM-dd"));
            r.price = SandboxMarket::priceText(days[i].close, s.decimals);
            r.yClose = SandboxMarket::priceText(days[i].preClose, s.decimals);
            r.high = SandboxMarket::priceText(days[i].high, s.decimals);
            r.low = SandboxMarket::priceText(days[i].low, s.decimals);
            r.volume = QString::number(days[i].volume);
            r.timestamp = QString::number(days[i].timestamp);
            return r;
        }
        return {};
    }
};

TEST_F(QZDayMinutesScreenshot, PastDayWindow)
{
    const QZStockItem tencent =
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    // Two kinds of day times two skins give four pictures, from pastday_traded_white.png to
    // pastday_flat_dark.png.
    for (const bool gap : {false, true}) {
        for (qint64 skinID : {0, 1}) {
            // Applied before the window is built, so that the window is created with this skin's
            // colours.
            applySkin(skinID);
            QZHistoryMinutesWC wc(tencent, KLineChartRecordEntity(), nullptr, quotes.manager(),
                                  [] { return QDate(2024, 1, 10); });
            wc.move(80, 80);
            wc.openWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));
            // The broker's log runs on across the four windows, so the wait below counts from here
            // rather than from zero.
            const int before = int(sandbox.broker.requests(SandboxChannel::Quote, 10006).size());
            wc.refreshStock(tencent, dayBar(gap));
            // Waits on the log and not on the minutes, because a gap day's answer brings no change
            // in them to wait for.
            ASSERT_TRUE(waitFor([&] {
                const auto asked = sandbox.broker.requests(SandboxChannel::Quote, 10006);
                return asked.size() == before + 1 && asked.last().responseCode == 0;
            }));
            // Leaves time for the answered data to reach the window and be painted before the
            // grab.
            QTest::qWait(100);
            const QString file = QStringLiteral("pastday_%1_%2.png").arg(gap ? "flat" : "traded", skinID ? "dark" : "white");
            EXPECT_TRUE(wc.grab().save(screenshotPath(file)));
            wc.close();
        }
    }
}

TEST_F(QZDayMinutesScreenshot, CapitalFlowChart)
{
    // The second code has a flow list shorter than its minutes, so its picture shows a capital
    // line that ends early.
    for (const char *code : {"00700.HK", SandboxDayMinutes::kShortFlowCode}) {
        for (qint64 skinID : {0, 1}) {
            applySkin(skinID);
            QZTodayCapitalChartVC vc(QZStockItem::itemWithCode(QLatin1String(code), QString(), QStringLiteral("10000")),
                                     nullptr, quotes.manager());
            vc.setGeometry(80, 80, 520, 280);
            vc.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
            vc.lifetime().appear();
            vc.reloadData();
            ASSERT_TRUE(waitFor([&] { return vc.chartEntity()->recordCount() > 0; }));
            QTest::qWait(100);
            // The first five characters drop the market suffix: "00700.HK" gives
            // capitalflow_00700_white.png for skin 0.
            const QString file =
                QStringLiteral("capitalflow_%1_%2.png").arg(QString::fromLatin1(code).left(5), skinID ? "dark" : "white");
            EXPECT_TRUE(vc.grab().save(screenshotPath(file)));
            vc.lifetime().disappear();
            vc.close();
        }
    }
}

} // namespace dayminutes_shots
