#pragma once

#include <QString>

// ARBR values of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct ArBrItem
{
    QString ar;
    QString br;

    static ArBrItem itemWithAr(const QString &ar, const QString &br)
    {
        ArBrItem item;
        item.ar = ar;
        item.br = br;
        return item;
    }

    bool operator==(const ArBrItem &) const = default;
};
