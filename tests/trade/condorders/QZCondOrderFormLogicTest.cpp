// The condition-order form without its widget: the instants it sends in the
// market's zone, its checks and warnings, the fields of request 113 for each
// trigger, filling from an order and reading it back, prices and steps.

#include "tests/trade/condorders/QZCondOrderTestSupport.h"
#include "tests/trade/condorders/QZCondOrderZones.h"
#include "trade/condorders/QZCondOrderCodes.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Drives QZCondOrderFormLogic through a harness that makes the form, supplies its clock, stored
// calendar and answers to warnings, and records tips, warnings, confirmations and sent requests.
// The usual path is to make a form, answer its calendar, set a trigger, submit, and then read the
// recorded request. Dates are chosen by their position in the calendar's current list, so the
// order of answering and choosing matters. The last two tests call static price functions and need
// no form.
qint64 formUtcMs(const char *text)
{
    QDateTime utc = QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    utc.setTimeZone(QTimeZone::utc());
    return utc.toMSecsSinceEpoch();
}

// The text is taken as the market's own clock reading and not converted from local time, so a
// "now" of 10:00 is 10:00 in the market whatever zone the computer has.
qint64 formMarketMs(qint64 market, const char *text)
{
    QDateTime wall = QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    wall.setTimeZone(QZCondOrderCodes::zoneForMarket(market));
    return wall.toMSecsSinceEpoch();
}

QZStockItem formStock(qint64 market)
{
    return market == 0 ? QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"))
                       : QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
}

// Six dates, one more than the menus offer. The weekends and 25 December are left out, so a
// position is not a count of days: position 1 is 21 December and position 5 is 28 December.
const QStringList kFormHKDates = {QStringLiteral("2026/12/18周五"), QStringLiteral("2026/12/21周一"),
                                  QStringLiteral("2026/12/22周二"), QStringLiteral("2026/12/23周三"),
                                  QStringLiteral("2026/12/24周四"), QStringLiteral("2026/12/28周一")};

class QZCondOrderFormLogicTest : public ::testing::Test
{
protected:
    // Makes a form with stock and calendar in place. With an empty list the calendar is not
    // answered at all, which leaves the form on its placeholder date. The recordings belong to h
    // and not to the form, so a test that counts them per case clears them itself.
    QZCondOrderFormLogic &form(qint64 market, const QStringList &dates = kFormHKDates)
    {
        QZCondOrderFormLogic &logic = h.make(market);
        if (!dates.isEmpty())
            answerDates(logic, dates);
        logic.setStockCode(market == 0 ? QStringLiteral("00700.HK") : QStringLiteral("AAPL"));
        logic.setStockName(QStringLiteral("股票"));
        return logic;
    }
    // The calendar's answer of whole trading days.
    static void answerDates(QZCondOrderFormLogic &logic, const QStringList &dates)
    {
        // Every date gets the type "1"; a half day needs "2" and therefore a direct call of the
        // callback, as in the trading-hours test.
        logic.calendar().queryTradeDateCallback(
            QZCondOrderFormHarness::dates(dates, QStringList(dates.size(), QStringLiteral("1"))));
    }
    // A time trigger on the date at position `date` at `time`.
    void timeTrigger(QZCondOrderFormLogic &logic, int date, const char *time)
    {
        logic.orderTypeSwitch(true);
        logic.chooseTriggerDate(date);
        // The text goes in unchecked, so a test can hand over something like "25:00:00" and watch
        // the form refuse it.
        logic.setPickerTime(QLatin1String(time));
    }
    // Returns what the form returns: false when the order is refused with a tip, true when it goes
    // on through warnings and confirmation. The exchange letter follows the form's own market, K
    // for 0 and P otherwise, so stock, letter and zone agree.
    bool submit(QZCondOrderFormLogic &logic, qint64 direc = 0)
    {
        const qint64 market = logic.markType();
        return logic.conditionalOrderStockItem(formStock(market), direc, market == 0 ? QStringLiteral("K") : QStringLiteral("P"),
                                               QStringLiteral("300.000"), QStringLiteral("100"));
    }

