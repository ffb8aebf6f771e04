#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QString>
#include <QtGlobal>

namespace qz {

// Date texts, platform dates and timestamps (texts of milliseconds since
// 1970). They name server and market times, so "the market zone" below is
// the exchange's wall clock (QZMarketZone::exchange), whatever the machine's
// zone. Every operation may run on any thread.
class QZDateText
{
public:
    QZDateText() = delete;

    // "yyyyMMdd" to "yyyy-MM-dd"; null when the text does not parse.
    static QString dashedDate(const QString &dateString);
    // "yyyyMMdd" to "MM-dd"; "" when the text does not parse.
    static QString monthDay(const QString &dateString);
    // "yyyy-MM-dd HH:mm:ss" in the market zone; null for an invalid date.
    static QString dateTimeText(const QDateTime &date);
    // Milliseconds since 1970 as text; "0" for an invalid date.
    static QString timestampText(const QDateTime &date);
    // The moment of a timestamp text in the market zone; a text that is not a
    // number reads as 0. Invalid beyond the representable range.
    static QDateTime dateFromTimestamp(const QString &timestamp);
    // The same in a zone the caller already holds.
    static QDateTime dateFromTimestamp(const QString &timestamp, const QTimeZone &zone);
    // "yyyy-MM-dd HH:mm:ss" of the timestamp in the market zone.
    static QString timestampDateTimeText(const QString &timestamp);
    // The moment's fields in the zone (the market zone when none is given).
    // False, writing nothing, for a null timestamp or one beyond the representable
    // range. Any out-pointer may be null.
    static bool timestampFields(const QString &timestamp, int *year, int *month, int *day,
                                int *hour, int *minutes, int *seconds);
    static bool timestampFields(const QString &timestamp, const QTimeZone &zone, int *year,
                                int *month, int *day, int *hour, int *minutes, int *seconds);
    // The same of milliseconds already read from a timestamp's text.
    static bool msecsFields(double msecs, const QTimeZone &zone, int *year, int *month, int *day,
                            int *hour, int *minutes, int *seconds);
    // Milliseconds of that local wall-clock time in the market zone (whole
    // seconds). Null for a year outside 1000 to 9999; "0" when the fields name
    // no real date or time (a month of 13).
    static QString timestampFromFields(qint64 year, qint64 month, qint64 day, qint64 hour,
                                       qint64 minutes, qint64 seconds);
    static QString timestampFromFields(qint64 year, qint64 month, qint64 day, qint64 hour,
                                       qint64 minutes, qint64 seconds, const QTimeZone &zone);
    // Moves the date by the US Eastern offset minus the market zone's offset,
    // both as they are now.
    static QDateTime toUSWallClock(const QDateTime &date);
    // Moves the date forward by the market zone's offset at that date.
    static QDateTime localMidnightToUtc(const QDateTime &date);
    // 1 Monday ... 7 Sunday.
    static int weekday(int year, int month, int day);
    // The US Eastern zone, daylight saving included.
    static const QTimeZone &usEasternZone();
    // Decimal text with "0" in front below 10: "07", "12".
    static QString twoDigits(qint64 number);
};

} // namespace qz
