#include "sandbox/SandboxTradingCalendar.h"

#include <QHash>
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

using SandboxCalendarDays = QVarLengthArray<QDate, 24>;

// The Chinese calendar's days of a year as the Gregorian dates they fell on,
// for 2010 to 2032: the years the seeded history reaches back to and some
// ahead. Outside them the lunar holidays and Lunar New Year's Eve are not
// kept. The A-share exchanges' Spring Festival and National day closures
// follow the State Council's yearly notice; where no closure is given the
// Spring Festival closes from the Eve for seven days and National day from 1
// to 7 October.
struct SandboxCalendarLunarYear
{
    int year;
    int newYear[2];        // Lunar New Year's day, month and day
    int buddha[2];         // Buddha's Birthday, the eighth of the fourth month
    int tuenNg[2];         // the fifth of the fifth month
    int afterMidAutumn[2]; // the day after the fifteenth of the eighth month
    int chungYeung[2];     // the ninth of the ninth month
    int springFestival[4]; // A-shares closed from, to (month, day); 0 by rule
    int nationalDay[4];    // A-shares closed from, to; 0 for 1 to 7 October
};

constexpr SandboxCalendarLunarYear kSandboxCalendarLunarYears[] = {
    {2010, {2, 14}, {5, 21}, {6, 16}, {9, 23}, {10, 16}, {}, {}},
    {2011, {2, 3}, {5, 10}, {6, 6}, {9, 13}, {10, 5}, {}, {}},
    {2012, {1, 23}, {4, 28}, {6, 23}, {10, 1}, {10, 23}, {}, {}},
    {2013, {2, 10}, {5, 17}, {6, 12}, {9, 20}, {10, 13}, {}, {}},
    {2014, {1, 31}, {5, 6}, {6, 2}, {9, 9}, {10, 2}, {1, 31, 2, 6}, {}},
    {2015, {2, 19}, {5, 25}, {6, 20}, {9, 28}, {10, 21}, {2, 18, 2, 24}, {}},
    {2016, {2, 8}, {5, 14}, {6, 9}, {9, 16}, {10, 9}, {2, 7, 2, 13}, {}},
    {2017, {1, 28}, {5, 3}, {5, 30}, {10, 5}, {10, 28}, {1, 27, 2, 2}, {10, 1, 10, 8}},
    {2018, {2, 16}, {5, 22}, {6, 18}, {9, 25}, {10, 17}, {2, 15, 2, 21}, {}},
    {2019, {2, 5}, {5, 12}, {6, 7}, {9, 14}, {10, 7}, {2, 4, 2, 10}, {}},
    {2020, {1, 25}, {4, 30}, {6, 25}, {10, 2}, {10, 25}, {1, 24, 2, 2}, {10, 1, 10, 8}},
    {2021, {2, 12}, {5, 19}, {6, 14}, {9, 22}, {10, 14}, {2, 11, 2, 17}, {}},
    {2022, {2, 1}, {5, 8}, {6, 3}, {9, 11}, {10, 4}, {1, 31, 2, 6}, {}},
    {2023, {1, 22}, {5, 26}, {6, 22}, {9, 30}, {10, 23}, {1, 21, 1, 27}, {9, 29, 10, 6}},
    {2024, {2, 10}, {5, 15}, {6, 10}, {9, 18}, {10, 11}, {2, 9, 2, 17}, {}},
    {2025, {1, 29}, {5, 5}, {5, 31}, {10, 7}, {10, 29}, {1, 28, 2, 4}, {10, 1, 10, 8}},
    {2026, {2, 17}, {5, 24}, {6, 19}, {9, 26}, {10, 18}, {2, 15, 2, 23}, {}},
    {2027, {2, 7}, {5, 13}, {6, 9}, {9, 16}, {10, 8}, {}, {}},
    {2028, {1, 26}, {5, 2}, {5, 28}, {10, 4}, {10, 26}, {}, {}},
    {2029, {2, 13}, {5, 20}, {6, 16}, {9, 23}, {10, 16}, {}, {}},
    {2030, {2, 2}, {5, 9}, {6, 5}, {9, 13}, {10, 5}, {}, {}},
    {2031, {1, 23}, {5, 28}, {6, 24}, {10, 2}, {10, 24}, {}, {}},
    {2032, {2, 11}, {5, 16}, {6, 12}, {9, 20}, {10, 12}, {}, {}},
};

const SandboxCalendarLunarYear *sandboxCalendarLunarYear(int year)
{
    for (const SandboxCalendarLunarYear &lunar : kSandboxCalendarLunarYears) {
        if (lunar.year == year)
            return &lunar;
    }
    return nullptr;
}

