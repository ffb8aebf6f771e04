/*
 * Turns a date into a month grid, finds a day's cell and moves a date by months or years, without
 * any stored state. Both grid methods start from the column of day 1, so they agree on where a day
 * sits.
 */
#include "uikit/calendar/QZCalendarMonth.h"

#include <algorithm>

namespace qz {

CalendarMonth::Grid CalendarMonth::layout(const QDate &shown, int firstWeekday)
{
    Grid grid{};
    if (!shown.isValid())
        return grid;
    const QDate first(shown.year(), shown.month(), 1);
    const int days = first.daysInMonth();
    int day = 1;
    // Six rows are enough: a first day in column 6 plus 31 days needs 37 of the 42 cells.
    for (int row = 0; row < kRows && day <= days; ++row) {
        const int start = row == 0 ? colForDay(weekdayNumber(first), firstWeekday) : 0;
        for (int col = start; col < kColumns && day <= days; ++col)
            grid[row][col] = day++;
    }
    return grid;
}

bool CalendarMonth::cellOfDay(const QDate &day, int firstWeekday, int *row, int *column)
{
    if (!day.isValid())
        return false;
    // With day 1 in column 2, the 15th has offset 2 + 15 - 1 = 16, which is row 2, column 2.
    const int offset = colForDay(weekdayNumber(QDate(day.year(), day.month(), 1)), firstWeekday)
                       + day.day() - 1;
    *row = offset / kColumns;
    *column = offset % kColumns;
    return true;
}

static QDate clampedDay(int year, int month, int day)
{
    const QDate first(year, month, 1);
    // January 31 plus one month becomes February 28 or 29; without the clamp it would be an
    // invalid date.
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

QDate CalendarMonth::stepMonth(const QDate &shown, int step)
{
    if (!shown.isValid())
        return shown;
    int month = shown.month() + step;
    int year = shown.year();
    while (month > 12) {
        month -= 12;
        ++year;
    }
    while (month < 1) {
        month += 12;
        --year;
    }
    return clampedDay(year, month, shown.day());
}

QDate CalendarMonth::stepYear(const QDate &shown, int step)
{
    if (!shown.isValid())
        return shown;
    return clampedDay(shown.year() + step, shown.month(), shown.day());
}

} // namespace qz
