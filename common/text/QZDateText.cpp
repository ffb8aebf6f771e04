/*
 * Converts between compact dates, millisecond timestamps, single date fields and display text.
 * Text goes through QZDateFormatter, while timestamps are split into fields by plain integer
 * arithmetic with a zone offset remembered per thread. Overloads without a zone pass the
 * exchange's zone to the ones that take it. Failure looks different from method to method (a null
 * string, "0", an invalid date or false), so callers must check for the right one.
 */
#include "common/text/QZDateText.h"

#include "common/text/QZDateFormatter.h"
#include "platform/QZClock.h"
#include "platform/QZMarketZone.h"
#include "common/QZKeyValueConversion.h"

#include <cmath>
#include <limits>

namespace {

// Server and market times read in the exchange's zone, never the machine's.
const QTimeZone &qzDateMarketZone()
{
    return QZMarketZone::exchange();
}

// Beyond this (about the year 275760) a timestamp names no date we keep.
constexpr double kQZDateMaxTimestampMSecs = 8.64e15;

constexpr qint64 kQZDateMSecsPerDay = 86400000;
// Added to a count of days since 1970-01-01, this gives the Julian day that QDate works with.
constexpr qint64 kQZDateJulianDayOf1970 = 2440588;

// A zone's offset holds from one transition to the next. Parsers split one
// timestamp per row, nearly all inside one such span, and asking the zone
// for its offset costs more than the rest of a row: each thread keeps the
// span it last met.
struct QZDateOffsetSpan
{
    QTimeZone zone;
    qint64 from = 0; // first millisecond of the span
    qint64 to = 0;   // first millisecond after it
    int offsetSecs = 0;
    bool known = false;
};

int qzDateOffsetAt(const QTimeZone &zone, qint64 msecs)
{
    // One span per thread needs no lock. The cheap number tests come before the zone comparison.
    thread_local QZDateOffsetSpan span;
    if (span.known && msecs >= span.from && msecs < span.to && span.zone == zone)
        return span.offsetSecs;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    const int offset = zone.offsetFromUtc(at);
    // previousTransition() looks strictly before its argument, so the extra millisecond lets a
    // transition exactly at msecs count as the start of its span.
    const QDateTime previous = zone.previousTransition(at.addMSecs(1)).atUtc;
    const QDateTime next = zone.nextTransition(at).atUtc;
    // With no transition on a side, the span is open there and reaches to the limit of qint64.
    const qint64 from = previous.isValid() ? previous.toMSecsSinceEpoch()
                                           : std::numeric_limits<qint64>::min();
    const qint64 to =
        next.isValid() ? next.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    // Only a span that plainly holds the moment is kept.
    span.known = from <= msecs && msecs < to;
    if (span.known) {
        span.zone = zone;
        span.from = from;
        span.to = to;
        span.offsetSecs = offset;
    }
    return offset;
}

} // namespace

