#include "trade/history/QZHistoryDateRange.h"

#include "uikit/calendar/QZCalendarMonth.h"

namespace qz {

void HistoryDateRange::setDefault(const QDateTime &now)
{
    m_end = now.addSecs(-86400).date();
    m_start = now.addSecs(-2592000).date();
}

void HistoryDateRange::choose(const QDateTime &date, const QString &identifier,
                              Calendar calendar, const QDateTime &now)
{
    const QDate today = now.date();
    // A pick is the UTC midnight of the picked day: its UTC date is the day.
    QDate day = date.isValid() ? date.toUTC().date() : today;
    if (day > today)
        day = today;
    if (identifier.isEmpty()) {
        if (calendar == Start) {
            m_start = day;
            if (m_start > m_end)
                m_end = m_start;
        } else if (calendar == End) {
            m_end = day;
            if (m_start > m_end)
                m_start = m_end;
        }
    } else if (identifier == QStringLiteral("week")) {
        // Weekday 1 Sunday ... 7 Saturday; the week starts on its Monday.
        const int weekday = CalendarMonth::weekdayNumber(today);
        m_start = weekday == 1 ? today.addDays(-6) : today.addDays(2 - weekday);
        m_end = today;
    } else if (identifier == QStringLiteral("month")) {
        m_end = today;
        m_start = QDate(today.year(), today.month(), 1);
    }
}

} // namespace qz
