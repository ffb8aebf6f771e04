#pragma once

#include <QDateTime>
#include <QString>

// How the month calendar reports a pick: a day (its UTC midnight, identifier
// ""), or the this-week ("week") and this-month ("month") buttons with the
// current instant.
class QZCalendarViewDelegate
{
public:
    virtual ~QZCalendarViewDelegate() = default;
    virtual void didSelectDate(const QDateTime &date, const QString &identifier) = 0;
};
