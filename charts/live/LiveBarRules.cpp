/*
 * Turns a wall-clock time into the end time of the bar it falls in, changing hour, minute and
 * seconds in place. updateForSecurity picks one of two rule sets: Hong Kong futures with their
 * night session, or the general one for other securities. Each set computes a raw end for the
 * period and then pulls it to the session's limits, so those corrections must stay after the step.
 * The date is not handled here, and an unknown period skips the step.
 */
#include "charts/live/LiveBarRules.h"

#include "charts/live/LiveMarket.h"

#include "charts/data/QZChartsLog.h"

namespace qz {

namespace {

// Carries one hour at most, and the hour may come out as 24, which the public methods settle at
// their end.
void rollHour(int &hour, int &minute)
{
    if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
}

// Minute up to the end of its step-minute bar.
void stepTo(int &hour, int &minute, int step)
{
    // With a step of 5, 10:07 gives 10:10 and 10:58 gives 11:00. A time right on a boundary
    // belongs to the next bar: 10:10 gives 10:15.
    minute = (minute / step) * step + step;
    rollHour(hour, minute);
}

void setTime(int &hour, int &minute, int h, int m)
{
    hour = h;
    minute = m;
}

void sixtyMinutes(int &hour, int &minute, int market)
{
    // Hong Kong bars end on the half hour in the morning and on the full hour after lunch: 10:40
    // gives 11:30, 11:40 gives 12:00 and 13:05 gives 14:00.
    if (market == LiveMarket::HongKong) {
        if (hour > 12) {
            ++hour;
            minute = 0;
        } else {
            if (minute >= 30)
                ++hour;
            minute = hour == 12 ? 0 : 30;
        }
    } else if (market == LiveMarket::US) {
        // US bars end on the half hour until the last one, which is cut short at the close: 15:10
        // gives 15:30, 15:40 gives 16:00.
        if (minute >= 30)
            ++hour;
        minute = hour > 15 ? 0 : 30;
    } else {
        // A-share bars: 09:30-10:30, 10:30-11:30, 13:00-14:00, 14:00-15:00.
        const int at = hour * 60 + minute;
        if (at < 10 * 60 + 30)
            setTime(hour, minute, 10, 30);
        else if (at < 11 * 60 + 30)
            setTime(hour, minute, 11, 30);
        else if (at < 14 * 60)
            setTime(hour, minute, 14, 0);
        else
            setTime(hour, minute, 15, 0);
    }
    // Times before the first bar's end are lifted into it: 09:10 in the US becomes 09:30 above and
    // 10:30 here.
    if (hour < 10)
        hour = 10;
}

void oneTwentyMinutes(int &hour, int &minute, int market)
{
    const int at = hour * 60 + minute;
    if (market == LiveMarket::US) {
        // Ends fall on half past an odd hour: 10:05 gives 11:30 and 11:40 gives 13:30. From 15:30
        // on the sum would be 17:30, so it is cut to 16:00.
        if (hour % 2 == 0)
            hour += 1;
        else if (minute >= 30)
            hour += 2;
        minute = 30;
        if (hour >= 16)
            setTime(hour, minute, 16, 0);
    } else if (market == LiveMarket::HongKong) {
        if (at < 11 * 60 + 30)
            setTime(hour, minute, 11, 30);
        else if (at < 13 * 60 + 30)
            setTime(hour, minute, 13, 30);
        else if (at < 15 * 60 + 30)
            setTime(hour, minute, 15, 30);
        else
            setTime(hour, minute, 16, 0);
    } else {
        if (at < 11 * 60 + 30)
            setTime(hour, minute, 11, 30);
        else
            setTime(hour, minute, 15, 0);
    }
    // Only the US branch can still be below 11 here; the others start at 11:30.
    if (hour < 11)
        hour = 11;
}

// The adjustments after the futures step of the 1-, 5-, 15- and 30-minute
// bars; `firstEnd` is the minute the first bar of the day and of the night
// session ends at.
void futuresSessionEnds(int &hour, int &minute, int firstEnd)
{
    if (hour == 12 || hour == 1)
        minute = 0;
    // Must run before the last test, which then sees the new hour. A one-minute bar stepped to
    // 08:06 becomes 09:06 and then 09:16.
    if (hour >= 2 && hour <= 8)
        hour = 9;
    if (hour == 17 && minute < 16)
        minute = firstEnd;
    if (hour == 16 && minute >= 31)
        minute = 30;
    if (hour == 9 && minute <= 15)
        minute = firstEnd;
}

// Hours in which the longer futures bars end on a quarter, such as 10:15 or 10:45, while from 13
// to 16 they end on the full or half hour.
bool quarterHourHours(int hour)
{
    return hour == 0 || hour == 1 || (hour >= 9 && hour <= 12) || (hour >= 17 && hour <= 23);
}

} // namespace

void LiveBarRules::updateNextRecordTime(int &hour, int &minute, int &seconds, int period,
                                        int market)
{
    switch (period) {
    case OneMinute:
        ++minute;
        rollHour(hour, minute);
        if (hour < 9)
            hour = 9;
        else if (hour == 9 && minute < 30)
            minute = 30;
        break;
    case FiveMinutes:
        if (hour < 9)
            setTime(hour, minute, 9, 35);
        else
            stepTo(hour, minute, 5);
        break;
    case FifteenMinutes:
        if (hour < 9)
            setTime(hour, minute, 9, 45);
        else
            stepTo(hour, minute, 15);
        break;
    case ThirtyMinutes:
        if (hour <= 9)
            setTime(hour, minute, 10, 0);
        else
            stepTo(hour, minute, 30);
        break;
    case SixtyMinutes:
        sixtyMinutes(hour, minute, market);
        break;
    case OneTwentyMinutes:
        oneTwentyMinutes(hour, minute, market);
        break;
    default:
        break;
    }
    // Tested first because 24 would also satisfy the close tests below. Those keep the closing
    // trade in the last bar: an A-share trade at 15:00 steps to 15:05 on a five-minute chart and
    // comes back to 15:00.
    if (hour >= 24) {
        setTime(hour, minute, 0, 0);
        qCWarning(lcCharts) << "kline push hour > 24";
    } else if (market != LiveMarket::HongKong && market != LiveMarket::US && hour >= 15) {
        setTime(hour, minute, 15, 0);
    } else if ((market == LiveMarket::HongKong || market == LiveMarket::US) && hour >= 16) {
        setTime(hour, minute, 16, 0);
    }
    if (minute >= 60)
        minute = 0;
    // Trades of one bar must end up with the same time, whatever second they came in.
    seconds = 0;
}

void LiveBarRules::updateHKFuturesNextRecordTime(int &hour, int &minute, int &seconds, int period)
{
    switch (period) {
    case OneMinute:
        ++minute;
        rollHour(hour, minute);
        futuresSessionEnds(hour, minute, 16);
        break;
    case FiveMinutes:
        stepTo(hour, minute, 5);
        futuresSessionEnds(hour, minute, 20);
        break;
    case FifteenMinutes:
        stepTo(hour, minute, 15);
        futuresSessionEnds(hour, minute, 30);
        break;
    case ThirtyMinutes:
        if (quarterHourHours(hour)) {
            if (minute <= 14) {
                minute = 15;
            } else if (minute <= 44) {
                minute = 45;
            } else {
                // 10:50 gives 11:15. 11:50 gives 12:15, which futuresSessionEnds cuts to 12:00 for
                // the lunch break.
                ++hour;
                minute = 15;
            }
        } else if (hour >= 13 && hour <= 16) {
            stepTo(hour, minute, 30);
        }
        futuresSessionEnds(hour, minute, 30);
        break;
    case SixtyMinutes:
        if (hour >= 13 && hour <= 15) {
            ++hour;
            minute = 0;
        } else if (hour == 16) {
            minute = 30;
        } else if (quarterHourHours(hour)) {
            if (minute >= 15)
                ++hour;
            minute = 15;
        }
        // Checked after the step, since the step itself can reach these hours: 11:30 becomes 12:15
        // and then 12:00, 00:20 becomes 01:15 and then 01:00.
        if (hour == 12)
            setTime(hour, minute, 12, 0);
        else if (hour == 1)
            setTime(hour, minute, 1, 0);
        break;
    case OneTwentyMinutes:
        if (hour == 0 || hour == 1) {
            setTime(hour, minute, 1, 0);
        } else if (hour >= 2 && hour <= 9) {
            setTime(hour, minute, 11, 15);
        } else {
            if (hour % 2 == 0)
                hour += 1;
            else if (minute >= 15)
                hour += 2;
            minute = 15;
        }
        // 15:20 steps to 17:15 and is cut back to 16:30. 23:20 steps to 25:15 and becomes 01:00;
        // left to the general wrap below, it would turn into 00:15.
        if (hour >= 16 && hour <= 18)
            setTime(hour, minute, 16, 30);
        else if (hour >= 24)
            setTime(hour, minute, 1, 0);
        break;
    default:
        break;
    }
    // Keeps the minute, because the night session runs past midnight: a 30-minute bar from 23:50
    // steps to 24:15 and ends at 00:15.
    if (hour >= 24)
        hour = 0;
    if (minute >= 60)
        minute = 0;
    seconds = 0;
}

// Both the stock type and the market must match for the futures rules. The general rules close at
// 16:00 for Hong Kong and the US and at 15:00 for any other market value.
void LiveBarRules::updateForSecurity(int &hour, int &minute, int &seconds, int period, int market,
                                     int stockType)
{
    if (stockType == LiveMarket::HKFuturesStockType && market == LiveMarket::HongKong)
        updateHKFuturesNextRecordTime(hour, minute, seconds, period);
    else
        updateNextRecordTime(hour, minute, seconds, period, market);
}

} // namespace qz
