#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <array>

namespace qz {

// The arithmetic of the month calendar, apart from its widgets. A day is held
// as its calendar date; reported, it is the instant 00:00:00 UTC of that date
// (the day's UTC midnight). Weekday numbers run 1 Sunday ... 7 Saturday.
class CalendarMonth
{
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;
    // Day of the month per cell, 0 for a blank cell; indexed by row, column.
    using Grid = std::array<std::array<int, kColumns>, kRows>;

    // The one place where Qt's numbering (1 Monday ... 7 Sunday) meets ours.
    static int weekdayNumberFromQt(int qtDayOfWeek) { return qtDayOfWeek % 7 + 1; }
    static int qtDayOfWeekFromWeekdayNumber(int weekday) { return weekday == 1 ? 7 : weekday - 1; }
    static int weekdayNumber(const QDate &day) { return weekdayNumberFromQt(day.dayOfWeek()); }

    // The calendar day of an instant in a zone.
    static QDate localDay(const QDateTime &instant, const QTimeZone &zone)
    {
        return instant.toTimeZone(zone).date();
    }
    // The UTC midnight of the instant's calendar day in the zone.
    static QDateTime toUTC(const QDateTime &instant, const QTimeZone &zone)
    {
        return utcMidnight(localDay(instant, zone));
    }
    static QDateTime utcMidnight(const QDate &day)
    {
        return QDateTime(day, QTime(0, 0), QTimeZone::utc());
    }
    // Same year, month and day in UTC; false when either is invalid.
    static bool isSameDate(const QDateTime &a, const QDateTime &b)
    {
        return a.isValid() && b.isValid() && a.toUTC().date() == b.toUTC().date();
    }

    // Column of a weekday: weekday minus the first weekday, plus 7 when
    // negative, so column 0 is the locale's first day of the week.
    static int colForDay(int weekday, int firstWeekday)
    {
        const int col = weekday - firstWeekday;
        return col < 0 ? col + 7 : col;
    }
    static int firstWeekday(const QLocale &locale)
    {
        return weekdayNumberFromQt(static_cast<int>(locale.firstDayOfWeek()));
    }

    // The cells of the month of `shown` (any day of it).
    static Grid layout(const QDate &shown, int firstWeekday);
    // Where a day of the month sits in the grid of its month.
    static bool cellOfDay(const QDate &day, int firstWeekday, int *row, int *column);

    // The month or year moved by step, keeping the day of the month where
    // the target month has it, else its last day.
    static QDate stepMonth(const QDate &shown, int step);
    static QDate stepYear(const QDate &shown, int step);
};

} // namespace qz
