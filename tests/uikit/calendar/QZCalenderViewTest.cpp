/*
 * Tests the calendar from two sides: the static month arithmetic of CalendarMonth, which needs no
 * widget, and a QZCalenderView driven through its setters, its buttons and clicks on its cells.
 * The widget tests share a fixture that puts a virtual clock in place of the shared QZClock, so
 * "today" and the local time zone come from the test rather than from the machine. They read
 * results back from cell texts, titles and selection flags, or from a recording delegate that
 * keeps what the view reports.
 */
#include "platform/QZVirtualTime.h"
#include "uikit/calendar/QZCalendarMonth.h"
#include "uikit/calendar/QZCalendarViewDelegate.h"
#include "uikit/calendar/QZCalenderCell.h"
#include "uikit/calendar/QZCalenderView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using qz::CalendarMonth;

// Keeps each reported pick by value and in order of arrival, so a test can click several times and
// afterwards check both how many reports came and what each one carried.
struct CalendarPickRecorder : QZCalendarViewDelegate
{
    struct Pick
    {
        QDateTime date;
        QString identifier;
    };
    std::vector<Pick> picks;
    void didSelectDate(const QDateTime &date, const QString &identifier) override
    {
        picks.push_back({date, identifier});
    }
};

class QZCalenderViewTest : public ::testing::Test
{
protected:
    // The shared clock is a plain pointer to a fixture member. It is set before the test body
    // builds a view and cleared in TearDown, before m_clock is destroyed, so it never outlives the
    // clock it points to.
    void SetUp() override { QZClock::setShared(&m_clock); }
    void TearDown() override { QZClock::setShared(nullptr); }

    // The cell that shows a day of the displayed month, or null.
    static QZCalenderCell *cellShowing(const QZCalenderView &view, int day, int *row = nullptr,
                                       int *col = nullptr)
    {
        // Finds the cell by its text, row by row, so a test need not work out the column in which
        // a month begins. The result is null when no cell shows the number.
        for (int r = 0; r < CalendarMonth::kRows; ++r)
            for (int c = 0; c < CalendarMonth::kColumns; ++c)
                if (view.cellAt(r, c)->text() == QString::number(day)) {
                    if (row)
                        *row = r;
                    if (col)
                        *col = c;
                    return view.cellAt(r, c);
                }
        return nullptr;
    }

    QZVirtualClock m_clock;
};

TEST(CalendarMonthWeekday, QtNumbersMapToSundayFirst)
{
    // Qt counts Monday as 1 up to Sunday as 7, while the calendar counts Sunday as 1 up to
    // Saturday as 7. Sunday therefore wraps from 7 to 1 and the other days move up by one.
    EXPECT_EQ(CalendarMonth::weekdayNumberFromQt(Qt::Sunday), 1);
    EXPECT_EQ(CalendarMonth::weekdayNumberFromQt(Qt::Monday), 2);
    EXPECT_EQ(CalendarMonth::weekdayNumberFromQt(Qt::Saturday), 7);
    // The two conversions must undo each other for all seven days: weekday 1 becomes Qt's 7 and
    // comes back as 1.
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(CalendarMonth::weekdayNumberFromQt(
                      CalendarMonth::qtDayOfWeekFromWeekdayNumber(weekday)),
                  weekday);
    EXPECT_EQ(CalendarMonth::firstWeekday(QLocale(QLocale::English, QLocale::UnitedStates)), 1);
    EXPECT_EQ(CalendarMonth::firstWeekday(QLocale(QLocale::German, QLocale::Germany)), 2);
}

