#include "charts/data/KLineCommon.h"

#include "platform/QZClock.h"
#include "common/QZKeyValueConversion.h"

#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

struct KLineCommonScaled
{
    double value;
    QStringView unit;
    qint64 divisor;
};

KLineCommonScaled klineCommonScale(double magnitude)
{
    if (magnitude > 100000000.0)
        return {magnitude / 100000000.0, u"亿", 100000000};
    if (magnitude >= 10000.0)
        return {magnitude / 10000.0, u"万", 10000};
    return {magnitude, u"", 1};
}

// printf "%.*f" in the C locale.
QString klineCommonFixed(double value, int decimals)
{
    return KLineCommon::fixedDecimalText(value, decimals);
}

QString klineCommonSigned(double value, const QString &magnitudeText)
{
    return value < 0 ? QStringLiteral("-") + magnitudeText : magnitudeText;
}

bool klineCommonIsBillionsOver1000(const KLineCommonScaled &scaled)
{
    return scaled.divisor == 100000000 && scaled.value >= 1000.0;
}

QTimeZone klineCommonSystemZone()
{
    return QZClock::shared()->timeZone();
}

const QTimeZone &klineCommonHongKongZone()
{
    static const QTimeZone zone("Asia/Hong_Kong");
    return zone;
}

const QTimeZone &klineCommonUSEasternZone()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

// Reads minDigits to maxDigits ASCII digits at pos.
bool klineCommonReadDigits(QStringView text, qsizetype &pos, int minDigits, int maxDigits, int &out)
{
    int count = 0;
    int value = 0;
    while (pos < text.size() && count < maxDigits && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        value = value * 10 + (text.at(pos).unicode() - u'0');
        ++pos;
        ++count;
    }
    out = value;
    return count >= minDigits;
}

bool klineCommonReadSeparator(QStringView text, qsizetype &pos, char16_t separator)
{
    if (pos >= text.size() || text.at(pos) != separator)
        return false;
    ++pos;
    return true;
}

// Appends value with zeros in front up to width digits.
void klineCommonPutNumber(char *&out, int value, int width)
{
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const int length = int(written.ptr - digits);
    for (int i = length; i < width; ++i)
        *out++ = '0';
    std::memcpy(out, digits, size_t(length));
    out += length;
}

// Minutes from 09:30 of the zone's current date to now, rounded up.
int klineCommonMinutesSinceOpen(const QTimeZone &zone)
{
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    const QDate today = QDateTime::fromMSecsSinceEpoch(now, zone).date();
    const qint64 open = QDateTime(today, QTime(9, 30), zone).toMSecsSinceEpoch();
    const qint64 elapsed = now - open;
    // Integer division truncates toward zero, which rounds negatives up.
    return int(elapsed > 0 ? (elapsed + 59999) / 60000 : elapsed / 60000);
}

// Beyond this (about the year 275760) a timestamp names no date we keep.
constexpr double kKLineCommonMaxTimestampMSecs = 8.64e15;

} // namespace

// ---- Number text ------------------------------------------------------------------

int KLineCommon::significantFigureDecimals(double scaledMagnitude)
{
    if (scaledMagnitude >= 1000)
        return 0;
    if (scaledMagnitude >= 100)
        return 1;
    if (scaledMagnitude >= 10)
        return 2;
    if (scaledMagnitude >= 1)
        return 3;
    return 4;
}

QString KLineCommon::changeValuePattern(double value)
{
    return changeValuePattern(value, 2);
}

QString KLineCommon::changeValuePattern(double value, int floatDigitCount)
{
    const KLineCommonScaled scaled = klineCommonScale(std::fabs(value));
    const int decimals = klineCommonIsBillionsOver1000(scaled) ? 1 : qBound(0, floatDigitCount, 30);
    return klineCommonSigned(value, klineCommonFixed(scaled.value, decimals) + scaled.unit);
}

QString KLineCommon::changeValuePattern(double value, QString *andGetUnits, qint64 *unitDistance)
{
    const KLineCommonScaled scaled = klineCommonScale(std::fabs(value));
    if (andGetUnits)
        *andGetUnits = scaled.unit.toString();
    if (unitDistance)
        *unitDistance = scaled.divisor;
    return klineCommonSigned(
        value, klineCommonFixed(scaled.value, significantFigureDecimals(scaled.value)));
}

QString KLineCommon::fourSignificantFigures(double value)
{
    const KLineCommonScaled scaled = klineCommonScale(std::fabs(value));
    return klineCommonSigned(
        value,
        klineCommonFixed(scaled.value, significantFigureDecimals(scaled.value)) + scaled.unit);
}

