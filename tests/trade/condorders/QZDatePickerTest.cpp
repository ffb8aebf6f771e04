// The trigger time picker: typing, stepping with wrap-around, the one report
// half a second after the last change, and a time set before it shows.

#include "trade/condorders/DatePickerDelegate.h"
#include "trade/condorders/QZDatePicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Exercises the time picker by choosing a segment, changing it by typing or stepping, and reading
// the result back as hh:mm:ss text. A recording delegate collects what the picker reports, and a
// helper sets off the report timer by hand so that no test waits for real time. A segment has to
// be selected before it is typed into or stepped. Times set from code take another path and start
// no report.
struct PickerReports : DatePickerDelegate
{
    QStringList reports;
    void datePickerTimeStr(const QString &text) override { reports << text; }
};

// The report timer's time-out, as the run loop would deliver it.
void firePickerReport(QZDatePicker &picker)
{
    // Fails when no report is pending, so a test cannot force out a report the picker never
    // scheduled.
    ASSERT_TRUE(picker.reportTimer()->isActive());
    // A single-shot timer is already inactive when its time-out arrives. Stopping it first copies
    // that and keeps the real time-out from coming as well.
    picker.reportTimer()->stop();
    // QTimer's timeout is a private signal that outside code cannot emit directly, so it is
    // invoked by name.
    QMetaObject::invokeMethod(picker.reportTimer(), "timeout");
}

TEST(QZDatePicker, OpensAt1559AndReportsNothingUntilAChange)
{
    QZDatePicker picker(0);
    EXPECT_EQ(picker.timeStr(), QStringLiteral("15:59:00"));
    EXPECT_FALSE(picker.reportTimer()->isActive());
    EXPECT_TRUE(picker.reportTimer()->isSingleShot());
    EXPECT_EQ(picker.reportTimer()->interval(), 500);
    picker.setTimeStr(QStringLiteral("11:59:00"));
    EXPECT_EQ(picker.segment(0)->text(), QStringLiteral("11"));
    EXPECT_EQ(picker.timeStr(), QStringLiteral("11:59:00"));
    // Setting a time from code is not a change to report, so the timer stays idle.
    EXPECT_FALSE(picker.reportTimer()->isActive());
}

TEST(QZDatePicker, TypingFillsTheSelectedSegment)
{
    QZDatePicker picker(0);
    picker.timeSelectChangeBgAction(0);
    QTest::keyClick(picker.txtField(), Qt::Key_2);
    // A single digit shows at once with a leading zero, while the field keeps the bare digit and
    // waits for a second one.
    EXPECT_EQ(picker.segment(0)->text(), QStringLiteral("02"));
    EXPECT_EQ(picker.txtField()->text(), QStringLiteral("2")) << "the next digit completes it";
    QTest::keyClick(picker.txtField(), Qt::Key_3);
    EXPECT_EQ(picker.segment(0)->text(), QStringLiteral("23"));
    EXPECT_TRUE(picker.txtField()->text().isEmpty());
    // Minutes: 0 then 5.
    picker.timeSelectChangeBgAction(1);
    // The argument is the whole text of the field, not the last key: typing 0 and then 5 arrives
    // as "0" and then "05".
    picker.controlTextDidChange(QStringLiteral("0"));
    EXPECT_EQ(picker.segment(1)->text(), QStringLiteral("00"));
    picker.controlTextDidChange(QStringLiteral("05"));
    EXPECT_EQ(picker.segment(1)->text(), QStringLiteral("05"));
    // Letters are dropped; above the maximum starts anew and keeps the value.
    picker.controlTextDidChange(QStringLiteral("x"));
    EXPECT_EQ(picker.segment(1)->text(), QStringLiteral("00"));
    // 75 is above 59, so it is refused: the segment stays at the 00 left by the step before, and
    // the field is emptied for a new entry.
    picker.controlTextDidChange(QStringLiteral("75"));
    EXPECT_EQ(picker.segment(1)->text(), QStringLiteral("00"));
    EXPECT_TRUE(picker.txtField()->text().isEmpty());
    EXPECT_EQ(picker.segment(0)->text(), QStringLiteral("23"));
}

TEST(QZDatePicker, StepsWrapAroundWithoutCarrying)
{
    struct Case
    {
        // 0 is the hour, 1 the minute and 2 the second.
        int segment;
        const char *time;
        bool up;
        const char *after;
    };
    // Stepping up the minutes of 10:59:10 gives 10:00:10, not 11:00:10, because the hour is left
    // alone. The last row is an ordinary step from 09 to 10, without a wrap.
    const Case cases[] = {
        {0, "23:10:10", true, "00:10:10"}, {0, "00:10:10", false, "23:10:10"},
        {2, "10:10:00", false, "10:10:59"}, {1, "10:59:10", true, "10:00:10"},
        {1, "10:09:10", true, "10:10:10"},
    };
    for (const Case &c : cases) {
        QZDatePicker picker(2);
        picker.setTimeStr(QLatin1String(c.time));
        picker.timeSelectChangeBgAction(c.segment);
        picker.upAndDownAction(c.up);
        EXPECT_EQ(picker.timeStr(), QLatin1String(c.after)) << c.time;
    }
}

TEST(QZDatePicker, OneReportHalfASecondAfterTheLastChange)
{
    QZDatePicker picker(0);
    PickerReports reports;
    picker.setDelegate(&reports);
    picker.timeSelectChangeBgAction(1);
    picker.upAndDownAction(true);
    // remainingTime is -1 for a stopped timer, so a value above 0 shows that the step started it.
    const int first = picker.reportTimer()->remainingTime();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 500);
    picker.upAndDownAction(true);
    EXPECT_TRUE(picker.reportTimer()->isActive()) << "the one report waits again";
    EXPECT_TRUE(reports.reports.isEmpty());
    firePickerReport(picker);
    // From 15:59:00 the two steps lead to 15:00:00 and then 15:01:00, reported without colons. A
    // single entry in the list shows that both changes shared one report.
    EXPECT_EQ(reports.reports, QStringList{QStringLiteral("150100")});
    EXPECT_FALSE(picker.reportTimer()->isActive());
}

TEST(QZDatePicker, ShowingKeepsATimeSetBefore)
{
    QZDatePicker fresh(0);
    fresh.show();
    EXPECT_EQ(fresh.timeStr(), QStringLiteral("15:59:00"));
    QZDatePicker picker(0);
    picker.setTimeStr(QStringLiteral("10:45:00"));
    // Shown twice, since a reset to 15:59:00 could sit in the first showing or in a later one.
    picker.show();
    picker.hide();
    picker.show();
    EXPECT_EQ(picker.timeStr(), QStringLiteral("10:45:00"));
}

} // namespace
