#pragma once

#include "sandbox/SandboxMarketClock.h"

#include <QDate>

// The exchanges' trading days, worked out by rule for any year, so every
// answer that walks days (history bars, the five days, the sessions) skips
// the same holidays.
//
// New York: New Year's day, Martin Luther King Jr. day, Presidents' day,
// Good Friday, Memorial day, Juneteenth (from 2022), Independence day, Labor
// day, Thanksgiving and Christmas; a holiday on a Sunday is kept on the
// Monday after, one on a Saturday on the Friday before (New Year's day on a
// Saturday is not kept). The day before Independence day, the day after
// Thanksgiving and Christmas Eve close at 13:00.
//
// Hong Kong: New Year's day, Lunar New Year's first three days, Ching Ming,
// Good Friday, Easter Monday, Labour day, Buddha's Birthday, Tuen Ng, HKSAR
// Establishment day, the day after Mid-Autumn, National day, Chung Yeung,
// Christmas and the first weekday after it; one on a Sunday or on another
// holiday is kept on the next day free of both. Christmas Eve, New Year's
// Eve and Lunar New Year's Eve trade the morning only (close 12:00).
// A-shares: New Year's day and Labour day (a weekend's kept on the Monday
// after), the Spring Festival and the National day weeks. The lunar days
// come from a table of years (the .cpp says which); outside it only the
// fixed holidays are kept.
class SandboxTradingCalendar
{
public:
    using Market = SandboxMarketClock::Market;

    // A weekday the market is closed.
    static bool isHoliday(Market market, const QDate &date);
    static bool isTradingDay(Market market, const QDate &date);
    // A trading day that ends early (New York's 13:00 closes, Hong Kong's
    // half days).
    static bool isEarlyClose(Market market, const QDate &date);
    // The minute of the day the day's session closes at, in the market's
    // zone; -1 on a day without trading.
    static int closeMinute(Market market, const QDate &date);

    // The trading day on or before a date, and the one strictly before it.
    static QDate tradingDayOnOrBefore(Market market, QDate date);
    static QDate previousTradingDay(Market market, const QDate &date);
    // The trading day strictly after a date.
    static QDate nextTradingDay(Market market, const QDate &date);

    // Easter Sunday of a year (Gregorian).
    static QDate easterSunday(int year);
};
