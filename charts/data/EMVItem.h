#pragma once

#include <QString>

// EMV values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct EMVItem
{
    QString emv;
    QString emva;

    static EMVItem emvWith(const QString &emv, const QString &emva)
    {
        EMVItem item;
        item.emv = emv;
        item.emva = emva;
        return item;
    }

    bool operator==(const EMVItem &) const = default;
};
