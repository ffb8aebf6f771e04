#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace qz {

// The date range of the order history: the start and end days the two date
// fields show ("yyyy/MM/dd") and the request dates derived from them
// ("yyyyMMdd"). Days are calendar days; "today" is the local day of the
// clock's zone. A calendar pick (the UTC midnight of the picked day) is
// written as that calendar day, whatever the zone.
class HistoryDateRange
{
public:
    enum Calendar { None = 0, Start = 1, End = 2 };

    // From 30 days before now to yesterday.
    void setDefault(const QDateTime &now);

    // A pick from a calendar: a day (identifier ""), or "week" / "month"
    // with the current instant. A day after today becomes today; a start
    // after the end moves the end, an end before the start the start.
    void choose(const QDateTime &date, const QString &identifier, Calendar calendar,
                const QDateTime &now);

    QDate startDay() const { return m_start; }
    QDate endDay() const { return m_end; }
    QString startField() const { return fieldText(m_start); }
    QString endField() const { return fieldText(m_end); }
    QString prevTime() const { return requestText(m_start); }
    QString nextTime() const { return requestText(m_end); }
    void setDays(const QDate &start, const QDate &end)
    {
        m_start = start;
        m_end = end;
    }

    static QString fieldText(const QDate &day) { return day.toString(QStringLiteral("yyyy/MM/dd")); }
    static QString requestText(const QDate &day) { return day.toString(QStringLiteral("yyyyMMdd")); }

private:
    QDate m_start;
    QDate m_end;
};

} // namespace qz