    // A new fixture, and so a new harness, is made for each test, but the cases of a loop inside
    // one test share it.
    QZCondOrderFormHarness h;
};

TEST_F(QZCondOrderFormLogicTest, TimeTriggersAreSentInTheMarketsZone)
{
    struct Case
    {
        qint64 market;
        const char *date;  // the listed trigger date
        const char *now;   // market wall clock
        const char *utc;   // the instant sent
        const char *endUtc;
    };
    // The end is 16:00 of the trigger date in the market: 08:00 UTC for Hong Kong, 21:00 UTC for
    // New York in winter and 20:00 in summer. A fixed New York offset would fail one of the last
    // two rows.
    const Case cases[] = {
        {0, "2026/12/21周一", "2026-12-18 10:00:00", "2026-12-21 02:30:00", "2026-12-21 08:00:00"},
        {2, "2026/12/21周一", "2026-12-18 10:00:00", "2026-12-21 15:30:00", "2026-12-21 21:00:00"},
        {2, "2026/07/21周二", "2026-07-17 10:00:00", "2026-07-21 14:30:00", "2026-07-21 20:00:00"},
    };
    forEachComputerZone([&](const char *computer) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(computer) + " " + c.date);
            QZCondOrderFormLogic &logic = form(c.market, {QLatin1String(c.date)});
            // The loop runs for every zone and case on the same harness; without this the count of
            // one request would hold only for the first pass.
            h.sent.clear();
            // The clock stands three or four days before the trigger, far from the five-minute
            // warning.
            h.now = formMarketMs(c.market, c.now);
            timeTrigger(logic, 0, "10:30:00");
            EXPECT_TRUE(submit(logic));
            ASSERT_EQ(h.sent.size(), 1);
            const StockCondOrderSetRequest &r = h.sent.constFirst();
            // Type "5" is a time trigger, with the instant in milliseconds as its value; "1" and
            // "2" are the price triggers ≥ and ≤.
            EXPECT_EQ(r.cond1type(), "5");
            EXPECT_EQ(QString::fromStdString(r.cond1value()).toLongLong(), formUtcMs(c.utc));
            EXPECT_TRUE(QString::fromStdString(r.cond1value()).endsWith(QStringLiteral("000")));
            // Valid to that date's 16:00 in the market's zone.
            EXPECT_EQ(QString::fromStdString(r.endtime()).toLongLong(), formUtcMs(c.endUtc));
            // A new order without an additional condition leaves the joining field empty, while an
            // order read back through condOrder carries "0" there.
            EXPECT_EQ(r.condandor(), "");
            EXPECT_EQ(r.cond2type(), "");
            EXPECT_EQ(r.cond2value(), "");
            EXPECT_EQ(r.id(), "");
            EXPECT_EQ(r.starttime(), "");
            EXPECT_EQ(r.condpricetype(), 1);
            EXPECT_EQ(r.buyorsell(), 1);
            EXPECT_EQ(r.volume(), 100);
        }
    });
}

TEST_F(QZCondOrderFormLogicTest, ATriggerDateTheCalendarDoesNotListIsRefused)
{
    // An empty calendar: the trigger date is the placeholder.
    {
        QZCondOrderFormLogic &logic = form(0, {});
        timeTrigger(logic, 0, "10:30:00");
        EXPECT_FALSE(submit(logic));
        EXPECT_EQ(h.tips, QStringList{QZCondOrderFormLogic::kUnlistedDateText});
        EXPECT_TRUE(h.sent.isEmpty());
    }
    // A newer calendar no longer holds the chosen date.
    h.tips.clear();
    QZCondOrderFormLogic &logic = form(0);
    h.now = formMarketMs(0, "2026-12-18 10:00:00");
    // Position 1 is 21 December on the list in force at this moment; the next answer replaces that
    // list.
    timeTrigger(logic, 1, "10:30:00");
    logic.calendar().queryTradeDateCallback(
        QZCondOrderFormHarness::dates({QStringLiteral("2026/12/22周二")}, {QStringLiteral("1")}));
    // The form keeps showing the day that was picked and refuses it, so the trigger is not moved
    // to a day nobody chose.
    EXPECT_EQ(logic.triggerLabel(), QStringLiteral("12/21周一"));
    EXPECT_FALSE(submit(logic));
    EXPECT_EQ(h.tips, QStringList{QZCondOrderFormLogic::kUnlistedDateText});
    // The refusal comes before the confirmation window, so the user is not asked to confirm an
    // order that cannot go out.
    EXPECT_EQ(h.confirmations, 0);
    EXPECT_TRUE(h.sent.isEmpty());
    // The reason can also be asked for without trying to submit.
    EXPECT_EQ(logic.unplaceableTip(), QZCondOrderFormLogic::kUnlistedDateText);
    // Choosing a listed date lets it go.
    logic.chooseTriggerDate(0);
    // Position 0 is now 22 December, the only date of the newer answer.
    EXPECT_TRUE(submit(logic));
    EXPECT_EQ(h.sent.size(), 1);
}

