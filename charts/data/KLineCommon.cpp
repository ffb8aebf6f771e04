/*
 * Gives the charts their number, price, date and colour helpers, most of them passed straight on
 * to the shared text classes. What is worked out here is the colour of a price against a reference
 * and the count of trading minutes since the open. Both minute counts start from one helper that
 * measures from 09:30 in the market's zone; Hong Kong's then takes out the midday break and stops
 * at the close.
 */
#include "charts/data/KLineCommon.h"

#include "common/QZSkinThemeManager.h"
#include "common/text/QZDateText.h"
#include "common/text/QZNumberText.h"
#include "common/text/QZPriceText.h"
#include "platform/QZClock.h"

#include <QColor>
#include <QTimeZone>

// The number, price and date texts live in common/text; these are the chart
// layer's names for them.

namespace {

const QTimeZone &klineCommonHongKongZone()
{
    // Built once, on first use, so handing out a reference is sound and the zone is not looked up
    // again at each call.
    static const QTimeZone zone("Asia/Hong_Kong");
    return zone;
}

// Minutes from 09:30 of the zone's current date to now, rounded up.
int klineCommonMinutesSinceOpen(const QTimeZone &zone)
{
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    // The date is taken in the market's zone, because the machine's own date may be a day ahead or
    // behind.
    const QDate today = QDateTime::fromMSecsSinceEpoch(now, zone).date();
    const qint64 open = QDateTime(today, QTime(9, 30), zone).toMSecsSinceEpoch();
    const qint64 elapsed = now - open;
    // Integer division truncates toward zero, which rounds negatives up.
    return int(elapsed > 0 ? (elapsed + 59999) / 60000 : elapsed / 60000);
}

} // namespace

// ---- Number text ------------------------------------------------------------------

int KLineCommon::significantFigureDecimals(double scaledMagnitude)
{
    return qz::QZNumberText::significantFigureDecimals(scaledMagnitude);
}

QString KLineCommon::changeValuePattern(double value)
{
    // Two decimals unless the caller asks for another count.
    return changeValuePattern(value, 2);
}

QString KLineCommon::changeValuePattern(double value, int floatDigitCount)
{
    return qz::QZNumberText::unitText(value, floatDigitCount);
}

QString KLineCommon::changeValuePattern(double value, QString *andGetUnits, qint64 *unitDistance)
{
    return qz::QZNumberText::unitTextWithoutUnit(value, andGetUnits, unitDistance);
}

QString KLineCommon::fourSignificantFigures(long double value)
{
    return qz::QZNumberText::fourSignificantFigures(value);
}

// ---- Prices -------------------------------------------------------------------------

int KLineCommon::priceDecimalCount(double value, qint64 marketType, bool isIndex)
{
    return qz::QZPriceText::priceDecimalCount(value, marketType, isIndex);
}

QString KLineCommon::floatPriceToString(double value, qint64 marketType, bool isIndex)
{
    return qz::QZPriceText::priceText(value, marketType, isIndex);
}

QColor KLineCommon::colorWithPrice(double value, double compare)
{
    // Equal values take the third colour, and so does a NaN on either side, since both comparisons
    // are then false.
    const char *key = value > compare   ? "kTheme_main_rise"
                      : value < compare ? "kTheme_main_fall"
                                        : "kTheme_main_stop";
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

// ---- Dates and timestamps -------------------------------------------------------------

const KLineCommon::DateFormatter &KLineCommon::yyyyMMddInputFormatter()
{
    return qz::QZDateFormatter::inputDate();
}

const KLineCommon::DateFormatter &KLineCommon::yyyyMMddHHmmSSFormatter1()
{
    return qz::QZDateFormatter::dateTime();
}

QString KLineCommon::convertDateString(const QString &dateString)
{
    return qz::QZDateText::dashedDate(dateString);
}

QString KLineCommon::convertDatestringMonthDay(const QString &dateString)
{
    return qz::QZDateText::monthDay(dateString);
}

QString KLineCommon::convertDateToYYYYMMddHHmmss(const QDateTime &date)
{
    return qz::QZDateText::dateTimeText(date);
}

QString KLineCommon::dateToTimestamp(const QDateTime &date)
{
    return qz::QZDateText::timestampText(date);
}

QDateTime KLineCommon::timestampToDate(const QString &timestamp)
{
    return qz::QZDateText::dateFromTimestamp(timestamp);
}

QString KLineCommon::timestampSwitchTime(const QString &timestamp)
{
    return qz::QZDateText::timestampDateTimeText(timestamp);
}

bool KLineCommon::getDateFromeTimeStamp(const QString &timestamp, int *year, int *month, int *day,
                                        int *hour, int *minutes, int *seconds)
{
    return qz::QZDateText::timestampFields(timestamp, year, month, day, hour, minutes, seconds);
}

QString KLineCommon::timeStampFrome(qint64 year, qint64 month, qint64 day, qint64 hour,
                                    qint64 minutes, qint64 seconds)
{
    return qz::QZDateText::timestampFromFields(year, month, day, hour, minutes, seconds);
}

QDateTime KLineCommon::convertDateToUS(const QDateTime &date)
{
    return qz::QZDateText::toUSWallClock(date);
}

QDateTime KLineCommon::_convertUTCTimeZone(const QDateTime &date)
{
    return qz::QZDateText::localMidnightToUtc(date);
}

int KLineCommon::getWeekBy(int year, int month, int day)
{
    return qz::QZDateText::weekday(year, month, day);
}

QString KLineCommon::_twoBitNumString(qint64 number)
{
    return qz::QZDateText::twoDigits(number);
}

QString KLineCommon::numbString(qint64 number)
{
    return _twoBitNumString(number);
}

// ---- Market clock --------------------------------------------------------------------

int KLineCommon::getMinutesCountFromHKOpen()
{
    // t counts wall-clock minutes from 09:30: 150 is 12:00, 210 is 13:00 and 390 is 16:00. The
    // date is not checked, so a day without trading counts the same way.
    const int t = klineCommonMinutesSinceOpen(klineCommonHongKongZone());
    // The open itself and the minute before it count as the first minute.
    if (t == 0)
        return 1;
    // Before the open the count stays negative, so callers must expect values below zero.
    if (t < 0 || t <= 150)
        return t;
    // During the midday break the count stands still at the morning's 150 minutes.
    if (t < 210)
        return 150;
    // Taking off the 60 minutes of the break joins the two sessions: 13:30 is t = 240 and gives
    // 180.
    if (t <= 390)
        return t - 60;
    // After 16:00 the count stays at the full day, 390 - 60 = 330.
    return 330;
}

int KLineCommon::getMinutesCountFromUSOpen()
{
    // There is no break to take out, and no limit is applied: the count goes on growing after the
    // close, and it is zero or negative before the open.
    return klineCommonMinutesSinceOpen(qz::QZDateText::usEasternZone());
}