namespace qz {

// "20240315" becomes "2024-03-15"; text that is no such date gives a null string.
QString QZDateText::dashedDate(const QString &dateString)
{
    return QZDateFormatter::outputDate().stringFromDate(
        QZDateFormatter::inputDate().dateFromString(dateString));
}

QString QZDateText::monthDay(const QString &dateString)
{
    const QString dashed = dashedDate(dateString);
    // Skips the year and its dash: "2024-03-15" becomes "03-15". A failed conversion gives an
    // empty string that is not null.
    return dashed.size() >= 6 ? dashed.mid(5) : QStringLiteral("");
}

QString QZDateText::dateTimeText(const QDateTime &date)
{
    return QZDateFormatter::dateTime().stringFromDate(date);
}

QString QZDateText::timestampText(const QDateTime &date)
{
    // The start of 1970 also reads "0", so the text alone does not tell it from an invalid date.
    return date.isValid() ? QString::number(date.toMSecsSinceEpoch()) : QStringLiteral("0");
}

QDateTime QZDateText::dateFromTimestamp(const QString &timestamp)
{
    return dateFromTimestamp(timestamp, qzDateMarketZone());
}

QDateTime QZDateText::dateFromTimestamp(const QString &timestamp, const QTimeZone &zone)
{
    const double msecs = QZKeyValueConversion::doubleFromText(timestamp);
    // Has to come before llround(), whose result is not defined for values beyond the range of
    // qint64.
    if (std::fabs(msecs) > kQZDateMaxTimestampMSecs)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(std::llround(msecs), zone);
}

QString QZDateText::timestampDateTimeText(const QString &timestamp)
{
    return dateTimeText(dateFromTimestamp(timestamp));
}

bool QZDateText::timestampFields(const QString &timestamp, int *year, int *month, int *day,
                                 int *hour, int *minutes, int *seconds)
{
    return timestampFields(timestamp, qzDateMarketZone(), year, month, day, hour, minutes,
                           seconds);
}

bool QZDateText::timestampFields(const QString &timestamp, const QTimeZone &zone, int *year,
                                 int *month, int *day, int *hour, int *minutes, int *seconds)
{
    // Only a null string is refused here; an empty one that is not null goes on to the number
    // conversion.
    if (timestamp.isNull())
        return false;
    return msecsFields(QZKeyValueConversion::doubleFromText(timestamp), zone, year, month, day,
                       hour, minutes, seconds);
}

bool QZDateText::msecsFields(double msecsValue, const QTimeZone &zone, int *year, int *month,
                             int *day, int *hour, int *minutes, int *seconds)
{
    if (std::fabs(msecsValue) > kQZDateMaxTimestampMSecs)
        return false;
    const qint64 msecs = std::llround(msecsValue);
    // The local wall clock as milliseconds, split into day and time of day.
    const qint64 local = msecs + qint64(qzDateOffsetAt(zone, msecs)) * 1000;
    qint64 days = local / kQZDateMSecsPerDay;
    qint64 ofDay = local % kQZDateMSecsPerDay;
    // Division rounds towards zero, so moments before 1970 need a correction. Timestamp 0 at an
    // offset of -5 hours gives local -18000000, which becomes day -1 and 68400000 ms: 1969-12-31,
    // 19:00.
    if (ofDay < 0) {
        ofDay += kQZDateMSecsPerDay;
        --days;
    }
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(days + kQZDateJulianDayOf1970).getDate(&y, &m, &d);
    // Callers may pass null for fields they do not want.
    const auto put = [](int *out, qint64 value) {
        if (out)
            *out = int(value);
    };
    put(year, y);
    put(month, m);
    put(day, d);
    put(hour, ofDay / 3600000);
    put(minutes, ofDay / 60000 % 60);
    put(seconds, ofDay / 1000 % 60);
    return true;
}

QString QZDateText::timestampFromFields(qint64 year, qint64 month, qint64 day, qint64 hour,
                                        qint64 minutes, qint64 seconds)
{
    return timestampFromFields(year, month, day, hour, minutes, seconds, qzDateMarketZone());
}

// A year outside 1000 to 9999 gives a null string, and any other bad field gives "0". The year is
// tested first, so it decides when both are wrong.
QString QZDateText::timestampFromFields(qint64 year, qint64 month, qint64 day, qint64 hour,
                                        qint64 minutes, qint64 seconds, const QTimeZone &zone)
{
    if (year < 1000 || year > 9999)
        return QString();
    const auto within = [](qint64 value, qint64 low, qint64 high) {
        return value >= low && value <= high;
    };
    // Tested as qint64 before the casts to int, so a huge value cannot wrap round into a valid
    // one.
    if (!within(month, 1, 12) || !within(day, 1, 31) || !within(hour, 0, 23) ||
        !within(minutes, 0, 59) || !within(seconds, 0, 59))
        return QStringLiteral("0");
    const QDate date{int(year), int(month), int(day)};
    // Catches days the ranges let through, such as 31 April.
    if (!date.isValid())
        return QStringLiteral("0");
    const QDateTime moment(date, QTime(int(hour), int(minutes), int(seconds)), zone);
    if (!moment.isValid())
        return QStringLiteral("0");
    return QString::number(moment.toSecsSinceEpoch() * 1000);
}

QDateTime QZDateText::toUSWallClock(const QDateTime &date)
{
    const QDateTime now =
        QDateTime::fromMSecsSinceEpoch(QZClock::shared()->currentMSecsSinceEpoch(), Qt::UTC);
    // Both offsets are taken at the present moment, not at date. With -4 and +8 hours the shift is
    // -43200 seconds, so 21:30 becomes 09:30. The result keeps the zone of date and is a different
    // instant.
    const int shift =
        usEasternZone().offsetFromUtc(now) - qzDateMarketZone().offsetFromUtc(now);
    return date.addSecs(shift);
}

QDateTime QZDateText::localMidnightToUtc(const QDateTime &date)
{
    // At +8 hours, local midnight on 15 March is 16:00 UTC on the 14th; adding the offset gives
    // 00:00 UTC on the 15th.
    return date.addSecs(qzDateMarketZone().offsetFromUtc(date));
}

// Returns 1 for Monday to 7 for Sunday. The date is not checked, so it must be a real one.
int QZDateText::weekday(int year, int month, int day)
{
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end.
    if (month == 1 || month == 2) {
        month += 12;
        --year;
    }
    // For 2024-03-15 the sum is 15 + 6 + 2 + 2024 + 506 - 20 + 5 = 2538, which leaves 4 after
    // division by 7 and gives 5, a Friday.
    return (day + 2 * month + 3 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7 +
           1;
}

const QTimeZone &QZDateText::usEasternZone()
{
    return QZMarketZone::usEastern();
}

// Pads 7 to "07" and leaves numbers from 10 upwards as they are, even with three digits or more.
QString QZDateText::twoDigits(qint64 number)
{
    return number < 10 ? QStringLiteral("0") + QString::number(number) : QString::number(number);
}

} // namespace qz
