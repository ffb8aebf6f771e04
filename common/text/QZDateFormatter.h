#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace qz {

// Reads and writes one fixed date pattern in the exchange's zone (server and
// market times; see QZMarketZone).
// Immutable, so one instance serves every thread.
class QZDateFormatter
{
public:
    enum class Pattern {
        Date,       // "yyyyMMdd"
        DashedDate, // "yyyy-MM-dd"
        DateTime,   // "yyyy-MM-dd HH:mm:ss", calendar year
    };
    explicit constexpr QZDateFormatter(Pattern pattern) : m_pattern(pattern) {}

    QString dateFormat() const;
    // Invalid when the text does not follow the whole pattern or names no
    // real date or time.
    QDateTime dateFromString(QStringView text) const;
    // Null for an invalid date.
    QString stringFromDate(const QDateTime &date) const;

    static const QZDateFormatter &inputDate();  // "yyyyMMdd"
    static const QZDateFormatter &outputDate(); // "yyyy-MM-dd"
    static const QZDateFormatter &dateTime();   // "yyyy-MM-dd HH:mm:ss"

private:
    Pattern m_pattern;
};

} // namespace qz