// Where day 1 and the last day land, and which rows stay blank.
TEST(CalendarMonthGrid, DaysLandInTheirCells)
{
    struct GridCase
    {
        const char *name;
        QDate month;
        // In the calendar's own numbering: 1 starts the week on Sunday, 2 on Monday.
        int firstWeekday;
        int firstRow, firstCol, lastRow, lastCol;
        int blankRowsFrom; // first row with no day; 6 when all rows hold days
    };
    const GridCase cases[] = {
        // September 2024 begins on a Sunday, a Sunday-first week's column 0.
        {"day 1 on the first weekday", QDate(2024, 9, 1), 1, 0, 0, 4, 1, 5},
        // March 2024 begins on a Friday: column 5; day 31 in row 5, column 0.
        {"31 days from column 5", QDate(2024, 3, 1), 1, 0, 5, 5, 0, 6},
        // June 2024 begins on a Saturday: column 6; 30 and 31 ... June has 30.
        // August 2024 begins on a Thursday; December 2023 on a Friday;
        // March 2025 on a Saturday: column 6, 31 days -> 30 and 31 in row 5.
        {"31 days from column 6", QDate(2025, 3, 1), 1, 0, 6, 5, 1, 6},
        // February 2026 begins on a Sunday and has 28 days: rows 0 to 3.
        {"February in four rows", QDate(2026, 2, 1), 1, 0, 0, 3, 6, 4},
        // Monday first: a month that begins on a Sunday starts in column 6.
        {"Monday first, Sunday start", QDate(2024, 9, 1), 2, 0, 6, 5, 0, 6},
    };
    for (const GridCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarMonth::Grid grid = CalendarMonth::layout(c.month, c.firstWeekday);
        EXPECT_EQ(grid[c.firstRow][c.firstCol], 1);
        // The last day's cell follows from the first: with day 1 in column 5, day 31 is 30 cells
        // further, at index 35, which is row 5, column 0.
        EXPECT_EQ(grid[c.lastRow][c.lastCol], c.month.daysInMonth());
        for (int r = c.blankRowsFrom; r < CalendarMonth::kRows; ++r)
            for (int col = 0; col < CalendarMonth::kColumns; ++col)
                EXPECT_EQ(grid[r][col], 0) << "row " << r;
        // A zero marks a blank cell, so the non-zero cells must number exactly the days of the
        // month. This catches a day dropped or repeated between the two corners checked above.
        int count = 0;
        for (const auto &row : grid)
            for (int day : row)
                count += day != 0;
        EXPECT_EQ(count, c.month.daysInMonth());
        // Selects only the March 2025 case, where day 29 closes row 4 and day 30 has to open row
        // 5.
        if (c.lastCol == 1 && c.firstCol == 6) {
            EXPECT_EQ(grid[5][0], 30);
        }
    }
}

TEST(CalendarMonthStep, AcrossYearsAndShortMonths)
{
    // A zero in months or years means that step is not taken, so a row of the table can exercise
    // one function alone.
    struct StepCase
    {
        QDate from;
        int months, years;
        QDate to;
    };
    // A day the target month lacks is cut back to that month's last day: 31 January 2024 plus a
    // month gives 29 February, and 29 February 2024 plus a year gives 28 February 2025. Four years
    // back is again a leap year, so the 29th stays.
    const StepCase cases[] = {
        {QDate(2024, 12, 10), 1, 0, QDate(2025, 1, 10)},
        {QDate(2024, 1, 10), -1, 0, QDate(2023, 12, 10)},
        {QDate(2024, 1, 31), 1, 0, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), 0, 1, QDate(2025, 2, 28)},
        {QDate(2024, 2, 29), 0, -4, QDate(2020, 2, 29)},
    };
    for (const StepCase &c : cases) {
        QDate result = c.months ? CalendarMonth::stepMonth(c.from, c.months) : c.from;
        if (c.years)
            result = CalendarMonth::stepYear(result, c.years);
        EXPECT_EQ(result, c.to) << c.from.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(QZCalenderViewTest, BuiltAt250By256WithTheHistoryButtons)
{
    QZCalenderView view(nullptr, QLocale(QLocale::Chinese, QLocale::China));
    view.setNeedDesArea(true);
    EXPECT_EQ(view.size(), QSize(250, 256));
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for both
    // buttons here, because the view is never shown.
    EXPECT_FALSE(view.findChild<QPushButton *>("weekButton")->isHidden());
    EXPECT_FALSE(view.findChild<QPushButton *>("monthButton")->isHidden());
    // Six rows of 30 points over the 30-point strip of the two buttons.
    EXPECT_EQ(view.cellAt(0, 0)->geometry(), QRect(0, 46, 35, 30));
    // Column 6 starts at 6 * 35 = 210 and row 5 at 46 + 5 * 30 = 196. The row ends at 226, which
    // leaves 30 of the 256 points for the buttons.
    EXPECT_EQ(view.cellAt(5, 6)->geometry(), QRect(210, 196, 35, 30));
    QZCalenderView notes;
    EXPECT_EQ(notes.size(), QSize(250, 240));
    EXPECT_TRUE(notes.findChild<QPushButton *>("weekButton")->isHidden());
}

TEST_F(QZCalenderViewTest, MondayFirstLocaleHeadsColumnSixWithSunday)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QZCalenderView view(nullptr, german);
    // standaloneDayName() takes Qt's day numbers, so 7 is Sunday and 1 is Monday whatever the
    // locale's first weekday is.
    EXPECT_EQ(view.dayLabel(6)->text(), german.standaloneDayName(7, QLocale::ShortFormat).toUpper());
    EXPECT_EQ(view.dayLabel(0)->text(), german.standaloneDayName(1, QLocale::ShortFormat).toUpper());
    view.setDate(QDateTime(QDate(2024, 9, 1), QTime(12, 0), m_clock.timeZone()));
    EXPECT_EQ(view.cellAt(0, 6)->text(), "1");
    EXPECT_EQ(view.cellAt(0, 0)->text(), "");
}