TEST_F(QZCondOrderFormLogicTest, ATriggerTimeThatDoesNotParseIsRefused)
{
    h.now = formMarketMs(0, "2026-12-18 10:00:00");
    // "25:00:00" has an impossible hour and "10:30" lacks its seconds. The date at position 1 is
    // listed, so the tip can come only from the time.
    for (const char *time : {"0", "", "25:00:00", "10:30"}) {
        SCOPED_TRACE(time);
        h.tips.clear();
        h.sent.clear();
        QZCondOrderFormLogic &logic = form(0);
        timeTrigger(logic, 1, time);
        EXPECT_EQ(logic.unplaceableTip(), QZCondOrderFormLogic::kUnreadableTimeText);
        EXPECT_FALSE(submit(logic));
        EXPECT_EQ(h.tips, QStringList{QZCondOrderFormLogic::kUnreadableTimeText});
        EXPECT_TRUE(h.sent.isEmpty());
    }
}

TEST_F(QZCondOrderFormLogicTest, TheFiveMinuteWarning)
{
    struct Case
    {
        const char *now;
        const char *time;
        bool append;
        const char *warning; // empty: none
    };
    // The limit of 300 seconds is inclusive, and a time already past warns as well. At 16:10 a
    // trigger two minutes ahead gives no warning when it stands alone, but does when the
    // additional price is already met. The last row has its price met too, yet an hour ahead is
    // too far for a warning.
    const Case cases[] = {
        {"2026-12-18 10:00:00", "10:05:00", false, "soon"}, // 300 s ahead
        {"2026-12-18 10:00:00", "10:05:01", false, ""},     // 301 s
        {"2026-12-18 10:00:00", "09:59:50", false, "soon"}, // 10 s past
        {"2026-12-18 16:10:00", "16:12:00", false, ""},     // after 16:00, time only
        {"2026-12-18 16:10:00", "16:12:00", true, "met"},   // the additional price is met
        {"2026-12-18 10:00:00", "10:04:00", true, "met"},
        {"2026-12-18 10:00:00", "11:00:00", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.now) + " " + c.time);
        QZCondOrderFormLogic &logic = form(0);
        h.warnings.clear();
        h.sent.clear();
        h.now = formMarketMs(0, c.now);
        logic.setLastPrice(QStringLiteral("300"));
        timeTrigger(logic, 0, c.time);
        if (c.append) {
            logic.appendConditiond();
            // A last price of 300 against 299 counts as met, so in the rows with an additional
            // price the clock alone decides whether a warning appears.
            logic.addPriceTextDidChange(QStringLiteral("299"));
        }
        EXPECT_TRUE(submit(logic));
        const QString expected = QLatin1String(c.warning) == QLatin1String("soon")  ? QZCondOrderFormLogic::kSoonText
                                 : QLatin1String(c.warning) == QLatin1String("met") ? QZCondOrderFormLogic::kPriceMetSoonText
                                                                                     : QString();
        // value(0) gives an empty string when nothing was recorded, so the same comparison also
        // covers the rows that expect no warning.
        EXPECT_EQ(h.warnings.value(0), expected);
        EXPECT_EQ(h.sent.size(), 1) << "confirmed warnings go on";
    }
    // "取消" sends nothing and ends the try.
    QZCondOrderFormLogic &logic = form(0);
    int ended = 0;
    QObject::connect(&logic, &QZCondOrderFormLogic::resultCallBack, [&ended] { ++ended; });
    h.sent.clear();
    // From here the harness declines the warnings it is shown. The trigger below is 60 seconds
    // ahead, which is sure to raise one.
    h.answerWarnings = false;
    h.now = formMarketMs(0, "2026-12-18 10:00:00");
    timeTrigger(logic, 0, "10:01:00");
    submit(logic);
    EXPECT_TRUE(h.sent.isEmpty());
    // The end of the try is signalled although no request left, so a listener is not kept waiting
    // after a cancel.
    EXPECT_EQ(ended, 1);
}

