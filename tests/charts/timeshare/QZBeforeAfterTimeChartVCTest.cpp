// The pre-market / after-hours panel: what each answer does to its texts and
// chart, the owner's no-data call, a change of security, and request 86 to the
// sandbox within the screen's lifetime. Also the sandbox's answer itself.

#include "charts/panel/QZBeforeAfterTimeChartVC.h"
#include "charts/panel/QZBeforeAfterTimeChartVCDelegate.h"
#include "charts/timeshare/QZBeforeAfterTimeChart.h"

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZVirtualTime.h"
#include "protocol/Request.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxPrePostMinutes.h"
#include "uikit/QZLabel.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace ba_panel {

// Keeps the no-data flag of each call to the owner in order. Comparing the whole list checks the
// number of answers passed on as well as what they said; an answer that the panel drops leaves no
// entry.
struct RecordingOwner : QZBeforeAfterTimeChartVCDelegate
{
    std::vector<bool> flags;
    void beforeAfterTimeChartVc(QZBeforeAfterTimeChartVC *, bool noDataFlag) override { flags.push_back(noDataFlag); }
};

// Asks for the colour at the moment of the check, so the expectations follow the skin in force
// instead of fixed values.
QColor skinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Turns New York wall time on a day of December 2024 into milliseconds since the epoch. The zone
// is five hours behind UTC then, so newYork(18, 4, 0) is 09:00 UTC.
qint64 newYork(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 12, day), QTime(hour, minute), QTimeZone("America/New_York")).toMSecsSinceEpoch();
}

// Builds an answer with one row a minute from 04:00 and a fixed summary, which tests then change
// field by field. The summary is filled even when there are no rows, so a test can tell "no
// minutes" from "no summary". The rows begin at 04:00 for any period passed in, and the code
// defaults to AAPL.
HqPDataResponse answer(const QString &pType, int minutes, const QString &code = QStringLiteral("AAPL"))
{
    HqPDataResponse a;
    for (int i = 0; i < minutes; ++i) {
        HqMinuteLineDataVO *row = a.add_data();
        // Hour and minute are padded to two digits without a colon: row 75 becomes "0515". The
        // panel's records show the same minutes with a colon, as in 04:00.
        row->set_klinedatetime(QStringLiteral("%1%2").arg(4 + i / 60, 2, 10, QLatin1Char('0'))
                                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                                   .toStdString());
        // Prices climb from 185.00 to 185.06 in steps of a cent and start again after seven rows.
        // From seven rows on, their highest and lowest agree with the high and low in the summary.
        row->set_price(QString::number(185 + 0.01 * (i % 7), 'f', 2).toStdString());
        row->set_volume("300");
        row->set_turnover("55500");
        row->set_timestamp(std::to_string(newYork(18, 4, 0) + qint64(i) * 60000));
    }
    HqPDataVO *d = a.mutable_pdate();
    d->set_securitycode(code.toStdString());
    d->set_ptype(pType.toStdString());
    d->set_lastprice("185.06");
    d->set_precloseprice("185.00");
    d->set_highandlow("0.06");
    d->set_highandlowlimited("0.03");
    d->set_volume("123456");
    d->set_tradingday("20241218");
    d->set_highprice("185.06");
    d->set_lowprice("185.00");
    return a;
}

// Hands answers straight to the panel's handler, with no connection behind it. SetUp() asks for
// AAPL first, because the panel compares each answer's security with the one it was last asked
// for. The panel never appears here, so that request is held and no answer arrives except through
// deliver().
class QZBeforeAfterTimeChartVCTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        vc.setDelegate(&owner);
        vc.reqBeforeAfterTimeChartData(QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"),
                                                                 QStringLiteral("20000")));
    }
    void deliver(const HqPDataResponse *a) { vc.chartDataHandlerDidReceiveBeforeAfterTimeChartData(vc.reqHandle(), a); }

    RecordingOwner owner;
    QZBeforeAfterTimeChartVC vc;
};