// ---- Prices -------------------------------------------------------------------------

int KLineCommon::priceDecimalCount(double value, qint64 marketType, bool isIndex)
{
    if (!std::isfinite(value))
        value = 0;
    if (value >= 100000)
        return 1;
    if (isIndex || marketType == 1)
        return 2;
    if (marketType == 2)
        return value < 1.0 ? 4 : 2;
    return 3;
}

QString KLineCommon::floatPriceToString(double value, qint64 marketType, bool isIndex)
{
    // Not a number and negative zero both show as a plain 0.
    if (!std::isfinite(value) || value == 0)
        value = 0;
    return klineCommonFixed(value, priceDecimalCount(value, marketType, isIndex));
}

// ---- Dates and timestamps -------------------------------------------------------------

QString KLineCommon::DateFormatter::dateFormat() const
{
    switch (m_pattern) {
    case Pattern::Date:
        return QStringLiteral("yyyyMMdd");
    case Pattern::DashedDate:
        return QStringLiteral("yyyy-MM-dd");
    case Pattern::DateTime:
        break;
    }
    return QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QDateTime KLineCommon::DateFormatter::dateFromString(QStringView text) const
{
    qsizetype pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool ok = false;
    switch (m_pattern) {
    case Pattern::Date:
        ok = klineCommonReadDigits(text, pos, 4, 4, year) &&
             klineCommonReadDigits(text, pos, 2, 2, month) &&
             klineCommonReadDigits(text, pos, 2, 2, day);
        break;
    case Pattern::DashedDate:
        ok = klineCommonReadDigits(text, pos, 4, 4, year) &&
             klineCommonReadSeparator(text, pos, u'-') &&
             klineCommonReadDigits(text, pos, 1, 2, month) &&
             klineCommonReadSeparator(text, pos, u'-') &&
             klineCommonReadDigits(text, pos, 1, 2, day);
        break;
    case Pattern::DateTime:
        ok = klineCommonReadDigits(text, pos, 4, 4, year) &&
             klineCommonReadSeparator(text, pos, u'-') &&
             klineCommonReadDigits(text, pos, 1, 2, month) &&
             klineCommonReadSeparator(text, pos, u'-') &&
             klineCommonReadDigits(text, pos, 1, 2, day) &&
             klineCommonReadSeparator(text, pos, u' ') &&
             klineCommonReadDigits(text, pos, 1, 2, hour) &&
             klineCommonReadSeparator(text, pos, u':') &&
             klineCommonReadDigits(text, pos, 1, 2, minute) &&
             klineCommonReadSeparator(text, pos, u':') &&
             klineCommonReadDigits(text, pos, 1, 2, second);
        break;
    }
    if (!ok || pos != text.size())
        return QDateTime();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, klineCommonSystemZone());
}

QString KLineCommon::DateFormatter::stringFromDate(const QDateTime &date) const
{
    if (!date.isValid())
        return QString();
    const QDateTime local = date.toTimeZone(klineCommonSystemZone());
    const QDate d = local.date();
    const QTime t = local.time();
    char buffer[48];
    char *out = buffer;
    klineCommonPutNumber(out, d.year(), 4);
    if (m_pattern != Pattern::Date)
        *out++ = '-';
    klineCommonPutNumber(out, d.month(), 2);
    if (m_pattern != Pattern::Date)
        *out++ = '-';
    klineCommonPutNumber(out, d.day(), 2);
    if (m_pattern == Pattern::DateTime) {
        *out++ = ' ';
        klineCommonPutNumber(out, t.hour(), 2);
        *out++ = ':';
        klineCommonPutNumber(out, t.minute(), 2);
        *out++ = ':';
        klineCommonPutNumber(out, t.second(), 2);
    }
    return QString::fromLatin1(buffer, out - buffer);
}

const KLineCommon::DateFormatter &KLineCommon::yyyyMMddInputFormatter()
{
    static constexpr DateFormatter formatter(DateFormatter::Pattern::Date);
    return formatter;
}

const KLineCommon::DateFormatter &KLineCommon::yyyyMMddHHmmSSFormatter1()
{
    static constexpr DateFormatter formatter(DateFormatter::Pattern::DateTime);
    return formatter;
}

namespace {
const KLineCommon::DateFormatter &klineCommonOutputDateFormatter()
{
    static constexpr KLineCommon::DateFormatter formatter(
        KLineCommon::DateFormatter::Pattern::DashedDate);
    return formatter;
}
} // namespace

