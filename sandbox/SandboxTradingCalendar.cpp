#include "sandbox/SandboxTradingCalendar.h"

#include <QVarLengthArray>

namespace {

bool sandboxCalendarWeekend(const QDate &date)
{
    return date.dayOfWeek() > 5;
}

// New York keeps a Saturday's holiday on the Friday before, a Sunday's on
// the Monday after.
QDate sandboxCalendarUSObserved(const QDate &holiday)
{
    switch (holiday.dayOfWeek()) {
    case 6:
        return holiday.addDays(-1);
    case 7:
        return holiday.addDays(1);
    default:
        return holiday;
    }
}

// The n-th (1-based) given weekday of a month.
bool sandboxCalendarNthWeekday(const QDate &date, int month, int dayOfWeek, int n)
{
    return date.month() == month && date.dayOfWeek() == dayOfWeek && (date.day() - 1) / 7 == n - 1;
}

bool sandboxCalendarUSHoliday(const QDate &date)
{
    const int year = date.year();
    const QDate newYear(year, 1, 1);
    if (newYear.dayOfWeek() != 6 && date == sandboxCalendarUSObserved(newYear))
        return true;
    if (year >= 1998 && sandboxCalendarNthWeekday(date, 1, 1, 3)) // Martin Luther King Jr. day
        return true;
    if (sandboxCalendarNthWeekday(date, 2, 1, 3)) // Presidents' day
        return true;
    if (date == SandboxTradingCalendar::easterSunday(year).addDays(-2)) // Good Friday
        return true;
    if (date.month() == 5 && date.dayOfWeek() == 1 &&
        date.day() > 24) // Memorial day: May's last Monday
        return true;
    if (year >= 2022 && date == sandboxCalendarUSObserved(QDate(year, 6, 19))) // Juneteenth
        return true;
    if (date == sandboxCalendarUSObserved(QDate(year, 7, 4)))
        return true;
    if (sandboxCalendarNthWeekday(date, 9, 1, 1)) // Labor day
        return true;
    if (sandboxCalendarNthWeekday(date, 11, 4, 4)) // Thanksgiving
        return true;
    return date == sandboxCalendarUSObserved(QDate(year, 12, 25));
}

bool sandboxCalendarUSEarlyClose(const QDate &date)
{
    const int weekday = date.dayOfWeek();
    // The day before Independence day and Christmas Eve, Monday to Thursday:
    // on a Friday they are the observed holiday itself.
    if ((date.month() == 7 && date.day() == 3) || (date.month() == 12 && date.day() == 24))
        return weekday <= 4;
    // The day after Thanksgiving.
    return date.month() == 11 && weekday == 5 && date.day() > 22 && date.day() < 30;
}

using SandboxCalendarDays = QVarLengthArray<QDate, 16>;

// Hong Kong's fixed holidays of a year, a Sunday's kept on the next day that
// is neither a Sunday nor a holiday already.
SandboxCalendarDays sandboxCalendarHongKongHolidays(int year)
{
    SandboxCalendarDays days;
    SandboxCalendarDays sundays;
    const auto keep = [&](const QDate &day) {
        days.append(day);
        if (day.dayOfWeek() == 7)
            sundays.append(day);
    };
    const QDate easter = SandboxTradingCalendar::easterSunday(year);
    keep(QDate(year, 1, 1));
    keep(easter.addDays(-2)); // Good Friday
    keep(easter.addDays(1));  // Easter Monday
    keep(QDate(year, 5, 1));
    keep(QDate(year, 7, 1));
    keep(QDate(year, 10, 1));
    const QDate christmas(year, 12, 25);
    keep(christmas);
    QDate after = christmas.addDays(1); // the first weekday (not a Sunday) after Christmas
    if (after.dayOfWeek() == 7)
        after = after.addDays(1);
    keep(after);
    for (const QDate &sunday : std::as_const(sundays)) {
        QDate instead = sunday.addDays(1);
        while (instead.dayOfWeek() == 7 || days.contains(instead))
            instead = instead.addDays(1);
        days.append(instead);
    }
    return days;
}

bool sandboxCalendarAShareHoliday(const QDate &date)
{
    const int year = date.year();
    // New Year's and Labour day, a weekend's on the Monday after.
    for (const QDate &fixed : {QDate(year, 1, 1), QDate(year, 5, 1)}) {
        QDate kept = fixed;
        while (sandboxCalendarWeekend(kept))
            kept = kept.addDays(1);
        if (date == kept)
            return true;
    }
    return date.month() == 10 && date.day() <= 7;
}

} // namespace

bool SandboxTradingCalendar::isHoliday(Market market, const QDate &date)
{
    if (!date.isValid() || sandboxCalendarWeekend(date))
        return false;
    switch (market) {
    case Market::US:
        return sandboxCalendarUSHoliday(date);
    case Market::AShare:
        return sandboxCalendarAShareHoliday(date);
    case Market::HongKong:
        break;
    }
    return sandboxCalendarHongKongHolidays(date.year()).contains(date);
}

bool SandboxTradingCalendar::isTradingDay(Market market, const QDate &date)
{
    return date.isValid() && !sandboxCalendarWeekend(date) && !isHoliday(market, date);
}

bool SandboxTradingCalendar::isEarlyClose(Market market, const QDate &date)
{
    return market == Market::US && isTradingDay(market, date) && sandboxCalendarUSEarlyClose(date);
}

int SandboxTradingCalendar::closeMinute(Market market, const QDate &date)
{
    if (!isTradingDay(market, date))
        return -1;
    switch (market) {
    case Market::US:
        return isEarlyClose(market, date) ? 13 * 60 : 16 * 60;
    case Market::AShare:
        return 15 * 60;
    case Market::HongKong:
        break;
    }
    return 16 * 60;
}

QDate SandboxTradingCalendar::tradingDayOnOrBefore(Market market, QDate date)
{
    // No market has more than a fortnight without a trading day.
    for (int guard = 0; date.isValid() && guard < 15 && !isTradingDay(market, date); ++guard)
        date = date.addDays(-1);
    return date;
}

QDate SandboxTradingCalendar::previousTradingDay(Market market, const QDate &date)
{
    return tradingDayOnOrBefore(market, date.addDays(-1));
}

QDate SandboxTradingCalendar::easterSunday(int year)
{
    // The anonymous Gregorian computus.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}