TEST_F(QZBeforeAfterTimeChartVCTest, AnAnswerWithoutMinutesTellsTheOwnerAndChangesNothing)
{
    HqPDataResponse none = answer(QStringLiteral("-1"), 0);
    deliver(&none);
    deliver(nullptr); // a payload that did not read
    EXPECT_EQ(owner.flags, (std::vector<bool>{true, true}));
    // The summary of the first answer does carry a volume of 123456, but without rows none of it
    // is shown.
    EXPECT_EQ(vc.volValueLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(vc.latestPriceLabel()->text(), QStringLiteral("--"));
    // The chart has no entity at all before the first minutes. After a change of security it has
    // an empty one instead, as later tests check.
    EXPECT_EQ(vc.beforeAfterTimeChartView()->timeChartEntity(), nullptr);
}

TEST_F(QZBeforeAfterTimeChartVCTest, AnAnswerWithMinutesFillsThePanelAndDrawsTheChart)
{
    const HqPDataResponse a = answer(QStringLiteral("-1"), 120);
    deliver(&a);
    EXPECT_EQ(owner.flags, std::vector<bool>{false});
    QZBeforeAfterTimeChart *chart = vc.beforeAfterTimeChartView();
    EXPECT_EQ(chart->pType(), QStringLiteral("-1"));
    ASSERT_NE(chart->timeChartEntity(), nullptr);
    EXPECT_EQ(chart->timeChartEntity()->stockcode(), QStringLiteral("AAPL"));
    EXPECT_EQ(chart->timeChartEntity()->recordCount(), 120);
    // The previous close reaches the chart as the text that was sent, with its two decimals, not
    // as a number formatted again.
    EXPECT_EQ(chart->timeChartEntity()->yClose(), QStringLiteral("185.00"));
    EXPECT_EQ(chart->timeChartEntity()->recordsOf<TimeChartRecordEntity>()->first().date, QStringLiteral("04:00"));
    // Pre-market runs from 04:00 to 09:30, five and a half hours or 330 minutes. The slots follow
    // the period, not the 120 rows delivered.
    EXPECT_EQ(chart->model().slotCount(), 330);
    EXPECT_TRUE(chart->needVol());

    EXPECT_EQ(vc.pTypeLabel()->text(), QStringLiteral("盘前"));
    // The arrow and the colour come from comparing the last price with the previous close: 185.06
    // is above 185.00, so both show a rise.
    EXPECT_EQ(vc.latestPriceLabel()->text(), QStringLiteral("185.06↑"));
    EXPECT_EQ(vc.latestPriceLabel()->textColor(), skinColor(qz::kTheme_main_rise));
    // The percentage is the text of highandlowlimited, 0.03; the plain difference in highandlow is
    // 0.06 and is not what this label shows.
    EXPECT_EQ(vc.highAndLowLabel()->text(), QStringLiteral("0.03%"));
    // 123456 / 10000 is 12.3456, rounded to two decimals.
    EXPECT_EQ(vc.volValueLabel()->text(), QStringLiteral("12.35万"));
    EXPECT_EQ(vc.maxValueLabel()->text(), QStringLiteral("185.06"));
    EXPECT_EQ(vc.minValueLabel()->text(), QStringLiteral("185.00"));

    HqPDataResponse after = answer(QStringLiteral("-2"), 60);
    // 184.50 is 0.50 below the previous close of 185.00, and 0.50 / 185 is 0.27 percent, so price
    // and change agree on a fall.
    after.mutable_pdate()->set_lastprice("184.50");
    after.mutable_pdate()->set_highandlowlimited("-0.27");
    deliver(&after);
    EXPECT_EQ(vc.pTypeLabel()->text(), QStringLiteral("盘后"));
    // After-hours runs from 16:00 to 20:00, 240 minutes. The same chart takes the new period over
    // from the one it drew before.
    EXPECT_EQ(chart->model().slotCount(), 240);
    EXPECT_EQ(vc.latestPriceLabel()->text(), QStringLiteral("184.50↓"));
    EXPECT_EQ(vc.latestPriceLabel()->textColor(), skinColor(qz::kTheme_main_fall));
    EXPECT_EQ(vc.highAndLowLabel()->text(), QStringLiteral("-0.27%"));
    EXPECT_EQ(vc.highAndLowLabel()->textColor(), skinColor(qz::kTheme_main_fall));
}

// The units begin strictly above their limits: 10000 stays a plain number with two decimals, while
// 10001 / 10000 = 1.0001 reads 1.00万 and 200000000 / 100000000 reads 2.00亿. The largest float is
// about 3.4e38, so 1e39 is out of its range with either sign.
TEST_F(QZBeforeAfterTimeChartVCTest, VolumeTextsTakeTheirUnitAboveTenThousandAndAHundredMillion)
{
    struct Case
    {
        const char *volume;
        QString text;
    };
    // A volume past single precision reads as no number, 0: not "inf亿".
    for (const Case &c :
         {Case{"10000", "10000.00"}, Case{"10001", "1.00万"}, Case{"200000000", "2.00亿"},
          Case{"99", "99.00"}, Case{"1e39", "0.00"}, Case{"-1e39", "0.00"}}) {
        SCOPED_TRACE(c.volume);
        // A few rows are needed, because an answer without minutes would leave the volume label as
        // it was.
        HqPDataResponse a = answer(QStringLiteral("-1"), 3);
        a.mutable_pdate()->set_volume(c.volume);
        deliver(&a);
        EXPECT_EQ(vc.volValueLabel()->text(), c.text);
    }
}

// Equality counts as a rise: the fall look needs a price below the previous close, or a change
// below zero. The change "0" is also brought to two decimals.
TEST_F(QZBeforeAfterTimeChartVCTest, APriceAtThePreviousCloseAndNoChangeShowTheRise)
{
    HqPDataResponse a = answer(QStringLiteral("-1"), 3);
    a.mutable_pdate()->set_lastprice("185.00");
    a.mutable_pdate()->set_highandlowlimited("0");
    deliver(&a);
    EXPECT_EQ(vc.latestPriceLabel()->text(), QStringLiteral("185.00↑"));
    EXPECT_EQ(vc.latestPriceLabel()->textColor(), skinColor(qz::kTheme_main_rise));
    EXPECT_EQ(vc.highAndLowLabel()->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(vc.highAndLowLabel()->textColor(), skinColor(qz::kTheme_main_rise));
}

// Period "0" is neither pre-market "-1" nor after-hours "-2". Such an answer still counts as data
// for the owner and updates the volume, but the minutes, the period, its label and the highest
// price stay as the last pre-market answer left them.
TEST_F(QZBeforeAfterTimeChartVCTest, MinutesOfAnotherPeriodLeaveTheChartAlone)
{
    const HqPDataResponse pre = answer(QStringLiteral("-1"), 50);
    deliver(&pre);
    HqPDataResponse other = answer(QStringLiteral("0"), 80);
    other.mutable_pdate()->set_volume("5");
    // A value far from the real prices, so it would stand out in the highest-price label if the
    // panel took it over.
    other.mutable_pdate()->set_highprice("999");
    deliver(&other);
    EXPECT_EQ(owner.flags, (std::vector<bool>{false, false}));
    EXPECT_EQ(vc.volValueLabel()->text(), QStringLiteral("5.00"));
    EXPECT_EQ(vc.beforeAfterTimeChartView()->timeChartEntity()->recordCount(), 50);
    EXPECT_EQ(vc.beforeAfterTimeChartView()->pType(), QStringLiteral("-1"));
    EXPECT_EQ(vc.pTypeLabel()->text(), QStringLiteral("盘前"));
    EXPECT_EQ(vc.maxValueLabel()->text(), QStringLiteral("185.06"));
}

TEST_F(QZBeforeAfterTimeChartVCTest, ANewSecurityGetsItsOwnEntityAndALateAnswerForTheOldOneIsDropped)
{
    const HqPDataResponse apple = answer(QStringLiteral("-1"), 30);
    deliver(&apple);
    vc.reqBeforeAfterTimeChartData(
        QZStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("特斯拉"), QStringLiteral("20000")));
    // answer() fills in AAPL by default, so this one names the security before the change and no
    // longer matches the one asked for.
    HqPDataResponse late = answer(QStringLiteral("-1"), 40);
    late.mutable_pdate()->set_volume("7");
    deliver(&late);
    // Still the single entry from the first answer: the late one is dropped before the owner hears
    // of it, not reported as no data.
    EXPECT_EQ(owner.flags, std::vector<bool>{false});
    EXPECT_NE(vc.volValueLabel()->text(), QStringLiteral("7.00"));
    // Neither the late answer nor the minutes of AAPL before it.
    EXPECT_EQ(vc.beforeAfterTimeChartView()->timeChartEntity()->stockcode(),
              QStringLiteral("TSLA"));
    EXPECT_EQ(vc.beforeAfterTimeChartView()->timeChartEntity()->recordCount(), 0);

    const HqPDataResponse tesla = answer(QStringLiteral("-1"), 20, QStringLiteral("TSLA"));
    deliver(&tesla);
    ASSERT_TRUE(vc.timeChartEntity().has_value());
    EXPECT_EQ(vc.timeChartEntity()->stockcode(), QStringLiteral("TSLA"));
    // The answer carries no data type, so this value comes from the stock item the panel was asked
    // with.
    EXPECT_EQ(vc.timeChartEntity()->dataType(), QStringLiteral("20000"));
    EXPECT_EQ(vc.beforeAfterTimeChartView()->timeChartEntity()->stockcode(), QStringLiteral("TSLA"));
    EXPECT_EQ(vc.beforeAfterTimeChartView()->timeChartEntity()->recordCount(), 20);
}

// A change of security takes the panel back to its look before any answer:
// nothing of the security before stands under the new one's name, neither
// while its answer is on the way nor for the fields that answer lacks. A
// refresh of the same security keeps what it shows.
TEST_F(QZBeforeAfterTimeChartVCTest, AChangeOfSecurityShowsNothingOfTheOneBefore)
{
    const HqPDataResponse apple = answer(QStringLiteral("-1"), 30);
    deliver(&apple);
    const auto aapl = QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"),
                                                QStringLiteral("20000"));
    // Asking again with the same code is a refresh, which must not blank the panel while the
    // answer is on its way.
    vc.reqBeforeAfterTimeChartData(aapl);
    EXPECT_EQ(vc.latestPriceLabel()->text(), QStringLiteral("185.06↑"));
    EXPECT_EQ(vc.volValueLabel()->text(), QStringLiteral("12.35万"));
    EXPECT_EQ(vc.beforeAfterTimeChartView()->timeChartEntity()->recordCount(), 30);

    // The look expected at each of the three stages below. The chart must already hold an entity
    // under the new code with no records, so a null entity fails as well. The ASSERT leaves this
    // lambda, not the test.
    const auto emptied = [&] {
        EXPECT_EQ(vc.pTypeLabel()->text(), QString());
        for (QZLabel *label : {vc.latestPriceLabel(), vc.highAndLowLabel(), vc.maxValueLabel(),
                               vc.minValueLabel(), vc.volValueLabel()})
            EXPECT_EQ(label->text(), QStringLiteral("--")) << label->objectName().toStdString();
        const KLineChartEntity *drawn = vc.beforeAfterTimeChartView()->timeChartEntity();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->stockcode(), QStringLiteral("TSLA"));
        EXPECT_EQ(drawn->recordCount(), 0);
    };
    // A fall is delivered before the change, since the empty look uses the rise colour: after a
    // rise, a colour that was not reset would go unnoticed. 1.00 below 185.00 is 0.54 percent.
    const HqPDataResponse falling = [] {
        HqPDataResponse a = answer(QStringLiteral("-1"), 30);
        a.mutable_pdate()->set_lastprice("184.00");
        a.mutable_pdate()->set_highandlowlimited("-0.54");
        return a;
    }();
    deliver(&falling);
    ASSERT_EQ(vc.latestPriceLabel()->textColor(), skinColor(qz::kTheme_main_fall));
    vc.reqBeforeAfterTimeChartData(QZStockItem::itemWithCode(
        QStringLiteral("TSLA"), QStringLiteral("特斯拉"), QStringLiteral("20000")));
    {
        SCOPED_TRACE("on the way");
        emptied();
        EXPECT_EQ(vc.latestPriceLabel()->textColor(), skinColor(qz::kTheme_main_rise));
        EXPECT_EQ(vc.highAndLowLabel()->textColor(), skinColor(qz::kTheme_main_rise));
    }
    // An answer without minutes changes nothing: still empty.
    HqPDataResponse none = answer(QStringLiteral("-1"), 0, QStringLiteral("TSLA"));
    deliver(&none);
    {
        SCOPED_TRACE("no minutes");
        emptied();
    }
    // Minutes with no volume, price, change or period: those stay empty.
    HqPDataResponse sparse = answer(QStringLiteral("0"), 20, QStringLiteral("TSLA"));
    // Goes through pointers to the message's clear methods. A cleared field is unset, whereas
    // setting another text would still deliver a value.
    for (auto clear :
         {&HqPDataVO::clear_volume, &HqPDataVO::clear_lastprice, &HqPDataVO::clear_highandlow})
        (sparse.mutable_pdate()->*clear)();
    deliver(&sparse);
    {
        SCOPED_TRACE("without the fields");
        emptied();
    }
}

