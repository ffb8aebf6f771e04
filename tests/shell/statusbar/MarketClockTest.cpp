// The market clock: its texts, smart time, the menu and the once-only
// block-list query, on the platform scheduler in virtual time.

#include "shell/statusbar/ClockView.h"
#include "shell/statusbar/MarketClockRule.h"
#include "shell/statusbar/StatusBarTextButton.h"

#include "common/text/QZDateText.h"
#include "platform/QZVirtualTime.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using Rule = qz::MarketClockRule;

qint64 zonedMSecs(const char *zone, int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone(zone))
        .toMSecsSinceEpoch();
}

// Both numbers are padded to two digits, so 3 and 19 give "01/02 03:19:00". The rule reads the
// time out of this text, and the date and seconds stay fixed.
QString beijingText(int hour, int minute)
{
    return QStringLiteral("01/02 %1:%2:00")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

TEST(MarketClockRule, SmartTimeWithMoreThanTwelveHoursOffset)
{
    // Thirteen hours in seconds, the winter offset. Beijing time is shown from 03:20 up to and
    // including 16:00; the minute on either side of that range goes to US time.
    const int offset = 46800;
    EXPECT_FALSE(Rule::smartShowsBeijing(beijingText(3, 19), offset));
    EXPECT_TRUE(Rule::smartShowsBeijing(beijingText(3, 20), offset));
    EXPECT_TRUE(Rule::smartShowsBeijing(beijingText(16, 0), offset));
    EXPECT_FALSE(Rule::smartShowsBeijing(beijingText(16, 1), offset));
}

TEST(MarketClockRule, SmartTimeAtExactlyTwelveHours)
{
    // Twelve hours in seconds. The lower bound moves from 03:20 to 02:56, so 02:56 counts as
    // Beijing time here but would not under the winter offset.
    const int offset = 43200;
    EXPECT_TRUE(Rule::smartShowsBeijing(beijingText(2, 56), offset));
    EXPECT_FALSE(Rule::smartShowsBeijing(beijingText(2, 55), offset));
}

// The clock driven by the virtual clock on a machine in a zone no market
// uses: it shows Beijing's wall clock and the US Eastern one all the same.
class MarketClockViewTest : public ::testing::Test
{
protected:
    // The default start is two seconds before 17:00:00 in Beijing, the moment of the block-list
    // query, so a test reaches it with a short advance. A derived fixture passes its own start.
    explicit MarketClockViewTest(qint64 start = zonedMSecs("Asia/Shanghai", 2024, 1, 2, 16, 59, 58))
        : time(start, QTimeZone("America/Los_Angeles"))
    {
        // Both timestamps read the shared clock when called, so they follow each move of the
        // virtual clock, and neither uses the machine's zone.
        env.beijingTimestamp = [] {
            return qz::QZDateText::timestampText(QZClock::shared()->now());
        };
        env.usTimestamp = [] {
            return qz::QZDateText::timestampText(
                qz::QZDateText::toUSWallClock(QZClock::shared()->now()));
        };
        env.queryBlockInfoList = [this] { ++blockQueries; };
        // The menu is only remembered, so no popup opens that someone would have to close.
        env.popUpMenu = [this](QMenu *menu, const QPoint &) { popped = menu; };
    }

    QString buttonText() const { return clock->clockBtn()->text(); }
    // Items are found by the tag in their data, since their titles change with the time: 0 is
    // Beijing, 1 the US, 2 smart time.
    QAction *item(int tag) const
    {
        for (QAction *action : clock->typeDataMenu()->actions())
            if (action->data().toInt() == tag)
                return action;
        return nullptr;
    }

    QZVirtualTimeScope time;
    qz::StatusBarEnvironment env;
    int blockQueries = 0;
    QMenu *popped = nullptr;
    // Declared last, the view is destroyed before the environment and the virtual time it uses.
    // Each test builds it itself, so it can set the time first.
    std::unique_ptr<ClockView> clock;
};

TEST_F(MarketClockViewTest, StartsWithThePlaceholderAndTicksEveryHalfSecond)
{
    clock = std::make_unique<ClockView>(QRect(0, 0, 180, 25), env);
    EXPECT_EQ(buttonText(), QStringLiteral("   00/00 00:00:00"));
    EXPECT_EQ(clock->clockBtn()->toolTip(), QStringLiteral("点击切换时间"));
    // Nothing is drawn at construction but the placeholder; the first refresh comes after half a
    // second, at 16:59:58.5, and shows whole seconds.
    time.advance(500);
    EXPECT_EQ(buttonText(), QStringLiteral("   CN 01/02 16:59:58"));
    EXPECT_EQ(item(0)->text(), QStringLiteral("北京(CN) 01/02 16:59:58"));
    EXPECT_EQ(item(1)->text(), QStringLiteral("美东(US) 01/02 03:59:58"));
    EXPECT_EQ(item(2)->text(), QStringLiteral("智能时间"));
    EXPECT_TRUE(item(0)->isChecked());
    clock.reset();
    // Destroying the view must take its timers with it, or the scheduler would later call into a
    // dead object.
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST_F(MarketClockViewTest, AsksForTheBlockListsOnceInItsLife)
{
    clock = std::make_unique<ClockView>(QRect(0, 0, 180, 25), env);
    time.advance(1500); // 16:59:59.5
    EXPECT_EQ(blockQueries, 0);
    // Refreshes at 17:00:00.0 and 17:00:00.5 carry the same text, so matching the text alone would
    // send the query twice.
    time.advance(1000); // two refreshes read 17:00:00
    EXPECT_EQ(blockQueries, 1);
    // The flag turns true once the query has gone out and bars any further one for this view.
    EXPECT_TRUE(clock->isFirstUpdate());
    time.advance(24 * 3600 * 1000LL); // the next day's 17:00:00 too
    EXPECT_EQ(blockQueries, 1);
}

TEST_F(MarketClockViewTest, TheMenuTitlesTickInEveryChoice)
{
    clock = std::make_unique<ClockView>(QRect(0, 0, 180, 25), env);
    // Beijing is the choice at the start, so it comes last, where picking it is a real change.
    for (int tag : {1, 2, 0}) {
        item(tag)->trigger();
        EXPECT_EQ(clock->index(), tag);
        EXPECT_EQ(clock->tempItem(), item(tag));
        EXPECT_FALSE(item((tag + 1) % 3)->isChecked());
        const QString before = item(0)->text();
        const QString usBefore = item(1)->text();
        // A full second spans two refreshes and is sure to change the seconds in both titles,
        // whichever time the button shows.
        time.advance(1000);
        EXPECT_NE(item(0)->text(), before);
        EXPECT_NE(item(1)->text(), usBefore);
    }
    item(1)->trigger();
    time.advance(500);
    EXPECT_TRUE(buttonText().startsWith(QStringLiteral("   US ")));
}

TEST_F(MarketClockViewTest, SmartTimeSwitchesAtTheNextRefresh)
{
    time.clock().setCurrentMSecsSinceEpoch(zonedMSecs("Asia/Shanghai", 2024, 1, 2, 10, 0, 0));
    clock = std::make_unique<ClockView>(QRect(0, 0, 180, 25), env);
    item(1)->trigger();
    time.advance(500);
    ASSERT_TRUE(buttonText().startsWith(QStringLiteral("   US ")));
    // 10:00 falls inside the winter range of 03:20 to 16:00, so smart time turns the button from
    // US to Beijing time.
    item(2)->trigger();
    time.advance(500);
    EXPECT_TRUE(buttonText().startsWith(QStringLiteral("   CN 01/02 10:00")));
    // The next night, forwards: the timers follow the clock.
    time.clock().setCurrentMSecsSinceEpoch(zonedMSecs("Asia/Shanghai", 2024, 1, 3, 3, 19, 0));
    // 03:19 is one minute short of the winter bound. The choice between the two is made anew at
    // each refresh, with no further click.
    time.advance(500);
    EXPECT_TRUE(buttonText().startsWith(QStringLiteral("   US ")));
}

TEST_F(MarketClockViewTest, TheButtonPopsTheMenuAndASecondaryClickNothing)
{
    clock = std::make_unique<ClockView>(QRect(0, 0, 180, 25), env);
    clock->clockBtn()->click();
    EXPECT_EQ(popped, clock->typeDataMenu());
    // With this policy Qt neither opens a context menu here nor hands the request on to the parent
    // widget.
    EXPECT_EQ(clock->contextMenuPolicy(), Qt::PreventContextMenu);
}

// In New York's summer Beijing is 12 hours ahead of it: smart time uses the
// 02:56 bound, whatever the machine's zone.
class MarketClockInTheUSSummer : public MarketClockViewTest
{
protected:
    // 02:56 in Shanghai on 2 July is 14:56 on 1 July in New York, so the two titles also differ in
    // their date.
    MarketClockInTheUSSummer() : MarketClockViewTest(zonedMSecs("Asia/Shanghai", 2024, 7, 2, 2, 56, 0)) {}
};

TEST_F(MarketClockInTheUSSummer, SmartTimeUsesTheTwelveHourBounds)
{
    clock = std::make_unique<ClockView>(QRect(0, 0, 180, 25), env);
    item(2)->trigger();
    time.advance(500);
    EXPECT_TRUE(buttonText().startsWith(QStringLiteral("   CN 07/02 02:56"))) << buttonText().toStdString();
    EXPECT_EQ(item(1)->text(), QStringLiteral("美东(US) 07/01 14:56:00"));
    // One minute below the bound on the following night; with the 12-hour offset this is the first
    // minute back on the US side.
    time.clock().setCurrentMSecsSinceEpoch(zonedMSecs("Asia/Shanghai", 2024, 7, 3, 2, 55, 0));
    time.advance(500);
    EXPECT_TRUE(buttonText().startsWith(QStringLiteral("   US 07/02 14:55"))) << buttonText().toStdString();
}

} // namespace
