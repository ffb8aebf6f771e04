#pragma once

#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"

#include <QString>

// WR values of one bar.
// Every value reads as text; "" marks a bar whose value is still warming up.
struct WRItem
{
    KLineTechText wr1;
    KLineTechText wr2;

    static WRItem wrItemWith(const QString &wr1, const QString &wr2)
    {
        WRItem item;
        item.wr1 = wr1;
        item.wr2 = wr2;
        return item;
    }

    // What the formula carries on to the next bar.
    KLineTechCarry<0> carry;

    bool operator==(const WRItem &) const = default;
};