// ---- Through the sandbox ------------------------------------------------------------

class QZBeforeAfterTimeChartVCSandbox : public TimeChartSandboxFixture
{
protected:
    // Sets the moment the sandbox takes as now, which decides the period and how many minutes it
    // answers with. It has to be set before the request goes out.
    void pin(qint64 msecs) { SandboxMarketClock::of(&sandbox.broker)->setPinnedMSecsSinceEpoch(msecs); }
    // Replaces the panel of the case before, so the pointer it returns is good until the next
    // call. The panel starts without having appeared; tests choose whether to ask or to appear
    // first.
    QZBeforeAfterTimeChartVC *makePanel()
    {
        panel = std::make_unique<QZBeforeAfterTimeChartVC>();
        panel->setDelegate(&owner);
        panel->reqHandle()->setSockets(quotes.manager());
        return panel.get();
    }
    // Waits for n calls to the owner since the list was last cleared, whether they brought data or
    // not.
    bool waitForAnswers(size_t n)
    {
        return qz::test::SandboxQuoteSession::waitFor([&] { return owner.flags.size() >= n; });
    }

    // Declared before the panel so that it is destroyed after it, as the panel has it as its
    // delegate.
    RecordingOwner owner;
    std::unique_ptr<QZBeforeAfterTimeChartVC> panel;
};