TEST_F(QZCalenderViewTest, OneInTheMorningInShanghaiIsThatLocalDay)
{
    m_clock.setTimeZone(QTimeZone("Asia/Shanghai"));
    QZCalenderView view(nullptr, QLocale(QLocale::English, QLocale::UnitedStates));
    // 01:00 on 15 March in Shanghai is 17:00 UTC on the 14th.
    const QDateTime oneAm(QDate(2024, 3, 15), QTime(1, 0), QTimeZone("Asia/Shanghai"));
    view.setDate(oneAm);
    view.setSelectedDate(oneAm);
    // The selection is held as midnight UTC of the local calendar day. Taking the UTC day of the
    // instant instead would give the 14th.
    EXPECT_EQ(view.selectedDate(), QDateTime(QDate(2024, 3, 15), QTime(0, 0), QTimeZone::utc()));
    QZCalenderCell *fifteenth = cellShowing(view, 15);
    ASSERT_NE(fifteenth, nullptr);
    EXPECT_TRUE(fifteenth->isSelected());
    EXPECT_FALSE(cellShowing(view, 14)->isSelected());
    // The today bar is the clock's local day too.
    m_clock.setDateTime(oneAm);
    // Only the clock has moved since the view was filled, with no further setDate(), so the view
    // has to pick up the new day by itself.
    EXPECT_TRUE(fifteenth->isToday());
    EXPECT_FALSE(cellShowing(view, 14)->isToday());
}

TEST_F(QZCalenderViewTest, SelectionFollowsItsMonthAndTitlesStepAcrossYears)
{
    QZCalenderView view(nullptr, QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime march(QDate(2024, 3, 20), QTime(10, 0), m_clock.timeZone());
    view.setDate(march);
    view.setSelectedDate(march);
    EXPECT_EQ(view.calendarTitleText(), "March");
    view.stepMonth(1);
    EXPECT_EQ(view.calendarTitleText(), "April");
    // A selection is a full date, not a day number: 20 April must stay unmarked while 20 March is
    // selected, and stepping back must show the mark again.
    EXPECT_FALSE(cellShowing(view, 20)->isSelected());
    view.stepMonth(-1);
    EXPECT_TRUE(cellShowing(view, 20)->isSelected());

    // December is chosen so that one month forward crosses into 2025 and one month back returns to
    // 2024. The year button then changes the year and leaves the month at December.
    view.setDate(QDateTime(QDate(2024, 12, 5), QTime(10, 0), m_clock.timeZone()));
    QTest::mouseClick(view.findChild<QPushButton *>("monthAddBtn"), Qt::LeftButton);
    EXPECT_EQ(view.calendarTitleText(), "January");
    EXPECT_EQ(view.yearTitleText(), "2025");
    QTest::mouseClick(view.findChild<QPushButton *>("monthMinBtn"), Qt::LeftButton);
    EXPECT_EQ(view.yearTitleText(), "2024");
    QTest::mouseClick(view.findChild<QPushButton *>("yearMinBtn"), Qt::LeftButton);
    EXPECT_EQ(view.calendarTitleText(), "December");
    EXPECT_EQ(view.yearTitleText(), "2023");
}

TEST_F(QZCalenderViewTest, ClicksReportTheDayOrTheCurrentInstant)
{
    QZCalenderView view(nullptr, QLocale(QLocale::English, QLocale::UnitedStates));
    view.setNeedDesArea(true);
    view.resize(250, 256);
    CalendarPickRecorder recorder;
    view.setDelegate(&recorder);
    view.setDate(QDateTime(QDate(2024, 3, 10), QTime(9, 0), m_clock.timeZone()));
    QTest::mouseClick(cellShowing(view, 15), Qt::LeftButton);
    // An ASSERT rather than an EXPECT, because the lines below index into picks and must not run
    // when the click reported nothing.
    ASSERT_EQ(recorder.picks.size(), 1u);
    EXPECT_EQ(recorder.picks[0].date, QDateTime(QDate(2024, 3, 15), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(recorder.picks[0].identifier, "");
    EXPECT_TRUE(cellShowing(view, 15)->isSelected());
    // March 2024 begins on a Friday: row 0, column 0 is blank.
    QTest::mouseClick(view.cellAt(0, 0), Qt::LeftButton);
    // The count stays at one: a click on a blank cell reports no pick.
    EXPECT_EQ(recorder.picks.size(), 1u);
    QTest::mouseClick(view.findChild<QPushButton *>("weekButton"), Qt::LeftButton);
    QTest::mouseClick(view.findChild<QPushButton *>("monthButton"), Qt::LeftButton);
    ASSERT_EQ(recorder.picks.size(), 3u);
    EXPECT_EQ(recorder.picks[1].identifier, "week");
    // The buttons report the clock's current instant, where a day cell reports midnight UTC of its
    // day.
    EXPECT_EQ(recorder.picks[1].date.toMSecsSinceEpoch(), m_clock.currentMSecsSinceEpoch());
    EXPECT_EQ(recorder.picks[2].identifier, "month");
}

} // namespace
