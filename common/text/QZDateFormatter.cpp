/*
 * Converts between text and QDateTime by hand for three fixed patterns. Reading moves one position
 * through the text, stops at the first piece that does not fit, and then checks that nothing is
 * left over and that the date is real. Writing first moves the moment to the exchange's zone and
 * then fills a small buffer digit by digit. Three shared constant instances cover the patterns.
 */
#include "common/text/QZDateFormatter.h"

#include "platform/QZMarketZone.h"

#include <QTimeZone>

#include <charconv>
#include <cstring>

namespace {

// Reads minDigits to maxDigits ASCII digits at pos.
bool qzDateReadDigits(QStringView text, qsizetype &pos, int minDigits, int maxDigits, int &out)
{
    // Stopping at maxDigits lets fields stand side by side: "20240315" read as 4, 2 and 2 digits
    // gives 2024, 3 and 15. Callers ask for at most 4 digits, so value cannot overflow.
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

// Moves pos only when the separator matches.
bool qzDateReadSeparator(QStringView text, qsizetype &pos, char16_t separator)
{
    if (pos >= text.size() || text.at(pos) != separator)
        return false;
    ++pos;
    return true;
}

// Appends value with zeros in front up to width digits.
void qzDatePutNumber(char *&out, int value, int width)
{
    // An int needs at most 11 characters, sign included. Value 7 at width 2 becomes "07"; a number
    // longer than width is written in full.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const int length = int(written.ptr - digits);
    for (int i = length; i < width; ++i)
        *out++ = '0';
    std::memcpy(out, digits, size_t(length));
    out += length;
}

} // namespace

namespace qz {

QString QZDateFormatter::dateFormat() const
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

QDateTime QZDateFormatter::dateFromString(QStringView text) const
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
        // Without separators each field needs its exact width, or the next one would start in the
        // wrong place.
        ok = qzDateReadDigits(text, pos, 4, 4, year) && qzDateReadDigits(text, pos, 2, 2, month) &&
             qzDateReadDigits(text, pos, 2, 2, day);
        break;
    case Pattern::DashedDate:
        // Month and day may have one digit here, so "2024-3-5" is read although it would be
        // written as "2024-03-05".
        ok = qzDateReadDigits(text, pos, 4, 4, year) && qzDateReadSeparator(text, pos, u'-') &&
             qzDateReadDigits(text, pos, 1, 2, month) && qzDateReadSeparator(text, pos, u'-') &&
             qzDateReadDigits(text, pos, 1, 2, day);
        break;
    case Pattern::DateTime:
        ok = qzDateReadDigits(text, pos, 4, 4, year) && qzDateReadSeparator(text, pos, u'-') &&
             qzDateReadDigits(text, pos, 1, 2, month) && qzDateReadSeparator(text, pos, u'-') &&
             qzDateReadDigits(text, pos, 1, 2, day) && qzDateReadSeparator(text, pos, u' ') &&
             qzDateReadDigits(text, pos, 1, 2, hour) && qzDateReadSeparator(text, pos, u':') &&
             qzDateReadDigits(text, pos, 1, 2, minute) && qzDateReadSeparator(text, pos, u':') &&
             qzDateReadDigits(text, pos, 1, 2, second);
        break;
    }
    // Text after a complete match is refused too, so "2024-03-15 10:00:00" fails for DashedDate.
    if (!ok || pos != text.size())
        return QDateTime();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The digit readers accept "2024-02-30"; this check turns it away. Patterns without a time
    // pass here as midnight.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, QZMarketZone::exchange());
}

QString QZDateFormatter::stringFromDate(const QDateTime &date) const
{
    if (!date.isValid())
        return QString();
    // The moment stays the same but the calendar day may change, so the day written can differ
    // from date.date().
    const QDateTime local = date.toTimeZone(QZMarketZone::exchange());
    const QDate d = local.date();
    const QTime t = local.time();
    // The longest result is 26 characters: 11 for the year, 10 for the other fields and 5
    // separators.
    char buffer[48];
    char *out = buffer;
    qzDatePutNumber(out, d.year(), 4);
    if (m_pattern != Pattern::Date)
        *out++ = '-';
    qzDatePutNumber(out, d.month(), 2);
    if (m_pattern != Pattern::Date)
        *out++ = '-';
    qzDatePutNumber(out, d.day(), 2);
    if (m_pattern == Pattern::DateTime) {
        *out++ = ' ';
        qzDatePutNumber(out, t.hour(), 2);
        *out++ = ':';
        qzDatePutNumber(out, t.minute(), 2);
        *out++ = ':';
        qzDatePutNumber(out, t.second(), 2);
    }
    // The buffer has no closing zero, so the length comes from the two pointers.
    return QString::fromLatin1(buffer, out - buffer);
}

const QZDateFormatter &QZDateFormatter::inputDate()
{
    // Being constexpr, it needs no set-up at run time and can be used from other static
    // initialisers.
    static constexpr QZDateFormatter formatter(Pattern::Date);
    return formatter;
}

const QZDateFormatter &QZDateFormatter::outputDate()
{
    static constexpr QZDateFormatter formatter(Pattern::DashedDate);
    return formatter;
}

const QZDateFormatter &QZDateFormatter::dateTime()
{
    static constexpr QZDateFormatter formatter(Pattern::DateTime);
    return formatter;
}

} // namespace qz
