#pragma once

#include <QString>

// MTM values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct MTMItem
{
    QString mtm;
    QString mtmMa;

    static MTMItem mtmWith(const QString &mtm, const QString &mtmMa)
    {
        MTMItem item;
        item.mtm = mtm;
        item.mtmMa = mtmMa;
        return item;
    }

    bool operator==(const MTMItem &) const = default;
};