TEST_F(QZBeforeAfterTimeChartVCSandbox, PreMarketMinutesArriveWhileShownAndOnlyThen)
{
    pin(newYork(18, 8, 0));
    QZBeforeAfterTimeChartVC *vc = makePanel();
    vc->reqBeforeAfterTimeChartData(
        QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
    // Not shown yet: nothing asked.
    EXPECT_EQ(qz::Request::pendingCount(vc->lifetime().owner()), 0);
    EXPECT_FALSE(vc->beforeAfterTimeChartView()->isDotPulsing());
    // Appearing sends the request held since before; the test does not ask again, yet one answer
    // arrives.
    vc->lifetime().appear();
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(owner.flags, std::vector<bool>{false});
    const KLineChartEntity *entity = vc->beforeAfterTimeChartView()->timeChartEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(vc->beforeAfterTimeChartView()->pType(), QStringLiteral("-1"));
    // 04:00 to 08:00 is 240 minutes, and both ends have a row, which makes 241.
    EXPECT_EQ(entity->recordCount(), 241); // 04:00 to 08:00
    EXPECT_EQ(entity->recordsOf<TimeChartRecordEntity>()->first().date, QStringLiteral("04:00"));
    EXPECT_EQ(entity->recordsOf<TimeChartRecordEntity>()->last().date, QStringLiteral("08:00"));
    EXPECT_EQ(vc->pTypeLabel()->text(), QStringLiteral("盘前"));
    EXPECT_TRUE(vc->beforeAfterTimeChartView()->isDotPulsing());

    // Gone: the request asked meanwhile is dropped with the screen's scope.
    vc->reqBeforeAfterTimeChartData(
        QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
    // No events are processed between the request and disappear(), so the answer cannot arrive in
    // between and the request is certain to be pending when the screen goes.
    EXPECT_EQ(qz::Request::pendingCount(vc->lifetime().owner()), 1);
    vc->lifetime().disappear();
    EXPECT_EQ(qz::Request::pendingCount(vc->lifetime().owner()), 0);
    EXPECT_FALSE(vc->beforeAfterTimeChartView()->isDotPulsing());
    // Runs the event loop long enough for a stray answer to show itself; the owner must still have
    // heard just the first one.
    QTest::qWait(100);
    EXPECT_EQ(owner.flags.size(), 1u);
}

// One moment for each branch of the sandbox's answer. 16:00 to 17:30 with both ends is 91 minutes;
// the 21st is a Saturday and gives the whole after-hours period, 16:00 to 19:59, or 240. Hong Kong
// is asked at 08:00, when a US security has pre-market minutes, so the market alone makes the
// difference.
TEST_F(QZBeforeAfterTimeChartVCSandbox, ByTheUsClockAfterHoursRegularHoursAndOtherMarkets)
{
    struct Case
    {
        const char *name;
        qint64 at;
        const char *code;
        const char *dataType;
        bool noData;
        int minutes;
    };
    const QList<Case> cases{
        {"after hours", newYork(18, 17, 30), "TSLA", "20000", false, 91},
        {"regular hours", newYork(18, 11, 0), "TSLA", "20000", true, 0},
        {"before 04:00", newYork(18, 3, 0), "TSLA", "20000", true, 0},
        {"Hong Kong", newYork(18, 8, 0), "00700.HK", "10000", true, 0},
        {"weekend", newYork(21, 12, 0), "MSFT", "20000", false, 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pin(c.at);
        // The list is shared by all the cases, so without this the wait would be over at once with
        // the flag of the case before.
        owner.flags.clear();
        QZBeforeAfterTimeChartVC *vc = makePanel();
        // Here the panel appears before it is asked, the reverse of the test above, and the
        // request goes out directly.
        vc->lifetime().appear();
        vc->reqBeforeAfterTimeChartData(QZStockItem::itemWithCode(QString::fromLatin1(c.code), QStringLiteral("x"),
                                                                  QString::fromLatin1(c.dataType)));
        ASSERT_TRUE(waitForAnswers(1));
        EXPECT_EQ(owner.flags, std::vector<bool>{c.noData});
        const KLineChartEntity *entity = vc->beforeAfterTimeChartView()->timeChartEntity();
        if (c.noData) {
            // Each case has a new panel, so null shows that no minutes ever reached this chart.
            EXPECT_EQ(entity, nullptr);
            continue;
        }
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(vc->beforeAfterTimeChartView()->pType(), QStringLiteral("-2"));
        EXPECT_EQ(entity->recordCount(), c.minutes);
        EXPECT_EQ(entity->recordsOf<TimeChartRecordEntity>()->first().date, QStringLiteral("16:00"));
    }
}

// Another security whose minutes do not come (the answer lost): the panel
// shows none of the first one's price, change, high, low, volume or minutes
// under the new one's name.
TEST_F(QZBeforeAfterTimeChartVCSandbox, AChangeWhoseMinutesDoNotComeShowsNothingOfTheFirst)
{
    pin(newYork(18, 8, 0));
    QZBeforeAfterTimeChartVC *vc = makePanel();
    vc->lifetime().appear();
    vc->reqBeforeAfterTimeChartData(QZStockItem::itemWithCode(
        QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
    ASSERT_TRUE(waitForAnswers(1));
    // Makes sure the panel was really filled with AAPL; otherwise the checks for "--" at the end
    // would pass on a panel that had shown nothing.
    ASSERT_EQ(owner.flags, std::vector<bool>{false});
    ASSERT_NE(vc->latestPriceLabel()->text(), QStringLiteral("--"));
    ASSERT_NE(vc->volValueLabel()->text(), QStringLiteral("--"));

    SandboxFaults silent;
    // The broker still receives this kind of request but sends no reply, which is how an answer
    // gets lost here.
    silent.silentRequest = SandboxPrePostMinutes::kRequest;
    sandbox.broker.setFaults(SandboxChannel::Quote, silent);
    // Taken after the answer for AAPL and before the change, so the wait below is for the request
    // about TSLA and not for the earlier one.
    const qsizetype asked =
        sandbox.broker.requests(SandboxChannel::Quote, SandboxPrePostMinutes::kRequest).size();
    vc->reqBeforeAfterTimeChartData(QZStockItem::itemWithCode(
        QStringLiteral("TSLA"), QStringLiteral("特斯拉"), QStringLiteral("20000")));
    // With no answer to wait for, the broker's list of received requests is the sign that the
    // question has gone out.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] {
        return sandbox.broker.requests(SandboxChannel::Quote, SandboxPrePostMinutes::kRequest)
                   .size() > asked;
    }));
    // Gives anything already queued for the panel a chance to be delivered, so the checks that
    // follow do not pass merely by running too early.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(owner.flags.size(), 1u);
    EXPECT_EQ(vc->pTypeLabel()->text(), QString());
    for (QZLabel *label : {vc->latestPriceLabel(), vc->highAndLowLabel(), vc->maxValueLabel(),
                           vc->minValueLabel(), vc->volValueLabel()})
        EXPECT_EQ(label->text(), QStringLiteral("--")) << label->objectName().toStdString();
    const KLineChartEntity *drawn = vc->beforeAfterTimeChartView()->timeChartEntity();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->stockcode(), QStringLiteral("TSLA"));
    EXPECT_EQ(drawn->recordCount(), 0);
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

// Calls the sandbox's generator directly, with no broker or panel, and works the summary out again
// from the rows. The market is stepped twenty times first, so the quotes have moved on from their
// start.
TEST(SandboxPrePostMinutes, TheSummaryAgreesWithTheMinutes)
{
    QZVirtualTimeScope time;
    SandboxMarket market;
    for (int i = 0; i < 20; ++i)
        market.step();
    const auto a = SandboxPrePostMinutes::minutes(market, QStringLiteral("AAPL"), newYork(18, 9, 29));
    ASSERT_TRUE(a);
    // 04:00 to 09:29 with both ends is 330 rows, a full pre-market period, so the last row has
    // index 329.
    ASSERT_EQ(a->data_size(), 330);
    const HqPDataVO &d = a->pdate();
    EXPECT_EQ(d.ptype(), "-1");
    EXPECT_EQ(d.securitycode(), "AAPL");
    EXPECT_EQ(d.tradingday(), "20241218");
    EXPECT_EQ(d.lastprice(), a->data(329).price());
    EXPECT_EQ(a->data(0).klinedatetime(), "0400");
    EXPECT_EQ(a->data(329).klinedatetime(), "0929");
    // Volumes are summed as whole numbers so that the text can match exactly. The highest starts
    // at 0 and the lowest at 1e18, so the first row replaces both.
    qint64 volume = 0;
    double high = 0;
    double low = 1e18;
    for (const HqMinuteLineDataVO &row : a->data()) {
        volume += std::stoll(row.volume());
        high = std::max(high, std::stod(row.price()));
        low = std::min(low, std::stod(row.price()));
    }
    EXPECT_EQ(std::to_string(volume), d.volume());
    EXPECT_DOUBLE_EQ(std::stod(d.highprice()), high);
    EXPECT_DOUBLE_EQ(std::stod(d.lowprice()), low);
    const double preClose = std::stod(d.precloseprice());
    // The market keeps its prices in thousandths: a previous close of 185000 there is 185.0 here.
    EXPECT_DOUBLE_EQ(preClose, double(market.quote(QStringLiteral("AAPL"))->preClose) / 1000.0);
    // Compared with a tolerance, because subtracting two parsed prices leaves a rounding error:
    // 185.06 - 185.00 is not exactly 0.06 in a double.
    EXPECT_NEAR(std::stod(d.highandlow()), std::stod(d.lastprice()) - preClose, 1e-9);
    // Seeded: the same moment gives the same minutes.
    const auto again = SandboxPrePostMinutes::minutes(market, QStringLiteral("AAPL"), newYork(18, 9, 29));
    // Comparing the serialized bytes covers all the rows and the summary at once.
    EXPECT_EQ(again->SerializeAsString(), a->SerializeAsString());
    // A code the market does not know gives no answer at all, not an answer with zero rows.
    EXPECT_FALSE(SandboxPrePostMinutes::minutes(market, QStringLiteral("NOPE"), newYork(18, 9, 0)).has_value());
}

} // namespace ba_panel
