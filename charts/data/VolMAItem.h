#pragma once

#include <QString>

// The three volume moving averages of one bar.
// Every value is text; "" marks a bar whose value is still warming up.
struct VolMAItem
{
    QString ma1;
    QString ma2;
    QString ma3;

    static VolMAItem volItemWithMa1(const QString &ma1, const QString &Ma2, const QString &Ma3)
    {
        VolMAItem item;
        item.ma1 = ma1;
        item.ma2 = Ma2;
        item.ma3 = Ma3;
        return item;
    }

    bool operator==(const VolMAItem &) const = default;
};
