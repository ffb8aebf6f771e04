// The trade calendar: the stored lists, answers, labels, end-of-day instants
// and the trading-hours rule.

#include "tests/trade/condorders/QZCondOrderTestSupport.h"
#include "tests/trade/condorders/QZCondOrderZones.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Hands made-up answers straight to the calendar's callback and reads back its dates, day flags
// and end-of-day instants, which belong together by index. Calendars built on one harness share
// its store, so a second object can load what the first one saved, under a key that depends on the
// market. The trading-hours rule is a static function and needs neither store nor calendar. Labels
// and instants are checked under several computer time zones, since they must follow the market's
// zone.
TEST(QZCondOrderCalendar, TradingHoursOfFullAndHalfDays)
{
    struct Case
    {
        qint64 market;
        const char *flag;
        const char *time;
        const char *reset; // empty: passes
    };
    // The limits go by the minute: 12:00:30 passes on a full day in market 0, while 12:01:00 is
    // reset. A time out of hours becomes 15:59:00 on a full day (flag 1) and 11:59:00 on a half
    // day (flag 2). On half days market 2 still accepts 13:00:00, which market 0 resets. Other
    // flags, and market 1, let even 02:00:00 pass.
    const Case cases[] = {
        {0, "1", "12:00:30", ""},         {0, "1", "12:01:00", "15:59:00"}, {0, "1", "13:00:00", ""},
        {0, "1", "16:00:00", ""},         {0, "1", "16:01:00", "15:59:00"}, {0, "1", "09:29:59", "15:59:00"},
        {0, "2", "12:00:00", ""},         {0, "2", "13:00:00", "11:59:00"}, {2, "1", "09:29:00", "15:59:00"},
        {2, "1", "16:00:00", ""},         {2, "2", "13:00:00", ""},         {2, "2", "13:01:00", "11:59:00"},
        {0, "3", "02:00:00", ""},         {0, "", "02:00:00", ""},          {1, "1", "02:00:00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.time);
        const std::optional<QString> reset =
            QZCondOrderCalendar::tradingHoursReset(c.market, QLatin1String(c.flag), QLatin1String(c.time));
        EXPECT_EQ(reset.value_or(QString()), QLatin1String(c.reset));
    }
}

TEST(QZCondOrderCalendar, AnAnswerIsStoredAndReadAtTheNextLoad)
{
    QZCondOrderFormHarness h;
    qz::ScreenLifetime lifetime{nullptr};
    QZCondOrderCalendar first(0, &lifetime, nullptr, h.store());
    // Nothing has been stored yet, so the load reports failure.
    EXPECT_FALSE(first.loadStored());
    first.queryTradeDateCallback(QZCondOrderFormHarness::dates(
        {QStringLiteral("2026/12/21周一"), QStringLiteral("2026/12/24周四")}, {QStringLiteral("1"), QStringLiteral("2")}));
    ASSERT_EQ(first.timestampArray().size(), 2);
    EXPECT_TRUE(h.stored.contains(QStringLiteral("QZHKCondOrderDateKey")));

    // A new object on the same store and market; its lists can come only from what the first
    // calendar saved.
    QZCondOrderCalendar next(0, &lifetime, nullptr, h.store());
    ASSERT_TRUE(next.loadStored());
    EXPECT_EQ(next.dateArray(), first.dateArray());
    EXPECT_EQ(next.halfDayArray(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // A label is the date without its year. One that is not in the list gives an empty flag.
    EXPECT_EQ(next.flagOfLabel(QStringLiteral("12/24周四")), QStringLiteral("2"));
    EXPECT_EQ(next.flagOfLabel(QStringLiteral("12/25周五")), QString());
    // The US form keeps its own list.
    QZCondOrderCalendar us(2, &lifetime, nullptr, h.store());
    EXPECT_FALSE(us.loadStored());

    // An answer without dates changes nothing; one with dates only replaces.
    next.queryTradeDateCallback(QZCondOrderFormHarness::dates({}, {}));
    EXPECT_EQ(next.dateArray().size(), 2);
    next.queryTradeDateCallback(QZCondOrderFormHarness::dates({QStringLiteral("2026/12/28周一")}, {}));
    EXPECT_EQ(next.timestampArray().size(), 1);
    // The old flags go with the old dates; they are not kept or filled up for the new day.
    EXPECT_EQ(next.halfDayArray(), QStringList());
}

TEST(QZCondOrderCalendar, DatesThatDoNotParseAreRefusedWithTheirFlags)
{
    QZCondOrderFormHarness h;
    qz::ScreenLifetime lifetime{nullptr};
    QZCondOrderCalendar calendar(0, &lifetime, nullptr, h.store());
    // What a server could send in place of a date; none may become a trigger.
    calendar.queryTradeDateCallback(QZCondOrderFormHarness::dates(
        {QStringLiteral("0"), QStringLiteral("2026/12/21周一"), QStringLiteral("2026/13/01周一"),
         QStringLiteral(""), QStringLiteral("2026-12-22周二"), QStringLiteral("2026/12/24周四")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
         QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(calendar.dateArray(), (QStringList{QStringLiteral("2026/12/21周一"), QStringLiteral("2026/12/24周四")}));
    // The second and sixth dates survive, and their flags must be the second and sixth too. Were
    // the flags left unfiltered, 12/24 would pair with a 1 and pass for a full day.
    EXPECT_EQ(calendar.halfDayArray(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    for (const QString &end : calendar.timestampArray())
        EXPECT_NE(end, QStringLiteral("0"));

    // An answer of nothing but bad dates keeps the good list, and what is
    // stored is read back the same way.
    calendar.queryTradeDateCallback(QZCondOrderFormHarness::dates({QStringLiteral("xx")}, {QStringLiteral("1")}));
    EXPECT_EQ(calendar.dateArray().size(), 2);
    // Written into the store directly, past the callback's filter, so the load has to drop the
    // entry with date 0 by itself.
    h.stored.insert(QZCondOrderCalendar::storeKey(0),
                    QStringLiteral(R"([{"date":"0","allDay":"1"},{"date":"2026/12/28周一","allDay":"1"}])"));
    QZCondOrderCalendar stored(0, &lifetime, nullptr, h.store());
    ASSERT_TRUE(stored.loadStored());
    EXPECT_EQ(stored.dateArray(), QStringList{QStringLiteral("2026/12/28周一")});
}

TEST(QZCondOrderCalendar, EndOfDayAndLabelsInTheMarketsZone)
{
    QZCondOrderFormHarness h;
    qz::ScreenLifetime lifetime{nullptr};
    forEachComputerZone([&](const char *computer) {
        SCOPED_TRACE(computer);
        for (const qint64 market : {qint64(0), qint64(2)}) {
            QZCondOrderCalendar calendar(market, &lifetime, nullptr, h.store());
            calendar.queryTradeDateCallback(
                QZCondOrderFormHarness::dates({QStringLiteral("2026/07/21周二")}, {QStringLiteral("1")}));
            // The instant is a string of milliseconds. It is read in the calendar's zone, not the
            // computer's, so 16:00 must come out whatever zone the computer is set to.
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(calendar.endOfDay(0).toLongLong(), calendar.zone());
            EXPECT_EQ(end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2026-07-21 16:00:00"));
            // The label needs the market's zone as well: 16:00 in New York on 07/21 is already
            // 04:00 on 07/22 for a computer eight hours ahead of UTC.
            EXPECT_EQ(calendar.labelOfInstant(calendar.endOfDay(0)), QStringLiteral("07/21周二"));
        }
    });
}

} // namespace
