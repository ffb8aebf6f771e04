#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Shared operations of the chart and quote screens, without instances.
// Timestamps are texts of milliseconds since 1970. "The system time zone" is
// the zone of the shared clock (QZClock); market clocks use the exchange's
// own zone. Every operation may run on any thread.
class KLineCommon
{
public:
    KLineCommon() = delete;

    // ---- Number text (KLineCommon.cpp) ----------------------------------------------
    //
    // Magnitudes above 100000000 are shown in 亿, from 10000 up to 100000000
    // inclusive in 万, smaller ones without unit. The magnitude is formatted
    // and a negative value gets "-" in front, so a tiny negative one shows
    // "-0.00". Written in the C locale with printf rounding; "nan" never gets
    // a sign.

    // Two decimals and the unit; one decimal from 1000亿.
    static QString changeValuePattern(double value);
    // floatDigitCount decimals (0 to 30) and the unit; one decimal from 1000亿.
    static QString changeValuePattern(double value, int floatDigitCount);
    // Four significant figures without the unit; the unit text ("", 万 or 亿)
    // and its divisor (1, 10000, 100000000) are handed back when asked for.
    static QString changeValuePattern(double value, QString *andGetUnits, qint64 *unitDistance);
    // Four significant figures followed by the unit: 12.35万, 0.1235, 1234.
    static QString fourSignificantFigures(double value);

    // Decimals for four significant figures of a scaled magnitude: 0 from
    // 1000, 1 from 100, 2 from 10, 3 from 1, else 4.
    static int significantFigureDecimals(double scaledMagnitude);

    // ---- Prices (KLineCommon.cpp) -----------------------------------------------------
    //
    // Market types: 0 Hong Kong, 1 A-shares, 2 US, 3 other.

    // 1 decimal from 100000; else 2 for an index or an A-share; else for US 4
    // below 1.0 and 2 otherwise; else 3. The value itself is tested, not its
    // magnitude. Quote parsers use the same rule.
    static int priceDecimalCount(double value, qint64 marketType, bool isIndex);
    // A value that is not a finite number is shown as 0.
    static QString floatPriceToString(double value, qint64 marketType, bool isIndex);

    // ---- Dates and timestamps (KLineCommon.cpp) ---------------------------------------

    // Reads and writes one fixed date pattern in the clock's zone. Immutable,
    // so one instance serves every thread.
    class DateFormatter
    {
    public:
        enum class Pattern {
            Date,       // "yyyyMMdd"
            DashedDate, // "yyyy-MM-dd"
            DateTime,   // "yyyy-MM-dd HH:mm:ss", calendar year
        };
        explicit constexpr DateFormatter(Pattern pattern) : m_pattern(pattern) {}

        QString dateFormat() const;
        // Invalid when the text does not follow the whole pattern or names no
        // real date or time.
        QDateTime dateFromString(QStringView text) const;
        // Null for an invalid date.
        QString stringFromDate(const QDateTime &date) const;

    private:
        Pattern m_pattern;
    };
    static const DateFormatter &yyyyMMddInputFormatter();
    static const DateFormatter &yyyyMMddHHmmSSFormatter1();

    // "yyyyMMdd" to "yyyy-MM-dd"; null when the text does not parse.
    static QString convertDateString(const QString &dateString);
    // "yyyyMMdd" to "MM-dd"; "" when the text does not parse.
    static QString convertDatestringMonthDay(const QString &dateString);
    // "yyyy-MM-dd HH:mm:ss" in the clock's zone; null for an invalid date.
    static QString convertDateToYYYYMMddHHmmss(const QDateTime &date);
    // Milliseconds since 1970 as text; "0" for an invalid date.
    static QString dateToTimestamp(const QDateTime &date);
    // The moment of a timestamp text; a text that is not a number reads as 0.
    // Invalid beyond the representable range.
    static QDateTime timestampToDate(const QString &timestamp);
    // "yyyy-MM-dd HH:mm:ss" of the timestamp in the clock's zone.
    static QString timestampSwitchTime(const QString &timestamp);
    // The moment's fields in the clock's zone. False, writing nothing, for a
    // null timestamp or one beyond the representable range. Any out-pointer may
    // be null.
    static bool getDateFromeTimeStamp(const QString &timestamp, int *year, int *month, int *day,
                                      int *hour, int *minutes, int *seconds);
    // Milliseconds of that local wall-clock time in the clock's zone (whole
    // seconds). Null for a year outside 1000 to 9999; "0" when the fields name
    // no real date or time (a month of 13).
    static QString timeStampFrome(qint64 year, qint64 month, qint64 day, qint64 hour,
                                  qint64 minutes, qint64 seconds);
    // Moves the date by the US Eastern offset minus the clock zone's offset,
    // both as they are now, so that its wall-clock reading in the clock's zone
    // is the US Eastern wall clock.
    static QDateTime convertDateToUS(const QDateTime &date);
    // Moves the date forward by the clock zone's offset at that date: local
    // midnight becomes midnight UTC of the same calendar day.
    static QDateTime _convertUTCTimeZone(const QDateTime &date);
    // 1 Monday ... 7 Sunday.
    static int getWeekBy(int year, int month, int day);
    // Decimal text with "0" in front below 10: "07", "12".
    static QString _twoBitNumString(qint64 number);
    static QString numbString(qint64 number);

    // ---- Market clock (KLineCommon.cpp) ----------------------------------------------

    // Elapsed Hong Kong trading minutes today on the Hong Kong clock: t, the
    // minutes since 09:30 rounded up, gives 1 at 0, t up to 150, 150 over
    // lunch, t - 60 in the afternoon and 330 after 16:00; before 09:30 t itself
    // (negative).
    static int getMinutesCountFromHKOpen();
    // Minutes since 09:30 of the current US Eastern date, rounded up, on the
    // US Eastern clock (daylight saving included). Not clamped.
    static int getMinutesCountFromUSOpen();
};
