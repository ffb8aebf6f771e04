#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// The three volume moving averages of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct VolMAItem
{
    KLineTechText ma1;
    KLineTechText ma2;
    KLineTechText ma3;

    static VolMAItem volItemWithMa1(const QString &ma1, const QString &Ma2, const QString &Ma3)
    {
        VolMAItem item;
        item.ma1 = ma1;
        item.ma2 = Ma2;
        item.ma3 = Ma3;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<0> carry; // integer sums, taken again from the window

    bool operator==(const VolMAItem &) const = default;
};
