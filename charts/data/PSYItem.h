#pragma once

#include <QString>

// PSY values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct PSYItem
{
    QString psy;
    QString psyMa;

    static PSYItem psyItemWith(const QString &psy, const QString &psyMa)
    {
        PSYItem item;
        item.psy = psy;
        item.psyMa = psyMa;
        return item;
    }

    bool operator==(const PSYItem &) const = default;
};