QDate sandboxCalendarLunarDate(int year, const int (&monthDay)[2])
{
    return QDate(year, monthDay[0], monthDay[1]);
}

// Ching Ming, the solar term, falls on 4 April in a leap year and the year
// after it, on 5 April in the two years before a leap year (2008 to 2043).
QDate sandboxCalendarChingMing(int year)
{
    return QDate(year, 4, year % 4 < 2 ? 4 : 5);
}

// Hong Kong's holidays of a year. One on a Sunday, or on a day that is a
// holiday already, is kept on the next day that is neither.
SandboxCalendarDays sandboxCalendarHongKongHolidays(int year)
{
    SandboxCalendarDays days;
    SandboxCalendarDays moved;
    const auto keep = [&](const QDate &day) {
        if (day.dayOfWeek() == 7 || days.contains(day))
            moved.append(day);
        if (!days.contains(day))
            days.append(day);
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
    if (const SandboxCalendarLunarYear *lunar = sandboxCalendarLunarYear(year)) {
        const QDate newYear = sandboxCalendarLunarDate(year, lunar->newYear);
        for (int day = 0; day < 3; ++day)
            keep(newYear.addDays(day));
        keep(sandboxCalendarChingMing(year));
        keep(sandboxCalendarLunarDate(year, lunar->buddha));
        keep(sandboxCalendarLunarDate(year, lunar->tuenNg));
        keep(sandboxCalendarLunarDate(year, lunar->afterMidAutumn));
        keep(sandboxCalendarLunarDate(year, lunar->chungYeung));
    }
    for (const QDate &day : std::as_const(moved)) {
        QDate instead = day.addDays(1);
        while (instead.dayOfWeek() == 7 || days.contains(instead))
            instead = instead.addDays(1);
        days.append(instead);
    }
    return days;
}

// Hong Kong trades the morning only on Christmas Eve, New Year's Eve and
// Lunar New Year's Eve.
bool sandboxCalendarHongKongHalfDay(const QDate &date)
{
    const int monthDay = date.month() * 100 + date.day();
    if (monthDay == 1224 || monthDay == 1231)
        return true;
    const SandboxCalendarLunarYear *lunar = sandboxCalendarLunarYear(date.year());
    return lunar && date == sandboxCalendarLunarDate(date.year(), lunar->newYear).addDays(-1);
}

bool sandboxCalendarWithin(const QDate &date, int year, const int (&range)[4], const QDate &from,
                           const QDate &to)
{
    if (range[0] == 0)
        return date >= from && date <= to;
    return date >= QDate(year, range[0], range[1]) && date <= QDate(year, range[2], range[3]);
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
    static const int kByRule[4] = {};
    const SandboxCalendarLunarYear *lunar = sandboxCalendarLunarYear(year);
    if (lunar) {
        const QDate eve = sandboxCalendarLunarDate(year, lunar->newYear).addDays(-1);
        if (sandboxCalendarWithin(date, year, lunar->springFestival, eve, eve.addDays(6)))
            return true;
    }
    return sandboxCalendarWithin(date, year, lunar ? lunar->nationalDay : kByRule,
                                 QDate(year, 10, 1), QDate(year, 10, 7));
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
    // Every day walked asks: each year's list is worked out once a thread.
    thread_local QHash<int, SandboxCalendarDays> years;
    auto it = years.constFind(date.year());
    if (it == years.constEnd())
        it = years.insert(date.year(), sandboxCalendarHongKongHolidays(date.year()));
    return it->contains(date);
}

bool SandboxTradingCalendar::isTradingDay(Market market, const QDate &date)
{
    return date.isValid() && !sandboxCalendarWeekend(date) && !isHoliday(market, date);
}

bool SandboxTradingCalendar::isEarlyClose(Market market, const QDate &date)
{
    if (!isTradingDay(market, date))
        return false;
    switch (market) {
    case Market::US:
        return sandboxCalendarUSEarlyClose(date);
    case Market::HongKong:
        return sandboxCalendarHongKongHalfDay(date);
    case Market::AShare:
        break;
    }
    return false;
}

int SandboxTradingCalendar::closeMinute(Market market, const QDate &date)
{
    if (!isTradingDay(market, date))
        return -1;
    switch (market) {
    case Market::US:
        return sandboxCalendarUSEarlyClose(date) ? 13 * 60 : 16 * 60;
    case Market::AShare:
        return 15 * 60;
    case Market::HongKong:
        break;
    }
    return sandboxCalendarHongKongHalfDay(date) ? 12 * 60 : 16 * 60;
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

QDate SandboxTradingCalendar::nextTradingDay(Market market, const QDate &date)
{
    QDate day = date.addDays(1);
    while (!isTradingDay(market, day))
        day = day.addDays(1);
    return day;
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
