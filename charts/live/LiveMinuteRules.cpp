/*
 * Moves a clock time on to the minute point it belongs to and folds times outside a session onto a
 * session edge. updateForDataSet picks one of three rules, and each first steps the minute through
 * stepMinute, then clamps and zeroes the seconds in place. The five-day helpers are separate:
 * isKeyPoint builds on sumMinutes, which counts trading minutes with the lunch break taken out.
 * Nothing is stored between calls.
 */
#include "charts/live/LiveMinuteRules.h"

#include "charts/live/LiveMarket.h"

namespace qz {

namespace {

void stepMinute(int &hour, int &minute, int seconds)
{
    // Second 0 already counts as the next minute, so 10:59:00 becomes 11:00; a negative value
    // leaves the minute as it is.
    if (seconds >= 0)
        ++minute;
    if (minute >= 60) {
        minute = 0;
        ++hour;
    }
}

int minutesOf(int hour, int minute)
{
    return hour * 60 + minute;
}

} // namespace

void LiveMinuteRules::updateNextRecordTime(int &hour, int &minute, int &seconds, int market)
{
    stepMinute(hour, minute, seconds);
    if (market != HongKong && market != US) {
        // Runs after the step: 11:29:40 has become 11:30 and stays, and 12:20 falls back to 11:30.
        if (hour == 12 || (hour == 11 && minute >= 30)) {
            hour = 11;
            minute = 30;
        } else if (hour >= 15) {
            hour = 15;
            minute = 0;
        }
    } else {
        if (hour >= 16) {
            hour = 16;
            minute = 0;
        } else if (market == HongKong && hour == 12) {
            minute = 0;
        }
    }
    if (hour < 9) {
        hour = 9;
    } else if (hour == 9 && minute < 30) {
        minute = 30;
    }
    seconds = 0;
}

void LiveMinuteRules::updateHKFuturesNextRecordTime(int &hour, int &minute, int &seconds)
{
    stepMinute(hour, minute, seconds);
    // The step can turn 23:59 into 24:00, which is the 0:00 point of the night session.
    if (hour >= 24) {
        hour = 0;
    } else if (hour >= 1 && hour <= 8) {
        hour = 1;
        minute = 0;
    } else if (hour == 9 && minute < 16) {
        minute = 15;
    } else if (hour == 12 || (hour == 13 && minute == 0)) {
        hour = 12;
        minute = 0;
    } else if (hour == 17 && minute < 16) {
        minute = 16;
    }
    seconds = 0;
}

void LiveMinuteRules::updatePreIpoNextRecordTime(int &hour, int &minute, int &seconds,
                                                 const QString &tradeDateStatus)
{
    stepMinute(hour, minute, seconds);
    const bool early = tradeDateStatus == QStringLiteral("2");
    const int from = early ? minutesOf(14, 15) : minutesOf(16, 15);
    const int to = early ? minutesOf(16, 30) : minutesOf(18, 30);
    const int at = minutesOf(hour, minute);
    // Clamped in minutes of the day: 18:40 steps to 1121, is cut to 1110 and reads 18:30.
    const int kept = at < from ? from : (at > to ? to : at);
    hour = kept / 60;
    minute = kept % 60;
    seconds = 0;
}

void LiveMinuteRules::updateForDataSet(int &hour, int &minute, int &seconds, bool isPreIpo,
                                       const QString &tradeDateStatus, int stockType, int market)
{
    if (isPreIpo)
        updatePreIpoNextRecordTime(hour, minute, seconds, tradeDateStatus);
    else if (stockType == LiveMarket::HKFuturesStockType && market == HongKong)
        updateHKFuturesNextRecordTime(hour, minute, seconds);
    else
        updateNextRecordTime(hour, minute, seconds, market);
}

bool LiveMinuteRules::crossMarketHidden(int chartMarket, int dataMarket, int hour, int minute)
{
    if (chartMarket == dataMarket)
        return false;
    if (chartMarket == US)
        return true;
    if (chartMarket == AShare && dataMarket == HongKong)
        return (hour == 11 && minute > 30) || hour > 15 || (hour == 15 && minute >= 1);
    return false;
}

int LiveMinuteRules::sumMinutes(int hour, int minute, int market)
{
    if (hour < 9)
        return -1;
    switch (market) {
    case US:
        return minutesOf(hour, minute) - 571;
    case AShare:
        // The afternoon offset is 90 minutes larger, so 11:30 and 13:00 both give 120 and 15:00
        // gives 240.
        return minutesOf(hour, minute) - (hour <= 12 ? 570 : 660);
    case HongKong:
        return minutesOf(hour, minute) - (hour <= 12 ? 570 : 630);
    default:
        return -1;
    }
}

bool LiveMinuteRules::isKeyPoint(int hour, int minute, int market)
{
    // The close of each market is a key point of its own.
    int closeHour = -1;
    int closeMinute = 0;
    switch (market) {
    case US:
        closeHour = 16;
        closeMinute = 1;
        break;
    case AShare:
        closeHour = 15;
        break;
    case HongKong:
        closeHour = 16;
        break;
    default:
        return false;
    }
    // The Hong Kong close is minute 330 and the US one 390, neither a multiple of 4, so the close
    // is answered here before the modulo; later minutes of that hour are no key points.
    if (hour == closeHour && minute >= closeMinute)
        return minute == closeMinute;
    return sumMinutes(hour, minute, market) % 4 == 0;
}

QString LiveMinuteRules::strByAddZero(qint64 value)
{
    const QString text = QString::number(value);
    return text.size() < 2 ? QStringLiteral("0") + text : text;
}

} // namespace qz