TEST_F(QZCondOrderFormLogicTest, PriceTriggers)
{
    QZCondOrderFormLogic &logic = form(0);
    h.now = formMarketMs(0, "2026-12-18 10:00:00");
    // Empty: refused with a tip; nothing confirmed.
    EXPECT_FALSE(submit(logic));
    // A missing price is stopped with a tip, unlike a price that is already met, which gives a
    // warning the user may confirm.
    EXPECT_EQ(h.tips, QStringList{QZCondOrderFormLogic::kPriceMissingText});
    // ≥ 10 with a last price of 10: met, the warning first.
    logic.setLastPrice(QStringLiteral("10"));
    logic.priceTextDidChange(QStringLiteral("10"));
    EXPECT_TRUE(submit(logic, 1));
    EXPECT_EQ(h.warnings, QStringList{QZCondOrderFormLogic::kPriceMetText});
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent.constLast().cond1type(), "1");
    EXPECT_EQ(h.sent.constLast().cond1value(), "10");
    // The direction passed to submit goes out one higher: 1 becomes 2 here, and the default 0
    // becomes 1.
    EXPECT_EQ(h.sent.constLast().buyorsell(), 2);
    // The last listed date's end when the validity is another's.
    EXPECT_EQ(h.sent.constLast().endtime(), logic.calendar().endOfDay(0).toStdString());
    // ≤ with no last price (0): met.
    h.warnings.clear();
    logic.setLastPrice(QString());
    // Turns the comparison to ≤ for the rest of this form; the price typed above, 10, stays.
    logic.setCondPriType(QStringLiteral("2"));
    submit(logic);
    EXPECT_EQ(h.warnings, QStringList{QZCondOrderFormLogic::kPriceMetText});
    // Not met: straight to the confirmation.
    h.warnings.clear();
    // 20 ≤ 10 does not hold, so no warning is due.
    logic.setLastPrice(QStringLiteral("20"));
    // The earlier submits have raised confirmations too, so the count is compared with its value
    // at this point and not with zero.
    const int before = h.confirmations;
    submit(logic);
    EXPECT_TRUE(h.warnings.isEmpty());
    EXPECT_EQ(h.confirmations, before + 1);
    // With "OrderConfirmation" on, the order leaves without the window.
    h.confirmationOff = true;
    submit(logic);
    EXPECT_EQ(h.confirmations, before + 1);
    // Four submits went through: ≥ met, ≤ met, ≤ not met, and the one without the window. The
    // first, with no price, was refused and left nothing.
    EXPECT_EQ(h.sent.size(), 4);
    // An empty calendar sends an empty end.
    QZCondOrderFormLogic &empty = form(0, {});
    // A typed price is enough here: unlike a time trigger, a price trigger is not refused for want
    // of a calendar.
    empty.priceTextDidChange(QStringLiteral("20"));
    empty.setLastPrice(QStringLiteral("10"));
    submit(empty);
    EXPECT_EQ(h.sent.constLast().endtime(), "");
}