QString KLineCommon::convertDateString(const QString &dateString)
{
    return klineCommonOutputDateFormatter().stringFromDate(
        yyyyMMddInputFormatter().dateFromString(dateString));
}

QString KLineCommon::convertDatestringMonthDay(const QString &dateString)
{
    const QString dashed = convertDateString(dateString);
    return dashed.size() >= 6 ? dashed.mid(5) : QStringLiteral("");
}

QString KLineCommon::convertDateToYYYYMMddHHmmss(const QDateTime &date)
{
    return yyyyMMddHHmmSSFormatter1().stringFromDate(date);
}

QString KLineCommon::dateToTimestamp(const QDateTime &date)
{
    return date.isValid() ? QString::number(date.toMSecsSinceEpoch()) : QStringLiteral("0");
}

QDateTime KLineCommon::timestampToDate(const QString &timestamp)
{
    const double msecs = QZKeyValueConversion::doubleFromText(timestamp);
    if (std::fabs(msecs) > kKLineCommonMaxTimestampMSecs)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(std::llround(msecs), klineCommonSystemZone());
}

QString KLineCommon::timestampSwitchTime(const QString &timestamp)
{
    return convertDateToYYYYMMddHHmmss(timestampToDate(timestamp));
}

bool KLineCommon::getDateFromeTimeStamp(const QString &timestamp, int *year, int *month, int *day,
                                        int *hour, int *minutes, int *seconds)
{
    if (timestamp.isNull())
        return false;
    const QDateTime date = timestampToDate(timestamp);
    if (!date.isValid())
        return false;
    const QDateTime local = date.toTimeZone(klineCommonSystemZone());
    const auto put = [](int *out, int value) {
        if (out)
            *out = value;
    };
    put(year, local.date().year());
    put(month, local.date().month());
    put(day, local.date().day());
    put(hour, local.time().hour());
    put(minutes, local.time().minute());
    put(seconds, local.time().second());
    return true;
}

QString KLineCommon::timeStampFrome(qint64 year, qint64 month, qint64 day, qint64 hour,
                                    qint64 minutes, qint64 seconds)
{
    if (year < 1000 || year > 9999)
        return QString();
    const auto within = [](qint64 value, qint64 low, qint64 high) {
        return value >= low && value <= high;
    };
    if (!within(month, 1, 12) || !within(day, 1, 31) || !within(hour, 0, 23) ||
        !within(minutes, 0, 59) || !within(seconds, 0, 59))
        return QStringLiteral("0");
    const QDate date{int(year), int(month), int(day)};
    if (!date.isValid())
        return QStringLiteral("0");
    const QDateTime moment(date, QTime(int(hour), int(minutes), int(seconds)),
                           klineCommonSystemZone());
    if (!moment.isValid())
        return QStringLiteral("0");
    return QString::number(moment.toSecsSinceEpoch() * 1000);
}

QDateTime KLineCommon::convertDateToUS(const QDateTime &date)
{
    const QDateTime now =
        QDateTime::fromMSecsSinceEpoch(QZClock::shared()->currentMSecsSinceEpoch(), Qt::UTC);
    const int shift =
        klineCommonUSEasternZone().offsetFromUtc(now) - klineCommonSystemZone().offsetFromUtc(now);
    return date.addSecs(shift);
}

QDateTime KLineCommon::_convertUTCTimeZone(const QDateTime &date)
{
    return date.addSecs(klineCommonSystemZone().offsetFromUtc(date));
}

int KLineCommon::getWeekBy(int year, int month, int day)
{
    if (month == 1 || month == 2) {
        month += 12;
        --year;
    }
    return (day + 2 * month + 3 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7 +
           1;
}

QString KLineCommon::_twoBitNumString(qint64 number)
{
    return number < 10 ? QStringLiteral("0") + QString::number(number) : QString::number(number);
}

QString KLineCommon::numbString(qint64 number)
{
    return _twoBitNumString(number);
}

// ---- Market clock --------------------------------------------------------------------

int KLineCommon::getMinutesCountFromHKOpen()
{
    const int t = klineCommonMinutesSinceOpen(klineCommonHongKongZone());
    if (t == 0)
        return 1;
    if (t < 0 || t <= 150)
        return t;
    if (t < 210)
        return 150;
    if (t <= 390)
        return t - 60;
    return 330;
}

int KLineCommon::getMinutesCountFromUSOpen()
{
    return klineCommonMinutesSinceOpen(klineCommonUSEasternZone());
}