TEST_F(QZCondOrderFormLogicTest, ANotTakenOrderSaysSoAndStaysInTheForm)
{
    QZCondOrderFormLogic &logic = form(0);
    logic.priceTextDidChange(QStringLiteral("320.5"));
    logic.stockCondOrderSetCallback(false);
    EXPECT_EQ(h.tips, QStringList{QZCondOrderFormLogic::kNotTakenText});
    // The typed price survives the failed answer, so the user can try again without entering it
    // anew.
    EXPECT_EQ(logic.priceText(), QStringLiteral("320.5"));
}

TEST_F(QZCondOrderFormLogicTest, FillingFromAnOrderAndReadingItBack)
{
    forEachComputerZone([&](const char *computer) {
        SCOPED_TRACE(computer);
        QZCondOrderFormLogic &logic = form(2, {QStringLiteral("2026/12/21周一"), QStringLiteral("2026/12/22周二")});
        CondOrder order;
        order.set_id("C-9");
        order.set_exchangetype("P");
        order.set_cond1type("5");
        order.set_cond1value(std::to_string(formUtcMs("2026-12-21 15:45:00"))); // 10:45 New York
        order.set_condandor("");
        // The start and end come as wall-clock texts in the order's market, while the time trigger
        // above comes as epoch milliseconds; the form has to read both kinds.
        order.set_starttime("2026-12-17 09:31:00");
        order.set_endtime("2026-12-22 16:00:00");
        logic.setCondOrder(order);
        EXPECT_FALSE(logic.isPriOrder());
        EXPECT_EQ(logic.pickerTime(), QStringLiteral("10:45:00"));
        EXPECT_EQ(logic.triggerLabel(), QStringLiteral("12/21周一"));
        EXPECT_EQ(logic.validityLabel(), QStringLiteral("12/22周二"));
        const CondOrder back = logic.condOrder();
        EXPECT_EQ(back.id(), "C-9");
        EXPECT_EQ(back.cond1value(), order.cond1value());
        // The order came with an empty joining field and goes back with "0"; the two stand for the
        // same thing, no second condition.
        EXPECT_EQ(back.condandor(), "0");
        EXPECT_EQ(back.cond2type(), "");
        EXPECT_EQ(back.cond2value(), "");
        // The server's "-" start time reads as its end time does.
        EXPECT_EQ(QString::fromStdString(back.starttime()).toLongLong(), formUtcMs("2026-12-17 14:31:00"));
        // New York is five hours behind UTC in December, so 16:00 there is 21:00 UTC, and 09:31
        // above is 14:31.
        EXPECT_EQ(QString::fromStdString(back.endtime()).toLongLong(), formUtcMs("2026-12-22 21:00:00"));
        // Reading back must leave the form as it was. The result holds milliseconds where the
        // order held a dashed text, so a form that stored its own result would have another format
        // to parse next time.
        EXPECT_EQ(logic.condOrder().starttime(), back.starttime()) << "the same again";

        // With a price condition, and a price trigger.
        order.set_condandor("1");
        // These two fields count only together with the joining field set to "1" above.
        order.set_cond2type("2");
        order.set_cond2value("188.5");
        logic.setCondOrder(order);
        EXPECT_TRUE(logic.isAppendOn());
        const CondOrder joined = logic.condOrder();
        EXPECT_EQ(joined.condandor(), "1");
        EXPECT_EQ(joined.cond2type(), "2");
        EXPECT_EQ(joined.cond2value(), "188.5");
        order.set_cond1type("2");
        order.set_cond1value("187.00");
        logic.setCondOrder(order);
        EXPECT_TRUE(logic.isPriOrder());
        const CondOrder price = logic.condOrder();
        EXPECT_EQ(price.cond1type(), "2");
        // The price returns as the text it came in, trailing zeros included, and not as a
        // reformatted number.
        EXPECT_EQ(price.cond1value(), "187.00");
        // The order still carries "1" and a second condition from the step before, yet they are
        // dropped: the additional condition belongs to time triggers only.
        EXPECT_EQ(price.condandor(), "0");
    });
}

// The modification pane fills its form before the calendar answers: the
// calendar once moved a price order's validity to its first day, and the
// change sent that day as the order's end.
TEST_F(QZCondOrderFormLogicTest, AnOrderBeingChangedKeepsItsValidityWhenTheCalendarComesAfterIt)
{
    // A price trigger, so the order has a validity but no trigger date. The cases change only its
    // end.
    CondOrder order;
    order.set_id("C-7");
    order.set_exchangetype("K");
    order.set_cond1type("1");
    order.set_cond1value("330.000");
    order.set_condandor("0");
    order.set_starttime("2026-12-17 09:31:00");
    struct Case
    {
        const char *name;
        const char *end;
        const char *label;
    };
    // 14 January lies after the calendar's last date, 28 December, so its label cannot come from
    // the list and has to be made from the order's end.
    const Case cases[] = {
        {"a day of the calendar", "2026-12-23 16:00:00", "12/23周三"},
        {"a day beyond it", "2027-01-14 16:00:00", "01/14周四"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        order.set_endtime(c.end);
        // The calendar comes first here. The end read from this form is the measure for the second
        // form, where the order comes first.
        QZCondOrderFormLogic &before = form(0);
        before.setCondOrder(order);
        EXPECT_EQ(before.validityLabel(), QString::fromUtf8(c.label));
        const std::string end = before.condOrder().endtime();
        QZCondOrderFormLogic &after = form(0, {});
        // Without an empty calendar at this point the second form would merely repeat the first
        // arrangement.
        ASSERT_TRUE(after.calendar().isEmpty());
        after.setCondOrder(order);
        answerDates(after, kFormHKDates);
        EXPECT_EQ(after.validityLabel(), QString::fromUtf8(c.label));
        // The order sets no trigger date, so that label follows the calendar to its first day
        // while the validity stays with the order.
        EXPECT_EQ(after.triggerLabel(), QStringLiteral("12/18周五")) << "the placeholder gives way";
        EXPECT_EQ(after.condOrder().endtime(), end);
    }
    // A new order still takes the first day for both.
    QZCondOrderFormLogic &fresh = form(0, {});
    // No order was filled in, so nothing holds the validity and it follows the calendar as well.
    answerDates(fresh, kFormHKDates);
    EXPECT_EQ(fresh.triggerLabel(), QStringLiteral("12/18周五"));
    EXPECT_EQ(fresh.validityLabel(), QStringLiteral("12/18周五"));
}

TEST_F(QZCondOrderFormLogicTest, AValidityDayGoneByAtANewDayGivesWayToTheNewCalendarsFirst)
{
    // Yesterday's answer, kept; today's starts a day later.
    const QStringList today = kFormHKDates.mid(1);
    // This form serves only to have the calendar save an answer; the saved texts are then taken
    // from the harness.
    answerDates(h.make(0), kFormHKDates);
    const QMap<QString, QString> yesterday = h.stored;
    ASSERT_TRUE(yesterday.contains(QZCondOrderCalendar::storeKey(0)));
    struct Case
    {
        const char *name;
        bool timeTrigger;
        int chosen;        // the validity picked before the answer, -1 none
        const char *label; // after today's answer
        const char *endUtc;
    };
    // Position 2 on the stored list and position 1 on today's both mean 22 December. With nothing
    // picked, 18 December has dropped out and the validity moves on to 21 December.
    const Case cases[] = {
        {"the stored list's first day", false, -1, "12/21周一", "2026-12-21 08:00:00"},
        {"a day picked that today still lists", false, 2, "12/22周二", "2026-12-22 08:00:00"},
        {"a time trigger's day on today's list", true, -1, "12/22周二", "2026-12-22 08:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.sent.clear();
        // An answer writes to the store, so each case has to begin again from yesterday's copy.
        h.stored = yesterday;
        h.now = formMarketMs(0, "2026-12-21 10:00:00");
        QZCondOrderFormLogic &logic = form(0, {});
        // Loading must succeed, or the form would show its placeholder and the case would not test
        // a stored day that has gone by.
        ASSERT_TRUE(logic.calendar().loadStored());
        EXPECT_EQ(logic.validityLabel(), QStringLiteral("12/18周五"))
            << "the stored list's first, as at load";
        if (c.chosen >= 0)
            logic.chooseValidity(c.chosen);
        if (c.timeTrigger) {
            // Today's list has to be in place before the pick: position 1 is 22 December on it,
            // but 21 December on the stored list.
            answerDates(logic, today);
            timeTrigger(logic, 1, "10:30:00");
            // A time trigger picked on today's list; then the answer again.
            answerDates(logic, today);
        } else {
            answerDates(logic, today);
            logic.setLastPrice(QStringLiteral("300"));
            // The last price of 300 already satisfies ≥ 290, so this order passes through a
            // warning, which the harness confirms unless told otherwise.
            logic.priceTextDidChange(QStringLiteral("290"));
        }
        EXPECT_EQ(logic.validityLabel(), QString::fromUtf8(c.label));
        EXPECT_TRUE(submit(logic));
        ASSERT_EQ(h.sent.size(), 1);
        EXPECT_EQ(QString::fromStdString(h.sent.constFirst().endtime()).toLongLong(),
                  formUtcMs(c.endUtc))
            << "the day shown, not the calendar's last";
    }
}

TEST_F(QZCondOrderFormLogicTest, DatesOfTheMenus)
{
    QZCondOrderFormLogic &logic = form(0);
    EXPECT_EQ(logic.dateMenuLabels().size(), 5) << "the first five";
    EXPECT_EQ(logic.triggerLabel(), QStringLiteral("12/18周五"));
    logic.orderTypeSwitch(true);
    logic.chooseValidity(1);
    EXPECT_EQ(logic.validityLabel(), QStringLiteral("12/21周一"));
    // Position 3 is 23 December, later than the validity of 21 December chosen above, so the
    // validity is pulled along.
    logic.chooseTriggerDate(3);
    EXPECT_EQ(logic.validityLabel(), QStringLiteral("12/23周三")) << "never before the trigger date";
    // The flags follow the positions of the menu: 18, 21 and 22 December lie before the trigger
    // date, 23 and 24 December do not.
    EXPECT_EQ(logic.validityMenuEnabled(), (QList<bool>{false, false, false, true, true}));
    logic.chooseValidity(0);
    EXPECT_EQ(logic.validityLabel(), QStringLiteral("12/23周三")) << "a disabled date";
    // A price trigger has no date that the validity could precede, so the whole menu opens again.
    logic.orderTypeSwitch(false);
    EXPECT_EQ(logic.validityMenuEnabled(), (QList<bool>{true, true, true, true, true}));
    // A second answer keeps the chosen labels.
    logic.calendar().queryTradeDateCallback(QZCondOrderFormHarness::dates(kFormHKDates.mid(1), {}));
    // 23 December has moved from position 3 to position 2 in the shorter list; the choice is held
    // by its date and not by its position.
    EXPECT_EQ(logic.triggerLabel(), QStringLiteral("12/23周三"));
}

TEST_F(QZCondOrderFormLogicTest, TheTradingHoursAlertResetsThePicker)
{
    // The harness is used directly because the second date needs type "2", the half day, which the
    // fixture's helper cannot give.
    QZCondOrderFormLogic &logic = h.make(0);
    logic.calendar().queryTradeDateCallback(QZCondOrderFormHarness::dates(
        {QStringLiteral("2026/12/21周一"), QStringLiteral("2026/12/24周四")}, {QStringLiteral("1"), QStringLiteral("2")}));
    QStringList resets;
    QObject::connect(&logic, &QZCondOrderFormLogic::pickerTimeWanted, [&resets](const QString &t) { resets << t; });
    logic.orderTypeSwitch(true);
    // One pick takes two calls, the time with colons and then the same time as six digits.
    // 12:00:30 still passes; the alert begins with 12:01:00.
    logic.setPickerTime(QStringLiteral("12:00:30"));
    logic.datePickerTimeStr(QStringLiteral("120030"));
    EXPECT_EQ(h.hoursAlerts, 0);
    logic.setPickerTime(QStringLiteral("12:01:00"));
    logic.datePickerTimeStr(QStringLiteral("120100"));
    EXPECT_EQ(h.hoursAlerts, 1);
    EXPECT_EQ(resets, QStringList{QStringLiteral("15:59:00")});
    // The form's own time changes together with the signal, so a submit after the alert uses the
    // reset time and not the refused one.
    EXPECT_EQ(logic.pickerTime(), QStringLiteral("15:59:00"));
    logic.chooseTriggerDate(1); // the half day
    logic.setPickerTime(QStringLiteral("13:00:00"));
    logic.datePickerTimeStr(QStringLiteral("130000"));
    // The reset depends on the kind of day: 15:59:00 on a whole day, 11:59:00 on a half day.
    // value(1) is the second reset recorded.
    EXPECT_EQ(resets.value(1), QStringLiteral("11:59:00"));
}

TEST(QZCondOrderFormRules, PriceSteps)
{
    struct Case
    {
        qint64 market;
        const char *from;
        bool up;
        const char *to;
    };
    // In market 0 the step depends on the price and, at a band's edge, on the direction: 9.990
    // goes up by 0.010 to 10.000, while 10.000 goes down by 0.020 to 9.980. At 0.005 and at 9995 a
    // step up changes nothing. Market 2 moves by 0.01, with four decimals below 1 and two from 1
    // on, so 1.00 down is 0.9900 and 0.99 up is 1.00. A step from 0.0050 down would pass zero and
    // is not taken. An empty price counts as zero in market 2 only, and market 1 has no steps.
    const Case cases[] = {
        {0, "0.005", true, "0.005"},   {0, "9.990", true, "10.000"}, {0, "10.000", false, "9.980"},
        {0, "9995", true, "9995"},     {0, "0.25", true, "0.255"},   {0, "", true, ""},
        {0, "150", true, "150.100"},   {2, "", true, "0.0100"},      {2, "1.00", false, "0.9900"},
        {2, "0.0050", false, "0.0050"}, {2, "0.99", true, "1.00"},   {2, "12.5", true, "12.51"},
        {1, "10", true, "10"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZCondOrderFormLogic::steppedPrice(c.market, QLatin1String(c.from), c.up), QLatin1String(c.to))
            << c.market << " " << c.from << (c.up ? " up" : " down");
}

TEST(QZCondOrderFormRules, PriceDecimals)
{
    struct Case
    {
        qint64 market;
        const char *typed;
        int oldPrice;
        const char *kept;
    };
    // Market 2 keeps two decimals from 1 up and four below 1; market 0 keeps three. An old value
    // of 4 lets "1.2345" stay whole, while 2 cuts it to "1.23". Input is cut at the first
    // character that does not fit, so "12a" leaves "12" and a second point is dropped.
    const Case cases[] = {
        {2, "1.23456", 0, "1.23"},   {2, "0.123456", 0, "0.1234"}, {0, "1.23456", 0, "1.234"},
        {2, "1.2345", 4, "1.2345"},  {2, "1.2345", 2, "1.23"},     {0, "a", 0, ""},
        {0, "12a", 0, "12"},         {0, "1..", 0, "1."},          {2, "5", 0, "5"},
    };
    for (const Case &c : cases) {
        // The function takes a pointer to this value, so it gets a copy and the constant table
        // stays out of reach.
        int old = c.oldPrice;
        EXPECT_EQ(QZCondOrderFormLogic::filteredPrice(c.market, QLatin1String(c.typed), &old), QLatin1String(c.kept))
            << c.typed;
    }
    // Display rounds where typing cuts: 0.12346 becomes 0.1235. In market 0 the decimals depend on
    // the price, three for 0.1236 but two for 10.506.
    EXPECT_EQ(QZCondOrderFormLogic::displayPrice(2, 0.12346), QStringLiteral("0.1235"));
    EXPECT_EQ(QZCondOrderFormLogic::displayPrice(0, 0.1236), QStringLiteral("0.124"));
    EXPECT_EQ(QZCondOrderFormLogic::displayPrice(0, 10.506), QStringLiteral("10.51"));
}

} // namespace
